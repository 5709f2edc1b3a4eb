/*
 * Tests the list members of cTextMethods. number adds list markers in several styles, LineNumber
 * prefixes line numbers, and removeNumbers, RemoveLineNumbers and removeBullets take markers off
 * again. Rows pin down the bounds the engine applies to start, pad width and every, and show that
 * counts go past the 32-bit range without wrapping. One slot chains removal and renumbering. The
 * last slot pairs ScopedEngineFault with ScopedScriptedMessages to check how a fault inside a
 * removal member is reported.
 */
#include "core/platform/messages/messageservice.h"
#include "enginetestsupport.h"
#include "texttools/engine/ctextmethods.h"

#include <QTest>

// Numbered lists, line numbers, bullets and their removal.
class TestEngineLists : public QObject {
    Q_OBJECT
private slots:
    void number_data();
    void number();
    void lineNumber_data();
    void lineNumber();
    void lineNumberTwelveLines();
    void removeNumbers_data();
    void removeNumbers();
    void removeLineNumbers_data();
    void removeLineNumbers();
    void removeBullets_data();
    void removeBullets();
    void renumberRoundTrip();
    void failedRemovalKeepsText_data();
    void failedRemovalKeepsText();

private:
    cTextMethods engine;
};

void TestEngineLists::number_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("punctuation");
    QTest::addColumn<bool>("tab");
    QTest::addColumn<int>("pad");
    QTest::addColumn<QString>("expected");
    // Style 0 is decimal and punctuation 1 a trailing dot; with tab true, one tab follows each
    // marker.
    QTest::newRow("decimal, dot, tab") << "apple\r\npear" << 1 << 0 << 1 << true << 4 << "1.\tapple\r\n2.\tpear";
    // Punctuation 2 is a closing bracket. Without a tab, the marker is padded to pad columns, so
    // 1) plus two spaces makes 4. A line starting with a space or tab is a continuation: it gets
    // no number and is shifted right by the pad width.
    QTest::newRow("continuation padded") << "a\r\n more\r\nb" << 1 << 0 << 2 << false << 4
                                         << "1)  a\r\n     more\r\n2)  b";
    // With tabs, a continuation line gains one tab in front of its own.
    QTest::newRow("continuation with tab") << "a\r\n\tmore\r\nb" << 1 << 0 << 1 << true << 4
                                           << "1.\ta\r\n\t\tmore\r\n2.\tb";
    // Blank and space-only lines pass through unnumbered and do not advance the count.
    QTest::newRow("blank lines not counted") << "a\r\n   \r\n\r\nb" << 1 << 0 << 1 << true << 4
                                             << "1.\ta\r\n   \r\n\r\n2.\tb";
    // Style 1 is lower-case letters, running on past z as aa, ab. Punctuation 3 wraps the marker
    // in brackets, and pad 6 gives (aa) plus two spaces.
    QTest::newRow("letters from 27") << "x\r\ny" << 27 << 1 << 3 << false << 6 << "(aa)  x\r\n(ab)  y";
    // Style 4 is upper-case roman.
    QTest::newRow("upper roman") << "x\r\ny" << 3 << 4 << 1 << true << 4 << "III.\tx\r\nIV.\ty";
    // Style 5 is outline numbering: each leading tab is one level, and the counters of all levels
    // above are joined with dots.
    QTest::newRow("outline with tabs") << "A\r\n\tB\r\n\tC\r\nD\r\n\tE" << 1 << 5 << 1 << true << 4
                                       << "1.\tA\r\n\t1.1.\tB\r\n\t1.2.\tC\r\n2.\tD\r\n\t2.1.\tE";
    // A skipped level shows as 0, and deeper counters restart under a new shallower line; even
    // with punctuation 0 the outline keeps its dots.
    QTest::newRow("outline deeper counters restart") << "A\r\n\t\tB\r\nC\r\n\tD" << 1 << 5 << 0 << true << 4
                                                     << "1.\tA\r\n\t\t1.0.1.\tB\r\n2.\tC\r\n\t2.1.\tD";
    // With spaces, the indent is measured in pad-width steps and trailing spaces are removed; 1.1.
    // already fills 4 columns, so B follows with no space.
    QTest::newRow("outline with spaces") << "A\r\n    B  \r\nC" << 1 << 5 << 0 << false << 4
                                         << "1.  A\r\n    1.1.B\r\n2.  C";
    // Outline numbers take no fixed width, so 9 and 10 each get just their own digits.
    QTest::newRow("outline start 9") << "A\r\nB" << 9 << 5 << 0 << true << 4 << "9.\tA\r\n10.\tB";
    // An unknown style gives no number but still writes the punctuation.
    QTest::newRow("unknown style keeps punctuation") << "x" << 1 << 9 << 2 << true << 4 << ")\tx";
    QTest::newRow("empty text") << "" << 1 << 0 << 1 << true << 4 << "";
    // Bounded values: the engine's minimum start is 1, its minimum pad width 1.
    QTest::newRow("start below 1 counts as 1") << "x" << -5 << 0 << 1 << true << 4 << "1.\tx";
    // With a pad of 1 the marker is cut to one column, so 1. loses its dot; a continuation gains a
    // single space.
    QTest::newRow("negative pad width counts as 1") << "x\r\n y" << 1 << 0 << 1 << false << -7 << "1x\r\n  y";
    // A pad width above 255 counts as 255, so no stored width builds a huge text.
    QTest::newRow("huge pad width counts as 255") << "x\r\n y" << 1 << 0 << 1 << false << 2147483647
                                                  << "1." + QString(253, u' ') + "x\r\n" + QString(255, u' ') + " y";
    QTest::newRow("pad width 256 counts as 255") << " y" << 1 << 0 << 1 << false << 256 << QString(255, u' ') + " y";
    QTest::newRow("pad width 255 as it stands") << "x" << 1 << 0 << 1 << false << 255 << "1." + QString(253, u' ') + "x";
    // In an outline with spaces, 255 leading spaces make one level at pad 255, and the 4-column
    // marker 1.1. is followed by 251 spaces.
    QTest::newRow("outline with a huge pad width") << "A\r\n" + QString(255, u' ') + "B" << 1 << 5 << 0 << false
                                                   << 2147483647
                                                   << "1." + QString(253, u' ') + "A\r\n" + QString(255, u' ') + "1.1."
                                                          + QString(251, u' ') + "B";
    QTest::newRow("pad width 0 counts as 1") << "x" << 1 << 0 << 0 << false << 0 << "1x";
    // The second number passes the top of 32 bits without wrapping, and punctuation 0 gives a bare
    // number.
    QTest::newRow("start at the top of 32 bits") << "x\r\ny" << 2147483647 << 0 << 0 << true << 4
                                                 << "2147483647\tx\r\n2147483648\ty";
}

