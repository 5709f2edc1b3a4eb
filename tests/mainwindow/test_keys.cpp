// The main window's keys, favourites and window icons, and the About box, in the real
// window started as the program starts (offscreen), with real key and mouse events.
#include "core/cundo.h"
#include "core/dialogs/base/modalscript.h"
#include "core/globals.h"
#include "core/platform/text/clipboard.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/services/processlauncher.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/services/sound.h"
#include "core/platform/text/textview.h"
#include "core/platform/windows/windowregistry.h"
#include "mainwindow/commands/tooldespatcher.h"
#include "mainwindow/dialogs/frmabout.h"
#include "mainwindow/window/frmmain.h"
#include "mainwindow/window/modmain.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Records the addresses the links open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Holds each address handed to open(), in the order the links were clicked, as
    // QUrl::toString() gives it.
    QStringList urls;
public slots:
    // QDesktopServices finds this slot by the name "open" passed to setUrlHandler, so renaming it
    // breaks the routing in aboutBox.
    void open(const QUrl &url) { urls.append(url.toString()); }
};

// Only the first key combination of the string is sent, so "Ctrl+Tab, Ctrl+Tab" would press once;
// commandKeys splits comma lists itself and calls this once per key.
void press(QWidget *target, const QString &keys)
{
    const QKeyCombination k = QKeySequence::fromString(keys)[0];
    QTest::keyClick(target, k.key(), k.keyboardModifiers());
}

} // namespace

// Every test runs against the real main window started by modMain::StartUp in init, with messages,
// clipboard, program launching and sound replaced by the scoped members below, so what a key did
// can be read back from them.
class TestKeys : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void editingKeys_data();
    void editingKeys();
    void caseKeysAndUndo_data();
    void caseKeysAndUndo();
    void commandKeys_data();
    void commandKeys();
    void characterInformation_data();
    void characterInformation();
    void everyTypedKeyClearsTheStatus();
    void altWSwitchesTheView();
    void copyKeys_data();
    void copyKeys();
    void favourites_data();
    void favourites();
    void trimAndSingleSpace_data();
    void trimAndSingleSpace();
    void helpIconAndF1();
    void optionsIconAndFontToggle();
    void aboutBox();
    void aboutBoxLinksHover();

private:
    frmMain &form() { return frmMain::instance(); }
    // The text widget changes when Alt+W switches the view (txtText1 or txtTextWW), so it is
    // fetched on each call rather than kept.
    QPlainTextEdit *edit() { return form().textEdit(); }
    TextView &view() { return form().txtText(); }
    // Returns null when no label has that name, which is why favourites and others verify the
    // pointer before use.
    QLabel *child(const QString &name) { return form().findChild<QLabel *>(name); }
    // Sets the text and selection, then makes that state the single undo baseline and clears the
    // changed flag, the status and the recorded messages, so a test sees only what its own key
    // did; caseKeysAndUndo measures gUndo.position() from this baseline.
    void load(const QString &text, int start, int length)
    {
        view().setText(text);
        view().select(start, length);
        gUndo.reset();
        gUndo.Push(view().text(), view().selStart(), view().selLength());
        gTextChanged = false;
        form().setStatus(QString());
        m_messages.clear();
    }
    // Gives a token a procedure that records its run (and the alternative-action flag).
    void record(const QString &token)
    {
        // Replaces the tool's procedure so nothing runs for real; the flag is read when the
        // procedure runs, so a right click records "token alt".
        form().despatcher().setProcedure(token, token, [this, token] {
            m_ran.append(token + (form().despatcher().AltAction ? QStringLiteral(" alt") : QString()));
        });
    }
    QString counter(const QString &token) const
    {
        // Empty when the tool was never counted, which trimAndSingleSpace relies on for foBOTH.
        return SettingsStore::instance().get(Settings::statsAppName(), QStringLiteral("Usage"), token);
    }

    // Recreated in each init; replacing the pointer deletes the previous directory, so settings
    // start empty for every test.
    std::unique_ptr<QTemporaryDir> m_config;
    // Reset only in cleanup, after the check that no dialog opened without a scripted step.
    std::unique_ptr<ModalScript::Scope> m_script;
    ScopedScriptedMessages m_messages;
    ScopedMemoryClipboard m_clipboard;
    ScopedRecordingLauncher m_launcher;
    ScopedSilentSound m_sound;
    // Tool runs and dialog names in the order they happened; favourites clears it per click.
    QStringList m_ran;
};

