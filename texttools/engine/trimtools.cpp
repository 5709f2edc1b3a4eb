#include "texttools/engine/trimtools.h"

#include "texttools/engine/textlines.h"

using TextLines::mapLines;

namespace TrimTools {

QString trimTrail(QStringView text)
{
    return TextLines::writeLines(text, text.size(), [](QStringView line, TextLines::TextWriter &out) {
        out.append(TextLines::trimRight(line));
    });
}

QString trimWhiteSpace(QStringView text)
{
    return TextLines::writeLines(text, text.size(), [](QStringView line, TextLines::TextWriter &out) {
        out.append(TextLines::trimBoth(line));
    });
}

QString lTrimWhiteSpace(QString text)
{
    // A text without leading white space is handed back as it is, without a copy.
    const qsizetype lead = text.size() - TextLines::trimLeft(text).size();
    if (lead > 0)
        text.remove(0, lead);
    return text;
}

QString singleSpace(QStringView text)
{
    return mapLines(text, [](QStringView line, QString &out) {
        const QStringView t = TextLines::trimBoth(line);
        if (t.isEmpty())
            return;
        // The indentation stays as it is, no-break spaces in it turned into spaces.
        const qsizetype indent = t.data() - line.data();
        for (qsizetype i = 0; i < indent; ++i)
            out.append(line[i] == QChar(0x00A0) ? QChar(u' ') : line[i]);
        // Inside the line a run of spaces and tabs keeps its tabs, or one space when it has none.
        qsizetype i = 0;
        while (i < t.size()) {
            const QChar c = t[i] == QChar(0x00A0) ? QChar(u' ') : t[i];
            if (c != u' ' && c != u'\t') {
                out.append(c);
                ++i;
                continue;
            }
            qsizetype j = i;
            qsizetype tabs = 0;
            while (j < t.size() && (t[j] == u' ' || t[j] == u'\t' || t[j] == QChar(0x00A0))) {
                if (t[j] == u'\t')
                    ++tabs;
                ++j;
            }
            if (tabs)
                out.append(QString(tabs, u'\t'));
            else
                out.append(u' ');
            i = j;
        }
    });
}

} // namespace TrimTools
