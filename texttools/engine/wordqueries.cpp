#include "texttools/engine/wordqueries.h"

#include "core/gen_procs.h"
#include "texttools/engine/enginehost.h"
#include "texttools/engine/textlines.h"

#include <QSet>

using TextLines::isWordSeparator;

namespace WordQueries {

namespace {

struct Span {
    int start;
    int end;
};

// The span that getWordAt takes for pos before trimming: from the separator before pos (or 1)
// to the separator behind it (or the end of the text).
Span wordSpan(QStringView text, int pos)
{
    const int len = int(text.size());
    int s = pos - 1;
    for (;;) {
        if (s < 2) {
            s = 1;
            break;
        }
        if (s <= len && isWordSeparator(text[s - 1]))
            break;
        --s;
    }
    int e = pos + 1;
    while (e < len && !isWordSeparator(text[e - 1]))
        ++e;
    return {s, e};
}

QStringView spanText(QStringView text, Span span)
{
    const qsizetype from = span.start - 1;
    if (from >= text.size())
        return {};
    return TextLines::trimBoth(text.mid(from, qMin<qsizetype>(span.end - span.start + 1, text.size() - from)));
}

bool isStopChar(QChar c)
{
    return QStringView(u".,?!;:)]}").contains(c);
}

bool isQuoteChar(QChar c)
{
    return QStringView(u"\"'\u2018\u2019\u201C\u201D").contains(c);
}

QStringView trimStop(QStringView s)
{
    qsizetype b = s.size();
    while (b > 0 && isStopChar(s[b - 1]))
        --b;
    return s.left(b);
}

QStringView trimQuotes(QStringView s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && isQuoteChar(s[a]))
        ++a;
    while (b > a && isQuoteChar(s[b - 1]))
        --b;
    return s.mid(a, b - a);
}

QStringView trimBrackets(QStringView s)
{
    qsizetype a = 0, b = s.size();
    while (a < b && QStringView(u"([{").contains(s[a]))
        ++a;
    while (b > a && QStringView(u")]}").contains(s[b - 1]))
        --b;
    return s.mid(a, b - a);
}

// The entries of a long word list, folded, kept for the last list asked about (the domain list
// is asked about once per sentence end).
class ListIndex {
public:
    bool contains(QStringView searchFor, QStringView list)
    {
        if (list != m_list) {
            m_list = list.toString();
            m_entries.clear();
            const QList<QStringView> parts = QStringView(m_list).split(u',');
            for (qsizetype i = 1; i + 1 < parts.size(); ++i)
                m_entries.insert(parts[i].toString().toCaseFolded());
        }
        return m_entries.contains(searchFor.toString().toCaseFolded());
    }

private:
    QString m_list;
    QSet<QString> m_entries;
};

} // namespace

QString getWordAt(QStringView text, int pos)
{
    return spanText(text, wordSpan(text, pos)).toString();
}

QString TrimStopChars(QString &text)
{
    text.truncate(trimStop(text).size());
    return text;
}

QString TrimQuotes(QString &text)
{
    text = trimQuotes(text).toString();
    return text;
}

QString TrimBrackets(QString &text)
{
    text = trimBrackets(text).toString();
    return text;
}

bool isAbbreviation(QStringView word)
{
    const QStringView w = trimBrackets(word);
    if (w.endsWith(u"...") || w.endsWith(QChar(0x2026)))
        return true;
    if (w.isEmpty() || w.size() == 2 || w.size() == 3)
        return false;
    for (qsizetype i = 0; i < w.size(); i += 2) {
        if (!w[i].isLetter() || i + 1 >= w.size() || w[i + 1] != u'.')
            return false;
    }
    return true;
}

bool isWebAddress(QStringView word)
{
    QString w = trimQuotes(trimStop(word)).toString();
    w.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (w.contains(QLatin1String("//")) || w.contains(QLatin1String(":/")) || w.count(QLatin1Char('/')) >= 2
        || w.count(QLatin1Char('.')) >= 2 || w.contains(QLatin1Char('@')))
        return true;
    const QString ext = Gen_Procs::fnExtension(w);
    return EngineHost::isKnownExtension(ext) || IsInList(ext, EngineHost::topLevelDomains());
}

