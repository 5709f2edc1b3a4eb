#pragma once

#include <QString>

namespace WordWalk {

// The next word of the text from position (counted from 1, read and advanced): non-letters
// are skipped, then letters are collected, with "-" or "'" inside the word when a letter
// follows directly. position ends on the first character behind the word (one past the end
// when the text ends there). Returns "" when no letter remains.
QString getNextWord(const QString &text, qsizetype &position);

} // namespace WordWalk
