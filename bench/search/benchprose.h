#pragma once

#include <QString>

// Prose of exactly length characters in lines of about 70 (CR LF), with many "e"s; the same
// text on every call.
QString benchProse(int length);
