// The PowerButton editor: actions added, inserted, moved and deleted, the dialog options,
// the settings editors, validation, the circular-reference check, Apply, Save Changes,
// Cancel, Esc, the close box, Destroy and the keys, with the store checked after each.
#include "editorsteps.h"
#include "pbfixture.h"

#include "core/dialogs/controls/updown.h"
#include "core/powerbuttons/settingsstrings/cparams.h"
#include "core/platform/vb/vbconvert.h"
#include "powerbuttons/dialogs/frmpowerbutton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

using namespace EditorSteps;

namespace {

// Window name that `ModalScript::next` waits for; `edit()` queues each editor script under it
// before the editor is opened.
const QString kEditor = QStringLiteral("frmPowerButton");

// Lists the tool token of each action in order, from `Item(1)` to `Item(Count())`, with an empty
// string for a missing action or one without a tool. For example, `foTRA` followed by an action
// with no tool gives `{"foTRA", ""}`. `editing()` compares this list with the token part of the
// stored strings.
QStringList tokens(const CPowerButton &button)
{
    QStringList out;
    for (qint32 i = 1; i <= button.Count(); ++i) {
        const CActionPtr a = button.Item(i);
        out.append(a && a->Tool() ? a->Tool()->Token() : QString());
    }
    return out;
}

// Collects the text of every message the scripted service showed, in the order shown, so a row can
// check the whole sequence of questions and not only the last one.
QStringList texts(const ScriptedMessageService &messages)
{
    QStringList out;
    for (const auto &m : messages.shown())
        out.append(m.text);
    return out;
}

} // namespace

// Most tests come in pairs: the `_data` slot declares columns and rows, and the slot of the same
// name reads them with `QFETCH` and runs once per row. `init` runs before each row and `cleanup`
// after it, so every row starts from a fresh fixture and a freshly loaded editor window.
class TestPBEditor : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void newButtonOpensWithOneEmptyAction();
    void editing_data();
    void editing();
    void optionsPerActionKind_data();
    void optionsPerActionKind();
    void powerButtonToolWithoutDialog();
    void validation_data();
    void validation();
    void circularReferenceIsRefused_data();
    void circularReferenceIsRefused();
    void cancelLeavesTheStore_data();
    void cancelLeavesTheStore();
    void cancelAfterApplyKeepsWhatWasApplied();
    void savedButtonReadsBackExactly();
    void fiveSavedOverEightLeaveFive();
    void unchangedButtonKeepsAnotherProgramsOne_data();
    void unchangedButtonKeepsAnotherProgramsOne();
    void destroy_data();
    void destroy();
    void altIEditsTheIcon();
    void placeholderNameIsSelectedOnFocus();
    void errorInASettingsEditorIsReportedAndTheWindowStays();
    void twoHundredStoredActions();
    void typedNameKeptOnMoves_data();
    void typedNameKeptOnMoves();
    void searchActionsEditedInTheSearchDialog_data();
    void searchActionsEditedInTheSearchDialog();
    void longNameSavedWhole();
    void theProgramsSettingsEditors();
    void searchTextTheStoredStringCannotHoldIsRefused();
    void unknownToolIsShownAsUnknown();
    void unknownToolKeptWhenSaved_data();
    void unknownToolKeptWhenSaved();

private:
    // Opens the editor for the button index and runs the script in it; check runs after
    // the script while the window may still be open.
    void edit(int index, const QString &script, const std::function<void(QDialog &)> &check = {})
    {
        // The script is queued before `frmPowerButton::edit` opens the window, so it is waiting
        // when the window with that name shows. Tests that read locals set inside a script after
        // `edit()` returns rely on the script having run by then.
        ModalScript::next(kEditor, [script, check](QDialog &d) {
            run(d, script);
            // The check is skipped once the script has already failed a comparison, so a first
            // failure is not buried under follow-on failures.
            if (check && !QTest::currentTestFailed())
                check(d);
        });
        // The index is zero-based while the title and `gPowerButtons` count from 1. For example,
        // `edit(2)` shows "Edit PowerButton 3" and edits `gPowerButtons.Item(3)`.
        frmPowerButton::edit(index);
    }
    // The single editor instance; tests unload its window so that the next opening rebuilds the
    // tool tree from the current catalogue.
    frmPowerButton &form() { return DialogBase::single<frmPowerButton>(); }

    // Rebuilt for every row in `init`; its `messages` member scripts the answers to questions and
    // records each message shown.
    std::unique_ptr<PBFixture> m_fixture;
};

void TestPBEditor::init()
{
    // The old fixture is released before the new one is constructed, so its teardown runs first
    // rather than after the new fixture's setup.
    m_fixture.reset();
    m_fixture = std::make_unique<PBFixture>();
    // Every row starts with button 2 stored as one `ccUPP` action. Rows that leave button 2 alone
    // rely on it, such as the "itself" circular row.
    PBFixture::store(2, QStringLiteral("Second"), {QStringLiteral("ccUPP")});
    PBFixture::readButtons();
    // A fresh window (its tree from this catalogue).
    form().unloadWindow();
    // Stub editor for `foIND`: empty details give a fixed default string, and any other details
    // come back with "!" appended. So one `settings` step gives `RadioButton=1, Spaces=4, Text=`,
    // and a second one gives the same string ending in `Text=!`. The int argument is ignored.
    ActionSettingsEditors::set(QStringLiteral("foIND"), [](const QString &details, int) {
        return details.isEmpty() ? QStringLiteral("RadioButton=1, Spaces=4, Text=") : details + QStringLiteral("!");
    });
}

void TestPBEditor::cleanup()
{
    // Both lists are captured first. The fixture is then reset before the comparisons, because a
    // failing `QCOMPARE` returns at once and would otherwise skip the reset.
    const QStringList leftOpen = ModalScript::leftOpen();
    const QStringList unscripted = ModalScript::unscripted();
    m_fixture.reset();
    QCOMPARE(leftOpen, QStringList());
    QCOMPARE(unscripted, QStringList());
    // Every script must close the editor with OK, Cancel, Esc, the close box or Destroy; a window
    // still shown here fails the row.
    QVERIFY(!form().isVisible());
}

