/*
 * Exercises cTextMethods::WordWrap, removeExtraLines and Paragraph against fixed inputs, with CRLF
 * as the line break throughout. WordWrap takes a width, hanging-indent and hanging-tab flags and a
 * justify flag. Justified lines get their extra spaces in gaps picked from VbRandom's sequence, so
 * init restarts that sequence before every slot and justifyIsRepeatable restarts it between two
 * runs to show that equal starts give equal output. failedWrapKeepsText injects a failure through
 * ScopedEngineFault and reads the report captured by ScopedScriptedMessages.
 */
#include "core/platform/messages/messageservice.h"
#include "core/platform/vb/vbrandom.h"
#include "enginetestsupport.h"
#include "texttools/engine/ctextmethods.h"

#include <QTest>

// Word wrap, blank-line removal and paragraph joining.
class TestEngineWrap : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each slot, so every justified result starts from the same random
    // sequence whatever ran before.
    void init() { VbRandom::reset(); }
    void wordWrap_data();
    void wordWrap();
    void justifyPadsWrappedLinesOnly();
    void justifyWithHangingTab();
    void justifyIsRepeatable();
    void removeExtraLines_data();
    void removeExtraLines();
    void paragraph_data();
    void paragraph();
    void failedWrapKeepsText();

private:
    // One engine object is shared by every slot.
    cTextMethods engine;
};

void TestEngineWrap::wordWrap_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("hang");
    QTest::addColumn<bool>("hangTab");
    QTest::addColumn<QString>("expected");
    // Eight spaces are the hanging indent used when hangTab is false.
    const QString eight(8, u' ');
    QTest::newRow("two lines") << "the quick brown fox" << 12 << false << false << "the quick\r\nbrown fox";
    // A word longer than the width gets a line of its own, with no empty line before it.
    QTest::newRow("long word alone, no empty line before")
        << "abcdefghijklmnopqrst and" << 12 << false << false << "abcdefghijklmnopqrst\r\nand";
    QTest::newRow("long word after a short one")
        << "a abcdefghijklmnopqrst" << 12 << false << false << "a\r\nabcdefghijklmnopqrst";
    // With hang, every continuation line starts with the indent.
    QTest::newRow("hanging indent") << "one two three four" << 12 << true << false
                                    << "one two\r\n" + eight + "three\r\n" + eight + "four";
    QTest::newRow("hanging tab") << "one two three four" << 12 << true << true << "one two\r\n\tthree\r\n\tfour";
    QTest::newRow("blank lines kept") << "a\r\n\r\nb" << 12 << false << false << "a\r\n\r\nb";
    QTest::newRow("breaks after the last space") << "one two\r\nthree\r\nfour" << 12 << false << false
                                                 << "one two\r\nthree\r\nfour";
    // A double space inside a line that fits is left as it is.
    QTest::newRow("two spaces keep one extra") << "a  b" << 12 << false << false << "a  b";
    QTest::newRow("tab stops") << "ab\tcd" << 12 << false << false << "ab\tcd";
    // With tab stops every 8 columns, the tab after 10 characters would end at column 16, past 12,
    // so the break comes before it and the tab leads the next line.
    QTest::newRow("tab wraps") << "abcdefghij\tx" << 12 << false << false << "abcdefghij\r\n\tx";
    // A lone CR is not a line break for the wrap; it stays inside its word.
    QTest::newRow("lone CR stays in its word") << "a\rb c" << 12 << false << false << "a\rb c";
    QTest::newRow("empty") << "" << 12 << false << false << "";
    QTest::newRow("trailing line break") << "a b\r\n" << 12 << false << false << "a b\r\n";
    // A width of 0 or below leaves room for no second word, so each word takes a line.
    QTest::newRow("width 0 gives a word a line") << "a b c" << 0 << false << false << "a\r\nb\r\nc";
    QTest::newRow("negative width") << "a b" << -5 << false << false << "a\r\nb";
}

void TestEngineWrap::wordWrap()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, hang);
    QFETCH(bool, hangTab);
    QFETCH(QString, expected);
    QCOMPARE(engine.WordWrap(text, width, hang, hangTab, false), expected);
}

void TestEngineWrap::justifyPadsWrappedLinesOnly()
{
    // Width 13 and "aaa bb cc dd" is 12 characters, so one extra space fills the first line. The
    // last line ends the paragraph and is not padded.
    const QString out = engine.WordWrap(QStringLiteral("aaa bb cc dd ee"), 13, false, false, true);
    const QStringList lines = out.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].size(), 13);
    QCOMPARE(lines[0].count(QStringLiteral("  ")), 1); // one gap, chosen at random, holds two spaces
    QCOMPARE(QString(lines[0]).replace(QStringLiteral("  "), QStringLiteral(" ")), QStringLiteral("aaa bb cc dd"));
    QCOMPARE(lines[1], QStringLiteral("ee"));

    // The end of a paragraph is never widened, and no marker survives.
    const QString hard = engine.WordWrap(QStringLiteral("aa bb\r\ncc dd ee ff gg"), 10, false, false, true);
    // "aa bb" comes before a hard break and stays. "cc dd ee" is 8 characters in 10 columns with
    // two gaps, so each gap gets one space and no random choice is needed.
    QCOMPARE(hard, QStringLiteral("aa bb\r\ncc  dd  ee\r\nff gg"));
    QVERIFY(!hard.contains(QChar(0)));
}

