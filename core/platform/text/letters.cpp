/*
 * Maps between Windows-1252 codes and characters with one 32-entry table for codes 128 to 159;
 * every other code from 0 to 255 is the character of the same number. The text functions apply
 * this per byte or per character, and decodeTextFile falls back to it when the bytes are not valid
 * UTF-8.
 */
#include "core/platform/text/letters.h"

#include <QByteArray>
#include <QStringDecoder>

namespace {
// Codes 128 to 159 of Windows-1252.
const char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
} // namespace

namespace Letters {

bool isLower(QChar c) { return c.isLower(); }
bool isUpper(QChar c) { return c.isUpper(); }

QChar fromCp1252(int code)
{
    // A code outside a byte gives '?'.
    if (code < 0 || code > 255)
        return QChar(u'?');
    if (code >= 128 && code < 160)
        return QChar(kHigh[code - 128]);
    return QChar(char16_t(code));
}

int toCp1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128 || (u >= 160 && u < 256))
        return u;
    // A linear search of the table; any other character yields 63.
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == u)
            return 128 + i;
    }
    return 63;
}

QString decodeCp1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out.append(fromCp1252(static_cast<unsigned char>(b)));
    return out;
}

bool encodeCp1252(const QString &text, QByteArray &bytes)
{
    bytes.clear();
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const int code = toCp1252(c);
        // A 63 from a real '?' is kept; from any other character it means the character has no
        // code, and bytes then holds only what was encoded before it.
        if (code == 63 && c != QLatin1Char('?'))
            return false;
        bytes.append(char(code));
    }
    return true;
}

QString decodeTextFile(const QByteArray &bytes, bool *cp1252)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8(bytes);
    if (cp1252)
        *cp1252 = utf8.hasError();
    if (!utf8.hasError()) {
        if (s.startsWith(QChar(0xFEFF)))
            s.remove(0, 1);
        return s;
    }
    return decodeCp1252(bytes);
}

} // namespace Letters