// The two directory variables must be set before reload so the settings store reads the temporary
// directory, and the tips setting is saved before StartUp reads settings.
void TestKeys::init()
{
    m_config = std::make_unique<QTemporaryDir>();
    qputenv("MURVANE_CONFIG_DIR", m_config->path().toLocal8Bit());
    qputenv("MURVANE_DATA_DIR", m_config->path().toLocal8Bit());
    SettingsStore::instance().reload();
    Settings::save(QStringLiteral("Preferences"), QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
    m_script = std::make_unique<ModalScript::Scope>();
    m_ran.clear();
    // Given before StartUp, so the program's clipboard already holds text while the window starts.
    m_clipboard.setSystemText(QStringLiteral("text"));
    QVERIFY(modMain::StartUp());
    form().show();
    // Key and mouse events are only sent once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    // Drops any messages StartUp showed, so tests see only their own.
    m_messages.clear();
}

void TestKeys::cleanup()
{
    // Windows are unloaded first; any dialog that opened without a scripted step is then reported
    // by unscripted() and fails the test.
    WindowRegistry::unloadAll();
    QVERIFY(ModalScript::unscripted().isEmpty());
    m_script.reset();
}

// Keys that edit at the caret, bracket matching and select all: the text and selection
// after the key, and the message it shows.
void TestKeys::editingKeys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("afterStart");
    QTest::addColumn<int>("afterLength");
    QTest::addColumn<QString>("message");

    // A case key with no selection changes the one character after the caret and steps past it:
    // "abc" at 1 gives "aBc" with the caret at 2; at the end nothing is changed.
    QTest::newRow("Ctrl+U at the caret") << "abc" << 1 << 0 << "Ctrl+U" << "aBc" << 2 << 0 << "";
    QTest::newRow("Ctrl+U at the end") << "abc" << 3 << 0 << "Ctrl+U" << "abc" << 3 << 0 << "";
    // On a selection the whole selection changes and the caret lands at its end: 1 plus 4 gives 5.
    QTest::newRow("Ctrl+U on a selection") << "abcdef" << 1 << 4 << "Ctrl+U" << "aBCDEf" << 5 << 0 << "";
    // The CR LF pair is stepped over as one unit, caret 2 to 4, with nothing changed.
    QTest::newRow("Ctrl+U at a line end passes the break") << "ab\r\ncd" << 2 << 0 << "Ctrl+U" << "ab\r\ncd" << 4 << 0 << "";
    QTest::newRow("Ctrl+L") << "ABC" << 0 << 0 << "Ctrl+L" << "aBC" << 1 << 0 << "";
    QTest::newRow("Ctrl+S on a selection") << "aBc" << 0 << 3 << "Ctrl+S" << "AbC" << 3 << 0 << "";
    // At a caret Ctrl+K capitalises just the letter after it and moves one on; on a selection
    // every word gets its initial capital.
    QTest::newRow("Ctrl+K at the caret") << "hello world" << 6 << 0 << "Ctrl+K" << "hello World" << 7 << 0 << "";
    QTest::newRow("Ctrl+K on a selection") << "hello big world" << 0 << 15 << "Ctrl+K" << "Hello Big World" << 15 << 0 << "";
    QTest::newRow("Ctrl+K at the end changes nothing") << "big world" << 9 << 0 << "Ctrl+K" << "big world" << 9 << 0 << "";
    // Ctrl+T swaps the characters on either side of the caret and moves past them; with nothing
    // before or after it, it does nothing.
    QTest::newRow("Ctrl+T") << "ab" << 1 << 0 << "Ctrl+T" << "ba" << 2 << 0 << "";
    QTest::newRow("Ctrl+T at the start") << "ab" << 0 << 0 << "Ctrl+T" << "ab" << 0 << 0 << "";
    QTest::newRow("Ctrl+T at the end") << "ab" << 2 << 0 << "Ctrl+T" << "ab" << 2 << 0 << "";
    // With a selection the swap happens at its start: caret 2 of "abcd" swaps b and c, giving
    // "acbd" with the caret at 3.
    QTest::newRow("Ctrl+T with a selection") << "abcd" << 2 << 2 << "Ctrl+T" << "acbd" << 3 << 0 << "";
    // A line break counts as one character in the swap: "ab\r\ncd" at 2 moves b after the break,
    // caret 4; at 4 the break and c change places, caret 5.
    QTest::newRow("Ctrl+T at a line end") << "ab\r\ncd" << 2 << 0 << "Ctrl+T" << "a\r\nbcd" << 4 << 0 << "";
    QTest::newRow("Ctrl+T at a line start") << "ab\r\ncd" << 4 << 0 << "Ctrl+T" << "abc\r\nd" << 5 << 0 << "";
    // The partner is selected with length 1, skipping the nested pair: the ( at 0 matches the ) at
    // 5.
    QTest::newRow("Ctrl+] forward over a nested pair") << "((a)b)" << 0 << 0 << "Ctrl+]" << "((a)b)" << 5 << 1 << "";
    QTest::newRow("Ctrl+[ backward from a closing bracket") << "(x)" << 2 << 0 << "Ctrl+[" << "(x)" << 0 << 1 << "";
    // The bracket before the caret is used here, and the search runs backward because it is a
    // closing one, so both Ctrl+] and Ctrl+[ search the way the bracket points.
    QTest::newRow("Ctrl+] takes the bracket before the caret") << "<a>" << 3 << 0 << "Ctrl+]" << "<a>" << 0 << 1 << "";
    // With no partner the message names the missing bracket and the caret stays; editingKeys
    // checks it uses the information icon.
    QTest::newRow("no partner forward") << "(a" << 0 << 0 << "Ctrl+]" << "(a" << 0 << 0 << "No matching )";
    QTest::newRow("no partner backward") << "a)" << 2 << 0 << "Ctrl+]" << "a)" << 2 << 0 << "No matching (";
    QTest::newRow("an opening bracket last") << "a{" << 1 << 0 << "Ctrl+]" << "a{" << 1 << 0 << "No matching }";
    QTest::newRow("Esc matches brackets") << "[a]" << 0 << 0 << "Esc" << "[a]" << 2 << 1 << "";
    QTest::newRow("no bracket: nothing") << "abc" << 1 << 0 << "Ctrl+]" << "abc" << 1 << 0 << "";
    QTest::newRow("Ctrl+A") << "one two" << 2 << 0 << "Ctrl+A" << "one two" << 0 << 7 << "";
    // Backspace is the view's own deletion, shown here to pass through.
    QTest::newRow("Backspace deletes") << "abc" << 3 << 0 << "Backspace" << "ab" << 2 << 0 << "";
    // Keys that Qt's text widget would bind to an edit, and Alt keys, never touch the text.
    QTest::newRow("Alt+X types nothing") << "abcd" << 0 << 4 << "Alt+X" << "abcd" << 0 << 4 << "";
    QTest::newRow("Alt+Shift+X types nothing") << "abcd" << 0 << 4 << "Alt+Shift+X" << "abcd" << 0 << 4 << "";
    QTest::newRow("Alt+W switches the view") << "abcd" << 0 << 4 << "Alt+W" << "abcd" << 0 << 4 << "";
}

