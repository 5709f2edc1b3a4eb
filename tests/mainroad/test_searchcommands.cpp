// The main window's search commands on a text view in memory: the dialog opened for Search
// and Replace with the selection as its search text, Find Next without the dialog, and the
// replay of stored search actions through the PowerButton despatcher.
#include "fixture.h"

#include "core/powerbuttons/buttons/caction.h"
#include "core/modfactory.h"
#include "core/platform/appinfo.h"
#include "mainwindow/powerbar/powerbuttondespatcher.h"
#include "search/dialogs/frmsearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

// Each test slot builds its own MainRoadFixture and reloads the dialog with freshDialog, so no row
// sees another row's text, selection or dialog choices; each _data slot supplies the rows that
// QFETCH reads in the slot of the same name.
class TestSearchCommands : public QObject {
    Q_OBJECT
private slots:
    void searchTextOfSelection_data();
    void searchTextOfSelection();
    void showSearch_data();
    void showSearch();
    void findNext();
    void dispatchOpensTheDialog_data();
    void dispatchOpensTheDialog();
    void doSearchAction_data();
    void doSearchAction();
    void patternErrorSaidAlone_data();
    void patternErrorSaidAlone();
    void replaceRoadsAgree_data();
    void replaceRoadsAgree();
};

namespace {

// The dialog loaded afresh from the fixture's (empty) settings.
frmSearch &freshDialog()
{
    // Unloading first makes the following instance() build a new dialog; removing the Search
    // settings group before that lets the new dialog start from empty settings instead of what the
    // previous row left behind.
    frmSearch::instance().unloadWindow();
    SettingsStore::instance().remove(Settings::appName(), QStringLiteral("Search"));
    return frmSearch::instance();
}

QString title(bool replace)
{
    // The expected window title tells which dialog opened: the application title plus " Search",
    // or plus " Search & Replace" when replace is true.
    return AppInfo::title() + (replace ? QStringLiteral(" Search & Replace") : QStringLiteral(" Search"));
}

} // namespace

void TestSearchCommands::searchTextOfSelection_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("special");
    QTest::addColumn<QString>("expected");
    // escaped is the flag that searchTextOf is expected to hand back through its reference
    // argument.
    QTest::addColumn<bool>("escaped");
    // Characters the search box cannot hold as they are come back as escapes and set the flag: a
    // tab as \t, a CR LF pair as \n, a lone LF as \x0A, a lone CR and other control characters as
    // two upper-case hex digits.
    QTest::newRow("tab") << "\t" << false << "\\t" << true;
    QTest::newRow("line break") << "a\r\nb" << false << "a\\nb" << true;
    QTest::newRow("lone LF") << "a\nb" << false << "a\\x0Ab" << true;
    QTest::newRow("lone CR and a control character") << "\r\x1f" << false << "\\x0D\\x1F" << true;
    QTest::newRow("plain") << "cat" << false << "cat" << false;
    // A backslash is doubled when special characters are allowed, so it is found as it stands.
    QTest::newRow("backslash, special off") << "C:\\temp" << false << "C:\\temp" << false;
    QTest::newRow("backslash, special on") << "C:\\temp" << true << "C:\\\\temp" << false;
    // Once an escape is needed the backslash is doubled even with special off: backslash plus tab
    // becomes a doubled backslash followed by \t, and the flag is set.
    QTest::newRow("backslash and a tab") << "\\\t" << false << "\\\\\\t" << true;
}

void TestSearchCommands::searchTextOfSelection()
{
    QFETCH(QString, selected);
    QFETCH(bool, special);
    QFETCH(QString, expected);
    QFETCH(bool, escaped);
    // The flag starts as the opposite of the expected value, so the comparison below passes only
    // if searchTextOf writes it.
    bool wasEscaped = !escaped;
    QCOMPARE(SearchCommands::searchTextOf(selected, special, wasEscaped), expected);
    QCOMPARE(wasEscaped, escaped);
}

