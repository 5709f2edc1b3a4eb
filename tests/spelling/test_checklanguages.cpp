// The language a check runs in, from the text engine's entry to the providers: the language
// chosen reaches the check and the dialog's caption; a provider that cannot check the language
// it was given says so, naming it, and the check does not say that it completed; a personal word
// list that cannot be made or read does not stop the check.
#include "../common/atdtestserver.h"
#include "../common/fulldisk.h"
#include "../common/testfiles.h"
#include "spellingdialogdriver.h"
#include "spellingfixture.h"

#include "core/gen_procs.h"
#include "core/settings/rememberedvalues.h"
#include "spelling/dialogs/spellingroads.h"
#include "spelling/engine/providers/grammar/grammarservice.h"
#include "spelling/engine/providers/hunspell/hunspellengine.h"
#include "spelling/engine/providers/word/wordautomation.h"
#include "spelling/engine/providers/wordlistfile.h"
#include "texttools/engine/ctextmethods.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>

using SpellingDriver::play;

namespace {

// Settings section for every spelling option these tests write and clear.
const QString kSpelling = QStringLiteral("Spelling");

// A program folder of the test's own, with the shipped "Locales.txt" and the dictionary of
// en-us only, and an empty system dictionary folder: English (United Kingdom), German and every
// other language have none. Put back when it goes.
class OnlyEnglishUS {
public:
    // Saves the current program-folder variable so the destructor can put it back. The shipped
    // files are read from the saved value.
    OnlyEnglishUS() : m_saved(qgetenv("MURVANE_PROGRAM_DIR"))
    {
        const QString shipped = QString::fromLocal8Bit(m_saved);
        // Only the locale table is copied, so the language names stay as shipped while
        // dictionaries are limited.
        QFile::copy(shipped + QStringLiteral("/Locales.txt"), m_program.filePath(QStringLiteral("Locales.txt")));
        QDir(m_program.path()).mkdir(QStringLiteral("Dictionaries"));
        for (const char *ext : {"aff", "dic"}) {
            const QString name = QStringLiteral("en_us.") + QLatin1String(ext);
            // The en_us files are linked to their canonical paths, so a link in the shipped folder
            // still resolves to the real file.
            QFile::link(QFileInfo(shipped + QStringLiteral("/Dictionaries/") + name).canonicalFilePath(),
                        m_program.filePath(QStringLiteral("Dictionaries/") + name));
        }
        qputenv("MURVANE_PROGRAM_DIR", m_program.path().toLocal8Bit());
        // An empty system folder keeps Hunspell from finding dictionaries outside the test's
        // program folder.
        HunspellEngine::setSystemFolder(m_system.path());
    }
    ~OnlyEnglishUS()
    {
        // Restores the variable and clears the system-folder override, so later tests see the
        // shipped dictionaries again.
        qputenv("MURVANE_PROGRAM_DIR", m_saved);
        HunspellEngine::setSystemFolder(QString());
    }
    // Copying is refused, because each instance restores the saved variable once, when it is
    // destroyed.
    OnlyEnglishUS(const OnlyEnglishUS &) = delete;
    OnlyEnglishUS &operator=(const OnlyEnglishUS &) = delete;

private:
    QByteArray m_saved;
    QTemporaryDir m_program;
    QTemporaryDir m_system;
};

// Builds the exact report text the spelling class is expected to show. The word processor route
// reports from Spell with 5004, the Hunspell route from init with 5003, and both give the same
// reason naming the language.
QString cannotCheckReport(const QString &provider, const QString &language)
{
    const QString reason = QStringLiteral(" (no dictionary is installed for ") + language
        + QStringLiteral(", so that language cannot be checked)");
    if (provider == QLatin1String("word"))
        return Gen_Procs::errorReportText(QStringLiteral("CSpelling"), QStringLiteral("Spell"),
                                          QStringLiteral("Microsoft Word cannot check spelling") + reason, 5004);
    return Gen_Procs::errorReportText(QStringLiteral("CSpelling"), QStringLiteral("init"),
                                      QStringLiteral("Unable to initialise Hunspell provider") + reason, 5003);
}

// One error element of the grammar service's XML reply: the flagged string, the text before it and
// the grammar type.
QByteArray grammarError(const char *string, const char *precontext)
{
    return QByteArray("<error><string>") + string + "</string><description>Did you mean their?</description><precontext>"
        + precontext + "</precontext><type>grammar</type></error>";
}

} // namespace

