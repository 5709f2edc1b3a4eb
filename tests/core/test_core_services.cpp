/*
 * Qt Test cases for the core services: the global undo buffer gUndo, the sound player, clipboard
 * reading, writing and truncation, the updater launch, font cloning, file-extension lookup backed
 * by settings, the top-level-domain lists, special folders, a help message, the window registry
 * and twips conversion. initTestCase points the config and data variables at a temporary folder,
 * and init deletes the settings file and resets undo and sounds before every test, so no test sees
 * another's state. Fakes such as the recording host, silent sound, scripted messages, memory
 * clipboard and recording launcher are Scoped objects that replace the real service for their
 * lifetime. The tests then read back what each fake recorded.
 */
#include "core/system/csound.h"
#include "core/cundo.h"
#include "core/gen_procs.h"
#include "core/globals.h"
#include "core/mainwindowhost.h"
#include "core/system/modfileext.h"
#include "core/system/shellfolders.h"
#include "core/system/modwaitforprocess.h"
#include "core/platform/apppaths.h"
#include "core/platform/text/clipboard.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/services/processlauncher.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/services/sound.h"
#include "core/platform/windows/twips.h"
#include "core/platform/windows/windowregistry.h"
#include "core/system/tldlists.h"

#include <QFont>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A host that the undo tests install.
struct ScopedHost : RecordingMainWindowHost {
    // Installing in the constructor and clearing in the destructor removes the host even when a
    // failed check leaves the test early.
    ScopedHost() { MainWindowHost::install(this); }
    ~ScopedHost() override { MainWindowHost::install(nullptr); }
};

// Bundles the text and selection that Pull and Redo take by reference and overwrite.
struct State {
    QString text;
    qint32 start = 0;
    qint32 len = 0;
};

// A window that records its unloading and may load others while it unloads.
struct FakeWindow : LoadableWindow {
    // log is not owned and must outlive the window.
    FakeWindow(QString name, QStringList *log) : name(std::move(name)), log(log) {}
    void load() { WindowRegistry::loaded(this); }
    // The window unregisters only after its hook has run, so a window that reloads itself from the
    // hook still ends unloaded.
    void unloadWindow() override
    {
        log->append(name);
        if (onUnload)
            onUnload();
        WindowRegistry::unloaded(this);
    }
    QString name;
    QStringList *log;
    std::function<void()> onUnload;
};

} // namespace

class TestCoreServices : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void undoPushRefusesSameText();
    void undoToolRunThenUndoAndRedo();
    void undoAfterTypingRecordsTypedState();
    void redoAfterTypingAsks_data();
    void redoAfterTypingAsks();
    void redoAtTopAndBeeps();
    void undoGrowsPastEleven();

    void playWavOptions_data();
    void playWavOptions();

    void clipboardReading_data();
    void clipboardReading();
    void clipboardAsCopied_data();
    void clipboardAsCopied();
    void clipboardWriting();
    void truncation_data();
    void truncation();

    void updaterArguments_data();
    void updaterArguments();
    void updaterFailures();

    void cloneFontCopiesFourProperties();
    void knownExtensions_data();
    void knownExtensions();
    void extensionProviderCanBeReplaced();
    void tldLists();
    void tldPreference_data();
    void tldPreference();

    void documentsPath();
    void charMapHelp();
    void windowRegistryUnloadsAll();
    void twips();

private:
    // Backs the config and data folders for the whole run and is deleted with the test object.
    QTemporaryDir m_dir;
};

void TestCoreServices::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Both variables are set before buildConstants runs and before any settings are read in this
    // test.
    qputenv("MURVANE_CONFIG_DIR", m_dir.path().toLocal8Bit());
    qputenv("MURVANE_DATA_DIR", m_dir.path().toLocal8Bit());
    Globals::buildConstants();
}

void TestCoreServices::init()
{
    // Reloading after the file is removed leaves the store empty of values saved by the previous
    // test.
    SettingsStore::instance().reload();
    QFile::remove(SettingsStore::instance().fileName(QStringLiteral("Murvane")));
    SettingsStore::instance().reload();
    // Each test starts with an empty undo buffer and with sounds on, so any beep is counted.
    gUndo.reset();
    gSounds = true;
}

