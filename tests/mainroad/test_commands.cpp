/*
 * Qt Test suite that drives the main window's command path through MainRoadFixture, with no real
 * window. Each test builds a fresh fixture, loads a text and selection, and dispatches tool tokens
 * through ToolDespatcher or the window's undo and redo commands. It then compares the text,
 * selection, status line, scripted message boxes, undo position and usage counters. Data-driven
 * slots pair a _data method that builds rows with a test method that fetches them, and dispatchRow
 * holds the fetch-and-compare steps shared by the two tables that have the same six columns. load
 * must come before any dispatch, because it pushes the first undo entry and clears gTextChanged
 * and the status.
 */
#include "fixture.h"

#include "core/gen_procs.h"
#include "core/modfactory.h"
#include "core/platform/vb/vberror.h"
#include "mainwindow/toolbox/ctoolbox.h"
#include "mainwindow/commands/selectwholelines.h"

#include <QTest>

namespace {
const QString crlf = QStringLiteral("\r\n");

// A selection given as a start offset and a length in characters; a length of 0 is a bare caret.
struct Sel {
    int start;
    int length;
};
} // namespace

// Registers Sel as a metatype, which QTest::addColumn<Sel> and QFETCH need to store and read it as
// a column type.
Q_DECLARE_METATYPE(Sel)

class TestCommands : public QObject {
    Q_OBJECT
private slots:
    void tableHoldsEveryToken();
    void countersRisePerDispatch();
    void notImplementedTools_data();
    void notImplementedTools();
    void toolChangesTextWithStatus_data();
    void toolChangesTextWithStatus();
    void sortingErrors_data();
    void sortingErrors();
    void everyToolOnAnEmptyText_data();
    void everyToolOnAnEmptyText();
    void undoAndRedoWalkBackAndForth();
    void unchangedToolAddsNoUndoEntry();
    void repeatRunsTheLastTool();
    void errorInAToolIsReported();
    void toolboxClicks();
    void selectWholeLines_data();
    void selectWholeLines();
    void lineMoves_data();
    void lineMoves();
    void selectTagged_data();
    void selectTagged();
    void clipboardTools();

private:
    // Relies on QFETCH, so it only works when called from a data-driven slot whose table has the
    // token, text, sel, expected, expectedSel and status columns.
    void dispatchRow(MainRoadFixture &f);
};

void TestCommands::tableHoldsEveryToken()
{
    MainRoadFixture f;
    ToolDespatcher &d = f.commands.despatcher();
    // The despatcher table holds 48 tokens and reports none as not implemented, so adding or
    // removing a token means updating this count.
    QCOMPARE(d.tokens().size(), 48);
    QCOMPARE(d.notImplemented(),
             QStringList {});
}

void TestCommands::countersRisePerDispatch()
{
    MainRoadFixture f;
    f.load(QStringLiteral("abc"));
    ToolDespatcher &d = f.commands.despatcher();
    // Each dispatch adds one to the token's count in both the Usage and TotUsage sections of the
    // statistics settings.
    d.dispatch(QStringLiteral("ccUPP"));
    QCOMPARE(f.counter("Usage", "ccUPP"), QStringLiteral("1"));
    QCOMPARE(f.counter("TotUsage", "ccUPP"), QStringLiteral("1"));
    d.dispatch(QStringLiteral("ccUPP"));
    QCOMPARE(f.counter("Usage", "ccUPP"), QStringLiteral("2"));
    QCOMPARE(f.counter("TotUsage", "ccUPP"), QStringLiteral("2"));
    // Also for a token outside the table; a stored count that is no number counts as 0.
    SettingsStore::instance().save(Settings::statsAppName(), "Usage", "foCOL", "x");
    d.dispatch(QStringLiteral("foCOL"));
    QCOMPARE(f.counter("Usage", "foCOL"), QStringLiteral("1"));
    QCOMPARE(f.counter("TotUsage", "foCOL"), QStringLiteral("1"));
    // foCOL is not in the table, so besides being counted it shows the not-implemented message
    // exactly once.
    QCOMPARE(f.messages.texts(), QStringList {ToolDespatcher::NotImplementedMessage});
}

