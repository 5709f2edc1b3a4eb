/*
 * Exercises the PowerButton bar without a window. `store` saves buttons through `gPBMethods`, and
 * `loadButtons` reads them back into `gPowerButtons`. They are then run through
 * `PowerButtonBar::imgPower_Click`, or through the bar's own despatcher. Each case starts from
 * deleted settings files and a fresh `MemoryTextView`, `cUndo`, `ToolDespatcher` and
 * `PowerButtonBar`, whose procedures `wire` replaces with lambdas that append to `m_log`, so the
 * order of calls is checked as a list of strings. Usage counters are read back with `counter`, and
 * expected error texts are built with `report`; `initTestCase` must run first, pointing the
 * settings at a temporary directory and filling `gTools` with the tokens used below.
 */
#include "core/powerbuttons/storage/cpowerbuttonmethods.h"
#include "core/cundo.h"
#include "core/gen_procs.h"
#include "core/globals.h"
#include "core/mainwindowhost.h"
#include "core/modfactory.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/text/textview.h"
#include "core/platform/vb/vbconvert.h"
#include "core/powerbuttons/face/powerbuttonface.h"
#include "mainwindow/powerbar/powerbuttonbar.h"
#include "mainwindow/commands/tooldespatcher.h"

#include <QImage>
#include <QTemporaryDir>
#include <QSettings>
#include <QTest>

#include <memory>

namespace {

using Actions = QList<QStringList>; // token, dialog option, details

// Message texts join their lines with CR LF, so both the empty-button text and the refused-chain
// text are checked with this separator.
const QString kCrLf = QStringLiteral("\r\n");

// Saves a button through the storage, as the editor does.
void store(int number, const QString &name, const Actions &actions)
{
    // A new button each call, so the stored button holds exactly the given actions. `a.at(1)` goes
    // through `toInt`, and `a.value(2)` gives empty details when a row has only token and option.
    CPowerButton b;
    b.setName(name);
    for (const QStringList &a : actions)
        b.Add(modFactory::NewAction(gTools.Item(a.at(0)), a.at(1).toInt(), a.value(2)));
    // The number here is 1-based, the same numbering `loadButtons` reads with.
    gPBMethods.SavePBSettings(b, number);
}

// Reads the eight buttons back from the store, as the start-up does.
void loadButtons()
{
    // `gPowerButtons` is global, so it is emptied first to keep buttons of an earlier case out.
    gPowerButtons.clear();
    // Buttons are numbered 1 to `PowerButtonCount`, while `imgPower_Click` takes a 0-based index:
    // button 4 is clicked as index 3.
    for (int n = 1; n <= PowerButtonCount; ++n) {
        auto button = std::make_shared<CPowerButton>();
        gPowerButtons.Add(button, n);
        gPBMethods.ReadPBSettings(*button, n);
    }
}

// Returns the stored value as text; a counter never written compares equal to an empty string,
// which the tests use for "not counted".
QString counter(const QString &section, const QString &token)
{
    return SettingsStore::instance().get(Settings::statsAppName(), section, token);
}

// Builds the error text expected from a failure in `PowerButtonDespatcher` on the main form, with
// its error number: 13 with "Type mismatch", 6 with "Overflow", 9 for a button number outside 1 to
// 8.
QString report(const QString &description, int number)
{
    return Gen_Procs::errorReportText(QStringLiteral("frmMain"), QStringLiteral("PowerButtonDespatcher"),
                                      description, number);
}

// The bounding box of the white pixels of a face.
QRect whiteBox(const QPixmap &pm)
{
    // Converting to ARGB32 lets `pixelColor` read every pixel the same way, whatever format the
    // pixmap came in.
    const QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
    // Uniting an empty rectangle with a 1x1 rectangle gives that rectangle, so the box grows pixel
    // by pixel; with no white pixel it stays empty.
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // White means all three channels above 200, so pale edge pixels of the symbol are left
            // out of the box.
            if (c.red() > 200 && c.green() > 200 && c.blue() > 200)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

} // namespace

// Each private slot is one case that QTest runs between `init` and `cleanup`; a `_data` slot
// supplies the rows for the slot of the same name.
class TestPowerBar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dialogOptions_data();
    void dialogOptions();
    void countersPerAction();
    void countersReachTheFileWhenTheButtonEnds();
    void buttonWithoutActions();
    void runAnotherButton_data();
    void runAnotherButton();
    void chainsRefused_data();
    void chainsRefused();
    void buttonRunTwiceIsNoCycle();
    void storedSettings_data();
    void storedSettings();
    void badSettingReportedLaterActionsRun();
    void storedSettingsUndoneAlone();
    void tooltips_data();
    void tooltips();
    void repeatAfterPowerButton();
    void altKeysAndRightClick();
    void facePaintsSymbolAtOffset();

private:
    // Replaces the command procedures and the bar's window hooks with logging lambdas; it needs
    // `m_despatcher` and `m_bar` to exist.
    void wire();

