// The editor from the main window: a newcomer right clicks an empty PowerButton face,
// defines the button, gives it an icon, saves it and runs it with one click and Alt+F1.
#include "editorsteps.h"

#include "core/powerbuttons/storage/cpowerbuttonmethods.h"
#include "core/dialogs/base/modalscript.h"
#include "core/dialogs/controls/updown.h"
#include "core/globals.h"
#include "core/modfactory.h"
#include "core/platform/text/clipboard.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/services/processlauncher.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/services/sound.h"
#include "core/platform/text/textview.h"
#include "core/platform/windows/windowregistry.h"
#include "mainwindow/commands/tooldespatcher.h"
#include "mainwindow/window/frmmain.h"
#include "mainwindow/window/modmain.h"
#include "powerbuttons/dialogs/actionsettingseditors.h"

#include <QLabel>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

// Each test slot runs between init and cleanup, so every slot, and every data row of the
// table-driven slot, starts from a fresh settings folder, a fresh window and an empty message log.
class TestPBEditorWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newcomerDefinesAndRunsAButton();
    void altShiftF2EditsAndTheFaceFollows();
    void numberBoxesKeepWhatARunUses_data();
    void numberBoxesKeepWhatARunUses();

private:
    // Looks a face up by its object name. The index is one less than the button number: face(0)
    // opens "Edit PowerButton 1" and face(1) shows the Alt-F2 tooltip of button 2.
    QLabel *face(int index) const
    {
        return frmMain::instance().findChild<QLabel *>(QStringLiteral("imgPower(%1)").arg(index));
    }

    // Replaced in every init, so the folder from the previous test is dropped and a new empty one
    // takes its place.
    std::unique_ptr<QTemporaryDir> m_config;
    // Records every message box instead of showing it, so tests can check that none appeared or
    // read the one text that did.
    ScopedScriptedMessages m_messages;
    ScopedMemoryClipboard m_clipboard;
    ScopedRecordingLauncher m_launcher;
    ScopedSilentSound m_sound;
    // Created in init and reset in cleanup, after cleanup has read which scripted dialogs stayed
    // open or opened without a script.
    std::unique_ptr<ModalScript::Scope> m_script;
};

void TestPBEditorWindow::init()
{
    m_config = std::make_unique<QTemporaryDir>();
    // Config and data both point at the same temporary folder, so nothing from a real installation
    // is read or written.
    qputenv("MURVANE_CONFIG_DIR", m_config->path().toLocal8Bit());
    qputenv("MURVANE_DATA_DIR", m_config->path().toLocal8Bit());
    // The settings store has to reload, or it keeps reading the folder it opened before the
    // environment changed.
    SettingsStore::instance().reload();
    m_messages.clear();
    m_script = std::make_unique<ModalScript::Scope>();

    // Button 2 is saved before modMain::StartUp so that the started window has it; the newcomer
    // test later picks it in dlgChoosePB and finds the name Reverse.
    CPowerButton reverse;
    reverse.setName(QStringLiteral("Reverse"));
    reverse.Add(modFactory::NewAction(modFactory::NewTool(QString(), QStringLiteral("soREV"), QString(), false), 0, QString()));
    gPBMethods.SavePBSettings(reverse, 2);

    // Leading and trailing blanks and a CRLF line break are put here on purpose; the newcomer test
    // expects exactly this text in the main text box after start-up and traces its runs from it.
    m_clipboard.setSystemText(QStringLiteral("  some text  \r\nline two  "));
    QVERIFY(modMain::StartUp());
    // Start-up must finish without showing any message.
    QVERIFY(m_messages.shown().isEmpty());
}

void TestPBEditorWindow::cleanup()
{
    // Both lists are read before unloadAll and the scope reset tear the dialogs down, and they are
    // compared only after teardown, because a failing QCOMPARE returns at once and would otherwise
    // skip the teardown.
    const QStringList leftOpen = ModalScript::leftOpen();
    const QStringList unscripted = ModalScript::unscripted();
    WindowRegistry::unloadAll();
    m_script.reset();
    QCOMPARE(leftOpen, QStringList());
    QCOMPARE(unscripted, QStringList());
}

