// Bullet list, numbered list, line numbers and statistics from every road: the toolbox (the
// dialog shown), a right click (the dialog's remembered values) and PowerButton actions with
// each of their three dialog options.
#include "fixture.h"

#include "core/powerbuttons/storage/cpowerbuttonmethods.h"
#include "core/dialogs/base/modalscript.h"
#include "core/modfactory.h"
#include "core/settings/rememberedvalues.h"
#include "mainwindow/powerbar/powerbuttonbar.h"
#include "texttools/dialogs/dlgbullet.h"
#include "texttools/dialogs/dlgnumberstyle.h"
#include "texttools/dialogs/dlgnumlines.h"
#include "texttools/dialogs/frmstats.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// The list dialogs unloaded into the fixture's store, and the store emptied, so that the
// next use loads their defaults.
void freshDialogs()
{
    // The dialogs are unloaded before the store is emptied, so that their next showing reads the
    // emptied store and not the values kept in the loaded windows.
    DialogBase::single<dlgBullet>().unloadWindow();
    DialogBase::single<dlgNumberStyle>().unloadWindow();
    DialogBase::single<dlgNumLines>().unloadWindow();
    // The settings saved by one row, such as the pairs in rightClickUsesTheRememberedValues or the
    // PowerButton saved in powerButtonDialogOptions, must not reach the next row.
    SettingsStore::instance().remove(Settings::appName(), QString());
    RememberedValues::resetReported();
}

// The step of a dialog's showing: works its controls, then OK, Cancel or the close box.
using Step = std::function<void(QDialog &)>;

// Wraps a step that sets controls so that it ends by clicking cmdOK. powerButtonDialogOptions
// passes an empty work step, so the dialog is accepted on its default values.
Step okAfter(const std::function<void(QDialog &)> &work)
{
    return [work](QDialog &d) {
        work(d);
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    };
}

// Indexed 0, 1 and 2 in the token order liBUL, liNUM, liREN. cancelChangesNothing_data and
// powerButtonDialogOptions rely on this to turn a row into a dialog name.
const QString kDialog[] = {QStringLiteral("dlgBullet"), QStringLiteral("dlgNumberStyle"), QStringLiteral("dlgNumLines")};

} // namespace

class TestLists : public QObject {
    Q_OBJECT
private slots:
    // Registers the three list tools in gTools under their own tokens. gTools.Item(token) in the
    // PowerButton tests finds the tools through these registrations.
    void initTestCase()
    {
        Globals::buildConstants();
        gTools.clear();
        for (const char *token : {"liBUL", "liNUM", "liREN"})
            gTools.Add(modFactory::NewTool(QLatin1String(token), QLatin1String(token), QString(), true),
                       QLatin1String(token));
    }
    // Runs after every row, so saved PowerButtons, loaded dialogs and remembered values never
    // carry from one row into the next.
    void cleanup()
    {
        gPowerButtons.clear();
        freshDialogs();
    }

    void throughTheDialog_data();
    void throughTheDialog();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void rightClickUsesTheRememberedValues_data();
    void rightClickUsesTheRememberedValues();
    void powerButtonDialogOptions_data();
    void powerButtonDialogOptions();
    void storedWidthsAreBounded_data();
    void storedWidthsAreBounded();
    void statisticsOfTextAndSelection();
};

