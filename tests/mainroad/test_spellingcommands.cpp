// The spelling and grammar tools from the main window: the language from the quick list or
// the store, the text handed to the check and back, the text-changed flag, the closing
// message, the word processor's road, failures, and a PowerButton action with its language.
#include "fixture.h"
#include "../common/atdtestserver.h"

#include "core/gen_procs.h"
#include "core/powerbuttons/cpowerbuttonmethods.h"
#include "core/modfactory.h"
#include "core/platform/services/processlauncher.h"
#include "core/platform/vb/vbconvert.h"
#include "core/platform/windows/windowregistry.h"
#include "mainwindow/window/frmmain.h"
#include "mainwindow/window/modmain.h"
#include "spelling/engine/providers/grammar/grammarservice.h"
#include "spelling/engine/providers/word/wordautomation.h"
#include "texttools/engine/proofinghook.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString kSpelling = QStringLiteral("Spelling");
const QString kNotCompleted = QStringLiteral("Spelling check did not complete");

void clickButton(QDialog &d, const char *name)
{
    d.findChild<QPushButton *>(QLatin1String(name))->click();
}

// Steps for the quick list and the spelling dialog.
void quickListOK()
{
    ModalScript::next(QStringLiteral("dlgDicQuickList"), [](QDialog &d) { clickButton(d, "OKButton"); });
}
void spellingDialog(const QStringList &buttons)
{
    ModalScript::next(QStringLiteral("dlgSpelling"), [buttons](QDialog &d) {
        for (const QString &b : buttons)
            if (d.isVisible())
                clickButton(d, qPrintable(b));
    });
}

} // namespace

class TestSpellingCommands : public QObject {
    Q_OBJECT
private slots:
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
    void correctedTextCanBeUndone();
    void powerButtonActionCarriesItsLanguage();
};

void TestSpellingCommands::stripTrailingEOL_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stripped");
    QTest::newRow("empty") << "" << "";
    QTest::newRow("only line ends") << "\r\n\r\n" << "";
    QTest::newRow("any order and number") << "a\n\r\r\n\n" << "a";
    QTest::newRow("inner line ends stay") << "a\r\nb" << "a\r\nb";
    QTest::newRow("trailing blank stays") << "a \r\n" << "a ";
}

void TestSpellingCommands::stripTrailingEOL()
{
    QFETCH(QString, text);
    QFETCH(QString, stripped);
    QCOMPARE(SpellingCommands::stripTrailingEOL(text), stripped);
}

void TestSpellingCommands::checks_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("dialogButtons"); // empty: no spelling dialog expected
    QTest::addColumn<bool>("quickListCancel");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QStringList>("messages");

    const QStringList complete {"Spelling check complete"};
    QTest::newRow("nothing to change") << "chSPE" << "1" << "A word.\r\nTwo lines." << QStringList {} << false
                                       << "A word.\r\nTwo lines." << false << complete;
    QTest::newRow("grammar, nothing to change")
        << "chGRA" << "1" << "A word." << QStringList {} << false << "A word." << false
        << QStringList {"Spelling and grammar check complete"};
    QTest::newRow("one word corrected") << "chSPE" << "1" << "A wrod.\r\nTwo lines." << QStringList {"cmdChange"} << false
                                        << "A word.\r\nTwo lines." << true << QStringList {};
    QTest::newRow("dialog cancelled after a change")
        << "chSPE" << "1" << "A wrod.\r\nanothr" << QStringList {"cmdChange", "cmdCancel"} << false
        << "A wrod.\r\nanothr" << false << complete;
    QTest::newRow("dialog stopped, nothing changed")
        << "chSPE" << "1" << "A wrod." << QStringList {"cmdStop"} << false << "A wrod." << false << complete;
    QTest::newRow("quick list cancelled") << "chSPE" << "1" << "A wrod." << QStringList {} << true << "A wrod." << false
                                          << QStringList {};
    QTest::newRow("word processor's own dialog (the stand-in)")
        << "chSPE" << "0" << "A wrod.\r\nTwo lines." << QStringList {"cmdChange"} << false << "A word.\r\nTwo lines."
        << true << QStringList {};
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
    int fronts = 0;
    f.commands.spelling().bringToFront = [&fronts] { ++fronts; };
    f.load(text);
    if (quickListCancel)
        ModalScript::next(QStringLiteral("dlgDicQuickList"), [](QDialog &d) { clickButton(d, "CancelButton"); });
    else
        quickListOK();
    if (!dialogButtons.isEmpty())
        spellingDialog(dialogButtons);

    f.commands.despatcher().dispatch(token);

    QCOMPARE(f.view.text(), result);
    QCOMPARE(gTextChanged, changed);
    QCOMPARE(f.messages.texts(), messages);
    QCOMPARE(ModalScript::pending(), 0);
    QVERIFY2(ModalScript::unscripted().isEmpty(), qPrintable(ModalScript::unscripted().join(',')));
    QCOMPARE(fronts, quickListCancel ? 0 : 2);
    if (!quickListCancel) {
        // The quick list stored the language (Hunspell's first: English (United Kingdom)); the
        // check said it was done.
        QCOMPARE(Settings::get(kSpelling, QStringLiteral("LangID")),
                 provider == QLatin1String("1") ? QStringLiteral("2057") : QStringLiteral("-1"));
        QCOMPARE(f.host.status(), QStringLiteral("Spelling check complete"));
    }
}

