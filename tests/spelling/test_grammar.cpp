/*
 * Runs CSpelling's grammar check against AtdTestServer, a local server that plays the grammar
 * service. Each test sets the server's canned reply or silence, calls Spell on a text, and
 * compares the placed errors, the first error's suggestions, the scripted message reports and the
 * request the server received. The E records and results() build the service's XML reply, and
 * describe() flattens the placed errors into one string that can be compared. initTestCase
 * prepares the fixture and shortens the service timeout, and init points the "AtDService" setting
 * at the test server before every test. Two helpers are also checked on their own:
 * GrammarService's address check and AtdPlacement's pre-context match.
 */
#include "../common/atdtestserver.h"
#include "spellingfixture.h"

#include "core/gen_procs.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/vb/vbrandom.h"
#include "spelling/engine/providers/grammar/atdplacement.h"
#include "spelling/engine/cspelling.h"
#include "spelling/engine/providers/grammar/grammarservice.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

namespace {

// One error as the service reports it: the flagged text, the service's type word, the word just
// before it (precontext) and the suggested replacements, in that order for brace initialisation.
struct E {
    QString string;
    QString type;
    QString precontext;
    QStringList options;
};

// Builds one <error> element with the text and pre-context HTML-escaped. The description is always
// "Why " plus the text, which serviceReplies later compares against. The suggestions block is left
// out when there are no options, and the type goes in unescaped.
QByteArray error(const E &e)
{
    QString xml = QStringLiteral("<error><string>%1</string><description>Why %1</description><precontext>%2</precontext>")
                      .arg(e.string.toHtmlEscaped(), e.precontext.toHtmlEscaped());
    if (!e.options.isEmpty()) {
        xml += QStringLiteral("<suggestions>");
        for (const QString &o : e.options)
            xml += QStringLiteral("<option>%1</option>").arg(o.toHtmlEscaped());
        xml += QStringLiteral("</suggestions>");
    }
    xml += QStringLiteral("<type>%1</type><url>http://127.0.0.1/info</url></error>").arg(e.type);
    return xml.toUtf8();
}

// Wraps the errors in a <results> document. The raw extra bytes go after the errors and before the
// closing tag, which is how rows inject an unknown element, a <message> or megabytes of padding.
QByteArray results(const QList<E> &errors, const QByteArray &extra = QByteArray())
{
    QByteArray xml = "<?xml version=\"1.0\"?>\n<results>\n";
    for (const E &e : errors)
        xml += "  " + error(e) + "\n";
    return xml + extra + "</results>\n";
}

// "text@start-end:type" for each error, joined by "|".
QString describe(const CSpellingErrors &errors)
{
    QStringList parts;
    // The type numbers come from the expected rows: spelling 1, capitalisation 2, grammar 3,
    // suggestion 4 and an unknown word -1.
    for (const CSpellingErrorPtr &e : errors)
        parts << QStringLiteral("%1@%2-%3:%4").arg(e->ErrorText()).arg(e->TextStart()).arg(e->TextEnd()).arg(e->errorType());
    return parts.join(QLatin1Char('|'));
}

// Reports are matched by containment, so this must be the exact wording reported when no reply
// arrives in time.
const QString noReply = QStringLiteral("After the Deadline did not respond. Please try again later.");
// The report of a reply that did not come, with the reason why.
QString noReplyBecause(const QString &reason)
{
    return QStringLiteral("After the Deadline did not respond (%1). Please try again later.").arg(reason);
}

} // namespace

// Each private slot is a Qt Test case; a slot with a _data partner runs once per row of that
// table.
class TestGrammar : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void serviceReplies_data();
    void serviceReplies();
    void repeatedOneLetterErrorIsPlacedOnce();
    void requestCarriesTheTextWhole();
    void serviceSeesTidiedCopy();
    void remoteAddressNeedsHttps_data();
    void remoteAddressNeedsHttps();
    void refusedAddressSendsNothing();
    void precontext_data();
    void precontext();

