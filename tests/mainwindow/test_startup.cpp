/*
 * Runs modMain::StartUp and ShutDown against a fresh settings directory for each test and checks
 * what they leave behind: statistics counters and dates, the main window's title, text, view and
 * fonts, the messages shown and the processes launched. init points the config and data
 * directories at a new temporary directory and reloads the settings store, so no stored value
 * carries over between tests. cleanup unloads every window and requires the main window to be
 * gone. The clipboard, message and launcher members record what the code under test does, and
 * tests read those records after StartUp, a window command or ShutDown. Each _data table feeds the
 * test of the same name, which runs once per row.
 */
#include "core/globals.h"
#include "core/platform/text/clipboard.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/services/processlauncher.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/services/sound.h"
#include "core/platform/text/textview.h"
#include "core/platform/vb/vbconvert.h"
#include "core/platform/windows/windowregistry.h"
#include "core/settings/rememberedvalues.h"
#include "mainwindow/window/closeconfirmation.h"
#include "mainwindow/window/frmmain.h"
#include "mainwindow/commands/tooldespatcher.h"
#include "mainwindow/window/modmain.h"
#include "mainwindow/window/windowcommands.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The start procedure and shut-down with the main window, under the offscreen platform,
// with scripted messages, an in-memory clipboard and a launcher that starts nothing.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstAndSecondRun();
    void clipboardLimit_data();
    void clipboardLimit();
    void clipboardCountsTheCopiedText_data();
    void clipboardCountsTheCopiedText();
    void clipboardNulIsSaid_data();
    void clipboardNulIsSaid();
    void wordwrapChoosesView_data();
    void wordwrapChoosesView();
    void fixedFontChoice();
    void badCounterIsReportedOnce();
    void missingCatalogueStopsStartUp();
    void updaterAtShutDown_data();
    void updaterAtShutDown();
    void pasteGuard_data();
    void pasteGuard();
    void wordwrapSwitchKeepsTextChanged();
    void closeRequest();
    void modalShowEndsWhenProgramHides();
    void resizeGrip();
    void selectionToolsFocusTheText_data();
    void selectionToolsFocusTheText();

private:
    // Reads from the statistics application rather than Preferences; tests use it for the
    // registration and usage counters and dates that StartUp writes.
    static QString stats(const QString &section, const QString &key)
    {
        return SettingsStore::instance().get(Settings::statsAppName(), section, key);
    }
    // Writes into the statistics store before StartUp, so a test can seed a bad counter or an old
    // start date.
    static void setStats(const QString &section, const QString &key, const QString &value)
    {
        SettingsStore::instance().save(Settings::statsAppName(), section, key, value);
    }
    // Seeds a Preferences value for the next StartUp; because init makes a fresh directory, it
    // lasts only for the current test.
    static void setPref(const QString &key, const QString &value)
    {
        Settings::save(QStringLiteral("Preferences"), key, value);
    }
    // Keeps only the updater's launches, so the hints program launched at start-up does not count
    // against the shut-down checks.
    QVector<RecordingProcessLauncher::Call> updaterCalls() const
    {
        QVector<RecordingProcessLauncher::Call> calls;
        for (const auto &c : m_launcher.calls())
            if (c.program == Programs::updater())
                calls << c;
        return calls;
    }

    // Held by pointer so init can make a new, empty directory for every test; replacing it deletes
    // the previous one.
    std::unique_ptr<QTemporaryDir> m_config;
    ScopedScriptedMessages m_messages;
    ScopedMemoryClipboard m_clipboard;
    ScopedRecordingLauncher m_launcher;
    ScopedSilentSound m_sound;
};