void TestPBEditor::newButtonOpensWithOneEmptyAction()
{
    // With an empty script only the check runs, inspecting the window as it first opens.
    edit(2, QString(), [](QDialog &d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Edit PowerButton 3"));
        QCOMPARE(frame(d), QStringLiteral(" Action 1 of 1"));
        QCOMPARE(label(d, "labTool"), QString());
        QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("txtName"))->text(), QStringLiteral("<Enter a name>"));
        // With no tool picked, every option button, Settings, both move buttons and Delete Action
        // are disabled.
        for (const char *name : {"optPrompt", "optCustom", "optCurrent", "cmdSettings", "cmdLeft", "cmdRight", "cmdDeleteAction"})
            QVERIFY2(!button(d, QLatin1String(name))->isEnabled(), name);
        QVERIFY(button(d, QStringLiteral("optPrompt"))->isChecked());
        // The tree: groups with their tools, the placeholder tool left out.
        auto *tree = d.findChild<QTreeWidget *>(QStringLiteral("tvwTools"));
        QCOMPARE(tree->topLevelItemCount(), 4);
        QVERIFY(tree->topLevelItem(0)->isExpanded());
        QCOMPARE(tree->topLevelItem(3)->childCount(), 2);
        // While the window is open, the in-memory button 3 holds the one empty action. After
        // Cancel it holds none and nothing was stored.
        QCOMPARE(gPowerButtons.Item(3)->Count(), 1);
        run(d, QStringLiteral("cancel"));
    });
    QCOMPARE(gPowerButtons.Item(3)->Count(), 0);
    QVERIFY(PBFixture::stored(3).isEmpty());
}

void TestPBEditor::editing_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QVector<Msg::Answer>>("answers");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("messages");

    // Asked when a different tool is picked for an action that already has one; answers are
    // consumed from the scripted list in order.
    const QString replace = QStringLiteral("Replace 'Trim trailing space' with 'UPPER CASE' in Action 1?");
    const QString del = QStringLiteral("Do you want to delete action '%1'?");
    // Script steps are separated by semicolons. Stored entries read "token|option|details", where
    // the option is 0 for prompt, 1 for custom and 2 for current, as the rows below show.
    QTest::newRow("append") << "name T; pick foTRA; add end; pick ccUPP; ok" << QVector<Msg::Answer> {}
                            << QStringList {"foTRA|0|", "ccUPP|0|"} << QStringList {};
    QTest::newRow("insert before") << "name T; pick foTRA; add end; pick ccUPP; add before; pick ccLOW; ok"
                                   << QVector<Msg::Answer> {} << QStringList {"foTRA|0|", "ccLOW|0|", "ccUPP|0|"}
                                   << QStringList {};
    QTest::newRow("insert after") << "name T; pick foTRA; add end; pick ccUPP; left; add after; pick ccLOW; ok"
                                  << QVector<Msg::Answer> {} << QStringList {"foTRA|0|", "ccLOW|0|", "ccUPP|0|"}
                                  << QStringList {};
    QTest::newRow("insert before the first") << "name T; pick foTRA; add before; pick ccLOW; ok" << QVector<Msg::Answer> {}
                                             << QStringList {"ccLOW|0|", "foTRA|0|"} << QStringList {};
    // Three actions are added, with the third current. "left" moves to `ccUPP`, and "delete" asks
    // about 'UPPER CASE' and removes it, leaving `foTRA`, `ccLOW`.
    QTest::newRow("delete the middle") << "name T; pick foTRA; add end; pick ccUPP; add end; pick ccLOW; left; delete; ok"
                                       << QVector<Msg::Answer> {} << QStringList {"foTRA|0|", "ccLOW|0|"}
                                       << QStringList {del.arg(QStringLiteral("UPPER CASE"))};
    // Deleting `ccUPP` (Yes) leaves action 1 `foTRA` current. Picking `ccLOW` then asks to replace
    // it with 'lower case' (Yes), so only `ccLOW` is stored.
    QTest::newRow("delete the last") << "name T; pick foTRA; add end; pick ccUPP; delete; pick ccLOW; ok"
                                     << QVector<Msg::Answer> {Msg::Answer::Yes, Msg::Answer::Yes}
                                     << QStringList {"ccLOW|0|"}
                                     << QStringList {del.arg(QStringLiteral("UPPER CASE")),
                                                     QStringLiteral("Replace 'Trim trailing space' with 'lower case' in Action 1?")};
    QTest::newRow("delete answered No") << "name T; pick foTRA; add end; pick ccUPP; delete; ok"
                                        << QVector<Msg::Answer> {Msg::Answer::No} << QStringList {"foTRA|0|", "ccUPP|0|"}
                                        << QStringList {del.arg(QStringLiteral("UPPER CASE"))};
    // The empty action added by "add end" is deleted without any confirmation, because it has no
    // tool to name.
    QTest::newRow("an action without a tool goes unasked") << "name T; pick foTRA; add end; delete; ok"
                                                           << QVector<Msg::Answer> {} << QStringList {"foTRA|0|"}
                                                           << QStringList {};
    QTest::newRow("replace, Yes") << "name T; pick foTRA; pick ccUPP; ok" << QVector<Msg::Answer> {Msg::Answer::Yes}
                                  << QStringList {"ccUPP|0|"} << QStringList {replace};
    QTest::newRow("replace, No") << "name T; pick foTRA; pick ccUPP; ok" << QVector<Msg::Answer> {Msg::Answer::No}
                                 << QStringList {"foTRA|0|"} << QStringList {replace};
    QTest::newRow("the tool shown again asks nothing") << "name T; pick foTRA; pick foTRA; ok" << QVector<Msg::Answer> {}
                                                       << QStringList {"foTRA|0|"} << QStringList {};
    // The option chosen for each action is kept when moving away: `foIND` set to current stores 2,
    // and `foWRP` set to prompt stores 0.
    QTest::newRow("options stored on the way") << "name T; pick foIND; current; add end; pick foWRP; prompt; left; ok"
                                               << QVector<Msg::Answer> {} << QStringList {"foIND|2|", "foWRP|0|"}
                                               << QStringList {};
    QTest::newRow("custom settings") << "name T; pick foIND; custom; settings; ok" << QVector<Msg::Answer> {}
                                     << QStringList {"foIND|1|RadioButton=1, Spaces=4, Text="} << QStringList {};
    QTest::newRow("settings edited again") << "name T; pick foIND; custom; settings; settings; ok" << QVector<Msg::Answer> {}
                                           << QStringList {"foIND|1|RadioButton=1, Spaces=4, Text=!"} << QStringList {};
    // `foCOL` has no settings editor, so custom details stay empty and Add Action is refused. The
    // script does not end in ok, so the window stays open, nothing is stored and the check cancels
    // it.
    QTest::newRow("a tool without an editor keeps its string") << "name T; pick foCOL; custom; settings; add end"
                                                               << QVector<Msg::Answer> {} << QStringList {}
                                                               << QStringList {"Please choose your custom settings"};
    // Settings on `pbPBT` opens the button chooser scripted in `editing()`; the row expects
    // `PowerButton=2` stored with option 1.
    QTest::newRow("run another button") << "name T; pick pbPBT; settings; ok" << QVector<Msg::Answer> {}
                                        << QStringList {"pbPBT|1|PowerButton=2"} << QStringList {};
}