void TestCoreServices::undoPushRefusesSameText()
{
    ScopedHost host;
    // A push onto an empty buffer succeeds and enables the Undo icon.
    QVERIFY(gUndo.Push(QStringLiteral("abc"), 0, 0));
    QVERIFY(host.undoEnabled());
    host.setUndoEnabled(false);
    host.setRedoEnabled(true);
    // A push whose text equals the top entry is refused even with a different selection, and the
    // host icons are left untouched.
    QVERIFY(!gUndo.Push(QStringLiteral("abc"), 1, 2));
    QVERIFY(!host.undoEnabled()); // icons left as they were
    QVERIFY(host.redoEnabled());
    QCOMPARE(gUndo.position(), 1);
}

// Follows a tool run: the push made before the tool is refused as a repeat, and the push made
// after it stores the result.
void TestCoreServices::undoToolRunThenUndoAndRedo()
{
    ScopedHost host;
    ScopedSilentSound sound;
    QVERIFY(gUndo.Push(QStringLiteral("start"), 2, 1));
    QVERIFY(!gUndo.Push(QStringLiteral("start"), 2, 1)); // before the tool
    QVERIFY(gUndo.Push(QStringLiteral("START"), 0, 5));  // after the tool
    QVERIFY(!host.redoEnabled());

    State s{QStringLiteral("START"), 0, 5};
    // Undo restores the earlier text and its selection 2,1 and enables Redo.
    QVERIFY(gUndo.Pull(s.text, s.start, s.len));
    QCOMPARE(s.text, QStringLiteral("start"));
    QCOMPARE(s.start, 2);
    QCOMPARE(s.len, 1);
    QVERIFY(host.redoEnabled());

    // At the bottom, Pull fails, reports it in the status bar and beeps once, leaving the text
    // unchanged.
    QVERIFY(!gUndo.Pull(s.text, s.start, s.len));
    QCOMPARE(host.status(), QStringLiteral("Reached end of Undo buffer"));
    QCOMPARE(sound.beeps(), 1);
    QCOMPARE(s.text, QStringLiteral("start"));

    QVERIFY(gUndo.Redo(s.text, s.start, s.len));
    QCOMPARE(s.text, QStringLiteral("START"));
    QCOMPARE(s.len, 5);
}

// "b" is the top entry, but the editor now holds "b typed".
void TestCoreServices::undoAfterTypingRecordsTypedState()
{
    ScopedHost host;
    gUndo.Push(QStringLiteral("a"), 0, 0);
    gUndo.Push(QStringLiteral("b"), 0, 0); // tool result
    State s{QStringLiteral("b typed"), 7, 0};
    // Pulling while the editor text differs from the top entry first records the typed state, so
    // Redo comes back to it with its start of 7 rather than to "b".
    QVERIFY(gUndo.Pull(s.text, s.start, s.len));
    QCOMPARE(s.text, QStringLiteral("b"));
    QVERIFY(gUndo.Redo(s.text, s.start, s.len));
    QCOMPARE(s.text, QStringLiteral("b typed"));
    QCOMPARE(s.start, 7);
}

void TestCoreServices::redoAfterTypingAsks_data()
{
    QTest::addColumn<Msg::Answer>("answer");
    QTest::addColumn<bool>("redone");
    QTest::newRow("no keeps the typed text") << Msg::Answer::No << false;
    QTest::newRow("yes redoes") << Msg::Answer::Yes << true;
}