void TestStartup::init()
{
    m_config = std::make_unique<QTemporaryDir>();
    // Both variables must be set before reload so the store reads the empty directory; otherwise
    // values from another test or the user's real settings would leak in.
    qputenv("MURVANE_CONFIG_DIR", m_config->path().toLocal8Bit());
    qputenv("MURVANE_DATA_DIR", m_config->path().toLocal8Bit());
    SettingsStore::instance().reload();
    // Forgets which bad stored values were already reported, so a test expecting one report is not
    // silenced by an earlier test.
    RememberedValues::resetReported();
    m_messages.clear();
    m_launcher.clear();
    // A null text leaves the clipboard empty unless the test sets one.
    m_clipboard.setSystemText(QString());
}

void TestStartup::cleanup()
{
    // Unloading here also covers tests that fail before reaching their own ShutDown.
    WindowRegistry::unloadAll();
    QVERIFY(!frmMain::isLoaded());
}

void TestStartup::firstAndSecondRun()
{
    // The LF between the lines is expected back as CR LF in the view.
    m_clipboard.setSystemText(QStringLiteral("line one\nline two"));
    QVERIFY(modMain::StartUp());
    QVERIFY(m_messages.shown().isEmpty());
    // Accepts only the stored form yyyy-mm-dd hh:mm:ss, with nothing before or after it.
    const QRegularExpression date(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
    const QString first = stats("Registration", "FirstUseDate");
    const QString start = stats("Usage", "StartDate");
    QVERIFY2(date.match(first).hasMatch(), qPrintable(first));
    QVERIFY2(date.match(start).hasMatch(), qPrintable(start));
    // On a fresh store both counters start from empty and become 1.
    QCOMPARE(stats("Registration", "Count"), QStringLiteral("1"));
    QCOMPARE(stats("Usage", "Count"), QStringLiteral("1"));

    frmMain &form = frmMain::instance();
    QCOMPARE(form.windowTitle(), QStringLiteral("Veldrake 1.0.173"));
    QCOMPARE(form.txtText().text(), QStringLiteral("line one\r\nline two"));
    QCOMPARE(form.textEdit()->objectName(), QStringLiteral("txtText1"));
    QCOMPARE(form.textEdit()->font(), gFonts[0]);
    QCOMPARE(gFonts[0].pointSizeF(), 9.75);
    QCOMPARE(gFonts[1].family(), QStringLiteral("Courier New"));
    QCOMPARE(gFonts[1].pointSizeF(), 10.0);
    QVERIFY(gSounds);
    QVERIFY(!gWordWrap);
    QVERIFY(!gTextChanged);
    QVERIFY(gTLDs.startsWith(QStringLiteral(",ac,")));
    QCOMPARE(gPowerButtons.Count(), 8);
    // Start-up launches exactly one program, the hints program, with no arguments.
    QCOMPARE(m_launcher.calls().size(), 1);
    QCOMPARE(m_launcher.calls().first().program, Programs::hints());
    QVERIFY(m_launcher.calls().first().arguments.isEmpty());
    QVERIFY(gTools.Item(QStringLiteral("foIND")));
    modMain::ShutDown();
    QVERIFY(!frmMain::isLoaded());
    // With a start date only just written, shut-down launches no updater; compare the six-day row
    // of updaterAtShutDown.
    QVERIFY(updaterCalls().isEmpty());

    // The second run keeps both first-use dates and raises each counter by one.
    QVERIFY(modMain::StartUp());
    QCOMPARE(stats("Registration", "FirstUseDate"), first);
    QCOMPARE(stats("Usage", "StartDate"), start);
    QCOMPARE(stats("Registration", "Count"), QStringLiteral("2"));
    QCOMPARE(stats("Usage", "Count"), QStringLiteral("2"));
}

void TestStartup::clipboardLimit_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("loaded");

    // %1 takes the count with a thousands separator, filled in per row.
    const QString head = QStringLiteral("The text on the Clipboard exceeds the number of characters that Murvane\r\n"
                                        "can process (65,535). There are %1 characters.\r\n"
                                        "Murvane has truncated the text. Some characters have been lost.");
    // The rows straddle the limit: 65,534 is under it, 65,535 is at it and warns although nothing
    // is lost, and 70,000 is over it and is cut to 65,535.
    QTest::newRow("65534 loads silently") << 65534 << QString() << 65534;
    QTest::newRow("65535 warns and loads whole") << 65535 << head.arg(QStringLiteral("65,535")) << 65535;
    QTest::newRow("70000 warns and is cut") << 70000 << head.arg(QStringLiteral("70,000")) << 65535;
}