    // Holds both the config and data directories for the whole run and lives as long as the test
    // object.
    QTemporaryDir m_dir;
    std::unique_ptr<MemoryTextView> m_view;
    std::unique_ptr<cUndo> m_undo;
    // The despatcher is built on `m_view` and `m_undo`, and the bar on all three, so `cleanup`
    // resets the bar before the despatcher.
    std::unique_ptr<ToolDespatcher> m_despatcher;
    std::unique_ptr<PowerButtonBar> m_bar;
    // Calls made by the logging lambdas, in order; most cases compare the whole list.
    QStringList m_log;
};

void TestPowerBar::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Set before anything reads settings, so every file the store writes lands in the temporary
    // directory.
    qputenv("MURVANE_CONFIG_DIR", m_dir.path().toLocal8Bit());
    qputenv("MURVANE_DATA_DIR", m_dir.path().toLocal8Bit());
    Globals::buildConstants();
    // Rebuilt from the fixed list below. The third field marks tools with a dialog, which decides
    // how options 1 and 2 are handled (see `dialogOptions_data`); `xxNEW` has no stored-settings
    // handler.
    gTools.clear();
    struct T {
        const char *token, *name;
        bool dialog;
    };
    for (const T &t : {T {"ccUPP", "UPPER CASE", false}, T {"ccLOW", "lower case", false},
                       T {"foIND", "Indent", true}, T {"foUNI", "Unindent", true}, T {"foWRP", "Word wrap", true},
                       T {"foREM", "Remove extra lines", true}, T {"foCOL", "Columns", true},
                       T {"liBUL", "Bullet list", true}, T {"liNUM", "Numbered list", true},
                       T {"liREN", "Line numbers", true}, T {"edSRC", "Search", true},
                       T {"edREP", "Replace", true}, T {"chSPE", "Spelling", true}, T {"chGRA", "Grammar", true},
                       T {"pbPBT", "Run PowerButton", true}, T {"xxNEW", "Newer tool", true},
                       T {"toolNULL", "No tool", false}})
        gTools.Add(modFactory::NewTool(QLatin1String(t.name), QLatin1String(t.token), QString(), t.dialog),
                   QLatin1String(t.token));
}

void TestPowerBar::init()
{
    SettingsStore &s = SettingsStore::instance();
    // Reload, delete both settings files, reload again: the store then holds no values cached from
    // the previous case and finds no file on disk.
    s.reload();
    QFile::remove(s.fileName(QStringLiteral("Murvane")));
    QFile::remove(s.fileName(Settings::statsAppName()));
    s.reload();
    m_log.clear();
    m_view = std::make_unique<MemoryTextView>();
    // Two lines joined by CR LF. Cases check that this text is untouched when nothing ran, or
    // upper-cased once `ccUPP` ran.
    m_view->setText(QStringLiteral("one\r\ntwo"));
    m_undo = std::make_unique<cUndo>();
    m_despatcher = std::make_unique<ToolDespatcher>(*m_view, *m_undo);
    // `wire` must come after this line, because it reaches into `m_bar->despatcher().procedures`.
    m_bar = std::make_unique<PowerButtonBar>(*m_despatcher, *m_view, *m_undo);
    wire();
    // An empty status line lets `storedSettingsUndoneAlone` and `repeatAfterPowerButton` check
    // what is shown afterwards.
    setStatusLine(QString());
}

void TestPowerBar::cleanup()
{
    // The bar refers to the despatcher, so it goes first; the global button list is emptied for
    // the next case.
    m_bar.reset();
    m_despatcher.reset();
    gPowerButtons.clear();
}

