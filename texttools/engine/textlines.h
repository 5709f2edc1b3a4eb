#pragma once

#include "core/platform/vb/vbconvert.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <type_traits>

// The engine's line and white-space conventions: a line is what lies between CR LF pairs (a
// lone CR or LF stays inside its line), an empty text has no lines, results are joined with
// CR LF; white space is space, tab, no-break space, CR and LF.
namespace TextLines {

inline bool isWhiteSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == 0x00A0 || u == u'\r' || u == u'\n';
}

// The separators of a white-space-delimited word: space, tab, CR and LF.
inline bool isWordSeparator(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\r' || u == u'\n';
}

// QChar's letter test and case of one UTF-16 unit, with ASCII answered on the spot (QChar
// asks its tables for everything but the ASCII letters). A case result always has the length
// of its input.
inline bool isLetter(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x80 ? char16_t((u | 0x20) - u'a') < 26 : c.isLetter();
}
inline QChar upper(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x80 ? QChar(char16_t(u - (char16_t(u - u'a') < 26 ? 32 : 0))) : c.toUpper();
}
inline QChar lower(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x80 ? QChar(char16_t(u + (char16_t(u - u'A') < 26 ? 32 : 0))) : c.toLower();
}
QString toUpper(QStringView text);
QString toLower(QStringView text);

// The lines of a text split on CR LF (views into the text); an empty text gives no lines.
QList<QStringView> splitLines(QStringView text);
// The lines joined with CR LF.
QString joinLines(const QStringList &lines);

// The position of the CR of the first CR LF pair that lies wholly at or behind from, or -1.
// (The search runs over line feeds, which QStringView finds many characters at a time.)
inline qsizetype findLineBreak(QStringView text, qsizetype from)
{
    for (;;) {
        const qsizetype lf = text.indexOf(u'\n', from);
        if (lf < 0)
            return -1;
        if (lf > from && text[lf - 1] == u'\r')
            return lf - 1;
        from = lf + 1;
    }
}

// Calls f(line) for every line, in order, without building a list.
template <typename F>
void forEachLine(QStringView text, F &&f)
{
    if (text.isEmpty())
        return;
    qsizetype start = 0;
    for (qsizetype cr; (cr = findLineBreak(text, start)) >= 0; start = cr + 2)
        f(text.mid(start, cr - start));
    f(text.mid(start));
}

// The number of times c occurs in text.
qsizetype countChar(QStringView text, char16_t c);

// The number of CR LF pairs in a text (one less than its lines, when it is not empty).
qsizetype countLineBreaks(QStringView text);

// Room to make for a result: the estimate, but never more than the longest text an operation
// may build (a generous estimate is no result).
inline qsizetype boundedCapacity(qint64 estimate)
{
    return qsizetype(qBound<qint64>(0, estimate, Vb::MaxResultLength));
}

// Calls lineFn(line, out) for every line, with CR LF appended to out between the lines. A
// result that grows past the longest text an operation may build stops with error 7.
template <typename Out, typename F>
void joinEachLine(QStringView text, Out &out, F &&lineFn)
{
    bool first = true;
    forEachLine(text, [&](QStringView line) {
        if (!first)
            out.append(QStringView(u"\r\n"));
        first = false;
        lineFn(line, out);
        if constexpr (std::is_same_v<Out, QString>)
            Vb::checkResultLength(out.size());
    });
}

// Builds a text line by line: lineFn(line, out) appends each line's result, and the results
// are joined with CR LF. The result is made room for at once: reserve characters, by default
// the text's length (enough for every member that does not lengthen its lines).
template <typename F>
QString mapLines(QStringView text, F &&lineFn, qsizetype reserve = -1)
{
    QString out;
    out.reserve(reserve < 0 ? text.size() : boundedCapacity(reserve));
    joinEachLine(text, out, lineFn);
    return out;
}

// Writes a text straight into one buffer, made room for at once (capacity units) and grown
// only when a write would pass its end.
class TextWriter {
public:
    explicit TextWriter(qsizetype capacity) : m_out(qMax<qsizetype>(boundedCapacity(capacity), 16), Qt::Uninitialized)
    {
        m_at = begin();
        m_end = m_at + m_out.size();
    }

    void append(QStringView s)
    {
        char16_t *o = room(s.size());
        std::copy_n(s.utf16(), s.size(), o);
    }
    void append(char16_t c) { *room(1) = c; }
    void appendLatin1(const char *s, qsizetype n)
    {
        char16_t *o = room(n);
        for (qsizetype k = 0; k < n; ++k)
            o[k] = char16_t(uchar(s[k]));
    }
    void fill(char16_t c, qsizetype n)
    {
        if (n > 0)
            std::fill_n(room(n), n, c);
    }

    QString take()
    {
        m_out.truncate(m_at - begin());
        return std::move(m_out);
    }

    // How much is written; what is written from an offset on; dropping what follows an offset.
    qsizetype size() const { return m_at - begin(); }
    QStringView written(qsizetype from) const { return QStringView(begin() + from, m_at); }
    void truncate(qsizetype size) { m_at = begin() + size; }

private:
    char16_t *begin() { return reinterpret_cast<char16_t *>(m_out.data()); }
    const char16_t *begin() const { return reinterpret_cast<const char16_t *>(m_out.constData()); }

    // Where n more units go; the write position moves behind them. Error 7 when the text
    // would pass the longest an operation may build.
    char16_t *room(qsizetype n)
    {
        if (m_end - m_at < n) {
            const qsizetype used = m_at - begin();
            Vb::checkResultLength(qint64(used) + n);
            m_out.resize(qMax(used + n, 2 * m_out.size()));
            m_at = begin() + used;
            m_end = begin() + m_out.size();
        }
        char16_t *o = m_at;
        m_at += n;
        return o;
    }

    QString m_out;
    char16_t *m_at = nullptr;
    char16_t *m_end = nullptr;
};

// Builds a text line by line like mapLines, through a TextWriter of the given capacity.
template <typename F>
QString writeLines(QStringView text, qsizetype capacity, F &&lineFn)
{
    TextWriter out(capacity);
    joinEachLine(text, out, lineFn);
    return out.take();
}

// White space removed from the start, from the end, from both ends.
QStringView trimLeft(QStringView text);
QStringView trimRight(QStringView text);
QStringView trimBoth(QStringView text);
// Spaces only (not tabs) removed from both ends.
QStringView trimSpaces(QStringView text);

} // namespace TextLines