void TestStartup::clipboardLimit()
{
    QFETCH(int, length);
    QFETCH(QString, message);
    QFETCH(int, loaded);
    QString text(length, QLatin1Char('x'));
    // The y marks the last position kept; for 70000 it goes at index 65534, so the view ends in y
    // only if exactly 65,535 characters stayed.
    text[qMin(length, 65535) - 1] = QLatin1Char('y'); // the last character kept
    m_clipboard.setSystemText(text);
    QVERIFY(modMain::StartUp());
    const QString view = frmMain::instance().txtText().text();
    QCOMPARE(view.size(), loaded);
    QCOMPARE(view.back(), QLatin1Char('y'));
    if (message.isEmpty()) {
        QVERIFY(m_messages.shown().isEmpty());
    } else {
        QCOMPARE(m_messages.shown().size(), 1);
        QCOMPARE(m_messages.lastText(), message);
        QCOMPARE(m_messages.shown().first().title, QStringLiteral("Veldrake"));
        QCOMPARE(m_messages.shown().first().icon, Msg::Icon::Exclamation);
    }
    // Loading the clipboard, even with a cut, does not mark the text as changed.
    QVERIFY(!gTextChanged);
}

namespace {

// Builds the same warning as clipboardLimit_data, but formats the count with the program's own
// thousands formatter.
QString truncationWarning(int length)
{
    return QStringLiteral("The text on the Clipboard exceeds the number of characters that Murvane\r\n"
                          "can process (65,535). There are %1 characters.\r\n"
                          "Murvane has truncated the text. Some characters have been lost.")
        .arg(Vb::formatThousands(length));
}

// A text of exactly `length` characters in lines of 40, ended as the name says ("mixed":
// LF, CR LF and CR in turn). The characters on both sides of the limit are letters, so
// that the cut falls where the count says.
QString linesOfText(const QString &ends, int length)
{
    // Chooses the line breaks; any name other than mixed, CR LF or CR gives LF.
    const QStringList breaks = ends == QLatin1String("mixed") ? QStringList {"\n", "\r\n", "\r"}
                               : ends == QLatin1String("CR LF") ? QStringList {"\r\n"}
                               : ends == QLatin1String("CR")    ? QStringList {"\r"}
                                                                : QStringList {"\n"};
    QString text;
    // Adds lines of 40 letters plus a break until the text reaches length; the letter cycles a to
    // z line by line.
    for (int line = 0; text.size() < length; ++line)
        text += QString(40, QLatin1Char('a' + line % 26)) + breaks.at(line % breaks.size());
    // The last line may overshoot, so the text is cut to exactly length, which can split a CR LF
    // at the end.
    text.truncate(length);
    // Indices MaxTextChars-2 to MaxTextChars that lie below length become y, so no break sits at
    // the limit; for a length of MaxTextChars-1, only index MaxTextChars-2 changes.
    for (int i = MaxTextChars - 2; i <= MaxTextChars && i < length; ++i)
        text[i] = QLatin1Char('y');
    return text;
}

} // namespace