void TestPBEditorWindow::newcomerDefinesAndRunsAButton()
{
    frmMain &form = frmMain::instance();
    const QImage empty = face(0)->pixmap().toImage();
    QCOMPARE(face(0)->toolTip(), QStringLiteral("Right click to define this PowerButton (Shift-Alt-F1)"));

    // Scripts are queued in the order the dialogs open: the editor first, then the Indent settings
    // opened by its first "settings" step, then the button chooser opened by the second, then the
    // icon editor.
    ModalScript::next(QStringLiteral("frmPowerButton"), [](QDialog &d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Edit PowerButton 1"));
        // The actions, in order, are foTRA, ccUPP, foIND with custom settings, and pbPBT pointing
        // at another button; "icon" opens dlgEditIcon and "ok" saves.
        EditorSteps::run(d, QStringLiteral("name Shout; pick foTRA; add end; pick ccUPP; add end; pick foIND; custom; settings; "
                                           "add end; pick pbPBT; settings; icon; ok"));
    });
    ModalScript::next(QStringLiteral("dlgIndent"), [](QDialog &d) {
        // The tab option 1 and 4 spaces chosen here come back in the stored details checked below
        // as "Spaces=4, Text=, RadioButton=1".
        QTest::mouseClick(d.findChild<QRadioButton *>(QStringLiteral("optTab(1)")), Qt::LeftButton, {}, QPoint(8, 8));
        d.findChild<QLineEdit *>(QStringLiteral("txtSpaces"))->setText(QStringLiteral("4"));
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
    });
    ModalScript::next(QStringLiteral("dlgChoosePB"), [](QDialog &d) {
        // After one step of the up-down, the chooser names Reverse, the button that init saved as
        // number 2.
        d.findChild<UpDown *>(QStringLiteral("VScroll1"))->step(1);
        QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("txtName"))->text(), QStringLiteral("Reverse"));
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
    });
    ModalScript::next(QStringLiteral("dlgEditIcon"), [](QDialog &d) {
        d.findChild<QLineEdit *>(QStringLiteral("txtSymbol"))->setText(QStringLiteral("S"));
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
    });
    // A right click on an empty face opens the editor for that button, and the four scripts above
    // run inside this call.
    QTest::mouseClick(face(0), Qt::RightButton);
    // Zero pending scripts proves that all four dialogs opened.
    QCOMPARE(ModalScript::pending(), 0);
    QVERIFY(m_messages.shown().isEmpty());
    // The face shows the new icon and name; the text is as it was.
    QCOMPARE(face(0)->toolTip(), QStringLiteral("Shout (Alt-F1)"));
    // The face picture must differ from the empty face captured before the edit, which shows that
    // the symbol "S" was drawn.
    QVERIFY(face(0)->pixmap().toImage() != empty);
    QCOMPARE(form.txtText().text(), QStringLiteral("  some text  \r\nline two  "));

    // Action 3 of button 1 is the foIND action, the third one added in the script.
    QCOMPARE(gPowerButtons.Item(1)->Item(3)->Details(), QStringLiteral("Spaces=4, Text=, RadioButton=1"));

    // One click runs it: trimmed, upper case, indented by four spaces, then button 2
    // reverses the lines.
    QTest::mouseClick(face(0), Qt::LeftButton);
    // The expected text traces as follows. Trailing blanks go: "  some text\r\nline two". Upper
    // case gives "  SOME TEXT\r\nLINE TWO". The indent adds four spaces: "      SOME TEXT\r\n
    // LINE TWO". Button 2 then reverses the line order.
    QCOMPARE(form.txtText().text(), QStringLiteral("    LINE TWO\r\n      SOME TEXT"));
    // The despatcher records a run from face 0 as PB0.
    QCOMPARE(form.despatcher().LastTool, QStringLiteral("PB0"));
    // And Alt+F1 again.
    QTest::keyClick(form.textEdit(), Qt::Key_F1, Qt::AltModifier);
    QCOMPARE(form.txtText().text(), QStringLiteral("          SOME TEXT\r\n        LINE TWO"));
    QVERIFY(m_messages.shown().isEmpty());
}

// Alt+Shift+F2 opens the editor for button 2. The name applied before closing is kept, while the
// name typed afterwards and dropped by the close box is lost, both on the face and in
// gPowerButtons.
void TestPBEditorWindow::altShiftF2EditsAndTheFaceFollows()
{
    frmMain &form = frmMain::instance();
    ModalScript::next(QStringLiteral("frmPowerButton"), [](QDialog &d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Edit PowerButton 2"));
        EditorSteps::run(d, QStringLiteral("name Backwards; apply; name Lost; close"));
    });
    // The key goes to the text editor, so no mouse is involved in opening the editor.
    QTest::keyClick(form.textEdit(), Qt::Key_F2, Qt::AltModifier | Qt::ShiftModifier);
    // Applied, then closed with the close box: the applied name stays.
    QCOMPARE(face(1)->toolTip(), QStringLiteral("Backwards (Alt-F2)"));
    QCOMPARE(gPowerButtons.Item(2)->Name(), QStringLiteral("Backwards"));
}

