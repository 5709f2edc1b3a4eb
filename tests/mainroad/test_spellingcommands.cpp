// The spelling and grammar tools from the main window: the language from the quick list or
// the store, the text handed to the check and back, the text-changed flag, the closing
// message, the word processor's road, failures, and a PowerButton action with its language.
#include "fixture.h"
#include "../common/atdtestserver.h"
#include "../spelling/spellingdialogdriver.h"

#include "core/gen_procs.h"
#include "core/powerbuttons/storage/cpowerbuttonmethods.h"
#include "core/modfactory.h"
#include "core/platform/services/processlauncher.h"
#include "core/platform/vb/vbconvert.h"
#include "core/platform/windows/windowregistry.h"
#include "mainwindow/powerbar/powerbuttondespatcher.h"
#include "mainwindow/window/frmmain.h"
#include "mainwindow/window/modmain.h"
#include "spelling/engine/providers/grammar/grammarservice.h"
#include "spelling/engine/providers/word/hunspellwordautomation.h"
#include "spelling/engine/providers/word/wordautomation.h"
#include "texttools/engine/proofinghook.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The settings section that every Settings call in these tests reads or writes under.
const QString kSpelling = QStringLiteral("Spelling");
// The status line that each failing check must leave in place of a completion message.
const QString kNotCompleted = QStringLiteral("Spelling check did not complete");

// Finds a push button among the dialog's children by its object name and clicks it; the dialog
// must hold a button with that name, as the lookup's result is used directly.
void clickButton(QDialog &d, const char *name)
{
    d.findChild<QPushButton *>(QLatin1String(name))->click();
}

// Steps for the quick list and the spelling dialog.
void quickListOK()
{
    // Queues the answer for the next language quick list: OK, accepting whatever line the list has
    // selected.
    ModalScript::next(QStringLiteral("dlgDicQuickList"), [](QDialog &d) { clickButton(d, "OKButton"); });
}
void spellingDialog(const QStringList &buttons)
{
    // Clicks the named buttons in order only while the dialog is still visible, so a click that
    // closes it (Cancel, Stop or the last change) makes the remaining names be skipped.
    ModalScript::next(QStringLiteral("dlgSpelling"), [buttons](QDialog &d) {
        for (const QString &b : buttons)
            if (d.isVisible())
                clickButton(d, qPrintable(b));
    });
}

} // namespace

// Each test builds its own MainRoadFixture and scripts the modal dialogs it expects through
// ModalScript before dispatching, because the dispatch runs those dialogs to the end before it
// returns.
class TestSpellingCommands : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and passes an empty factory, so a factory installed by an
    // earlier test (some capture a local flag by reference) is no longer in place.
    void init() { WordAutomation::setFactory({}); }
    void stripTrailingEOL_data();
    void stripTrailingEOL();
    void checks_data();
    void checks();
    void languageWithoutTheQuickList_data();
    void languageWithoutTheQuickList();
    void failedCheckLeavesTheText_data();
    void failedCheckLeavesTheText();
    void failedCheckNeverSaysItCompleted_data();
    void failedCheckNeverSaysItCompleted();
    void serviceFailingDuringTheCheckKeepsTheCorrections();
    void failureDuringTheWalkKeepsTheCorrections_data();
    void failureDuringTheWalkKeepsTheCorrections();
    void correctedTextCanBeUndone();
    void powerButtonActionCarriesItsLanguage();
    void aCheckTakesWhatAnotherProgramWrote_data();
    void aCheckTakesWhatAnotherProgramWrote();
};

void TestSpellingCommands::stripTrailingEOL_data()
{
    // Each row pairs an input with the expected result: only the run of carriage returns and line
    // feeds at the very end is removed.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stripped");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("only line ends") << "\r\n\r\n" << "";
    // The five trailing characters are dropped whatever their mix or pairing, leaving "a".
    QTest::newRow("any order and number") << "a\n\r\r\n\n" << "a";
    QTest::newRow("inner line ends stay") << "a\r\nb" << "a\r\nb";
    // Only line-end characters count; the space before them stays.
    QTest::newRow("trailing blank stays") << "a \r\n" << "a ";
}

void TestSpellingCommands::stripTrailingEOL()
{
    QFETCH(QString, text);
    QFETCH(QString, stripped);
    // A static call, so no fixture or dialog script is needed.
    QCOMPARE(SpellingCommands::stripTrailingEOL(text), stripped);
}