void TestLists::throughTheDialog_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedStart");
    // A selection of 0 and 0 works on the whole text. In the first row the blank line takes no
    // bullet, and b keeps its two leading spaces after "*" and the three spaces.
    QTest::addColumn<int>("expectedLength");

    // The dialogs as the steps below leave them: bullet "*" with 3 spaces; decimal with "."
    // from 3, tab, renumbering; line numbers from 10 by 10, blank lines numbered, no padding.
    QTest::newRow("liBUL, whole text") << "liBUL" << "a\r\n\r\n  b" << 0 << 0 << "*   a\r\n\r\n*     b" << 0 << 0;
    // The selection 4..7 covers "b\r\n", starting inside ab and ending at the start of cd. It is
    // widened to both lines from 3. Each line gains "*   ", so the result "*   ab\r\n*   cd" is 14
    // characters long.
    QTest::newRow("liBUL, selection widened") << "liBUL" << "x\r\nab\r\ncd\r\ny" << 4 << 3
                                              << "x\r\n*   ab\r\n*   cd\r\ny" << 3 << 14;
    // The old "7) " and "8) " are stripped and replaced by numbers counting up from 3.
    QTest::newRow("liNUM renumbers") << "liNUM" << "7) old\r\n8) older" << 0 << 0 << "3.\told\r\n4.\tolder" << 0 << 0;
    // The selection 6..18 runs from "1. a" into "2. c". The unnumbered "  b" takes no number, only
    // a tab in front of its own spaces, so c becomes 4. The new selection is 4+2+4+2+4 = 16
    // characters.
    QTest::newRow("liNUM, selection") << "liNUM" << "head\r\n1. a\r\n  b\r\n2. c" << 6 << 12
                                      << "head\r\n3.\ta\r\n\t  b\r\n4.\tc" << 6 << 16;
    // The old numbers 5 and 6 are replaced, and the blank line is numbered too, leaving "20 " with
    // its trailing space.
    QTest::newRow("liREN renumbers") << "liREN" << "5 a\r\n\r\n6 b" << 0 << 0 << "10 a\r\n20 \r\n30 b" << 0 << 0;
}

void TestLists::throughTheDialog()
{
    QFETCH(QString, token);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, expected);
    QFETCH(int, expectedStart);
    QFETCH(int, expectedLength);
    MainRoadFixture f;
    freshDialogs();
    f.load(text, selStart, selLength);
    ModalScript::Scope script;
    if (token == QLatin1String("liBUL")) {
        ModalScript::next(kDialog[0], okAfter([](QDialog &d) {
            auto &b = static_cast<dlgBullet &>(d);
            // In the expected texts, index 2 is the entry that yields the "*" bullet.
            b.cmbBulletChar->setCurrentIndex(2);
            b.txtSpaces->setText(QStringLiteral("3"));
            // Checking optTab[1] gives spaces instead of a tab, as the "*   " in the expected
            // texts shows.
            b.optTab[1]->setChecked(true);
        }));
    } else if (token == QLatin1String("liNUM")) {
        ModalScript::next(kDialog[1], okAfter([](QDialog &d) {
            auto &n = static_cast<dlgNumberStyle &>(d);
            n.txtStart->setText(QStringLiteral("3"));
            // In the expected texts, index 1 gives the "." after each number.
            n.cmbFollowChar->setCurrentIndex(1);
            n.chkRenumber->setChecked(true);
        }));
    } else {
        ModalScript::next(kDialog[2], okAfter([](QDialog &d) {
            auto &n = static_cast<dlgNumLines &>(d);
            n.txtStart->setText(QStringLiteral("10"));
            n.txtStep->setText(QStringLiteral("10"));
            // With blanks not ignored, the blank line in the liREN row takes the number 20.
            n.chkIgnoreBlanks->setChecked(false);
            n.chkPad->setChecked(false);
        }));
    }
    // The dispatch acts as a toolbox click, so the tool shows its dialog, and the scripted step
    // runs inside that modal showing.
    f.commands.despatcher().dispatch(token);
    // A count of 0 left means the dialog was shown and the scripted step was used.
    QCOMPARE(ModalScript::pending(), 0);
    // The OK click must have closed the dialog.
    QVERIFY(ModalScript::leftOpen().isEmpty());
    QCOMPARE(f.view.text(), expected);
    QCOMPARE(f.view.selStart(), expectedStart);
    QCOMPARE(f.view.selLength(), expectedLength);
    // List tools leave the status empty, unlike the option tools, which report what they did.
    QCOMPARE(f.host.status(), QString());
    // Each row builds a new fixture, so one run puts the tool's usage count at exactly 1.
    QCOMPARE(f.counter("Usage", token), QStringLiteral("1"));
    QVERIFY(f.messages.texts().isEmpty());
    // One undo step.
    f.commands.window().cmdUndo_Click();
    QCOMPARE(f.view.text(), text);
}

void TestLists::cancelChangesNothing_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<int>("dialog");
    QTest::addColumn<bool>("closeBox");
    // The row index doubles as the kDialog index, so i must follow the same token order.
    for (int i = 0; i < 3; ++i) {
        const char *token = i == 0 ? "liBUL" : i == 1 ? "liNUM" : "liREN";
        QTest::addRow("%s Cancel", token) << QString::fromLatin1(token) << i << false;
        QTest::addRow("%s close box", token) << QString::fromLatin1(token) << i << true;
    }
}