void TestStartup::clipboardCountsTheCopiedText_data()
{
    QTest::addColumn<QString>("raw");      // as it stands on the clipboard
    QTest::addColumn<int>("reported");     // the count in the warning; 0: no warning
    QTest::addColumn<int>("kept");         // the clipboard's characters loaded

    // Every line-ending style is tried at one below, at and one above MaxTextChars.
    for (const char *ends : {"LF", "CR LF", "CR", "mixed"}) {
        for (const int length : {65534, 65535, 65536}) {
            // A warning is expected from MaxTextChars characters on and reports the raw clipboard
            // length; at most MaxTextChars raw characters are kept.
            QTest::addRow("%s, %d", ends, length)
                << linesOfText(QLatin1String(ends), length) << (length >= MaxTextChars ? length : 0)
                << qMin(length, MaxTextChars);
        }
    }
    // MaxTextChars-1 letters put the following two-unit sequence across the limit.
    const QString x(MaxTextChars - 1, QLatin1Char('x'));
    // The CR would take the last place kept, but it is not kept without its LF, so only the
    // letters load; the warning reports all 65540 raw characters.
    QTest::newRow("CR LF across the limit") << x + QStringLiteral("\r\nmore") << 65540 << MaxTextChars - 1;
    QTest::newRow("surrogate pair across the limit")
        << x + QString::fromUtf16(u"\U0001F600") + QStringLiteral("z") << 65537 << MaxTextChars - 1;
}

void TestStartup::clipboardCountsTheCopiedText()
{
    QFETCH(QString, raw);
    QFETCH(int, reported);
    QFETCH(int, kept);
    m_clipboard.setSystemText(raw);
    QVERIFY(modMain::StartUp());
    frmMain &form = frmMain::instance();
    // The expected view is the conversion of the first kept raw characters, so the test does not
    // restate how line endings are converted.
    QCOMPARE(form.txtText().text(), Clipboard::fromSystemText(raw.left(kept)));
    QCOMPARE(m_messages.texts(), reported ? QStringList {truncationWarning(reported)} : QStringList());
    // Copy and Close gives back what was loaded, as the user copied it.
    form.commands().cmdClose_Click();
    // Only texts without CR are checked, since copying back need not reproduce CR or CR LF endings
    // exactly as they came.
    if (!raw.contains(QLatin1Char('\r')))
        QCOMPARE(m_clipboard.systemText(), raw.left(kept));
    // Refresh loads the same.
    m_messages.clear();
    // Set again because Copy and Close has replaced the clipboard with the loaded text.
    m_clipboard.setSystemText(raw);
    form.commands().cmdRefresh_Click();
    QCOMPARE(form.txtText().text(), Clipboard::fromSystemText(raw.left(kept)));
    QCOMPARE(m_messages.texts(), reported ? QStringList {truncationWarning(reported)} : QStringList());
}

void TestStartup::clipboardNulIsSaid_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QStringList>("messages");

    const QChar nul(0);
    // The start of the NUL message; each row adds the count before the NUL and a sentence about
    // what follows it.
    const QString lost = QStringLiteral("The text on the Clipboard holds a null character after %1 characters.\r\n"
                                        "Murvane has loaded the text up to it. ");
    // Six characters come before the NUL and five after it, so the message uses the plural
    // wording.
    QTest::newRow("text after the NUL") << QStringLiteral("before") + nul + QStringLiteral("after") << "before"
                                        << QStringList {lost.arg(6) + "The 5 characters after it have not been loaded."};
    // Line endings before the NUL are still converted; a single following character takes the
    // singular wording.
    QTest::newRow("one character after the NUL")
        << QStringLiteral("a\nb") + nul + QStringLiteral("c") << "a\r\nb"
        << QStringList {lost.arg(3) + "The character after it has not been loaded."};
    // A NUL followed by nothing, or only by NULs, loads the text without a message.
    QTest::newRow("NUL at the end") << QStringLiteral("text") + nul << "text" << QStringList();
    QTest::newRow("only NULs after it") << QStringLiteral("text") + nul + nul + nul << "text" << QStringList();
    const QString x(70000, QLatin1Char('x'));
    // The NUL lies past the limit but is still reported first, with its raw position 70,000,
    // followed by the truncation warning; the view keeps only MaxTextChars letters.
    QTest::newRow("NUL beyond the limit")
        << x + nul + QStringLiteral("tail") << QString(MaxTextChars, QLatin1Char('x'))
        << QStringList {lost.arg(QStringLiteral("70,000")) + "The 4 characters after it have not been loaded.",
                        truncationWarning(70000)};
}

