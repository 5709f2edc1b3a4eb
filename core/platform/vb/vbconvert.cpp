/*
 * Converts text and numbers the loosely typed way the program's procedures expect, and turns each
 * failure into a VbError that carries an error number and its standard text from errorText. CDbl,
 * isNumeric and CBool go through parseNumber, which tries the C locale, then the user's locale,
 * then an "&H" prefix, and CLng and CInt round a double and check its range. Val and leadingWhole
 * read only a leading number and never raise. str and formatThousands write numbers back as text.
 */
#include "core/platform/vb/vbconvert.h"

#include <QLocale>
#include <QVarLengthArray>
#include <cmath>
#include <limits>

namespace Vb {

// Any number not listed, such as 1000, gets the default text, so a program-defined error number
// still has a description.
QString errorText(int number)
{
    switch (number) {
    case 3: return QStringLiteral("Return without GoSub");
    case 5: return QStringLiteral("Invalid procedure call or argument");
    case 6: return QStringLiteral("Overflow");
    case 7: return QStringLiteral("Out of memory");
    case 9: return QStringLiteral("Subscript out of range");
    case 11: return QStringLiteral("Division by zero");
    case 13: return QStringLiteral("Type mismatch");
    case 28: return QStringLiteral("Out of stack space");
    case 52: return QStringLiteral("Bad file name or number");
    case 53: return QStringLiteral("File not found");
    case 54: return QStringLiteral("Bad file mode");
    case 55: return QStringLiteral("File already open");
    case 57: return QStringLiteral("Device I/O error");
    case 58: return QStringLiteral("File already exists");
    case 62: return QStringLiteral("Input past end of file");
    case 70: return QStringLiteral("Permission denied");
    case 75: return QStringLiteral("Path/File access error");
    case 76: return QStringLiteral("Path not found");
    case 91: return QStringLiteral("Object variable or With block variable not set");
    case 94: return QStringLiteral("Invalid use of Null");
    case 380: return QStringLiteral("Invalid property value");
    case 424: return QStringLiteral("Object required");
    case 429: return QStringLiteral("ActiveX component can't create object");
    case 438: return QStringLiteral("Object doesn't support this property or method");
    case 457: return QStringLiteral("This key is already associated with an element of this collection");
    case 462: return QStringLiteral("The remote server machine does not exist or is unavailable");
    default: return QStringLiteral("Application-defined or object-defined error");
    }
}

void checkResultLength(qint64 length, const QString &source)
{
    // A length of exactly MaxResultLength passes; one character more raises 7.
    if (length > MaxResultLength)
        raise(errOutOfMemory, source);
}

void raise(int number, const QString &source)
{
    throw VbError(number, source, errorText(number));
}

void raise(int number, const QString &source, const QString &description)
{
    throw VbError(number, source, description);
}

// Whether the text is a number. "inf" and "nan", which QLocale reads, are none; a number
// beyond the range of a double raises 6 "Overflow".
static bool parseNumber(const QString &text, double *out)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    // The C locale comes first, so "1.5" means one and a half whatever the user's locale; the
    // user's locale only sees texts the C locale refuses.
    double v = QLocale::c().toDouble(t, &ok);
    // For an out-of-range number such as "1e400" the C locale refuses the text but still gives an
    // infinity of its sign, which tells overflow apart from text that is no number; overflow is
    // raised before the user's locale is tried.
    if (!ok && std::isinf(v))
        raise(errOverflow);
    if (!ok)
        v = QLocale().toDouble(t, &ok);
    if (ok && !std::isfinite(v))
        return false;
    // Last resort: hexadecimal after "&H", so "&H1F" gives 31, while an empty or non-hex rest
    // leaves ok false.
    if (!ok && t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        const qlonglong h = t.mid(2).toLongLong(&ok, 16);
        v = double(h);
    }
    if (ok && out)
        *out = v;
    return ok;
}

double CDbl(const QString &text)
{
    double v = 0;
    if (!parseNumber(text, &v))
        raise(errTypeMismatch);
    return v;
}

bool isNumeric(const QString &text)
{
    // The overflow that parseNumber raises is caught, so isNumeric("1e400") is false rather than
    // an error.
    try {
        return parseNumber(text, nullptr);
    } catch (const VbError &) {
        return false;
    }
}

qint32 CLng(double value)
{
    // NaN fails both range comparisons below and would get past them, so it is refused here.
    if (std::isnan(value))
        raise(errOverflow);
    const double r = std::nearbyint(value); // the default rounding mode rounds halves to even
    // The range is checked after rounding: 2147483647.4 passes, while 2147483647.6 rounds to
    // 2147483648 and raises 6.
    if (r < double(std::numeric_limits<qint32>::min()) || r > double(std::numeric_limits<qint32>::max()))
        raise(errOverflow);
    return qint32(r);
}

qint32 CLng(const QString &text)
{
    return CLng(CDbl(text));
}

qint16 CInt(double value)
{
    if (std::isnan(value))
        raise(errOverflow);
    const double r = std::nearbyint(value);
    // -32768.5 rounds to the even -32768 and passes; -32769 raises 6.
    if (r < -32768.0 || r > 32767.0)
        raise(errOverflow);
    return qint16(r);
}

qint16 CInt(const QString &text)
{
    return CInt(CDbl(text));
}

bool CBool(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    double v = 0;
    // "0" and "0.0" give false, "-2" gives true, "yes" raises 13, and a number beyond a double's
    // range raises 6.
    if (!parseNumber(t, &v))
        raise(errTypeMismatch);
    return v != 0.0;
}

