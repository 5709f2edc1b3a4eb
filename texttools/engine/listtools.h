#pragma once

#include <QString>
#include <QStringView>

// Numbered lists, line numbers and bullets at line starts: adding and removing them.
namespace ListTools {

// The smallest and the largest pad width the list tool pads a marker to.
constexpr int MinPadWidth = 1;
constexpr int MaxPadWidth = 255;

// Numbers the lines of a list: styles 0 to 4 put a marker in front of every line that starts
// with neither tab nor space (others line up under the item's text); style 5 numbers an
// outline by indentation level (tabs with flgTab, else groups of nNumPadChars spaces). Blank
// lines (empty or spaces only) stay and are not counted. lStart below 1 counts as 1;
// nNumPadChars is bounded to MinPadWidth..MaxPadWidth.
QString number(QStringView text, int lStart, int lType, int lPunctuationStyle, bool flgTab,
               int nNumPadChars);

// Puts line numbers in front of the lines: from lStart in steps of lStep, shown on every
// lEvery-th numbered line (below 1 counts as 1), blank lines numbered only with
// flgNumberBlanks, padded to one width with flgPad (right-aligned with flgRightRange).
// Numbers are 64-bit, so no start or step overflows.
QString lineNumber(QStringView text, int lStart, int lStep, int lEvery, bool flgNumberBlanks,
                   bool flgPad, bool flgRightRange);

// Removes decimal markers ("1.", "2)", "(3)", "1.2") and Roman markers ("iv.", "(x)") at line
// starts, keeping the indentation. A Roman marker is judged against the lines as they were
// handed in, so a whole Roman list goes, "iv." included.
QString removeNumbers(QStringView text);
// Removes leading spaces, digits and spaces again from every line that is not blank.
QString removeLineNumbers(QStringView text);
// Removes the bullets "•·*-" and the white space behind them, keeping the indentation.
QString removeBullets(QStringView text);

// The outline level of a line: leading tabs (flgTab), else whole groups of nSpaces spaces.
int getIndentLevel(QStringView line, bool flgTab, int nSpaces);

} // namespace ListTools