// Each row starts from load(), so the message list holds only what this key showed.
void TestKeys::editingKeys()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, keys);
    QFETCH(QString, after);
    QFETCH(int, afterStart);
    QFETCH(int, afterLength);
    QFETCH(QString, message);
    load(text, start, length);
    // Taken before the key so that an unchanged value proves no tool was dispatched.
    const QString lastTool = form().despatcher().LastTool;
    press(edit(), keys);
    QCOMPARE(view().text(), after);
    QCOMPARE(view().selStart(), afterStart);
    QCOMPARE(view().selLength(), afterLength);
    // Compared as a whole list, so an extra message fails even a row that expects one.
    QCOMPARE(m_messages.texts(), message.isEmpty() ? QStringList {} : QStringList {message});
    if (!message.isEmpty())
        QCOMPARE(m_messages.shown().at(0).icon, Msg::Icon::Information);
    // None of them goes through the dispatcher.
    QCOMPARE(form().despatcher().LastTool, lastTool);
}

// A case key on more than three characters is an undo step of its own; on fewer, the
// change joins the step before it.
void TestKeys::caseKeysAndUndo_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<QString>("status");
    // The text is "abcde FGHIJ"; with no selection Ctrl+U changes only "a", joining the previous
    // undo step.
    QTest::newRow("Ctrl+U on 4") << "Ctrl+U" << 0 << 4 << "ABCDe FGHIJ" << "";
    QTest::newRow("Ctrl+U on 3") << "Ctrl+U" << 0 << 3 << "ABCde FGHIJ" << "";
    QTest::newRow("Ctrl+U on none") << "Ctrl+U" << 0 << 0 << "Abcde FGHIJ" << "";
    // Ctrl+L on "FGHIJ" and Ctrl+S on "FGHI" (J is outside the selection) each change more than
    // three characters, so each adds one undo step.
    QTest::newRow("Ctrl+L on 5") << "Ctrl+L" << 6 << 5 << "abcde fghij" << "";
    QTest::newRow("Ctrl+S on 4") << "Ctrl+S" << 6 << 4 << "abcde fghiJ" << "";
    // Only Ctrl+K also reports in the status: 4 characters of "abcd", with the result "Abcd".
    QTest::newRow("Ctrl+K on 4") << "Ctrl+K" << 0 << 4 << "Abcde FGHIJ" << "4 characters: Initial caps";
}