class TestCheckLanguages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void chosenLanguageIsChecked_data();
    void chosenLanguageIsChecked();
    void languageThatCannotBeChecked_data();
    void languageThatCannotBeChecked();
    void wordListThatCannotBeMade_data();
    void wordListThatCannotBeMade();

private:
    // Runs the text engine's spelling check (grammar: spelling and grammar) with the spelling
    // dialog worked by the actions, and notes what it showed.
    cTextMethods::CheckResult check(QString &text, qint32 langId, const QStringList &actions, QStringList &seen,
                                    QString *caption = nullptr, bool grammar = false);

    SpellingFixture m_fixture;
    // Grammar server run by the test. init points the settings at its address, and each test sets
    // its reply.
    AtdTestServer m_server;
    // Installed as the main window host so that the status a check sets can be read back.
    RecordingMainWindowHost m_host;
    // Recreated for each test, so shown() and texts() hold only that test's reports.
    std::unique_ptr<ScopedScriptedMessages> m_messages;
    std::unique_ptr<ModalScript::Scope> m_script;
};

void TestCheckLanguages::initTestCase()
{
    // Once per run: private folders, the host, a five-second grammar timeout and the spelling
    // routes.
    m_fixture.setUp();
    MainWindowHost::install(&m_host);
    GrammarService::setTimeoutMs(5000);
    SpellingRoads::install();
}

void TestCheckLanguages::init()
{
    // Clears every spelling setting, so no provider or option carries over from the previous row.
    SettingsStore::instance().remove(Settings::appName(), kSpelling);
    Settings::save(kSpelling, QStringLiteral("AtDService"), m_server.address());
    // Removing the personal word list keeps words added by an earlier test out of this one.
    QFile::remove(WordListFile::personalWordListPath());
    RememberedValues::resetReported();
    m_messages = std::make_unique<ScopedScriptedMessages>();
    m_script = std::make_unique<ModalScript::Scope>();
    m_host.setStatus(QString());
}

void TestCheckLanguages::cleanup()
{
    // Clears any factory override, such as the failing one in languageThatCannotBeChecked.
    WordAutomation::setFactory({});
    const QStringList unscripted = ModalScript::unscripted();
    const QStringList leftOpen = ModalScript::leftOpen();
    m_script.reset();
    m_messages.reset();
    // The checks come after both resets because a failed QVERIFY2 returns, and the scopes must not
    // live on into the next test.
    QVERIFY2(unscripted.isEmpty(), qPrintable(unscripted.join(',')));
    QVERIFY2(leftOpen.isEmpty(), qPrintable(leftOpen.join(',')));
}

cTextMethods::CheckResult TestCheckLanguages::check(QString &text, qint32 langId, const QStringList &actions,
                                                    QStringList &seen, QString *caption, bool grammar)
{
    // Shared pointers let the callback, which runs inside the modal showing, hand back what this
    // function reads after the check.
    auto noted = std::make_shared<QStringList>();
    auto title = std::make_shared<QString>();
    // With no actions nothing is scripted, for rows where the dialog must not show.
    if (!actions.isEmpty())
        ModalScript::next(QStringLiteral("dlgSpelling"), [actions, noted, title](QDialog &d) {
            *title = d.windowTitle();
            play(d, actions, *noted);
        });
    // Grammar selects CheckGrammar, which checks spelling and grammar. The call returns once the
    // scripted dialog has been played.
    const cTextMethods::CheckResult result =
        grammar ? gTextMethods.CheckGrammar(text, langId) : gTextMethods.CheckSpelling(text, langId);
    // seen is overwritten, so it ends up empty when no dialog showed.
    seen = *noted;
    if (caption)
        *caption = *title;
    return result;
}

