#pragma once

#include "texttools/engine/textlines.h"

#include <QString>
#include <QStringView>
#include <algorithm>

// Small pieces of line starts that the wrap, indent and list tools share.
namespace LineParts {

// Blank for the indent and list tools: empty or spaces only (a tab is content).
inline bool isSpacesOnly(QStringView line)
{
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c == u' '; });
}

// The bullets that start a list item: "•", "·", "*" and "-".
inline bool isBullet(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x2022 || u == 0x00B7 || u == u'*' || u == u'-';
}

// The indentation of a line: its leading white space.
inline QStringView indentationOf(QStringView line)
{
    return line.left(line.size() - TextLines::trimLeft(line).size());
}

// Appends n copies of c (nothing when n is 0 or less); error 7 when the text would pass the
// longest an operation may build.
inline void appendFill(QString &out, QChar c, qsizetype n)
{
    if (n <= 0)
        return;
    Vb::checkResultLength(out.size() + n);
    const qsizetype at = out.size();
    out.resize(at + n);
    std::fill(out.begin() + at, out.end(), c);
}

} // namespace LineParts
