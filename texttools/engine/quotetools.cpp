/*
 * Converts punctuation between its typographic and plain forms, and strips mail quotation marks
 * from line starts. The plain conversion maps unit by unit. The curly conversion walks the text
 * once, merging runs of dashes and dots and tracking an open single and an open double quote, so
 * marks alternate opening and closing. It warns about a mark left open at the end. Mail marks are
 * stripped line by line through TextLines::mapLines.
 */
#include "texttools/engine/quotetools.h"

#include "texttools/engine/textlines.h"
#include "texttools/engine/wordqueries.h"

namespace QuoteTools {

QString plainChars(QStringView text)
{
    QString out;
    // The extra eighth is room for ellipses, each of which grows from one unit to three.
    out.reserve(text.size() + text.size() / 8);
    for (QChar c : text) {
        switch (c.unicode()) {
        case 0x201A:
        case 0x2018:
        case 0x2019:
        case 0x00B4:
            out.append(u'\'');
            break;
        case 0x201C:
        case 0x201D:
        case 0x201E:
            out.append(u'"');
            break;
        case 0x2026:
            out.append(u"...");
            break;
        case 0x2013:
        case 0x2014:
            out.append(u'-');
            break;
        default:
            out.append(c);
        }
    }
    return out;
}

CurlyResult curlyQuotes(QStringView text)
{
    CurlyResult result;
    QString &out = result.text;
    out.reserve(text.size());
    bool singleOpen = false;
    bool doubleOpen = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text[i];
        if (c == u'\'') {
            // Only marks that isQuoteMark accepts change the open state; any other single quote
            // becomes a right single quotation mark, as an apostrophe.
            if (WordQueries::isQuoteMark(text, int(i + 2))) {
                out.append(QChar(singleOpen ? 0x2019 : 0x2018));
                singleOpen = !singleOpen;
            } else {
                out.append(QChar(0x2019));
            }
            ++i;
        } else if (c == u'"') {
            // Every double quote flips the state, so a stray one turns all later pairs around.
            out.append(QChar(doubleOpen ? 0x201D : 0x201C));
            doubleOpen = !doubleOpen;
            ++i;
        } else if (c == u'-' || c == u'.') {
            // A run of dashes gives em dashes for each "---" and an en dash for a "--" left
            // over; a run of dots gives an ellipsis for each "...".
            qsizetype j = i;
            while (j < n && text[j] == c)
                ++j;
            // For example, a run of five dashes gives an em dash then an en dash, and four give an
            // em dash and "-". Four dots give an ellipsis and ".", and two dots stay "..".
            qsizetype run = j - i;
            const QChar three = c == u'-' ? QChar(0x2014) : QChar(0x2026);
            for (; run >= 3; run -= 3)
                out.append(three);
            if (c == u'-' && run == 2)
                out.append(QChar(0x2013));
            else
                out.append(QString(run, c));
            i = j;
        } else {
            out.append(c);
            ++i;
        }
    }
    if (doubleOpen)
        result.messages.append(QStringLiteral("There appears to be a closing quotes (\") missing"));
    if (singleOpen)
        result.messages.append(QStringLiteral("There appears to be a closing single quote (') missing"));
    return result;
}

QString stripMail(QStringView text)
{
    return TextLines::mapLines(text, [](QStringView line, QString &out) {
        qsizetype i = 0;
        // Marks and the spaces after each are removed repeatedly: "> > text" and "|text" both
        // become "text". A line that starts with a space keeps everything.
        while (i < line.size() && (line[i] == u'>' || line[i] == u'|')) {
            ++i;
            while (i < line.size() && line[i] == u' ')
                ++i;
        }
        out.append(line.mid(i));
    });
}

} // namespace QuoteTools