void TestCommands::notImplementedTools_data()
{
    QTest::addColumn<QString>("token");
    // ccupp differs from the working ccUPP only in case, so this row shows that token lookup is
    // case sensitive.
    for (const char *token : {"foCOL", "toolNULL", "pbPBT", "foBOTH", "ccupp"})
        QTest::newRow(token) << QString::fromLatin1(token);
}

void TestCommands::notImplementedTools()
{
    QFETCH(QString, token);
    MainRoadFixture f;
    f.load(QStringLiteral("some text"), 2, 3);
    ToolDespatcher &d = f.commands.despatcher();
    // LastTool is preset so the test can show that a not-implemented dispatch clears it, which
    // leaves repeatLastTool nothing to run.
    d.LastTool = QStringLiteral("ccUPP");
    d.dispatch(token);
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.lastText(), QStringLiteral("This tool is not implemented yet"));
    // This box has no icon, while the sorting messages in sortingErrors use the Information icon.
    QCOMPARE(f.messages.shown().first().icon, Msg::Icon::None);
    QVERIFY(d.LastTool.isEmpty());
    QCOMPARE(f.view.text(), QStringLiteral("some text"));
    QCOMPARE(f.counter("Usage", token), QStringLiteral("1"));
    // Nothing to repeat now.
    QVERIFY(!d.repeatLastTool());
}

void TestCommands::toolChangesTextWithStatus_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Sel>("sel");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<Sel>("expectedSel");
    QTest::addColumn<QString>("status");

    QTest::newRow("upper whole") << "ccUPP" << "abc d\u00e9f" << Sel {0, 0} << "ABC D\u00c9F" << Sel {0, 0}
                                 << "7 characters: upper case";
    // The status counts the whole text, not the selection: here 3 characters are selected but "abc
    // def" has 7, so the status says 7, and a CRLF counts as two characters, as the "lower whole"
    // row's 8 shows.
    QTest::newRow("upper selection") << "ccUPP" << "abc def" << Sel {4, 3} << "abc DEF" << Sel {4, 3}
                                     << "7 characters: upper case";
    QTest::newRow("lower whole") << "ccLOW" << "ABC\r\nDEF" << Sel {0, 0} << "abc\r\ndef" << Sel {0, 0}
                                 << "8 characters: lower case";
    QTest::newRow("reverse case selection") << "ccREV" << "xx aBc" << Sel {3, 3} << "xx AbC" << Sel {3, 3}
                                            << "6 characters: reversed case";
    // "a  \r\nb " loses the two spaces after a and the one after b, so 3 characters are removed.
    QTest::newRow("trim trail whole") << "foTRA" << "a  \r\nb " << Sel {0, 0} << "a\r\nb" << Sel {0, 0}
                                      << "3 characters removed";
    QTest::newRow("trim trail one") << "foTRA" << "a\r\nb " << Sel {0, 0} << "a\r\nb" << Sel {0, 0}
                                    << "1 character removed";
    QTest::newRow("trim trail nothing") << "foTRA" << "a\r\nb" << Sel {0, 0} << "a\r\nb" << Sel {0, 0}
                                        << "0 characters removed";
    // Selection {0,8} covers "a  \r\nb  "; removing 4 spaces leaves "a\r\nb", and the result is
    // selected again as {0,4}.
    QTest::newRow("trim trail selection reselects result")
        << "foTRA" << "a  \r\nb  \r\nc" << Sel {0, 8} << "a\r\nb\r\nc" << Sel {0, 4} << "4 characters removed";
    QTest::newRow("sort whole") << "soALP" << "b\r\nc\r\na" << Sel {0, 0} << "a\r\nb\r\nc" << Sel {0, 0}
                                << "Lines sorted";
    // Selection {4,2} is the CRLF after b, and it widens to the lines b and a, {3,4}. Only those
    // two lines are sorted, while z and 0 stay where they are.
    QTest::newRow("sort selection widens to whole lines")
        << "soALP" << "z\r\nb\r\na\r\n0" << Sel {4, 2} << "z\r\na\r\nb\r\n0" << Sel {3, 4} << "Lines sorted";
    QTest::newRow("reverse lines") << "soREV" << "1\r\n2\r\n3" << Sel {0, 0} << "3\r\n2\r\n1" << Sel {0, 0}
                                   << "Line order reversed";
    QTest::newRow("tabs whole") << "foT2S" << "a\tb" << Sel {0, 0} << "a       b" << Sel {0, 0}
                                << "Tabs converted to spaces";
    // The tab follows "abcd", so it fills to column 8 with 4 spaces. This is counted from the line
    // start, not the selection start. The selection d, tab, e of {3,3} becomes d, four spaces, e,
    // which is {3,6}.
    QTest::newRow("tabs selection keeps the column") << "foT2S" << "abcd\tef" << Sel {3, 3} << "abcd    ef"
                                                     << Sel {3, 6} << "Tabs converted to spaces";
    QTest::newRow("regular line ends") << "edEOL" << "a\nb" << Sel {0, 0} << "a\r\nb" << Sel {0, 0}
                                       << "Line endings regularised";
    // The selected "a%20b" decodes to "a b", so the selection shrinks from 5 to 3 characters.
    QTest::newRow("url decode selection") << "edUDC" << "x a%20b" << Sel {2, 5} << "x a b" << Sel {2, 3}
                                          << "Decoded";
    QTest::newRow("html decode") << "edHDC" << "&amp;" << Sel {0, 0} << "&" << Sel {0, 0} << "Decoded";
    // The ellipsis becomes three dots, yet the selection stays {2,1} and the status is left empty.
    QTest::newRow("plain chars keeps former selection") << "edPLA" << "x \u2026y" << Sel {2, 1} << "x ...y"
                                                        << Sel {2, 1} << "";
}