// After an undo the text is edited, so Redo asks a Yes/No question with an exclamation icon, and
// the scripted answer decides the outcome.
void TestCoreServices::redoAfterTypingAsks()
{
    QFETCH(Msg::Answer, answer);
    QFETCH(bool, redone);
    ScopedHost host;
    ScopedScriptedMessages msgs;
    msgs.script({answer});
    gUndo.Push(QStringLiteral("one"), 0, 0);
    gUndo.Push(QStringLiteral("two"), 0, 0);
    State s{QStringLiteral("two"), 0, 0};
    QVERIFY(gUndo.Pull(s.text, s.start, s.len));
    s.text = QStringLiteral("one, typed");
    // No returns false and keeps the typed text; Yes returns true and restores "two".
    QCOMPARE(gUndo.Redo(s.text, s.start, s.len), redone);
    QCOMPARE(msgs.shown().size(), 1);
    QCOMPARE(msgs.lastText(), QStringLiteral("Changes have been made to the text"));
    QCOMPARE(msgs.shown().first().buttons, Msg::Buttons::YesNo);
    QCOMPARE(msgs.shown().first().icon, Msg::Icon::Exclamation);
    QCOMPARE(s.text, redone ? QStringLiteral("two") : QStringLiteral("one, typed"));
}

void TestCoreServices::redoAtTopAndBeeps()
{
    ScopedHost host;
    ScopedSilentSound sound;
    State s;
    // Redo on a new buffer fails and beeps while sounds are on.
    QVERIFY(!gUndo.Redo(s.text, s.start, s.len)); // new buffer
    gUndo.Push(QStringLiteral("x"), 0, 0);
    gSounds = false;
    s.text = QStringLiteral("x");
    // With gSounds off the failure still sets the status text but makes no beep.
    QVERIFY(!gUndo.Redo(s.text, s.start, s.len));
    QCOMPARE(host.status(), QStringLiteral("Reached end of Redo buffer"));
    QCOMPARE(sound.beeps(), 1); // only the first, made while sounds were on
}

// Thirty pushes are all kept, so every state can be undone and redone in order.
void TestCoreServices::undoGrowsPastEleven()
{
    ScopedHost host;
    for (int i = 0; i < 30; ++i)
        QVERIFY(gUndo.Push(QString::number(i), i, 0));
    State s{QStringLiteral("29"), 29, 0};
    // Twenty-nine pulls walk from "28" down to "0", each restoring its start.
    for (int i = 28; i >= 0; --i) {
        QVERIFY(gUndo.Pull(s.text, s.start, s.len));
        QCOMPARE(s.text, QString::number(i));
        QCOMPARE(s.start, i);
    }
    for (int i = 1; i < 30; ++i) {
        QVERIFY(gUndo.Redo(s.text, s.start, s.len));
        QCOMPARE(s.text, QString::number(i));
    }
    // A push after an undo drops the redo history.
    QVERIFY(gUndo.Pull(s.text, s.start, s.len));
    // The push succeeds because "new" differs from the top entry, and the redo entries above it
    // are dropped.
    QVERIFY(gUndo.Push(QStringLiteral("new"), 0, 0));
    QVERIFY(!gUndo.Redo(s.text, s.start, s.len));
}

// Among these rows only the single options 1 and 8 are accepted, and only 8 loops; 0, 2 and the
// combination 9 are refused.
void TestCoreServices::playWavOptions_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("loop");
    QTest::newRow("0 plays nothing") << 0 << false << false;
    QTest::newRow("async") << 1 << true << false;
    QTest::newRow("loop") << 8 << true << true;
    QTest::newRow("async and loop together") << 9 << false << false;
    QTest::newRow("2") << 2 << false << false;
}

void TestCoreServices::playWavOptions()
{
    QFETCH(int, options);
    QFETCH(bool, accepted);
    QFETCH(bool, loop);
    ScopedSilentSound sound;
    const QString wav = AppPaths::programFile(QStringLiteral("FileTypes.txt"));
    // A refused option neither plays nor beeps.
    QCOMPARE(gSoundPlayer.PlayWav(wav, options), accepted);
    QCOMPARE(sound.played().size(), accepted ? 1 : 0);
    if (accepted)
        QCOMPARE(sound.played().first().loop, loop);
    QCOMPARE(sound.beeps(), 0);

    sound.clear();
    // Playing a missing file beeps only for an option that would have been accepted.
    gSoundPlayer(m_dir.filePath(QStringLiteral("missing.wav")), options);
    QCOMPARE(sound.beeps(), accepted ? 1 : 0); // a missing file beeps
}