void TestSearchCommands::showSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<bool>("specialBefore");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("special");

    // The selected tab becomes \t and switches special characters on.
    QTest::newRow("a tab") << "a\tb" << 1 << 1 << false << "\\t" << true;
    QTest::newRow("letter, line break, letter") << "a\r\nb" << 0 << 4 << false << "a\\nb" << true;
    // A 24-character selection is taken whole and the unselected "y" after it is left out, while
    // the 25-character row below keeps the old search text, so 24 is the most that is taken.
    QTest::newRow("24 characters") << QString(24, 'x') + "y" << 0 << 24 << false << QString(24, 'x') << false;
    QTest::newRow("25 characters: unchanged") << QString(25, 'x') << 0 << 25 << false << "old" << false;
    // With nothing selected the seeded "old" stays.
    QTest::newRow("nothing selected: unchanged") << "abc" << 1 << 0 << false << "old" << false;
    // Special characters already on stay on with no selection, and the dialog opens expanded.
    QTest::newRow("special already on: expanded") << "abc" << 1 << 0 << true << "old" << true;
    QTest::newRow("backslash with special on") << "C:\\temp" << 0 << 7 << true << "C:\\\\temp" << true;
    QTest::newRow("backslash with special off") << "C:\\temp" << 0 << 7 << false << "C:\\temp" << false;
}

