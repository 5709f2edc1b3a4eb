#include "texttools/engine/wordqueries.h"

#include "core/gen_procs.h"
#include "texttools/engine/enginehost.h"
#include "texttools/engine/textlines.h"

#include <algorithm>
#include <string>
#include <unordered_set>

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
    switch (c.unicode()) {
    case u'.': case u',': case u'?': case u'!': case u';': case u':': case u')': case u']': case u'}':
        return true;
    default:
        return false;
    }
}

bool isQuoteChar(QChar c)
{
    switch (c.unicode()) {
    case u'"': case u'\'': case 0x2018: case 0x2019: case 0x201C: case 0x201D:
        return true;
    default:
        return false;
    }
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
    auto opening = [](QChar c) { return c == u'(' || c == u'[' || c == u'{'; };
    auto closing = [](QChar c) { return c == u')' || c == u']' || c == u'}'; };
    while (a < b && opening(s[a]))
        ++a;
    while (b > a && closing(s[b - 1]))
        --b;
    return s.mid(a, b - a);
}

// Equal texts of equal length, without regard to case (simple case folding, one unit at a time).
bool equalsCaseless(QStringView a, QStringView b)
{
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && a[i].toCaseFolded() != b[i].toCaseFolded())
            return false;
    }
    return true;
}

// The entries of the word lists (the domain lists, the small words, the prefixes), folded, for
// the last few lists asked about: they are asked about once per sentence end or title word.
class ListIndex {
public:
    bool contains(QStringView searchFor, const QString &list)
    {
        Entry &e = entryFor(list);
        if (searchFor.isEmpty())
            return e.hasEmpty;
        if (searchFor.size() > e.longest)
            return false; // longer than every entry (folding keeps the length)
        return e.words.find(folded(searchFor)) != e.words.end();
    }

private:
    // Folded one unit at a time, the entries as the words asked about, so that a text always
    // matches itself (a pair of surrogates is not folded as one character on one side only).
    static std::u16string folded(QStringView text)
    {
        std::u16string out(size_t(text.size()), u' ');
        for (qsizetype i = 0; i < text.size(); ++i)
            out[size_t(i)] = text[i].unicode() < 0x80 ? TextLines::lower(text[i]).unicode()
                                                      : text[i].toCaseFolded().unicode();
        return out;
    }

    // Each entry shares the caller's list text: while it is held, the caller cannot change
    // that text in place nor free it (a change detaches), so the same data means the same list.
    struct Entry {
        QString list;
        std::unordered_set<std::u16string> words;
        bool hasEmpty = false;
        qsizetype longest = 0;
    };

    Entry &entryFor(const QString &list)
    {
        for (Entry &e : m_entries) {
            if (e.list.constData() == list.constData() && e.list.size() == list.size())
                return e;
        }
        for (Entry &e : m_entries) {
            if (e.list.size() == list.size() && e.list == list) {
                e.list = list;
                return e;
            }
        }
        Entry &e = m_entries[m_next];
        m_next = (m_next + 1) % 4;
        e.list = list;
        e.words.clear();
        e.hasEmpty = false;
        e.longest = 0;
        const QList<QStringView> parts = QStringView(e.list).split(u',');
        for (qsizetype i = 1; i + 1 < parts.size(); ++i) {
            if (parts[i].isEmpty()) {
                e.hasEmpty = true;
                continue;
            }
            const std::u16string word = folded(parts[i]);
            e.longest = qMax(e.longest, qsizetype(word.size()));
            e.words.insert(word);
        }
        return e;
    }

    Entry m_entries[4];
    int m_next = 0;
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
    const QStringView w = trimQuotes(trimStop(word));
    qsizetype slashes = 0, dots = 0;
    for (qsizetype i = 0; i < w.size(); ++i) {
        const QChar c = w[i];
        if (c == u'/' || c == u'\\') {
            if (++slashes >= 2)
                return true;
            const QChar prev = i > 0 ? w[i - 1] : QChar();
            if (prev == u':' || prev == u'/' || prev == u'\\')
                return true;
        } else if (c == u'.') {
            if (++dots >= 2)
                return true;
        } else if (c == u'@') {
            return true;
        }
    }
    // Without a dot there is no extension; an empty one is no known file type.
    const QString ext = dots ? Gen_Procs::fnExtension(w.toString()) : QString();
    return (!ext.isEmpty() && EngineHost::isKnownExtension(ext)) || IsInList(ext, EngineHost::topLevelDomains());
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

bool IsInList(QStringView searchFor, const QString &list)
{
    if (std::find(searchFor.begin(), searchFor.end(), u',') != searchFor.end()) {
        const QString needle = QLatin1Char(',') + searchFor.toString() + QLatin1Char(',');
        return list.contains(needle, Qt::CaseInsensitive);
    }
    if (list.size() > 32) {
        static ListIndex index;
        return index.contains(searchFor, list);
    }
    // An entry counts only with a comma on both sides: every piece but the first and the last.
    const qsizetype n = list.size();
    const qsizetype want = searchFor.size();
    qsizetype from = -1;
    for (qsizetype i = 0; i < n; ++i) {
        if (list[i] != u',')
            continue;
        if (from >= 0 && i - from - 1 == want && equalsCaseless(QStringView(list).mid(from + 1, want), searchFor))
            return true;
        from = i;
    }
    return false;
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