private:
    // Set up once in initTestCase and shared by every case.
    SpellingFixture m_fixture;
    // A single server serves every case, and its request counter keeps counting across them, so
    // cases compare against the count taken just before Spell.
    AtdTestServer m_server;
};

void TestGrammar::initTestCase()
{
    m_fixture.setUp();
    // With 600 ms the "slow reply" row, whose server never answers, ends quickly in the no-reply
    // report.
    GrammarService::setTimeoutMs(600);
}

void TestGrammar::init()
{
    // Runs before each case, so a case that saves another address, as refusedAddressSendsNothing
    // does, does not leak it into the next one.
    Settings::save(QStringLiteral("Spelling"), QStringLiteral("AtDService"), m_server.address());
}

// Each row gives a reply and its expected effect. A nonzero raised means Spell must throw a
// VbError with that number. Reports are compared in order, each by containment.
void TestGrammar::serviceReplies_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status"); // 0: no answer at all
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("errors");
    QTest::addColumn<QString>("suggestions"); // of the first error
    QTest::addColumn<QStringList>("reports");  // "(error n)" or a description each
    QTest::addColumn<int>("raised");

    const QString sentence = QStringLiteral("I has a apple and a bananna.");
    QTest::newRow("grammar and spelling")
        << sentence
        << results({{"a", "grammar", "has", {"an", "An"}}, {"bananna", "spelling", "a", {"banana", "bandana"}}}) << 200
        << true << "a@6-7:3|bananna@20-27:1"
        << "an" << QStringList{} << 0;
    // Only "a" (12-13) comes from the service. "Teh" (0-3) and "realy" (21-26) are Hunspell's,
    // merged in by position, including the one after the last service error.
    QTest::newRow("Hunspell misspellings merged in order, also behind the last")
        << "Teh cat has a apple, realy." << results({{"a", "grammar", "has", {"an"}}}) << 200 << true
        << "Teh@0-3:1|a@12-13:3|realy@21-26:1"
        << "" << QStringList{} << 0;
    // The reply lists the "and" error first, but the result is sorted by position: 6 before 18.
    QTest::newRow("out-of-order reply is put in text order")
        << "I has a apple and a apple" << results({{"a", "grammar", "and", {"an"}}, {"a", "grammar", "has", {"an"}}})
        << 200 << true << "a@6-7:3|a@18-19:3"
        << "an" << QStringList{} << 0;
    // A 503 is not a report. It throws 5012 with the reply's reason phrase as description, checked
    // in serviceReplies.
    QTest::newRow("HTTP 503") << sentence << QByteArray("busy") << 503 << false << "" << "" << QStringList{} << 5012;
    QTest::newRow("slow reply") << sentence << QByteArray() << 0 << false << "" << "" << QStringList{noReply} << 0;
    // A reply that the XML reader cannot read is a document without a first node: no errors
    // from the service, so the check is Hunspell's, without a report.
    QTest::newRow("not XML") << sentence << QByteArray("this is <<< not xml at all") << 200 << true
                             << "bananna@20-27:1" << "" << QStringList{} << 0;
    QTest::newRow("unfinished XML") << sentence << QByteArray("<html><body>Bad gateway") << 200 << true
                                    << "bananna@20-27:1" << "" << QStringList{} << 0;
    // 5 << 20 is 5,242,880 bytes of padding, above the 4,194,304 limit. The whole reply is refused
    // even though it holds a valid error, and Spell returns false with no Hunspell errors either.
    QTest::newRow("oversized reply") << sentence << results({{"a", "grammar", "has", {"an"}}}, QByteArray(5 << 20, ' '))
                                     << 200 << false << "" << ""
                                     << QStringList{noReplyBecause("the reply is larger than 4,194,304 bytes")} << 0;
    // An empty 200 body behaves like unreadable XML: only Hunspell's "bananna" is found, with no
    // report.
    QTest::newRow("empty body") << sentence << QByteArray() << 200 << true << "bananna@20-27:1" << "" << QStringList{}
                                << 0;
    // The unknown element is reported as 5006, but reading goes on, so the error after it is still
    // placed.
    QTest::newRow("unknown element")
        << sentence << results({{"a", "grammar", "has", {"an"}}}, "<foo>x</foo>\n" + error({"bananna", "spelling", "a", {}}))
        << 200 << true << "a@6-7:3|bananna@20-27:1"
        << "an" << QStringList{"Unexpected node result 'foo (error 5006)"} << 0;
    // A <message> element is reported with its text as 5005, and the errors around it are kept.
    QTest::newRow("message")
        << sentence << results({{"a", "grammar", "has", {"an"}}}, "<message>Invalid key</message>\n" + error({"bananna", "spelling", "a", {}}))
        << 200 << true << "a@6-7:3|bananna@20-27:1"
        << "an" << QStringList{"Invalid key (error 5005)"} << 0;
    // "Teh" at 0-3 and "teh" at 15-18 come from Hunspell alone, since the reply holds no errors.
    QTest::newRow("empty results: plain Hunspell check")
        << "Teh cat sat on teh mat" << QByteArray("<results/>") << 200 << true << "Teh@0-3:1|teh@15-18:1"
        << "" << QStringList{} << 0;
    // With nothing found anywhere, Spell returns false.
    QTest::newRow("empty results, nothing wrong") << "The cat sat" << QByteArray("<results/>") << 200 << false << ""
                                                  << "" << QStringList{} << 0;
    // Error texts are found literally. "a.b" with pre-context "axb" lands at 29-32 and not on
    // "axb" (25-28, a Hunspell error). "(or a)" matches after "C++" because trailing punctuation
    // after the pre-context word is allowed.
    QTest::newRow("regular-expression characters")
        << "Use C++ (or a) here, not axb a.b."
        << results({{"C++", "grammar", "Use", {"C"}}, {"(or a)", "suggestion", "C", {"(omit)"}},
                    {"a.b", "grammar", "axb", {}}})
        << 200 << true << "C++@4-7:3|(or a)@8-14:4|axb@25-28:1|a.b@29-32:3"
        << "" << QStringList{} << 0;
    // Two identical reports take two different occurrences, 4-8 and 17-21, not the same one twice.
    QTest::newRow("same misspelling twice, same pre-context")
        << "the wrod and the wrod" << results({{"wrod", "spelling", "the", {"word"}}, {"wrod", "spelling", "the", {"word"}}})
        << 200 << true << "wrod@4-8:1|wrod@17-21:1"
        << "word" << QStringList{} << 0;
    // The service reports only the second "wrod" (16-20, after "the"). The first, at 3-7, is
    // Hunspell's.
    QTest::newRow("pre-context picks the second occurrence")
        << "my wrod and the wrod" << results({{"wrod", "spelling", "the", {"word"}}}) << 200 << true
        << "wrod@3-7:1|wrod@16-20:1"
        << "" << QStringList{} << 0;
    // A service spelling error for a word the local dictionary accepts is dropped, leaving
    // nothing, so Spell is false.
    QTest::newRow("spelling error Hunspell knows is dropped")
        << "the colour red" << results({{"colour", "spelling", "the", {"color"}}}) << 200 << false << "" << ""
        << QStringList{} << 0;
    // The "(omit)" option is offered as "<Omit>".
    QTest::newRow("(omit) offers <Omit>")
        << "It is very good." << results({{"very", "suggestion", "is", {"(omit)"}}}) << 200 << true << "very@6-10:4"
        << "<Omit>" << QStringList{} << 0;
    // The options are "xqzt", "an", "AN" and "An", and only "an" is offered.
    QTest::newRow("unknown and repeated options are not offered")
        << "I has a apple." << results({{"a", "grammar", "has", {"xqzt", "an", "AN", "An"}}}) << 200 << true
        << "a@6-7:3"
        << "an" << QStringList{} << 0;
    // An empty pre-context matches at the very start of the text.
    QTest::newRow("error at the start, empty pre-context")
        << "Their is a cat." << results({{"Their", "grammar", "", {"There"}}}) << 200 << true << "Their@0-5:3"
        << "There" << QStringList{} << 0;
    // The unknown type "odd" gives -1. "the" after the full stop matches an empty pre-context, and
    // capitalisation gives 2.
    QTest::newRow("unknown type, capitalisation")
        << "My cat. the dog" << results({{"cat", "odd", "My", {}}, {"the", "capitalisation", "", {"The"}}}) << 200
        << true << "cat@3-6:-1|the@8-11:2"
        << "" << QStringList{} << 0;
    // An error whose text does not occur is reported as 5007 and placed nowhere.
    QTest::newRow("error text not in the text")
        << "The cat sat." << results({{"dog", "grammar", "The", {}}}) << 200 << false << "" << ""
        << QStringList{"Text 'dog' cannot be found (error 5007)"} << 0;
    // An error with empty text is passed over without a report.
    QTest::newRow("empty error text is skipped")
        << "The cat sat." << results({{"", "grammar", "", {}}, {"cat", "grammar", "The", {}}}) << 200 << true
        << "cat@4-7:3"
        << "" << QStringList{} << 0;
}

