#include "texttools/engine/decodetools.h"

#include "core/platform/text/letters.h"
#include "core/platform/vb/vbconvert.h"
#include "core/platform/vb/vberror.h"

#include <QLocale>
#include <algorithm>
#include <limits>

namespace DecodeTools {

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// The byte that the escape ("%" and two hexadecimal digits) at i stands for, -1 when none
// stands there.
int escapedByte(QStringView text, qsizetype i)
{
    if (i + 2 >= text.size() || text[i] != u'%')
        return -1;
    const int hi = hexDigit(text[i + 1]);
    const int lo = hexDigit(text[i + 2]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

// The length of the UTF-8 sequence that a byte begins; 0 for one that begins none: ASCII, a
// continuation byte, C0 and C1 (which could only begin a form longer than it needs) and F5
// to FF (beyond U+10FFFF).
int sequenceLength(int lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Whether a byte may stand second in the sequence that lead begins: a continuation byte that
// makes no form longer than it needs, no surrogate and no code beyond U+10FFFF.
bool fitsAfter(int lead, int byte)
{
    switch (lead) {
    case 0xE0: return byte >= 0xA0 && byte <= 0xBF;
    case 0xED: return byte >= 0x80 && byte <= 0x9F;
    case 0xF0: return byte >= 0x90 && byte <= 0xBF;
    case 0xF4: return byte >= 0x80 && byte <= 0x8F;
    default: return byte >= 0x80 && byte <= 0xBF;
    }
}

// The character of the UTF-8 sequence whose escapes begin at i with the lead byte; 0 when
// the escapes behind it do not complete a valid sequence.
char32_t utf8Sequence(QStringView text, qsizetype i, int lead)
{
    const int length = sequenceLength(lead);
    if (length == 0)
        return 0;
    char32_t code = char32_t(lead) & (0x7Fu >> length);
    for (int k = 1; k < length; ++k) {
        const int byte = escapedByte(text, i + 3 * k);
        if (k == 1 ? !fitsAfter(lead, byte) : (byte < 0x80 || byte > 0xBF))
            return 0;
        code = (code << 6) | char32_t(byte & 0x3F);
    }
    return code;
}

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Characters that can stand in a number the numeric conversion accepts; a reference holding
// any other is rejected without converting it.
bool canBeNumeric(QStringView ref)
{
    static const QString locale = QLocale().decimalPoint() + QLocale().groupSeparator();
    for (QChar c : ref) {
        if (isDigit(c) || c.isSpace() || QStringView(u".,+-eEdD&hHabcdfABCF").contains(c) || locale.contains(c))
            continue;
        return false;
    }
    return true;
}

// The replacement of one numeric reference, or an empty text when it has no value.
// Code 0 has no character here: the reference is left as it stands.
QString referenceValue(QStringView ref, bool &undecoded)
{
    undecoded = false;
    qint64 value = 0;
    bool hex = false;
    QString bracketText;
    if (ref[0] == u'x' || ref[0] == u'X') {
        bool allHex = true;
        quint64 v = 0;
        bool huge = false;
        for (QChar c : ref.mid(1)) {
            const int d = hexDigit(c);
            if (d < 0) {
                allHex = false;
                break;
            }
            if (v > (std::numeric_limits<quint64>::max() >> 4))
                huge = true;
            v = (v << 4) | quint64(d);
        }
        if (allHex) {
            hex = true;
            if (huge)
                return QLatin1Char('[') + ref.toString() + QLatin1Char(']');
            if (v > 0x7FFFFFFFULL)
                return QLatin1Char('[') + QString::number(v) + QLatin1Char(']');
            value = qint64(v);
        }
    }
    if (!hex) {
        if (!canBeNumeric(ref) || !Vb::isNumeric(ref.toString()))
            return QString();
        try {
            value = Vb::CLng(ref.toString());
        } catch (const VbError &) {
            return QLatin1Char('[') + ref.toString() + QLatin1Char(']');
        }
    }
    if (value >= 65280 && value <= 65374)
        value -= 65248;
    if (value == 0) {
        undecoded = true;
        return QString();
    }
    if (value < 0 || value > 255)
        return QLatin1Char('[') + (hex ? QString::number(value) : ref.toString()) + QLatin1Char(']');
    return QString(Letters::fromCp1252(int(value)));
}

struct NamedReference {
    QStringView name; // without the "&"
    char16_t character;
    bool caseSensitive;
};

// After "&amp;" has become "&", these are still to be replaced.
constexpr NamedReference laterReferences[] = {
    {u"lt;", u'<', false},         {u"gt;", u'>', false},         {u"apos;", u'\'', false},
    {u"nbsp;", 0x00A0, false},     {u"pound;", 0x00A3, false},    {u"euro;", 0x20AC, false},
    {u"cent;", 0x00A2, false},     {u"copy;", 0x00A9, false},     {u"trade;", 0x2122, false},
    {u"reg;", 0x00AE, false},      {u"bull;", 0x2022, false},     {u"mdash;", 0x2014, false},
    {u"ndash;", 0x2013, false},    {u"rsquo;", 0x2019, false},    {u"lsquo;", 0x2018, false},
    {u"ldquo;", 0x201C, false},    {u"rdquo;", 0x201D, false},    {u"sbquo;", 0x201A, false},
    {u"bdquo;", 0x201E, false},    {u"dagger;", 0x2020, true},    {u"Dagger;", 0x2021, true},
};

bool startsWithName(QStringView text, qsizetype at, QStringView name, bool caseSensitive)
{
    if (text.size() - at < name.size())
        return false;
    const QStringView part = text.mid(at, name.size());
    if (caseSensitive)
        return part == name;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char16_t a = part[i].unicode(), b = name[i].unicode();
        if (a >= u'A' && a <= u'Z')
            a += 32;
        if (b >= u'A' && b <= u'Z')
            b += 32;
        if (a != b)
            return false;
    }
    return true;
}

// The later reference whose name stands at `at`, or nullptr.
const NamedReference *laterReferenceAt(QStringView text, qsizetype at)
{
    for (const NamedReference &r : laterReferences) {
        if (startsWithName(text, at, r.name, r.caseSensitive))
            return &r;
    }
    return nullptr;
}

} // namespace

QString urlDecode(QStringView text)
{
    // Each escape gives at most one unit for its three (a four-byte sequence two for twelve),
    // so the result is never longer than the text.
    const qsizetype n = text.size();
    QString out(n, Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(out.data());
    char16_t *d = begin;
    const char16_t *const s = text.utf16();
    qsizetype i = 0;
    while (i < n) {
        qsizetype p = text.indexOf(u'%', i);
        if (p < 0)
            p = n;
        std::copy(s + i, s + p, d);
        d += p - i;
        i = p;
        if (i == n)
            break;
        const int byte = escapedByte(text, i);
        if (byte <= 0) {
            // No escape, or "%00", which stays as it is written.
            *d++ = u'%';
            ++i;
        } else if (const char32_t code = utf8Sequence(text, i, byte)) {
            if (QChar::requiresSurrogates(code)) {
                *d++ = QChar::highSurrogate(code);
                *d++ = QChar::lowSurrogate(code);
            } else {
                *d++ = char16_t(code);
            }
            i += 3 * qsizetype(sequenceLength(byte));
        } else {
            *d++ = Letters::fromCp1252(byte).unicode();
            i += 3;
        }
    }
    out.truncate(d - begin);
    return out;
}

QString decodeNumericReferences(QStringView text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype nextSemicolon = -1; // the first ";" at or behind the scan, found once per stretch
    qsizetype i = 0;
    while (i < n) {
        const qsizetype p = text.indexOf(u"&#", i);
        if (p < 0) {
            out.append(text.mid(i));
            break;
        }
        out.append(text.mid(i, p - i));
        // The "&#" itself always goes.
        const qsizetype ref = p + 2;
        i = ref;
        if (ref >= n || !(isDigit(text[ref]) || text[ref] == u'x' || text[ref] == u'X'))
            continue;
        if (nextSemicolon < ref && nextSemicolon != n)
            nextSemicolon = text.indexOf(u';', ref);
        if (nextSemicolon < 0)
            nextSemicolon = n;
        const QStringView refText = text.mid(ref, nextSemicolon - ref);
        bool undecoded = false;
        const QString value = referenceValue(refText, undecoded);
        const qsizetype behind = nextSemicolon < n ? nextSemicolon + 1 : n;
        if (undecoded) {
            out.append(text.mid(p, behind - p));
            i = behind;
        } else if (!value.isEmpty()) {
            out.append(value);
            i = behind;
        }
        // A reference without a value stays as text and the scan goes on from its start.
    }
    return out;
}

QString decodeNamedReferences(QStringView text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype p = text.indexOf(u'&', i);
        if (p < 0) {
            out.append(text.mid(i));
            break;
        }
        out.append(text.mid(i, p - i));
        if (startsWithName(text, p + 1, u"quot;", false)) {
            out.append(u'"');
            i = p + 6;
            continue;
        }
        // "&amp;" becomes "&", which may start one of the references that come after it.
        qsizetype from = p + 1;
        if (startsWithName(text, p + 1, u"amp;", false))
            from = p + 5;
        if (const NamedReference *r = laterReferenceAt(text, from)) {
            out.append(QChar(r->character));
            i = from + r->name.size();
        } else {
            out.append(u'&');
            i = from;
        }
    }
    return out;
}

QString htmlDecode(QStringView text)
{
    return decodeNamedReferences(decodeNumericReferences(text));
}

QString regularEol(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 16);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            if (i + 1 < n && text[i + 1] == u'\n') {
                out.append(u"\r\n");
                ++i;
            } else if (i + 1 < n) {
                out.append(u"\r\n");
            }
        } else if (c == u'\n') {
            out.append(u"\r\n");
        } else {
            out.append(c);
        }
    }
    return out;
}

} // namespace DecodeTools
