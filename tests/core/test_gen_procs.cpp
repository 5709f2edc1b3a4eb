/*
 * Checks the general helpers with Qt Test data rows, one row per case. Covered are message
 * templates with numbered placeholders, the common error message, splitting a line field by field,
 * file path pieces, character class checks, hex conversion, reading non-blank lines and searching
 * from the end. Error messages are captured by ScopedScriptedMessages, so no box is shown.
 */
#include "core/gen_procs.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/vb/vberror.h"

#include <QTest>
#include <QTextStream>

class TestGenProcs : public QObject {
    Q_OBJECT
private slots:
    void fnMsg_data();
    void fnMsg();
    void fnMsgPlural();
    void reportErrorShowsTheCommonForm();
    void parseWalksALine();
    void pathPieces_data();
    void pathPieces();
    void charClasses();
    void hexToLong();
    void fnReadLineSkipsBlankLines();
    void lastIndexOf_data();
    void lastIndexOf();
};

void TestGenProcs::fnMsg_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("expected");
    const QString t = QStringLiteral("Replace '%0' with '%1' in Action %2?");
    // A placeholder with no value stays as written. Replacement runs in order, so the "%1" brought
    // in by the first value becomes "y". In "%10", "%1" matches first and leaves "0".
    QTest::newRow("three values") << t << QStringList{"Indent", "Unindent", "3"} << "Replace 'Indent' with 'Unindent' in Action 3?";
    QTest::newRow("missing value stays") << t << QStringList{"Indent", "Unindent"} << "Replace 'Indent' with 'Unindent' in Action %2?";
    QTest::newRow("twice") << "%0 and %0" << QStringList{"x"} << "x and x";
    QTest::newRow("value brings a placeholder") << "%0" << QStringList{"%1", "y"} << "y";
    QTest::newRow("%1 before %10") << "%10" << QStringList{"a", "b"} << "b0";
}

void TestGenProcs::fnMsg()
{
    QFETCH(QString, text);
    QFETCH(QStringList, values);
    QFETCH(QString, expected);
    QCOMPARE(Gen_Procs::fnMsg(text, values), expected);
}

void TestGenProcs::fnMsgPlural()
{
    const QString s = QStringLiteral("There is %1 unmatched %2 %3 bracket");
    const QString p = QStringLiteral("There are %1 unmatched %2 %3 brackets");
    // The fourth argument picks the singular template when true and the plural when false.
    QCOMPARE(Gen_Procs::fnMsgPlural(s, p, true, {"1", "opening", "("}), QStringLiteral("There is 1 unmatched opening ( bracket"));
    QCOMPARE(Gen_Procs::fnMsgPlural(s, p, false, {"2", "closing", ")"}), QStringLiteral("There are 2 unmatched closing ) brackets"));
    QCOMPARE(Gen_Procs::fnMsgPlural(QStringLiteral("<%1>"), QStringLiteral("[%1]"), true, {"v"}), QStringLiteral("<v>"));
}

void TestGenProcs::reportErrorShowsTheCommonForm()
{
    ScopedScriptedMessages msgs;
    Gen_Procs::reportError(QStringLiteral("Gen_Procs"), QStringLiteral("parse"), QStringLiteral("Invalid procedure call or argument"), 5);
    QCOMPARE(msgs.shown().size(), 1);
    const auto &m = msgs.shown().first();
    // The message places the error text and "(error N)" after a fixed heading, then " in
    // module::procedure", with CRLF line breaks.
    QCOMPARE(m.text, QStringLiteral("Sorry, Veldrake has encountered an error.\r\n\r\nDetails:\r\n"
                                    "Invalid procedure call or argument (error 5)\r\n in Gen_Procs::parse"));
    QCOMPARE(m.title, QStringLiteral("Error from Veldrake vs 1.0.173"));
    QCOMPARE(m.icon, Msg::Icon::Exclamation);
    QCOMPARE(m.buttons, Msg::Buttons::OK);

    msgs.clear();
    // The error object form also takes a negative error number, and the message shows it as given.
    Gen_Procs::reportError(QStringLiteral("m"), QStringLiteral("p"), VbError(-2147221504, QString(), QStringLiteral("d")));
    QVERIFY(msgs.lastText().contains(QStringLiteral("d (error -2147221504)")));
}

void TestGenProcs::parseWalksALine()
{
    QString line = QStringLiteral("foIND;Indent;1;Indent lines");
    // Each call returns the leading field and removes it and its delimiter from the line. A last
    // field with no delimiter is returned whole and leaves the line empty.
    QCOMPARE(Gen_Procs::parse(line, ";"), QStringLiteral("foIND"));
    QCOMPARE(line, QStringLiteral("Indent;1;Indent lines"));
    Gen_Procs::parse(line, ";");
    Gen_Procs::parse(line, ";");
    QCOMPARE(line, QStringLiteral("Indent lines"));
    QCOMPARE(Gen_Procs::parse(line, ";"), QStringLiteral("Indent lines"));
    QVERIFY(line.isEmpty());

    QString blanks = QStringLiteral("  a  ;  b ");
    // Spaces around the returned field are trimmed, but the rest keeps its own leading spaces.
    // Tabs are not trimmed.
    QCOMPARE(Gen_Procs::parse(blanks, ";"), QStringLiteral("a"));
    QCOMPARE(blanks, QStringLiteral("  b "));
    QString tabs = QStringLiteral("\ta\t;");
    QCOMPARE(Gen_Procs::parse(tabs, ";"), QStringLiteral("\ta\t"));
}