// Loads the row's text and selection, dispatches its token and compares text, selection and
// status line with the row.
void TestCommands::dispatchRow(MainRoadFixture &f)
{
    QFETCH(QString, token);
    QFETCH(QString, text);
    QFETCH(Sel, sel);
    QFETCH(QString, expected);
    QFETCH(Sel, expectedSel);
    QFETCH(QString, status);

    f.load(text, sel.start, sel.length);
    // A stale status, so a row that expects an empty status proves the tool cleared it.
    f.host.setStatus(QStringLiteral("old"));
    f.commands.despatcher().dispatch(token);
    QCOMPARE(f.view.text(), expected);
    QCOMPARE(f.view.selStart(), expectedSel.start);
    QCOMPARE(f.view.selLength(), expectedSel.length);
    QCOMPARE(f.host.status(), status);
    QVERIFY2(f.messages.shown().isEmpty(), qPrintable(f.messages.texts().join('|')));
    // A successful dispatch records its token as the last tool, which repeatLastTool then uses.
    QCOMPARE(f.commands.despatcher().LastTool, token);
}

void TestCommands::toolChangesTextWithStatus()
{
    MainRoadFixture f;
    dispatchRow(f);
    // load cleared the flag, so only the dispatched tool can have set it.
    QVERIFY(gTextChanged);
}

