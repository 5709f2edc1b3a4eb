// The editor from the main window: a newcomer right clicks an empty PowerButton face,
// defines the button, gives it an icon, saves it and runs it with one click and Alt+F1.
#include "editorsteps.h"

#include "core/powerbuttons/cpowerbuttonmethods.h"
#include "core/dialogs/modalscript.h"
#include "core/dialogs/updown.h"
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

#include <QLabel>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

class TestPBEditorWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void newcomerDefinesAndRunsAButton();
    void altShiftF2EditsAndTheFaceFollows();

private:
    QLabel *face(int index) const
    {
        return frmMain::instance().findChild<QLabel *>(QStringLiteral("imgPower(%1)").arg(index));
    }

    std::unique_ptr<QTemporaryDir> m_config;
    ScopedScriptedMessages m_messages;
    ScopedMemoryClipboard m_clipboard;
    ScopedRecordingLauncher m_launcher;
    ScopedSilentSound m_sound;
    std::unique_ptr<ModalScript::Scope> m_script;
};

void TestPBEditorWindow::init()
{
    m_config = std::make_unique<QTemporaryDir>();
    qputenv("MURVANE_CONFIG_DIR", m_config->path().toLocal8Bit());
    qputenv("MURVANE_DATA_DIR", m_config->path().toLocal8Bit());
    SettingsStore::instance().reload();
    m_messages.clear();
    m_script = std::make_unique<ModalScript::Scope>();

    CPowerButton reverse;
    reverse.setName(QStringLiteral("Reverse"));
    reverse.Add(modFactory::NewAction(modFactory::NewTool(QString(), QStringLiteral("soREV"), QString(), false), 0, QString()));
    gPBMethods.SavePBSettings(reverse, 2);

    m_clipboard.setSystemText(QStringLiteral("  some text  \r\nline two  "));
    QVERIFY(modMain::StartUp());
    QVERIFY(m_messages.shown().isEmpty());
}

void TestPBEditorWindow::cleanup()
{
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

    ModalScript::next(QStringLiteral("frmPowerButton"), [](QDialog &d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Edit PowerButton 1"));
        EditorSteps::run(d, QStringLiteral("name Shout; pick foTRA; add end; pick ccUPP; add end; pick foIND; custom; settings; "
                                           "add end; pick pbPBT; settings; icon; ok"));
    });
    ModalScript::next(QStringLiteral("dlgIndent"), [](QDialog &d) {
        QTest::mouseClick(d.findChild<QRadioButton *>(QStringLiteral("optTab(1)")), Qt::LeftButton, {}, QPoint(8, 8));
        d.findChild<QLineEdit *>(QStringLiteral("txtSpaces"))->setText(QStringLiteral("4"));
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
    });
    ModalScript::next(QStringLiteral("dlgChoosePB"), [](QDialog &d) {
        d.findChild<UpDown *>(QStringLiteral("VScroll1"))->step(1);
        QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("txtName"))->text(), QStringLiteral("Reverse"));
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
    });
    ModalScript::next(QStringLiteral("dlgEditIcon"), [](QDialog &d) {
        d.findChild<QLineEdit *>(QStringLiteral("txtSymbol"))->setText(QStringLiteral("S"));
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
    });
    QTest::mouseClick(face(0), Qt::RightButton);
    QCOMPARE(ModalScript::pending(), 0);
    QVERIFY(m_messages.shown().isEmpty());
    // The face shows the new icon and name; the text is as it was.
    QCOMPARE(face(0)->toolTip(), QStringLiteral("Shout (Alt-F1)"));
    QVERIFY(face(0)->pixmap().toImage() != empty);
    QCOMPARE(form.txtText().text(), QStringLiteral("  some text  \r\nline two  "));

    QCOMPARE(gPowerButtons.Item(1)->Item(3)->Details(), QStringLiteral("Spaces=4, Text=, RadioButton=1"));

    // One click runs it: trimmed, upper case, indented by four spaces, then button 2
    // reverses the lines.
    QTest::mouseClick(face(0), Qt::LeftButton);
    QCOMPARE(form.txtText().text(), QStringLiteral("    LINE TWO\r\n      SOME TEXT"));
    QCOMPARE(form.despatcher().LastTool, QStringLiteral("PB0"));
    // And Alt+F1 again.
    QTest::keyClick(form.textEdit(), Qt::Key_F1, Qt::AltModifier);
    QCOMPARE(form.txtText().text(), QStringLiteral("          SOME TEXT\r\n        LINE TWO"));
    QVERIFY(m_messages.shown().isEmpty());
}

void TestPBEditorWindow::altShiftF2EditsAndTheFaceFollows()
{
    frmMain &form = frmMain::instance();
    ModalScript::next(QStringLiteral("frmPowerButton"), [](QDialog &d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Edit PowerButton 2"));
        EditorSteps::run(d, QStringLiteral("name Backwards; apply; name Lost; close"));
    });
    QTest::keyClick(form.textEdit(), Qt::Key_F2, Qt::AltModifier | Qt::ShiftModifier);
    // Applied, then closed with the close box: the applied name stays.
    QCOMPARE(face(1)->toolTip(), QStringLiteral("Backwards (Alt-F2)"));
    QCOMPARE(gPowerButtons.Item(2)->Name(), QStringLiteral("Backwards"));
}

QTEST_MAIN(TestPBEditorWindow)
#include "test_pbeditor_window.moc"