// Test doubles of the command procedures: each writes what it was given to the log.
void TestPowerBar::wire()
{
    ToolDespatcher &d = *m_despatcher;
    // `ccUPP` also changes the text, so cases can see in the view whether it ran, and what undo
    // restores.
    d.setProcedure(QStringLiteral("ccUPP"), QStringLiteral("doUpperCase"), [this] {
        m_log << QStringLiteral("ccUPP");
        m_view->setText(m_view->text().toUpper());
    });
    d.setProcedure(QStringLiteral("ccLOW"), QStringLiteral("doLowerCase"), [this] { m_log << QStringLiteral("ccLOW"); });
    // These log whether `AltAction` was set when the dispatcher called them. "remembered" matches
    // option 2 and "dialog" matches option 0 in `dialogOptions_data`.
    for (const char *t : {"foIND", "foWRP"}) {
        const QString token = QLatin1String(t);
        d.setProcedure(token, token, [this, token] {
            m_log << token + QLatin1String(m_despatcher->AltAction ? " remembered" : " dialog");
        });
    }
    // These replace what the bar's despatcher calls when an action's details are used as stored
    // settings (option 1). Each logs its arguments, with true and false printed as 1 and 0.
    PowerButtonDespatcher::Procedures &p = m_bar->despatcher().procedures;
    p.doIndent = [this](bool from, qint32 radio, qint32 spaces, const QString &text) {
        m_log << QStringLiteral("doIndent %1 %2 %3 [%4]").arg(from).arg(radio).arg(spaces).arg(text);
        // The two added spaces make the indent visible in the text, which
        // `storedSettingsUndoneAlone` checks and then undoes.
        m_view->setText(QStringLiteral("  ") + m_view->text());
    };
    p.doRemoveLines = [this](bool, bool single, bool multiple) {
        m_log << QStringLiteral("doRemoveLines %1 %2").arg(single).arg(multiple);
    };
    p.doNumberList = [this](bool, qint32 start, qint32 style, qint32 follow, bool tab, qint32 spaces, bool renumber) {
        m_log << QStringLiteral("doNumberList %1 %2 %3 %4 %5 %6").arg(start).arg(style).arg(follow).arg(tab).arg(spaces).arg(renumber);
    };
    p.doLineNumbers = [this](bool, qint32 start, qint32 step, qint32 every, bool blanks, bool renumber, bool pad, bool right) {
        m_log << QStringLiteral("doLineNumbers %1 %2 %3 %4 %5 %6 %7")
                     .arg(start).arg(step).arg(every).arg(blanks).arg(renumber).arg(pad).arg(right);
    };
    p.doSearchAction = [this](bool replace, const CAction &action) {
        m_log << QStringLiteral("doSearchAction %1 %2").arg(replace).arg(action.Details());
    };
    p.doCheckGrammar = [this](bool, qint32 langID) { m_log << QStringLiteral("doCheckGrammar %1").arg(langID); };
    // The bar's hooks into the window: focus back to the text, open the editor, repaint a face.
    // Logging them shows when each is reached, relative to the actions.
    m_bar->focusText = [this] { m_log << QStringLiteral("focus"); };
    m_bar->editPowerButton = [this](int index) { m_log << QStringLiteral("edit %1").arg(index); };
    m_bar->initIcon = [this](int index) { m_log << QStringLiteral("initIcon %1").arg(index); };
}

void TestPowerBar::dialogOptions_data()
{
    // Rows vary the dialog option (0, 1, 2 or unknown) and whether the tool has a dialog. `usage`
    // is the expected "Usage" count, empty when the action was skipped.
    QTest::addColumn<QString>("token");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("usage"); // "Usage" count afterwards

    const QStringList focus {QStringLiteral("focus")};
    QTest::newRow("0 prompts through the dispatcher")
        << "foIND" << 0 << "RadioButton=1, Spaces=2, Text=" << QStringList {"foIND dialog", "focus"} << "1";
    QTest::newRow("1 uses the stored settings")
        << "foIND" << 1 << "RadioButton=3, Spaces=4, Text=>> " << QStringList {"doIndent 1 3 4 [>> ]", "focus"} << "1";
    QTest::newRow("2 uses the remembered values")
        << "foIND" << 2 << "" << QStringList {"foIND remembered", "focus"} << "1";
    // Option 7 runs nothing, yet `dialogOptions` still expects `PBUsage` and `TotPBUsage` at 1
    // while "Usage" stays unset; focus still returns.
    QTest::newRow("unknown option is skipped") << "foIND" << 7 << "" << focus << "";
    // For a tool without a dialog, options 1 and 2 both just run its procedure, and the details
    // are ignored.
    QTest::newRow("tool without a dialog, option 1") << "ccLOW" << 1 << "x=1" << QStringList {"ccLOW", "focus"} << "1";
    QTest::newRow("tool without a dialog, option 2") << "ccLOW" << 2 << "" << QStringList {"ccLOW", "focus"} << "1";
}

void TestPowerBar::dialogOptions()
{
    QFETCH(QString, token);
    QFETCH(int, option);
    QFETCH(QString, details);
    QFETCH(QStringList, log);
    QFETCH(QString, usage);
    ScopedScriptedMessages msgs;
    store(4, QStringLiteral("Four"), {{token, QString::number(option), details}});
    loadButtons();
    // Set to another tool first, so the check below proves the click replaced it with "PB" plus
    // the 0-based index.
    m_despatcher->LastTool = QStringLiteral("ccUPP");

    // Index 3 is button 4, the one stored above.
    m_bar->imgPower_Click(3);

    QCOMPARE(m_log, log);
    QCOMPARE(msgs.texts(), QStringList());
    // `AltAction` is expected to be false after the run whichever option ran, including option 2,
    // which set it for the call.
    QVERIFY(!m_despatcher->AltAction);
    QCOMPARE(m_despatcher->LastTool, QStringLiteral("PB3"));
    QCOMPARE(counter(QStringLiteral("PBUsage"), token), QStringLiteral("1"));
    QCOMPARE(counter(QStringLiteral("TotPBUsage"), token), QStringLiteral("1"));
    QCOMPARE(counter(QStringLiteral("Usage"), token), usage);
    QCOMPARE(counter(QStringLiteral("TotUsage"), token), usage);
}