void TestCoreServices::clipboardReading_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("lone LF") << "a\nb\n" << "a\r\nb\r\n";
    QTest::newRow("lone CR") << "a\rb" << "a\r\nb";
    QTest::newRow("CR LF kept") << "a\r\nb" << "a\r\nb";
    QTest::newRow("LF CR is two ends") << "a\n\rb" << "a\r\n\r\nb";
    QTest::newRow("cut at NUL") << QStringLiteral("ab") + QChar(0) + QStringLiteral("cd") << "ab";
    QTest::newRow("CR before NUL") << QStringLiteral("a\r") + QChar(0) + QStringLiteral("\n") << "a\r\n";
    QTest::newRow("nbsp kept") << QString::fromUtf16(u"a\u00A0b") << QString::fromUtf16(u"a\u00A0b");
}

// Reading turns a lone LF or a lone CR into CR LF, counts LF CR as two line ends and stops at the
// first NUL. With "a\r" NUL "\n", the cut leaves "a\r", and the lone CR then becomes CR LF.
// Reading never takes ownership of the clipboard.
void TestCoreServices::clipboardReading()
{
    QFETCH(QString, raw);
    QFETCH(QString, expected);
    ScopedMemoryClipboard cb;
    cb.setSystemText(raw);
    QCOMPARE(Clipboard::current().text(), expected);
    QVERIFY(!cb.ownsClipboard());
}

void TestCoreServices::clipboardAsCopied_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<int>("lost");
    const QChar nul(0);
    QTest::newRow("line breaks as they stand") << "a\nb\r\nc\rd" << "a\nb\r\nc\rd" << 0;
    QTest::newRow("text after a NUL") << QStringLiteral("ab") + nul + QStringLiteral("cd") << "ab" << 2;
    QTest::newRow("NUL at the end") << QStringLiteral("ab") + nul << "ab" << 0;
    QTest::newRow("NULs only after it") << QStringLiteral("ab") + nul + nul << "ab" << 0;
    QTest::newRow("NUL between CR and LF") << QStringLiteral("a\r") + nul + QStringLiteral("\n") << "a\r" << 1;
}

// copiedText keeps line ends as they stand and stops at the first NUL, reporting how many non-NUL
// characters follow it: "ab" NUL "cd" loses 2, trailing NULs lose 0, and "a\r" NUL "\n" loses 1.
void TestCoreServices::clipboardAsCopied()
{
    QFETCH(QString, raw);
    QFETCH(QString, copied);
    QFETCH(int, lost);
    ScopedMemoryClipboard cb;
    cb.setSystemText(raw);
    qsizetype afterNul = -1;
    QCOMPARE(Clipboard::current().copiedText(&afterNul), copied);
    QCOMPARE(int(afterNul), lost);
}

void TestCoreServices::clipboardWriting()
{
    ScopedMemoryClipboard cb;
    // The system clipboard receives LF line ends, while reading back while the clipboard is owned
    // gives the CR LF text as set.
    Clipboard::current().setText(QStringLiteral("a\r\nb\r\n\r\nc"));
    QCOMPARE(cb.systemText(), QStringLiteral("a\nb\n\nc"));
    QVERIFY(cb.ownsClipboard());
    QCOMPARE(Clipboard::current().text(), QStringLiteral("a\r\nb\r\n\r\nc"));
}

void TestCoreServices::truncation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    // One character outside the Basic Multilingual Plane, stored as two UTF-16 units.
    const QString pair = QString::fromUtf16(u"\U0001F600");
    QTest::newRow("shorter") << QStringLiteral("abc") << 3;
    QTest::newRow("exact") << QString(MaxTextChars, QLatin1Char('x')) << MaxTextChars;
    QTest::newRow("longer") << QString(MaxTextChars + 10, QLatin1Char('x')) << MaxTextChars;
    QTest::newRow("pair across the limit") << QString(MaxTextChars - 1, QLatin1Char('x')) + pair << MaxTextChars - 1;
    QTest::newRow("CR LF across the limit") << QString(MaxTextChars - 1, QLatin1Char('x')) + QStringLiteral("\r\n")
                                            << MaxTextChars - 1;
    QTest::newRow("CR LF before the limit") << QString(MaxTextChars - 2, QLatin1Char('x')) + QStringLiteral("\r\ny")
                                            << MaxTextChars;
    QTest::newRow("pair before the limit") << QString(MaxTextChars - 2, QLatin1Char('x')) + pair + QStringLiteral("y")
                                           << MaxTextChars;
}

