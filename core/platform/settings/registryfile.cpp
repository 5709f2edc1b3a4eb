/*
 * Reads the registry editor's text files into a Document and writes keys back in the version 5
 * form. write builds the whole text as a QString with CR LF line ends and then stores it as
 * UTF-16LE behind an FF FE mark; a text value holding CR, LF or NUL goes through appendHexText
 * instead of quoted. read decodes the bytes, splits them into lines, requires a known first line,
 * then walks the lines keeping a pointer to the key last appended. A value line has its name read
 * by readQuoted and its data by readData, after any backslash-continued hexadecimal lines are
 * joined. Every other fault is collected as text in the document or on the value, and reading goes
 * on.
 */
#include "core/platform/settings/registryfile.h"

#include "core/platform/text/letters.h"

#include <QStringDecoder>
#include <QtEndian>

namespace RegistryFile {

namespace {

const QString kVersion5 = QStringLiteral("Windows Registry Editor Version 5.00");
const QString kRegedit4 = QStringLiteral("REGEDIT4");
const QString kCrLf = QStringLiteral("\r\n");
// A hexadecimal line is wrapped when the next "xx," would take it past this many characters; the
// backslash then follows the comma already written.
constexpr int kLineLimit = 79;

// A quoted line cannot carry these three characters, so write gives such a text as hex(1) data.
bool needsHex(const QString &text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 0)
            return true;
    }
    return false;
}

// "prefix" followed by the text's UTF-16LE bytes and its NUL, wrapped as the editor wraps.
void appendHexText(QString &out, const QString &prefix, const QString &text)
{
    static const char digits[] = "0123456789abcdef";
    QString line = prefix;
    // Two bytes for each UTF-16 unit plus two for the closing NUL: "ab" gives six bytes,
    // 61,00,62,00,00,00.
    const qsizetype count = (text.size() + 1) * 2;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype unit = i / 2;
        // Past the last unit the code is 0, which gives the closing NUL's two bytes.
        const ushort code = unit < text.size() ? text.at(unit).unicode() : 0;
        // The low byte comes first, as UTF-16LE needs.
        const int byte = (i % 2 == 0) ? (code & 0xFF) : (code >> 8);
        // i > 0 keeps the first byte on the prefix's line however long the prefix is.
        if (i > 0 && line.size() + 3 > kLineLimit) {
            out += line;
            out += QLatin1Char('\\');
            out += kCrLf;
            // Each continuation line starts with two blanks.
            line = QStringLiteral("  ");
        }
        line += QLatin1Char(digits[byte >> 4]);
        line += QLatin1Char(digits[byte & 15]);
        if (i + 1 < count)
            line += QLatin1Char(',');
    }
    out += line;
    out += kCrLf;
}

// UTF-16LE bytes. The decoder drops a U+FEFF at their start as a byte order mark: right at
// the start of the file's text, wrong for a value's text, which may start with that character.
QString fromUtf16Le(QByteArrayView bytes, bool fileStart)
{
    QStringDecoder::Flags flags = QStringDecoder::Flag::Stateless;
    // ConvertInitialBom makes the decoder give a leading U+FEFF as a character instead of dropping
    // it.
    if (!fileStart)
        flags |= QStringDecoder::Flag::ConvertInitialBom;
    QStringDecoder decoder(QStringDecoder::Utf16LE, flags);
    return decoder(bytes);
}

// The file's text, without its byte order mark.
QString decode(const QByteArray &bytes, bool *utf16)
{
    *utf16 = bytes.startsWith("\xFF\xFE");
    // The slice drops the two-byte mark and, for an odd byte count, the lone last byte: seven
    // bytes give sliced(2, 4). read notes the odd count itself.
    if (*utf16)
        return fromUtf16Le(QByteArrayView(bytes).sliced(2, bytes.size() - 2 - (bytes.size() % 2)), true);
    return Letters::decodeTextFile(bytes);
}