void TestGrammar::serviceReplies()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(bool, result);
    QFETCH(QString, errors);
    QFETCH(QString, suggestions);
    QFETCH(QStringList, reports);
    QFETCH(int, raised);

    // Status 0 makes the server never answer. A 503's reason phrase is what the thrown error's
    // description must equal.
    if (status == 0)
        m_server.silent();
    else
        m_server.answer(body, status, status == 503 ? QByteArray("Service Unavailable") : QByteArray("OK"));
    // Captures the reports that would otherwise be shown, so the test can count and read them.
    ScopedScriptedMessages messages;
    CSpelling spelling;
    spelling.init(CSpelling::AfterTheDeadline);
    const int before = m_server.requests;
    // QCOMPARE returns from the slot on failure, so the catch only handles an exception thrown by
    // Spell.
    try {
        QCOMPARE(spelling.Spell(text), result);
        // Reaching this line means Spell did not throw, so the row must not expect a raised error.
        QCOMPARE(raised, 0);
    } catch (const VbError &e) {
        QCOMPARE(e.number, raised);
        QCOMPARE(e.source, QStringLiteral("CSpelling::getAtD"));
        QCOMPARE(e.description, QStringLiteral("Service Unavailable"));
        return;
    }
    // Each Spell makes exactly one request to the service.
    QCOMPARE(m_server.requests, before + 1);
    QCOMPARE(describe(*spelling.SpellingErrors()), errors);
    if (!suggestions.isEmpty())
        QCOMPARE(spelling.SpellingErrors()->Item(1)->SpellingSuggestions()->texts().join('|'), suggestions);
    QCOMPARE(messages.texts().size(), reports.size());
    for (int i = 0; i < reports.size(); ++i) {
        QVERIFY2(messages.texts().at(i).contains(reports.at(i)), qPrintable(messages.texts().at(i)));
        // Each report also names the CSpelling method it comes from.
        QVERIFY(messages.texts().at(i).contains(QStringLiteral("in CSpelling::")));
    }
    for (const CSpellingErrorPtr &e : *spelling.SpellingErrors()) {
        // Every placed span, cut from the text, equals the error's text, ignoring case.
        QCOMPARE(text.mid(e->TextStart(), e->TextEnd() - e->TextStart()).toLower(), e->ErrorText().toLower());
        // Service errors carry "Why " plus their text. Hunspell's spelling errors (type 1, no
        // description) are left out of this check.
        if (e->errorType() != 1 || !e->Description().isEmpty())
            QCOMPARE(e->Description(), QStringLiteral("Why ") + e->ErrorText());
    }
}