void TestKeys::caseKeysAndUndo()
{
    QFETCH(QString, keys);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, changed);
    QFETCH(QString, status);
    const QString text = QStringLiteral("abcde FGHIJ");
    load(text, start, length);
    // Baseline from load(), so the difference after the key is 1 for a step of its own and 0 for a
    // joined one.
    const int before = gUndo.position();
    press(edit(), keys);
    QCOMPARE(view().text(), changed);
    QCOMPARE(gUndo.position() - before, length > 3 ? 1 : 0);
    if (!status.isEmpty())
        QCOMPARE(form().labStatus()->text(), status);
    if (length > 3) {
        // Undo through the button brings back both the text and the original selection, not only
        // the text.
        QTest::mouseClick(form().cmdUndo(), Qt::LeftButton);
        QCOMPARE(view().text(), text);
        QCOMPARE(view().selStart(), start);
        QCOMPARE(view().selLength(), length);
    }
}

// Keys that run commands: what they started.
void TestKeys::commandKeys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("ran");
    QTest::newRow("Ctrl+F searches") << "Ctrl+F" << QStringList {"edSRC"};
    QTest::newRow("Ctrl+H replaces") << "Ctrl+H" << QStringList {"edREP"};
    // Shift+F7 and Ctrl+Shift+F7 both run the grammar tool with the alternative action set.
    QTest::newRow("Shift+F7 checks grammar") << "Shift+F7" << QStringList {"chGRA alt"};
    QTest::newRow("Ctrl+Shift+F7 checks grammar") << "Ctrl+Shift+F7" << QStringList {"chGRA alt"};
    QTest::newRow("Alt+Shift+F7 edits PowerButton 7") << "Alt+Shift+F7" << QStringList {"frmPowerButton"};
    QTest::newRow("F7 alone does nothing") << "F7" << QStringList {};
    // The dialog is recorded by the scripted step queued in commandKeys, which closes it with Esc.
    QTest::newRow("F3 with nothing to repeat opens the search") << "F3" << QStringList {"frmSearch"};
    QTest::newRow("Ctrl+O opens the Options") << "Ctrl+O" << QStringList {"showOptions"};
    QTest::newRow("Alt+Down moves lines") << "Alt+Down" << QStringList {"soNUD"};
    QTest::newRow("Alt+Up moves lines") << "Alt+Up" << QStringList {"soNUP"};
    // Split at the commas by commandKeys, since press sends only the first combination.
    QTest::newRow("F2, F4, F5, F6 do nothing") << "F2,F4,F5,F6" << QStringList {};
}

