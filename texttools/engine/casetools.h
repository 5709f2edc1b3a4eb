#pragma once

#include <QString>
#include <QStringView>

// Changing the case of letters. Case changes one UTF-16 unit at a time, so every result has
// the length of its input.
namespace CaseTools {

// The small words that stay in lower case inside a title.
extern const QString smallWords;
// Prefixes after which a hyphenated word keeps its small letter ("anti-war"), with a comma
// at both ends.
extern const QString prefixes;

QString reverseCase(QStringView text);
// Lower case with capitals at sentence starts and for the lone word "i".
QString sentenceCase(QStringView text);
// Capitals at sentence starts and for the lone "i", other letters untouched; with colon a
// colon ends a sentence too.
QString capitalise(QStringView text, bool colon);
// A capital at the start of every word of the range (lStart from 1, selLen characters),
// written into text; returns the changed range.
QString initialCaps(QString &text, int lStart, int selLen);

// Whether a range that starts behind the 0-based offset lStart begins inside a word.
bool startsInsideWord(QStringView text, int lStart);
// The title capitalisation of the words of the range (lStart 0-based, lLen characters),
// before the sentence capitals are applied.
QString titleWords(QStringView text, int lStart, int lLen);
// The fixed phrases of a title: "With and Without", "With & Without".
QString titleFixedPhrases(QString text);

} // namespace CaseTools
