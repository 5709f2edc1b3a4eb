#include "texttools/engine/textlines.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace TextLines {

namespace {

// Maps every unit of text: ASCII through the shift of the letters from first to first + 25 by
// delta, everything else through other. Runs of plain ASCII are mapped eight units at a time.
template <typename Other>
QString mapCase(QStringView text, char16_t first, int delta, Other other)
{
    const qsizetype n = text.size();
    QString out(n, Qt::Uninitialized);
    const char16_t *s = text.utf16();
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    auto one = [&](qsizetype i) {
        const char16_t c = s[i];
        o[i] = c < 0x80 ? char16_t(c + (char16_t(c - first) < 26 ? delta : 0)) : other(QChar(c)).unicode();
    };
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i high = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    const __m128i from = _mm_set1_epi16(short(first));
    const __m128i below = _mm_set1_epi16(-1);
    const __m128i above = _mm_set1_epi16(26);
    const __m128i shift = _mm_set1_epi16(short(delta));
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, high), zero)) != 0xFFFF) {
            for (qsizetype k = i; k < i + 8; ++k)
                one(k);
            continue;
        }
        const __m128i t = _mm_sub_epi16(v, from);
        const __m128i letter = _mm_and_si128(_mm_cmpgt_epi16(t, below), _mm_cmplt_epi16(t, above));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(o + i), _mm_add_epi16(v, _mm_and_si128(letter, shift)));
    }
#endif
    for (; i < n; ++i)
        one(i);
    return out;
}

} // namespace

QString toUpper(QStringView text)
{
    return mapCase(text, u'a', -32, [](QChar c) { return c.toUpper(); });
}

QString toLower(QStringView text)
{
    return mapCase(text, u'A', 32, [](QChar c) { return c.toLower(); });
}

namespace {

// The number of positions i (from 1 on) at which text[i] is c and, with withBefore,
// text[i - 1] is before; eight units at a time.
qsizetype countUnits(QStringView text, char16_t c, bool withBefore, char16_t before)
{
    const char16_t *d = text.utf16();
    const qsizetype n = text.size();
    qsizetype count = 0;
    qsizetype i = 1;
#ifdef __SSE2__
    // The per-lane tallies are gathered before they could overflow.
    const __m128i wanted = _mm_set1_epi16(short(c));
    const __m128i wantedBefore = _mm_set1_epi16(short(before));
    const __m128i all = _mm_set1_epi16(-1);
    while (i + 8 <= n) {
        __m128i tally = _mm_setzero_si128();
        const qsizetype stop = qMin(n - 8, i + 8 * 0x7FFF);
        for (; i <= stop; i += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + i));
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + i - 1));
            const __m128i hit = _mm_and_si128(_mm_cmpeq_epi16(v, wanted),
                                              withBefore ? _mm_cmpeq_epi16(p, wantedBefore) : all);
            tally = _mm_sub_epi16(tally, hit);
        }
        alignas(16) quint16 lanes[8];
        _mm_store_si128(reinterpret_cast<__m128i *>(lanes), tally);
        for (quint16 lane : lanes)
            count += lane;
    }
#endif
    for (; i < n; ++i)
        count += d[i] == c && (!withBefore || d[i - 1] == before);
    return count;
}

} // namespace

qsizetype countChar(QStringView text, char16_t c)
{
    return (!text.isEmpty() && text[0] == c) + countUnits(text, c, false, 0);
}

qsizetype countLineBreaks(QStringView text)
{
    // A pair is a line feed behind a carriage return; no unit belongs to two pairs.
    return countUnits(text, u'\n', true, u'\r');
}

QList<QStringView> splitLines(QStringView text)
{
    QList<QStringView> lines;
    lines.reserve(text.isEmpty() ? 0 : countLineBreaks(text) + 1);
    forEachLine(text, [&lines](QStringView line) { lines.append(line); });
    return lines;
}

QString joinLines(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

QStringView trimLeft(QStringView text)
{
    qsizetype a = 0;
    while (a < text.size() && isWhiteSpace(text[a]))
        ++a;
    return text.mid(a);
}

QStringView trimRight(QStringView text)
{
    qsizetype b = text.size();
    while (b > 0 && isWhiteSpace(text[b - 1]))
        --b;
    return text.left(b);
}

QStringView trimBoth(QStringView text)
{
    return trimRight(trimLeft(text));
}

QStringView trimSpaces(QStringView text)
{
    qsizetype a = 0, b = text.size();
    while (a < b && text[a] == u' ')
        ++a;
    while (b > a && text[b - 1] == u' ')
        --b;
    return text.mid(a, b - a);
}

} // namespace TextLines