void TestSpellingCommands::checks_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("text");
    // The token is what the despatcher receives, and the provider is stored under
    // Spelling/Provider before the tool runs.
    QTest::addColumn<QStringList>("dialogButtons"); // empty: no spelling dialog expected
    QTest::addColumn<bool>("quickListCancel");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QStringList>("messages");

    // Rows that end without an applied change (nothing found, Cancel or Stop) show this closing
    // message; rows where a change went through show none.
    const QStringList complete {"Spelling check complete"};
    QTest::newRow("nothing to change") << "chSPE" << "1" << "A word.\r\nTwo lines." << QStringList {} << false
                                       << "A word.\r\nTwo lines." << false << complete;
    QTest::newRow("grammar, nothing to change")
        << "chGRA" << "1" << "A word." << QStringList {} << false << "A word." << false
        << QStringList {"Spelling and grammar check complete"};
    QTest::newRow("one word corrected") << "chSPE" << "1" << "A wrod.\r\nTwo lines." << QStringList {"cmdChange"} << false
                                        << "A word.\r\nTwo lines." << true << QStringList {};
    // Cancel after a change discards it: the text is back as loaded, the changed flag stays false,
    // and the closing message still appears.
    QTest::newRow("dialog cancelled after a change")
        << "chSPE" << "1" << "A wrod.\r\nanothr" << QStringList {"cmdChange", "cmdCancel"} << false
        << "A wrod.\r\nanothr" << false << complete;
    QTest::newRow("dialog stopped, nothing changed")
        << "chSPE" << "1" << "A wrod." << QStringList {"cmdStop"} << false << "A wrod." << false << complete;
    // Cancelling the quick list runs no check at all: no message, no spelling dialog and no
    // bringToFront call.
    QTest::newRow("quick list cancelled") << "chSPE" << "1" << "A wrod." << QStringList {} << true << "A wrod." << false
                                          << QStringList {};
    // Provider "0" takes the word processor's road; with init's empty factory the row still
    // expects the same single correction as the Hunspell row.
    QTest::newRow("word processor's own dialog (the stand-in)")
        << "chSPE" << "0" << "A wrod.\r\nTwo lines." << QStringList {"cmdChange"} << false << "A word.\r\nTwo lines."
        << true << QStringList {};
    // The text keeps its trailing line end here, although stripTrailingEOL would drop it: when
    // nothing is found the view's text is left exactly as loaded.
    QTest::newRow("word processor's own dialog, nothing found")
        << "chGRA" << "0" << "A word.\r\n" << QStringList {} << false << "A word.\r\n" << false
        << QStringList {"Spelling and grammar check complete"};
}

void TestSpellingCommands::checks()
{
    QFETCH(QString, token);
    QFETCH(QString, provider);
    QFETCH(QString, text);
    QFETCH(QStringList, dialogButtons);
    QFETCH(bool, quickListCancel);
    QFETCH(QString, result);
    QFETCH(bool, changed);
    QFETCH(QStringList, messages);
    MainRoadFixture f;
    Settings::save(kSpelling, QStringLiteral("Provider"), provider);
    // Counts bringToFront calls by replacing the hook with a counter held by reference.
    int fronts = 0;
    f.commands.spelling().bringToFront = [&fronts] { ++fronts; };
    f.load(text);
    // Answers are queued before the dispatch, in the order the dialogs appear: quick list first,
    // then the spelling dialog.
    if (quickListCancel)
        ModalScript::next(QStringLiteral("dlgDicQuickList"), [](QDialog &d) { clickButton(d, "CancelButton"); });
    else
        quickListOK();
    if (!dialogButtons.isEmpty())
        spellingDialog(dialogButtons);

    // Runs the whole tool synchronously, scripted dialogs included, so every check below sees the
    // finished result.
    f.commands.despatcher().dispatch(token);

    QCOMPARE(f.view.text(), result);
    QCOMPARE(gTextChanged, changed);
    QCOMPARE(f.messages.texts(), messages);
    // No queued answer is left unused, and no dialog appeared that had no script.
    QCOMPARE(ModalScript::pending(), 0);
    QVERIFY2(ModalScript::unscripted().isEmpty(), qPrintable(ModalScript::unscripted().join(',')));
    // Once the quick list is accepted the window is brought to the front twice; a cancelled list
    // brings it forward not at all.
    QCOMPARE(fronts, quickListCancel ? 0 : 2);
    if (!quickListCancel) {
        // The quick list stored the language (Hunspell's first: English (United Kingdom)); the
        // check said it was done.
        QCOMPARE(Settings::get(kSpelling, QStringLiteral("LangID")),
                 provider == QLatin1String("1") ? QStringLiteral("2057") : QStringLiteral("-1"));
        // The status says the check completed even on rows whose message box shows nothing.
        QCOMPARE(f.host.status(), QStringLiteral("Spelling check complete"));
    }
}

void TestSpellingCommands::languageWithoutTheQuickList_data()
{
    // Columns: whether the call comes from an action, the language passed in, what Spelling/LangID
    // holds, the language the road must receive, and a fragment of the error report ("" for none).
    QTest::addColumn<bool>("fromAction");
    QTest::addColumn<int>("given");
    QTest::addColumn<QString>("stored"); // "" = nothing stored
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("report");
    QTest::newRow("right click: the stored language") << false << 0 << "1033" << 1033 << "";
    QTest::newRow("right click: -1 when none was stored") << false << 0 << "" << -1 << "";
    // A stored value that is not a number raises a type mismatch before any road is asked, so on
    // this row the language column is never compared.
    QTest::newRow("right click: a stored language that is no number") << false << 0 << "English" << -9
                                                                       << "Type mismatch (error 13)";
    // An action's own language wins over the stored one.
    QTest::newRow("from an action: its own language") << true << 2057 << "1033" << 2057 << "";
}

void TestSpellingCommands::languageWithoutTheQuickList()
{
    QFETCH(bool, fromAction);
    QFETCH(int, given);
    QFETCH(QString, stored);
    QFETCH(int, language);
    QFETCH(QString, report);
    MainRoadFixture f;
    if (!stored.isEmpty())
        Settings::save(kSpelling, QStringLiteral("LangID"), stored);
    QList<int> asked;
    ProofingHook::Roads roads;
    // The recorder notes every language the spelling dialog road is asked for and hands the text
    // back as given, so only the language is under test.
    roads.spellingDialog = [&asked](const QString &text, qint32 langId, bool) {
        asked << langId;
        return ProofingHook::Result {text, true, {}};
    };
    ProofingHook::install(roads);
    f.load(QStringLiteral("text"));

    // doCheckSpelling takes the language as a modifiable variable, so a local copy of the row's
    // value is passed.
    qint32 langID = given;
    // AltAction is set for the right-click rows, which read the stored language without showing
    // the quick list.
    f.commands.despatcher().AltAction = !fromAction;
    f.commands.spelling().doCheckSpelling(fromAction, langID);

    // No quick list was shown (it would have been noted as unscripted).
    QVERIFY(ModalScript::unscripted().isEmpty());
    if (report.isEmpty()) {
        // Exactly one request, with the expected language, followed by the closing message.
        QCOMPARE(asked, QList<int> {language});
        QCOMPARE(f.messages.texts(), QStringList {"Spelling check complete"});
    } else {
        // On the failing row the road is never reached, and the one report names the procedure
        // that raised it.
        QVERIFY(asked.isEmpty());
        QCOMPARE(f.messages.shown().size(), 1);
        QVERIFY(f.messages.lastText().contains(report));
        QVERIFY(f.messages.lastText().contains(QStringLiteral("frmMain::doCheckSpelling")));
    }
}