void TestPBEditor::editing()
{
    QFETCH(QString, script);
    QFETCH(QVector<Msg::Answer>, answers);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, messages);
    m_fixture->messages.script(answers);
    // The chooser is scripted only for rows that use `pbPBT`, since `cleanup` fails any row in
    // which a queued script is left unused.
    if (script.contains(QStringLiteral("pbPBT"))) {
        ModalScript::next(QStringLiteral("dlgChoosePB"), [](QDialog &d) {
            // One step of the up-down control; the row expects this to select button 2.
            d.findChild<UpDown *>(QStringLiteral("VScroll1"))->step(1);
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
        });
    }
    // Only scripts ending in "ok" close the window. For the rest the check expects it still open
    // and cancels it.
    const bool saves = script.endsWith(QLatin1String("ok"));
    edit(0, script, [saves](QDialog &d) {
        QCOMPARE(d.isVisible(), !saves);
        if (d.isVisible())
            run(d, QStringLiteral("cancel"));
    });
    QCOMPARE(texts(m_fixture->messages), messages);
    QCOMPARE(PBFixture::stored(1), stored);
    if (saves)
        QCOMPARE(PBFixture::storedName(1), QStringLiteral("T"));
    // The button in memory is what the store holds.
    QStringList expected;
    // `section(…, 0, 0)` keeps the text before the first '|', so "foIND|2|" contributes "foIND".
    for (const QString &s : stored)
        expected.append(s.section(QLatin1Char('|'), 0, 0));
    QCOMPARE(tokens(*gPowerButtons.Item(1)), expected);
}

void TestPBEditor::optionsPerActionKind_data()
{
    QTest::addColumn<QString>("storedAction"); // "" for a new button
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("enabled");  // of optPrompt, optCustom, optCurrent, cmdSettings: "1010"
    QTest::addColumn<QString>("selected"); // P, C or U
    QTest::addColumn<QString>("details");

    // The enabled string is read in the order prompt, custom, current, Settings. For example,
    // "1110" means the three options are enabled and Settings is disabled.
    QTest::newRow("no dialog") << "" << "pick ccUPP" << "0000" << "P" << "";
    QTest::newRow("dialog, prompt") << "" << "pick foIND" << "1110" << "P" << "";
    QTest::newRow("dialog, custom") << "" << "pick foIND; custom" << "1111" << "C" << "";
    QTest::newRow("dialog, current") << "" << "pick foIND; current" << "1110" << "U" << "";
    // `pbPBT` enables only custom and Settings, and selects custom.
    QTest::newRow("run a button") << "" << "pick pbPBT" << "0101" << "C" << "";
    QTest::newRow("stored prompt") << "foIND|0|" << "" << "1110" << "P" << "";
    QTest::newRow("stored custom") << "foIND|1|Spaces=2" << "" << "1111" << "C" << "Spaces=2";
    QTest::newRow("stored current") << "foIND|2|" << "" << "1110" << "U" << "";
    // Option 7 is none of 0–2, so no radio button changes and prompt stays selected.
    QTest::newRow("stored option 7 keeps the selection") << "foIND|7|" << "" << "1110" << "P" << "";
    QTest::newRow("stored run a button") << "pbPBT|1|PowerButton=2" << "" << "0101" << "C" << "PowerButton=2";
}

void TestPBEditor::optionsPerActionKind()
{
    QFETCH(QString, storedAction);
    QFETCH(QString, script);
    QFETCH(QString, enabled);
    QFETCH(QString, selected);
    QFETCH(QString, details);
    // Rows with no stored action edit button 1 as `init` left it, with nothing stored.
    if (!storedAction.isEmpty()) {
        PBFixture::store(1, QStringLiteral("One"), {storedAction});
        PBFixture::readButtons();
    }
    // Captures the fetched locals by reference; they stay valid because the check runs before
    // `edit()` returns.
    edit(0, script, [&](QDialog &d) {
        QString seen;
        for (const char *name : {"optPrompt", "optCustom", "optCurrent", "cmdSettings"})
            seen += button(d, QLatin1String(name))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(seen, enabled);
        const QString checked = button(d, QStringLiteral("optPrompt"))->isChecked()   ? QStringLiteral("P")
                                : button(d, QStringLiteral("optCustom"))->isChecked() ? QStringLiteral("C")
                                                                                      : QStringLiteral("U");
        QCOMPARE(checked, selected);
        QCOMPARE(label(d, "labDetails"), details);
        run(d, QStringLiteral("cancel"));
    });
}

void TestPBEditor::powerButtonToolWithoutDialog()
{
    // The catalogue is replaced by one group holding only `pbPBT`, created with `false` as its
    // third argument. The window is then unloaded so its tree is rebuilt from this catalogue.
    gTools.clear();
    PBFixture::group(QStringLiteral("Selection"));
    PBFixture::tool(QStringLiteral("pbPBT"), QStringLiteral("Run PowerButton"), false);
    form().unloadWindow();
    edit(0, QStringLiteral("pick pbPBT"), [](QDialog &d) {
        // Unlike the `pbPBT` row above, custom is still selected and enabled, but Settings stays
        // disabled.
        QVERIFY(button(d, QStringLiteral("optCustom"))->isChecked());
        QVERIFY(button(d, QStringLiteral("optCustom"))->isEnabled());
        QVERIFY(!button(d, QStringLiteral("cmdSettings"))->isEnabled());
        run(d, QStringLiteral("cancel"));
    });
}