void TestSearchCommands::showSearch()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(bool, specialBefore);
    QFETCH(QString, expected);
    QFETCH(bool, special);
    MainRoadFixture f;
    f.load(text, selStart, selLength);
    frmSearch &dialog = freshDialog();
    // Seeds the search text so the rows where the selection is not taken can check that the
    // earlier text is kept.
    dialog.setSearchText(QStringLiteral("old"));
    dialog.chkSpecialChars()->setChecked(specialBefore);
    // Opens the search dialog first and then the replace dialog on the same text and selection;
    // resetting the search text to "old" after each pass gives the second pass the same start.
    for (const bool replace : {false, true}) {
        bool shown = false;
        // The handler runs while the dialog is shown modally; Escape closes it so that showSearch
        // returns, and shown proves that the dialog did open.
        ModalScript::next(QStringLiteral("frmSearch"), [&](QDialog &d) {
            shown = true;
            QCOMPARE(d.windowTitle(), title(replace));
            QCOMPARE(dialog.searchText(), expected);
            QCOMPARE(dialog.chkSpecialChars()->isChecked(), special);
            // The lower part opens with special characters.
            QCOMPARE(dialog.isExpanded(), special);
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        f.commands.search().showSearch(replace);
        QVERIFY(shown);
        dialog.setSearchText(QStringLiteral("old"));
    }
    // Opening the dialog and leaving it with Escape must not change the text.
    QCOMPARE(f.view.text(), text);
}

void TestSearchCommands::findNext()
{
    MainRoadFixture f;
    f.load(QStringLiteral("b a b"));
    frmSearch &dialog = freshDialog();

    // Nothing to repeat yet: the search dialog (not the replace dialog) opens.
    bool shown = false;
    // The handler searches for "b" from the start and then closes the dialog, leaving these
    // choices in place for the later findNext calls.
    ModalScript::next(QStringLiteral("frmSearch"), [&](QDialog &d) {
        shown = true;
        QCOMPARE(d.windowTitle(), title(false));
        dialog.setSearchText(QStringLiteral("b"));
        d.findChild<QRadioButton *>(QStringLiteral("optSrchFromStart"))->setChecked(true);
        d.findChild<QPushButton *>(QStringLiteral("cmdSearch"))->click();
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    f.commands.search().findNext();
    QVERIFY(shown);
    // The first "b" of "b a b" is at 0.
    QCOMPARE(f.view.selStart(), 0);
    QCOMPARE(f.view.selLength(), 1);

    // Now F3 searches on without showing the dialog.
    f.commands.search().findNext();
    // The second call searches on from the current hit, reaching the "b" at 4 with no dialog; an
    // empty unscripted() shows that no dialog opened without a handler.
    QCOMPARE(f.view.selStart(), 4);
    QCOMPARE(f.view.selLength(), 1);
    QVERIFY(!dialog.isVisible());
    QVERIFY(ModalScript::unscripted().isEmpty());
    f.commands.search().findNext();
    // Past the last hit exactly one "Text not found" is shown and the selection stays at 4.
    QCOMPARE(f.messages.texts(), QStringList{"Text not found"});
    QCOMPARE(f.view.selStart(), 4);
    // The From Start choice is still checked, although F3 went on from the hit rather than from
    // the start.
    QVERIFY(dialog.findChild<QRadioButton *>(QStringLiteral("optSrchFromStart"))->isChecked());
}

void TestSearchCommands::dispatchOpensTheDialog_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("replace");
    // edSRC must open the search dialog and edREP the replace dialog.
    QTest::newRow("edSRC") << "edSRC" << false;
    QTest::newRow("edREP") << "edREP" << true;
}

void TestSearchCommands::dispatchOpensTheDialog()
{
    QFETCH(QString, token);
    QFETCH(bool, replace);
    MainRoadFixture f;
    f.load(QStringLiteral("one cat, two cats"));
    frmSearch &dialog = freshDialog();
    // The same cmdReplaceAll button is clicked in both modes: in the replace dialog it replaces
    // both "cat"s, and in the search dialog it runs Find All, which opens the results window
    // queued below.
    ModalScript::next(QStringLiteral("frmSearch"), [&](QDialog &d) {
        QCOMPARE(d.windowTitle(), title(replace));
        dialog.setSearchText(QStringLiteral("cat"));
        dialog.cmbReplaceText()->setEditText(QStringLiteral("dog"));
        d.findChild<QPushButton *>(QStringLiteral("cmdReplaceAll"))->click();
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    QStringList entries;
    if (!replace) {
        ModalScript::next(QStringLiteral("frmSearchResults"), [&](QDialog &window) {
            entries << window.findChild<QLabel *>(QStringLiteral("labResults"))->text();
            window.close();
        });
    }
    f.commands.despatcher().dispatch(token);
    // Zero pending handlers means every queued dialog did open.
    QCOMPARE(ModalScript::pending(), 0);
    QCOMPARE(f.view.text(), replace ? QStringLiteral("one dog, two dogs") : QStringLiteral("one cat, two cats"));
    QCOMPARE(f.messages.texts(), replace ? QStringList{"2 strings replaced"} : QStringList{});
    QCOMPARE(entries, replace ? QStringList{} : QStringList{"2 results found for cat"});
    // Each dispatch counts one use of its token under Usage.
    QCOMPARE(f.counter("Usage", token), QStringLiteral("1"));
    // Only the replace changes the text, so only then is gTextChanged set.
    QVERIFY(gTextChanged == replace);
}

void TestSearchCommands::doSearchAction_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("expText");
    QTest::addColumn<int>("expStart");
    QTest::addColumn<int>("expLength");
    QTest::addColumn<QString>("message"); // "" none; a part of the one message
    QTest::addColumn<QString>("direction"); // the dialog's option afterwards, "" not checked

    // %1 is where each row puts its Direction key, or nothing.
    const QString simple = QStringLiteral("Mode=1, Find=a, MatchCase=0, %1WholeWords=0, SpecialChars=0");
    // Direction=S ignores the selection at 4 and finds the first "a" at 2; afterwards the dialog's
    // direction reads Down.
    QTest::newRow("simple search from the start") << "edSRC" << simple.arg("Direction=S, ") << "x a a" << 4 << 1
                                                  << "x a a" << 2 << 1 << "" << "optSrchDown";
    // With no Direction key, searching from caret 0 in "x a a" reports "Text not found" and leaves
    // From Start chosen.
    QTest::newRow("simple search, no direction") << "edSRC" << simple.arg("") << "x a a" << 0 << 0 << "x a a" << 0
                                                 << 0 << "Text not found" << "optSrchFromStart";
    // Replace all from a stored action shows no count message and leaves the caret at 0.
    QTest::newRow("simple replace all, silent") << "edREP"
                                                << simple.arg("") + ", Replace=b, SmartReplace=0, ReplaceAll=1"
                                                << "a a" << 0 << 0 << "b b" << 0 << 0 << "" << "";
    // SmartReplace keeps the capital: the "A" at 2 becomes "B" and stays selected, and only that
    // first hit below the caret is replaced.
    QTest::newRow("simple replace at once") << "edREP"
                                            << simple.arg("Direction=D, ") + ", Replace=b, SmartReplace=1, ReplaceAll=0"
                                            << "x A a" << 0 << 0 << "x B a" << 2 << 1 << "" << "";
    // With the stored comma as decimal separator and point as grouping separator, "#" takes
    // "1.234,5" whole, at 2 with length 7.
    QTest::newRow("wildcard search, stored separators")
        << "edSRC"
        << "Mode=2, Find=#, MatchCase=0, Direction=S, WholeWords=0, SpecialChars=0, Anchor=4, DecimalSep=,, "
           "GroupingSep=."
        << "x 1.234,5 y" << 0 << 0 << "x 1.234,5 y" << 2 << 7 << "" << "optSrchDown";
    // "%+" matches each run of digits and $1 wraps it, so "1" and "22" become "<1>" and "<22>".
    QTest::newRow("wildcard replace all") << "edREP"
                                          << "Mode=2, Find=%+, MatchCase=0, WholeWords=0, SpecialChars=0, "
                                             "Replace=<$1>, SmartReplace=0, ReplaceAll=1, Anchor=4, DecimalSep=., "
                                             "GroupingSep=,"
                                          << "a 1 b 22" << 0 << 0 << "a <1> b <22>" << 0 << 0 << "" << "";
    // A stored wildcard that does not compile is reported at its place in the wildcard.
    QTest::newRow("wildcard replace all, bad range")
        << "edREP"
        << "Mode=2, Find=x[z-a], MatchCase=0, WholeWords=0, SpecialChars=0, Replace=y, SmartReplace=0, "
           "ReplaceAll=1, Anchor=4, DecimalSep=., GroupingSep=,"
        << "x" << 0 << 0 << "x" << 0 << 0
        << "Syntax error in wildcard pattern: range out of order in character class at position 2" << "";
    // Replace=0 makes the replacement the text "0".
    const QString regExp = QStringLiteral("Mode=3, Find=o, MatchCase=0, Direction=%1, WholeWords=0, Replace=0, "
                                          "SmartReplace=0, ReplaceAll=0");
    // Direction=S replaces the first "o" although the caret is at 2, and selects the replacement
    // at 0 with length 1.
    QTest::newRow("regexp replace, from the start") << "edREP" << regExp.arg("S") << "o.o" << 2 << 0 << "0.o" << 0 << 1
                                                    << "" << "optSrchDown";
    // Up from caret 2 reaches the "o" at 0; Down from caret 1, in the row below, reaches the "o"
    // at 2.
    QTest::newRow("regexp replace, up") << "edREP" << regExp.arg("U") << "o.o" << 2 << 0 << "0.o" << 0 << 1 << "" << "";
    QTest::newRow("regexp replace, down") << "edREP" << regExp.arg("D") << "o.o" << 1 << 0 << "o.0" << 2 << 1 << ""
                                          << "";
    // The values y and z would not convert, yet the search still runs and finds "bb" at 1 with
    // length 2, so the regular-expression mode does not read those keys.
    QTest::newRow("regexp reads no WholeWords") << "edSRC"
                                                << "Mode=3, Find=b+, MatchCase=0, Direction=S, WholeWords=y, "
                                                   "SpecialChars=z"
                                                << "abba" << 0 << 0 << "abba" << 1 << 2 << "" << "optSrchDown";
    // With mode 0 or no mode the action changes nothing, keeps the selection and shows no message.
    QTest::newRow("mode 0 does nothing") << "edREP" << "Mode=0, Find=a, Replace=b, ReplaceAll=1" << "a a" << 1 << 1
                                         << "a a" << 1 << 1 << "" << "";
    QTest::newRow("no mode does nothing") << "edSRC" << "Find=a" << "a a" << 1 << 1 << "a a" << 1 << 1 << "" << "";
    // A value that does not convert is reported by the despatcher; the text stays.
    QTest::newRow("bad flag") << "edREP" << "Mode=1, Find=a, MatchCase=maybe, Replace=b, ReplaceAll=1" << "a a" << 0
                              << 0 << "a a" << 0 << 0 << "has encountered an error" << "";
    // A non-numeric Anchor is reported the same way as a bad flag.
    QTest::newRow("bad anchor") << "edSRC" << "Mode=2, Find=a, MatchCase=0, WholeWords=0, SpecialChars=0, Anchor=x"
                                << "a a" << 0 << 0 << "a a" << 0 << 0 << "has encountered an error" << "";
}

void TestSearchCommands::doSearchAction()
{
    QFETCH(QString, token);
    QFETCH(QString, details);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, expText);
    QFETCH(int, expStart);
    QFETCH(int, expLength);
    QFETCH(QString, message);
    QFETCH(QString, direction);
    MainRoadFixture f;
    f.load(text, selStart, selLength);
    freshDialog();
    // The despatcher wired as the main window wires it.
    PowerButtonDespatcher despatcher(f.view, f.undo);
    f.commands.wireProcedures(despatcher.procedures);
    // The tool carries the token, and dlgCustom attaches the details string that the despatcher
    // reads as the stored search settings.
    const CActionPtr action
        = modFactory::NewAction(modFactory::NewTool(token, token, QString(), true), CAction::dlgCustom, details);
    // Despatching the action directly runs the stored search without the dialog, unlike
    // dispatch(token) above.
    despatcher.despatch(*action);
    QCOMPARE(f.view.text(), expText);
    QCOMPARE(f.view.selStart(), expStart);
    QCOMPARE(f.view.selLength(), expLength);
    // An empty message column means no message at all; otherwise exactly one must be shown and
    // must contain that part.
    if (message.isEmpty()) {
        QVERIFY2(f.messages.shown().isEmpty(), qPrintable(f.messages.texts().join('|')));
    } else {
        QCOMPARE(f.messages.shown().size(), 1);
        QVERIFY2(f.messages.lastText().contains(message), qPrintable(f.messages.lastText()));
    }
    if (!direction.isEmpty())
        QVERIFY(frmSearch::instance().findChild<QRadioButton *>(direction)->isChecked());
    // No dialog was shown.
    QVERIFY(ModalScript::unscripted().isEmpty());
    // Every row, including those that change nothing, counts one use of the token.
    QCOMPARE(f.counter("Usage", token), QStringLiteral("1"));
}

// A pattern that cannot be searched for (it does not compile, a wildcard's bracket is left
// open, an escape is no hex, or the matching runs past its budget) is reported alone, on every
// road of every mode: no "Text not found" after it, no results window, the text, the selection
// and the dialog's direction choice as they were.
void TestSearchCommands::patternErrorSaidAlone_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("special");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("direction"); // the dialog's choice, and a stored action's
    QTest::addColumn<QString>("message");   // a part of the one message

    struct Pattern {
        const char *name;
        int mode;
        const char *pattern;
        bool special;
        QString text;
        const char *direction;
        const char *message;
    };
    // The matching runs into its limits before it reaches the match on the last line.
    const QString manyA = QStringLiteral("xy") + QString(5000, QLatin1Char('a')) + QStringLiteral("b\r\na");
    // Each pattern's direction is set both in the dialog and in a stored action; "S" stands for
    // From Start and any other value for Down.
    const Pattern patterns[] = {
        {"simple, hex escape", 1, "\\x4G", true, "abc", "S", "Invalid hex in \\x4G"},
        {"wildcard, range", 2, "x[z-a]", false, "abc", "D", "Syntax error in wildcard pattern"},
        {"wildcard, open bracket", 2, "a[b", false, "abc", "S", "Closing square bracket ] missing."},
        {"regexp, range", 3, "[z-a]", false, "abc", "D", "Syntax error in regular expression"},
        {"regexp, past the budget", 3, "(a+)+$", false, manyA, "S", "(error 28)"},
    };
    // Every road is tried with each of the five patterns, giving forty rows.
    for (const char *road : {"Find Next", "Replace", "Replace All", "Find All", "F3", "stored search",
                             "stored replace", "stored replace all"}) {
        for (const Pattern &p : patterns) {
            QTest::addRow("%s: %s", road, p.name) << road << p.mode << p.pattern << p.special << p.text << p.direction
                                                  << p.message;
        }
    }
}

void TestSearchCommands::patternErrorSaidAlone()
{
    QFETCH(QString, road);
    QFETCH(int, mode);
    QFETCH(QString, pattern);
    QFETCH(bool, special);
    QFETCH(QString, text);
    QFETCH(QString, direction);
    QFETCH(QString, message);
    MainRoadFixture f;
    f.load(text, 1, 1);
    frmSearch &dialog = freshDialog();
    // The radio button that must still be checked at the end, whatever the road did.
    const QString chosen = direction == QLatin1String("S") ? QStringLiteral("optSrchFromStart")
                                                           : QStringLiteral("optSrchDown");
    // The dialog's controls as the user left them.
    const auto setUp = [&] {
        // Tab index mode - 1: mode 1 selects the first tab, 2 the wildcard tab and 3 the
        // regular-expression tab.
        dialog.findChild<QTabBar *>(QStringLiteral("TabStrip1"))->setCurrentIndex(mode - 1);
        dialog.setSearchText(pattern);
        dialog.cmbReplaceText()->setEditText(QStringLiteral("x"));
        dialog.chkSpecialChars()->setChecked(special);
        dialog.findChild<QRadioButton *>(chosen)->setChecked(true);
    };
    // On the stored roads the dialog is set up first only so that its direction choice can be
    // checked afterwards; the pattern itself comes from the action's details.
    if (road.startsWith(QLatin1String("stored"))) {
        setUp();
        PowerButtonDespatcher despatcher(f.view, f.undo);
        f.commands.wireProcedures(despatcher.procedures);
        const bool replace = road != QLatin1String("stored search");
        const QString token = replace ? QStringLiteral("edREP") : QStringLiteral("edSRC");
        // .arg(pattern, direction) fills %2 and %3 in one call, so a pattern containing %-signs is
        // not read again by the later .arg calls; %5 is 1 only for stored replace all.
        const QString details = QStringLiteral("Mode=%1, Find=%2, MatchCase=0, Direction=%3, WholeWords=0, "
                                               "SpecialChars=%4, Replace=x, SmartReplace=0, ReplaceAll=%5, Anchor=4, "
                                               "DecimalSep=., GroupingSep=,")
                                    .arg(mode)
                                    .arg(pattern, direction)
                                    .arg(int(special))
                                    .arg(int(road == QLatin1String("stored replace all")));
        despatcher.despatch(*modFactory::NewAction(modFactory::NewTool(token, token, QString(), true),
                                                   CAction::dlgCustom, details));
    } else if (road == QLatin1String("F3")) {
        // F3 shows no dialog and searches with the controls as setUp left them.
        setUp();
        f.commands.search().findNext();
    } else {
        // The dialog roads differ only in the button pressed; in the search dialog opened for Find
        // All, cmdReplaceAll is the Find All button.
        const QString button = road == QLatin1String("Find Next") ? QStringLiteral("cmdSearch")
            : road == QLatin1String("Replace")                    ? QStringLiteral("cmdReplace")
                                                                  : QStringLiteral("cmdReplaceAll");
        ModalScript::next(QStringLiteral("frmSearch"), [&](QDialog &d) {
            setUp();
            d.findChild<QPushButton *>(button)->click();
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        // Only Find All opens the search dialog; Find Next, Replace and Replace All open the
        // replace dialog.
        f.commands.search().showSearch(road != QLatin1String("Find All"));
    }
    // Exactly one message: the error, and no "Text not found" after it.
    QVERIFY2(f.messages.shown().size() == 1, qPrintable(f.messages.texts().join(QLatin1String(" | "))));
    QVERIFY2(f.messages.lastText().contains(message), qPrintable(f.messages.lastText()));
    // No results window.
    QVERIFY2(ModalScript::unscripted().isEmpty(), qPrintable(ModalScript::unscripted().join(' ')));
    QCOMPARE(f.view.text(), text);
    // The selection set by load stays at 1 with length 1.
    QCOMPARE(f.view.selStart(), 1);
    QCOMPARE(f.view.selLength(), 1);
    QVERIFY(dialog.findChild<QRadioButton *>(chosen)->isChecked());
}

// Replace (pressed twice: the first selects the hit, the second replaces it; or once, on a
// hit already selected), Replace All and the stored replace actions give one text, in the
// wildcard and the regular-expression tab: a replacement's references ($&, $1, $$, and $` and
// $' for the whole text before and after the hit) read the hit in its place in the text, and
// only what Find Next and Find All take for a hit is replaced, never a selection that matches
// only on its own.
void TestSearchCommands::replaceRoadsAgree_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<int>("mode");
    // The anchor picks optWildcardOptions(n) in the dialog and Anchor in a stored action; the
    // start-of-line rows use 2, the start-of-word row 0, the rest 4.
    QTest::addColumn<int>("anchor"); // the wildcard's position choice
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart"); // the text that the user selects on the roads that
    QTest::addColumn<int>("selLength"); // replace a selection
    QTest::addColumn<QString>("expected");

    struct Case {
        const char *name;
        int mode;
        int anchor;
        const char *pattern;
        const char *replacement;
        QString text;
        int selStart;
        int selLength;
        QString expected;
    };
    const QString abc = QStringLiteral("abc");
    const QString lines = QStringLiteral("a\r\nb\r\nc");
    const QString twoLines = QStringLiteral("ab\r\nbc");
    // For example, "text before" replaces the "b" in "abc" with "[$`]", where $` is "a", giving
    // "a[a]c"; in "line breaks around" $` is "a\r\n" and $' is "\r\nc" for the "b" at 3.
    const Case cases[] = {
        {"text before", 3, 4, "b", "[$`]", abc, 1, 1, "a[a]c"},
        {"text after", 3, 4, "b", "[$']", abc, 1, 1, "a[c]c"},
        {"match, group, dollar", 3, 4, "(b)", "[$&$1$$]", abc, 1, 1, "a[bb$]c"},
        {"no such group", 3, 4, "(b)", "[$2]", abc, 1, 1, "a[$2]c"},
        {"named group", 3, 4, "(?<x>b)", "[$1|$`]", abc, 1, 1, "a[b|a]c"},
        {"lookahead", 3, 4, "b(?=c)", "[$`|$']", abc, 1, 1, "a[a|c]c"},
        {"lookbehind", 3, 4, "(?<=a)b", "[$`|$']", abc, 1, 1, "a[a|c]c"},
        {"line breaks around", 3, 4, "b", "[$`|$']", lines, 3, 1, "a\r\n[a\r\n|\r\nc]\r\nc"},
        {"start of a later line", 3, 4, "^b", "[$`]", twoLines, 4, 1, "ab\r\n[ab\r\n]c"},
        // "b" on its own matches these, "b" in "abc" does not: nothing is replaced.
        {"start of line inside a line", 3, 4, "^b", "[$`]", abc, 1, 1, abc},
        {"end of line inside a line", 3, 4, "b$", "[$`]", abc, 1, 1, abc},
        {"word boundary inside a word", 3, 4, "\\bb", "[$`]", abc, 1, 1, abc},
        {"negative lookahead", 3, 4, "b(?!c)", "[$`]", abc, 1, 1, abc},
        {"wildcard, text around", 2, 4, "b", "[$`|$']", abc, 1, 1, "a[a|c]c"},
        {"wildcard, group and match", 2, 4, "?c", "[$1|$&|$`]", abc, 1, 2, "a[b|bc|a]"},
        {"wildcard, start of a later line", 2, 2, "b", "[$`]", twoLines, 4, 1, "ab\r\n[ab\r\n]c"},
        {"wildcard, start of line inside a line", 2, 2, "b", "[$`]", abc, 1, 1, abc},
        {"wildcard, start of word inside a word", 2, 0, "b", "[$`]", abc, 1, 1, abc},
    };
    // Every road is tried with all eighteen cases, giving 108 rows.
    for (const char *road : {"Replace twice", "Replace on the selection", "Replace All", "stored replace",
                             "stored replace on the selection", "stored replace all"}) {
        for (const Case &c : cases) {
            QTest::addRow("%s: %s", road, c.name) << road << c.mode << c.anchor << c.pattern << c.replacement
                                                  << c.text << c.selStart << c.selLength << c.expected;
        }
    }
}

void TestSearchCommands::replaceRoadsAgree()
{
    QFETCH(QString, road);
    QFETCH(int, mode);
    QFETCH(int, anchor);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, expected);
    MainRoadFixture f;
    const bool onSelection = road.endsWith(QLatin1String("on the selection"));
    // Only the "on the selection" roads start with the case's text selected; the others start with
    // the caret at 0, so the first hit is found by searching Down.
    f.load(text, onSelection ? selStart : 0, onSelection ? selLength : 0);
    frmSearch &dialog = freshDialog();
    if (road.startsWith(QLatin1String("stored"))) {
        PowerButtonDespatcher despatcher(f.view, f.undo);
        f.commands.wireProcedures(despatcher.procedures);
        // .arg(pattern, replacement) fills %2 and %3 in one call; ReplaceAll is 1 only for stored
        // replace all, and the anchor goes to %5.
        const QString details = QStringLiteral("Mode=%1, Find=%2, MatchCase=0, Direction=D, WholeWords=0, "
                                               "SpecialChars=0, Replace=%3, SmartReplace=0, ReplaceAll=%4, "
                                               "Anchor=%5, DecimalSep=., GroupingSep=,")
                                    .arg(mode)
                                    .arg(pattern, replacement)
                                    .arg(int(road == QLatin1String("stored replace all")))
                                    .arg(anchor);
        despatcher.despatch(*modFactory::NewAction(
            modFactory::NewTool(QStringLiteral("edREP"), QStringLiteral("edREP"), QString(), true), CAction::dlgCustom,
            details));
    } else {
        ModalScript::next(QStringLiteral("frmSearch"), [&](QDialog &d) {
            dialog.findChild<QTabBar *>(QStringLiteral("TabStrip1"))->setCurrentIndex(mode - 1);
            dialog.setSearchText(pattern);
            dialog.cmbReplaceText()->setEditText(replacement);
            dialog.chkSpecialChars()->setChecked(false);
            d.findChild<QRadioButton *>(QStringLiteral("optSrchDown"))->setChecked(true);
            // The position choice exists only in the wildcard tab, so it is set only in mode 2.
            if (mode == 2)
                d.findChild<QRadioButton *>(QStringLiteral("optWildcardOptions(%1)").arg(anchor))->setChecked(true);
            if (road == QLatin1String("Replace All")) {
                d.findChild<QPushButton *>(QStringLiteral("cmdReplaceAll"))->click();
            } else {
                // "Replace twice" needs one press to select the hit and a second to replace it; on
                // the selection a single press replaces the hit that is already selected.
                const int presses = road == QLatin1String("Replace twice") ? 2 : 1;
                for (int k = 0; k < presses; ++k)
                    d.findChild<QPushButton *>(QStringLiteral("cmdReplace"))->click();
            }
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        f.commands.search().showSearch(true);
    }
    QCOMPARE(f.view.text(), expected);
    // Only the search's own words: no error.
    for (const QString &message : f.messages.texts()) {
        // "Text not found" or a count of replaced strings may appear, but any other message fails
        // the row and is printed.
        QVERIFY2(message.contains(QLatin1String("not found")) || message.contains(QLatin1String("replaced")),
                 qPrintable(message));
    }
}

QTEST_MAIN(TestSearchCommands)
#include "test_searchcommands.moc"