// "colour" is no word in en-us, "color" none in en-gb.
void TestCheckLanguages::chosenLanguageIsChecked_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<int>("langId");
    QTest::addColumn<QString>("flagged");
    QTest::addColumn<QString>("caption");

    const QString us = QStringLiteral("Spelling and Grammar - English (United States)");
    const QString uk = QStringLiteral("Spelling and Grammar - English (United Kingdom)");
    // Provider "1" is Hunspell, "2" the grammar service and "0" the word processor, as the row
    // names pair them.
    QTest::newRow("Hunspell, English (United States)") << "1" << 1033 << "colour" << us;
    QTest::newRow("Hunspell, English (United Kingdom)") << "1" << 2057 << "color" << uk;
    // LangID -1 falls back to English (United Kingdom) for Hunspell, so "color" is flagged.
    QTest::newRow("Hunspell, language not set: English (United Kingdom)") << "1" << -1 << "color" << uk;
    QTest::newRow("grammar service, English (United States)") << "2" << 1033 << "colour" << us;
    QTest::newRow("word processor, English (United States)") << "0" << 1033 << "colour" << us;
    // For the word processor, -1 leaves the language to it, and the caption shows <Default>.
    QTest::newRow("word processor, its default language") << "0" << -1 << "color"
                                                          << "Spelling and Grammar - <Default>";
}

void TestCheckLanguages::chosenLanguageIsChecked()
{
    QFETCH(QString, provider);
    QFETCH(int, langId);
    QFETCH(QString, flagged);
    QFETCH(QString, caption);
    Settings::save(kSpelling, QStringLiteral("Provider"), provider);
    Settings::save(kSpelling, QStringLiteral("UseWordDialog"), QStringLiteral("False"));
    // An empty grammar reply, so only spelling errors appear.
    m_server.answer("<results></results>");

    QString text = QStringLiteral("The colour or the color");
    QStringList seen;
    QString shown;
    // One ignore passes the single flagged word; the dialog then closes, which gives "<end>".
    QCOMPARE(check(text, langId, {"ignore"}, seen, &shown, provider == QLatin1String("2")),
             cTextMethods::CheckResult::Completed);
    QCOMPARE(seen, (QStringList {flagged, "<end>"}));
    QCOMPARE(shown, caption);
    // No message box may show; on failure the last message text is printed.
    QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->lastText()));
}

