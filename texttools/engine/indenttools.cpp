#include "texttools/engine/indenttools.h"

#include "texttools/engine/lineparts.h"
#include "texttools/engine/textlines.h"

namespace IndentTools {

using LineParts::isSpacesOnly;

QString indent(QStringView text, QStringView sInd)
{
    const qsizetype lines = TextLines::countLineBreaks(text) + 1;
    return TextLines::writeLines(text, text.size() + lines * sInd.size(), [sInd](QStringView line, TextLines::TextWriter &out) {
        if (isSpacesOnly(line))
            return; // a blank line loses its spaces
        out.append(sInd);
        out.append(line);
    });
}

QString unindent(QStringView text, QStringView sInd)
{
    return TextLines::writeLines(text, text.size(), [sInd](QStringView line, TextLines::TextWriter &out) {
        if (!sInd.isEmpty() && line.startsWith(sInd))
            out.append(line.mid(sInd.size()));
        else
            out.append(line);
    });
}

QString tab2space(QStringView text, int startOffset, int colWidth)
{
    const qint64 width = qBound(1, colWidth, MaxTabWidth);
    const qsizetype n = text.size();
    const QChar *d = text.data();
    QString out;
    // Room for every tab's widest expansion, within reason for very wide stops.
    const qsizetype tabs = TextLines::countChar(text, u'\t');
    out.reserve(n + qMin<qint64>(tabs * (width - 1), n + 4096));

    qint64 offset = startOffset; // only the first line begins at the offset
    qsizetype lineStart = 0;     // where the tab's line begins in the text
    qint64 lineExtra = 0;        // what the tabs so far have added to that line
    qsizetype pos = 0;
    while (pos < n) {
        qsizetype tab = text.indexOf(u'\t', pos);
        if (tab < 0) {
            out.append(QStringView(d + pos, n - pos));
            break;
        }
        // The last line start in front of the tab (the character at pos - 1 is a tab or
        // nothing, so no CR LF pair straddles pos).
        for (qsizetype i = tab - 1; i > pos; --i) {
            if (d[i] == u'\n' && d[i - 1] == u'\r') {
                lineStart = i + 1;
                lineExtra = 0;
                offset = 0;
                break;
            }
        }
        out.append(QStringView(d + pos, tab - pos));
        // At least one space, then up to the next multiple of the width.
        const qint64 column = (tab - lineStart) + lineExtra + offset;
        const qint64 spaces = width - ((column % width) + width) % width;
        LineParts::appendFill(out, u' ', spaces);
        lineExtra += spaces - 1;
        pos = tab + 1;
    }
    return out;
}

QString spaces2tab(QStringView text)
{
    // The result is never longer than the text.
    const qsizetype n = text.size();
    QString out(n, Qt::Uninitialized);
    const QChar *d = text.data();
    QChar *o = out.data();
    for (qsizetype i = 0; i < n;) {
        if (d[i] == u' ' && i + 1 < n && d[i + 1] == u' ') {
            i += 2;
            while (i < n && d[i] == u' ')
                ++i;
            *o++ = u'\t';
        } else {
            *o++ = d[i++];
        }
    }
    out.truncate(o - out.constData());
    return out;
}

} // namespace IndentTools