void TestGrammar::repeatedOneLetterErrorIsPlacedOnce()
{
    // A one-letter error reported twice with the same pre-context once sent the placing
    // search back to the same place for ever.
    const QString text = QStringLiteral("It was a apple. It was a apple. It was a pear.");
    // The three reports share the pre-context "was". Each "It was a ..." sentence is 16 characters
    // long, so the errors land at 7, 23 and 39.
    m_server.answer(results({{"a", "grammar", "was", {"an"}}, {"a", "grammar", "was", {"an"}}, {"a", "grammar", "was", {}}}));
    ScopedScriptedMessages messages;
    CSpelling spelling;
    spelling.init(CSpelling::AfterTheDeadline);
    QElapsedTimer guard;
    guard.start();
    QVERIFY(spelling.Spell(text));
    // Bounds how long placement may take.
    QVERIFY2(guard.elapsed() < 20000, "placing the errors did not finish");
    QCOMPARE(describe(*spelling.SpellingErrors()), QStringLiteral("a@7-8:3|a@23-24:3|a@39-40:3"));
    QVERIFY(messages.texts().isEmpty());
}

void TestGrammar::requestCarriesTheTextWhole()
{
    // The configured key, which the request's key must start with.
    Settings::save(QStringLiteral("Spelling"), QStringLiteral("AtDKey"), QStringLiteral("ABCDE"));
    m_server.answer("<results/>");
    ScopedScriptedMessages messages;
    CSpelling spelling;
    spelling.init(CSpelling::AfterTheDeadline);
    // The text mixes URL-special characters, a carriage return, a tab and non-ASCII letters.
    spelling.Spell(QStringLiteral("Fish & chips #1 + peas = 100%?\rnext\tline Zażółć"));
    // As received, the carriage return and the tab have each become one space, and everything else
    // arrives intact.
    QCOMPARE(m_server.lastValue("data"), QStringLiteral("Fish & chips #1 + peas = 100%? next line Zażółć"));
    QVERIFY(m_server.lastTarget.startsWith("/checkDocument?key=ABCDE"));
    // Spaces and '+' must be percent-encoded in the target, not sent as '+'.
    QVERIFY(!m_server.lastTarget.contains('+'));
    // The sent key is the configured key followed by 32 upper-case hex digits.
    QVERIFY(QRegularExpression("^ABCDE[0-9A-F]{32}$").match(m_server.lastValue("key")).hasMatch());
    const QString firstKey = m_server.lastValue("key");
    spelling.Spell(QStringLiteral("again"));
    // The hex suffix differs from one request to the next.
    QVERIFY(m_server.lastValue("key") != firstKey);
    Settings::save(QStringLiteral("Spelling"), QStringLiteral("AtDKey"), QStringLiteral("TEMBU"));
    QVERIFY(messages.texts().isEmpty());
}