void TestCheckLanguages::languageThatCannotBeChecked_data()
{
    QTest::addColumn<QString>("provider");      // 0 to 2, "absent": the word processor cannot start
    QTest::addColumn<QString>("useWordDialog");
    QTest::addColumn<int>("langId");
    QTest::addColumn<QByteArray>("reply");      // the grammar service's
    QTest::addColumn<QStringList>("actions");   // in the spelling dialog; none: it does not show
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<QStringList>("reports");

    const QString uk = QStringLiteral("English (United Kingdom)");
    const QString german = QStringLiteral("Deutsch (Deutschland)");
    const QStringList none;
    const QByteArray empty("<results></results>");
    QTest::newRow("Hunspell") << "1" << "" << 2057 << empty << none << none
                              << QStringList {cannotCheckReport("hunspell", uk)};
    QTest::newRow("Hunspell, a language the table lacks")
        << "1" << "" << 9999 << empty << none << none << QStringList {cannotCheckReport("hunspell", "the language 9999")};
    // The reply flags "there car" with "is" before it, as in the given text, so the dialog still
    // shows it though German spelling cannot run.
    QTest::newRow("grammar service: its grammar errors still shown")
        << "2" << "" << 1031 << QByteArray("<results>" + grammarError("there car", "is") + "</results>")
        << QStringList {"ignore"} << QStringList {"there car", "<end>"} << QStringList {cannotCheckReport("hunspell", german)};
    QTest::newRow("grammar service, no grammar errors") << "2" << "" << 1031 << empty << none << none
                                                        << QStringList {cannotCheckReport("hunspell", german)};
    QTest::newRow("word processor, the spelling dialog") << "0" << "False" << 1031 << empty << none << none
                                                         << QStringList {cannotCheckReport("word", german)};
    QTest::newRow("word processor, its own dialog") << "0" << "True" << 1031 << empty << none << none
                                                    << QStringList {cannotCheckReport("word", german)};
    QTest::newRow("word processor, 2057 without its dictionary") << "0" << "True" << 2057 << empty << none << none
                                                                 << QStringList {cannotCheckReport("word", uk)};
    QTest::newRow("word processor, LangID 0 is 2057") << "0" << "False" << 0 << empty << none << none
                                                      << QStringList {cannotCheckReport("word", uk)};
    QTest::newRow("word processor, its default language without a dictionary")
        << "0" << "True" << -1 << empty << none << none << QStringList {cannotCheckReport("word", uk)};
    QTest::newRow("word processor, a language the table lacks")
        << "0" << "False" << 9999 << empty << none << none << QStringList {cannotCheckReport("word", "the language 9999")};
    // The factory raises the create error, so report 429 comes first, then Hunspell's report for
    // German.
    QTest::newRow("word processor absent: Hunspell in its place")
        << "absent" << "False" << 1031 << empty << none << none
        << QStringList {Gen_Procs::errorReportText(QStringLiteral("CSpelling"), QStringLiteral("instantiateWord"),
                                                   QStringLiteral("ActiveX component can't create object"), 429),
                        cannotCheckReport("hunspell", german)};
}

// The report names the language; repeated words are not what the user asked for. What the
// grammar service found is still shown, but the check did not complete.
void TestCheckLanguages::languageThatCannotBeChecked()
{
    QFETCH(QString, provider);
    QFETCH(QString, useWordDialog);
    QFETCH(int, langId);
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, seen);
    QFETCH(QStringList, reports);
    // Limits dictionaries to en-us until the end of this test, which covers both checks below.
    const OnlyEnglishUS dictionaries;
    if (provider == QLatin1String("absent")) {
        // Every attempt to create the word processor raises; cleanup clears the factory.
        WordAutomation::setFactory([]() -> WordAutomation::ApplicationPtr {
            Vb::raise(WordAutomation::errCannotCreate, QStringLiteral("Word.Application"));
        });
    }
    // "absent" is stored as provider 0, so the check meets the failing factory.
    Settings::save(kSpelling, QStringLiteral("Provider"), provider == QLatin1String("absent") ? QStringLiteral("0") : provider);
    // Set only when the row gives a value; otherwise the setting stays cleared by init.
    if (!useWordDialog.isEmpty())
        Settings::save(kSpelling, QStringLiteral("UseWordDialog"), useWordDialog);
    m_server.answer(reply);

    // The text holds a grammar fault, a repeated word and a misspelling, and none of them may be
    // changed when the check cannot run.
    const QString given = QStringLiteral("This is there car, and and a wrod.");
    QString text = given;
    QStringList noted;
    QCOMPARE(check(text, langId, actions, noted, nullptr, provider == QLatin1String("2")),
             cTextMethods::CheckResult::Incomplete);
    QCOMPARE(noted, seen);
    QCOMPARE(m_messages->texts(), reports);
    QCOMPARE(m_host.status(), cTextMethods::CheckIncompleteStatus);
    QCOMPARE(text, given);

    // The same check in a language with a dictionary completes.
    if (provider == QLatin1String("absent"))
        return;
    // Drops the failing check's reports, so the completed check can be required to show none.
    m_messages->clear();
    // The four ignores cover the items flagged in en-us. play stops at actions left over once the
    // dialog closes.
    QCOMPARE(check(text, 1033, {"ignore", "ignore", "ignore", "ignore"}, noted, nullptr, provider == QLatin1String("2")),
             cTextMethods::CheckResult::Completed);
    // noted holds each error shown, so the misspelling must be among them.
    QVERIFY(noted.contains(QStringLiteral("wrod")));
    QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->lastText()));
    QCOMPARE(m_host.status(), cTextMethods::CheckCompleteStatus);
}