// Every number box of an action's settings editor: what the user types there is refused at OK,
// naming the box and its range, unless a run of the action can use it; what OK keeps is what
// the action then runs with, without an error, and what the editor shows when it is opened
// again. Boxes that take digits only keep what their filter leaves.
void TestPBEditorWindow::numberBoxesKeepWhatARunUses_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("seed");  // the action's settings before the edit
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // the value OK keeps; empty: refused with the message
    QTest::addColumn<QString>("message");

    // Indent and Unindent share one range, 1 to 12. Any text that is not a plain whole number in
    // that range is refused, including empty text and numbers too large for an int.
    const QString indent = QStringLiteral("Spaces=4, Text=, RadioButton=1");
    const QString spaces = QStringLiteral("Spaces must lie between 1 and 12 inclusive");
    QTest::newRow("Indent 4x") << "foIND" << indent << "txtSpaces" << "Spaces" << "4x" << "" << spaces;
    QTest::newRow("Indent =4") << "foIND" << indent << "txtSpaces" << "Spaces" << "=4" << "" << spaces;
    QTest::newRow("Indent empty") << "foIND" << indent << "txtSpaces" << "Spaces" << "" << "" << spaces;
    QTest::newRow("Indent huge") << "foIND" << indent << "txtSpaces" << "Spaces" << "99999999999" << "" << spaces;
    QTest::newRow("Indent 0") << "foIND" << indent << "txtSpaces" << "Spaces" << "0" << "" << spaces;
    QTest::newRow("Indent 13") << "foIND" << indent << "txtSpaces" << "Spaces" << "13" << "" << spaces;
    // A valid value is kept exactly as typed.
    QTest::newRow("Indent 7") << "foIND" << indent << "txtSpaces" << "Spaces" << "7" << "7" << "";
    QTest::newRow("Unindent 4x") << "foUNI" << indent << "txtSpaces" << "Spaces" << "4x" << "" << spaces;
    QTest::newRow("Unindent 2") << "foUNI" << indent << "txtSpaces" << "Spaces" << "2" << "2" << "";

    // The ends of the 12..255 range are tested one step outside (11, 256) and, for the lower end,
    // on the limit (12).
    const QString wrap = QStringLiteral("Width=50, Justify=0, Hanging=0, Tab=True");
    const QString width = QStringLiteral("Page width must lie between 12 and 255 inclusive");
    QTest::newRow("Word Wrap 50abc") << "foWRP" << wrap << "txtWidth" << "Width" << "50abc" << "" << width;
    QTest::newRow("Word Wrap =40") << "foWRP" << wrap << "txtWidth" << "Width" << "=40" << "" << width;
    QTest::newRow("Word Wrap empty") << "foWRP" << wrap << "txtWidth" << "Width" << "" << "" << width;
    QTest::newRow("Word Wrap huge") << "foWRP" << wrap << "txtWidth" << "Width" << "99999999999" << "" << width;
    QTest::newRow("Word Wrap 11") << "foWRP" << wrap << "txtWidth" << "Width" << "11" << "" << width;
    QTest::newRow("Word Wrap 256") << "foWRP" << wrap << "txtWidth" << "Width" << "256" << "" << width;
    QTest::newRow("Word Wrap 12") << "foWRP" << wrap << "txtWidth" << "Width" << "12" << "12" << "";

    // The Bullet box filters its input instead of refusing it. "4x" and "=4" keep the digit 4, and
    // 13 or a huge number is kept as the range top 12, but an empty box is still refused.
    const QString bullet = QStringLiteral("Bullet=*, Tab=False, Spaces=2");
    QTest::newRow("Bullet 4x") << "liBUL" << bullet << "txtSpaces" << "Spaces" << "4x" << "4" << "";
    QTest::newRow("Bullet =4") << "liBUL" << bullet << "txtSpaces" << "Spaces" << "=4" << "4" << "";
    QTest::newRow("Bullet empty") << "liBUL" << bullet << "txtSpaces" << "Spaces" << "" << ""
                                  << "Spaces must lie between 0 and 12 inclusive";
    QTest::newRow("Bullet huge") << "liBUL" << bullet << "txtSpaces" << "Spaces" << "99999999999" << "12" << "";
    QTest::newRow("Bullet 0") << "liBUL" << bullet << "txtSpaces" << "Spaces" << "0" << "0" << "";
    QTest::newRow("Bullet 13") << "liBUL" << bullet << "txtSpaces" << "Spaces" << "13" << "12" << "";

    const QString list = QStringLiteral("Style=0, Start=1, Renumber=0, FollowChar=1, Tab=False, Spaces=4");
    const QString start = QStringLiteral("Start must lie between 1 and 999 inclusive");
    const QString pad = QStringLiteral("Pad width must lie between 2 and 12 inclusive");
    // For the numbered list, an empty Start is kept as 1 and a huge one as 999, but 0 is refused.
    // The pad box refuses empty text and values below 2 and clamps large values to 12.
    QTest::newRow("List start 4x") << "liNUM" << list << "txtStart" << "Start" << "4x" << "4" << "";
    QTest::newRow("List start empty") << "liNUM" << list << "txtStart" << "Start" << "" << "1" << "";
    QTest::newRow("List start huge") << "liNUM" << list << "txtStart" << "Start" << "99999999999" << "999" << "";
    QTest::newRow("List start 0") << "liNUM" << list << "txtStart" << "Start" << "0" << "" << start;
    QTest::newRow("List start 5") << "liNUM" << list << "txtStart" << "Start" << "5" << "5" << "";
    QTest::newRow("List pad =4") << "liNUM" << list << "txtSpaces" << "Spaces" << "=4" << "4" << "";
    QTest::newRow("List pad empty") << "liNUM" << list << "txtSpaces" << "Spaces" << "" << "" << pad;
    QTest::newRow("List pad huge") << "liNUM" << list << "txtSpaces" << "Spaces" << "99999999999" << "12" << "";
    QTest::newRow("List pad 1") << "liNUM" << list << "txtSpaces" << "Spaces" << "1" << "" << pad;
    QTest::newRow("List pad 6") << "liNUM" << list << "txtSpaces" << "Spaces" << "6" << "6" << "";

    // Each of the three line-numbering boxes refuses anything outside its range, including
    // letters, a leading "=", empty text and huge numbers. Start accepts 10000 but refuses 10001.
    const QString lines = QStringLiteral("Start=1, Step=1, Every=1, IgnoreBlanks=1, Renumber=0, Pad=0, RangeRight=True");
    const QString lineStart = QStringLiteral("Start must lie between 1 and 10000 inclusive");
    const QString step = QStringLiteral("Increment must lie between 1 and 100 inclusive");
    const QString every = QStringLiteral("Every must lie between 1 and 100 inclusive");
    QTest::newRow("Lines start 4x") << "liREN" << lines << "txtStart" << "Start" << "4x" << "" << lineStart;
    QTest::newRow("Lines start huge") << "liREN" << lines << "txtStart" << "Start" << "99999999999" << "" << lineStart;
    QTest::newRow("Lines start 10001") << "liREN" << lines << "txtStart" << "Start" << "10001" << "" << lineStart;
    QTest::newRow("Lines start 10000") << "liREN" << lines << "txtStart" << "Start" << "10000" << "10000" << "";
    QTest::newRow("Lines step 4x") << "liREN" << lines << "txtStep" << "Step" << "4x" << "" << step;
    QTest::newRow("Lines step 101") << "liREN" << lines << "txtStep" << "Step" << "101" << "" << step;
    QTest::newRow("Lines step 10") << "liREN" << lines << "txtStep" << "Step" << "10" << "10" << "";
    QTest::newRow("Lines every 4x") << "liREN" << lines << "txtEvery" << "Every" << "4x" << "" << every;
    QTest::newRow("Lines every =4") << "liREN" << lines << "txtEvery" << "Every" << "=4" << "" << every;
    QTest::newRow("Lines every empty") << "liREN" << lines << "txtEvery" << "Every" << "" << "" << every;
    QTest::newRow("Lines every huge") << "liREN" << lines << "txtEvery" << "Every" << "99999999999" << "" << every;
    QTest::newRow("Lines every 0") << "liREN" << lines << "txtEvery" << "Every" << "0" << "" << every;
    QTest::newRow("Lines every 101") << "liREN" << lines << "txtEvery" << "Every" << "101" << "" << every;
    QTest::newRow("Lines every 2") << "liREN" << lines << "txtEvery" << "Every" << "2" << "2" << "";
}

