#pragma once

#include <QString>
#include <QStringView>

// The line structure of a text: word wrap, blank-line removal and joining wrapped lines back
// into paragraphs.
namespace WrapTools {

// Breaks lines longer than lineWidth at spaces; hard line breaks and tabs (stops every 8
// columns) are kept. flgHang indents every line a wrap starts by 8 spaces, or by a tab with
// flgHangTab; flgJustify pads every wrapped line to the full width with spaces put into its
// gaps (the extra ones at random), never a line that ends a paragraph or the text.
QString wordWrap(QStringView text, int lineWidth, bool flgHang, bool flgHangTab, bool flgJustify);

// Removes isolated blank lines (flgSingle) and shortens runs of blank lines to one
// (flgMultiple; both flags: runs go too). Trailing spaces of text lines go, and so do the blank
// lines at the end: the result never ends with a line break.
QString removeExtraLines(QStringView text, bool flgSingle, bool flgMultiple);

// Joins each line with the next unless the next is empty, indented, or begins with a list
// marker or a bullet; runs of blank lines become one.
QString paragraph(QStringView text);

} // namespace WrapTools