void TestEngineLists::number()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, style);
    QFETCH(int, punctuation);
    QFETCH(bool, tab);
    QFETCH(int, pad);
    QFETCH(QString, expected);
    QCOMPARE(engine.number(text, start, style, punctuation, tab, pad), expected);
}

void TestEngineLists::lineNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("every");
    QTest::addColumn<bool>("blanks");
    QTest::addColumn<bool>("pad");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("expected");
    const QString five = QStringLiteral("a\r\nb\r\nc\r\nd\r\ne\r\nf");
    QTest::newRow("plain") << "a\r\nb" << 1 << 1 << 1 << false << false << false << "1 a\r\n2 b";
    // A line that does not show its number gets spaces of the same width, here as wide as "5 ".
    QTest::newRow("every 5") << five << 1 << 1 << 5 << false << false << false
                             << "  a\r\n  b\r\n  c\r\n  d\r\n5 e\r\n  f";
    // Blank lines, tabs included, are left bare and skipped by the count unless blanks is true;
    // then they get a number like any other line.
    QTest::newRow("blank lines bare, not counted") << "a\r\n \t\r\nb" << 1 << 1 << 1 << false << false << false
                                                   << "1 a\r\n \t\r\n2 b";
    QTest::newRow("blank lines numbered") << "a\r\n\r\nb" << 1 << 1 << 1 << true << false << false
                                          << "1 a\r\n2 \r\n3 b";
    // With pad true and right false, numbers are left-aligned to the widest one, 15, so 5 gets an
    // extra space.
    QTest::newRow("step 10, left-aligned pad") << "a\r\nb" << 5 << 10 << 1 << false << true << false
                                               << "5  a\r\n15 b";
    QTest::newRow("every below 1 counts as 1") << "a\r\nb" << 1 << 1 << 0 << false << false << false << "1 a\r\n2 b";
    QTest::newRow("negative every counts as 1") << "a" << 1 << 1 << -3 << false << false << false << "1 a";
    QTest::newRow("empty text") << "" << 1 << 1 << 1 << true << true << true << "";
    // Start and step at the 32-bit maximum give 2147483647, then two further steps of the same
    // size, without overflow.
    QTest::newRow("no 32-bit overflow") << "a\r\nb\r\nc" << 2147483647 << 2147483647 << 1 << false << true << true
                                        << "2147483647 a\r\n4294967294 b\r\n6442450941 c";
    // A negative step counts down, from 1 to 0.
    QTest::newRow("negative step") << "a\r\nb" << 1 << -1 << 1 << false << true << true << "1 a\r\n0 b";
}