void TestCommands::sortingErrors_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Sel>("sel");
    QTest::addColumn<Sel>("expectedSel");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("message");

    const QString a = ToolCommands::KeywordSortMessage;
    const QString b = ToolCommands::SortLinesMessage;
    const QString c = ToolCommands::ReverseLinesMessage;
    QTest::newRow("keyword, no comma") << "soKEY" << "one two" << Sel {0, 0} << Sel {0, 0} << "" << a;
    // Text indices: a0 ,1 b2 CR3 LF4, spaces 5 and 6. Selecting the second space widens to the
    // blank line without its break, {5,2}, and the keyword sort then refuses it.
    QTest::newRow("keyword, blank selection") << "soKEY" << "a,b\r\n  \r\nc" << Sel {6, 1} << Sel {5, 2} << "" << a;
    QTest::newRow("sort, one line") << "soALP" << "one line" << Sel {0, 0} << Sel {0, 0} << "" << b;
    QTest::newRow("sort, blank") << "soALP" << "" << Sel {0, 0} << Sel {0, 0} << "" << b;
    QTest::newRow("sort, one selected line") << "soALP" << "b\r\na" << Sel {0, 1} << Sel {0, 1} << "Lines sorted"
                                             << "";
    QTest::newRow("numeric sort, one line") << "soNUM" << "12" << Sel {0, 0} << Sel {0, 0} << "" << b;
    QTest::newRow("numeric sort, selected line") << "soNUM" << "2\r\n1" << Sel {3, 1} << Sel {3, 1}
                                                 << "Lines sorted" << "";
    // Reversing a single line shows both the "Line order reversed" status and the information
    // message.
    QTest::newRow("reverse, one line") << "soREV" << "one" << Sel {0, 0} << Sel {0, 0} << "Line order reversed" << c;
    QTest::newRow("reverse, one selected line") << "soREV" << "ab\r\ncd" << Sel {1, 1} << Sel {0, 2}
                                                << "Line order reversed" << c;
}

void TestCommands::sortingErrors()
{
    QFETCH(QString, token);
    QFETCH(QString, text);
    QFETCH(Sel, sel);
    QFETCH(Sel, expectedSel);
    QFETCH(QString, status);
    QFETCH(QString, message);

    MainRoadFixture f;
    f.load(text, sel.start, sel.length);
    f.commands.despatcher().dispatch(token);
    // In every row the text is left as loaded; only the selection and status can change.
    QCOMPARE(f.view.text(), text);
    QCOMPARE(f.view.selStart(), expectedSel.start);
    QCOMPARE(f.view.selLength(), expectedSel.length);
    QCOMPARE(f.host.status(), status);
    // An empty message column means the row expects no box at all.
    if (message.isEmpty()) {
        QVERIFY(f.messages.shown().isEmpty());
    } else {
        QCOMPARE(f.messages.texts(), QStringList {message});
        QCOMPARE(f.messages.shown().first().icon, Msg::Icon::Information);
    }
}

void TestCommands::everyToolOnAnEmptyText_data()
{
    QTest::addColumn<QString>("token");
    // A separate fixture is built only to reach the despatcher's token list; each implemented
    // token becomes one row.
    MainRoadFixture f;
    for (const QString &token : f.commands.despatcher().tokens()) {
        if (f.commands.despatcher().isImplemented(token))
            QTest::newRow(qPrintable(token)) << token;
    }
}

// No tool fails on an empty text, nor on a text with a selection reaching its end.
void TestCommands::everyToolOnAnEmptyText()
{
    QFETCH(QString, token);
    // Two texts: an empty one, and one whose selection runs to the end, past a trailing CRLF.
    for (const QString &text : {QString(), QStringLiteral("One, two\r\nthree\r\n")}) {
        MainRoadFixture f;
        f.load(text, 0, int(text.size()));
        f.commands.despatcher().dispatch(token);
        // Only error reports are failures here; informational messages such as the sorting
        // refusals are allowed.
        for (const QString &shown : f.messages.texts())
            QVERIFY2(!shown.contains(QLatin1String("has encountered an error")), qPrintable(shown));
        // On the empty text every tool must leave it empty, except pbPST, which inserts clipboard
        // text, and tokens starting with "so", which are exempt from this check.
        if (text.isEmpty() && !token.startsWith(QLatin1String("so")) && token != QLatin1String("pbPST"))
            QCOMPARE(f.view.text(), QString());
    }
}