void TestPBEditor::validation_data()
{
    QTest::addColumn<QStringList>("storedActions");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("message");

    QTest::newRow("no tool, Save") << QStringList {} << "name T; ok" << "Please select a tool from the toolbox on the left";
    QTest::newRow("no tool, Apply") << QStringList {} << "name T; apply" << "Please select a tool from the toolbox on the left";
    QTest::newRow("no tool, Add Action") << QStringList {} << "add end" << "Please select a tool from the toolbox on the left";
    // Two stored `foTRA` actions. "add before" inserts an empty action before action 1, and ">>"
    // from it is refused.
    QTest::newRow("no tool, Next") << QStringList {"foTRA", "foTRA"} << "add before; right"
                                   << "Please select a tool from the toolbox on the left";
    // Stored custom option with empty details is refused on OK.
    QTest::newRow("custom without settings") << QStringList {"foIND|1|"} << "ok" << "Please choose your custom settings";
    QTest::newRow("placeholder name") << QStringList {} << "pick foTRA; ok" << "Please enter a name for this button";
    // The name is trimmed before it is compared with the placeholder, so padded placeholder text
    // still counts as no name.
    QTest::newRow("placeholder name with blanks") << QStringList {} << "pick foTRA; name  <Enter a name> ; ok"
                                                  << "Please enter a name for this button";
    // A name of spaces only is refused like an empty one, by Apply as well as by OK.
    QTest::newRow("blank name") << QStringList {} << "pick foTRA; name    ; apply" << "Please enter a name for this button";
    QTest::newRow("empty name") << QStringList {"foTRA"} << "name ; ok" << "Please enter a name for this button";
}

void TestPBEditor::validation()
{
    QFETCH(QStringList, storedActions);
    QFETCH(QString, script);
    QFETCH(QString, message);
    if (!storedActions.isEmpty()) {
        PBFixture::store(1, QStringLiteral("One"), storedActions);
        PBFixture::readButtons();
    }
    const QStringList before = PBFixture::stored(1);
    // One Yes is queued in case a step asks a question before the refusal.
    m_fixture->messages.script({Msg::Answer::Yes});
    edit(0, script, [&](QDialog &d) {
        QVERIFY(d.isVisible());
        QCOMPARE(m_fixture->messages.lastText(), message);
        QCOMPARE(m_fixture->messages.shown().last().icon, Msg::Icon::Exclamation);
        // Name refusals put the keyboard focus back in the name box.
        if (message.contains(QStringLiteral("name")))
            QCOMPARE(d.focusWidget(), d.findChild<QLineEdit *>(QStringLiteral("txtName")));
        run(d, QStringLiteral("cancel"));
    });
    // `before` was read from the store before editing, so equality shows the refused save wrote
    // nothing.
    QCOMPARE(PBFixture::stored(1), before);
}

void TestPBEditor::circularReferenceIsRefused_data()
{
    QTest::addColumn<QStringList>("second"); // button 2's actions
    QTest::addColumn<QString>("details");    // of the action added to button 1
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // Message prefix for the chains: the chain is listed from button 1 through each button it
    // reaches until button 1 appears again.
    const QString start = QStringLiteral("You cannot add PowerButton 2 to this PowerButton, because it contains a reference to this one."
                                         "\r\n\r\nThis is PowerButton 1");
    const QString end = QStringLiteral(".\r\n\r\nPlease resolve this problem and try again.");
    // Button 1 would call 2, and 2 calls 1.
    QTest::newRow("two buttons") << QStringList {"pbPBT|1|PowerButton=1"} << "PowerButton=2" << "Circular reference!"
                                 << start + ", which contains PowerButton 2, which contains PowerButton 1" + end;
    // Button 1 would call 2, 2 calls 3 (its second action), and 3 calls 1, which gives the longer
    // chain.
    QTest::newRow("three buttons") << QStringList {"ccUPP", "pbPBT|1|PowerButton=3"} << "PowerButton=2" << "Circular reference!"
                                   << start + ", which contains PowerButton 2, which contains PowerButton 3, which contains PowerButton 1" + end;
    // Button 1 calling itself is refused with no "which contains" part.
    QTest::newRow("itself") << QStringList {} << "PowerButton=1" << "Circular reference!"
                            << QStringLiteral("You cannot add PowerButton 1 to this PowerButton, because it contains a reference to this one."
                                              "\r\n\r\nThis is PowerButton 1")
                                   + end;
    // A target outside 1 to 8 gets its own title and text.
    QTest::newRow("target 9") << QStringList {} << "PowerButton=9" << "Veldrake"
                              << "There is no PowerButton 9 (PowerButtons are numbered 1 to 8)";
}

void TestPBEditor::circularReferenceIsRefused()
{
    QFETCH(QStringList, second);
    QFETCH(QString, details);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // The `pbPBT` action is stored already holding the target, so a plain "ok" runs the check on
    // save.
    PBFixture::store(1, QStringLiteral("One"), {QStringLiteral("pbPBT|1|") + details});
    if (!second.isEmpty())
        PBFixture::store(2, QStringLiteral("Second"), second);
    // Button 3 always refers to button 1; only the three-button row reaches it.
    PBFixture::store(3, QStringLiteral("Third"), {QStringLiteral("pbPBT|1|PowerButton=1")});
    PBFixture::readButtons();
    const QStringList before = PBFixture::stored(1);
    edit(0, QStringLiteral("ok"), [&](QDialog &d) {
        QVERIFY(d.isVisible());
        // Only one message is shown, so the refusal is the first and only one.
        QCOMPARE(m_fixture->messages.shown().size(), 1);
        QCOMPARE(m_fixture->messages.shown().at(0).title, title);
        QCOMPARE(m_fixture->messages.lastText(), text);
        run(d, QStringLiteral("cancel"));
    });
    QCOMPARE(PBFixture::stored(1), before);
}

void TestPBEditor::cancelLeavesTheStore_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("close box") << "close";
}

void TestPBEditor::cancelLeavesTheStore()
{
    QFETCH(QString, how);
    PBFixture::store(1, QStringLiteral("Stored"), {QStringLiteral("foTRA"), QStringLiteral("ccUPP")});
    PBFixture::readButtons();
    // Kept to check that Cancel restores this same object rather than replacing it.
    const CPowerButtonPtr button = gPowerButtons.Item(1);
    const QStringList before = PBFixture::stored(1);
    // Yes answers the delete confirmation in the script.
    m_fixture->messages.script({Msg::Answer::Yes});
    // The icon dialog changes the symbol to Z; every way of leaving must drop it again.
    ModalScript::next(QStringLiteral("dlgEditIcon"), [](QDialog &d) {
        d.findChild<QLineEdit *>(QStringLiteral("txtSymbol"))->setText(QStringLiteral("Z"));
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
    });
    // Taken before editing so the window's loaded state can be checked after it closes.
    frmPowerButton *window = &form();
    // Rename, append `ccLOW`, move back to action 1, delete it and change the icon, then leave by
    // the row's way.
    edit(0, QStringLiteral("name Changed; add end; pick ccLOW; left; left; delete; icon; ") + how);
    QCOMPARE(PBFixture::stored(1), before);
    QCOMPARE(PBFixture::storedName(1), QStringLiteral("Stored"));
    // The same button object, read back from the store.
    QCOMPARE(gPowerButtons.Item(1), button);
    QCOMPARE(button->Name(), QStringLiteral("Stored"));
    QCOMPARE(tokens(*button), (QStringList {QStringLiteral("foTRA"), QStringLiteral("ccUPP")}));
    QCOMPARE(button->IconText(), QString());
    // The close box unloads the window too: the next opening builds it anew.
    QCOMPARE(window->isLoadedWindow(), how != QLatin1String("close"));
}

