/*
 * Tests the engine's spelling and grammar entry points by swapping recording lambdas into
 * ProofingHook as the two proofing roads. init clears the "Spelling" settings group and the
 * recorded state, then installs roads that log each call and the text they were given, and return
 * whatever the fields hold at call time. Each data-driven slot writes the Provider and
 * UseWordDialog settings it needs, calls CheckSpelling or CheckGrammar on CRLF text, and then
 * checks four things: which road ran, what text it saw, what text came back, and the host status
 * line and any messages shown.
 */
#include "core/gen_procs.h"
#include "core/globals.h"
#include "core/platform/messages/messageservice.h"
#include "enginetestsupport.h"
#include "texttools/engine/proofinghook.h"

#include <QTest>

// The spelling and grammar entry: which road a check takes, the line breaks on the way out
// and back, the status line, and failures.
class TestEngineProofing : public QObject {
    Q_OBJECT
private slots:
    void init();
    // Installing empty Roads drops the lambdas that capture this, so no later test can reach this
    // object's fields through the hook.
    void cleanup() { ProofingHook::install({}); }
    void roads_data();
    void roads();
    void roadThatDidNotComplete_data();
    void roadThatDidNotComplete();
    void failures_data();
    void failures();

private:
    // Writes into the "Spelling" group, which init removes before every row, so a row that writes
    // nothing runs with both settings absent.
    void save(const char *key, const QString &value)
    {
        Settings::save(QStringLiteral("Spelling"), QLatin1String(key), value);
    }

    EngineTestEnvironment env;
    cTextMethods engine;
    // Each entry names the road, the language id and the grammar flag, so a row can compare the
    // one exact call it expects.
    QStringList m_calls;      // "word 2057 grammar" / "dialog -1 spelling"
    QString m_seen;           // the text a road was given
    QString m_answer;         // what a road gives back (CR breaks)
    // When false, the spelling dialog returns the text it was handed unchanged, as a cancelled
    // dialog would.
    bool m_taken = true;      // whether the spelling dialog gives back its text
    bool m_completed = true;  // whether the road checked all of the text
    std::optional<VbError> m_failure; // the error that ended the road's correcting
};

void TestEngineProofing::init()
{
    // Absent settings are what the "Hunspell by default" and "Word with its dialog" rows rely on.
    SettingsStore::instance().remove(Settings::appName(), QStringLiteral("Spelling"));
    m_calls.clear();
    m_seen.clear();
    ProofingHook::Roads roads;
    m_taken = true;
    m_completed = true;
    m_failure.reset();
    // The lambdas read m_answer, m_completed and m_failure when they are called, not here, so a
    // slot may set them after init runs.
    roads.wordDialog = [this](const QString &text, qint32 langId, bool grammar) {
        m_calls << QStringLiteral("word %1 %2").arg(langId).arg(grammar ? "grammar" : "spelling");
        m_seen = text;
        return ProofingHook::Result {m_answer, m_completed, m_failure};
    };
    roads.spellingDialog = [this](const QString &text, qint32 langId, bool grammar) {
        m_calls << QStringLiteral("dialog %1 %2").arg(langId).arg(grammar ? "grammar" : "spelling");
        m_seen = text;
        // The untaken answer is the road's own input, which already has CR-only breaks.
        return ProofingHook::Result {m_taken ? m_answer : text, m_completed, m_failure};
    };
    ProofingHook::install(roads);
}

void TestEngineProofing::roads_data()
{
    // An empty provider or useWordDialog cell means that setting is not written at all.
    QTest::addColumn<QString>("provider"); // "" = absent
    QTest::addColumn<QString>("useWordDialog");
    QTest::addColumn<bool>("grammar");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("result");
    const QString corrected = QStringLiteral("One\r\nTwo fixed");
    // With Provider "0", only an absent UseWordDialog or exactly "True" takes the word road;
    // "False" and lowercase "true" fall to the spelling dialog.
    QTest::newRow("Word with its dialog") << "0" << "" << false << true << "word 2057 spelling" << corrected;
    QTest::newRow("Word, grammar") << "0" << "True" << true << true << "word 2057 grammar" << corrected;
    QTest::newRow("Word without its dialog") << "0" << "False" << false << true << "dialog 2057 spelling" << corrected;
    QTest::newRow("Word dialog needs exactly True") << "0" << "true" << false << true << "dialog 2057 spelling"
                                                    << corrected;
    QTest::newRow("Hunspell by default") << "" << "True" << true << true << "dialog 2057 grammar" << corrected;
    // The dialog returns "One\rTwo" unchanged, and the entry turns its CR back into CRLF, giving
    // the original text.
    QTest::newRow("dialog cancelled: text as it was") << "1" << "" << false << false << "dialog 2057 spelling"
                                                      << "One\r\nTwo";
}