void TestCommands::undoAndRedoWalkBackAndForth()
{
    MainRoadFixture f;
    f.load(QStringLiteral("b a  \r\nc"));
    ToolDespatcher &d = f.commands.despatcher();
    WindowCommands &w = f.commands.window();
    d.dispatch(QStringLiteral("foTRA"));
    QCOMPARE(f.view.text(), QStringLiteral("b a\r\nc"));
    QVERIFY(f.host.undoEnabled());
    QVERIFY(!f.host.redoEnabled());
    d.dispatch(QStringLiteral("ccUPP"));
    QCOMPARE(f.view.text(), QStringLiteral("B A\r\nC"));

    // Each changing dispatch pushed one entry, so two undos return to the loaded text. A third
    // undo changes nothing and reports the end of the buffer.
    w.cmdUndo_Click();
    QCOMPARE(f.view.text(), QStringLiteral("b a\r\nc"));
    QVERIFY(f.host.redoEnabled());
    w.cmdUndo_Click();
    QCOMPARE(f.view.text(), QStringLiteral("b a  \r\nc"));
    w.cmdUndo_Click();
    QCOMPARE(f.view.text(), QStringLiteral("b a  \r\nc"));
    QCOMPARE(f.host.status(), QStringLiteral("Reached end of Undo buffer"));

    // A redo that succeeds clears the earlier end-of-buffer status.
    w.cmdRedo_Click();
    QCOMPARE(f.view.text(), QStringLiteral("b a\r\nc"));
    QCOMPARE(f.host.status(), QString());
    w.cmdRedo_Click();
    QCOMPARE(f.view.text(), QStringLiteral("B A\r\nC"));
    w.cmdRedo_Click();
    QCOMPARE(f.view.text(), QStringLiteral("B A\r\nC"));
    QCOMPARE(f.host.status(), QStringLiteral("Reached end of Redo buffer"));

    // A text typed since the last entry comes back with its selection.
    f.view.setText(QStringLiteral("B A x"));
    f.view.select(2, 3);
    d.dispatch(QStringLiteral("ccLOW"));
    // ccLOW lowers only the selected "A x", giving "B a x".
    QCOMPARE(f.view.text(), QStringLiteral("B a x"));
    w.cmdUndo_Click();
    // The undo returns the typed text and its {2,3} selection, not the earlier entry "B A\r\nC".
    QCOMPARE(f.view.text(), QStringLiteral("B A x"));
    QCOMPARE(f.view.selStart(), 2);
    QCOMPARE(f.view.selLength(), 3);
    QVERIFY(gTextChanged);
}

void TestCommands::unchangedToolAddsNoUndoEntry()
{
    MainRoadFixture f;
    f.load(QStringLiteral("ABC"));
    f.commands.despatcher().dispatch(QStringLiteral("ccUPP"));
    // load pushed entry 1; ccUPP on "ABC" changes nothing, so no entry is added. The first ccLOW
    // changes the text and adds entry 2, and the second ccLOW changes nothing.
    QCOMPARE(f.undo.position(), 1);
    f.commands.despatcher().dispatch(QStringLiteral("ccLOW"));
    QCOMPARE(f.undo.position(), 2);
    f.commands.despatcher().dispatch(QStringLiteral("ccLOW"));
    QCOMPARE(f.undo.position(), 2);
}