void TestKeys::commandKeys()
{
    QFETCH(QString, keys);
    QFETCH(QStringList, ran);
    // These tools only record, so text-moving keys such as Alt+Up do not change the text checked
    // below.
    for (const char *token : {"edSRC", "edREP", "chGRA", "soNUD", "soNUP"})
        record(QLatin1String(token));
    // A step is queued for each of the two dialogs that a key could open; each records the
    // dialog's name and closes it with Esc.
    for (const char *name : {"frmSearch", "frmPowerButton"}) {
        ModalScript::next(QLatin1String(name), [this](QDialog &dialog) {
            m_ran.append(dialog.objectName());
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
    }
    // Replaces the Options dialog with a recorder, so Ctrl+O opens nothing.
    form().hooks.showOptions = [this] { m_ran.append(QStringLiteral("showOptions")); };
    load(QStringLiteral("one\r\ntwo"), 0, 0);
    for (const QString &k : keys.split(QLatin1Char(',')))
        press(edit(), k);
    QCOMPARE(m_ran, ran);
    // No key changed the text, because every procedure that could run was replaced.
    QCOMPARE(view().text(), QStringLiteral("one\r\ntwo"));
    // The steps for a search and an editor that did not open.
    ModalScript::take(QStringLiteral("frmSearch"));
    ModalScript::take(QStringLiteral("frmPowerButton"));
}

void TestKeys::characterInformation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("message");
    // Row and column count from 1, and the column restarts after a line break: index 5 of
    // "ab\r\ncd" is d, row 2 column 2, code 100, hex 64.
    QTest::newRow("a letter") << "ab\r\ncd" << 5 << "Position: Row 2, column 2\r\n\r\nCharacter: d\r\n Decimal: 100\r\n Hex: 64";
    // The code shown is the character's value in the program's code page, 150, not its Unicode
    // value.
    QTest::newRow("the en dash of the code page") << "a\u2013" << 1
                                                  << "Position: Row 1, column 2\r\n\r\nCharacter: \u2013\r\n Decimal: 150\r\n Hex: 96";
    // A character the code page lacks is reported as 63, hex 3F.
    QTest::newRow("outside the code page") << "\u0416" << 0
                                           << "Position: Row 1, column 1\r\n\r\nCharacter: \u0416\r\n Decimal: 63\r\n Hex: 3F";
    // Run with a selection of length 2 (see characterInformation); the character at the
    // selection's start is described.
    QTest::newRow("a selection: its start") << "xyz" << 1 << "Position: Row 1, column 2\r\n\r\nCharacter: y\r\n Decimal: 121\r\n Hex: 79";
    // At the end there is no character: no message, only a status text.
    QTest::newRow("at the end") << "xyz" << 3 << "";
}

void TestKeys::characterInformation()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(QString, message);
    // Only the "xyz" row at 1 gets a selection, of length 2; all others test a bare caret.
    load(text, start, start == 1 && text == QLatin1String("xyz") ? 2 : 0);
    press(edit(), QStringLiteral("Ctrl+/"));
    QCOMPARE(m_messages.texts(), message.isEmpty() ? QStringList {} : QStringList {message});
    if (message.isEmpty()) {
        QCOMPARE(form().labStatus()->text(), QStringLiteral("Not a valid character position"));
    } else {
        QCOMPARE(m_messages.shown().at(0).title, QStringLiteral("Character information"));
        QCOMPARE(m_messages.shown().at(0).icon, Msg::Icon::Information);
    }
    // The key only reports; the text is never changed.
    QCOMPARE(view().text(), text);
}

void TestKeys::everyTypedKeyClearsTheStatus()
{
    load(QStringLiteral("abc"), 3, 0);
    // The status is set to "old" before each key, so each key is shown to clear it on its own.
    for (const QString &keys : {QStringLiteral("D"), QStringLiteral("Return"), QStringLiteral("Ctrl+Z"), QStringLiteral("Ctrl+W")}) {
        form().setStatus(QStringLiteral("old"));
        press(edit(), keys);
        QCOMPARE(form().labStatus()->text(), QString());
    }
    // Keys that type nothing leave it.
    form().setStatus(QStringLiteral("old"));
    // Moving the caret and an unbound function key type nothing and leave the status alone.
    press(edit(), QStringLiteral("Left"));
    press(edit(), QStringLiteral("F2"));
    QCOMPARE(form().labStatus()->text(), QStringLiteral("old"));
}

// Alt+W switches between the plain and the word-wrapped view and back, without counting as
// a change of the text.
void TestKeys::altWSwitchesTheView()
{
    load(QStringLiteral("a long line"), 2, 3);
    // txtText1 is the plain view and txtTextWW the word-wrapped one.
    QCOMPARE(edit()->objectName(), QStringLiteral("txtText1"));
    press(edit(), QStringLiteral("Alt+W"));
    QCOMPARE(edit()->objectName(), QStringLiteral("txtTextWW"));
    QCOMPARE(form().labStatus()->text(), QStringLiteral("Word wrap now ON"));
    // The choice is saved to the settings at once, as "1" for on.
    QCOMPARE(Settings::get(QStringLiteral("Preferences"), QStringLiteral("Wordwrap")), QStringLiteral("1"));
    // Switching views is not a change of the text.
    QVERIFY(!gTextChanged);
    press(edit(), QStringLiteral("Alt+W"));
    QCOMPARE(edit()->objectName(), QStringLiteral("txtText1"));
    // After switching back, the text and the selection 2,3 are carried over unchanged.
    QCOMPARE(view().text(), QStringLiteral("a long line"));
    QCOMPARE(view().selStart(), 2);
    QCOMPARE(view().selLength(), 3);
}