void TestSpellingCommands::failedCheckLeavesTheText_data()
{
    // Each row names where the word processor fails and the error number its single report must
    // carry.
    QTest::addColumn<QString>("road");
    QTest::addColumn<int>("number");
    QTest::newRow("word processor cannot be started") << "own dialog" << 429;
    QTest::newRow("word processor gone during the check") << "spelling dialog" << 462;
}

// A word processor whose document finds "wrod" once and then has gone away.
class VanishingWordApplication : public WordAutomation::Application {
public:
    // A document that keeps its text in memory and reports a fixed language.
    class Document : public WordAutomation::Document {
    public:
        void setContentText(const QString &text) override { m_text = text; }
        QString contentText() const override { return m_text; }
        void markLanguage(qint32) override {}
        qint32 languageId() const override { return 2057; }
        QVector<WordAutomation::Range> spellingErrors() override
        {
            // The first call returns one error; every later call raises errServerUnavailable, so
            // the look the check takes after the first correction fails mid-check.
            if (m_checks++ > 0)
                Vb::raise(WordAutomation::errServerUnavailable, QStringLiteral("Word.Document"),
                          QStringLiteral("The remote server machine does not exist or is unavailable"));
            // In "A wrod." the misspelled word starts at index 2 and the full stop sits at index
            // 6.
            return {{QStringLiteral("wrod"), 2, 6}};
        }
        QStringList spellingSuggestions(const WordAutomation::Range &) override { return {QStringLiteral("word")}; }
        void runCheckDialog(bool) override {}
        void close(bool) override {}

    private:
        QString m_text;
        int m_checks = 0;
    };
    // Each call makes a new Document with its own call counter, so the failure comes from the
    // second look within one document.
    WordAutomation::DocumentPtr addDocument(bool) override { return std::make_shared<Document>(); }
    void setCheckLanguage(bool) override {}
    QString customDictionaryPath() override { return {}; }
    QString customDictionaryName() override { return {}; }
    QString pathSeparator() override { return QStringLiteral("/"); }
    QVector<qint32> languageIds() override { return {}; }
    // Any language id is accepted, with an empty name and description.
    WordAutomation::Language language(qint32 id) override { return {id, {}, {}, true}; }
    void allowSetForeground() override {}
    void quit(bool) override {}
};

void TestSpellingCommands::failedCheckLeavesTheText()
{
    QFETCH(QString, road);
    QFETCH(int, number);
    MainRoadFixture f;
    Settings::save(kSpelling, QStringLiteral("Provider"), QStringLiteral("0"));
    if (road == QLatin1String("own dialog")) {
        // Creating the application raises errCannotCreate, so the check fails before any text is
        // handed over; the explicit return type is needed because the body only raises and has no
        // return statement.
        WordAutomation::setFactory([]() -> WordAutomation::ApplicationPtr {
            Vb::raise(WordAutomation::errCannotCreate, QStringLiteral("Word"), QStringLiteral("Cannot create object"));
        });
    } else {
        // With UseWordDialog off, provider 0 runs the program's own spelling dialog over the word
        // processor's document, and the scripted Change leads to the second spellingErrors call.
        Settings::save(kSpelling, QStringLiteral("UseWordDialog"), QStringLiteral("False"));
        WordAutomation::setFactory([] { return std::make_shared<VanishingWordApplication>(); });
        spellingDialog({"cmdChange"});
    }
    f.load(QStringLiteral("A wrod."));
    // The flag is set beforehand to show that a failed check leaves it untouched rather than
    // clearing it.
    gTextChanged = true;
    quickListOK();
    f.commands.despatcher().dispatch(QStringLiteral("chSPE"));
    QCOMPARE(f.view.text(), QStringLiteral("A wrod."));
    QVERIFY(gTextChanged);
    QCOMPARE(ModalScript::pending(), 0);
    // Reported once, by the engine's entry; no closing message.
    QCOMPARE(f.messages.shown().size(), 1);
    // The report must carry the row's error number; the failure message shows the actual text.
    QVERIFY2(f.messages.lastText().contains(QStringLiteral("(error %1)").arg(number)), qPrintable(f.messages.lastText()));
    QVERIFY(f.messages.lastText().contains(QStringLiteral("cTextMethods::Proofing")));
    // The status line must not claim completion after a failure.
    QCOMPARE(f.host.status(), kNotCompleted);
}