void TestPBEditor::cancelAfterApplyKeepsWhatWasApplied()
{
    PBFixture::store(1, QStringLiteral("Stored"), {QStringLiteral("foTRA")});
    PBFixture::readButtons();
    // Apply writes the name New and `foTRA`, `ccLOW`. The `ccUPP` added after Apply is dropped by
    // Cancel, in memory as well.
    edit(0, QStringLiteral("name New; add end; pick ccLOW; apply; add end; pick ccUPP; cancel"));
    QCOMPARE(PBFixture::stored(1), (QStringList {QStringLiteral("foTRA|0|"), QStringLiteral("ccLOW|0|")}));
    QCOMPARE(PBFixture::storedName(1), QStringLiteral("New"));
    QCOMPARE(tokens(*gPowerButtons.Item(1)), (QStringList {QStringLiteral("foTRA"), QStringLiteral("ccLOW")}));
}

void TestPBEditor::savedButtonReadsBackExactly()
{
    // Sets the symbol to "T!" and clicks `AdjustLeft`. The icon position is then checked only for
    // equality between memory and store.
    ModalScript::next(QStringLiteral("dlgEditIcon"), [](QDialog &d) {
        d.findChild<QLineEdit *>(QStringLiteral("txtSymbol"))->setText(QStringLiteral("T!"));
        QTest::mouseClick(d.findChild<QAbstractButton *>(QStringLiteral("AdjustLeft")), Qt::LeftButton);
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
    });
    // Index 4 is button 5. The padded name is saved trimmed as "Tidy up".
    edit(4, QStringLiteral("name   Tidy up ; icon; pick foIND; custom; settings; add end; pick foWRP; current; add end; pick ccUPP; ok"));
    const CPowerButton &edited = *gPowerButtons.Item(5);
    CPowerButton read;
    // Reads button 5 from the store into a fresh object, apart from `gPowerButtons`, so each field
    // compared below has made the round trip through the store.
    QVERIFY(gPBMethods.ReadPBSettings(read, 5));
    QCOMPARE(read.Name(), QStringLiteral("Tidy up"));
    QCOMPARE(edited.Name(), read.Name());
    QCOMPARE(read.IconText(), QStringLiteral("T!"));
    QCOMPARE(read.IconFontName(), edited.IconFontName());
    QCOMPARE(read.IconFontSize(), edited.IconFontSize());
    QCOMPARE(read.IconFontBold(), edited.IconFontBold());
    QCOMPARE(read.IconFontItalic(), edited.IconFontItalic());
    QCOMPARE(read.IconX(), edited.IconX());
    QCOMPARE(read.IconY(), edited.IconY());
    QCOMPARE(read.Count(), 3);
    for (qint32 i = 1; i <= 3; ++i) {
        QCOMPARE(read.Item(i)->Tool()->Token(), edited.Item(i)->Tool()->Token());
        QCOMPARE(read.Item(i)->DlgOption(), edited.Item(i)->DlgOption());
        QCOMPARE(read.Item(i)->Details(), edited.Item(i)->Details());
    }
    // `foIND` with custom and one `settings` step stores the default string from the `init` stub.
    QCOMPARE(read.Item(1)->Details(), QStringLiteral("RadioButton=1, Spaces=4, Text="));
    // `foWRP` set to current stores option 2.
    QCOMPARE(read.Item(2)->DlgOption(), 2);
}

void TestPBEditor::fiveSavedOverEightLeaveFive()
{
    QStringList eight;
    for (int i = 0; i < 8; ++i)
        eight.append(i % 2 ? QStringLiteral("ccUPP") : QStringLiteral("foTRA"));
    PBFixture::store(1, QStringLiteral("Eight"), eight);
    PBFixture::readButtons();
    // Delete action 1 (8 left to 7), delete again (6), move right and delete (5).
    edit(0, QStringLiteral("delete; delete; right; delete; ok"));
    QCOMPARE(PBFixture::stored(1).size(), 5);
    // Only subsections 1 to 5 remain, so subsections 6 to 8 from the earlier save were removed,
    // not left behind.
    QCOMPARE(SettingsStore::instance().childSections(Settings::appName(), CPowerButtonMethods::buttonSection(1)),
             (QStringList {"1", "2", "3", "4", "5"}));
}

// Another program stores button 1 anew after this program read it. The editor opened after
// shows the other program's button; OK or Apply with the button as it showed it writes
// nothing, and a change the user makes is made to that button and saves it whole.
void TestPBEditor::unchangedButtonKeepsAnotherProgramsOne_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("name");       // in the file at the end
    QTest::addColumn<QStringList>("actions"); // in the file at the end
    const QStringList theirs {QStringLiteral("ccUPP|0|"), QStringLiteral("ccLOW|0|")};
    QTest::newRow("OK") << "ok" << "Theirs" << theirs;
    QTest::newRow("Apply, then Cancel") << "apply; cancel" << "Theirs" << theirs;
    QTest::newRow("moves, settings left alone") << "add end; delete; ok" << "Theirs" << theirs;
    QTest::newRow("renamed") << "name Mine; ok" << "Mine" << theirs;
}