void TestEngineLists::lineNumber()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, step);
    QFETCH(int, every);
    QFETCH(bool, blanks);
    QFETCH(bool, pad);
    QFETCH(bool, right);
    QFETCH(QString, expected);
    QCOMPARE(engine.LineNumber(text, start, step, every, blanks, pad, right), expected);
}

void TestEngineLists::lineNumberTwelveLines()
{
    QStringList lines;
    for (int i = 0; i < 12; ++i)
        lines << QStringLiteral("x");
    // With pad and right both true, numbers are right-aligned to the width of 12, so 1 gets a
    // leading space.
    const QStringList out = engine.LineNumber(lines.join(QStringLiteral("\r\n")), 1, 1, 1, false, true, true)
                                .split(QStringLiteral("\r\n"));
    QCOMPARE(out.first(), QStringLiteral(" 1 x"));
    QCOMPARE(out.last(), QStringLiteral("12 x"));
}

void TestEngineLists::removeNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Decimal markers with a dot, one bracket or two brackets go with the space after them, and
    // any indent before them stays.
    QTest::newRow("decimal markers") << "1. One\r\n  2) Two\r\n(3) Three" << "One\r\n  Two\r\nThree";
    // Outline markers of any depth are removed together with the tab after them.
    QTest::newRow("outline marker") << "1.2 Sub\r\n\t1.2.3\tDeep" << "Sub\r\n\tDeep";
    QTest::newRow("roman pair") << "i. First\r\nii. Second" << "First\r\nSecond";
    // A line that is only a marker becomes empty.
    QTest::newRow("marker alone") << "1." << "";
    // A bracketed roman numeral is removed even without a neighbouring marker.
    QTest::newRow("bracketed roman") << "(x) Ten\r\nplain" << "Ten\r\nplain";
    // An unbracketed roman marker needs a neighbouring roman marker to count, so a lone i. stays,
    // though blank lines between markers do not break the pairing.
    QTest::newRow("lone i. stays") << "Intro\r\ni. First\r\nOutro" << "Intro\r\ni. First\r\nOutro";
    QTest::newRow("roman across a blank line") << "i. First\r\n\r\nii. Next" << "First\r\n\r\nNext";
    // Judged against the lines as handed in: iv. keeps the support of iii. above it.
    QTest::newRow("whole roman list") << "i. One\r\nii. Two\r\niii. Three\r\niv. Four"
                                      << "One\r\nTwo\r\nThree\r\nFour";
    // Roman letters without a dot, or inside words, are not markers.
    QTest::newRow("words stay") << "I am here\r\nvi Item\r\ncivil" << "I am here\r\nvi Item\r\ncivil";
    QTest::newRow("blank lines") << "  \r\n\r\n1. a" << "  \r\n\r\na";
    QTest::newRow("empty") << "" << "";
}