// Every provider that cannot check the text, on the tool's road and on a PowerButton's:
// its own report alone, the text as it was, and a status line that says so.
void TestSpellingCommands::failedCheckNeverSaysItCompleted_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("provider");
    // "closed" stands for a local port with nothing listening, and "answer" makes the test server
    // send this row's reply and status.
    QTest::addColumn<QString>("service"); // "closed", "answer" (the reply below) or an address
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("fromAction");
    QTest::addColumn<QStringList>("reports");

    // Expected reports are built with the same Gen_Procs::errorReportText the program uses, so
    // whole messages are compared.
    const auto report = [](const char *module, const char *procedure, const QString &description, int number) {
        return Gen_Procs::errorReportText(QLatin1String(module), QLatin1String(procedure), description, number);
    };
    const QString noReply = QStringLiteral("After the Deadline did not respond. Please try again later.");
    const QStringList notListening {report("CSpelling", "Spell", noReply, 5007)};
    // A closed port yields one report from CSpelling::Spell with 5007 and the standard no-reply
    // text.
    QTest::newRow("grammar service not listening") << "chGRA" << "2" << "closed" << QByteArray() << 200 << false
                                                   << notListening;
    // The PowerButton's language, 9999, is none of "Locales.txt": no dictionary for it.
    QTest::newRow("grammar service not listening, from a PowerButton")
        << "chGRA" << "2" << "closed" << QByteArray() << 200 << true
        << QStringList {report("CSpelling", "init",
                               "Unable to initialise Hunspell provider (no dictionary is installed for the language "
                               "9999, so that language cannot be checked)",
                               5003),
                        notListening.first()};
    // A remote address over plain http is refused before any request; the report gives https as
    // the reason.
    QTest::newRow("remote address refused")
        << "chGRA" << "2" << "http://grammar.example.org" << QByteArray() << 200 << false
        << QStringList {report("CSpelling", "Spell",
                               "After the Deadline did not respond (https is required for a remote grammar service). "
                               "Please try again later.",
                               5007)};
    // A reply one byte over GrammarService::maxReplyBytes() is rejected, and the report quotes the
    // limit.
    QTest::newRow("reply over the size limit")
        << "chSPE" << "2" << "answer" << QByteArray(GrammarService::maxReplyBytes() + 1, ' ') << 200 << false
        << QStringList {report("CSpelling", "Spell",
                               "After the Deadline did not respond (the reply is larger than 4,194,304 bytes). "
                               "Please try again later.",
                               5007)};
    // A message element in the results becomes the report text itself, with 5005.
    QTest::newRow("the service's message") << "chGRA" << "2" << "answer"
                                           << QByteArray("<results><message>Invalid key</message></results>") << 200
                                           << false << QStringList {report("CSpelling", "Spell", "Invalid key", 5005)};
    // A non-200 status is reported from cTextMethods::Proofing with 5012 and the server's reason
    // phrase.
    QTest::newRow("error status") << "chGRA" << "2" << "answer" << QByteArray("busy") << 503 << false
                                  << QStringList {report("cTextMethods", "Proofing", "Service Unavailable", 5012)};
    // Provider 3 has no working service in this build; its report says so and no address is used.
    QTest::newRow("Ginger") << "chSPE" << "3" << "" << QByteArray() << 200 << false
                            << QStringList {report("CSpelling", "Spell",
                                                   "The Ginger server did not respond (this build has no connection "
                                                   "to the Ginger service). Please try again later.",
                                                   5007)};
    // Two reports in this order: the word processor cannot be created (429), then Hunspell has no
    // dictionary for language 9999 (5003).
    QTest::newRow("word processor absent, language without a dictionary, from a PowerButton")
        << "chSPE" << "0" << "" << QByteArray() << 200 << true
        << QStringList {report("CSpelling", "instantiateWord", "ActiveX component can't create object", 429),
                        report("CSpelling", "init",
                               "Unable to initialise Hunspell provider (no dictionary is installed for the language "
                               "9999, so that language cannot be checked)",
                               5003)};
}

void TestSpellingCommands::failedCheckNeverSaysItCompleted()
{
    QFETCH(QString, token);
    QFETCH(QString, provider);
    QFETCH(QString, service);
    QFETCH(QByteArray, reply);
    QFETCH(int, status);
    QFETCH(bool, fromAction);
    QFETCH(QStringList, reports);
    MainRoadFixture f;
    AtdTestServer server;
    // Bounds each request to the grammar service, so one that gets no answer fails within five
    // seconds.
    GrammarService::setTimeoutMs(5000);
    Settings::save(kSpelling, QStringLiteral("Provider"), provider);
    Settings::save(kSpelling, QStringLiteral("UseWordDialog"), QStringLiteral("False"));
    // Every row gets a word processor factory that raises on creation, so any road that reaches
    // the word processor fails at that point.
    WordAutomation::setFactory([]() -> WordAutomation::ApplicationPtr {
        Vb::raise(WordAutomation::errCannotCreate, QStringLiteral("Word.Application"));
    });
    QString address = service;
    if (service == QLatin1String("closed")) {
        // The listener is bound to a free port and destroyed at the end of this block, so the
        // stored address points at a port that is no longer listening.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost, 0);
        address = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    } else if (service == QLatin1String("answer")) {
        // The reason phrase is OK for 200 and Service Unavailable otherwise, matching the 503
        // row's expected report.
        server.answer(reply, status, status == 200 ? QByteArray("OK") : QByteArray("Service Unavailable"));
        address = server.address();
    }
    Settings::save(kSpelling, QStringLiteral("AtDService"), address);
    f.load(QStringLiteral("A wrod here."));

    if (fromAction) {
        // As a PowerButton does, the procedure is called directly with language 9999, which skips
        // the quick list.
        qint32 langID = 9999;
        if (token == QLatin1String("chSPE"))
            f.commands.spelling().doCheckSpelling(true, langID);
        else
            f.commands.spelling().doCheckGrammar(true, langID);
    } else {
        quickListOK();
        f.commands.despatcher().dispatch(token);
    }

    // Only the providers' own reports appear, with no closing message after them.
    QCOMPARE(f.messages.texts(), reports);
    QCOMPARE(f.host.status(), kNotCompleted);
    QCOMPARE(f.view.text(), QStringLiteral("A wrod here."));
    QVERIFY(!gTextChanged);
    QCOMPARE(ModalScript::pending(), 0);
    // The spelling dialog was not shown.
    QVERIFY2(ModalScript::unscripted().isEmpty(), qPrintable(ModalScript::unscripted().join(',')));
}