void TestCommands::repeatRunsTheLastTool()
{
    MainRoadFixture f;
    // gTools is global, so it is emptied and given one entry: the name "Trim trailing space" for
    // foTRA, used in the repeat status.
    gTools.clear();
    gTools.Add(modFactory::NewTool(QStringLiteral("Trim trailing space"), QStringLiteral("foTRA"), QString(), false),
               QStringLiteral("foTRA"));
    f.load(QStringLiteral("a \r\nb"));
    ToolDespatcher &d = f.commands.despatcher();
    // Nothing has been dispatched yet, so there is nothing to repeat.
    QVERIFY(!d.repeatLastTool());
    d.dispatch(QStringLiteral("foTRA"));
    QCOMPARE(f.host.status(), QStringLiteral("1 character removed"));
    // The repeat runs on the current text, not on the text the tool first saw.
    f.view.setText(QStringLiteral("c  "));
    QVERIFY(d.repeatLastTool());
    QVERIFY(d.AltAction);
    QCOMPARE(f.view.text(), QStringLiteral("c"));
    QCOMPARE(f.host.status(), QStringLiteral("Repeated: Trim trailing space"));
    // Repeats count as usage too, so one dispatch plus one repeat gives 2.
    QCOMPARE(f.counter("Usage", "foTRA"), QStringLiteral("2"));
    QCOMPARE(f.counter("TotUsage", "foTRA"), QStringLiteral("2"));

    // A tool the catalogue does not name: the repeat runs and keeps the tool's own status.
    d.dispatch(QStringLiteral("ccUPP"));
    QVERIFY(d.repeatLastTool());
    // The tool's own status on the one-character text "c" is kept, since the catalogue has no name
    // for ccUPP.
    QCOMPARE(f.host.status(), QStringLiteral("1 characters: upper case"));

    // After a PowerButton run the repeat runs that button again.
    int ran = -1;
    d.runPowerButton = [&ran](int index) {
        ran = index;
        return QStringLiteral("My button");
    };
    // The number after "PB" is passed to runPowerButton, and the name it returns goes into the
    // repeat status.
    d.LastTool = QStringLiteral("PB3");
    d.AltAction = true;
    QVERIFY(d.repeatLastTool());
    QCOMPARE(ran, 3);
    QVERIFY(!d.AltAction);
    QCOMPARE(f.host.status(), QStringLiteral("Repeated: My button"));
    // Emptied again so the global catalogue does not carry into later tests.
    gTools.clear();
}

void TestCommands::errorInAToolIsReported()
{
    MainRoadFixture f;
    f.load(QStringLiteral("text"));
    ToolDespatcher &d = f.commands.despatcher();
    // The handler for chSTAT is replaced with one that throws a VbError with number 5, so the
    // despatcher's error path can be checked.
    d.setProcedure(QStringLiteral("chSTAT"), QStringLiteral("doStatistics"),
                   [] { throw VbError(5, QStringLiteral("cTextMethods"), QStringLiteral("Invalid procedure call or argument")); });
    d.dispatch(QStringLiteral("chSTAT"));
    // The report names frmMain and the procedure given to setProcedure, together with the error's
    // description and number.
    QCOMPARE(f.messages.texts(),
             QStringList {Gen_Procs::errorReportText("frmMain", "doStatistics", "Invalid procedure call or argument", 5)});
    QCOMPARE(f.view.text(), QStringLiteral("text"));
    // The window goes on working.
    d.dispatch(QStringLiteral("ccUPP"));
    QCOMPARE(f.view.text(), QStringLiteral("TEXT"));
}

void TestCommands::toolboxClicks()
{
    MainRoadFixture f;
    f.load(QStringLiteral("abc"));
    ToolDespatcher &d = f.commands.despatcher();
    cToolbox toolbox;
    toolbox.panel().setEntries({{QStringLiteral("Case"), QStringLiteral(">"), QString()},
                                {QStringLiteral("UPPER CASE"), QStringLiteral("ccUPP"), QString()},
                                {QStringLiteral("Lists"), QStringLiteral(">"), QString()}});
    f.host.setStatus(QStringLiteral("old"));
    // mousePressed comes before the click; after the click AltAction is false.
    d.mousePressed(true);
    // The first click runs no tool: it starts the panel rolling and clears the status.
    d.toolboxRowClick(toolbox, 1);
    QVERIFY(!d.AltAction);
    QVERIFY(toolbox.rolling());
    QCOMPARE(f.host.status(), QString());
    // Ignored while rolling.
    d.toolboxRowClick(toolbox, 2);
    QCOMPARE(f.view.text(), QStringLiteral("abc"));
    // finish ends the roll, after which the group is open and the next click on row 2 runs ccUPP
    // and counts its usage.
    toolbox.panel().finish();
    QCOMPARE(toolbox.panel().openGroup(), 1);
    d.toolboxRowClick(toolbox, 2);
    QCOMPARE(f.view.text(), QStringLiteral("ABC"));
    QCOMPARE(f.counter("Usage", "ccUPP"), QStringLiteral("1"));
    d.toolboxRowClick(toolbox, 1);
    // Clicking row 1 again and finishing the roll closes the group.
    toolbox.panel().finish();
    QCOMPARE(toolbox.panel().openGroup(), 0);
}