void TestPowerBar::countersPerAction()
{
    ScopedScriptedMessages msgs;
    // `ccUPP` appears twice in the button, so each click adds 2 to its counters (two clicks give
    // 4), while `foIND` adds 1 per click (2).
    store(1, QStringLiteral("Three"), {{"ccUPP", "0"}, {"foIND", "1", "RadioButton=1, Spaces=2, Text="}, {"ccUPP", "0"}});
    loadButtons();
    m_bar->imgPower_Click(0);
    m_bar->imgPower_Click(0);
    QCOMPARE(counter(QStringLiteral("PBUsage"), QStringLiteral("ccUPP")), QStringLiteral("4"));
    QCOMPARE(counter(QStringLiteral("TotPBUsage"), QStringLiteral("ccUPP")), QStringLiteral("4"));
    QCOMPARE(counter(QStringLiteral("PBUsage"), QStringLiteral("foIND")), QStringLiteral("2"));
    QCOMPARE(counter(QStringLiteral("Usage"), QStringLiteral("ccUPP")), QStringLiteral("4"));
    QCOMPARE(counter(QStringLiteral("Usage"), QStringLiteral("foIND")), QStringLiteral("2"));
    QCOMPARE(counter(QStringLiteral("TotUsage"), QStringLiteral("foIND")), QStringLiteral("2"));

    // A stored count that is not a number starts again.
    SettingsStore::instance().save(Settings::statsAppName(), QStringLiteral("PBUsage"), QStringLiteral("ccUPP"),
                                   QStringLiteral("lots"));
    // With "lots" stored, this click's two `ccUPP` actions give 2, not 6: an unreadable count
    // restarts from zero.
    m_bar->imgPower_Click(0);
    QCOMPARE(counter(QStringLiteral("PBUsage"), QStringLiteral("ccUPP")), QStringLiteral("2"));
    QCOMPARE(msgs.texts(), QStringList());
}

void TestPowerBar::countersReachTheFileWhenTheButtonEnds()
{
    // What another program (Naverlin) reads: the file's bytes on disk (a QSettings of this
    // process would share the store's unwritten values).
    const auto onDisk = [](const QString &key) {
        const QString path = SettingsStore::instance().fileName(Settings::statsAppName());
        QTemporaryDir copyDir;
        const QString copy = copyDir.filePath(QStringLiteral("copy.ini"));
        // A missing file gives an empty string, which is what the second action is expected to see
        // while the button is still running.
        if (!QFile::copy(path, copy))
            return QString();
        return QSettings(copy, QSettings::IniFormat).value(key).toString();
    };
    // Kept if the `ccLOW` lambda never ran, so the comparison below also proves it was called.
    QString duringRun = QStringLiteral("not asked");
    // `ccLOW` is the second action, so by then `ccUPP` has already been counted in the store; the
    // file must not show it yet.
    m_despatcher->setProcedure(QStringLiteral("ccLOW"), QStringLiteral("doLowerCase"),
                               [&] { duringRun = onDisk(QStringLiteral("PBUsage/ccUPP")); });
    store(1, QStringLiteral("Two"), {{"ccUPP", "0"}, {"ccLOW", "0"}});
    loadButtons();
    m_bar->imgPower_Click(0);
    // Written once, after the last action, not once per counter.
    QCOMPARE(duringRun, QString());
    // After the click returns, the file holds the counters of both actions in every section.
    QCOMPARE(onDisk(QStringLiteral("PBUsage/ccUPP")), QStringLiteral("1"));
    QCOMPARE(onDisk(QStringLiteral("TotPBUsage/ccLOW")), QStringLiteral("1"));
    QCOMPARE(onDisk(QStringLiteral("Usage/ccLOW")), QStringLiteral("1"));
}

void TestPowerBar::buttonWithoutActions()
{
    ScopedScriptedMessages msgs;
    // Button 3 (index 2) has no actions. One information message titled with its 1-based number is
    // expected, and nothing else happens.
    store(3, QStringLiteral("Empty"), {});
    loadButtons();
    m_despatcher->LastTool = QStringLiteral("ccUPP");
    m_bar->imgPower_Click(2);
    QCOMPARE(msgs.shown().size(), 1);
    QCOMPARE(msgs.shown().at(0).title, QStringLiteral("PowerButton 3"));
    QCOMPARE(msgs.shown().at(0).icon, Msg::Icon::Information);
    QCOMPARE(msgs.shown().at(0).text, QStringLiteral("There are no actions defined for this PowerButton") + kCrLf + kCrLf
                                          + QStringLiteral("Right-click the PowerButton to define a series of actions"));
    QCOMPARE(m_log, QStringList()); // no focus change
    // `LastTool` keeps its earlier value and undo gets no entry, so an empty button is not
    // recorded as the last tool.
    QCOMPARE(m_despatcher->LastTool, QStringLiteral("ccUPP"));
    QCOMPARE(m_undo->position(), 0);
}