void TestKeys::copyKeys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("visible");
    // Ctrl+C leaves the program's clipboard at "before" and the window open; only the desktop
    // clipboard gets the selection.
    QTest::newRow("Ctrl+C is the view's own copy") << "Ctrl+C" << "before" << true;
    // The whole text is copied with its CR LF breaks turned into LF, and the window closes.
    QTest::newRow("Ctrl+Shift+C: Copy and Close with the whole text") << "Ctrl+Shift+C" << "one\ntwo" << false;
    QTest::newRow("Alt+D: Copy and Close") << "Alt+D" << "one\ntwo" << false;
    // Alt+Q closes without copying anything.
    QTest::newRow("Alt+Q: Cancel") << "Alt+Q" << "before" << false;
}

void TestKeys::copyKeys()
{
    QFETCH(QString, keys);
    QFETCH(QString, clipboard);
    QFETCH(bool, visible);
    // The selection 1,2 of "one\r\ntwo" is "ne", which the desktop clipboard holds after Ctrl+C.
    load(QStringLiteral("one\r\ntwo"), 1, 2);
    // Both clipboards are set apart: the program's gets a known text and the desktop's is emptied,
    // so each check sees only what the key put there.
    m_clipboard.setSystemText(QStringLiteral("before"));
    QGuiApplication::clipboard()->clear();
    press(edit(), keys);
    QCOMPARE(m_clipboard.systemText(), clipboard);
    QCOMPARE(form().isVisible(), visible);
    // The view copies its selection itself, to the desktop's clipboard.
    QCOMPARE(QGuiApplication::clipboard()->text(), visible ? QStringLiteral("ne") : QString());
}

// Each favourite, clicked with the left or the right button: the tools it dispatched (each
// counted) and the alternative action they ran with.
void TestKeys::favourites_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QStringList>("tokens");
    // Tooltips and token lists share their index with the favourite icons, 11 of each.
    const QStringList tooltips {"Trim white space", "Trim trailing space and single space", "Remove extra lines", "Paragraph",
                                "Indent", "Unindent", "Numbered List", "Bullet List", "Spelling and Grammar",
                                "Plain characters and check punctuation", "Title case"};
    const QList<QStringList> tokens {{"foTRM"}, {"foTRA", "foSSP"}, {"foREM"}, {"foPAR"}, {"foIND"}, {"foUNI"},
                                     {"liNUM"}, {"liBUL"}, {"chGRA"}, {"edPLA", "chPNC"}, {"ccTIT"}};
    for (int i = 0; i <= 10; ++i)
        QTest::addRow("imgFavourites(%d)", i) << i << tooltips.at(i) << tokens.at(i);
}

void TestKeys::favourites()
{
    QFETCH(int, index);
    QFETCH(QString, tooltip);
    QFETCH(QStringList, tokens);
    // Null if the icon is missing; the QVERIFY stops the test there.
    QLabel *icon = child(QStringLiteral("imgFavourites(%1)").arg(index));
    QVERIFY(icon);
    QCOMPARE(icon->toolTip(), tooltip);
    for (const QString &t : tokens)
        record(t);
    load(QStringLiteral("text"), 0, 0);
    // The same icon is clicked with each button, so each tool's usage counter ends at 2.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        m_ran.clear();
        QTest::mouseClick(icon, button);
        QStringList expected;
        for (const QString &t : tokens)
            expected.append(button == Qt::RightButton ? t + QStringLiteral(" alt") : t);
        QCOMPARE(m_ran, expected);
        // The flag stays as the press set it.
        QCOMPARE(form().despatcher().AltAction, button == Qt::RightButton);
    }
    for (const QString &t : tokens)
        QCOMPARE(counter(t), QStringLiteral("2"));
    // A favourite with two tools leaves the second as the last tool.
    QCOMPARE(form().despatcher().LastTool, tokens.last());
}

void TestKeys::trimAndSingleSpace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("status");
    // "a  b  \r\nc" loses its two trailing spaces and one of the double spaces: 3 characters, and
    // the status counts them in the singular for 1.
    QTest::newRow("three") << "a  b  \r\nc" << "a b\r\nc" << "3 characters removed";
    QTest::newRow("one") << "a  b" << "a b" << "1 character removed";
    QTest::newRow("none") << "ab" << "ab" << "0 characters removed";
}

void TestKeys::trimAndSingleSpace()
{
    QFETCH(QString, text);
    QFETCH(QString, after);
    QFETCH(QString, status);
    load(text, 0, 0);
    // This favourite runs foTRA and then foSSP.
    QTest::mouseClick(child(QStringLiteral("imgFavourites(1)")), Qt::LeftButton);
    QCOMPARE(view().text(), after);
    QCOMPARE(form().labStatus()->text(), status);
    // The pair is counted only as its separate tools, never under a name of its own.
    QCOMPARE(counter(QStringLiteral("foBOTH")), QString());
    QCOMPARE(form().despatcher().LastTool, QStringLiteral("foSSP"));
    // Two tools, two undo steps.
    QTest::mouseClick(form().cmdUndo(), Qt::LeftButton);
    // Each tool made its own undo step, so two undos are needed to bring back the text.
    QTest::mouseClick(form().cmdUndo(), Qt::LeftButton);
    QCOMPARE(view().text(), text);
}

