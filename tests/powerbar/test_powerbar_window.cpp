/*
 * Runs the PowerButton bar inside the main window as the program starts it. `init` writes two
 * buttons into fresh settings and calls `modMain::StartUp`; each case then clicks faces, presses
 * keys or sends events, and checks the text, `LastTool`, the counters and any message. Message
 * boxes, clipboard, process launching and sound are replaced by scoped members that record instead
 * of acting. The `ModalScript` scope cancels any modal form with no scripted step, and `cleanup`
 * unloads every window so the next case starts the program again.
 */
#include "core/powerbuttons/storage/cpowerbuttonmethods.h"
#include "core/dialogs/base/modalscript.h"
#include "core/globals.h"
#include "core/modfactory.h"
#include "core/platform/text/clipboard.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/services/processlauncher.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/services/sound.h"
#include "core/platform/text/textview.h"
#include "core/platform/windows/windowregistry.h"
#include "mainwindow/window/frmmain.h"
#include "mainwindow/window/modmain.h"
#include "mainwindow/powerbar/powerbuttonbar.h"
#include "mainwindow/commands/tooldespatcher.h"

#include <QLabel>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

// The PowerButton bar in the main window, started as the program starts, with buttons
// written to the settings beforehand.
class TestPowerBarWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void facesAndTooltips();
    void clicksAndKeys_data();
    void clicksAndKeys();
    void repeatAfterPowerButton();
    void otherEventsOnAFace();

private:
    // Faces are found by object name `imgPower(n)` with a 0-based n, so `face(0)` is button 1.
    QLabel *face(int index) const
    {
        return frmMain::instance().findChild<QLabel *>(QStringLiteral("imgPower(%1)").arg(index));
    }

    // A new directory for each case, so each start-up reads only the two buttons `init` writes.
    std::unique_ptr<QTemporaryDir> m_config;
    // These members live for the whole test object, so messages are cleared in `init` rather than
    // collected across cases.
    ScopedScriptedMessages m_messages;
    ScopedMemoryClipboard m_clipboard;
    ScopedRecordingLauncher m_launcher;
    ScopedSilentSound m_sound;
    // The editor that a right click opens is cancelled at once (no step is queued).
    std::unique_ptr<ModalScript::Scope> m_script;
};

void TestPowerBarWindow::init()
{
    m_config = std::make_unique<QTemporaryDir>();
    // Set before the reload, so the store reads from the new, empty directory.
    qputenv("MURVANE_CONFIG_DIR", m_config->path().toLocal8Bit());
    qputenv("MURVANE_DATA_DIR", m_config->path().toLocal8Bit());
    SettingsStore::instance().reload();
    m_messages.clear();
    m_script = std::make_unique<ModalScript::Scope>();

    CPowerButton shout;
    shout.setName(QStringLiteral("Shout"));
    shout.setIconText(QStringLiteral("S!"));
    shout.setIconFontSize(14);
    // The tool is built with only its token and no dialog, which is all a run with option 0 needs.
    shout.Add(modFactory::NewAction(modFactory::NewTool(QString(), QStringLiteral("ccUPP"), QString(), false), 0, QString()));
    gPBMethods.SavePBSettings(shout, 1);
    CPowerButton whisper;
    whisper.setName(QStringLiteral("Whisper"));
    whisper.setIconText(QStringLiteral("w"));
    whisper.Add(modFactory::NewAction(modFactory::NewTool(QString(), QStringLiteral("ccLOW"), QString(), false), 0, QString()));
    gPBMethods.SavePBSettings(whisper, 2);

    // Cases expect the text box to hold this text after start-up; an unchanged "Some Text" means
    // nothing ran.
    m_clipboard.setSystemText(QStringLiteral("Some Text"));
    // Start-up must succeed without a message, since later cases check that exactly the expected
    // messages appear.
    QVERIFY(modMain::StartUp());
    QVERIFY(m_messages.shown().isEmpty());
}

void TestPowerBarWindow::cleanup()
{
    // Windows are unloaded while the scope that cancels modal forms still exists.
    WindowRegistry::unloadAll();
    m_script.reset();
}

void TestPowerBarWindow::facesAndTooltips()
{
    QCOMPARE(face(0)->toolTip(), QStringLiteral("Shout (Alt-F1)"));
    QCOMPARE(face(1)->toolTip(), QStringLiteral("Whisper (Alt-F2)"));
    // Face 2 is button 3, which `init` left undefined, so it shows the define hint with
    // Shift-Alt-F3.
    QCOMPARE(face(2)->toolTip(), QStringLiteral("Right click to define this PowerButton (Shift-Alt-F3)"));
    // A face with a symbol differs from an empty one; empty faces are alike.
    const QImage symbol = face(0)->pixmap().toImage();
    QVERIFY(symbol != face(2)->pixmap().toImage());
    QCOMPARE(face(3)->pixmap().toImage(), face(2)->pixmap().toImage());
}

