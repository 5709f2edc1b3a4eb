// The registry editor's files: what the reader makes of the forms it meets, and what the
// writer writes.
#include "core/platform/settings/registryfile.h"

#include <QTest>

namespace {

// A version 5 file as the editor writes it: UTF-16LE with a byte order mark.
QByteArray utf16(const QString &text)
{
    // Writes the FF FE byte order mark, then each UTF-16 code unit low byte first; a character
    // beyond the BMP is already two QChars, so it gives four bytes.
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// The header line and the blank line after it, CRLF-ended, that open every version 5 sample.
const QString kHeader = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n");

// The values read, one line each: name, kind and text or reason.
QStringList describe(const RegistryFile::Document &document)
{
    // One string per key, with a leading - for a removal, one per value after its key, with @ for
    // the unnamed value, then every document problem last, so a single list compare checks kinds,
    // texts and order together.
    QStringList out;
    for (const RegistryFile::Key &key : document.keys) {
        out.append(QStringLiteral("[%1%2]").arg(key.remove ? QStringLiteral("-") : QString(), key.path));
        for (const RegistryFile::Value &v : key.values) {
            const QString name = v.unnamed ? QStringLiteral("@") : v.name;
            switch (v.kind) {
            case RegistryFile::Value::Kind::Text:
                out.append(name + QStringLiteral(" = ") + v.text);
                break;
            case RegistryFile::Value::Kind::Other:
                out.append(name + QStringLiteral(" : ") + v.typeName);
                break;
            case RegistryFile::Value::Kind::Delete:
                out.append(name + QStringLiteral(" deleted"));
                break;
            case RegistryFile::Value::Kind::Bad:
                out.append(name + QStringLiteral(" bad: ") + v.problem);
                break;
            }
        }
    }
    for (const QString &p : document.problems)
        out.append(QStringLiteral("problem ") + p);
    return out;
}

} // namespace

class TestRegistryFile : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void refusesWhatIsNoRegistryFile_data();
    void refusesWhatIsNoRegistryFile();
    void endOfFile_data();
    void endOfFile();
    void writesTextValues_data();
    void writesTextValues();
    void writtenTextsReadBack_data();
    void writtenTextsReadBack();
};