// In every row the dialog is dismissed without OK, so the loaded text and selection must come back
// untouched.
void TestLists::cancelChangesNothing()
{
    QFETCH(QString, token);
    QFETCH(int, dialog);
    QFETCH(bool, closeBox);
    MainRoadFixture f;
    freshDialogs();
    f.load(QStringLiteral("one\r\ntwo\r\nthree"), 2, 4);
    ModalScript::Scope script;
    ModalScript::next(kDialog[dialog], [closeBox](QDialog &d) {
        // A change that Cancel must not apply.
        QLineEdit *box = d.findChild<QLineEdit *>(QStringLiteral("txtSpaces"));
        // Only dlgBullet has txtSpaces. Both number dialogs change their start value instead.
        if (!box)
            box = d.findChild<QLineEdit *>(QStringLiteral("txtStart"));
        box->setText(QStringLiteral("9"));
        if (closeBox)
            d.close();
        else
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    });
    f.commands.despatcher().dispatch(token);
    QVERIFY(ModalScript::leftOpen().isEmpty());
    // A run would have widened the selection 2..6 to whole lines, so an unchanged selection also
    // shows that the tool did not run.
    QCOMPARE(f.view.text(), QStringLiteral("one\r\ntwo\r\nthree"));
    QCOMPARE(f.view.selStart(), 2);
    QCOMPARE(f.view.selLength(), 4);
    QCOMPARE(f.host.status(), QString());
    QVERIFY(f.messages.texts().isEmpty());
}

void TestLists::rightClickUsesTheRememberedValues_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QStringList>("stored"); // key, value, key, value...
    QTest::addColumn<QString>("expected");
    // PadChars 1 makes "-" plus its padding one character wider than the bullet, giving "- a".
    QTest::newRow("liBUL") << "liBUL" << "BulletList" << QStringList {"Character", "-", "Tab", "False", "PadChars", "1"}
                           << "- a\r\n- b";
    QTest::newRow("liBUL defaults") << "liBUL" << "BulletList" << QStringList {} << "\u2022\ta\r\n\u2022\tb";
    // Style 3 writes the numbers as roman numerals from iv, and FollowChar 2 puts ")" after them.
    // PadChars 5 pads "iv)" and "v)" to five characters, so a lines up under b.
    QTest::newRow("liNUM") << "liNUM" << "NumList"
                           << QStringList {"Style", "3", "StartNumber", "4", "FollowChar", "2", "Tab", "False",
                                           "PadChars", "5"}
                           << "iv)  a\r\nv)   b";
    QTest::newRow("liNUM defaults") << "liNUM" << "NumList" << QStringList {} << "1\ta\r\n2\tb";
    // Pad aligns the numbers to the widest one, so "8" takes an extra space and the two texts line
    // up behind "11".
    QTest::newRow("liREN") << "liREN" << "NumLines"
                           << QStringList {"Start", "8", "Step", "3", "Pad", "True", "RangeRight", "True"}
                           << "8  a\r\n11 b";
    QTest::newRow("liREN defaults") << "liREN" << "NumLines" << QStringList {} << "1 a\r\n2 b";
}

void TestLists::rightClickUsesTheRememberedValues()
{
    QFETCH(QString, token);
    QFETCH(QString, section);
    QFETCH(QStringList, stored);
    QFETCH(QString, expected);
    MainRoadFixture f;
    freshDialogs();
    // The loop reads key and value pairs, and a trailing key without a value is skipped. An empty
    // list saves nothing, so the tool falls back to its defaults.
    for (int i = 0; i + 1 < stored.size(); i += 2)
        Settings::save(section, stored.at(i), stored.at(i + 1));
    f.load(QStringLiteral("a\r\nb"));
    ModalScript::Scope script;
    ToolDespatcher &d = f.commands.despatcher();
    // Marking the press as a right click makes the dispatch skip the dialog and use the remembered
    // values.
    d.mousePressed(true);
    d.dispatch(token);
    QVERIFY(ModalScript::unscripted().isEmpty()); // no dialog was shown
    QCOMPARE(f.view.text(), expected);
    QVERIFY(f.messages.texts().isEmpty());
}