void TestPowerBarWindow::clicksAndKeys_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("lastTool");

    // `how` is "click <index> left|right" or "key F<n> alt|altshift|ctrl". `lastTool` is empty
    // when nothing ran, since start-up sets none.
    QTest::newRow("left click on face 1") << "click 0 left" << "SOME TEXT" << "PB0";
    QTest::newRow("left click on face 2") << "click 1 left" << "some text" << "PB1";
    QTest::newRow("right click edits") << "click 0 right" << "Some Text" << "";
    QTest::newRow("Alt+F1 runs button 1") << "key F1 alt" << "SOME TEXT" << "PB0";
    QTest::newRow("Alt+F2 runs button 2") << "key F2 alt" << "some text" << "PB1";
    QTest::newRow("Alt+Shift+F1 edits") << "key F1 altshift" << "Some Text" << "";
    // Button 3 has no actions, so Alt+F3 shows one message and changes nothing.
    QTest::newRow("Alt+F3: no actions") << "key F3 alt" << "Some Text" << "";
    QTest::newRow("Ctrl+F1 is no PowerButton key") << "key F1 ctrl" << "Some Text" << "";
}

void TestPowerBarWindow::clicksAndKeys()
{
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, lastTool);
    frmMain &form = frmMain::instance();
    const QStringList parts = how.split(QLatin1Char(' '));
    if (parts.at(0) == QLatin1String("click")) {
        const Qt::MouseButton button = parts.at(2) == QLatin1String("left") ? Qt::LeftButton : Qt::RightButton;
        QTest::mouseClick(face(parts.at(1).toInt()), button);
    } else {
        // "F2" gives `Key_F1 + 2 - 1`, relying on the F-key values being consecutive.
        const Qt::Key key = Qt::Key(Qt::Key_F1 + parts.at(1).mid(1).toInt() - 1);
        Qt::KeyboardModifiers mods = Qt::AltModifier;
        if (parts.at(2) == QLatin1String("altshift"))
            mods |= Qt::ShiftModifier;
        else if (parts.at(2) == QLatin1String("ctrl"))
            mods = Qt::ControlModifier;
        // Keys go to the text edit, as typing would send them.
        QTest::keyClick(form.textEdit(), key, mods);
    }
    QCOMPARE(form.txtText().text(), text);
    QCOMPARE(form.despatcher().LastTool, lastTool);
    // `frmPowerButton` shows up as unscripted only when the editor was opened, that is, for a
    // right click or Alt+Shift.
    QCOMPARE(ModalScript::unscripted().contains(QStringLiteral("frmPowerButton")), how.endsWith(QLatin1String("right"))
                                                                                      || how.endsWith(QLatin1String("altshift")));
    if (how == QLatin1String("key F3 alt"))
        QCOMPARE(m_messages.shown().size(), 1);
    else
        QVERIFY(m_messages.shown().isEmpty());
}

void TestPowerBarWindow::repeatAfterPowerButton()
{
    frmMain &form = frmMain::instance();
    QTest::mouseClick(face(0), Qt::LeftButton);
    // The text is changed after the click, so "AGAIN" can only come from the repeat.
    form.txtText().setText(QStringLiteral("again"));
    QVERIFY(form.despatcher().repeatLastTool());
    QCOMPARE(form.txtText().text(), QStringLiteral("AGAIN"));
    QCOMPARE(form.labStatus()->text(), QStringLiteral("Repeated: Shout"));
    // Two runs of `ccUPP`: the click and the repeat.
    QCOMPARE(SettingsStore::instance().get(Settings::statsAppName(), QStringLiteral("PBUsage"), QStringLiteral("ccUPP")),
             QStringLiteral("2"));
}

// Events other than mouse events reach the faces too (tooltip changes, moves, property
// changes): they run and edit nothing, and are never read as mouse events.
void TestPowerBarWindow::otherEventsOnAFace()
{
    frmMain &form = frmMain::instance();
    QLabel *first = face(0);
    // Each of these three calls sends events to the face itself.
    first->setToolTip(QStringLiteral("changed"));
    first->move(first->pos() + QPoint(1, 0));
    first->setProperty("something", 1);
    // The same on every picture of the window (PowerButtons, favourites, window icons).
    for (QLabel *label : form.findChildren<QLabel *>()) {
        QEvent toolTip(QEvent::ToolTipChange);
        QCoreApplication::sendEvent(label, &toolTip);
        QMoveEvent move(QPoint(2, 2), QPoint(1, 1));
        QCoreApplication::sendEvent(label, &move);
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(label, &enter);
    }
    QCOMPARE(form.txtText().text(), QStringLiteral("Some Text"));
    // `LastTool` stays empty, the text unchanged and no message appears, so none of these events
    // ran or edited a button.
    QCOMPARE(form.despatcher().LastTool, QString());
    QVERIFY(m_messages.shown().isEmpty());
}

QTEST_MAIN(TestPowerBarWindow)
#include "test_powerbar_window.moc"