// The result is always a prefix of the input and never splits a surrogate pair or a CR LF at the
// limit. With MaxTextChars-1 'x' followed by a pair, the limit falls between the halves, so both
// are dropped, giving MaxTextChars-1. With MaxTextChars-2 'x' followed by CR LF and y, the CR LF
// ends exactly at the limit and is kept, giving MaxTextChars.
void TestCoreServices::truncation()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    const QString cut = Clipboard::truncated(text, MaxTextChars);
    QCOMPARE(cut.size(), length);
    QVERIFY(text.startsWith(cut));
}

void TestCoreServices::updaterArguments_data()
{
    QTest::addColumn<bool>("update");
    QTest::addColumn<bool>("stats");
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("all") << true << true << true << QStringList{"/update", "/stats", "/quiet"};
    QTest::newRow("check now") << true << false << true << QStringList{"/update", "/quiet"};
    QTest::newRow("stats only") << false << true << false << QStringList{"/stats"};
    QTest::newRow("none") << false << false << false << QStringList{};
}

// Each flag that is set adds its switch in the fixed order /update, /stats, /quiet, and the
// updater is started by absolute path from the program folder.
void TestCoreServices::updaterArguments()
{
    QFETCH(bool, update);
    QFETCH(bool, stats);
    QFETCH(bool, quiet);
    QFETCH(QStringList, arguments);
    ScopedRecordingLauncher launcher;
    QVERIFY(Gen_Procs::runCheckForUpdates(update, stats, quiet));
    QCOMPARE(launcher.calls().size(), 1);
    QCOMPARE(launcher.calls().first().program, QStringLiteral("Updater"));
    QCOMPARE(launcher.calls().first().arguments, arguments);
    QVERIFY(QFileInfo(launcher.calls().first().path).isAbsolute());
    QCOMPARE(QFileInfo(launcher.calls().first().path).absolutePath(),
             QFileInfo(AppPaths::programDir()).absoluteFilePath());
}

// A missing updater fails silently when the fourth argument is not given. With it set true, the
// failure is shown as an information message. A failed start is reported even without that
// argument.
void TestCoreServices::updaterFailures()
{
    ScopedScriptedMessages msgs;
    {
        ScopedRecordingLauncher launcher;
        launcher.setResult(Programs::updater(), ProcessLauncher::Result::Missing);
        QVERIFY(!Gen_Procs::runCheckForUpdates(true, true, true)); // automatic: silent
        QVERIFY(msgs.shown().isEmpty());
        QVERIFY(!Gen_Procs::runCheckForUpdates(true, false, true, true)); // asked for: reported
        QCOMPARE(msgs.shown().size(), 1);
        QVERIFY(msgs.lastText().startsWith(QStringLiteral("Veldrake cannot check for updates: no update checker is installed.")));
        QCOMPARE(msgs.shown().last().icon, Msg::Icon::Information);
        launcher.setResult(Programs::updater(), ProcessLauncher::Result::Failed);
        QVERIFY(!Gen_Procs::runCheckForUpdates(true, true, true));
        QCOMPARE(msgs.shown().size(), 2);
    }
    // The real launcher finds no updater in the program folder.
    msgs.clear();
    // Outside the scope the real launcher is back and reports an unknown program as Missing.
    QCOMPARE(ProcessLauncher::current().start(QStringLiteral("NoSuchProgram"), {}), ProcessLauncher::Result::Missing);
}