void TestPowerBar::runAnotherButton_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("error");

    // `ran`: the outer `foIND` (option 2), the inner button's `ccUPP`, then focus once for the
    // inner and once for the outer button. `refused`: the inner button never runs, but the outer
    // still returns focus.
    const QStringList ran {"foIND remembered", "ccUPP", "focus", "focus"};
    const QStringList refused {"foIND remembered", "focus"};
    QTest::newRow("3") << "3" << ran << "";
    // 3.5 - 1 = 2.5 rounds half to even to 2, index 2 being button 3. 2.6 rounds to 3, index 2
    // again, so both rows run button 3.
    QTest::newRow("half to even: 3.5 - 1 = 2.5 gives index 2") << "3.5" << ran << "";
    QTest::newRow("2.6 rounds to button 3") << "2.6" << ran << "";
    // 9 and 0 fall outside 1 to 8 and are reported with number 9. Text that is not a number, or a
    // missing `PowerButton` key, is a Type mismatch (13).
    QTest::newRow("9 names no button") << "9" << refused
                                        << report("There is no PowerButton 9 (PowerButtons are numbered 1 to 8)", 9);
    QTest::newRow("0 names no button") << "0" << refused
                                        << report("There is no PowerButton 0 (PowerButtons are numbered 1 to 8)", 9);
    QTest::newRow("not a number") << "three" << refused << report("Type mismatch", 13);
    QTest::newRow("missing") << "" << refused << report("Type mismatch", 13);
}

void TestPowerBar::runAnotherButton()
{
    QFETCH(QString, value);
    QFETCH(QStringList, log);
    QFETCH(QString, error);
    ScopedScriptedMessages msgs;
    store(1, QStringLiteral("Outer"),
          {{"foIND", "2"}, {"pbPBT", "1", value.isEmpty() ? QString() : QStringLiteral("PowerButton=") + value}});
    store(3, QStringLiteral("Inner"), {{"ccUPP", "0"}});
    loadButtons();

    m_bar->imgPower_Click(0);

    QCOMPARE(m_log, log); // the inner button runs; no editor opens
    QCOMPARE(msgs.texts(), error.isEmpty() ? QStringList() : QStringList {error});
    // `LastTool` names the button clicked (index 0), not the inner one it ran.
    QCOMPARE(m_despatcher->LastTool, QStringLiteral("PB0"));
    // `pbPBT` is counted once even when its target is refused.
    QCOMPARE(counter(QStringLiteral("PBUsage"), QStringLiteral("pbPBT")), QStringLiteral("1"));
    QCOMPARE(counter(QStringLiteral("Usage"), QStringLiteral("pbPBT")), QStringLiteral("1"));
}

void TestPowerBar::chainsRefused_data()
{
    QTest::addColumn<Actions>("button1");
    QTest::addColumn<Actions>("button2");
    QTest::addColumn<Actions>("button3");
    QTest::addColumn<QString>("chain");

    const QStringList upp {"ccUPP", "0"};
    const QStringList run1 {"pbPBT", "1", "PowerButton=1"};
    const QStringList run2 {"pbPBT", "1", "PowerButton=2"};
    const QStringList run3 {"pbPBT", "1", "PowerButton=3"};
    // Each row contains a cycle: button 1 running itself; 1 to 2 and back to 1; or 1 to 2 to 3 and
    // back to 2, a circle that button 1 itself is not part of. `chain` is the expected path joined
    // with arrows.
    QTest::newRow("itself") << Actions {upp, run1} << Actions {} << Actions {} << "PowerButton 1 \u2192 PowerButton 1";
    QTest::newRow("through another") << Actions {upp, run2} << Actions {upp, run1} << Actions {}
                                     << "PowerButton 1 \u2192 PowerButton 2 \u2192 PowerButton 1";
    QTest::newRow("a later circle") << Actions {upp, run2} << Actions {upp, run3} << Actions {run2}
                                    << "PowerButton 1 \u2192 PowerButton 2 \u2192 PowerButton 3 \u2192 PowerButton 2";
}

