#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

// List-number formatting and the recognisers of list markers at a line's start. Pure
// functions: the numbered-list and line tools of the engine, paragraph joining and the
// number-list dialog's preview share them.
namespace ListNumbers {

// Numbering styles: the index of the number-list dialog's "Style:" list.
enum Style { Decimal = 0, LowerLetters = 1, UpperLetters = 2, LowerRoman = 3, UpperRoman = 4, Outline = 5 };
// Punctuation styles: the index of its "Punctuation:" list.
enum Punctuation { NoPunctuation = 0, Dot = 1, Bracket = 2, Brackets = 3 };

// The largest pad width the formatter builds (a wider one would only make padding).
constexpr int MaxPadWidth = 65535;

// The marker of number nNum: punctuation around the number text of the style, then a tab
// (flgTab) or spaces, the whole cut to exactly lNumSpaces characters. Outline and unknown
// styles give no number text. lNumSpaces below 0 counts as 0, above MaxPadWidth as MaxPadWidth.
QString numlistFormatNumber(qint64 nNum, int lStyle, int lPunctuationStyle, bool flgTab, int lNumSpaces);

// The upper-case Roman numeral of n: "?" below 1, "???" from 5000; 4000 to 4999 begin "MMMM".
QString fnRoman(qint64 n);
// The lower-case letters of n counted from 0 (bijective base 26: 0 "a", 25 "z", 26 "aa").
// A negative remainder steps below "a" (-1 gives "`").
QString fnLetters(qint64 n);

// Whether the line begins with a decimal list marker ("1.", "2)", "(3)", "1.2.3 ").
// numberText, position (from 1, the character right behind the number) and confidence are
// set only where the recogniser gets that far; callers pass "" and 0 in.
bool isListNumber(QStringView line, QString &numberText, int &position, float &confidence);
// Whether the line begins with a Roman list marker ("iv.", "(x)", "xii)"), read in lower case.
bool isRomanListNumber(QStringView line, QString &numberText, int &position, float &confidence);
// Whether the whole text is a well-formed Roman numeral of 1 to 3999 (any case; "" passes).
bool isRomanNumeral(QStringView text);
// Whether lines[index] begins with a Roman list marker that is sure enough by itself or has a
// Roman marker in a neighbouring line (a blank neighbour is looked across once).
bool isRomanInContext(const QStringList &lines, int index, int &position);
bool isRomanInContext(const QList<QStringView> &lines, int index, int &position);

} // namespace ListNumbers