void TestSpellingCommands::languageWithoutTheQuickList_data()
{
    QTest::addColumn<bool>("fromAction");
    QTest::addColumn<int>("given");
    QTest::addColumn<QString>("stored"); // "" = nothing stored
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("report");
    QTest::newRow("right click: the stored language") << false << 0 << "1033" << 1033 << "";
    QTest::newRow("right click: -1 when none was stored") << false << 0 << "" << -1 << "";
    QTest::newRow("right click: a stored language that is no number") << false << 0 << "English" << -9
                                                                       << "Type mismatch (error 13)";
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
    roads.spellingDialog = [&asked](const QString &text, qint32 langId, bool) {
        asked << langId;
        return ProofingHook::Result {text, true};
    };
    ProofingHook::install(roads);
    f.load(QStringLiteral("text"));

    qint32 langID = given;
    f.commands.despatcher().AltAction = !fromAction;
    f.commands.spelling().doCheckSpelling(fromAction, langID);

    // No quick list was shown (it would have been noted as unscripted).
    QVERIFY(ModalScript::unscripted().isEmpty());
    if (report.isEmpty()) {
        QCOMPARE(asked, QList<int> {language});
        QCOMPARE(f.messages.texts(), QStringList {"Spelling check complete"});
    } else {
        QVERIFY(asked.isEmpty());
        QCOMPARE(f.messages.shown().size(), 1);
        QVERIFY(f.messages.lastText().contains(report));
        QVERIFY(f.messages.lastText().contains(QStringLiteral("frmMain::doCheckSpelling")));
    }
}

void TestSpellingCommands::failedCheckLeavesTheText_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<int>("number");
    QTest::newRow("word processor cannot be started") << "own dialog" << 429;
    QTest::newRow("word processor gone during the check") << "spelling dialog" << 462;
}

// A word processor whose document finds "wrod" once and then has gone away.
class VanishingWordApplication : public WordAutomation::Application {
public:
    class Document : public WordAutomation::Document {
    public:
        void setContentText(const QString &text) override { m_text = text; }
        QString contentText() const override { return m_text; }
        void markLanguage(qint32) override {}
        qint32 languageId() const override { return 2057; }
        QVector<WordAutomation::Range> spellingErrors() override
        {
            if (m_checks++ > 0)
                Vb::raise(WordAutomation::errServerUnavailable, QStringLiteral("Word.Document"),
                          QStringLiteral("The remote server machine does not exist or is unavailable"));
            return {{QStringLiteral("wrod"), 2, 6}};
        }
        QStringList spellingSuggestions(const WordAutomation::Range &) override { return {QStringLiteral("word")}; }
        void runCheckDialog(bool) override {}
        void close(bool) override {}