void TestCommands::selectWholeLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Sel>("sel");
    QTest::addColumn<Sel>("expected");
    const QString three = QStringLiteral("ab\r\ncd\r\nef");
    // Indices in three: a0 b1 CR2 LF3 c4 d5 CR6 LF7 e8 f9. A selection ending just after a break
    // takes in the next line, so {0,4} grows to "ab\r\ncd", {0,6}, without the second break.
    QTest::newRow("first line with its break") << three << Sel {0, 4} << Sel {0, 6};
    QTest::newRow("middle to middle") << three << Sel {1, 4} << Sel {0, 6};
    QTest::newRow("inside the last line") << three << Sel {9, 1} << Sel {8, 2};
    QTest::newRow("nothing selected") << three << Sel {5, 0} << Sel {5, 0};
    // At the end of the text there is no next line, so the trailing break stays and {1,3} grows to
    // {0,4}.
    QTest::newRow("to the end behind a break") << QStringLiteral("ab\r\n") << Sel {1, 3} << Sel {0, 4};
}

void TestCommands::selectWholeLines()
{
    QFETCH(QString, text);
    QFETCH(Sel, sel);
    QFETCH(Sel, expected);
    MemoryTextView view;
    view.setText(text);
    view.select(sel.start, sel.length);
    ::selectWholeLines(view);
    QCOMPARE(view.selStart(), expected.start);
    QCOMPARE(view.selLength(), expected.length);
}

void TestCommands::lineMoves_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Sel>("sel");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<Sel>("expectedSel");
    QTest::addColumn<QString>("status");

    const QString five = QStringLiteral("l1\r\nl2\r\nl3\r\nl4\r\nl5");
    QTest::newRow("top") << "soNUP" << "a\r\nb" << Sel {1, 0} << "a\r\nb" << Sel {1, 0} << "Already at the top";
    QTest::newRow("bottom") << "soNUD" << "a\r\nb" << Sel {3, 0} << "a\r\nb" << Sel {3, 0} << "Already at the bottom";
    QTest::newRow("empty up") << "soNUP" << "" << Sel {0, 0} << "" << Sel {0, 0} << "Already at the top";
    QTest::newRow("empty down") << "soNUD" << "" << Sel {0, 0} << "" << Sel {0, 0} << "Already at the bottom";
    QTest::newRow("caret line 2 up") << "soNUP" << "ab\r\ncd\r\nef" << Sel {5, 0} << "cd\r\nab\r\nef" << Sel {1, 0}
                                     << "";
    QTest::newRow("down into the empty last line") << "soNUD" << "a\r\nb\r\n" << Sel {3, 0} << "a\r\n\r\nb"
                                                   << Sel {5, 0} << "";
    QTest::newRow("two lines down") << "soNUD" << five << Sel {5, 4} << "l1\r\nl4\r\nl2\r\nl3\r\nl5" << Sel {9, 4}
                                    << "";
    QTest::newRow("line with its break takes the next") << "soNUD" << five << Sel {4, 4}
                                                        << "l1\r\nl4\r\nl2\r\nl3\r\nl5" << Sel {8, 4} << "";
    QTest::newRow("two lines up") << "soNUP" << five << Sel {9, 3} << "l1\r\nl3\r\nl4\r\nl2\r\nl5" << Sel {5, 3}
                                  << "";
    // {13,5} reaches the last line, so nothing can move down.
    QTest::newRow("selection to the end") << "soNUD" << five << Sel {13, 5} << five << Sel {13, 5}
                                          << "Already at the bottom";
}

