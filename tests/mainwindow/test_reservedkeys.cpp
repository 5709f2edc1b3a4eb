// Keys of the program's own never type into the text or run the text view's own bindings:
// they do what the program's keys do (the case and transpose keys change the text as their
// commands say), and nothing else.
#include "core/dialogs/base/modalscript.h"
#include "core/platform/text/clipboard.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/services/processlauncher.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/services/sound.h"
#include "core/platform/text/textview.h"
#include "core/platform/windows/windowregistry.h"
#include "mainwindow/window/frmmain.h"
#include "mainwindow/window/modmain.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

class TestReservedKeys : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Each test gets a new empty directory, and assigning here destroys the previous
        // QTemporaryDir, which deletes its folder.
        m_config = std::make_unique<QTemporaryDir>();
        // Config and data both point at that directory before the reload, so no setting left by
        // another test or run is read.
        qputenv("MURVANE_CONFIG_DIR", m_config->path().toLocal8Bit());
        qputenv("MURVANE_DATA_DIR", m_config->path().toLocal8Bit());
        SettingsStore::instance().reload();
        // Four CRLF-separated lines that the tests expect as the starting text; select(5, 10)
        // relies on "one\r\n" being five characters.
        m_clipboard.setSystemText(QStringLiteral("one\r\ntwo\r\nthree\r\nfour"));
        QVERIFY(modMain::StartUp());
    }
    // Unloads the windows StartUp opened, so the next init starts from a fresh frmMain.
    void cleanup() { WindowRegistry::unloadAll(); }

    void keysLeaveTheTextAlone_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // The text after the key, with "two\r\nthree" selected; empty: unchanged.
        QTest::addColumn<QString>("after");
        const int alt = int(Qt::AltModifier);
        const int altShift = int(Qt::AltModifier | Qt::ShiftModifier);
        const int ctrl = int(Qt::ControlModifier);
        // Qt's letter key codes are consecutive, so Key_A + (c - 'A') gives the key for c: 'C'
        // gives Key_A + 2, which is Key_C. Each letter gets a plain Alt row and an Alt+Shift row.
        for (char c = 'A'; c <= 'Z'; ++c) {
            if (c == 'D' || c == 'Q') // Copy and Close, Cancel
                continue;
            QTest::addRow("Alt+%c", c) << int(Qt::Key_A + (c - 'A')) << alt << QString();
            QTest::addRow("Alt+Shift+%c", c) << int(Qt::Key_A + (c - 'A')) << altShift << QString();
        }
        QTest::newRow("Alt+1") << int(Qt::Key_1) << alt << QString();
        QTest::newRow("Alt+Space") << int(Qt::Key_Space) << alt << QString();
        QTest::newRow("Alt+Backspace") << int(Qt::Key_Backspace) << alt << QString();
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << alt << QString();
        // An empty after value, as for Ctrl+L, means the key must leave the text unchanged. The
        // others give the exact text that results from acting on the selected "two\r\nthree".
        const struct {
            const char *name;
            int key;
            const char *after;
        } ctrlKeys[] = {
            {"Ctrl+K", Qt::Key_K, "one\r\nTwo\r\nThree\r\nfour"},
            {"Ctrl+U", Qt::Key_U, "one\r\nTWO\r\nTHREE\r\nfour"},
            {"Ctrl+L", Qt::Key_L, ""},
            {"Ctrl+T", Qt::Key_T, "onet\r\nwo\r\nthree\r\nfour"},
            {"Ctrl+H", Qt::Key_H, ""},
            {"Ctrl+F", Qt::Key_F, ""},
            {"Ctrl+S", Qt::Key_S, "one\r\nTWO\r\nTHREE\r\nfour"},
            {"Ctrl+O", Qt::Key_O, ""},
            {"Ctrl+[", Qt::Key_BracketLeft, ""},
            {"Ctrl+]", Qt::Key_BracketRight, ""},
            {"Ctrl+/", Qt::Key_Slash, ""},
        };
        // fromLatin1("") gives an empty QString, which the test reads as unchanged.
        for (const auto &k : ctrlKeys)
            QTest::newRow(k.name) << k.key << ctrl << QString::fromLatin1(k.after);
        // Esc is sent with no modifier at all.
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << QString();
    }
    void keysLeaveTheTextAlone()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, after);
        ModalScript::Scope dialogsAreCancelled;
        frmMain &window = frmMain::instance();
        TextView &view = window.txtText();
        // Captured before the selection and the key, so an empty expected value compares against
        // the text as it was.
        const QString before = view.text();
        view.select(5, 10); // "two\r\nthree"
        // The key is sent to the text widget itself, so it takes the same path as a key the user
        // types.
        QTest::keyClick(window.textEdit(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(view.text(), after.isEmpty() ? before : after);
    }

    void ordinaryEditingStillWorks()
    {
        TextView &view = frmMain::instance().txtText();
        view.select(0, 3);
        // Typing replaces the selected "one", so the handling of reserved keys must not swallow
        // plain letters.
        QTest::keyClicks(frmMain::instance().textEdit(), QStringLiteral("ONE"));
        QVERIFY(view.text().startsWith(QStringLiteral("ONE\r\n")));
        // Backspace deletes the E before the cursor, which leaves "ON\r\n".
        QTest::keyClick(frmMain::instance().textEdit(), Qt::Key_Backspace);
        QVERIFY(view.text().startsWith(QStringLiteral("ON\r\n")));
    }

private:
    // Replaced in each init. The scoped fakes below are members, so they are built once with the
    // test object and stay in place for every test.
    std::unique_ptr<QTemporaryDir> m_config;
    ScopedScriptedMessages m_messages;
    ScopedMemoryClipboard m_clipboard;
    ScopedRecordingLauncher m_launcher;
    ScopedSilentSound m_sound;
};

// QTEST_MAIN runs init before and cleanup after each test function and each data row.
QTEST_MAIN(TestReservedKeys)
#include "test_reservedkeys.moc"