void TestPowerBar::chainsRefused()
{
    QFETCH(Actions, button1);
    QFETCH(Actions, button2);
    QFETCH(Actions, button3);
    QFETCH(QString, chain);
    ScopedScriptedMessages msgs;
    store(1, QStringLiteral("One"), button1);
    store(2, QStringLiteral("Two"), button2);
    store(3, QStringLiteral("Three"), button3);
    loadButtons();
    m_despatcher->LastTool = QStringLiteral("ccLOW");

    // The whole chain is refused before any action runs. Even `ccUPP`, which comes first in
    // buttons 1 and 2, leaves no counter and no change to the text, and `LastTool` keeps `ccLOW`.
    m_bar->imgPower_Click(0);

    QCOMPARE(msgs.shown().size(), 1);
    QCOMPARE(msgs.shown().at(0).title, QStringLiteral("PowerButton 1"));
    QCOMPARE(msgs.shown().at(0).icon, Msg::Icon::Exclamation);
    QVERIFY2(msgs.lastText().contains(kCrLf + chain + kCrLf), qPrintable(msgs.lastText()));
    QCOMPARE(m_log, QStringList()); // nothing ran
    QCOMPARE(counter(QStringLiteral("PBUsage"), QStringLiteral("ccUPP")), QString());
    QCOMPARE(m_view->text(), QStringLiteral("one\r\ntwo"));
    QCOMPARE(m_despatcher->LastTool, QStringLiteral("ccLOW"));
}

void TestPowerBar::buttonRunTwiceIsNoCycle()
{
    ScopedScriptedMessages msgs;
    // Button 2 is reached twice by separate actions, which is not a cycle: each run logs `ccLOW`
    // and focus, and the outer run adds a last focus.
    store(1, QStringLiteral("One"), {{"pbPBT", "1", "PowerButton=2"}, {"pbPBT", "1", "PowerButton=2"}});
    store(2, QStringLiteral("Two"), {{"ccLOW", "0"}});
    loadButtons();
    m_bar->imgPower_Click(0);
    QCOMPARE(m_log, (QStringList {"ccLOW", "focus", "ccLOW", "focus", "focus"}));
    QCOMPARE(msgs.texts(), QStringList());
}

void TestPowerBar::storedSettings_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("error");

    // Expected when the despatcher has no stored-settings handler for a tool, with the tool's name
    // and token, reported with `NoHandlerError`.
    const QString noHandler = QStringLiteral("No handler for Tool '%1' (%2)");
    const int code = PowerButtonDespatcher::NoHandlerError;
    // Only "1" reads as true here, so `Single=1` gives 1 and `Multiple=True` gives 0.
    QTest::newRow("foREM: True only for 1") << "foREM" << "Single=1, Multiple=True"
                                             << QStringList {"doRemoveLines 1 0"} << "";
    // `Tab=false` gives 0 and `Renumber=-1` gives 1.
    QTest::newRow("liNUM") << "liNUM" << "Start=3, Style=2, FollowChar=1, Tab=false, Spaces=4, Renumber=-1"
                           << QStringList {"doNumberList 3 2 1 0 4 1"} << "";
    // Keys are read in the handler's own order, so `Start` fails first: 99999999999 does not fit a
    // `qint32`, and the report is Overflow (6) rather than a Type mismatch for `Style=x`.
    QTest::newRow("liNUM keys in order: Start before Style")
        << "liNUM" << "Style=x, Start=99999999999" << QStringList {} << report("Overflow", 6);
    // The blanks argument is the inverse of `IgnoreBlanks`: 0 gives 1 and 1 gives 0 in the next
    // row. `Pad=TRUE` and `RangeRight=1` both read as 1.
    QTest::newRow("liREN: IgnoreBlanks=0 numbers blank lines")
        << "liREN" << "Start=1, Step=2, Every=5, IgnoreBlanks=0, Renumber=0, Pad=TRUE, RangeRight=1"
        << QStringList {"doLineNumbers 1 2 5 1 0 1 1"} << "";
    QTest::newRow("liREN: IgnoreBlanks=1") << "liREN" << "Start=1, Step=1, Every=1, IgnoreBlanks=1, Renumber=0, Pad=0, RangeRight=0"
                                           << QStringList {"doLineNumbers 1 1 1 0 0 0 0"} << "";
    // `edREP` passes `replace` as 1 together with the whole action, whose details `doSearchAction`
    // reads itself.
    QTest::newRow("edREP reads its own keys") << "edREP" << "Find=a" << QStringList {"doSearchAction 1 Find=a"} << "";
    QTest::newRow("chGRA") << "chGRA" << "LangID=2057" << QStringList {"doCheckGrammar 2057"} << "";
    // `foCOL` runs no procedure and reports nothing.
    QTest::newRow("foCOL does nothing") << "foCOL" << "" << QStringList {} << "";
    // `foWRP` has no handler, but its settings are still parsed first, so a bad `Width` or truth
    // value reports Type mismatch instead of the missing handler.
    QTest::newRow("foWRP without a handler yet") << "foWRP" << "Width=70, Hanging=False, Tab=0, Justify=True"
                                                 << QStringList {} << report(noHandler.arg("Word wrap", "foWRP"), code);
    QTest::newRow("foWRP: a bad Width before the missing handler")
        << "foWRP" << "Width=wide, Hanging=False, Tab=0, Justify=True" << QStringList {} << report("Type mismatch", 13);
    QTest::newRow("foWRP: a bad truth value") << "foWRP" << "Width=70, Hanging=maybe" << QStringList {}
                                              << report("Type mismatch", 13);
    QTest::newRow("liBUL without a handler") << "liBUL" << "Bullet=*, Tab=0, Spaces=2" << QStringList {}
                                             << report(noHandler.arg("Bullet list", "liBUL"), code);
    // An absent `LangID` is a Type mismatch, not a default value.
    QTest::newRow("chSPE: missing LangID") << "chSPE" << "" << QStringList {} << report("Type mismatch", 13);
    QTest::newRow("a token without a handler") << "xxNEW" << "a=1" << QStringList {}
                                               << report(noHandler.arg("Newer tool", "xxNEW"), code);
}