// Reads a quoted text starting at the quote at pos; on success pos is after the closing quote.
// In a value's text (lineBreaks), "\r", "\n" and "\0" are CR, LF and NUL, as other editors
// write them; the editor's own files never hold them (a backslash is always doubled).
bool readQuoted(QStringView line, qsizetype &pos, QString &text, bool lineBreaks = false)
{
    text.clear();
    // Steps over the opening quote; the text gathered so far stays in text even when false is
    // returned.
    ++pos;
    while (pos < line.size()) {
        // Plain characters up to the next quote or backslash go over in one piece.
        qsizetype end = pos;
        while (end < line.size() && line.at(end) != QLatin1Char('"') && line.at(end) != QLatin1Char('\\'))
            ++end;
        text += line.mid(pos, end - pos);
        pos = end;
        // The line ended before a closing quote.
        if (pos >= line.size())
            break;
        if (line.at(pos) == QLatin1Char('"')) {
            ++pos;
            return true;
        }
        // A backslash escapes a backslash or a quote; before anything else it stays.
        const QChar next = pos + 1 < line.size() ? line.at(pos + 1) : QChar();
        if (next == QLatin1Char('\\') || next == QLatin1Char('"')) {
            text += next;
            pos += 2;
        } else if (lineBreaks && (next == QLatin1Char('r') || next == QLatin1Char('n') || next == QLatin1Char('0'))) {
            text += next == QLatin1Char('r') ? QChar(u'\r') : next == QLatin1Char('n') ? QChar(u'\n') : QChar(0);
            pos += 2;
        } else {
            // A lone backslash, or one at the very end of the line, stays as itself: "a\b" reads
            // as a\b.
            text += line.at(pos);
            ++pos;
        }
    }
    return false;
}

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

bool parseBytes(QStringView data, QByteArray &bytes)
{
    bytes.clear();
    // Blank data is zero bytes, so "hex:" is an empty value.
    if (data.trimmed().isEmpty())
        return true;
    // Each byte takes about three characters, "xx,".
    bytes.reserve(data.size() / 3 + 1);
    for (const QStringView part : data.tokenize(QLatin1Char(','))) {
        const QStringView p = part.trimmed();
        // Each part must be one or two hexadecimal digits: "abc" fails, and so does the empty part
        // in "1,,2" or after a trailing comma, because tokenize keeps empty parts.
        if (p.isEmpty() || p.size() > 2 || !isHexDigit(p.at(0)) || (p.size() == 2 && !isHexDigit(p.at(1))))
            return false;
        bytes.append(char(p.toInt(nullptr, 16)));
    }
    return true;
}

// The data part of a value line (after "="), the whole logical line already joined.
void readData(QStringView data, bool regedit4, Value &value)
{
    // A quoted text keeps the default kind, Text.
    if (data.startsWith(QLatin1Char('"'))) {
        qsizetype pos = 0;
        if (!readQuoted(data, pos, value.text, true)) {
            value.kind = Value::Kind::Bad;
            value.problem = QStringLiteral("the text has no closing quote");
        } else if (!data.mid(pos).trimmed().isEmpty()) {
            value.kind = Value::Kind::Bad;
            value.problem = QStringLiteral("something follows the closing quote");
        }
        return;
    }
    if (data == QLatin1String("-")) {
        value.kind = Value::Kind::Delete;
        return;
    }
    // A dword is only checked and marked Other; its number is not kept.
    if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
        value.kind = Value::Kind::Other;
        value.typeName = QStringLiteral("dword");
        const QStringView digits = data.mid(6).trimmed();
        // Exactly eight digits: "dword:1" is Bad.
        bool ok = digits.size() == 8;
        for (const QChar c : digits)
            ok = ok && isHexDigit(c);
        if (!ok) {
            value.kind = Value::Kind::Bad;
            value.problem = QStringLiteral("the dword is not eight hexadecimal digits");
        }
        return;
    }
    // The type is the text before the first colon, lower-cased; with no colon it is empty and the
    // value is Bad, and the short-circuit keeps data.mid(colon + 1) from being read.
    if (data.startsWith(QLatin1String("hex"), Qt::CaseInsensitive)) {
        const qsizetype colon = data.indexOf(QLatin1Char(':'));
        const QString type = colon < 0 ? QString() : data.left(colon).toString().toLower();
        const bool plain = type == QLatin1String("hex");
        // "hex()" is five characters and is rejected; "hex(2)" passes.
        const bool typed = type.startsWith(QLatin1String("hex(")) && type.endsWith(QLatin1Char(')')) && type.size() > 5;
        QByteArray bytes;
        if ((!plain && !typed) || !parseBytes(data.mid(colon + 1), bytes)) {
            value.kind = Value::Kind::Bad;
            value.problem = QStringLiteral("the hexadecimal value cannot be read");
            return;
        }
        // Only hex(1) becomes text; "hex", "hex(2)" and the like are Other with that type name.
        if (type != QLatin1String("hex(1)")) {
            value.kind = Value::Kind::Other;
            value.typeName = type;
            return;
        }
        // REGEDIT4 holds 8-bit text: one trailing NUL is dropped and the rest decoded as
        // Windows-1252.
        if (regedit4) {
            if (bytes.endsWith('\0'))
                bytes.chop(1);
            value.text = Letters::decodeCp1252(bytes);
            return;
        }
        // UTF-16LE text needs whole two-byte units.
        if (bytes.size() % 2 != 0) {
            value.kind = Value::Kind::Bad;
            value.problem = QStringLiteral("the text has an odd number of bytes");
            return;
        }
        value.text = fromUtf16Le(bytes, false);
        // One closing NUL goes: 61,00,00,00 gives "a".
        if (value.text.endsWith(QChar(0)))
            value.text.chop(1);
        return;
    }
    value.kind = Value::Kind::Bad;
    value.problem = QStringLiteral("the value is of no known form");
}

} // namespace