void TestCoreServices::cloneFontCopiesFourProperties()
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    f.setItalic(true);
    f.setUnderline(true);
    // The clone keeps family, point size, bold and italic but not underline.
    const QFont c = Gen_Procs::cloneFont(f);
    QCOMPARE(c.family(), f.family());
    QCOMPARE(c.pointSizeF(), 9.75);
    QVERIFY(c.bold());
    QVERIFY(c.italic());
    QVERIFY(!c.underline());

    QFont pixels(QStringLiteral("Liberation Sans"));
    pixels.setPixelSize(23);
    // A font sized in pixels keeps its pixel size.
    QCOMPARE(Gen_Procs::cloneFont(pixels).pixelSize(), 23);
}

void TestCoreServices::knownExtensions_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<int>("known");
    QTest::newRow("user, other case") << "myx" << 1;
    QTest::newRow("user") << "Q9" << 1;
    QTest::newRow("system") << "docx" << 2;
    QTest::newRow("system, upper case") << "PDF" << 2;
    QTest::newRow("user entry that the system knows") << "txt" << 2;
    QTest::newRow("unknown") << "it" << 0;
    QTest::newRow("empty") << "" << 0;
}

// isKnownExtension returns 0 for unknown, 1 for user and 2 for system, matching
// case-insensitively; when an extension is known to both, the system answer wins.
void TestCoreServices::knownExtensions()
{
    QFETCH(QString, ext);
    QFETCH(int, known);
    const QString sec = QStringLiteral("Preferences\\UserFileExtensions");
    Settings::save(sec, QStringLiteral("a"), QStringLiteral("MYX"));
    Settings::save(sec, QStringLiteral("b"), QStringLiteral("q9"));
    Settings::save(sec, QStringLiteral("c"), QStringLiteral("myx"));
    Settings::save(sec, QStringLiteral("d"), QStringLiteral("TXT"));
    // The 27th entry is named by the character after "z"; other names are not entries.
    Settings::save(sec, QStringLiteral("{"), QStringLiteral("z27"));
    Settings::save(sec, QStringLiteral("note"), QStringLiteral("nope"));
    // Neither "note" nor the capital "A" names an entry, so both are ignored.
    Settings::save(sec, QStringLiteral("A"), QStringLiteral("nope"));
    // The lowercase repeat of "myx" is dropped and "TXT", which the system knows, is not listed.
    QCOMPARE(modFileExt::storedUserExtensions(), (QStringList{"MYX", "q9", "z27"}));
    QCOMPARE(int(modFileExt::isKnownExtension(ext)), known);
}

void TestCoreServices::extensionProviderCanBeReplaced()
{
    // The replacement lookup answers for user extensions, so "txt" now reads as 1 instead of 2.
    modFileExt::setUserExtensionLookup([](const QString &ext) {
        return ext.compare(QStringLiteral("TXT"), Qt::CaseInsensitive) == 0
            || ext.compare(QStringLiteral("abc"), Qt::CaseInsensitive) == 0;
    });
    QCOMPARE(int(modFileExt::isKnownExtension(QStringLiteral("txt"))), 1);
    QCOMPARE(int(modFileExt::isKnownExtension(QStringLiteral("ABC"))), 1);
    // After an empty function is set, "abc" is no longer known at all.
    modFileExt::setUserExtensionLookup({});
    QCOMPARE(int(modFileExt::isKnownExtension(QStringLiteral("abc"))), 0);
}

// Each list starts and ends with a comma and has no spaces, so ",xx," searches work and the comma
// count minus one gives the entries: 247 short, 279 full. The full list begins with the whole
// short list and continues with further entries.
void TestCoreServices::tldLists()
{
    const QString s = TLDs::shortList();
    const QString f = TLDs::fullList();
    QVERIFY(s.startsWith(QStringLiteral(",ac,ad,")));
    QVERIFY(s.endsWith(QStringLiteral(",zm,zw,")));
    QCOMPARE(s.count(QLatin1Char(',')) - 1, 247);
    QCOMPARE(f.count(QLatin1Char(',')) - 1, 279);
    QVERIFY(f.startsWith(s));
    QVERIFY(f.endsWith(QStringLiteral(",uk,us,ye,")));
    QVERIFY(!s.contains(QStringLiteral(",it,")));
    QVERIFY(f.contains(QStringLiteral(",zw,am,")));
    QVERIFY(!s.contains(QLatin1Char(' ')));
}