// The service stops answering while the user works through the errors: the corrections
// made stay, and the check does not say that it completed.
void TestSpellingCommands::serviceFailingDuringTheCheckKeepsTheCorrections()
{
    MainRoadFixture f;
    AtdTestServer server;
    GrammarService::setTimeoutMs(5000);
    Settings::save(kSpelling, QStringLiteral("Provider"), QStringLiteral("2"));
    Settings::save(kSpelling, QStringLiteral("AtDService"), server.address());
    // The whole text's check returns one spelling error for "wrod" after "A", suggesting "word".
    server.answer("<results><error><string>wrod</string><description>Spelling</description><precontext>A"
                  "</precontext><suggestions><option>word</option></suggestions><type>spelling</type></error>"
                  "</results>");
    f.load(QStringLiteral("A wrod here."));
    quickListOK();
    // The answer is switched inside the dialog script, before Change, so the first request gets
    // the error while the request Change makes gets the refusal.
    ModalScript::next(QStringLiteral("dlgSpelling"), [&server](QDialog &d) {
        // Change asks the service about the correction; it now refuses.
        server.answer("<results><message>Service stopped</message></results>");
        clickButton(d, "cmdChange");
    });
    f.commands.despatcher().dispatch(QStringLiteral("chGRA"));

    // The correction made before the failure stays in the window and sets the changed flag.
    QCOMPARE(f.view.text(), QStringLiteral("A word here."));
    QVERIFY(gTextChanged);
    QCOMPARE(f.messages.texts(),
             QStringList {Gen_Procs::errorReportText("CSpelling", "Spell", "Service stopped", 5005)});
    QCOMPARE(f.host.status(), kNotCompleted);
    QCOMPARE(ModalScript::pending(), 0);
}

// The word processor's stand-in, gone (462) from the moment the test says so: its documents
// then no longer give their errors or suggestions.
class GoingWordApplication : public WordAutomation::Application {
public:
    // Holds a reference to a flag owned by the test, which must outlive this application and every
    // document it makes.
    explicit GoingWordApplication(const bool &gone) : m_gone(gone) {}

    class Document : public WordAutomation::Document {
    public:
        // Wraps a document from the Hunspell-backed application and forwards every call to it;
        // only errors and suggestions consult the flag.
        Document(WordAutomation::DocumentPtr inner, const bool &gone) : m_inner(std::move(inner)), m_gone(gone) {}
        void setContentText(const QString &text) override { m_inner->setContentText(text); }
        QString contentText() const override { return m_inner->contentText(); }
        void markLanguage(qint32 langId) override { m_inner->markLanguage(langId); }
        qint32 languageId() const override { return m_inner->languageId(); }
        QVector<WordAutomation::Range> spellingErrors() override
        {
            vanishIfGone();
            return m_inner->spellingErrors();
        }
        QStringList spellingSuggestions(const WordAutomation::Range &range) override
        {
            vanishIfGone();
            return m_inner->spellingSuggestions(range);
        }
        void runCheckDialog(bool grammar) override { m_inner->runCheckDialog(grammar); }
        void close(bool save) override { m_inner->close(save); }

    private:
        // Reads the flag at each call, so setting it in the middle of the dialog makes the very
        // next lookup raise errServerUnavailable.
        void vanishIfGone() const
        {
            if (m_gone)
                Vb::raise(WordAutomation::errServerUnavailable, QStringLiteral("Word.Document"));
        }
        WordAutomation::DocumentPtr m_inner;
        const bool &m_gone;
    };

    WordAutomation::DocumentPtr addDocument(bool visible) override
    {
        // Every document is wrapped with the same flag reference, so one assignment affects all
        // documents at once.
        return std::make_shared<Document>(m_inner->addDocument(visible), m_gone);
    }
    void setCheckLanguage(bool detect) override { m_inner->setCheckLanguage(detect); }
    QString customDictionaryPath() override { return m_inner->customDictionaryPath(); }
    QString customDictionaryName() override { return m_inner->customDictionaryName(); }
    QString pathSeparator() override { return m_inner->pathSeparator(); }
    QVector<qint32> languageIds() override { return m_inner->languageIds(); }
    WordAutomation::Language language(qint32 id) override { return m_inner->language(id); }
    void allowSetForeground() override { m_inner->allowSetForeground(); }
    void quit(bool save) override { m_inner->quit(save); }

private:
    // Each application makes its own Hunspell-backed inner application, which does the actual
    // checking.
    std::shared_ptr<HunspellWordApplication> m_inner = std::make_shared<HunspellWordApplication>();
    const bool &m_gone;
};

