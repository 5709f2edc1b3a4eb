#include "core/platform/settings/inifile.h"

#include <QDataStream>
#include <QIODevice>
#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringEncoder>
#include <QStringDecoder>

namespace IniFile {

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

bool isHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// A section or value name: letters, digits, "_", "-" and "." as they are, "/" (a deeper
// section) as "\", other characters as "%XX" or "%UXXXX".
void appendName(const QString &name, QByteArray &out)
{
    for (const QChar qc : name) {
        const char16_t c = qc.unicode();
        if (c == u'/') {
            out += '\\';
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'
                   || c == u'-' || c == u'.') {
            out += char(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += kHexDigits[c / 16];
            out += kHexDigits[c % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kHexDigits[(c >> shift) & 0xF];
        }
    }
}

// One value as text, with the "@" forms of the kinds that are not text; text that starts
// with "@" has it doubled, text with a NUL is "@String(...)".
QString valueText(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return QStringLiteral("@ByteArray(") + QLatin1StringView(bytes) + QLatin1Char(')');
    }
    case QMetaType::QKeySequence:
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Float:
    case QMetaType::Double: {
        QString text = value.toString();
        if (text.contains(QChar::Null))
            return QStringLiteral("@String(") + text + QLatin1Char(')');
        if (text.startsWith(QLatin1Char('@')))
            text.prepend(QLatin1Char('@'));
        return text;
    }
    case QMetaType::QRect: {
        const QRect r = value.toRect();
        return QString::asprintf("@Rect(%d %d %d %d)", r.x(), r.y(), r.width(), r.height());
    }
    case QMetaType::QSize: {
        const QSize s = value.toSize();
        return QString::asprintf("@Size(%d %d)", s.width(), s.height());
    }
    case QMetaType::QPoint: {
        const QPoint p = value.toPoint();
        return QString::asprintf("@Point(%d %d)", p.x(), p.y());
    }
    default: {
        const bool dateTime = value.metaType().id() == QMetaType::QDateTime;
        QByteArray bytes;
        {
            QDataStream stream(&bytes, QIODevice::WriteOnly);
            stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            stream << value;
        }
        return (dateTime ? QStringLiteral("@DateTime(") : QStringLiteral("@Variant(")) + QLatin1StringView(bytes)
               + QLatin1Char(')');
    }
    }
}

// One text, escaped: control characters as "\n", "\t", "\xHH"..., quotes and backslashes
// escaped, characters beyond ASCII as UTF-8 (in the "@" forms of bytes, as "\xHH"), and the
// whole in quotes when it holds ";", "," or "=" or begins or ends with a blank.
void appendText(const QString &text, QByteArray &out)
{
    const bool utf8 = !(text.startsWith(QLatin1String("@ByteArray(")) || text.startsWith(QLatin1String("@Variant("))
                        || text.startsWith(QLatin1String("@DateTime(")));
    const qsizetype start = out.size();
    bool quote = false;
    bool escapeHexDigit = false;
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == u';' || c == u',' || c == u'=')
            quote = true;
        if (escapeHexDigit && isHexDigit(c)) {
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeHexDigit = false;
        switch (c) {
        case u'\0':
            out += "\\0";
            escapeHexDigit = true;
            break;
        case u'\a':
            out += "\\a";
            break;
        case u'\b':
            out += "\\b";
            break;
        case u'\f':
            out += "\\f";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        case u'\v':
            out += "\\v";
            break;
        case u'"':
        case u'\\':
            out += '\\';
            out += char(c);
            break;
        default:
            if (c <= 0x1F || (c >= 0x7F && !utf8)) {
                out += "\\x" + QByteArray::number(c, 16);
                escapeHexDigit = true;
            } else if (utf8) {
                out += toUtf8(QStringView(&qc, 1));
            } else {
                out += char(c);
            }
        }
    }
    if (quote || (start < out.size() && (out.at(start) == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

void appendValue(const QVariant &value, QByteArray &out)
{
    const int type = value.metaType().id();
    if (type != QMetaType::QStringList && !(type == QMetaType::QVariantList && value.toList().size() != 1)) {
        appendText(valueText(value), out);
        return;
    }
    const QVariantList items = value.toList();
    if (items.isEmpty()) {
        out += "@Invalid()";
        return;
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += ", ";
        appendText(valueText(items.at(i)), out);
    }
}

// Reading, as QSettings reads an INI file on Linux.

enum : unsigned char { Blank = 1, Stop = 2 };

// Blanks before a line; bytes that stop a run of plain ones inside it.
constexpr unsigned char traitOf(char c)
{
    switch (c) {
    case '\t':
    case ' ':
        return Blank;
    case '\n':
    case '\r':
        return Blank | Stop;
    case '"':
    case ';':
    case '=':
    case '\\':
        return Stop;
    default:
        return 0;
    }
}

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c)
{
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

// One line of the text from pos on: its start, its length and where its first "=" outside
// quotes is (-1: none). Blanks before it are skipped, and so are comment lines (";" first);
// a line end inside quotes or after a backslash belongs to the line, a ";" outside quotes
// ends it. False at the end of the text.
bool nextLine(QByteArrayView data, qsizetype &pos, qsizetype &start, qsizetype &length, qsizetype &equals)
{
    const qsizetype size = data.size();
    bool quoted = false;
    equals = -1;
    start = pos;
    while (start < size && (traitOf(data[start]) & Blank))
        ++start;
    qsizetype i = start;
    bool ended = false;
    while (i < size && !ended) {
        while (i < size && !(traitOf(data[i]) & Stop))
            ++i;
        if (i == size)
            break;
        const char c = data[i++];
        switch (c) {
        case '=':
            if (!quoted && equals == -1)
                equals = i - 1;
            break;
        case '\n':
        case '\r':
            if (i == start + 1) {
                ++start;
            } else if (!quoted) {
                --i;
                ended = true;
            }
            break;
        case '\\':
            // The next byte is the line's, a line end of two bytes both.
            if (i < size) {
                const char escaped = data[i++];
                if (i < size && ((escaped == '\n' && data[i] == '\r') || (escaped == '\r' && data[i] == '\n')))
                    ++i;
            }
            break;
        case '"':
            quoted = !quoted;
            break;
        default: // ';'
            if (i == start + 1) {
                while (i < size && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < size && (traitOf(data[i]) & Blank))
                    ++i;
                start = i;
            } else if (!quoted) {
                --i;
                ended = true;
            }
        }
    }
    pos = i;
    length = i - start;
    return length > 0;
}

// A section or value name: "\" is "/", "%XX" and "%UXXXX" the character of that code.
void appendKey(QByteArrayView key, QString &out)
{
    const QString decoded = QString::fromUtf8(key);
    const qsizetype size = decoded.size();
    qsizetype i = 0;
    while (i < size) {
        const QChar c = decoded.at(i);
        if (c == u'\\') {
            out += u'/';
            ++i;
            continue;
        }
        if (c != u'%' || i == size - 1) {
            out += c;
            ++i;
            continue;
        }
        qsizetype first = i + 1;
        qsizetype digits = 2;
        if (decoded.at(i + 1) == u'U') {
            ++first;
            digits = 4;
        }
        bool ok = false;
        const ushort code = first + digits > size ? 0 : QStringView(decoded).sliced(first, digits).toUShort(&ok, 16);
        if (!ok) {
            out += u'%';
            ++i;
            continue;
        }
        out += QChar(code);
        i = first + digits;
    }
}

void chopBlanks(QString &text, qsizetype limit)
{
    qsizetype n = text.size() - 1;
    while (n >= limit && (text.at(n) == u' ' || text.at(n) == u'\t'))
        text.truncate(n--);
}

// A value's text: quotes, escapes ("\n", "\x41", "\101", a backslash before a line end),
// UTF-8; blanks before it and after it (outside quotes) dropped. An unquoted "," makes it a
// list: true, with the items in list.
bool readText(QByteArrayView str, QString &text, QStringList &list)
{
    static constexpr char kEscapes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'},  {'n', '\n'},
                                           {'r', '\r'}, {'t', '\t'}, {'v', '\v'},  {'"', '"'},
                                           {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    const qsizetype size = str.size();
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;
    // False when the text ends inside an escape: its blanks at the end then stay.
    bool chop = true;
    qsizetype i = 0;
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    const auto skipBlanks = [&] {
        while (i < size && (str[i] == ' ' || str[i] == '\t'))
            ++i;
    };
    skipBlanks();
    qsizetype chopLimit = text.size();
    while (i < size) {
        const char c = str[i];
        if (c == '\\') {
            if (++i >= size) {
                chop = false;
                break;
            }
            const char e = str[i++];
            bool named = false;
            for (const auto &escape : kEscapes) {
                if (e == escape[0]) {
                    text += QChar(char16_t(escape[1]));
                    named = true;
                    break;
                }
            }
            if (named) {
                chopLimit = text.size();
                continue;
            }
            const bool hex = e == 'x';
            if ((hex && i < size && isHex(str[i])) || (e >= '0' && e <= '7')) {
                char16_t code = hex ? 0 : char16_t(e - '0');
                while (i < size && (hex ? isHex(str[i]) : (str[i] >= '0' && str[i] <= '7'))) {
                    code = char16_t(hex ? (code << 4) + hexValue(str[i]) : (code << 3) + (str[i] - '0'));
                    ++i;
                }
                text += QChar(code);
                if (i >= size) {
                    chop = false;
                    break;
                }
                chopLimit = text.size();
                continue;
            }
            if (hex && i >= size) {
                chop = false;
                break;
            }
            if ((e == '\n' || e == '\r') && i < size && (str[i] == '\n' || str[i] == '\r') && str[i] != e)
                ++i;
            chopLimit = text.size();
            continue;
        }
        if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
                chopLimit = text.size();
            }
            continue;
        }
        if (c == ',' && !inQuotes) {
            if (!quoted)
                chopBlanks(text, chopLimit);
            if (!isList) {
                isList = true;
                list.clear();
            }
            list.append(text);
            text.clear();
            quoted = false;
            ++i;
            skipBlanks();
            chopLimit = 0;
            continue;
        }
        qsizetype j = i + 1;
        while (j < size && str[j] != '\\' && str[j] != '"' && str[j] != ',')
            ++j;
        text += fromUtf8(str.sliced(i, j - i));
        i = j;
    }
    if (chop && !quoted)
        chopBlanks(text, chopLimit);
    if (isList)
        list.append(text);
    return isList;
}

// The numbers of "@Rect(1 2 3 4)" and its kind, from the "(" at open: each blank ends one,
// and so does the ")".
QStringList arguments(const QString &s, qsizetype open)
{
    QStringList out;
    QString item;
    for (qsizetype i = open + 1; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u')') {
            out.append(item);
        } else if (c == u' ') {
            out.append(item);
            item.clear();
        } else {
            item.append(c);
        }
    }
    return out;
}

// A text with its "@" form read: bytes, a text with NULs, a QDataStream value, a rectangle,
// size or point, nothing; "@@" is a text beginning with "@".
QVariant fromText(const QString &s)
{
    if (!s.startsWith(u'@'))
        return s;
    if (s.endsWith(u')')) {
        if (s.startsWith(QLatin1String("@ByteArray(")))
            return QStringView(s).sliced(11).chopped(1).toLatin1();
        if (s.startsWith(QLatin1String("@String(")))
            return QStringView(s).sliced(8).chopped(1).toString();
        if (s.startsWith(QLatin1String("@Variant(")) || s.startsWith(QLatin1String("@DateTime("))) {
            const bool dateTime = s.at(1) == u'D';
            QByteArray bytes = QStringView(s).sliced(dateTime ? 10 : 9).toLatin1();
            QDataStream stream(&bytes, QIODevice::ReadOnly);
            stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            QVariant value;
            stream >> value;
            return value;
        }
        if (s.startsWith(QLatin1String("@Rect("))) {
            const QStringList a = arguments(s, 5);
            if (a.size() == 4)
                return QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt());
        } else if (s.startsWith(QLatin1String("@Size("))) {
            const QStringList a = arguments(s, 5);
            if (a.size() == 2)
                return QSize(a[0].toInt(), a[1].toInt());
        } else if (s.startsWith(QLatin1String("@Point("))) {
            const QStringList a = arguments(s, 6);
            if (a.size() == 2)
                return QPoint(a[0].toInt(), a[1].toInt());
        } else if (s == QLatin1String("@Invalid()")) {
            return QVariant();
        }
    }
    if (s.startsWith(QLatin1String("@@")))
        return s.sliced(1);
    return s;
}

// A list's items: texts, with "@@" read as "@"; or, when an item has another "@" form, the
// values of all of them.
QVariant fromList(const QStringList &items)
{
    QStringList texts = items;
    for (QString &item : texts) {
        if (!item.startsWith(u'@'))
            continue;
        if (item.size() < 2 || item.at(1) != u'@') {
            QVariantList values;
            values.reserve(items.size());
            for (const QString &each : items)
                values.append(fromText(each));
            return values;
        }
        item.remove(0, 1);
    }
    return texts;
}

// The lines of one section's text, into values under the section's path.
void readSection(const QString &section, QByteArrayView text, Values &values)
{
    qsizetype pos = 0;
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype equals = -1;
    QStringList list;
    while (nextLine(text, pos, start, length, equals)) {
        if (equals < 0)
            continue;
        const QByteArrayView line = text.sliced(start, length);
        QString key = section;
        appendKey(line.first(equals - start).trimmed(), key);
        QString value;
        values.insert(key, readText(line.sliced(equals - start + 1), value, list) ? fromList(list) : fromText(value));
    }
}

} // namespace

