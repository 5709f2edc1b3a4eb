#pragma once

#include <QString>
#include <QStringView>

// Line starts and tabs: indenting, unindenting, tabs to spaces and runs of spaces to tabs.
namespace IndentTools {

// The widest tab stop Tab2space expands to; narrower than 1 counts as 1.
constexpr int MaxTabWidth = 65535;

// sInd in front of every line that is not blank; a blank line (empty or spaces only)
// becomes empty.
QString indent(QStringView text, QStringView sInd);
// sInd taken once off the start of every line that begins with it (case-sensitive).
QString unindent(QStringView text, QStringView sInd);
// Every tab replaced by spaces up to the next multiple of colWidth; startOffset is the column
// at which the first line begins (the later lines begin at 0).
QString tab2space(QStringView text, int startOffset, int colWidth);
// Every run of two or more spaces replaced by one tab.
QString spaces2tab(QStringView text);

} // namespace IndentTools