void TestPBEditor::unchangedButtonKeepsAnotherProgramsOne()
{
    QFETCH(QString, script);
    QFETCH(QString, name);
    QFETCH(QStringList, actions);
    PBFixture::store(1, QStringLiteral("Stored"), {QStringLiteral("foTRA")});
    // This program's own write is synced before the second store writes, so that write is not the
    // later one.
    QVERIFY(SettingsStore::instance().sync(Settings::appName()));
    PBFixture::readButtons();
    const QString app = Settings::appName();
    const QString section = CPowerButtonMethods::buttonSection(1);
    {
        // A separate store object plays the other program. It removes the whole section, then
        // writes name "Theirs" and two actions under the subsections `section\1` and `section\2`.
        SettingsStore other;
        other.remove(app, section);
        other.save(app, section, QStringLiteral("Name"), QStringLiteral("Theirs"), SettingsStore::Write::Always);
        const QStringList tokens {QStringLiteral("ccUPP"), QStringLiteral("ccLOW")};
        for (int i = 0; i < tokens.size(); ++i) {
            const QString sub = section + QLatin1Char('\\') + QString::number(i + 1);
            other.save(app, sub, QStringLiteral("Token"), tokens.at(i), SettingsStore::Write::Always);
            other.save(app, sub, QStringLiteral("Details"), QString(), SettingsStore::Write::Always);
            other.save(app, sub, QStringLiteral("DlgOption"), QStringLiteral("0"), SettingsStore::Write::Always);
        }
        QVERIFY(other.sync(app));
    }
    // "add end; delete" adds and removes an empty action, leaving the content as shown, so that
    // row writes nothing either.
    edit(0, script);
    // The program's button is the one the editor showed.
    QCOMPARE(gPowerButtons.Item(1)->Name(), name);
    // Sync then reload, so the reads below see what reached storage and not cached values.
    QVERIFY(SettingsStore::instance().sync(app));
    SettingsStore::instance().reload();
    QCOMPARE(PBFixture::storedName(1), name);
    QCOMPARE(PBFixture::stored(1), actions);
}

void TestPBEditor::destroy_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<bool>("confirm");
    QTest::newRow("trash, OK") << false << true;
    QTest::newRow("Alt+X, OK") << true << true;
    QTest::newRow("trash, Cancel") << false << false;
}

void TestPBEditor::destroy()
{
    QFETCH(bool, byKey);
    QFETCH(bool, confirm);
    PBFixture::store(1, QStringLiteral("Doomed"), {QStringLiteral("foTRA")});
    PBFixture::readButtons();
    const CPowerButtonPtr old = gPowerButtons.Item(1);
    // The single answer goes to the destroy confirmation: OK destroys the button, Cancel keeps it.
    m_fixture->messages.script({confirm ? Msg::Answer::OK : Msg::Answer::Cancel});
    // "add end" leaves an unsaved empty action before Destroy is triggered.
    edit(0, QStringLiteral("add end"), [&](QDialog &d) {
        if (byKey) {
            auto *name = d.findChild<QLineEdit *>(QStringLiteral("txtName"));
            name->setFocus();
            // Alt+X is sent to the name box, with the focus there.
            QTest::keyClick(name, Qt::Key_X, Qt::AltModifier);
        }
        else
            QTest::mouseClick(d.findChild<QLabel *>(QStringLiteral("imgTrash")), Qt::LeftButton);
        QCOMPARE(m_fixture->messages.lastText(),
                 QStringLiteral("You are about to delete the entire definition of this PowerButton.\r\n\r\nThis action cannot be undone."));
        QCOMPARE(d.isVisible(), !confirm);
        if (d.isVisible())
            run(d, QStringLiteral("cancel"));
    });
    if (confirm) {
        // Destroy replaces the object with a new button that has the new-button name and no
        // actions, and stores that.
        QVERIFY(gPowerButtons.Item(1) != old);
        QCOMPARE(gPowerButtons.Item(1)->Name(), CPowerButton::newButtonName());
        QCOMPARE(gPowerButtons.Item(1)->Count(), 0);
        QVERIFY(PBFixture::stored(1).isEmpty());
        QCOMPARE(PBFixture::storedName(1), CPowerButton::newButtonName());
    } else {
        QCOMPARE(gPowerButtons.Item(1), old);
        // The bare token stored by the fixture reads back as "foTRA|0|": option 0 and empty
        // details.
        QCOMPARE(PBFixture::stored(1), QStringList {QStringLiteral("foTRA|0|")});
    }
}

void TestPBEditor::altIEditsTheIcon()
{
    PBFixture::store(1, QStringLiteral("One"), {QStringLiteral("foTRA")});
    PBFixture::readButtons();
    ModalScript::next(QStringLiteral("dlgEditIcon"), [](QDialog &d) {
        d.findChild<QLineEdit *>(QStringLiteral("txtSymbol"))->setText(QStringLiteral("Q"));
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
    });
    edit(0, QString(), [](QDialog &d) {
        auto *icon = d.findChild<QLabel *>(QStringLiteral("picIcon"));
        const QImage before = icon->pixmap().toImage();
        auto *name = d.findChild<QLineEdit *>(QStringLiteral("txtName"));
        name->setFocus();
        QTest::keyClick(name, Qt::Key_I, Qt::AltModifier);
        QVERIFY(icon->pixmap().toImage() != before);
        // The in-memory button takes the symbol at once.
        QCOMPARE(gPowerButtons.Item(1)->IconText(), QStringLiteral("Q"));
        // Not stored until the button is saved.
        QCOMPARE(SettingsStore::instance().get(Settings::appName(), CPowerButtonMethods::buttonSection(1), QStringLiteral("Text")),
                 QString());
        run(d, QStringLiteral("cancel"));
    });
    // Cancel restores the empty icon text in memory.
    QCOMPARE(gPowerButtons.Item(1)->IconText(), QString());
}

void TestPBEditor::placeholderNameIsSelectedOnFocus()
{
    edit(0, QString(), [](QDialog &d) {
        auto *name = d.findChild<QLineEdit *>(QStringLiteral("txtName"));
        // The dialog is made active and the focus moved to Apply first, so the click on the name
        // box is a fresh focus-in.
        QApplication::setActiveWindow(&d);
        button(d, QStringLiteral("cmdApply"))->setFocus();
        QTest::mouseClick(name, Qt::LeftButton);
        // Pending events run before the selection is checked.
        QCoreApplication::processEvents();
        QCOMPARE(name->selectedText(), QStringLiteral("<Enter a name>"));
        run(d, QStringLiteral("cancel"));
    });
}

void TestPBEditor::errorInASettingsEditorIsReportedAndTheWindowStays()
{
    // The editor for `foIND` raises an overflow error instead of returning details.
    ActionSettingsEditors::set(QStringLiteral("foIND"), [](const QString &, int) -> QString { Vb::raise(Vb::errOverflow); });
    edit(0, QStringLiteral("name T; pick foIND; custom; settings"), [&](QDialog &d) {
        QVERIFY(d.isVisible());
        QCOMPARE(m_fixture->messages.shown().size(), 1);
        // The single message names the form and the click handler that failed. The details label
        // stays empty and the window stays open.
        QVERIFY(m_fixture->messages.lastText().contains(QStringLiteral("frmPowerButton")));
        QVERIFY(m_fixture->messages.lastText().contains(QStringLiteral("cmdSettings_Click")));
        QCOMPARE(label(d, "labDetails"), QString());
        run(d, QStringLiteral("cancel"));
    });
}