void TestLists::powerButtonDialogOptions_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("dialogShown");

    // Option 0 shows the dialog (the step presses OK on the defaults); 1 uses the stored
    // settings; 2 the dialog's remembered values (its defaults here).
    QTest::newRow("liNUM 0") << "liNUM" << 0 << "Start=5, Style=1" << "1\ta\r\n2\tb" << true;
    // Style 1 writes letters, so Start 5 gives e. FollowChar 2 puts ")" after it, and Spaces 4
    // pads "e)" to four characters.
    QTest::newRow("liNUM 1") << "liNUM" << 1 << "Style=1, Start=5, Renumber=1, FollowChar=2, Tab=False, Spaces=4"
                             << "e)  a\r\nf)  b" << false;
    QTest::newRow("liNUM 2") << "liNUM" << 2 << "Style=1, Start=5" << "1\ta\r\n2\tb" << false;
    QTest::newRow("liBUL 0") << "liBUL" << 0 << "Bullet=*" << "\u2022\ta\r\n\u2022\tb" << true;
    QTest::newRow("liBUL 1") << "liBUL" << 1 << "Bullet=>>, Tab=False, Spaces=2" << ">>  a\r\n>>  b" << false;
    QTest::newRow("liBUL 2") << "liBUL" << 2 << "Bullet=*" << "\u2022\ta\r\n\u2022\tb" << false;
    QTest::newRow("liREN 0") << "liREN" << 0 << "Start=7" << "1 a\r\n2 b" << true;
    // Pad widens 9 to the width of 10. Blank lines would be numbered, but the text "a\r\nb" has
    // none.
    QTest::newRow("liREN 1, blank lines numbered")
        << "liREN" << 1 << "Start=9, Step=1, Every=1, IgnoreBlanks=0, Renumber=0, Pad=1, RangeRight=False"
        << "9  a\r\n10 b" << false;
    QTest::newRow("liREN 2") << "liREN" << 2 << "Start=7" << "1 a\r\n2 b" << false;
}

void TestLists::powerButtonDialogOptions()
{
    QFETCH(QString, token);
    QFETCH(int, option);
    QFETCH(QString, details);
    QFETCH(QString, expected);
    QFETCH(bool, dialogShown);
    MainRoadFixture f;
    freshDialogs();
    // The bar gets its own despatcher. wireProcedures connects the fixture's commands to that
    // despatcher's procedures, so actions run against the same view and undo stack.
    PowerButtonBar bar(f.commands.despatcher(), f.view, f.undo);
    f.commands.wireProcedures(bar.despatcher().procedures);
    CPowerButton button;
    button.setName(QStringLiteral("Lists"));
    button.Add(modFactory::NewAction(gTools.Item(token), option, details));
    // The button is saved into slot 3 and every slot is read back from the settings, so the action
    // passes through the stored form before it runs.
    gPBMethods.SavePBSettings(button, 3);
    gPowerButtons.clear();
    for (int n = 1; n <= PowerButtonCount; ++n) {
        auto b = std::make_shared<CPowerButton>();
        gPowerButtons.Add(b, n);
        gPBMethods.ReadPBSettings(*b, n);
    }
    f.load(QStringLiteral("a\r\nb"));

    ModalScript::Scope script;
    const int dialog = token == QLatin1String("liBUL") ? 0 : token == QLatin1String("liNUM") ? 1 : 2;
    // A step is scripted in every row, even where no dialog should appear, so that an unexpected
    // showing is still closed with OK.
    ModalScript::next(kDialog[dialog], okAfter([](QDialog &) {}));
    // Clicks are counted from 0, so index 2 runs the button read into slot 3.
    bar.imgPower_Click(2);
    // Where the dialog is not shown, the scripted step is left unused, so 1 remains pending.
    QCOMPARE(ModalScript::pending(), dialogShown ? 0 : 1);
    QVERIFY(ModalScript::unscripted().isEmpty());
    QCOMPARE(f.view.text(), expected);
    QVERIFY(f.messages.texts().isEmpty());
    QCOMPARE(f.counter("PBUsage", token), QStringLiteral("1"));
}