void TestPBEditorWindow::numberBoxesKeepWhatARunUses()
{
    QFETCH(QString, token);
    QFETCH(QString, seed);
    QFETCH(QString, box);
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, message);
    // Chooses the settings dialog from the token. foWRP opens dlgWordWrap and the other fo tokens
    // open dlgIndent; liBUL opens dlgBullet, liNUM opens dlgNumberStyle, and any other token opens
    // dlgNumLines.
    const QString dialog = token.startsWith(QLatin1String("fo"))
                               ? (token == QLatin1String("foWRP") ? QStringLiteral("dlgWordWrap") : QStringLiteral("dlgIndent"))
                               : token == QLatin1String("liBUL") ? QStringLiteral("dlgBullet")
                               : token == QLatin1String("liNUM") ? QStringLiteral("dlgNumberStyle")
                                                                 : QStringLiteral("dlgNumLines");
    bool refused = false;
    ModalScript::next(dialog, [&](QDialog &d) {
        // The dialog is made active so that key clicks and focus go to it, which the focusWidget
        // check after a refusal depends on.
        QApplication::setActiveWindow(&d);
        auto *edit = d.findChild<QLineEdit *>(box);
        edit->setFocus();
        // Typing over the whole text, as a user selects it and types.
        edit->selectAll();
        // Delete on the selected text leaves the box empty, since typing an empty string would
        // change nothing.
        if (typed.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, typed);
        // dlgIndent and dlgWordWrap name their OK button OKButton; the other three dialogs name it
        // cmdOK.
        auto *ok = d.findChild<QPushButton *>(dialog == QLatin1String("dlgIndent") || dialog == QLatin1String("dlgWordWrap")
                                                  ? QStringLiteral("OKButton")
                                                  : QStringLiteral("cmdOK"));
        QTest::mouseClick(ok, Qt::LeftButton);
        // A dialog still visible after OK means it refused the value. It must have put the focus
        // back on the offending box, and it is rejected so that edit returns.
        refused = d.isVisible();
        if (refused) {
            QCOMPARE(QApplication::focusWidget(), edit);
            d.reject();
        }
    });
    // Runs the dialog modally, with the script above running inside, and returns the action's
    // details. When the dialog is rejected, the seed comes back unchanged, as checked below.
    const QString details = ActionSettingsEditors::edit(token, seed, 1);
    QCOMPARE(refused, stored.isEmpty());
    if (refused) {
        // A refusal shows exactly one information message, and that message names the box and its
        // range.
        QCOMPARE(m_messages.texts(), QStringList {message});
        QCOMPARE(m_messages.shown().first().icon, Msg::Icon::Information);
        QCOMPARE(details, seed);
        return;
    }
    QVERIFY(m_messages.shown().isEmpty());
    // The stored value is read back by parsing the returned details and taking the row's key.
    QCOMPARE(modFactory::NewParams(details)->arg(key), stored);

    // The action runs with what was stored.
    frmMain &form = frmMain::instance();
    // init ran for this row too, so the text still holds the clipboard text set there.
    const QString before = form.txtText().text();
    CPowerButtonPtr button = gPowerButtons.Item(1);
    // Button 1 is cleared and given only this action, so clicking face 0 runs the stored settings
    // and nothing else.
    button->Clear();
    button->setName(QStringLiteral("Numbers"));
    button->Add(modFactory::NewAction(gTools.Item(token), CAction::dlgCustom, details));
    QTest::mouseClick(face(0), Qt::LeftButton);
    // On failure, the messages shown are printed, so the error a run raised can be read.
    QVERIFY2(m_messages.shown().isEmpty(), qPrintable(m_messages.texts().join(QLatin1Char('\n'))));
    if (token != QLatin1String("foUNI"))
        QVERIFY(form.txtText().text() != before);

    // Opened again, the box shows what was stored.
    QString shown;
    // Reopening with the stored details must show the stored value in the box, and cancelling must
    // hand back the same details.
    ModalScript::next(dialog, [&](QDialog &d) {
        shown = d.findChild<QLineEdit *>(box)->text();
        d.reject();
    });
    QCOMPARE(ActionSettingsEditors::edit(token, details, 1), details);
    QCOMPARE(shown, stored);
}

QTEST_MAIN(TestPBEditorWindow)
#include "test_pbeditor_window.moc"