// A failure while the user works through the errors, on every road and of every kind: the
// corrections made before it reach the window as one undo step (none made: the text, its
// changed flag and the undo buffer stay as they were), the failure is reported once, and the
// check never says that it completed. "fail" in the steps is where the failure begins: the
// grammar service answers 500 (raised, 5012), refuses with a message (5005) or sends too
// large a reply (5007), or the word processor goes away (raised, 462); the dialog goes on
// after the reported ones.
void TestSpellingCommands::failureDuringTheWalkKeepsTheCorrections_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("reports");

    // The three possible end texts: only the first "Teh" corrected, both corrected, or none.
    const QString first = QStringLiteral("The quick brown fox.\r\nIt is is good. Teh end.\r\n");
    const QString both = QStringLiteral("The quick brown fox.\r\nIt is is good. The end.\r\n");
    const QString none = QStringLiteral("Teh quick brown fox.\r\nIt is is good. Teh end.\r\n");
    // Change the first "Teh", ignore "is is", fail, then change the second "Teh". A raised failure
    // (500 or gone) ends the walk after the first change; a reported one (message) lets the dialog
    // go on, so both changes land.
    const QStringList atSecond {"change:The", "ignore", "fail", "change:The"};
    // The failure begins before any change; after a reported one the change still lands and Stop
    // ends the dialog, giving "first".
    const QStringList atFirstThenStop {"fail", "change:The", "stop"};
    const QStringList raised500 {Gen_Procs::errorReportText("cTextMethods", "Proofing", "Internal Server Error", 5012)};
    const QStringList message {Gen_Procs::errorReportText("CSpelling", "Spell", "Service stopped", 5005)};
    const QStringList oversized {Gen_Procs::errorReportText(
        "CSpelling", "Spell",
        "After the Deadline did not respond (the reply is larger than 4,194,304 bytes). Please try again later.", 5007)};
    // The word processor's disappearance is reported from cTextMethods::Proofing with the standard
    // text for 462.
    const QStringList gone {Gen_Procs::errorReportText("cTextMethods", "Proofing", Vb::errorText(462), 462)};

    // Each grammar-service road gets five rows, named "road: case".
    for (const char *road : {"spelling tool", "grammar tool", "PowerButton"}) {
        const auto row = [road](const char *what) -> QTestData & { return QTest::addRow("%s: %s", road, what); };
        row("500 at the second change") << road << "500" << atSecond << first << raised500;
        // A 500 before the first change ends the walk at once, so "none": the text is unchanged.
        row("500 at the first change") << road << "500" << QStringList {"fail", "change:The"} << none << raised500;
        row("message at the second change") << road << "message" << atSecond << both << message;
        row("message at the first change, then Stop") << road << "message" << atFirstThenStop << first << message;
        row("oversized reply at the first change, then Stop") << road << "oversized" << atFirstThenStop << first
                                                              << oversized;
    }
    // The word processor roads only get the "gone" failure, at the second change or the first.
    for (const char *road : {"word processor's dialog", "spelling dialog with the word processor"}) {
        const auto row = [road](const char *what) -> QTestData & { return QTest::addRow("%s: %s", road, what); };
        row("gone at the second change") << road << "gone" << atSecond << first << gone;
        row("gone at the first change") << road << "gone" << QStringList {"fail", "change:The"} << none << gone;
    }
}

void TestSpellingCommands::failureDuringTheWalkKeepsTheCorrections()
{
    QFETCH(QString, road);
    QFETCH(QString, failure);
    QFETCH(QStringList, steps);
    QFETCH(QString, result);
    QFETCH(QStringList, reports);
    MainRoadFixture f;
    AtdTestServer server;
    GrammarService::setTimeoutMs(5000);
    // A local flag read by every GoingWordApplication document; the factory captures it by
    // reference.
    bool gone = false;
    WordAutomation::setFactory([&gone] { return std::make_shared<GoingWordApplication>(gone); });
    // "gone" rows use provider 0 (the word processor); every other row uses provider 2 with the
    // test server.
    Settings::save(kSpelling, QStringLiteral("Provider"), failure == QLatin1String("gone") ? QStringLiteral("0")
                                                                                           : QStringLiteral("2"));
    // The word processor's own dialog is chosen only on that road; every other road uses the
    // program's spelling dialog.
    Settings::save(kSpelling, QStringLiteral("UseWordDialog"),
                   road == QLatin1String("word processor's dialog") ? QStringLiteral("True") : QStringLiteral("False"));
    Settings::save(kSpelling, QStringLiteral("AtDService"), server.address());
    // The text's errors first; a correction checked alone has none.
    server.answer("<results></results>");
    // The three errors in text order, each with the text before it, each followed by its
    // suggestion.
    server.inTurn({"<results>" + atdError("Teh", "spelling", "Spelling", "", {"The"})
                   + atdError("is is", "grammar", "Repeated word", "It", {"is"})
                   + atdError("Teh", "spelling", "Spelling", "good", {"The"}) + "</results>"});
    const QString original = QStringLiteral("Teh quick brown fox.\r\nIt is is good. Teh end.\r\n");
    f.load(original);
    // The undo position is recorded to show that all corrections land as exactly one undo step, or
    // none.
    const qint32 undoBefore = f.undo.position();

    QStringList seen;
    ModalScript::next(QStringLiteral("dlgSpelling"), [&](QDialog &d) {
        // Plays the steps before "fail", arms the row's failure, then plays the rest in the same
        // dialog; seen is carried across both calls.
        const qsizetype at = steps.indexOf(QStringLiteral("fail"));
        SpellingDriver::play(d, steps.mid(0, at), seen);
        if (failure == QLatin1String("500"))
            server.answer("", 500, "Internal Server Error");
        else if (failure == QLatin1String("message"))
            server.answer("<results><message>Service stopped</message></results>");
        else if (failure == QLatin1String("oversized"))
            server.answer(QByteArray(GrammarService::maxReplyBytes() + 1, ' '));
        else
            gone = true;
        SpellingDriver::play(d, steps.mid(at + 1), seen);
    });
    if (road == QLatin1String("PowerButton")) {
        // The PowerButton road uses its own despatcher over the fixture's view and undo, wired to
        // the fixture's procedures, and despatches a chGRA action with LangID=2057, which shows no
        // quick list.
        PowerButtonDespatcher despatcher(f.view, f.undo);
        f.commands.wireProcedures(despatcher.procedures);
        despatcher.despatch(*modFactory::NewAction(
            modFactory::NewTool(QString(), QStringLiteral("chGRA"), QString(), true), CAction::dlgCustom,
            QStringLiteral("LangID=2057")));
    } else {
        // Tool roads go through the quick list, then dispatch chGRA or chSPE by road.
        quickListOK();
        f.commands.despatcher().dispatch(road == QLatin1String("grammar tool") ? QStringLiteral("chGRA")
                                                                                : QStringLiteral("chSPE"));
    }

    QCOMPARE(ModalScript::pending(), 0);
    QVERIFY2(ModalScript::unscripted().isEmpty(), qPrintable(ModalScript::unscripted().join(',')));
    QCOMPARE(f.view.text(), result);
    QCOMPARE(f.messages.texts(), reports);
    QCOMPARE(f.host.status(), kNotCompleted);
    // Derived from the end text: for "none" rows the flag must stay false and the undo position
    // must not move.
    const bool changed = result != original;
    QCOMPARE(gTextChanged, changed);
    QCOMPARE(f.undo.position(), undoBefore + (changed ? 1 : 0));
    if (changed) {
        // One undo must restore the text as loaded, taking back every applied correction at once.
        f.commands.window().cmdUndo_Click();
        QCOMPARE(f.view.text(), original);
    }
}