void TestPowerBar::storedSettings()
{
    QFETCH(QString, token);
    QFETCH(QString, details);
    QFETCH(QStringList, log);
    QFETCH(QString, error);
    ScopedScriptedMessages msgs;
    // Button 8, clicked as index 7, with option 1, so the details are read as stored settings.
    store(8, QStringLiteral("Eight"), {{token, "1", details}});
    loadButtons();
    m_bar->imgPower_Click(7);
    // Focus returns after the action even when the action failed.
    QCOMPARE(m_log, log + QStringList {QStringLiteral("focus")});
    QCOMPARE(msgs.texts(), error.isEmpty() ? QStringList() : QStringList {error});
    if (!error.isEmpty())
        QCOMPARE(msgs.shown().at(0).title, Gen_Procs::errorReportCaption());
    // "Usage" counts the action whether or not it succeeded.
    QCOMPARE(counter(QStringLiteral("Usage"), token), QStringLiteral("1"));
}

void TestPowerBar::badSettingReportedLaterActionsRun()
{
    ScopedScriptedMessages msgs;
    // The middle action fails on `Spaces=lots`. The error is reported once and the button goes on
    // to `ccLOW`, keeping `ccUPP`'s change.
    store(2, QStringLiteral("Two"),
          {{"ccUPP", "0"}, {"foIND", "1", "RadioButton=1, Spaces=lots, Text="}, {"ccLOW", "0"}});
    loadButtons();
    m_bar->imgPower_Click(1);
    QCOMPARE(msgs.texts(), QStringList {report("Type mismatch", 13)});
    QCOMPARE(m_log, (QStringList {"ccUPP", "ccLOW", "focus"}));
    QCOMPARE(m_view->text(), QStringLiteral("ONE\r\nTWO")); // the earlier action stays done
    QCOMPARE(m_despatcher->LastTool, QStringLiteral("PB1"));
}

void TestPowerBar::storedSettingsUndoneAlone()
{
    ScopedScriptedMessages msgs;
    store(1, QStringLiteral("One"), {{"foIND", "1", "RadioButton=1, Spaces=2, Text="}});
    loadButtons();
    m_undo->Push(m_view->text(), 0, 0); // the start-up entry
    m_despatcher->LastTool = QStringLiteral("ccLOW");
    setStatusLine(QStringLiteral("kept"));
    // Despatching one action directly, not by a click, changes the text but neither `LastTool` nor
    // the status line.
    m_bar->despatcher().despatch(*gPowerButtons.Item(1)->Item(1));
    QCOMPARE(m_view->text(), QStringLiteral("  one\r\ntwo"));
    QCOMPARE(m_despatcher->LastTool, QStringLiteral("ccLOW"));
    QCOMPARE(MainWindowHost::current().status(), QStringLiteral("kept"));

    // The first tool run after loading undoes to the loaded text.
    QString text = m_view->text();
    qint32 start = 0, length = 0;
    QVERIFY(m_undo->Pull(text, start, length));
    QCOMPARE(text, QStringLiteral("one\r\ntwo"));
    QCOMPARE(msgs.texts(), QStringList());
}

void TestPowerBar::tooltips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("tooltip");
    // The index is 0-based and the key in the tooltip is 1-based: index 7 shows Alt-F8. The name
    // "<Enter a name>" marks an undefined button, which gets the define hint with Shift-Alt.
    QTest::newRow("defined") << "Tidy up" << 0 << "Tidy up (Alt-F1)";
    QTest::newRow("defined, last") << "Wrap & number" << 7 << "Wrap & number (Alt-F8)";
    QTest::newRow("undefined") << "<Enter a name>" << 2 << "Right click to define this PowerButton (Shift-Alt-F3)";
}