void TestRegistryFile::reads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");

    // A doubled backslash in the file reads as one backslash and backslash-quote as a quote; an
    // empty pair of quotes gives an empty text.
    QTest::newRow("version 5, escapes")
        << utf16(kHeader + "[HKEY_CURRENT_USER\\A]\r\n\"Path\"=\"C:\\\\Temp\\\\\\\"x\\\"\"\r\n\"Empty\"=\"\"\r\n")
        << QStringList {"[HKEY_CURRENT_USER\\A]", "Path = C:\\Temp\\\"x\"", "Empty = "};
    // The header may follow a blank line, lines may end in LF alone, a line starting with ; is
    // skipped, and blanks around = and after the value are ignored.
    QTest::newRow("blanks around =, comments, LF line ends")
        << utf16("\nWindows Registry Editor Version 5.00\n; a comment\n[K]\n\"a\" = \"1\"  \n")
        << QStringList {"[K]", "a = 1"};
    // A REGEDIT4 file is single-byte: each byte becomes its code-page character, byte 0x96 the en
    // dash.
    QTest::newRow("REGEDIT4 in Windows-1252")
        << QByteArray("REGEDIT4\r\n\r\n[K]\r\n\"caf\xE9\"=\"na\xEFve \x96 x\"\r\n")
        << QStringList {QStringLiteral("[K]"), QStringLiteral("caf\u00E9 = na\u00EFve \u2013 x")};
    QTest::newRow("version 5 saved as UTF-8")
        << QByteArray("\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n[K]\r\n\"a\"=\"\xE2\x80\x9Cq\xE2\x80\x9D\"\r\n")
        << QStringList {QStringLiteral("[K]"), QStringLiteral("a = \u201Cq\u201D")};
    // hex(1) holds UTF-16LE bytes; a trailing backslash continues the list on the next line after
    // its leading blanks, and the final 00,00 is dropped, so 61,00 0d,00 0a,00 62,00 reads as a,
    // CR, LF, b.
    QTest::newRow("hex(1) over lines, its NUL dropped")
        << utf16(kHeader + "[K]\r\n\"t\"=hex(1):61,00,0d,00,\\\r\n  0a,00,62,00,00,00\r\n")
        << QStringList {"[K]", "t = a\r\nb"};
    // Inside a value ff,fe is the character U+FEFF, not a byte order mark, so it stays; the second
    // value is that character alone.
    QTest::newRow("hex(1) starting with ff,fe keeps its U+FEFF")
        << utf16(kHeader + "[K]\r\n\"t\"=hex(1):ff,fe,61,00,00,00\r\n\"u\"=hex(1):ff,fe,00,00\r\n")
        << QStringList {QStringLiteral("[K]"), QStringLiteral("t = \uFEFFa"), QStringLiteral("u = \uFEFF")};
    // The file's own encoding does not change how hex(1) is read: still UTF-16LE.
    QTest::newRow("version 5 saved as UTF-8, hex(1) starting with ff,fe")
        << QByteArray("\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n[K]\r\n\"t\"=hex(1):ff,fe,0a,00,00,00\r\n")
        << QStringList {QStringLiteral("[K]"), QStringLiteral("t = \uFEFF\n")};
    // In a REGEDIT4 file each hex(1) byte is one code-page character, ef,bb,bf included, and the
    // single 00 ends the text.
    QTest::newRow("REGEDIT4 hex(1) starting with ef,bb,bf")
        << QByteArray("REGEDIT4\r\n\r\n[K]\r\n\"t\"=hex(1):ef,bb,bf,61,00\r\n")
        << QStringList {QStringLiteral("[K]"), QStringLiteral("t = \u00EF\u00BB\u00BFa")};
    // [-K] marks a key for removal; dword, hex and hex(2) values are kept only as their type name,
    // =- deletes a value, and @ names the unnamed value.
    QTest::newRow("other kinds and deletions")
        << utf16(kHeader + "[-K]\r\n[L]\r\n\"d\"=dword:0000000a\r\n\"h\"=hex:01,02\r\n\"x\"=hex(2):41,00,00,00\r\n"
                           "\"gone\"=-\r\n@=\"default\"\r\n")
        << QStringList {"[-K]", "[L]", "d : dword", "h : hex", "x : hex(2)", "gone deleted", "@ = default"};
    // A file cut off inside a value still reads: earlier values survive and the broken one is
    // marked bad with its reason.
    QTest::newRow("truncated: a text without its closing quote")
        << utf16(kHeader + "[K]\r\n\"a\"=\"1\"\r\n\"b\"=\"unfinish")
        << QStringList {"[K]", "a = 1", "b bad: the text has no closing quote"};
    QTest::newRow("truncated: hex that goes on past the end")
        << utf16(kHeader + "[K]\r\n\"t\"=hex(1):61,00,\\\r\n")
        << QStringList {"[K]", "t bad: the value breaks off before its last byte"};
    // One extra byte leaves an odd count; the half code unit at the end becomes a document
    // problem, not a value error.
    QTest::newRow("truncated: half a character at the end")
        << utf16(kHeader + "[K]\r\n\"a\"=\"1\"\r\n").append('\x41')
        << QStringList {"[K]", "a = 1", "problem the file ends in the middle of a character"};
    // Only the final NUL pair ends the text; a NUL inside it stays.
    QTest::newRow("embedded NUL in hex(1) is kept for the caller to refuse")
        << utf16(kHeader + "[K]\r\n\"n\"=hex(1):61,00,00,00,62,00,00,00\r\n")
        << QStringList {QStringLiteral("[K]"), QStringLiteral("n = a") + QChar(0) + QStringLiteral("b")};
    // Other editors write a line break inside a quoted text as "\r" and "\n", and NUL as "\0".
    QTest::newRow("escapes of other editors")
        << utf16(kHeader + "[K]\r\n\"CRLF\"=\"line1\\r\\nline2\\r\\n\"\r\n\"LF\"=\"a\\nb\"\r\n\"CR\"=\"a\\rb\"\r\n"
                           "\"nul\"=\"a\\0b\"\r\n\"other\"=\"a\\tb\\\\r\"\r\n")
        << QStringList {QStringLiteral("[K]"), QStringLiteral("CRLF = line1\r\nline2\r\n"), QStringLiteral("LF = a\nb"),
                        QStringLiteral("CR = a\rb"), QStringLiteral("nul = a") + QChar(0) + QStringLiteral("b"),
                        QStringLiteral("other = a\\tb\\r")};
    // Blanks after the closing bracket are dropped, but a blank inside the brackets is part of the
    // path, for added and removed keys alike.
    QTest::newRow("a key path keeps its trailing space")
        << utf16(kHeader + "[K\\Trail ]  \r\n\"a\"=\"1\"\r\n[-K\\Gone ]\r\n")
        << QStringList {"[K\\Trail ]", "a = 1", "[-K\\Gone ]"};
    QTest::newRow("lines that are neither keys nor values")
        << utf16(kHeader + "\"early\"=\"1\"\r\n[K\r\nnonsense\r\n[K2]\r\n\"x\"\"1\"\r\n\"y\"=\"1\" tail\r\n\"z\"=dword:12\r\n"
                           "\"w\"=hex:1,zz\r\n\"v\"=what\r\n")
        << QStringList {"[K2]",
                        "y bad: something follows the closing quote",
                        "z bad: the dword is not eight hexadecimal digits",
                        "w bad: the hexadecimal value cannot be read",
                        "v bad: the value is of no known form",
                        "problem line 3: a value before the first key",
                        "problem line 4: the key has no closing bracket",
                        "problem line 5: neither a key nor a value",
                        "problem line 7: the value has no \"=\""};
}