void TestStartup::clipboardNulIsSaid()
{
    QFETCH(QString, raw);
    QFETCH(QString, loaded);
    QFETCH(QStringList, messages);
    m_clipboard.setSystemText(raw);
    QVERIFY(modMain::StartUp());
    QCOMPARE(frmMain::instance().txtText().text(), loaded);
    QCOMPARE(m_messages.texts(), messages);
    // Every message here, whether about the NUL or the truncation, uses the program title and the
    // exclamation icon.
    for (const auto &shown : m_messages.shown()) {
        QCOMPARE(shown.title, QStringLiteral("Veldrake"));
        QCOMPARE(shown.icon, Msg::Icon::Exclamation);
    }
}

void TestStartup::wordwrapChoosesView_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("messages");

    // Only the stored value 1 picks the word-wrapped view; other numbers give the plain view.
    QTest::newRow("1 word-wrapped") << "1" << "txtTextWW" << 0;
    QTest::newRow("0 plain") << "0" << "txtText1" << 0;
    QTest::newRow("2 plain") << "2" << "txtText1" << 0;
    // A value that is not a number is reported once, naming modMain::Main, and start-up goes on
    // with the plain view.
    QTest::newRow("not a number: reported, default") << "abc" << "txtText1" << 1;
}

void TestStartup::wordwrapChoosesView()
{
    QFETCH(QString, stored);
    QFETCH(QString, view);
    QFETCH(int, messages);
    setPref(QStringLiteral("Wordwrap"), stored);
    QVERIFY(modMain::StartUp());
    QPlainTextEdit *edit = frmMain::instance().textEdit();
    QCOMPARE(edit->objectName(), view);
    // The view's wrap mode and the global flag must both agree with which view was picked.
    QCOMPARE(edit->lineWrapMode() == QPlainTextEdit::WidgetWidth, view == QLatin1String("txtTextWW"));
    QCOMPARE(gWordWrap, view == QLatin1String("txtTextWW"));
    QCOMPARE(int(m_messages.shown().size()), messages);
    if (messages)
        QVERIFY(m_messages.lastText().contains(QStringLiteral(" in modMain::Main")));
}

void TestStartup::fixedFontChoice()
{
    setPref(QStringLiteral("FontUseProp"), QStringLiteral("0"));
    // The proportional size is left empty while the fixed font is chosen, and that gives no
    // message either.
    setPref(QStringLiteral("Prop_FontSize"), QString()); // empty: the view's own size
    setPref(QStringLiteral("Fixed_FontSize"), QStringLiteral("12.5"));
    setPref(QStringLiteral("Fixed_FontBold"), QStringLiteral("True"));
    QVERIFY(modMain::StartUp());
    QVERIFY(m_messages.shown().isEmpty());
    const QFont f = frmMain::instance().textEdit()->font();
    QCOMPARE(f.family(), QStringLiteral("Courier New"));
    QCOMPARE(f.pointSizeF(), 12.5);
    QVERIFY(f.bold());
    // Choosing the fixed font leaves the proportional entry in gFonts unchanged.
    QCOMPARE(gFonts[0].pointSizeF(), 9.75);
}

void TestStartup::badCounterIsReportedOnce()
{
    // A non-numeric counter is reported with error 13 and restarts at 1, while the valid 41 goes
    // up to 42.
    setStats(QStringLiteral("Registration"), QStringLiteral("Count"), QStringLiteral("many"));
    setStats(QStringLiteral("Usage"), QStringLiteral("Count"), QStringLiteral("41"));
    // This gives the second of the two expected messages; sounds stay on.
    setPref(QStringLiteral("Sounds"), QString()); // an empty number is not a number
    QVERIFY(modMain::StartUp());
    QCOMPARE(m_messages.shown().size(), 2);
    QVERIFY(m_messages.texts().at(0).contains(QStringLiteral("(error 13)")));
    QVERIFY(gSounds);
    QCOMPARE(stats("Registration", "Count"), QStringLiteral("1"));
    QCOMPARE(stats("Usage", "Count"), QStringLiteral("42"));
}