namespace {

// Blanks, tabs and line feeds, which Val skips wherever they stand.
bool skippedByVal(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

// Val of an "&H" (hexadecimal) or "&O" (octal) number, s being the significant characters
// from the "&" on; any other text after "&" is worth 0.
double valPrefixed(const QString &s)
{
    const int n = int(s.size());
    if (n < 2)
        return 0;
    // The letter after "&" picks the base; "&X1" and a lone "&" give 0.
    const QChar kind = s.at(1).toUpper();
    int base = 0;
    if (kind == QLatin1Char('H'))
        base = 16;
    else if (kind == QLatin1Char('O'))
        base = 8;
    if (!base)
        return 0;
    qint64 v = 0;
    // Reading stops at the first character that is no digit of the base, so "&HFFZ" gives 255 and
    // "&O17" gives 15.
    for (int j = 2; j < n; ++j) {
        const int d = QString(s.at(j)).toInt(nullptr, base);
        const bool isDigit = s.at(j).isDigit() || (base == 16 && QStringLiteral("abcdefABCDEF").contains(s.at(j)));
        if (!isDigit || (base == 8 && d > 7))
            break;
        v = v * base + QString(s.at(j)).toInt(nullptr, base);
        if (v > 0xFFFFFFFFLL)
            break;
    }
    // Hexadecimal and octal literals are 32-bit and signed.
    return double(qint32(quint32(v)));
}

} // namespace

double Val(QStringView text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skip = [&](qsizetype &at) {
        while (at < n && skippedByVal(text[at]))
            ++at;
    };
    // The same lambda runs after every accepted character, so "1 2 3" reads as 123.
    skip(i);
    // Skipped characters are dropped from the whole rest of the text, so "&H 1F" gives 31.
    if (i < n && text[i] == QLatin1Char('&')) {
        // "&H" and "&O" numbers, rare: read from the significant characters as a whole.
        QString s;
        s.reserve(n - i);
        for (qsizetype k = i; k < n; ++k) {
            if (!skippedByVal(text[k]))
                s.append(text[k]);
        }
        return valPrefixed(s);
    }
    // The significant characters of the number, read one by one without a copy of the text.
    QVarLengthArray<QChar, 64> num;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        num.append(text[i++]);
        skip(i);
    }
    bool digits = false, dot = false;
    while (i < n) {
        const QChar c = text[i];
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            digits = true;
            num.append(c);
        } else if (c == QLatin1Char('.') && !dot) {
            dot = true;
            num.append(c);
        } else {
            break;
        }
        ++i;
        skip(i);
    }
    // A text without a digit ("", "-", ".", "abc") gives 0; past this point num is not empty, so
    // num.front() below is safe.
    if (!digits)
        return 0;
    bool exponent = false;
    // "d" and "D" mark an exponent as "e" does; the gathered exponent is always written with "e"
    // for the C locale.
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E') || text[i] == QLatin1Char('d')
                  || text[i] == QLatin1Char('D'))) {
        qsizetype j = i + 1;
        skip(j);
        QVarLengthArray<QChar, 32> exp;
        exp.append(QLatin1Char('e'));
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-'))) {
            exp.append(text[j++]);
            skip(j);
        }
        bool expDigits = false;
        while (j < n && text[j].unicode() >= '0' && text[j].unicode() <= '9') {
            exp.append(text[j++]);
            skip(j);
            expDigits = true;
        }
        // An exponent mark without digits is dropped, not an error: "1e" and "1e+" read as 1.
        if (expDigits) {
            num.append(exp.constData(), exp.size());
            exponent = true;
        }
    }
    // A whole number of up to 15 digits is exact in a double: no conversion needed.
    const qsizetype signs = (num.front() == QLatin1Char('+') || num.front() == QLatin1Char('-')) ? 1 : 0;
    // For example "-042" has three digits after its sign and gives -42 without QLocale; fifteen
    // digits stay far below the qint64 limit.
    if (!dot && !exponent && num.size() - signs <= 15) {
        qint64 whole = 0;
        for (qsizetype k = signs; k < num.size(); ++k)
            whole = whole * 10 + (num[k].unicode() - '0');
        return num.front() == QLatin1Char('-') ? -double(whole) : double(whole);
    }
    bool ok = false;
    // Trace "  -1 2.5e 3x": the sign, "12.5" and "e3" are gathered as "-12.5e3", which reads
    // -12500; the "x" is ignored.
    const double v = QLocale::c().toDouble(QStringView(num.constData(), num.size()), &ok);
    // A number beyond a double's range (a long run of digits, a large exponent) is an
    // infinitely large one of its sign, never 0.
    if (!ok && std::isinf(v))
        return v;
    return ok ? v : 0;
}

double Val(const QString &text)
{
    return Val(QStringView(text));
}

qint32 leadingWhole(QStringView text)
{
    const double value = Val(text);
    if (std::isnan(value))
        return 0;
    const double whole = std::nearbyint(value);
    // Val's infinities are clamped too: "1e400" gives 2147483647 and "-1e400" the lowest 32-bit
    // value; "2.5" rounds to 2.
    if (whole >= 2147483647.0)
        return 2147483647;
    if (whole <= -2147483648.0)
        return -2147483647 - 1;
    return qint32(whole);
}

QString str(double value)
{
    // Whole numbers below 1e15 in size are exact in qint64 and print without decimals: 4.0 gives
    // "4", -1.0 gives "-1".
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    // Other values keep 15 significant digits in the C locale: 9.75 gives "9.75", 1e15 gives
    // "1e+15".
    return QLocale::c().toString(value, 'g', 15);
}

QString formatThousands(double value)
{
    QLocale en(QLocale::English, QLocale::UnitedStates);
    // llround rounds halves away from zero, unlike CLng: 1234.5 gives "1,235"; the fixed US locale
    // keeps "," whatever the user's locale.
    return en.toString(qint64(std::llround(value)));
}

} // namespace Vb