void TestRegistryFile::reads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    RegistryFile::Document document;
    QString error;
    // read returns false only when the bytes are refused as a whole; damaged lines still return
    // true and show in the document.
    QVERIFY2(RegistryFile::read(bytes, document, &error), qPrintable(error));
    QCOMPARE(describe(document), expected);
}

void TestRegistryFile::refusesWhatIsNoRegistryFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("plain text") << QByteArray("Hello\r\n[K]\r\n\"a\"=\"1\"\r\n");
    QTest::newRow("UTF-16 without byte order mark") << utf16(kHeader).mid(2);
    QTest::newRow("UTF-16 big-endian") << QByteArray("\xFE\xFF\0W\0i\0n", 8);
    QTest::newRow("binary") << QByteArray("\x00\x01\x02\xFF\xFE\x00", 6);
    QTest::newRow("another version") << utf16(QStringLiteral("Windows Registry Editor Version 6.00\r\n"));
}

void TestRegistryFile::refusesWhatIsNoRegistryFile()
{
    QFETCH(QByteArray, bytes);
    RegistryFile::Document document;
    QString error;
    QVERIFY(!RegistryFile::read(bytes, document, &error));
    // The error text starts with a fixed phrase the caller can test for.
    QVERIFY(error.startsWith(QStringLiteral("it is not a registry file")));
}

// How the file ends: inside a line (cut short, a half character, a CR without its LF), or
// with the empty line that ends every file the editor writes.
void TestRegistryFile::endOfFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("insideLine");
    QTest::addColumn<bool>("emptyLine");
    const QString body = kHeader + "[K]\r\n\"a\"=\"1\"\r\n";
    QTest::newRow("as written") << utf16(body + "\r\n") << false << true;
    QTest::newRow("no empty line at the end") << utf16(body) << false << false;
    // A line of blanks counts as the final empty line.
    QTest::newRow("a blank line at the end") << utf16(body + "  \r\n") << false << true;
    QTest::newRow("inside a value") << utf16(body + "\"b\"=\"unfin") << true << false;
    QTest::newRow("inside a key") << utf16(body + "[K\\") << true << false;
    // A CR with no LF after it counts as a line cut short.
    QTest::newRow("between CR and LF") << utf16(body + "\r") << true << false;
    // One extra zero byte is half a UTF-16 unit, so the file ends inside a line.
    QTest::newRow("half a character") << utf16(body + "\r\n").append('\0') << true << false;
    QTest::newRow("half a surrogate pair") << utf16(body + "\"b\"=\"") + QByteArray("\x3D\xD8", 2) << true << false;
    QTest::newRow("LF only") << utf16(QStringLiteral("Windows Registry Editor Version 5.00\n[K]\n\"a\"=\"1\"\n\n")) << false
                             << true;
    QTest::newRow("REGEDIT4 cut") << QByteArray("REGEDIT4\r\n\r\n[K]\r\n\"a\"=\"1") << true << false;
    QTest::newRow("REGEDIT4 whole") << QByteArray("REGEDIT4\r\n\r\n[K]\r\n\"a\"=\"1\"\r\n\r\n") << false << true;
}

void TestRegistryFile::endOfFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, insideLine);
    QFETCH(bool, emptyLine);
    RegistryFile::Document document;
    // The error argument is optional; every row here is a readable file.
    QVERIFY(RegistryFile::read(bytes, document));
    QCOMPARE(document.endsInsideLine, insideLine);
    QCOMPARE(document.endsWithEmptyLine, emptyLine);
}

