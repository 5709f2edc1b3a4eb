#pragma once

#include <QString>

namespace modWaitforProcess {

// The instructions shown before a symbol is picked with the character map.
QString charMapHelpText();
// Shows them in an information box captioned "Instructions".
void showCharMapHelp();

} // namespace modWaitforProcess
