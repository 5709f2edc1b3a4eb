#include "texttools/engine/indenttools.h"

#include "texttools/engine/lineparts.h"
#include "texttools/engine/textlines.h"

namespace IndentTools {

using LineParts::isSpacesOnly;

QString indent(QStringView text, QStringView sInd)
{
    return TextLines::mapLines(text, [sInd](QStringView line, QString &out) {
        if (isSpacesOnly(line))
            return; // a blank line loses its spaces
        out += sInd;
        out += line;
    });
}

QString unindent(QStringView text, QStringView sInd)
{
    return TextLines::mapLines(text, [sInd](QStringView line, QString &out) {
        if (!sInd.isEmpty() && line.startsWith(sInd))
            out += line.mid(sInd.size());
        else
            out += line;
    });
}

QString tab2space(QStringView text, int startOffset, int colWidth)
{
    const qint64 width = qBound(1, colWidth, MaxTabWidth);
    qint64 offset = startOffset;
    bool first = true;
    return TextLines::mapLines(text, [&](QStringView line, QString &out) {
        if (!first)
            offset = 0; // only the first line begins at the offset
        first = false;
        const qsizetype lineStart = out.size();
        for (QChar c : line) {
            if (c != u'\t') {
                out += c;
                continue;
            }
            // At least one space, then up to the next multiple of the width.
            const qint64 column = out.size() - lineStart + offset;
            const qint64 spaces = width - ((column % width) + width) % width;
            LineParts::appendFill(out, u' ', spaces);
        }
    });
}

QString spaces2tab(QStringView text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        if (text[i] == u' ' && i + 1 < n && text[i + 1] == u' ') {
            while (i < n && text[i] == u' ')
                ++i;
            out += u'\t';
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}

} // namespace IndentTools