void TestPowerBar::tooltips()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, tooltip);
    // Every row stores one action, so the name alone decides between the two tooltip forms.
    store(index + 1, name, {{"ccUPP", "0"}});
    loadButtons();
    QCOMPARE(PowerButtonBar::tooltip(*gPowerButtons.Item(index + 1), index), tooltip);
}

void TestPowerBar::repeatAfterPowerButton()
{
    ScopedScriptedMessages msgs;
    store(2, QStringLiteral("Shout"), {{"ccUPP", "0"}, {"foIND", "2"}});
    loadButtons();
    m_bar->imgPower_Click(1);
    QCOMPARE(m_despatcher->LastTool, QStringLiteral("PB1"));
    m_log.clear();

    m_despatcher->AltAction = true; // Ctrl+R clears it: the button runs, its editor does not open
    // `LastTool` "PB1" repeats button 2: `foIND` option 2 logs "remembered", the status line names
    // the button, and `ccUPP`'s counter rises to 2.
    QVERIFY(m_despatcher->repeatLastTool());
    QCOMPARE(m_log, (QStringList {"ccUPP", "foIND remembered", "focus"}));
    QCOMPARE(MainWindowHost::current().status(), QStringLiteral("Repeated: Shout"));
    QCOMPARE(m_despatcher->LastTool, QStringLiteral("PB1"));
    QCOMPARE(counter(QStringLiteral("PBUsage"), QStringLiteral("ccUPP")), QStringLiteral("2"));
    QCOMPARE(msgs.texts(), QStringList());
}

void TestPowerBar::altKeysAndRightClick()
{
    ScopedScriptedMessages msgs;
    store(4, QStringLiteral("Four"), {{"ccLOW", "0"}});
    loadButtons();

    m_bar->altFunctionKey(3, true); // Alt+Shift+F4: the editor, then the face repainted
    QCOMPARE(m_log, (QStringList {"edit 3", "initIcon 3", "focus"}));
    m_log.clear();
    m_bar->altFunctionKey(3, false); // Alt+F4 runs it
    QCOMPARE(m_log, (QStringList {"ccLOW", "focus"}));
    m_log.clear();

    // `MouseDown` records whether the right button was pressed; the next `Click` on that index
    // opens the editor if so, and runs the button otherwise.
    m_bar->imgPower_MouseDown(true);
    m_bar->imgPower_Click(3);
    QCOMPARE(m_log, (QStringList {"edit 3", "initIcon 3", "focus"}));
    m_log.clear();
    m_bar->imgPower_MouseDown(false);
    m_bar->imgPower_Click(3);
    QCOMPARE(m_log, (QStringList {"ccLOW", "focus"}));

    // Without an editor the entry does nothing but repaint.
    m_log.clear();
    m_bar->editPowerButton = nullptr;
    m_bar->altFunctionKey(3, true);
    QCOMPARE(m_log, (QStringList {"initIcon 3", "focus"}));
    // `ccLOW` ran twice above (Alt+F4 and the left click); opening the editor counts nothing.
    QCOMPARE(counter(QStringLiteral("PBUsage"), QStringLiteral("ccLOW")), QStringLiteral("2"));
}

void TestPowerBar::facePaintsSymbolAtOffset()
{
    CPowerButton b;
    b.setIconFontName(QStringLiteral("Liberation Sans"));
    b.setIconFontSize(14);
    b.setIconFontBold(true);
    const QPixmap plain = PowerButtonFace::background();
    QCOMPARE(plain.size(), QSize(32, 30));
    QVERIFY(whiteBox(PowerButtonFace::paint(b)).isEmpty()); // no symbol: only the background

    b.setIconText(QStringLiteral("I"));
    const QRect at0 = whiteBox(PowerButtonFace::paint(b));
    QVERIFY(!at0.isEmpty());
    // -30 twips is -2 pixels at 15 twips to the pixel; moving the symbol keeps its size.
    b.setIconX(150);
    b.setIconY(-30);
    const QRect moved = whiteBox(PowerButtonFace::paint(b));
    QCOMPARE(moved.left() - at0.left(), 10); // 150 twips = 10 pixels
    QCOMPARE(moved.top() - at0.top(), -2);
    QCOMPARE(moved.size(), at0.size());

    // The size in points: 20 twips each, 15 twips to the pixel, whatever the resolution.
    QPixmap pm(10, 10);
    // 14 points is 280 twips, and 280 / 15 is about 18.7, which the font gets as 19 pixels; the
    // pixmap only serves as the paint device.
    QCOMPARE(QFontInfo(PowerButtonFace::symbolFont(b, pm)).pixelSize(), 19);
}

QTEST_MAIN(TestPowerBar)
#include "test_powerbar.moc"