    private:
        QString m_text;
        int m_checks = 0;
    };
    WordAutomation::DocumentPtr addDocument(bool) override { return std::make_shared<Document>(); }
    void setCheckLanguage(bool) override {}
    QString customDictionaryPath() override { return {}; }
    QString customDictionaryName() override { return {}; }
    QString pathSeparator() override { return QStringLiteral("/"); }
    QVector<qint32> languageIds() override { return {}; }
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
        WordAutomation::setFactory([]() -> WordAutomation::ApplicationPtr {
            Vb::raise(WordAutomation::errCannotCreate, QStringLiteral("Word"), QStringLiteral("Cannot create object"));
        });
    } else {
        Settings::save(kSpelling, QStringLiteral("UseWordDialog"), QStringLiteral("False"));
        WordAutomation::setFactory([] { return std::make_shared<VanishingWordApplication>(); });
        spellingDialog({"cmdChange"});
    }
    f.load(QStringLiteral("A wrod."));
    gTextChanged = true;
    quickListOK();
    f.commands.despatcher().dispatch(QStringLiteral("chSPE"));
    QCOMPARE(f.view.text(), QStringLiteral("A wrod."));
    QVERIFY(gTextChanged);
    QCOMPARE(ModalScript::pending(), 0);
    // Reported once, by the engine's entry; no closing message.
    QCOMPARE(f.messages.shown().size(), 1);
    QVERIFY2(f.messages.lastText().contains(QStringLiteral("(error %1)").arg(number)), qPrintable(f.messages.lastText()));
    QVERIFY(f.messages.lastText().contains(QStringLiteral("cTextMethods::Proofing")));
    QCOMPARE(f.host.status(), kNotCompleted);
}

// Every provider that cannot check the text, on the tool's road and on a PowerButton's:
// its own report alone, the text as it was, and a status line that says so.
void TestSpellingCommands::failedCheckNeverSaysItCompleted_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("service"); // "closed", "answer" (the reply below) or an address
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("fromAction");
    QTest::addColumn<QStringList>("reports");

    const auto report = [](const char *module, const char *procedure, const QString &description, int number) {
        return Gen_Procs::errorReportText(QLatin1String(module), QLatin1String(procedure), description, number);
    };
    const QString noReply = QStringLiteral("After the Deadline did not respond. Please try again later.");
    const QStringList notListening {report("CSpelling", "Spell", noReply, 5007)};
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
    QTest::newRow("remote address refused")
        << "chGRA" << "2" << "http://grammar.example.org" << QByteArray() << 200 << false
        << QStringList {report("CSpelling", "Spell",
                               "After the Deadline did not respond (https is required for a remote grammar service). "
                               "Please try again later.",
                               5007)};
    QTest::newRow("reply over the size limit")
        << "chSPE" << "2" << "answer" << QByteArray(GrammarService::maxReplyBytes() + 1, ' ') << 200 << false
        << QStringList {report("CSpelling", "Spell",
                               "After the Deadline did not respond (the reply is larger than 4,194,304 bytes). "
                               "Please try again later.",
                               5007)};
    QTest::newRow("the service's message") << "chGRA" << "2" << "answer"
                                           << QByteArray("<results><message>Invalid key</message></results>") << 200
                                           << false << QStringList {report("CSpelling", "Spell", "Invalid key", 5005)};
    QTest::newRow("error status") << "chGRA" << "2" << "answer" << QByteArray("busy") << 503 << false
                                  << QStringList {report("cTextMethods", "Proofing", "Service Unavailable", 5012)};
    QTest::newRow("Ginger") << "chSPE" << "3" << "" << QByteArray() << 200 << false
                            << QStringList {report("CSpelling", "Spell",
                                                   "The Ginger server did not respond (this build has no connection "
                                                   "to the Ginger service). Please try again later.",
                                                   5007)};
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
    GrammarService::setTimeoutMs(5000);
    Settings::save(kSpelling, QStringLiteral("Provider"), provider);
    Settings::save(kSpelling, QStringLiteral("UseWordDialog"), QStringLiteral("False"));
    WordAutomation::setFactory([]() -> WordAutomation::ApplicationPtr {
        Vb::raise(WordAutomation::errCannotCreate, QStringLiteral("Word.Application"));
    });
    QString address = service;
    if (service == QLatin1String("closed")) {
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost, 0);
        address = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    } else if (service == QLatin1String("answer")) {
        server.answer(reply, status, status == 200 ? QByteArray("OK") : QByteArray("Service Unavailable"));
        address = server.address();
    }
    Settings::save(kSpelling, QStringLiteral("AtDService"), address);
    f.load(QStringLiteral("A wrod here."));

    if (fromAction) {
        qint32 langID = 9999;
        if (token == QLatin1String("chSPE"))
            f.commands.spelling().doCheckSpelling(true, langID);
        else
            f.commands.spelling().doCheckGrammar(true, langID);
    } else {
        quickListOK();
        f.commands.despatcher().dispatch(token);
    }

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
    server.answer("<results><error><string>wrod</string><description>Spelling</description><precontext>A"
                  "</precontext><suggestions><option>word</option></suggestions><type>spelling</type></error>"
                  "</results>");
    f.load(QStringLiteral("A wrod here."));
    quickListOK();
    ModalScript::next(QStringLiteral("dlgSpelling"), [&server](QDialog &d) {
        // Change asks the service about the correction; it now refuses.
        server.answer("<results><message>Service stopped</message></results>");
        clickButton(d, "cmdChange");
    });
    f.commands.despatcher().dispatch(QStringLiteral("chGRA"));

    QCOMPARE(f.view.text(), QStringLiteral("A word here."));
    QVERIFY(gTextChanged);
    QCOMPARE(f.messages.texts(),
             QStringList {Gen_Procs::errorReportText("CSpelling", "Spell", "Service stopped", 5005)});
    QCOMPARE(f.host.status(), kNotCompleted);
    QCOMPARE(ModalScript::pending(), 0);
}