void TestCoreServices::tldPreference_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("full");
    QTest::newRow("absent") << QString() << false;
    QTest::newRow("True") << "True" << true;
    QTest::newRow("False") << "False" << false;
    QTest::newRow("garbage") << "maybe" << false;
}

// Only the exact text "True" selects the full list; an absent value or any other text selects the
// short one.
void TestCoreServices::tldPreference()
{
    QFETCH(QString, stored);
    QFETCH(bool, full);
    if (!stored.isNull())
        Settings::save(QStringLiteral("Preferences"), QStringLiteral("TLD_Full"), stored);
    TLDs::loadPreference();
    QCOMPARE(gTLDs, full ? TLDs::fullList() : TLDs::shortList());
}

void TestCoreServices::documentsPath()
{
    const QString p = modSpecialFolders::myDocumentsPath();
    QCOMPARE(p, AppPaths::documentsPath());
    // The path has no trailing slash unless it is the root.
    QVERIFY(!p.endsWith(QLatin1Char('/')) || p == QStringLiteral("/"));
    // Folder 5 gives the documents path and -1 gives an empty string.
    QCOMPARE(modSpecialFolders::getSpecialFolder(5), p);
    QCOMPARE(modSpecialFolders::getSpecialFolder(-1), QString());
}

void TestCoreServices::charMapHelp()
{
    ScopedScriptedMessages msgs;
    modWaitforProcess::showCharMapHelp();
    QCOMPARE(msgs.shown().size(), 1);
    const auto &m = msgs.shown().first();
    QCOMPARE(m.title, QStringLiteral("Instructions"));
    QCOMPARE(m.icon, Msg::Icon::Information);
    QCOMPARE(m.buttons, Msg::Buttons::OK);
    // The instruction lines are joined with CR LF, with a blank line before the final prompt.
    QCOMPARE(m.text.split(QStringLiteral("\r\n")),
             (QStringList{"1. Select your symbol (up to 3 characters) using CharMap", "2. Click Copy",
                          "3. Close CharMap (important!)", "", "Then click OK below:"}));
}

void TestCoreServices::windowRegistryUnloadsAll()
{
    QStringList log;
    FakeWindow a(QStringLiteral("a"), &log), b(QStringLiteral("b"), &log), c(QStringLiteral("c"), &log);
    a.load();
    b.load();
    // Loading a window that is already loaded does not add it again, so two windows are counted.
    a.load(); // loading again keeps its place
    a.onUnload = [&] { c.load(); };  // unloading a loads c
    b.onUnload = [&] { b.load(); };  // b loads itself again while unloading
    QCOMPARE(WindowRegistry::loadedWindows().size(), 2);
    // unloadAll unloads in load order and also unloads c, which a loads during its own unload. b
    // reloading itself from its hook does not get it unloaded a second time.
    WindowRegistry::unloadAll();
    QCOMPARE(log, (QStringList{"a", "b", "c"}));
    QVERIFY(WindowRegistry::loadedWindows().isEmpty());

    {
        FakeWindow gone(QStringLiteral("gone"), &log);
        gone.load();
    }
    // A window destroyed while loaded removes itself from the registry.
    QVERIFY(WindowRegistry::loadedWindows().isEmpty()); // a destroyed window leaves the registry
}

void TestCoreServices::twips()
{
    // At this test's scale 15 twips make a pixel: 1500 twips give 100, 2 pixels give 30, and 22
    // twips give 1.47, which rounds to 1.
    QCOMPARE(Twips::toPixels(1500), 100.0);
    QCOMPARE(Twips::fromPixels(2), 30.0);
    QCOMPARE(Twips::toPixelsRounded(22), 1);
}

// Uses QTEST_MAIN because QFont and the clipboard need a GUI application object.
QTEST_MAIN(TestCoreServices)
#include "test_core_services.moc"