void TestSpellingCommands::correctedTextCanBeUndone()
{
    MainRoadFixture f;
    f.load(QStringLiteral("Two wrods and anothr one"));
    quickListOK();
    ModalScript::next(QStringLiteral("dlgSpelling"), [](QDialog &d) {
        // The first Change takes the correction the dialog offers for "wrods", which must be
        // "words".
        clickButton(d, "cmdChange");                                                   // wrods
        // For the second word the correction field is overwritten before Change, so a typed
        // correction is applied.
        d.findChild<QLineEdit *>(QStringLiteral("txtCorrection"))->setText(QStringLiteral("another"));
        clickButton(d, "cmdChange");                                                   // anothr
    });
    f.commands.despatcher().dispatch(QStringLiteral("chSPE"));
    QCOMPARE(f.view.text(), QStringLiteral("Two words and another one"));
    // A single undo takes back both changes, showing the check applies its result as one step.
    f.commands.window().cmdUndo_Click();
    QCOMPARE(f.view.text(), QStringLiteral("Two wrods and anothr one"));
}

void TestSpellingCommands::powerButtonActionCarriesItsLanguage()
{
    // Config and data point at an empty temporary directory so StartUp reads only what this test
    // saves; the store is reloaded after the environment changes.
    QTemporaryDir config;
    qputenv("MURVANE_CONFIG_DIR", config.path().toLocal8Bit());
    qputenv("MURVANE_DATA_DIR", config.path().toLocal8Bit());
    SettingsStore::instance().reload();
    // Messages, clipboard, launcher, sound and dialog scripting are replaced for the scope of this
    // test.
    ScopedScriptedMessages messages;
    ScopedMemoryClipboard clipboard;
    ScopedRecordingLauncher launcher;
    ScopedSilentSound sound;
    ModalScript::Scope script;
    // The dictionary list holds one language, English (United States) with id 1033, whose name the
    // dialog caption must show.
    Settings::save(kSpelling, QStringLiteral("DictionaryList"),
                   QStringLiteral("|<Default>|-1#English (US)|English (United States)|1033"));

    CPowerButton check;
    check.setName(QStringLiteral("Check"));
    check.setIconText(QStringLiteral("C"));
    // A button with one chSPE action carrying LangID=1033, saved before StartUp so the started
    // window loads it.
    check.Add(modFactory::NewAction(modFactory::NewTool(QString(), QStringLiteral("chSPE"), QString(), true), 1,
                                    QStringLiteral("LangID=1033")));
    gPBMethods.SavePBSettings(check, 1);
    // The window ends up holding this text corrected, so StartUp must take its text from the
    // clipboard.
    clipboard.setSystemText(QStringLiteral("Some txet"));
    QVERIFY(modMain::StartUp());

    QString caption;
    ModalScript::next(QStringLiteral("dlgSpelling"), [&caption](QDialog &d) {
        caption = d.windowTitle();
        clickButton(d, "cmdChange");
    });
    // Clicking the first PowerButton's image runs its action: the caption carries the action's
    // language, and no quick list appears.
    QTest::mouseClick(frmMain::instance().findChild<QLabel *>(QStringLiteral("imgPower(0)")), Qt::LeftButton);
    QCOMPARE(frmMain::instance().txtText().text(), QStringLiteral("Some text"));
    QCOMPARE(caption, QStringLiteral("Spelling and Grammar - English (United States)"));
    QVERIFY(ModalScript::unscripted().isEmpty()); // no quick list
    QVERIFY(messages.shown().isEmpty());
    // Unloads the windows StartUp opened.
    WindowRegistry::unloadAll();
}