void TestSpellingCommands::correctedTextCanBeUndone()
{
    MainRoadFixture f;
    f.load(QStringLiteral("Two wrods and anothr one"));
    quickListOK();
    ModalScript::next(QStringLiteral("dlgSpelling"), [](QDialog &d) {
        clickButton(d, "cmdChange");                                                   // wrods
        d.findChild<QLineEdit *>(QStringLiteral("txtCorrection"))->setText(QStringLiteral("another"));
        clickButton(d, "cmdChange");                                                   // anothr
    });
    f.commands.despatcher().dispatch(QStringLiteral("chSPE"));
    QCOMPARE(f.view.text(), QStringLiteral("Two words and another one"));
    f.commands.window().cmdUndo_Click();
    QCOMPARE(f.view.text(), QStringLiteral("Two wrods and anothr one"));
}

void TestSpellingCommands::powerButtonActionCarriesItsLanguage()
{
    QTemporaryDir config;
    qputenv("MURVANE_CONFIG_DIR", config.path().toLocal8Bit());
    qputenv("MURVANE_DATA_DIR", config.path().toLocal8Bit());
    SettingsStore::instance().reload();
    ScopedScriptedMessages messages;
    ScopedMemoryClipboard clipboard;
    ScopedRecordingLauncher launcher;
    ScopedSilentSound sound;
    ModalScript::Scope script;
    Settings::save(kSpelling, QStringLiteral("DictionaryList"),
                   QStringLiteral("|<Default>|-1#English (US)|English (United States)|1033"));

    CPowerButton check;
    check.setName(QStringLiteral("Check"));
    check.setIconText(QStringLiteral("C"));
    check.Add(modFactory::NewAction(modFactory::NewTool(QString(), QStringLiteral("chSPE"), QString(), true), 1,
                                    QStringLiteral("LangID=1033")));
    gPBMethods.SavePBSettings(check, 1);
    clipboard.setSystemText(QStringLiteral("Some txet"));
    QVERIFY(modMain::StartUp());

    QString caption;
    ModalScript::next(QStringLiteral("dlgSpelling"), [&caption](QDialog &d) {
        caption = d.windowTitle();
        clickButton(d, "cmdChange");
    });
    QTest::mouseClick(frmMain::instance().findChild<QLabel *>(QStringLiteral("imgPower(0)")), Qt::LeftButton);
    QCOMPARE(frmMain::instance().txtText().text(), QStringLiteral("Some text"));
    QCOMPARE(caption, QStringLiteral("Spelling and Grammar - English (United States)"));
    QVERIFY(ModalScript::unscripted().isEmpty()); // no quick list
    QVERIFY(messages.shown().isEmpty());
    WindowRegistry::unloadAll();
}

QTEST_MAIN(TestSpellingCommands)
#include "test_spellingcommands.moc"