void TestEngineWrap::justifyWithHangingTab()
{
    // A leading tab is fixed and counts to the next tab stop: 8 of the 16 columns are left.
    const QString out = engine.WordWrap(QStringLiteral("aaaa bbbb cc dd ee ff ggggg"), 16, true, true, true);
    const QStringList lines = out.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0].size(), 16);
    // "ee ff" is 5 of the 8 columns after the tab, so the single gap takes all 3 extra spaces and
    // holds four.
    QCOMPARE(lines[1], QStringLiteral("\tee    ff"));
    // The last line ends the paragraph and keeps its single spacing.
    QCOMPARE(lines[2], QStringLiteral("\tggggg"));
}

void TestEngineWrap::justifyIsRepeatable()
{
    const QString text = QStringLiteral("one two three four five six seven eight nine ten eleven twelve");
    VbRandom::reset();
    const QString first = engine.WordWrap(text, 20, false, false, true);
    VbRandom::reset();
    QCOMPARE(engine.WordWrap(text, 20, false, false, true), first);
    // Only the first two lines are checked, because the last line of the paragraph is not widened
    // to 20.
    for (const QString &line : first.split(QStringLiteral("\r\n")).mid(0, 2))
        QCOMPARE(line.size(), 20);
}

void TestEngineWrap::removeExtraLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("multiple");
    QTest::addColumn<QString>("expected");
    // Seven lines: one blank line between a and b, and three between b and c.
    const QString seven = QStringLiteral("a\r\n\r\nb\r\n\r\n\r\n\r\nc");
    QTest::newRow("off off") << seven << false << false << seven;
    // single removes lone blank lines only and leaves the run of three alone. multiple shrinks
    // runs to one blank line. Both together remove every blank line.
    QTest::newRow("single") << seven << true << false << "a\r\nb\r\n\r\n\r\n\r\nc";
    QTest::newRow("multiple") << seven << false << true << "a\r\n\r\nb\r\n\r\nc";
    QTest::newRow("both") << seven << true << true << "a\r\nb\r\nc";
    QTest::newRow("white-space line becomes empty") << "a\r\n \t \r\nb" << false << false << "a\r\n\r\nb";
    // Trailing spaces are removed with both flags off, but a trailing tab is kept.
    QTest::newRow("trailing spaces go, tabs stay") << "a  \r\nb\t" << false << false << "a\r\nb\t";
    // Blank lines at the end go along with the final line break.
    QTest::newRow("blank lines at the end go") << "a\r\n\r\n  \r\n" << false << false << "a";
    // A run at the start shrinks like any other run when multiple is set.
    QTest::newRow("blank lines at the start") << "\r\n\r\na" << false << true << "\r\na";
    QTest::newRow("empty") << "" << true << true << "";
    QTest::newRow("only blank lines") << " \r\n\r\n" << false << false << "";
}

void TestEngineWrap::removeExtraLines()
{
    QFETCH(QString, text);
    QFETCH(bool, single);
    QFETCH(bool, multiple);
    QFETCH(QString, expected);
    QCOMPARE(engine.removeExtraLines(text, single, multiple), expected);
}

void TestEngineWrap::paragraph_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // A line break inside a paragraph becomes a space, and the blank line between paragraphs
    // stays.
    QTest::newRow("wrapped line") << "This is a\r\nwrapped line.\r\n\r\nNew para"
                                  << "This is a wrapped line.\r\n\r\nNew para";
    // A line starting with a number and a dot begins a new item; its continuation joins it, but it
    // does not join the line above.
    QTest::newRow("numbered list") << "Intro\r\n1. First item that\r\nwraps\r\n2. Second"
                                   << "Intro\r\n1. First item that wraps\r\n2. Second";
    // Roman numerals followed by "." or ")" also begin items.
    QTest::newRow("roman list") << "Intro\r\niv. Fourth\r\nv) Fifth" << "Intro\r\niv. Fourth\r\nv) Fifth";
    // Indented lines, by spaces or tab, are not joined to the line above.
    QTest::newRow("indented line") << "a\r\n  b\r\n\tc" << "a\r\n  b\r\n\tc";
    QTest::newRow("bullets") << "a\r\n- b\r\n* c\r\n\u2022 d" << "a\r\n- b\r\n* c\r\n\u2022 d";
    QTest::newRow("three blank lines become one") << "a\r\n\r\n\r\n\r\nb" << "a\r\n\r\nb";
    // Trailing spaces before the join collapse into the single joining space.
    QTest::newRow("trailing spaces before the join") << "a   \r\nb" << "a b";
    QTest::newRow("blank lines at the start") << "\r\n\r\n\r\na" << "\r\na";
    // Several blank lines at the end shrink to one line break.
    QTest::newRow("blank lines at the end") << "a\r\n\r\n\r\n" << "a\r\n";
    // A single line is returned untouched, trailing spaces included.
    QTest::newRow("one line") << "just one  " << "just one  ";
    QTest::newRow("empty") << "" << "";
}

void TestEngineWrap::paragraph()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(engine.Paragraph(text), expected);
}

void TestEngineWrap::failedWrapKeepsText()
{
    // A failure inside the wrap is reported in the common form and the text comes back as it was.
    ScopedEngineFault fault(6);
    ScopedScriptedMessages messages;
    const QString text = QStringLiteral("the quick brown fox");
    QCOMPARE(engine.WordWrap(text, 12, true, false, true), text);
    // Exactly one message is shown for the failure.
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY(messages.lastText().contains(QStringLiteral("Overflow (error 6)")));
    QVERIFY(messages.lastText().contains(QStringLiteral(" in cTextMethods::WordWrap")));
}

QTEST_APPLESS_MAIN(TestEngineWrap)
#include "test_engine_wrap.moc"
