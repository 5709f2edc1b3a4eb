/*
 * Holds the selection rules shared by all views, and a memory view that keeps them on a plain
 * string. Offsets are clamped and moved past the LF of a CR LF, and line ends are normalized
 * before any write.
 */
#include "core/platform/text/textview.h"

QString TextView::selText() const
{
    return text().mid(selStart(), selLength());
}

void TextView::select(int start, int length)
{
    setSelStart(start);
    setSelLength(length);
}

QString TextView::normalizeLineEnds(const QString &text)
{
    bool clean = true;
    const qsizetype n = text.size();
    // A first pass returns the text itself when every CR is followed by LF and no lone LF occurs,
    // so the common case builds no copy.
    for (qsizetype i = 0; i < n && clean; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            if (i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            else
                clean = false;
        } else if (c == QLatin1Char('\n')) {
            clean = false;
        }
    }
    if (clean)
        return text;
    QString out;
    out.reserve(n + n / 8);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // "a\rb\nc" becomes "a\r\nb\r\nc".
        if (c == QLatin1Char('\r')) {
            out.append(QLatin1String("\r\n"));
            if (i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            out.append(QLatin1String("\r\n"));
        } else {
            out.append(c);
        }
    }
    return out;
}

int MemoryTextView::fixOffset(int offset) const
{
    offset = qBound(0, offset, int(m_text.size()));
    if (offset > 0 && offset < m_text.size() && m_text.at(offset - 1) == QLatin1Char('\r')
        && m_text.at(offset) == QLatin1Char('\n'))
        ++offset;
    return offset;
}

void MemoryTextView::setText(const QString &text)
{
    m_text = normalizeLineEnds(text);
    m_start = 0;
    m_length = 0;
    emit changed();
}

void MemoryTextView::setSelStart(int start)
{
    m_start = fixOffset(start);
    m_length = 0;
}

void MemoryTextView::setSelLength(int length)
{
    // Summed in 64 bits so that a start plus INT_MAX cannot overflow; a negative length selects
    // nothing.
    const qint64 wanted = qint64(m_start) + qMax(0, length);
    const int end = fixOffset(int(qMin<qint64>(wanted, m_text.size())));
    m_length = end - m_start;
}

void MemoryTextView::setSelText(const QString &text)
{
    const QString t = normalizeLineEnds(text);
    m_text.replace(m_start, m_length, t);
    // The caret goes after the inserted text, measured after its line ends were normalized.
    m_start += int(t.size());
    m_length = 0;
    emit changed();
}