void TestEngineProofing::roads()
{
    QFETCH(QString, provider);
    QFETCH(QString, useWordDialog);
    QFETCH(bool, grammar);
    QFETCH(bool, taken);
    QFETCH(QString, call);
    QFETCH(QString, result);
    if (!provider.isEmpty())
        save("Provider", provider);
    if (!useWordDialog.isEmpty())
        save("UseWordDialog", useWordDialog);
    // The answer uses a lone CR; the expected "One\r\nTwo fixed" shows the entry restores CRLF on
    // the way back.
    m_answer = QStringLiteral("One\rTwo fixed");
    m_taken = taken;
    ScopedScriptedMessages messages;

    QString text = QStringLiteral("One\r\nTwo");
    const auto done = grammar ? engine.CheckGrammar(text, 2057) : engine.CheckSpelling(text, 2057);
    QCOMPARE(done, cTextMethods::CheckResult::Completed);
    QCOMPARE(m_calls, QStringList {call});
    // On the way out, "One\r\nTwo" reaches the road as "One\rTwo": each CRLF becomes one CR.
    QCOMPARE(m_seen, QStringLiteral("One\rTwo"));
    QCOMPARE(text, result);
    // Grammar rows expect the same spelling status text.
    QCOMPARE(env.host.status(), QStringLiteral("Spelling check complete"));
    QVERIFY(messages.shown().isEmpty());
}

void TestEngineProofing::roadThatDidNotComplete_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<bool>("failure");
    QTest::newRow("the word processor's road") << "0" << false;
    QTest::newRow("the spelling dialog") << "1" << false;
    QTest::newRow("the word processor's road, ended by a failure") << "0" << true;
    QTest::newRow("the spelling dialog, ended by a failure") << "1" << true;
}

// A road that reported a failure, or gives back one that ended the correcting, gives back
// what it has; the entry reports that failure, and the check says it did not complete.
void TestEngineProofing::roadThatDidNotComplete()
{
    QFETCH(QString, provider);
    QFETCH(bool, failure);
    save("Provider", provider);
    m_answer = QStringLiteral("One\rTwo fixed");
    // Both roads now report that they did not check all the text, with or without an error.
    m_completed = false;
    if (failure)
        m_failure = VbError(5012, QStringLiteral("CSpelling::getAtD"), QStringLiteral("Internal Server Error"));
    ScopedScriptedMessages messages;
    QString text = QStringLiteral("One\r\nTwo");
    QCOMPARE(engine.CheckSpelling(text, 2057), cTextMethods::CheckResult::Incomplete);
    // Corrections made before the road stopped are still written back, with CRLF restored.
    QCOMPARE(text, QStringLiteral("One\r\nTwo fixed"));
    QCOMPARE(env.host.status(), QStringLiteral("Spelling check did not complete"));
    if (failure) {
        QCOMPARE(messages.texts(), QStringList {Gen_Procs::errorReportText("cTextMethods", "Proofing",
                                                                           "Internal Server Error", 5012)});
    } else {
        // An incomplete check with no failure shows no message, only the status line.
        QVERIFY(messages.shown().isEmpty());
    }
}

void TestEngineProofing::failures_data()
{
    QTest::addColumn<QString>("provider");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("report");
    // Provider "0" reaches the throwing word road, "x" fails as a type mismatch, and "1" with no
    // roads installed reports error 5.
    QTest::newRow("Word cannot be started") << "0" << true << "Cannot create object (error 429)";
    QTest::newRow("provider not a number") << "x" << true << "Type mismatch (error 13)";
    QTest::newRow("no spelling dialog") << "1" << false << "The spelling dialog is unavailable (error 5)";
}

void TestEngineProofing::failures()
{
    QFETCH(QString, provider);
    QFETCH(bool, installed);
    QFETCH(QString, report);
    save("Provider", provider);
    // These local roads replace the recording ones from init; cleanup removes them afterwards.
    ProofingHook::Roads roads;
    if (installed) {
        roads.wordDialog = [](const QString &, qint32, bool) -> ProofingHook::Result {
            throw VbError(429, QStringLiteral("Word"), QStringLiteral("Cannot create object"));
        };
        // The spelling dialog succeeds here, so in the installed rows the failure does not come
        // from it.
        roads.spellingDialog = [](const QString &text, qint32, bool) { return ProofingHook::Result {text, true, {}}; };
    }
    ProofingHook::install(roads);
    ScopedScriptedMessages messages;

    QString text = QStringLiteral("a\r\nb");
    // Each row must show exactly one message and end with the "did not complete" status.
    QCOMPARE(engine.CheckSpelling(text, -1), cTextMethods::CheckResult::Failed);
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY2(messages.lastText().contains(report), qPrintable(messages.lastText()));
    QVERIFY(messages.lastText().contains(QStringLiteral("cTextMethods::Proofing")));
    QCOMPARE(env.host.status(), QStringLiteral("Spelling check did not complete"));
}

QTEST_GUILESS_MAIN(TestEngineProofing)
#include "test_engine_proofing.moc"