bool isQuoteMark(QStringView text, int pos)
{
    const int len = int(text.size());
    // The letters behind the quote; the apostrophe endings are at most two letters long.
    QString run;
    for (int i = pos; i >= 1 && i <= len && text[i - 1].isLetter() && run.size() < 3; ++i)
        run.append(text[i - 1].toLower());
    static const QStringView endings[] = {u"t", u"ve", u"nt", u"m", u"s", u"ll", u"d", u"re"};
    for (QStringView e : endings) {
        if (run == e)
            return false;
    }
    // A plural before the quote: the last word before it is longer than one character and
    // ends in "s".
    auto isBreak = [](QChar c) { return QStringView(u" \"'.,?!;:").contains(c); };
    const int last = pos - 2; // the character just before the quote
    if (last >= 2 && last <= len && text[last - 1].toLower() == u's' && !isBreak(text[last - 2]))
        return false;
    return true;
}

bool IsInList(QStringView searchFor, QStringView list)
{
    if (list.size() > 256 && !searchFor.contains(u',')) {
        static ListIndex index;
        return index.contains(searchFor, list);
    }
    const QString needle = QLatin1Char(',') + searchFor.toString() + QLatin1Char(',');
    return list.contains(needle, Qt::CaseInsensitive);
}

int count(QStringView text, QStringView match, Qt::CaseSensitivity cs)
{
    if (match.isEmpty())
        return int(text.size());
    int n = 0;
    for (qsizetype p = text.indexOf(match, 0, cs); p >= 0; p = text.indexOf(match, p + 1, cs))
        ++n;
    return n;
}

int countOf(QStringView text, QStringView match, Qt::CaseSensitivity cs)
{
    if (match.isEmpty())
        return 0;
    int n = 0;
    for (qsizetype p = text.indexOf(match, 0, cs); p >= 0; p = text.indexOf(match, p + match.size(), cs))
        ++n;
    return n;
}

void getColRow(QStringView text, int cursorPos, int &row, int &col)
{
    qint64 total = 0;
    int index = 0;
    bool found = false;
    TextLines::forEachLine(text, [&](QStringView line) {
        if (found)
            return;
        if (line.size() + total >= cursorPos) {
            row = index + 1;
            col = int(cursorPos - total + 1);
            found = true;
            return;
        }
        total += line.size() + 2;
        ++index;
    });
}

bool atStartOfWord(QStringView text, int pos)
{
    if (pos <= 1 || pos - 1 > text.size())
        return true;
    return !text[pos - 2].isLetter();
}

bool atEndOfWord(QStringView text, int pos)
{
    return !(pos >= 1 && pos <= text.size() && text[pos - 1].isLetter());
}

QString smartMatch(QStringView found, QStringView replacement)
{
    auto capital = [](QChar c) { return c == c.toUpper() && c.toUpper() != c.toLower(); };
    if (found.isEmpty() || !capital(found[0]))
        return replacement.toString();
    if (found.size() > 1 && capital(found[1]))
        return TextLines::toUpper(replacement);
    QString out = replacement.toString();
    if (!out.isEmpty())
        out[0] = out[0].toUpper();
    return out;
}

void WordAtCache::locate(int pos)
{
    // Every position strictly inside a span of non-separators gives the same word.
    if (m_valid && pos > m_start && pos < m_end)
        return;
    const Span span = wordSpan(m_text, pos);
    const bool inside = pos >= 1 && pos <= m_text.size() && !isWordSeparator(m_text[pos - 1]);
    m_start = span.start;
    m_end = span.end;
    m_valid = inside;
    m_word = spanText(m_text, span);
    m_abbreviation = -1;
    m_webAddress = -1;
    if (span.start == 1 && !m_text.isEmpty() && !isWordSeparator(m_text[0]))
        m_start = 0; // position 1 itself belongs to the span
}

QStringView WordAtCache::word(int pos)
{
    locate(pos);
    return m_word;
}

bool WordAtCache::isAbbreviation(int pos)
{
    locate(pos);
    if (m_abbreviation < 0)
        m_abbreviation = WordQueries::isAbbreviation(m_word) ? 1 : 0;
    return m_abbreviation == 1;
}

bool WordAtCache::isWebAddress(int pos)
{
    locate(pos);
    if (m_webAddress < 0)
        m_webAddress = WordQueries::isWebAddress(m_word) ? 1 : 0;
    return m_webAddress == 1;
}

} // namespace WordQueries
