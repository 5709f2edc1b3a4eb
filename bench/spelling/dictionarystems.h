#pragma once

#include <QStringList>

// 3,000 stems of the British dictionary (/usr/share/hunspell/en_GB.dic), two to seven
// lower-case letters a to z, drawn with a fixed seed so that every run reads the same words;
// empty when the dictionary is not installed.
QStringList dictionaryStems();