void TestPBEditor::twoHundredStoredActions()
{
    // Written by hand: a button takes at most 192 actions.
    SettingsStore &store = SettingsStore::instance();
    const QString section = CPowerButtonMethods::buttonSection(1);
    // Written with `store.save` rather than `PBFixture::store` so that the button can exceed the
    // limit.
    store.save(Settings::appName(), section, QStringLiteral("Name"), QStringLiteral("Many"));
    for (int i = 1; i <= 200; ++i)
        store.save(Settings::appName(), section + QLatin1Char('\\') + QString::number(i), QStringLiteral("Token"),
                   QStringLiteral("foTRA"));
    PBFixture::readButtons(); // the first 192 are kept, the rest reported
    QCOMPARE(m_fixture->messages.shown().size(), 1);
    QVERIFY2(m_fixture->messages.lastText().contains(
                 QStringLiteral("PowerButton 1 'Many' has 200 actions, more than the 192 a PowerButton holds; the first 192 are kept")),
             qPrintable(m_fixture->messages.lastText()));
    // Cleared so that later message counts start from zero.
    m_fixture->messages.clear();
    edit(0, QStringLiteral("right; right"), [](QDialog &d) {
        // Two moves right reach action 3, and the frame counts the 192 kept actions, not the 200
        // stored.
        QCOMPARE(frame(d), QStringLiteral(" Action 3 of 192"));
        run(d, QStringLiteral("cancel"));
    });
    // Cancel writes nothing, so all 200 stored actions are still there.
    QCOMPARE(PBFixture::stored(1).size(), 200);

    // Add Action on a full button says so in words; after a deletion there is room again.
    m_fixture->messages.script({Msg::Answer::Yes});
    edit(0, QStringLiteral("add end"), [this](QDialog &d) {
        QCOMPARE(m_fixture->messages.texts(),
                 QStringList {QStringLiteral("PowerButton 1 'Many' has 192 actions, as many as a PowerButton holds: "
                                             "delete an action before you add another")});
        QCOMPARE(m_fixture->messages.shown().last().icon, Msg::Icon::Exclamation);
        // The Add Action menu does not open on a full button.
        QVERIFY(!d.findChild<QMenu *>(QStringLiteral("mnuAddAction"))->isVisible());
        QCOMPARE(frame(d), QStringLiteral(" Action 1 of 192"));
        // Deleting action 1 leaves 191, so "add end" works again and the new `ccUPP` becomes
        // action 192.
        run(d, QStringLiteral("delete; add end; pick ccUPP; ok"));
    });
    // Two messages were shown: the full-button notice and the delete confirmation.
    QCOMPARE(m_fixture->messages.shown().size(), 2);
    const QStringList saved = PBFixture::stored(1);
    // Saving writes 192 actions, so stored entries 193 to 200 are gone.
    QCOMPARE(saved.size(), 192);
    QCOMPARE(saved.last(), QStringLiteral("ccUPP|0|"));
}

// The name typed in the box is kept, trimmed, on every move between actions.
void TestPBEditor::typedNameKeptOnMoves_data()
{
    QTest::addColumn<QString>("script");
    // Padded with spaces; the check expects it trimmed to "Tidy2".
    QTest::newRow(">>") << "name  Tidy2 ; right";
    QTest::newRow("<<") << "right; name Tidy2; left";
    QTest::newRow("Delete Action") << "name Tidy2; delete";
    QTest::newRow("Add Action") << "name Tidy2; add end; pick ccLOW";
}

void TestPBEditor::typedNameKeptOnMoves()
{
    QFETCH(QString, script);
    PBFixture::store(1, QStringLiteral("Tidy"), {QStringLiteral("foTRA"), QStringLiteral("ccUPP")});
    PBFixture::readButtons();
    // Yes answers the delete confirmation in the "Delete Action" row.
    m_fixture->messages.script({Msg::Answer::Yes});
    edit(0, script, [](QDialog &d) {
        QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("txtName"))->text(), QStringLiteral("Tidy2"));
        run(d, QStringLiteral("ok"));
    });
    QCOMPARE(PBFixture::storedName(1), QStringLiteral("Tidy2"));
}

void TestPBEditor::searchActionsEditedInTheSearchDialog_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("replaceKeys");
    QTest::newRow("search") << "edSRC" << false;
    QTest::newRow("replace") << "edREP" << true;
}