void TestLists::storedWidthsAreBounded_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("details");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("lineLength"); // of the first line of the result
    // The pad is clamped to 255, so the first line is 255 characters of number and padding plus
    // the single "x", 256 in all.
    QTest::newRow("liNUM pad above 255 counts as 255")
        << "liNUM" << "Start=1, Style=0, FollowChar=1, Tab=False, Spaces=2147483647, Renumber=0" << 12000 << 256;
    QTest::newRow("liNUM negative pad counts as 1")
        << "liNUM" << "Start=1, Style=0, FollowChar=1, Tab=False, Spaces=-4, Renumber=0" << 12000 << 2;
    QTest::newRow("liBUL negative spaces count as 0") << "liBUL" << "Bullet=*, Tab=False, Spaces=-5" << 12000 << 2;
    // The spaces stop at 65,535, so the first line is "*", 65,535 spaces and "x", 65,537
    // characters. Three lines keep the text small.
    QTest::newRow("liBUL spaces above 65,535") << "liBUL" << "Bullet=*, Tab=False, Spaces=2147483647" << 3 << 65537;
    QTest::newRow("liREN huge start and step")
        << "liREN" << "Start=2147483647, Step=2147483647, Every=0, IgnoreBlanks=1, Renumber=0, Pad=1, RangeRight=True"
        << 12000 << 16;
}

// Numbers from a stored action are taken as stored but never build more than the engine's
// bounds (a pad of 2,147,483,647 over 12,000 lines used to build hundreds of megabytes).
void TestLists::storedWidthsAreBounded()
{
    QFETCH(QString, token);
    QFETCH(QString, details);
    QFETCH(int, lines);
    QFETCH(int, lineLength);
    MainRoadFixture f;
    PowerButtonBar bar(f.commands.despatcher(), f.view, f.undo);
    f.commands.wireProcedures(bar.despatcher().procedures);
    QStringList text;
    // Builds a text of the given count of one-character lines "x", so any growth in a line's
    // length comes from the prefix alone.
    for (int i = 0; i < lines; ++i)
        text.append(QStringLiteral("x"));
    f.load(text.join(QStringLiteral("\r\n")));
    CPowerButton button;
    button.Add(modFactory::NewAction(gTools.Item(token), 1, details));
    // The stored action runs straight through the bar's despatcher, with no button click and no
    // dialog. Option 1 reads every value from details.
    bar.despatcher().despatch(*button.Item(1));
    QVERIFY(f.messages.texts().isEmpty());
    const QString result = f.view.text();
    QCOMPARE(int(result.indexOf(QStringLiteral("\r\n"))), lineLength);
    // The number of line breaks must stay at lines - 1, so the prefixes add no lines.
    QCOMPARE(int(result.count(QStringLiteral("\r\n"))), lines - 1);
}

void TestLists::statisticsOfTextAndSelection()
{
    MainRoadFixture f;
    // The selection 0..5 covers "Hello".
    f.load(QStringLiteral("Hello world. Bye."), 0, 5);
    ModalScript::Scope script;
    QStringList words;
    ModalScript::next(QStringLiteral("frmStats"), [&words](QDialog &d) {
        // Row 5 of lvwStats holds the word counts: the label, the count for the whole text and the
        // count for the selection.
        QTreeWidgetItem *row = d.findChild<QTreeWidget *>(QStringLiteral("lvwStats"))->topLevelItem(5);
        words = QStringList {row->text(0), row->text(1), row->text(2)};
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("cmdClose")), Qt::LeftButton);
    });
    f.commands.despatcher().dispatch(QStringLiteral("chSTAT"));
    // The whole text has 3 words and the selection "Hello" has 1.
    QCOMPARE(words, (QStringList {"Words", "3", "1"}));
    // The statistics dialog only reports, so the text and the 5-character selection stay as
    // loaded.
    QCOMPARE(f.view.text(), QStringLiteral("Hello world. Bye."));
    QCOMPARE(f.view.selLength(), 5);
    QCOMPARE(f.host.status(), QString());
    QCOMPARE(f.counter("Usage", "chSTAT"), QStringLiteral("1"));
}

QTEST_MAIN(TestLists)
#include "test_lists.moc"