// Only the backslash and the double quote are escaped: a"b gives "a\"b".
QString quoted(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            out += QLatin1Char('\\');
        out += c;
    }
    out += QLatin1Char('"');
    return out;
}

QByteArray write(const QVector<Key> &keys)
{
    QString out = kVersion5 + kCrLf;
    for (const Key &key : keys) {
        // Every key is preceded by an empty line, the first one too.
        out += kCrLf;
        out += QLatin1Char('[');
        out += key.path;
        out += QLatin1Char(']');
        out += kCrLf;
        for (const Value &value : key.values) {
            // Delete, Other and Bad values are not written.
            if (value.kind != Value::Kind::Text)
                continue;
            // The unnamed value is written as a bare "@".
            const QString name = value.unnamed ? QStringLiteral("@") : quoted(value.name);
            if (needsHex(value.text)) {
                appendHexText(out, name + QStringLiteral("=hex(1):"), value.text);
            } else {
                out += name;
                out += QLatin1Char('=');
                out += quoted(value.text);
                out += kCrLf;
            }
        }
    }
    out += kCrLf;

    // QString::size counts UTF-16 units, two bytes each, after the two-byte mark.
    QByteArray bytes(2 + out.size() * 2, Qt::Uninitialized);
    bytes[0] = '\xFF';
    bytes[1] = '\xFE';
    // Writes the units little-endian whatever the host's byte order.
    qToLittleEndian<char16_t>(out.utf16(), out.size(), bytes.data() + 2);
    return bytes;
}

