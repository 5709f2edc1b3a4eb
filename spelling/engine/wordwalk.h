#pragma once

#include <QString>

namespace WordWalk {

// The next word of the text from position (counted from 1, read and advanced): non-letters
// are skipped, then letters are collected, with "-" or "'" inside the word when a letter
// follows directly; the typographic apostrophe U+2019 counts as "'" (the word keeps it as it
// stands in the text, and the Hunspell engine checks it as "'"). position ends on the first
// character behind the word (one past the end when the text ends there). Returns "" when no
// letter remains.
QString getNextWord(const QString &text, qsizetype &position);

} // namespace WordWalk