void TestCommands::lineMoves()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    MainRoadFixture f;
    dispatchRow(f);
    // One undo step.
    if (!QTest::currentTestFailed() && expected != text) {
        f.commands.window().cmdUndo_Click();
        QCOMPARE(f.view.text(), text);
    }
}

void TestCommands::selectTagged_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Sel>("expectedSel");
    QTest::addColumn<QString>("status");
    // The tags are backslash plus bracket: in a\[bc\]d, b sits at index 3, so {3,2} selects "bc".
    QTest::newRow("tags") << "a\\[bc\\]d" << Sel {3, 2} << "2 characters selected";
    QTest::newRow("empty between") << "a\\[\\]d" << Sel {3, 0} << "0 characters selected";
    QTest::newRow("closing only") << "a\\]d" << Sel {1, 1} << "The tags \\[ and \\] are missing";
    // A closing tag before the opening one counts as missing, and the selection from load is left
    // as it was.
    QTest::newRow("closing before opening") << "\\]a\\[b" << Sel {1, 1} << "The tags \\[ and \\] are missing";
}

void TestCommands::selectTagged()
{
    QFETCH(QString, text);
    QFETCH(Sel, expectedSel);
    QFETCH(QString, status);
    MainRoadFixture f;
    // The selection {1,1} is loaded so the failing rows can show that it was left untouched.
    f.load(text, 1, 1);
    f.commands.despatcher().dispatch(QStringLiteral("pbTAG"));
    QCOMPARE(f.view.selStart(), expectedSel.start);
    QCOMPARE(f.view.selLength(), expectedSel.length);
    QCOMPARE(f.host.status(), status);
}

void TestCommands::clipboardTools()
{
    MainRoadFixture f;
    ToolDespatcher &d = f.commands.despatcher();
    f.load(QStringLiteral("one two three"), 4, 4);
    f.clipboard.setSystemText(QStringLiteral("keep"));
    // pbDEL removes the selected "two " without touching the clipboard.
    d.dispatch(QStringLiteral("pbDEL"));
    QCOMPARE(f.view.text(), QStringLiteral("one three"));
    QCOMPARE(f.clipboard.text(), QStringLiteral("keep"));

    f.view.select(0, 4);
    // pbCUT removes "one " and puts it on the clipboard; pbCPY then copies "th" and leaves the
    // text as it is.
    d.dispatch(QStringLiteral("pbCUT"));
    QCOMPARE(f.view.text(), QStringLiteral("three"));
    QCOMPARE(f.clipboard.text(), QStringLiteral("one "));

    f.view.select(0, 2);
    d.dispatch(QStringLiteral("pbCPY"));
    QCOMPARE(f.view.text(), QStringLiteral("three"));
    QCOMPARE(f.clipboard.text(), QStringLiteral("th"));

    f.clipboard.setSystemText(QStringLiteral("X\nY"));
    f.view.select(5, 0);
    d.dispatch(QStringLiteral("pbPST"));
    // The pasted LF becomes CRLF, and the inserted "X\r\nY" is selected as {5,4}.
    QCOMPARE(f.view.text(), QStringLiteral("threeX\r\nY"));
    QCOMPARE(f.view.selStart(), 5);
    QCOMPARE(f.view.selLength(), 4);

    d.dispatch(QStringLiteral("pbALL"));
    QCOMPARE(f.view.selLength(), 9);
    // pbALL selects all 9 characters, and pbCLR collapses the selection to a caret at 0.
    d.dispatch(QStringLiteral("pbCLR"));
    QCOMPARE(f.view.selStart(), 0);
    QCOMPARE(f.view.selLength(), 0);
}

QTEST_MAIN(TestCommands)
#include "test_commands.moc"
