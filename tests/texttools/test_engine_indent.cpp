/*
 * Exercises the indentation and tab members of cTextMethods with data rows. Indent and Unindent
 * add or remove a prefix on each CRLF-separated line. Tab2space expands tabs to stops and writes
 * its result back through its text and offset arguments. Spaces2tab folds runs of spaces into tabs
 * in place. One engine object serves every slot.
 */
#include "texttools/engine/ctextmethods.h"

#include <QTest>

// Indenting, unindenting, tabs to spaces and back.
class TestEngineIndent : public QObject {
    Q_OBJECT
private slots:
    void indent_data();
    void indent();
    void unindent_data();
    void unindent();
    void tab2space_data();
    void tab2space();
    void tab2spaceWritesBack();
    void spaces2tab_data();
    void spaces2tab();

private:
    cTextMethods engine;
};

void TestEngineIndent::indent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("expected");
    // A line holding only spaces loses them and gets no prefix, while a lone tab counts as content
    // and is prefixed.
    QTest::newRow("blank line loses its spaces") << "a\r\n  \r\nb" << ">" << ">a\r\n\r\n>b";
    QTest::newRow("a tab is content") << "\t" << ">" << ">\t";
    QTest::newRow("bullet and tab") << "x\r\ny" << "\u2022\t" << "\u2022\tx\r\n\u2022\ty";
    // Only CRLF splits lines, so b after a lone LF gets no prefix.
    QTest::newRow("lone LF stays inside") << "a\nb" << "  " << "  a\nb";
    // Even with an empty prefix, a space-only line is stripped to nothing.
    QTest::newRow("empty prefix") << "a\r\n " << "" << "a\r\n";
    QTest::newRow("empty text") << "" << ">" << "";
    // The empty line after a final CRLF gets no prefix.
    QTest::newRow("trailing line break") << "a\r\n" << ">" << ">a\r\n";
}

void TestEngineIndent::indent()
{
    QFETCH(QString, text);
    QFETCH(QString, prefix);
    QFETCH(QString, expected);
    QCOMPARE(engine.Indent(text, prefix), expected);
}

void TestEngineIndent::unindent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("expected");
    const QString four(4, u' ');
    // Only one copy of the prefix is removed per line, and only where the whole prefix matches at
    // the line start.
    QTest::newRow("one prefix off") << QString(8, u' ') + "a" << four << four + "a";
    QTest::newRow("short indent stays") << "   a" << four << "   a";
    // Matching is exact: >> loses a single >, and a line without the prefix is kept.
    QTest::newRow("case-sensitive") << ">a\r\n>>b\r\nX" << ">" << "a\r\n>b\r\nX";
    QTest::newRow("case matters") << "Qa" << "q" << "Qa";
    QTest::newRow("empty prefix") << "  a" << "" << "  a";
}

void TestEngineIndent::unindent()
{
    QFETCH(QString, text);
    QFETCH(QString, prefix);
    QFETCH(QString, expected);
    QCOMPARE(engine.Unindent(text, prefix), expected);
}

void TestEngineIndent::tab2space_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    // Stops fall at multiples of width counted from the offset: ab ends at column 2, so the tab
    // adds 6 spaces to reach 8.
    QTest::newRow("to the next stop") << "ab\tc" << 0 << 8 << "ab" + QString(6, u' ') + "c";
    QTest::newRow("a tab at a stop is a full stop") << "\tx" << 0 << 8 << QString(8, u' ') + "x";
    QTest::newRow("after eight characters") << "abcdefgh\t" << 0 << 8 << "abcdefgh" + QString(8, u' ');
    // The offset is the column where the first line starts, so 3 plus 5 spaces reaches 8; later
    // lines start at column 0.
    QTest::newRow("offset on the first line only") << "\tx\r\n\ty" << 3 << 8
                                                   << QString(5, u' ') + "x\r\n" + QString(8, u' ') + "y";
    QTest::newRow("two tabs") << "a\tb\tc" << 0 << 4 << "a   b   c";
    // A width below 1 is treated as 1, so each tab gives exactly one space.
    QTest::newRow("width 0 counts as 1") << "a\t\tb" << 0 << 0 << "a  b";
    QTest::newRow("negative width counts as 1") << "\tb" << 0 << -8 << " b";
    // From column -3 the next multiple of 8 is 0, so the tab gives 3 spaces.
    QTest::newRow("negative offset") << "\tb" << -3 << 8 << "   b";
}

void TestEngineIndent::tab2space()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(engine.Tab2space(text, offset, width), expected);
}

void TestEngineIndent::tab2spaceWritesBack()
{
    // Tab2space takes text and offset by reference: the text is replaced with the result and the
    // offset is reset to 0.
    QString text = QStringLiteral("\tx");
    int offset = 3;
    const QString out = engine.Tab2space(text, offset, 8);
    QCOMPARE(text, out);
    QCOMPARE(offset, 0);

    // A huge width is bounded, so one tab never builds more than 65,535 spaces.
    QString wide = QStringLiteral("\t");
    int none = 0;
    QCOMPARE(engine.Tab2space(wide, none, 2147483647).size(), 65535);
}

void TestEngineIndent::spaces2tab_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Any run of two or more spaces becomes one tab wherever it stands; a single space stays, even
    // right after a tab.
    QTest::newRow("run of four") << "a    b c" << "a\tb c";
    QTest::newRow("two spaces") << "a  b" << "a\tb";
    QTest::newRow("leading run") << "   a" << "\ta";
    QTest::newRow("trailing run") << "a  " << "a\t";
    QTest::newRow("each run") << "a  b  c\r\n  d" << "a\tb\tc\r\n\td";
    QTest::newRow("single spaces stay") << "a b c" << "a b c";
    QTest::newRow("tabs untouched") << "a\t b" << "a\t b";
}

void TestEngineIndent::spaces2tab()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QString inOut = text;
    // Spaces2tab both returns the result and writes it into its argument.
    QCOMPARE(engine.Spaces2tab(inOut), expected);
    QCOMPARE(inOut, expected);
}

// QTEST_APPLESS_MAIN runs the tests without creating any application object.
QTEST_APPLESS_MAIN(TestEngineIndent)
#include "test_engine_indent.moc"