void TestRegistryFile::writesTextValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("lines");
    // The backslash is written as two backslashes and the quote as backslash-quote.
    QTest::newRow("quote and backslash") << "a\\\"b" << "\"v\"=\"a\\\\\\\"b\"\r\n";
    QTest::newRow("empty") << "" << "\"v\"=\"\"\r\n";
    // The value goes out as hex(1): its UTF-16LE bytes plus a two-byte NUL terminator.
    QTest::newRow("a line break goes as hex(1)") << "a\r\nb" << "\"v\"=hex(1):61,00,0d,00,0a,00,62,00,00,00\r\n";
    // The first line (eleven characters before the bytes) takes 22 bytes, 77 characters;
    // each further line two blanks and 25 bytes.
    QTest::newRow("hex(1) wraps before the 80th column")
        << QString(30, QLatin1Char('x')) + "\n"
        << "\"v\"=hex(1):78,00,78,00,78,00,78,00,78,00,78,00,78,00,78,00,78,00,78,00,78,00,\\\r\n"
           "  78,00,78,00,78,00,78,00,78,00,78,00,78,00,78,00,78,00,78,00,78,00,78,00,78,\\\r\n"
           "  00,78,00,78,00,78,00,78,00,78,00,78,00,0a,00,00,00\r\n";
}

void TestRegistryFile::writesTextValues()
{
    // For the wrap row, 30 x's, the LF and the NUL make 32 units, 64 bytes, split 22 + 25 + 17
    // across the three lines.
    QFETCH(QString, text);
    QFETCH(QString, lines);
    // value.kind is left unset; the test needs its default to be a text value.
    RegistryFile::Key key;
    key.path = QStringLiteral("K");
    RegistryFile::Value value;
    value.name = QStringLiteral("v");
    value.text = text;
    key.values.append(value);
    RegistryFile::Value other;
    other.name = QStringLiteral("skipped");
    other.kind = RegistryFile::Value::Kind::Other;
    // A value of kind Other has no text to write, so its line is absent from the expected output.
    key.values.append(other);
    // write gives the version 5 header, the key, its value lines and one empty line after them,
    // all as UTF-16LE with a byte order mark.
    QCOMPARE(RegistryFile::write({key}), utf16(kHeader + "[K]\r\n" + lines + "\r\n"));
}

// Whatever a text holds, it comes back as it was written, under a name and as the unnamed value.
void TestRegistryFile::writtenTextsReadBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QStringLiteral("plain");
    QTest::newRow("quotes and backslashes") << QStringLiteral("\"quoted\" \\ back\\");
    QTest::newRow("line breaks") << QStringLiteral("two\r\nlines\nand\rmore");
    // The explicit length of 10 keeps the NUL and the text after it.
    QTest::newRow("NUL inside") << QString::fromUtf16(u"nul\0inside", 10);
    QTest::newRow("beyond Latin-1") << QStringLiteral("\u00E9\u2013\U0001F600");
    // 500 breaks make a hex(1) value that runs over many continuation lines.
    QTest::newRow("500 line breaks") << QString(500, QLatin1Char('\n'));
    // U+FEFF is a character like any other inside a value: only at the start of a file is it
    // a byte order mark.
    QTest::newRow("starts with U+FEFF, as hex(1)") << QStringLiteral("\uFEFFfirst\r\nsecond");
    QTest::newRow("starts with two U+FEFF, as hex(1)") << QStringLiteral("\uFEFF\uFEFF\n");
    QTest::newRow("starts with U+FEFF, quoted") << QStringLiteral("\uFEFFquoted");
    QTest::newRow("only U+FEFF") << QStringLiteral("\uFEFF");
}

void TestRegistryFile::writtenTextsReadBack()
{
    QFETCH(QString, text);
    RegistryFile::Key key;
    // The key path and the value name carry quotes and backslashes so their escaping makes the
    // round trip as well.
    key.path = QStringLiteral("HKEY_CURRENT_USER\\K \"odd\"");
    RegistryFile::Value named;
    named.name = QStringLiteral("name \"1\" \\");
    named.text = text;
    RegistryFile::Value unnamed;
    unnamed.unnamed = true;
    unnamed.text = text;
    key.values = {named, unnamed};

    RegistryFile::Document written;
    written.keys = {key};
    RegistryFile::Document document;
    // Both sides go through describe, so paths, names, kinds and texts are compared rather than
    // raw bytes.
    QVERIFY(RegistryFile::read(RegistryFile::write({key}), document));
    QCOMPARE(describe(document), describe(written));
}

QTEST_GUILESS_MAIN(TestRegistryFile)
#include "test_registryfile.moc"