void TestGenProcs::pathPieces_data()
{
    QTest::addColumn<QString>("fn");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<QString>("expected");
    QTest::newRow("leaf") << "leaf" << "/opt/Tool/Tools.dat" << "Tools.dat";
    // Both slash and backslash separate the path, and a trailing separator is ignored. The
    // extension stops at a double quote. The application path gets a trailing slash unless it
    // already has one; an empty path gives "/".
    QTest::newRow("leaf backslash") << "leaf" << "C:\\Program Files\\Tool\\Tools.dat" << "Tools.dat";
    QTest::newRow("leaf trailing") << "leaf" << "/a/b/" << "b";
    QTest::newRow("leaf empty") << "leaf" << "" << "";
    QTest::newRow("ext") << "ext" << "report.final.TXT" << "TXT";
    QTest::newRow("ext quote") << "ext" << "page.htm\" more" << "htm";
    QTest::newRow("ext none") << "ext" << "readme" << "";
    QTest::newRow("ext trailing dot") << "ext" << "name." << "name";
    QTest::newRow("apppath") << "app" << "/opt/tool" << "/opt/tool/";
    QTest::newRow("apppath kept") << "app" << "/" << "/";
    QTest::newRow("apppath empty") << "app" << "" << "/";
}

void TestGenProcs::pathPieces()
{
    QFETCH(QString, fn);
    QFETCH(QString, arg);
    QFETCH(QString, expected);
    QString got = fn == "leaf" ? Gen_Procs::fnLeaf(arg) : fn == "ext" ? Gen_Procs::fnExtension(arg) : Gen_Procs::sAppPath(arg);
    QCOMPARE(got, expected);
}

void TestGenProcs::charClasses()
{
    QVERIFY(Gen_Procs::isHex("1f"));
    QVERIFY(!Gen_Procs::isHex("1G"));
    // The empty string passes isHex but fails IsNumber. A decimal point also fails IsNumber.
    QVERIFY(Gen_Procs::isHex(""));
    QVERIFY(Gen_Procs::IsNumber("0123"));
    QVERIFY(!Gen_Procs::IsNumber(""));
    QVERIFY(!Gen_Procs::IsNumber("1.5"));
    QVERIFY(Gen_Procs::isAlpha(QStringLiteral("ż")));
    QVERIFY(Gen_Procs::isAlpha(QStringLiteral("Ω")));
    QVERIFY(!Gen_Procs::isAlpha("1"));
    QVERIFY(!Gen_Procs::isAlpha(""));
    QString s = "x";
    Gen_Procs::inc(s, QStringLiteral(" /quiet"));
    QCOMPARE(s, QStringLiteral("x /quiet"));
    QString z = QStringLiteral("ab") + QChar(0) + QStringLiteral("cd");
    // The text is cut at the first NUL character, and the argument is cut in place too.
    QCOMPARE(Gen_Procs::CToBStr(z), QStringLiteral("ab"));
    QCOMPARE(z, QStringLiteral("ab"));
}

void TestGenProcs::hexToLong()
{
    QString h = QStringLiteral("1f");
    QCOMPARE(Gen_Procs::hexToLong(h), 31);
    // The argument is upper-cased in place: "1F" is 31. 0x80000000 is above the largest 32-bit
    // signed value, so a VbError is thrown.
    QCOMPARE(h, QStringLiteral("1F"));
    QString big = QStringLiteral("80000000");
    QVERIFY_THROWS_EXCEPTION(VbError, Gen_Procs::hexToLong(big));
}

void TestGenProcs::fnReadLineSkipsBlankLines()
{
    QString data = QStringLiteral("a\n\n   \nb\n");
    QTextStream in(&data);
    // Empty and whitespace-only lines are skipped. At the end of the stream a null QString is
    // returned.
    QCOMPARE(Gen_Procs::fnReadLine(in), QStringLiteral("a"));
    QCOMPARE(Gen_Procs::fnReadLine(in), QStringLiteral("b"));
    QCOMPARE(Gen_Procs::fnReadLine(in), QString());
}

void TestGenProcs::lastIndexOf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("expected");
    // Results are 1-based positions, with 0 for not found. The "aa" in "aaa" last starts at 2. An
    // empty part gives the length, 3. Mode 1 ignores case, so "X" also matches the final "x" at 4.
    QTest::newRow("overlap") << "aaa" << "aa" << 0 << 2;
    QTest::newRow("absent") << "abc" << "x" << 0 << 0;
    QTest::newRow("empty part") << "abc" << "" << 0 << 3;
    QTest::newRow("case exact") << "aXbx" << "X" << 0 << 2;
    QTest::newRow("case free") << "aXbx" << "X" << 1 << 4;
}

void TestGenProcs::lastIndexOf()
{
    QFETCH(QString, text);
    QFETCH(QString, part);
    QFETCH(int, mode);
    QFETCH(int, expected);
    QCOMPARE(Gen_Procs::lastIndexOf(text, part, mode), expected);
}

// Runs without a widget application, since the messages are captured rather than shown.
QTEST_GUILESS_MAIN(TestGenProcs)
#include "test_gen_procs.moc"