void TestStartup::missingCatalogueStopsStartUp()
{
    // The old value is restored right after StartUp and before any check, so a failing check
    // cannot leave later tests with an empty program directory.
    const QByteArray programDir = qgetenv("MURVANE_PROGRAM_DIR");
    QTemporaryDir empty;
    qputenv("MURVANE_PROGRAM_DIR", empty.path().toLocal8Bit());
    const bool started = modMain::StartUp();
    qputenv("MURVANE_PROGRAM_DIR", programDir);
    // Start-up fails with one message giving the error number and modMain::Main.
    QVERIFY(!started);
    QCOMPARE(m_messages.shown().size(), 1);
    QCOMPARE(m_messages.lastText(), QStringLiteral("Sorry, Veldrake has encountered an error.\r\n\r\nDetails:\r\n"
                                                   "File not found (error 53)\r\n in modMain::Main"));
    QVERIFY(stats("Registration", "Count").isEmpty()); // nothing after the failing step
}

void TestStartup::updaterAtShutDown_data()
{
    QTest::addColumn<QString>("startDate");
    QTest::addColumn<QString>("checkUpdates");
    QTest::addColumn<QString>("allowStats");
    QTest::addColumn<QStringList>("arguments"); // empty: not started
    QTest::addColumn<int>("messages");

    // The dates are built from the current time when the table is made, so they are always eight
    // and six days old when the test runs.
    const QDateTime now = QDateTime::currentDateTime();
    const QString eight = now.addDays(-8).toString(modMain::dateFormat());
    const QString six = now.addDays(-6).toString(modMain::dateFormat());
    // An eight-day-old start date with a flag set launches the updater once, with /update and
    // /stats as the flags allow and /quiet last; with both flags 0 nothing is launched.
    QTest::newRow("8 days, both flags") << eight << "1" << "1" << QStringList{"/update", "/stats", "/quiet"} << 0;
    QTest::newRow("8 days, statistics only") << eight << "0" << "1" << QStringList{"/stats", "/quiet"} << 0;
    QTest::newRow("8 days, updates only") << eight << "1" << "0" << QStringList{"/update", "/quiet"} << 0;
    QTest::newRow("8 days, both 0") << eight << "0" << "0" << QStringList() << 0;
    QTest::newRow("6 days") << six << "1" << "1" << QStringList() << 0;
    // An unreadable start date launches nothing and gives one message, and since start-up is
    // checked to show none, it comes from ShutDown.
    QTest::newRow("not a date") << "someday" << "1" << "1" << QStringList() << 1;
}

void TestStartup::updaterAtShutDown()
{
    QFETCH(QString, startDate);
    QFETCH(QString, checkUpdates);
    QFETCH(QString, allowStats);
    QFETCH(QStringList, arguments);
    QFETCH(int, messages);
    setStats(QStringLiteral("Usage"), QStringLiteral("StartDate"), startDate);
    setPref(QStringLiteral("CheckUpdates"), checkUpdates);
    setPref(QStringLiteral("AllowStats"), allowStats);
    QVERIFY(modMain::StartUp());
    QVERIFY(m_messages.shown().isEmpty());
    modMain::ShutDown();
    QVERIFY(!frmMain::isLoaded()); // unloaded in every case
    const auto calls = updaterCalls();
    if (arguments.isEmpty()) {
        QVERIFY(calls.isEmpty());
    } else {
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().arguments, arguments);
    }
    QCOMPARE(int(m_messages.shown().size()), messages);
}