void TestKeys::helpIconAndF1()
{
    QCOMPARE(child(QStringLiteral("imgHelp"))->toolTip(), QStringLiteral("Help"));
    form().setStatus(QStringLiteral("old"));
    QTest::mouseClick(child(QStringLiteral("imgHelp")), Qt::LeftButton);
    // The click clears the status before it shows its message.
    QCOMPARE(form().labStatus()->text(), QString());
    press(edit(), QStringLiteral("F1"));
    // The icon and F1 each show the same message, so two entries are expected.
    QCOMPARE(m_messages.texts(), (QStringList {"Help is not implemented yet", "Help is not implemented yet"}));
    for (const auto &shown : m_messages.shown()) {
        QCOMPARE(shown.icon, Msg::Icon::Information);
        QCOMPARE(shown.title, QStringLiteral("Veldrake"));
    }
}

void TestKeys::optionsIconAndFontToggle()
{
    QLabel *options = child(QStringLiteral("imgOptions"));
    QCOMPARE(options->toolTip(), QStringLiteral("Options"));
    int shown = 0;
    QFont previewFont;
    form().hooks.showOptions = [&] { ++shown; };
    form().hooks.fontToggleChanged = [&](const QFont &f) { previewFont = f; };
    // The editor starts in the family of gFonts[0]; the toggle switches to gFonts[1] and back.
    const QString prop = gFonts[0].family();
    const QString fixed = gFonts[1].family();
    // With the same family the toggle could not be seen in the checks below.
    QVERIFY(prop != fixed);
    QCOMPARE(edit()->font().family(), prop);

    QTest::mouseClick(options, Qt::LeftButton);
    QCOMPARE(shown, 1);
    // A right click switches the font instead; twice brings it back.
    QTest::mouseClick(options, Qt::RightButton);
    QCOMPARE(edit()->font().family(), fixed);
    // Using gFonts[1] is saved as "0", and the preview hook is told the new font each time.
    QCOMPARE(Settings::get(QStringLiteral("Preferences"), QStringLiteral("FontUseProp")), QStringLiteral("0"));
    QCOMPARE(previewFont.family(), fixed);
    QTest::mouseClick(options, Qt::RightButton);
    QCOMPARE(edit()->font().family(), prop);
    QCOMPARE(Settings::get(QStringLiteral("Preferences"), QStringLiteral("FontUseProp")), QStringLiteral("1"));
    QCOMPARE(previewFont.family(), prop);
    // Right clicks never open the Options dialog.
    QCOMPARE(shown, 1);

    // After a right click on a favourite, Ctrl+O switches the font too, and keeps the flag.
    record(QStringLiteral("foIND"));
    // Only recorded, so the right click just leaves the alternative-action flag set for Ctrl+O.
    QTest::mouseClick(child(QStringLiteral("imgFavourites(4)")), Qt::RightButton);
    // With the flag set, Ctrl+O switches the font instead of opening the Options dialog, and
    // leaves the flag set.
    press(edit(), QStringLiteral("Ctrl+O"));
    QCOMPARE(edit()->font().family(), fixed);
    QVERIFY(form().despatcher().AltAction);
    QCOMPARE(shown, 1);

    // The Options dialog's option, where it is installed, is what the toggle reads and sets.
    bool option = true;
    // With these hooks the toggle reads the dialog's option instead of the font shown: the option
    // is true, so it switches to gFonts[1] even though that font is already shown, sets the option
    // to false and saves "0".
    form().hooks.optionsUseProp = [&] { return option; };
    form().hooks.setOptionsUseProp = [&](bool value) { option = value; };
    press(edit(), QStringLiteral("Ctrl+O"));
    QCOMPARE(edit()->font().family(), fixed);
    QVERIFY(!option);
    QCOMPARE(Settings::get(QStringLiteral("Preferences"), QStringLiteral("FontUseProp")), QStringLiteral("0"));
}