void TestEngineLists::removeNumbers()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(engine.removeNumbers(text), expected);
}

void TestEngineLists::removeLineNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Leading spaces and a number go; what follows the number, such as a dot or a tab, stays.
    QTest::newRow("padded number") << " 12 text" << "text";
    QTest::newRow("dot stays") << "12. text" << ". text";
    // A tab before the number stops the removal, so the line is kept whole.
    QTest::newRow("tab before keeps the number") << "\t12 text" << "\t12 text";
    QTest::newRow("tab after stays") << "12\ttext" << "\ttext";
    // Space-only lines are untouched, while leading spaces on a line with text are removed even
    // when no number follows.
    QTest::newRow("blank lines untouched") << "   \r\n1 a" << "   \r\na";
    QTest::newRow("no number") << "  text" << "text";
}

void TestEngineLists::removeLineNumbers()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(engine.RemoveLineNumbers(text), expected);
}

void TestEngineLists::removeBullets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // A bullet and the space after it go, and the indent before it stays.
    QTest::newRow("indented bullet") << "  \u2022 item" << "  item";
    // A line made only of dashes becomes empty.
    QTest::newRow("dashes only") << "---" << "";
    // A middle dot and a star count as bullets too, followed by either a tab or a space.
    QTest::newRow("middle dot and star") << "\u00B7\titem\r\n* two" << "item\r\ntwo";
    // A dash inside a line is not a bullet.
    QTest::newRow("no bullet") << "item - x" << "item - x";
    QTest::newRow("blank line") << "   " << "   ";
}

void TestEngineLists::removeBullets()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(engine.removeBullets(text), expected);
}

void TestEngineLists::renumberRoundTrip()
{
    // Renumbering: the old markers go, the new ones come.
    const QString roman = engine.number(QStringLiteral("a\r\nb\r\nc\r\nd\r\ne"), 1, 3, 1, true, 4);
    // Style 3 is lower-case roman. removeNumbers accepts the whole list because each marker has
    // roman neighbours, and style 0 with punctuation 2 then renumbers it.
    QCOMPARE(roman, QStringLiteral("i.\ta\r\nii.\tb\r\niii.\tc\r\niv.\td\r\nv.\te"));
    QCOMPARE(engine.number(engine.removeNumbers(roman), 1, 0, 2, true, 4),
             QStringLiteral("1)\ta\r\n2)\tb\r\n3)\tc\r\n4)\td\r\n5)\te"));
}

void TestEngineLists::failedRemovalKeepsText_data()
{
    QTest::addColumn<QString>("member");
    QTest::newRow("removeNumbers") << "removeNumbers";
    QTest::newRow("RemoveLineNumbers") << "RemoveLineNumbers";
    QTest::newRow("removeBullets") << "removeBullets";
}

void TestEngineLists::failedRemovalKeepsText()
{
    // A failure inside the member is reported under its own name and the text comes back as it was.
    QFETCH(QString, member);
    // Code 5 is set for the fault scope before the call, and the message must quote it as (error
    // 5).
    ScopedEngineFault fault(5);
    ScopedScriptedMessages messages;
    const QString text = QStringLiteral("1. one\r\n- 2 two");
    QString out;
    // The member is chosen by its row name, which the message must also contain after
    // cTextMethods::, so row names must match member names exactly.
    if (member == QLatin1String("removeNumbers"))
        out = engine.removeNumbers(text);
    else if (member == QLatin1String("RemoveLineNumbers"))
        out = engine.RemoveLineNumbers(text);
    else
        out = engine.removeBullets(text);
    QCOMPARE(out, text);
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY(messages.lastText().contains(QStringLiteral("(error 5)")));
    QVERIFY(messages.lastText().contains(QStringLiteral(" in cTextMethods::") + member));
}

// QTEST_APPLESS_MAIN creates no application object; the message and fault scopes are set up inside
// each slot.
QTEST_APPLESS_MAIN(TestEngineLists)
#include "test_engine_lists.moc"