void TestStartup::pasteGuard_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("clipboard");
    QTest::addColumn<bool>("refused");

    // Refusal begins when the current text plus the clipboard text reaches 65,535 characters; one
    // fewer goes through.
    QTest::newRow("sum 65,535 refused") << 60000 << 5535 << true;
    QTest::newRow("sum 65,534 let through") << 60000 << 5534 << false;
}

// The window drops the Ctrl+V key that the guard refuses, before the text view sees it.
void TestStartup::pasteGuard()
{
    QFETCH(int, current);
    QFETCH(int, clipboard);
    QFETCH(bool, refused);
    QVERIFY(modMain::StartUp());
    frmMain &form = frmMain::instance();
    const QString text(current, QLatin1Char('a'));
    form.txtText().setText(text);
    m_clipboard.setSystemText(QString(clipboard, QLatin1Char('b')));
    // Shown so the key event passes through the window's own handling.
    form.show();
    // Cleared so that only messages from the paste are counted.
    m_messages.clear();
    QTest::keyClick(form.textEdit(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(int(m_messages.shown().size()), refused ? 1 : 0);
    if (refused) {
        QVERIFY(m_messages.lastText().startsWith(QStringLiteral("You cannot paste this text.")));
        // A refused paste leaves the text untouched; an accepted paste is not checked further
        // here.
        QCOMPARE(form.txtText().text(), text);
    }
}

void TestStartup::wordwrapSwitchKeepsTextChanged()
{
    m_clipboard.setSystemText(QStringLiteral("abc\r\ndef"));
    QVERIFY(modMain::StartUp());
    frmMain &form = frmMain::instance();
    // Selects de at offsets 5 and 6 of abc CR LF def; the selection must survive the move to the
    // other view.
    form.txtText().select(5, 2);
    form.imgWordwrap_Click();
    // A switch from the toolbar image does not mark the text changed, saves the choice at once and
    // reports it in the status label.
    QVERIFY(!gTextChanged);
    QVERIFY(gWordWrap);
    QCOMPARE(form.textEdit()->objectName(), QStringLiteral("txtTextWW"));
    QCOMPARE(form.labStatus()->text(), QStringLiteral("Word wrap now ON"));
    QCOMPARE(Settings::get(QStringLiteral("Preferences"), QStringLiteral("Wordwrap")), QStringLiteral("1"));
    QCOMPARE(form.txtText().selText(), QStringLiteral("de"));
    form.imgWordwrap_Click();
    QCOMPARE(form.labStatus()->text(), QStringLiteral("Word wrap now OFF"));
    QCOMPARE(form.textEdit()->objectName(), QStringLiteral("txtText1"));
    QVERIFY(!gTextChanged);
    // Called directly (as the Options dialog does), the switch counts as a change.
    form.toggleWordwrap(true);
    QVERIFY(gTextChanged);
}

void TestStartup::closeRequest()
{
    QVERIFY(modMain::StartUp());
    frmMain &form = frmMain::instance();
    // Scripted answers replace the close dialog, and prompts records each question asked.
    ScriptedCloseConfirmation confirmation;
    form.setCloseConfirmation(&confirmation);
    form.show();
    QVERIFY(form.close()); // nothing changed: nothing asked
    QVERIFY(confirmation.prompts().isEmpty());

    form.show();
    // Typing into the view marks the text changed, so the next close asks first.
    QTest::keyClicks(form.textEdit(), QStringLiteral("typed"));
    QVERIFY(gTextChanged);
    confirmation.script({CloseConfirmation::Cancel});
    // Cancel refuses the close and keeps the window shown.
    QVERIFY(!form.close());
    QVERIFY(form.isVisible());
    QCOMPARE(confirmation.prompts(), QStringList{QStringLiteral("Changes have been made to the text")});

    confirmation.script({CloseConfirmation::CopyAndClose});
    // Copy and Close closes the window and puts the typed text on the clipboard.
    QVERIFY(form.close());
    QCOMPARE(m_clipboard.systemText(), QStringLiteral("typed"));
    // Detached because the local confirmation object ends with this test.
    form.setCloseConfirmation(nullptr);
}

void TestStartup::modalShowEndsWhenProgramHides()
{
    QVERIFY(modMain::StartUp());
    // ShowModal blocks, so the steps run from timers inside its loop: minimizing first, which must
    // not end it, then hiding through the program's own call, which must.
    QTimer::singleShot(0, [] {
        frmMain::instance().showMinimized(); // not the program hiding it
        QTimer::singleShot(0, [] { frmMain::instance().hideWindow(); });
    });
    modMain::ShowModal();
    // Reaching this line shows that ShowModal returned, and the window is left hidden.
    QVERIFY(!frmMain::instance().isVisible());
}

namespace {
void sendMouse(QWidget *w, QEvent::Type type, QPoint at)
{
    // Press and move carry the left button as held, and release carries none.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}
} // namespace

void TestStartup::resizeGrip()
{
    QVERIFY(modMain::StartUp());
    frmMain &form = frmMain::instance();
    form.show();
    form.resize(700, 450);
    auto *grip = form.findChild<QLabel *>(QStringLiteral("imgResize"));
    QVERIFY(grip);
    QCOMPARE(grip->geometry().bottomRight(), QPoint(700 - 13 + 11, 450 - 14 + 12)); // W - 195, H - 210 twips
    // Pressing on the grip sets the public Resizing flag, which later moves act on.
    sendMouse(grip, QEvent::MouseButtonPress, QPoint(2, 2));
    QVERIFY(form.Resizing);
    // Narrower than the design: this move changes nothing.
    sendMouse(grip, QEvent::MouseMove, QPoint(-300, 10));
    QCOMPARE(form.size(), QSize(700, 450));
    sendMouse(grip, QEvent::MouseMove, QPoint(40, 20));
    // The size follows from the grip's position plus the move: width 700 - 13 + 40 = 727 and
    // height 450 - 14 + 20 + 13 = 469.
    QCOMPARE(form.size(), QSize(700 - 13 + 40, 450 - 14 + 20 + 13));
    sendMouse(grip, QEvent::MouseButtonRelease, QPoint(40, 20));
    QVERIFY(!form.Resizing);
    // The text view follows the window: W - 3315, H - 850 twips.
    QCOMPARE(form.textEdit()->width(), form.width() - 221);
    QCOMPARE(form.textEdit()->height(), form.height() - 57);
}

void TestStartup::selectionToolsFocusTheText_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("focused");
    // Every editing tool returns focus to the text view; selecting between tags does not.
    QTest::newRow("clear selection") << "pbCLR" << true;
    QTest::newRow("copy") << "pbCPY" << true;
    QTest::newRow("cut") << "pbCUT" << true;
    QTest::newRow("delete") << "pbDEL" << true;
    QTest::newRow("paste") << "pbPST" << true;
    QTest::newRow("select between tags") << "pbTAG" << false;
}

void TestStartup::selectionToolsFocusTheText()
{
    QFETCH(QString, token);
    QFETCH(bool, focused);
    m_clipboard.setSystemText(QStringLiteral("a\\[bc\\]d"));
    QVERIFY(modMain::StartUp());
    frmMain &form = frmMain::instance();
    // A second focusable widget takes focus first, so any move back to the text view can be seen.
    auto *other = new QLineEdit(&form);
    form.show();
    // The window must be active for hasFocus to report focus inside it.
    QApplication::setActiveWindow(&form);
    other->setFocus();
    QVERIFY(other->hasFocus());
    // A two-character selection gives the tools something to act on.
    form.txtText().select(1, 2);
    form.despatcher().dispatch(token);
    // Focus ends on exactly one of the two widgets.
    QCOMPARE(form.textEdit()->hasFocus(), focused);
    QCOMPARE(other->hasFocus(), !focused);
}

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