void TestPBEditor::searchActionsEditedInTheSearchDialog()
{
    QFETCH(QString, token);
    QFETCH(bool, replaceKeys);
    // Stored with Find and Replace keys for both tokens; the search dialog is closed with OK
    // unchanged.
    PBFixture::store(1, QStringLiteral("Find"), {token + QStringLiteral("|1|Mode=1, Find=x, Replace=y")});
    PBFixture::readButtons();
    ModalScript::next(QStringLiteral("frmSearch"), [](QDialog &d) {
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    edit(0, QStringLiteral("settings; ok"));
    // `section(…, 2)` takes everything after the second '|', so details containing commas stay
    // whole.
    const QString details = PBFixture::stored(1).value(0).section(QLatin1Char('|'), 2);
    QVERIFY2(details.startsWith(QStringLiteral("Mode=1, Find=x, ")), qPrintable(details));
    // `edSRC` drops the Replace key on OK, while `edREP` keeps it.
    QCOMPARE(details.contains(QStringLiteral("Replace=y")), replaceKeys);
}

void TestPBEditor::longNameSavedWhole()
{
    // A name of 10000 'n' characters must be stored without truncation.
    const QString name(10000, QLatin1Char('n'));
    PBFixture::store(1, name, {QStringLiteral("foTRA")});
    PBFixture::readButtons();
    edit(0, QStringLiteral("add end; pick ccUPP; ok"));
    QCOMPARE(PBFixture::storedName(1), name);
    QCOMPARE(PBFixture::stored(1).size(), 2);
}

void TestPBEditor::theProgramsSettingsEditors()
{
    // Restores the program's own editors, which drops the `foIND` stub installed by `init`.
    ActionSettingsEditors::reset();
    // Twelve tokens have an editor, `pbPBT` among them.
    QCOMPARE(ActionSettingsEditors::tokens(),
             (QStringList {"chGRA", "chSPE", "edREP", "edSRC", "foIND", "foREM", "foUNI", "foWRP", "liBUL", "liNUM", "liREN", "pbPBT"}));
    // Without an editor the string comes back as it was.
    QCOMPARE(ActionSettingsEditors::edit(QStringLiteral("foCOL"), QStringLiteral("A=1"), 1), QStringLiteral("A=1"));
}

// A search text with a comma and a space cannot be kept by the stored action: Settings' OK
// says so and how to write it; written with escapes it is kept, and so is the replacement.
void TestPBEditor::searchTextTheStoredStringCannotHoldIsRefused()
{
    // Replaces `init`'s button 2 with one `edREP` action.
    PBFixture::store(2, QStringLiteral("Semicolons"), {QStringLiteral("edREP|1|Mode=1, Find=x, Replace=y")});
    PBFixture::readButtons();
    // Cleared so that the single refusal is the only message counted.
    m_fixture->messages.clear();
    const auto box = [](QDialog &d, const char *name) { return d.findChild<QComboBox *>(QLatin1String(name)); };
    // The first Settings run types ", " as the search text. OK is refused with a message naming
    // the Find box, the special-characters option and both escapes, and the dialog stays open.
    ModalScript::next(QStringLiteral("frmSearch"), [&](QDialog &d) {
        box(d, "cmbSearchText")->setEditText(QStringLiteral(", "));
        box(d, "cmbReplaceText")->setEditText(QStringLiteral("; "));
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        QVERIFY(d.isVisible());
        QCOMPARE(m_fixture->messages.shown().size(), 1);
        const QString message = m_fixture->messages.lastText();
        for (const QString &part : {QStringLiteral("'Find'"), QStringLiteral("Allow special characters"),
                                    QStringLiteral("\\u002C"), QStringLiteral("\\u0020")})
            QVERIFY2(message.contains(part), qPrintable(message));
        // With special characters allowed, the escaped form is accepted and OK closes the dialog.
        d.findChild<QCheckBox *>(QStringLiteral("chkSpecialChars"))->setChecked(true);
        box(d, "cmbSearchText")->setEditText(QStringLiteral("\\u002C\\u0020"));
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        QVERIFY(!d.isVisible());
    });
    QString find;
    QString replace;
    // The second Settings run only reads back what the first one stored, then cancels.
    ModalScript::next(QStringLiteral("frmSearch"), [&](QDialog &d) {
        find = box(d, "cmbSearchText")->currentText();
        replace = box(d, "cmbReplaceText")->currentText();
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    });
    // Index 1 is button 2. Settings is run twice, once for each queued `frmSearch` script.
    edit(1, QStringLiteral("settings; settings; ok"));
    QCOMPARE(find, QStringLiteral("\\u002C\\u0020"));
    QCOMPARE(replace, QStringLiteral("; "));
    QCOMPARE(m_fixture->messages.shown().size(), 1);
    CParams stored;
    // The stored details are parsed with `CParams` to check each key by name.
    stored.init(PBFixture::stored(2).value(0).section(QLatin1Char('|'), 2));
    QCOMPARE(stored.arg(QStringLiteral("Find")), QStringLiteral("\\u002C\\u0020"));
    QCOMPARE(stored.arg(QStringLiteral("SpecialChars")), QStringLiteral("1"));
    QCOMPARE(stored.arg(QStringLiteral("Replace")), QStringLiteral("; "));
}

void TestPBEditor::unknownToolIsShownAsUnknown()
{
    // `xxUNK` is not in the catalogue; index 5 opens button 6.
    PBFixture::store(6, QStringLiteral("Six"), {QStringLiteral("xxUNK|1|Keep=1")});
    PBFixture::readButtons();
    edit(5, QString(), [](QDialog &d) {
        QCOMPARE(label(d, "labTool"), QStringLiteral("(unknown tool xxUNK)"));
        QCOMPARE(label(d, "labDetails"), QStringLiteral("Keep=1"));
        // With the tool unknown, every option and Settings stay disabled, while its details are
        // still shown.
        for (const char *name : {"optPrompt", "optCustom", "optCurrent", "cmdSettings"})
            QVERIFY2(!button(d, QLatin1String(name))->isEnabled(), name);
        run(d, QStringLiteral("cancel"));
    });
}

// An action whose token the catalogue lacks keeps its token, settings string and option
// through every edit of the other actions.
void TestPBEditor::unknownToolKeptWhenSaved_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("stored");
    // Option 7 and details containing a comma and '=' must survive unchanged.
    const QString unknown = QStringLiteral("xxUNK|7|Keep=1, a=b");
    QTest::newRow("saved as it is") << "ok" << QStringList {"ccUPP|0|", unknown, "foTRA|0|"};
    QTest::newRow("applied") << "apply; cancel" << QStringList {"ccUPP|0|", unknown, "foTRA|0|"};
    // Moving across the unknown action and back keeps it as it was.
    QTest::newRow("moved over") << "right; right; left; left; ok" << QStringList {"ccUPP|0|", unknown, "foTRA|0|"};
    QTest::newRow("another deleted") << "right; right; delete; ok" << QStringList {"ccUPP|0|", unknown};
    QTest::newRow("another added before it") << "right; add before; pick ccLOW; ok"
                                             << QStringList {"ccUPP|0|", "ccLOW|0|", unknown, "foTRA|0|"};
    // Picking a tool on the unknown action replaces it; the queued Yes answers that.
    QTest::newRow("replaced by a tool") << "right; pick ccLOW; ok" << QStringList {"ccUPP|0|", "ccLOW|0|", "foTRA|0|"};
    QTest::newRow("deleted") << "right; delete; ok" << QStringList {"ccUPP|0|", "foTRA|0|"};
}

void TestPBEditor::unknownToolKeptWhenSaved()
{
    QFETCH(QString, script);
    QFETCH(QStringList, stored);
    PBFixture::store(6, QStringLiteral("Six"),
                     {QStringLiteral("ccUPP"), QStringLiteral("xxUNK|7|Keep=1, a=b"), QStringLiteral("foTRA")});
    PBFixture::readButtons();
    // One Yes covers the replace or delete question in the rows that ask one.
    m_fixture->messages.script({Msg::Answer::Yes});
    edit(5, script);
    QCOMPARE(PBFixture::stored(6), stored);
}

// `QTEST_MAIN` supplies `main` and runs each private slot. The moc include is needed because this
// Q_OBJECT class is declared in the .cpp.
QTEST_MAIN(TestPBEditor)
#include "test_pbeditor.moc"
