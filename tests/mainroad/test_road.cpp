#include "core/globals.h"
#include "core/platform/text/clipboard.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/services/processlauncher.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/services/sound.h"
#include "core/platform/text/textview.h"
#include "core/platform/windows/windowregistry.h"
#include "mainwindow/window/closeconfirmation.h"
#include "mainwindow/toolbox/ctoolbox.h"
#include "mainwindow/window/frmmain.h"
#include "mainwindow/window/modmain.h"
#include "mainwindow/commands/tooldespatcher.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

// The whole road in the real window: the clipboard's text loaded at start-up, a group of
// the toolbox opened, a tool clicked, undone and redone with the icons, repeated with
// Ctrl+R, and the result put back with Copy and Close.
class TestRoad : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_config = std::make_unique<QTemporaryDir>();
        qputenv("MURVANE_CONFIG_DIR", m_config->path().toLocal8Bit());
        qputenv("MURVANE_DATA_DIR", m_config->path().toLocal8Bit());
        SettingsStore::instance().reload();
        m_messages.clear();
    }
    void cleanup()
    {
        WindowRegistry::unloadAll();
        QVERIFY(!frmMain::isLoaded());
    }

    void endToEnd();

private:
    static QLabel *child(QWidget &form, const QString &name)
    {
        auto *label = form.findChild<QLabel *>(name);
        Q_ASSERT(label);
        return label;
    }
    // The toolbox row whose label reads the text.
    static QLabel *row(QWidget &form, const QString &text)
    {
        for (int i = 1; i <= 18; ++i) {
            QLabel *label = child(form, QStringLiteral("lblToolbox(%1)").arg(i));
            if (label->isVisible() && label->text() == text)
                return label;
        }
        return nullptr;
    }

    std::unique_ptr<QTemporaryDir> m_config;
    ScopedScriptedMessages m_messages;
    ScopedMemoryClipboard m_clipboard;
    ScopedRecordingLauncher m_launcher;
    ScopedSilentSound m_sound;
};

void TestRoad::endToEnd()
{
    m_clipboard.setSystemText(QStringLiteral("b line  \nA line"));
    QVERIFY(modMain::StartUp());
    frmMain &form = frmMain::instance();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    TextView &view = form.txtText();
    QCOMPARE(view.text(), QStringLiteral("b line  \r\nA line"));

    // Only the group headers at first.
    QVERIFY(row(form, QStringLiteral("Case")));
    QVERIFY(!row(form, QStringLiteral("UPPER CASE")));
    QTest::mouseClick(row(form, QStringLiteral("Format")), Qt::LeftButton);
    QVERIFY(gToolbox.rolling());
    QTRY_VERIFY(!gToolbox.rolling());
    QLabel *trim = row(form, QStringLiteral("Trim trailing space"));
    QVERIFY(trim);

    QTest::mouseClick(trim, Qt::LeftButton);
    QCOMPARE(view.text(), QStringLiteral("b line\r\nA line"));
    QCOMPARE(form.labStatus()->text(), QStringLiteral("2 characters removed"));
    QVERIFY(form.cmdUndo()->isEnabled());
    QVERIFY(!form.cmdRedo()->isEnabled());
    QCOMPARE(SettingsStore::instance().get(Settings::statsAppName(), "Usage", "foTRA"), QStringLiteral("1"));

    // Undo and redo with the icons.
    QTest::mouseClick(form.cmdUndo(), Qt::LeftButton);
    QCOMPARE(view.text(), QStringLiteral("b line  \r\nA line"));
    QVERIFY(form.cmdRedo()->isEnabled());
    QTest::mouseClick(form.cmdRedo(), Qt::LeftButton);
    QCOMPARE(view.text(), QStringLiteral("b line\r\nA line"));

    // Another group; its tool on a selection; then Ctrl+R repeats it.
    QTest::mouseClick(row(form, QStringLiteral("Case")), Qt::LeftButton);
    QTRY_VERIFY(!gToolbox.rolling());
    QVERIFY(!row(form, QStringLiteral("Trim trailing space")));
    view.select(0, 1);
    QTest::mouseClick(row(form, QStringLiteral("UPPER CASE")), Qt::LeftButton);
    QCOMPARE(view.text(), QStringLiteral("B line\r\nA line"));
    QCOMPARE(form.labStatus()->text(), QStringLiteral("14 characters: upper case"));
    view.select(2, 1);
    QTest::keyClick(form.textEdit(), Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(view.text(), QStringLiteral("B Line\r\nA line"));
    QCOMPARE(form.labStatus()->text(), QStringLiteral("Repeated: UPPER CASE"));
    QCOMPARE(SettingsStore::instance().get(Settings::statsAppName(), "TotUsage", "ccUPP"), QStringLiteral("2"));

    // Alt+Down moves the line; Ctrl+Y after a tool has nothing to redo.
    view.select(0, 0);
    QTest::keyClick(form.textEdit(), Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(view.text(), QStringLiteral("A line\r\nB Line"));
    QTest::keyClick(form.textEdit(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(form.labStatus()->text(), QStringLiteral("Reached end of Redo buffer"));

    // Copy and Close: the whole text, also with a selection.
    view.select(1, 2);
    QTest::mouseClick(child(form, QStringLiteral("cmdClose")), Qt::LeftButton);
    QCOMPARE(m_clipboard.systemText(), QStringLiteral("A line\nB Line"));
    QVERIFY(!form.isVisible());
    QVERIFY(!gTextChanged);
    QVERIFY(m_messages.shown().isEmpty());
}

QTEST_MAIN(TestRoad)
#include "test_road.moc"