void TestCheckLanguages::wordListThatCannotBeMade_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("place"); // of the data folder
    // Provider "1" keeps its words in persdict.dat and "0" in CUSTOM.DIC, as the list path below
    // shows.
    for (const char *provider : {"1", "0"}) {
        const char *name = *provider == '1' ? "personal word list" : "word processor's custom dictionary";
        QTest::addRow("%s: the data folder under a plain file", name) << provider << "under a file";
        QTest::addRow("%s: a folder that takes no new file", name) << provider << "closed folder";
        QTest::addRow("%s: the list cannot be opened", name) << provider << "list is a folder";
    }
}

// The check runs without the words of a list that cannot be made or read; adding a word says
// that the list could not be written, naming it, and the word stays accepted for the run.
void TestCheckLanguages::wordListThatCannotBeMade()
{
    QFETCH(QString, provider);
    QFETCH(QString, place);
    // A fresh folder for each row, so a file or folder made in one row does not reach the next.
    QTemporaryDir dir;
    QString data = dir.path();
    if (place == QLatin1String("under a file")) {
        // A plain file named "plain" makes "plain/data" a path that cannot be created.
        QVERIFY(TestFiles::write(dir.filePath(QStringLiteral("plain")), "x"));
        data = dir.filePath(QStringLiteral("plain/data"));
    } else if (place == QLatin1String("closed folder")) {
        // Nobody can make a file here, root neither.
        data = QStringLiteral("/sys");
    }
    // Moves the data folder for this test only. The scope guard restores the fixture's folder on
    // every exit, including a failed QVERIFY.
    qputenv("MURVANE_DATA_DIR", data.toLocal8Bit());
    const auto restore = qScopeGuard([this] { qputenv("MURVANE_DATA_DIR", m_fixture.data.path().toLocal8Bit()); });
    // In the "list is a folder" row a directory takes this name, so the list cannot be opened as a
    // file.
    const QString list = data + (provider == QLatin1String("1") ? QStringLiteral("/persdict.dat") : QStringLiteral("/CUSTOM.DIC"));
    if (place == QLatin1String("list is a folder"))
        QVERIFY(QDir().mkpath(list));
    Settings::save(kSpelling, QStringLiteral("Provider"), provider);

    QString text = QStringLiteral("A wrod here.");
    QStringList seen;
    // Adding the word must not stop the check: the dialog closes after the single flagged word and
    // the check completes.
    QCOMPARE(check(text, 1033, {"add"}, seen), cTextMethods::CheckResult::Completed);
    QCOMPARE(seen, (QStringList {"wrod", "<end>"}));
    QCOMPARE(m_host.status(), cTextMethods::CheckCompleteStatus);
    const QStringList texts = m_messages->texts();
    // Exactly one report, which names the list path and comes from adding the word.
    QCOMPARE(texts.size(), 1);
    QCOMPARE(FullDisk::reportsOf(texts, list).size(), 1);
    QVERIFY2(texts.first().contains(QStringLiteral("CSpelling::AddWordToDict")), qPrintable(texts.first()));

    // The next check of the run knows the word.
    QCOMPARE(check(text, 1033, {}, seen), cTextMethods::CheckResult::Completed);
    // No dialog is scripted, so "wrod" must not be flagged again, and the list fails no second
    // time with a report.
    QCOMPARE(m_messages->texts().size(), 1);
}

int main(int argc, char **argv)
{
    // Two minutes per test function unless the environment sets its own limit. A QApplication is
    // needed because the dialogs are widgets.
    if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "120000");
    QApplication app(argc, argv);
    TestCheckLanguages test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_checklanguages.moc"