bool read(const QByteArray &bytes, Document &document, QString *error)
{
    document = Document();
    bool utf16 = false;
    const QString text = decode(bytes, &utf16);
    // An odd byte count in a UTF-16 file means its last character is cut in half.
    if (utf16 && bytes.size() % 2 != 0)
        document.problems.append(QStringLiteral("the file ends in the middle of a character"));
    // A file cut short ends inside a line: the editor ends every line, and the file with an
    // empty one.
    document.endsInsideLine = (utf16 && bytes.size() % 2 != 0) || !text.endsWith(QLatin1Char('\n'));
    // With the text ending in LF, rest drops that LF and last is what follows the LF before it:
    // "...\r\n\r\n" leaves last as "\r", an empty line. A file of one line, "REGEDIT4\n", has no
    // LF in rest and does not end with an empty line.
    if (!document.endsInsideLine) {
        const QStringView rest = QStringView(text).chopped(1);
        const QStringView last = rest.mid(rest.lastIndexOf(QLatin1Char('\n')) + 1);
        document.endsWithEmptyLine = rest.contains(QLatin1Char('\n')) && last.trimmed().isEmpty();
    }

    QVector<QStringView> lines;
    lines.reserve(text.size() / 24);
    // tokenize keeps empty parts, so lines.at(i) is line i + 1 of the file; the CR is cut so that
    // CR LF and LF endings read alike.
    for (QStringView line : QStringView(text).tokenize(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        lines.append(line);
    }

    // Blank lines before the first line are skipped; it is compared after trimming.
    qsizetype i = 0;
    while (i < lines.size() && lines.at(i).trimmed().isEmpty())
        ++i;
    const QStringView first = i < lines.size() ? lines.at(i).trimmed() : QStringView();
    if (first == kVersion5) {
        document.regedit4 = false;
    } else if (first == kRegedit4) {
        document.regedit4 = true;
    } else {
        if (error)
            *error = QStringLiteral("it is not a registry file (its first line is neither \"%1\" nor \"%2\")")
                         .arg(kVersion5, kRegedit4);
        return false;
    }
    ++i;

    // Set again after each append, since an append may move the keys; values go to the key last
    // read.
    Key *key = nullptr;
    for (; i < lines.size(); ++i) {
        const int lineNumber = int(i) + 1;
        const QStringView line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']'))) {
                document.problems.append(QStringLiteral("line %1: the key has no closing bracket").arg(lineNumber));
                // Values that follow a key line without its bracket belong to no key and are
                // reported and dropped below.
                key = nullptr;
                continue;
            }
            // A key's name may end in blanks: only those before the path go.
            Key k;
            k.line = lineNumber;
            // The line is trimmed, so blanks before "]" stay in the path: "[a ]" gives "a ".
            QStringView path = line.mid(1, line.size() - 2);
            while (!path.isEmpty() && path.front().isSpace())
                path = path.mid(1);
            // Blanks between the "-" and the path go too.
            if (path.startsWith(QLatin1Char('-'))) {
                k.remove = true;
                path = path.mid(1);
                while (!path.isEmpty() && path.front().isSpace())
                    path = path.mid(1);
            }
            k.path = path.toString();
            document.keys.append(k);
            key = &document.keys.last();
            continue;
        }

        Value value;
        value.line = lineNumber;
        qsizetype pos = 0;
        if (line.startsWith(QLatin1Char('@'))) {
            value.unnamed = true;
            pos = 1;
        } else if (line.startsWith(QLatin1Char('"'))) {
            // Names are read without lineBreaks, so a "\n" in a name stays as two characters.
            if (!readQuoted(line, pos, value.name)) {
                document.problems.append(QStringLiteral("line %1: the value's name has no closing quote").arg(lineNumber));
                continue;
            }
        } else {
            document.problems.append(QStringLiteral("line %1: neither a key nor a value").arg(lineNumber));
            continue;
        }
        while (pos < line.size() && line.at(pos).isSpace())
            ++pos;
        if (pos >= line.size() || line.at(pos) != QLatin1Char('=')) {
            document.problems.append(QStringLiteral("line %1: the value has no \"=\"").arg(lineNumber));
            continue;
        }
        QStringView data = line.mid(pos + 1).trimmed();
        // Hexadecimal data goes on over lines that end in a backslash.
        QString joined;
        // Only hexadecimal data continues: the backslash is cut and the next trimmed line joined,
        // until a line without one. "hex(1):61,00,\" and "  00,00" give "hex(1):61,00,00,00".
        if (data.startsWith(QLatin1String("hex"), Qt::CaseInsensitive) && data.endsWith(QLatin1Char('\\'))) {
            joined = data.toString();
            bool open = true;
            while (open) {
                joined.chop(1);
                // The end of the file or a blank line stops the join with the value still open.
                if (i + 1 >= lines.size() || lines.at(i + 1).trimmed().isEmpty())
                    break;
                ++i;
                const QStringView next = lines.at(i).trimmed();
                joined += next;
                open = next.endsWith(QLatin1Char('\\'));
            }
            data = joined;
            // The value keeps the joined data but is Bad, and readData is skipped for it.
            if (open) {
                value.kind = Value::Kind::Bad;
                value.problem = QStringLiteral("the value breaks off before its last byte");
            }
        }
        if (value.kind != Value::Kind::Bad)
            readData(data, document.regedit4, value);
        // A value with no key to hold it is only reported; Bad values under a key are kept with
        // their problem.
        if (!key) {
            document.problems.append(QStringLiteral("line %1: a value before the first key").arg(lineNumber));
            continue;
        }
        key->values.append(value);
    }
    return true;
}

} // namespace RegistryFile