void TestGrammar::serviceSeesTidiedCopy()
{
    // The service gets the punctuation tidied; its errors are found in the text as it stands.
    const QString text = QStringLiteral("Hello ,wrold.How are you ?\r\tFine");
    // Both pre-contexts are as the tidied copy has them, "Hello" and "How".
    m_server.answer(results({{"wrold", "spelling", "Hello", {"world"}}, {"are", "grammar", "How", {"is"}}}));
    ScopedScriptedMessages messages;
    CSpelling spelling;
    spelling.init(CSpelling::AfterTheDeadline);
    QVERIFY(spelling.Spell(text));
    // The space moves from before the comma to after it, a space is added after the full stop, the
    // space before '?' goes, and the carriage return and tab each become a space.
    QCOMPARE(m_server.lastValue("data"), QStringLiteral("Hello, wrold. How are you?  Fine"));
    // The positions are in the original text: "wrold" at 7-12 after " ,", and "are" at 17-20.
    QCOMPARE(describe(*spelling.SpellingErrors()), QStringLiteral("wrold@7-12:1|are@17-20:3"));
    QVERIFY(messages.texts().isEmpty());
}

void TestGrammar::remoteAddressNeedsHttps_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("allowed");
    // Plain http is allowed for loopback hosts, whether named, IPv4 or IPv6; any other host needs
    // https.
    QTest::newRow("loopback http") << "http://127.0.0.1:1049" << true;
    QTest::newRow("localhost http") << "http://localhost:1049" << true;
    QTest::newRow("IPv6 loopback") << "http://[::1]:1049" << true;
    QTest::newRow("other loopback") << "http://127.0.0.2" << true;
    QTest::newRow("remote https") << "https://grammar.example.org" << true;
    QTest::newRow("remote http") << "http://grammar.example.org" << false;
    QTest::newRow("LAN http") << "http://192.168.1.5:1049" << false;
    // A host that only begins with a loopback address is remote and is refused.
    QTest::newRow("look-alike host") << "http://127.0.0.1.example.org" << false;
    QTest::newRow("other scheme") << "ftp://127.0.0.1" << false;
    QTest::newRow("no host") << "not an address" << false;
}