void TestKeys::aboutBox()
{
    QLabel *icon = child(QStringLiteral("imgAbout"));
    QCOMPARE(icon->toolTip(), QStringLiteral("About Veldrake"));
    UrlRecorder recorder;
    // Routes the two schemes to the recorder; they are unset right after the click because the
    // recorder is destroyed when this test returns.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &recorder, "open");
    QString caption, title, version, year;
    // Values are read inside the step, while the dialog is still open, since it is unloaded once
    // OK closes it.
    ModalScript::next(QStringLiteral("frmAbout"), [&](QDialog &dialog) {
        auto &about = static_cast<frmAbout &>(dialog);
        caption = about.windowTitle();
        title = about.lblTitle->text();
        version = about.lblVersion->text();
        year = about.lblCopyright->text();
        QTest::mouseClick(about.Label1, Qt::LeftButton);
        QTest::mouseClick(about.Label2, Qt::LeftButton);
        QTest::mouseClick(about.cmdSysInfo, Qt::LeftButton);
        QTest::mouseClick(about.cmdOK, Qt::LeftButton);
    });
    form().setStatus(QStringLiteral("old"));
    // The click opens the dialog modally, so the scripted step runs before this call returns.
    QTest::mouseClick(icon, Qt::LeftButton);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));

    // The queued step was used, and no scripted dialog was left open.
    QCOMPARE(ModalScript::pending(), 0);
    QVERIFY(ModalScript::leftOpen().isEmpty());
    QCOMPARE(caption, QStringLiteral("About Veldrake"));
    QCOMPARE(title, QStringLiteral("Veldrake"));
    const QDateTime fileDate = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
    // The date in the version line is the executable's modification date in the locale's short
    // format.
    QCOMPARE(version, QStringLiteral("Version 1.0 Build 173 (%1)").arg(QLocale().toString(fileDate.date(), QLocale::ShortFormat)));
    QCOMPARE(year, frmAbout::copyrightText() + QString::number(fileDate.date().year()));
    // Label1 opens the web address, then Label2 opens a mailto link to the mail address.
    QCOMPARE(recorder.urls, (QStringList {frmAbout::webAddress(), QStringLiteral("mailto:") + frmAbout::mailAddress()}));
    // System Information only shows a warning message.
    QCOMPARE(m_messages.texts(), QStringList {"System Information is unavailable"});
    QCOMPARE(m_messages.shown().at(0).icon, Msg::Icon::Exclamation);
    // Opening the About box cleared the "old" status set before the click.
    QCOMPARE(form().labStatus()->text(), QString());
    // Unloaded when it closes.
    for (LoadableWindow *window : WindowRegistry::loadedWindows())
        QVERIFY(!dynamic_cast<frmAbout *>(window));
}

// The links are plain black until the pointer moves over one, which underlines it in blue;
// moving on over the form itself makes both plain again.
void TestKeys::aboutBoxLinksHover()
{
    // Describes a label as its underline state plus its text colour, e.g. "plain #000000".
    const auto look = [](const QLabel *l) {
        return QStringLiteral("%1 %2").arg(l->font().underline() ? QStringLiteral("underlined") : QStringLiteral("plain"),
                                           l->palette().color(QPalette::WindowText).name());
    };
    QStringList seen;
    ModalScript::next(QStringLiteral("frmAbout"), [&](QDialog &dialog) {
        auto &about = static_cast<frmAbout &>(dialog);
        // The pointer moves as the window system moves it: the event goes to what lies under it.
        const auto moveTo = [&about](QWidget *over, QPoint at) {
            QTest::mouseMove(about.windowHandle(), over->mapTo(&about, at));
        };
        const auto both = [&] { seen << look(about.Label1) + QLatin1Char('/') + look(about.Label2); };
        both();
        moveTo(about.Label1, QPoint(2, 2));
        both();
        // Passing over the form between the labels makes Label1 plain again before Label2 is
        // hovered.
        moveTo(&about, QPoint(2, 2));
        moveTo(about.Label2, QPoint(2, 2));
        both();
        moveTo(&about, QPoint(2, 2));
        both();
        QTest::mouseClick(about.cmdOK, Qt::LeftButton);
    });
    // Opened directly rather than from the icon; the scripted step runs while it is modal and
    // closes it with OK.
    frmAbout::showAbout(&form());
    QCOMPARE(seen, (QStringList {"plain #000000/plain #000000", "underlined #0000ff/plain #000000",
                                 "plain #000000/underlined #0000ff", "plain #000000/plain #000000"}));
}

// Creates the application and runs every private slot, with init and cleanup around each test and
// each data row.
QTEST_MAIN(TestKeys)
#include "test_keys.moc"