void TestSpellingCommands::aCheckTakesWhatAnotherProgramWrote_data()
{
    QTest::addColumn<QStringList>("stored");  // Spelling values when the program starts
    QTest::addColumn<QStringList>("theirs");  // Spelling values another program writes after
    QTest::addColumn<bool>("quickList");      // the tool's button (else Shift+F7: no quick list)
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("road");        // "" = the real spelling dialog
    QTest::addColumn<QString>("shown");       // the quick list's line, or the road's language
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("inFile"); // Spelling values the file holds at the end
    QTest::addColumn<bool>("whileOpen");      // the other program writes while the quick list is open
    // Stored at start: provider 1, US English.
    const QStringList us {"Provider=1", "LangID=1033", "HunLocale=en-us"};
    const QStringList complete {"Spelling and grammar check complete"};
    // The stored values are read at start, then another program writes British English; Shift+F7
    // then checks with it, and the file keeps it.
    QTest::newRow("Shift+F7 checks in the language set since") << us << QStringList {"LangID=2057", "HunLocale=en-gb"}
                                                             << false << "colour is here." << "" << "" << complete
                                                             << QStringList {"LangID=2057", "HunLocale=en-gb"} << false;
    // The other program switches the provider to 0 and the language to 1036: the word road is
    // asked with 1036, and the HunLocale neither side wrote stays en-us in the file.
    QTest::newRow("Shift+F7 asks the provider set since") << us << QStringList {"Provider=0", "LangID=1036"} << false
                                                        << "colour is here." << "word" << "1036" << complete
                                                        << QStringList {"Provider=0", "LangID=1036", "HunLocale=en-us"}
                                                        << false;
    // Nothing is stored at start; the quick list, opened after the other program writes, shows
    // United States.
    QTest::newRow("Select dictionary shows the language set since")
        << QStringList() << QStringList {"LangID=1033", "HunLocale=en-us"} << true << "the text is here." << ""
        << "English - United States" << complete << QStringList {"LangID=1033", "HunLocale=en-us"} << false;
    // OK on the line shown writes nothing over what another program stores meanwhile.
    QTest::newRow("Select dictionary open while another program writes")
        << QStringList {"Provider=1", "LangID=2057", "HunLocale=en-gb"} << QStringList {"LangID=1033", "HunLocale=en-us"}
        << true << "colour is here." << "" << "English - United Kingdom" << complete
        << QStringList {"LangID=1033", "HunLocale=en-us"} << true;
}

// A running program checks with the provider and language another program stored since it
// started, and the quick list shows them and, confirmed unchanged, writes nothing over them.
void TestSpellingCommands::aCheckTakesWhatAnotherProgramWrote()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, theirs);
    QFETCH(bool, quickList);
    QFETCH(QString, text);
    QFETCH(QString, road);
    QFETCH(QString, shown);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, inFile);
    QFETCH(bool, whileOpen);
    MainRoadFixture f;
    // The application name, for reading and writing stores directly.
    const QString app = Settings::appName();
    // Saves each "key=value": the key is the text before the first '=' and the value everything
    // after it; each write must sync, or the test fails.
    const auto write = [&](SettingsStore &store, const QStringList &values) {
        for (const QString &value : values)
            store.save(app, kSpelling, value.section(QLatin1Char('='), 0, 0), value.section(QLatin1Char('='), 1));
        QVERIFY(store.sync(app));
    };
    // The start values go through the running program's own store.
    write(SettingsStore::instance(), stored);
    // The program has read its settings before the other program writes.
    Settings::get(kSpelling, QStringLiteral("LangID"), QStringLiteral("-1"));
    Settings::get(kSpelling, QStringLiteral("HunLocale"), QStringLiteral("en-gb"));
    // A second store plays the other program: its writes reach the file, not the running
    // instance's memory.
    SettingsStore other;
    // When whileOpen is set, the write happens inside the quick list script instead.
    if (!whileOpen)
        write(other, theirs);
    QString asked;
    // With a road given, both roads are replaced by recorders that note the road and language and
    // hand the text back unchanged.
    if (!road.isEmpty()) {
        ProofingHook::Roads roads;
        roads.wordDialog = [&asked](const QString &checked, qint32 langId, bool) {
            asked = QStringLiteral("word ") + QString::number(langId);
            return ProofingHook::Result {checked, true, {}};
        };
        roads.spellingDialog = [&asked](const QString &checked, qint32 langId, bool) {
            asked = QStringLiteral("dialog ") + QString::number(langId);
            return ProofingHook::Result {checked, true, {}};
        };
        ProofingHook::install(roads);
    }
    f.load(text);
    QString line;
    if (quickList) {
        // Records the line the list shows on opening, then lets the other program write if the row
        // asks, then presses OK.
        ModalScript::next(QStringLiteral("dlgDicQuickList"), [&](QDialog &d) {
            line = d.findChild<QComboBox *>(QStringLiteral("cmbQuickList"))->currentText();
            if (whileOpen)
                write(other, theirs);
            clickButton(d, "OKButton");
        });
    }
    // Without the quick list the dispatch takes the Shift+F7 path; AltAction is reset afterwards
    // so the shared despatcher is left as it was.
    f.commands.despatcher().AltAction = !quickList;
    f.commands.despatcher().dispatch(QStringLiteral("chGRA"));
    f.commands.despatcher().AltAction = false;

    QVERIFY2(ModalScript::unscripted().isEmpty(), qPrintable(ModalScript::unscripted().join(',')));
    QCOMPARE(f.messages.texts(), messages);
    // For example "word 1036": the road asked, then the language.
    if (!road.isEmpty())
        QCOMPARE(asked, road + QLatin1Char(' ') + shown);
    else if (quickList)
        QVERIFY2(line.contains(shown), qPrintable(line));
    QCOMPARE(f.view.text(), text);
    // The end of the run writes what it changed; the file holds the other program's values.
    QVERIFY(SettingsStore::instance().sync(app));
    SettingsStore file;
    for (const QString &value : inFile)
        QCOMPARE(value.section(QLatin1Char('='), 0, 0) + QLatin1Char('=')
                     + file.get(app, kSpelling, value.section(QLatin1Char('='), 0, 0)),
                 value);
}

// QTEST_MAIN supplies the main function that runs every private slot; the moc include is needed
// because the Q_OBJECT class is defined in this file.
QTEST_MAIN(TestSpellingCommands)
#include "test_spellingcommands.moc"