QByteArray write(const Values &values)
{
    // Each section's values by the rest of their path, sections by their first part.
    QMap<QString, QMap<QString, QVariant>> sections;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        if (slash < 0)
            sections[QString()].insert(it.key(), it.value());
        else
            sections[it.key().left(slash)].insert(it.key().mid(slash + 1), it.value());
    }
    QByteArray out;
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        if (section != sections.cbegin())
            out += '\n';
        QByteArray name;
        appendName(section.key(), name);
        if (name.isEmpty())
            out += "[General]";
        else if (name.compare("general", Qt::CaseInsensitive) == 0)
            out += "[%General]";
        else
            out += '[' + name + ']';
        out += '\n';
        for (auto value = section->cbegin(); value != section->cend(); ++value) {
            appendName(value.key(), out);
            out += '=';
            appendValue(value.value(), out);
            out += '\n';
        }
    }
    return out;
}

Values read(QByteArrayView data)
{
    // The text of each section first, those of one name joined (the text before the first
    // section is the one of no name); then the sections in the order of their paths, so
    // that of two equal keys the later section's wins, as in QSettings.
    QMap<QString, QByteArray> sections;
    QString current;
    qsizetype currentStart = 0;
    qsizetype pos = data.startsWith("\xef\xbb\xbf") ? 3 : 0;
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype equals = -1;
    const auto close = [&] {
        QByteArray &text = sections[current];
        if (!text.isEmpty())
            text += '\n';
        text += data.first(start).sliced(currentStart);
    };
    while (nextLine(data, pos, start, length, equals)) {
        const QByteArrayView line = data.sliced(start, length);
        if (!line.startsWith('['))
            continue;
        close();
        qsizetype end = line.indexOf(']');
        if (end < 0)
            end = length;
        const QByteArrayView name = line.first(end).sliced(1).trimmed();
        current.clear();
        if (name.compare("general", Qt::CaseInsensitive) != 0) {
            if (name.compare("%general", Qt::CaseInsensitive) == 0)
                current = QLatin1StringView(name.sliced(1));
            else
                appendKey(name, current);
            current += u'/';
        }
        currentStart = pos;
    }
    close();

    Values values;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it)
        readSection(it.key(), it.value(), values);
    return values;
}

} // namespace IniFile