void TestGrammar::remoteAddressNeedsHttps()
{
    QFETCH(QString, address);
    QFETCH(bool, allowed);
    // requestUrl builds the request from the address, a key and a text. An empty refusal reason
    // means the address is allowed.
    const QUrl url = GrammarService::requestUrl(address, QStringLiteral("K"), QStringLiteral("text"));
    QCOMPARE(GrammarService::refusalReason(url).isEmpty(), allowed);
}

void TestGrammar::refusedAddressSendsNothing()
{
    // A plain-http address on a non-loopback host, which the address check refuses.
    Settings::save(QStringLiteral("Spelling"), QStringLiteral("AtDService"), QStringLiteral("http://192.0.2.1:1049"));
    ScopedScriptedMessages messages;
    CSpelling spelling;
    spelling.init(CSpelling::AfterTheDeadline);
    const int before = m_server.requests;
    QVERIFY(!spelling.Spell(QStringLiteral("Teh text")));
    // The refusal comes before any request, so the server's count is unchanged.
    QCOMPARE(m_server.requests, before);
    QCOMPARE(messages.texts().size(), 1);
    // The single report is the standard error text for CSpelling::Spell, number 5007, with the
    // refusal as its reason.
    QCOMPARE(messages.lastText(),
             Gen_Procs::errorReportText("CSpelling", "Spell",
                                        noReplyBecause("https is required for a remote grammar service"), 5007));
}

// "before" is the text ahead of the error. A non-empty pre-context must be its last word, exact in
// case, optionally followed by punctuation, quotes and spaces.
void TestGrammar::precontext_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("precontext");
    QTest::addColumn<bool>("matches");
    QTest::newRow("start of text") << "" << "was" << true;
    QTest::newRow("word and space") << "It was " << "was" << true;
    QTest::newRow("punctuation after the word") << "It was, \"" << "was" << true;
    QTest::newRow("case counts") << "It Was " << "was" << false;
    QTest::newRow("only punctuation left") << "... " << "was" << false;
    // An empty pre-context matches at the start, after only spaces, or after a full stop or quote,
    // but not after a word.
    QTest::newRow("empty, after a word") << "See " << "" << false;
    QTest::newRow("empty, after a full stop") << "See it. " << "" << true;
    QTest::newRow("empty, after a quote") << "He said \"" << "" << true;
    QTest::newRow("empty, only spaces") << "   " << "" << true;
}

void TestGrammar::precontext()
{
    QFETCH(QString, before);
    QFETCH(QString, precontext);
    QFETCH(bool, matches);
    QCOMPARE(AtdPlacement::matchesPrecontext(before, precontext), matches);
}

SPELLING_TEST_MAIN(TestGrammar)
#include "test_grammar.moc"
