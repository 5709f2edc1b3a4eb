/*
 * Qt Test cases for the spelling layer: the error and suggestion collections, the word splitter,
 * the Hunspell engine, personal word lists and custom dictionaries on disk, the locale table, the
 * provider fallbacks of CSpelling, the Word automation path and the Ginger reply reader. Most
 * tests build a CSpelling, call init with a provider (and sometimes a LangID and locale) before
 * Spell or AddToCustomDic, then read SpellingErrors or the list's bytes back from disk.
 * ScopedScriptedMessages collects every error report made in its scope, so each test can require
 * an exact number of reports and their wording. The fixture's data folder holds the lists and
 * persists from test to test, and cleanup clears any WordAutomation factory a test installed.
 */
#include "../common/fulldisk.h"
#include "../common/heldlock.h"
#include "spellingfixture.h"

#include "core/gen_procs.h"
#include "core/platform/messages/messageservice.h"
#include "core/settings/rememberedvalues.h"
#include "spelling/engine/cspelling.h"
#include "spelling/engine/providers/ginger/gingerreply.h"
#include "spelling/engine/providers/hunspell/hunspellengine.h"
#include "spelling/engine/providers/word/hunspellwordautomation.h"
#include "spelling/engine/languages/localetable.h"
#include "spelling/engine/languages/spelllanguagefactory.h"
#include "spelling/engine/providers/wordlistfile.h"
#include "spelling/engine/wordwalk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

// "word@start-end" for each error, joined by "|".
QString describe(const CSpellingErrors &errors)
{
    QStringList parts;
    // Start is zero-based and end is exclusive, e.g. "teh cat and teh dog" gives
    // "teh@0-3|teh@12-15"; an empty collection gives an empty string, which the data rows use for
    // "no errors".
    for (const CSpellingErrorPtr &e : errors)
        parts << QStringLiteral("%1@%2-%3").arg(e->ErrorText()).arg(e->TextStart()).arg(e->TextEnd());
    return parts.join(QLatin1Char('|'));
}

// The marker "<missing>" keeps an absent file from comparing equal to an empty one, which
// personalWordList relies on when init must create the list empty.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Truncate drops any earlier contents, so each row starts from exactly the given bytes. A failing
// QVERIFY here returns only from this helper and records the failure; the caller carries on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A word processor that cannot be started, or that goes away during the check.
class FailingWordApplication : public WordAutomation::Application {
public:
    // Each call hands back a new FailingWordDocument that points at this application, so the
    // document reads the current suggestions when the check runs, not when it was made.
    WordAutomation::DocumentPtr addDocument(bool) override;
    void setCheckLanguage(bool) override {}
    QString customDictionaryPath() override { return QString(); }
    QString customDictionaryName() override { return QString(); }
    QString pathSeparator() override { return QStringLiteral("/"); }
    QVector<qint32> languageIds() override { return {}; }
    WordAutomation::Language language(qint32 id) override { return {id, {}, {}, true}; }
    void allowSetForeground() override {}
    // wordVanishingDuringCheckIsRaised expects exactly one quit once the CSpelling that used this
    // application is destroyed.
    void quit(bool) override { ++quits; }

    // Counts quit calls; read after the CSpelling scope ends.
    int quits = 0;
    // Also acts as a switch: empty makes every document raise in spellingErrors, non-empty makes
    // it return one error with these suggestions.
    QStringList suggestions;
};

class FailingWordDocument : public WordAutomation::Document {
public:
    explicit FailingWordDocument(FailingWordApplication *app) : m_app(app) {}
    void setContentText(const QString &text) override { m_text = text; }
    QString contentText() const override { return m_text; }
    void markLanguage(qint32) override {}
    // Fixed at 2057, the LangID both tests that use this application pass to init.
    qint32 languageId() const override { return 2057; }
    QVector<WordAutomation::Range> spellingErrors() override
    {
        // With no suggestions set, the check itself raises errServerUnavailable with source
        // "Word.Document"; wordVanishingDuringCheckIsRaised expects this to reach the caller of
        // Spell as VbError 462.
        if (m_app->suggestions.isEmpty())
            Vb::raise(WordAutomation::errServerUnavailable, QStringLiteral("Word.Document"));
        // One error over characters 0 to 3, which covers "Teh" in the "Teh end" text both tests
        // check.
        return {{QStringLiteral("Teh"), 0, 3}};
    }
    QStringList spellingSuggestions(const WordAutomation::Range &) override { return m_app->suggestions; }
    void runCheckDialog(bool) override {}
    void close(bool) override {}

private:
    // Not owned: the tests keep the application alive through their own shared pointer and the
    // factory lambda.
    FailingWordApplication *m_app;
    QString m_text;
};

WordAutomation::DocumentPtr FailingWordApplication::addDocument(bool)
{
    return std::make_shared<FailingWordDocument>(this);
}

} // namespace

// Each "_data" slot supplies the rows for the slot of the same name without the suffix; the others
// run once.
class TestSpelling : public QObject {
    Q_OBJECT
private slots:
    // Set up once for the whole run, not per test, so files left in its data folder (the personal
    // list, CUSTOM.DIC) carry over; tests that depend on a list's contents write or remove it
    // first.
    void initTestCase() { m_fixture.setUp(); }
    // Runs after every test function; an empty factory keeps the failing application of one test
    // from being used by the next CSpelling that starts Word.
    void cleanup() { WordAutomation::setFactory({}); }

    void errorCollections();
    void suggestionKeys();
    void errorCaptions_data();
    void errorCaptions();
    void spellLanguageFactory();

    void wordWalk_data();
    void wordWalk();
    void hunspellCheck_data();
    void hunspellCheck();
    void typographicApostropheCheckedAsPlain();
    void suggestionsAreFetchedLazilyAndMemoised();

    void personalWordList();
    void addedWordsHaveNoLineBreaks_data();
    void addedWordsHaveNoLineBreaks();
    void wordListBehindALinkWaitsForItsFoldersWriter();
    void otherProvidersWriteNoWordList();
    void wordListOnAFullDisk_data();
    void wordListOnAFullDisk();
    void wordListKeepsItsEncoding_data();
    void wordListKeepsItsEncoding();
    void wordListWithAByteOrderMark_data();
    void wordListWithAByteOrderMark();
    void wordListInAFolderThatCannotBeMade_data();
    void wordListInAFolderThatCannotBeMade();

    void localesParsing_data();
    void localesParsing();
    void shippedLocalesTable();

    void facadeFallbacks_data();
    void facadeFallbacks();
    void wordStandInChecksAndAddsWords();
    void wordStandInRepeatedWords_data();
    void wordStandInRepeatedWords();
    void wordVanishingDuringCheckIsRaised();
    void wordSuggestionsDifferingInCaseAreIgnored();

    void gingerChunks_data();
    void gingerChunks();
    void gingerSaysItsServerDidNotRespond();

private:
    // Its data folder is the one MURVANE_DATA_DIR points to during the run, as the restore in
    // wordListInAFolderThatCannotBeMade shows; CUSTOM.DIC and list.dat are placed there.
    SpellingFixture m_fixture;
};

void TestSpelling::errorCollections()
{
    // The collection is one-based: after two Adds the entries are Item(1) and Item(2).
    CSpellingErrors list;
    list.Add(QStringLiteral("teh"), 0, 3, 1);
    list.Add(QStringLiteral("teh"), 10, 13, 1);
    QCOMPARE(list.Count(), 2);
    // Two Adds with the same text give two distinct entries; equal text is not merged.
    QVERIFY(list.Item(1) != list.Item(2));

    auto same = std::make_shared<CSpellingError>();
    same->init(QStringLiteral("teh"), 20, 23, 1);
    // AddItem without a position appends and stores that very pointer, which Item(3) then returns.
    list.AddItem(same);
    QCOMPARE(list.Count(), 3);
    QCOMPARE(list.Item(1)->TextStart(), 0);
    QCOMPARE(list.Item(3), same);

    auto first = std::make_shared<CSpellingError>();
    first->init(QStringLiteral("x"), 0, 1, 3);
    // With a position of 1 the error goes to the front, so the earlier three move to 2, 3 and 4.
    list.AddItem(first, 1);
    QCOMPARE(list.Item(1), first);
    QCOMPARE(list.Count(), 4);

    // Exists looks up keys, not error text: the "teh" entries were added without a key and are not
    // found, while the key "Key" is found as "KEY", so key lookup ignores case.
    QVERIFY(!list.Exists(QStringLiteral("teh")));
    QVERIFY(!list.Exists(QStringLiteral("never")));
    list.Add(QStringLiteral("keyed"), 30, 35, 1, QStringLiteral("Key"));
    QVERIFY(list.Exists(QStringLiteral("KEY")));

    // A change through one holder is seen by every list holding the error.
    CSpellingErrors snapshot;
    // Item(2) is now the first "teh", moved there by the insert at position 1.
    snapshot.AddItem(list.Item(2));
    list.Item(2)->setDescription(QStringLiteral("changed"));
    QCOMPARE(snapshot.Item(1)->Description(), QStringLiteral("changed"));

    // A new error offers an empty list, never nothing.
    QVERIFY(first->SpellingSuggestions());
    QCOMPARE(first->SpellingSuggestions()->Count(), 0);

    // After RemoveAll any index is past the end; Item raises VbError number 9 rather than
    // returning an empty pointer.
    list.RemoveAll();
    QCOMPARE(list.Count(), 0);
    try {
        list.Item(1);
        QFAIL("no error");
    } catch (const VbError &e) {
        QCOMPARE(e.number, 9);
    }
}

void TestSpelling::suggestionKeys()
{
    CSpellingSuggestions s;
    // The first argument is the key; keys must be unique within the collection.
    s.Add(QStringLiteral("teh"), QStringLiteral("the"), QStringLiteral("the"));
    try {
        // The same key "teh" is refused with VbError 457 even though the text differs in case.
        s.Add(QStringLiteral("teh"), QStringLiteral("The"), QStringLiteral("The"));
        QFAIL("no error");
    } catch (const VbError &e) {
        QCOMPARE(e.number, 457);
    }
    // The same text under a different key is accepted, so the count becomes 2.
    s.Add(QStringLiteral("0"), QStringLiteral("the"));
    QCOMPARE(s.Count(), 2);
    // Lookup by a string finds the entry whose text is "the" regardless of case; of the two
    // entries with that text, the one added first (key "teh") comes back.
    QCOMPARE(s.Item(QStringLiteral("THE"))->Key, QStringLiteral("teh"));
}

void TestSpelling::errorCaptions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("caption");
    // Covers a value below every known type as well as 0, 1 and 4; each caption ends with a colon.
    QTest::newRow("unknown") << -1 << "Unknown error:";
    QTest::newRow("none") << 0 << "(No error):";
    QTest::newRow("spelling") << 1 << "Not in dictionary:";
    QTest::newRow("style") << 4 << "Style:";
}

void TestSpelling::errorCaptions()
{
    QFETCH(int, type);
    QFETCH(QString, caption);
    QCOMPARE(SpellErrorType::captionWithColon(type), caption);
}

void TestSpelling::spellLanguageFactory()
{
    // Kind 0 keeps the passed LangID as ID, drops the locale argument and uses the first name as
    // LangLocal.
    const CSpellLanguagePtr word = modFactory::NewSpellLanguage(0, "English", "UK", 2057, "en-gb");
    QCOMPARE(word->ID(), 2057);
    QVERIFY(word->Locale().isEmpty());
    QCOMPARE(word->LangLocal(), QStringLiteral("English"));

    // Kind 1 entries are numbered from a running counter instead of the passed LangID; the test
    // reads the first number rather than fixing it and checks only the steps from it.
    const qint32 firstId = modFactory::NewSpellLanguage(1, "English", "UK", 2057, "en-gb")->ID();
    modFactory::NewSpellLanguage(0, "x", "y", 1, QString()); // Word entries take no number
    modFactory::NewSpellLanguage(1, "English", "US", 1033, "en-us");
    const CSpellLanguagePtr third = modFactory::NewSpellLanguage(1, "Deutsch", "DE", 1031, "de-de");
    // The US entry took firstId + 1 and this one firstId + 2; the kind-0 call between them took no
    // number. Description comes from the second name ("DE") and Locale from the last argument.
    QCOMPARE(third->ID(), firstId + 2);
    QCOMPARE(third->Locale(), QStringLiteral("de-de"));
    QCOMPARE(third->Description(), QStringLiteral("DE"));

    // An unknown kind gives ID 0 and an empty LangLocal and takes no number: the next kind-1
    // entry, even with LangID 0, gets firstId + 3.
    const CSpellLanguagePtr other = modFactory::NewSpellLanguage(5, "x", "y", 7, "z");
    QCOMPARE(other->ID(), 0);
    QVERIFY(other->LangLocal().isEmpty());
    QCOMPARE(modFactory::NewSpellLanguage(1, "a", "b", 0, "c")->ID(), firstId + 3);
}

void TestSpelling::wordWalk_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("words"); // word@end position, joined by "|"
    // Positions are one-based and point at the character after the word: "a" ends before the space
    // at 2, "well-known" before the space at 13, and "fact" at 18, one past the 17 characters.
    QTest::newRow("hyphenated") << "a well-known fact" << "a@2|well-known@13|fact@18";
    QTest::newRow("apostrophes") << "don't o'clock" << "don't@6|o'clock@14";
    // A hyphen or apostrophe at either end of a word is dropped: "end-" gives "end" at 4 (the
    // hyphen), "dogs'" gives "dogs" at 10, and "-start" gives "start" at 18.
    QTest::newRow("trailing hyphen and apostrophe") << "end- dogs' -start" << "end@4|dogs@10|start@18";
    // Digits end a word and are never returned: "abc" stops at the "1" at 4, and "def" runs from 7
    // to 9, ending at 10.
    QTest::newRow("digits split") << "abc123def" << "abc@4|def@10";
    QTest::newRow("double hyphen") << "one--two" << "one@4|two@9";
    // Letters outside ASCII count as letters. When only non-letters remain, an empty word comes
    // back with the position one past the end: 16 for these 15 characters.
    QTest::newRow("letters of other scripts") << "Zażółć, Ελλάδα!" << "Zażółć@7|Ελλάδα@15|@16";
    QTest::newRow("trailing non-letters") << "word!!" << "word@5|@7";
    // Even empty text gives one empty word at position 1.
    QTest::newRow("empty") << "" << "@1";
    // U+2019 inside a word is kept as part of it, just as "'" is.
    QTest::newRow("typographic apostrophes") << "don\u2019t they\u2019ve can\u2019t"
                                             << "don\u2019t@6|they\u2019ve@14|can\u2019t@20";
    // U+2018 and U+2019 around a word are stripped like a leading or trailing "'": "word" runs
    // from 6 to 9 and ends at the U+2019 at 10.
    QTest::newRow("typographic quotes around a word") << "the \u2018word\u2019 here" << "the@4|word@10|here@16";
}

void TestSpelling::wordWalk()
{
    QFETCH(QString, text);
    QFETCH(QString, words);
    QStringList found;
    // One-based, as getNextWord expects; each call moves it past the word it returns.
    qsizetype position = 1;
    // The do-while runs at least once, so empty text still records "@1". The loop stops on an
    // empty word (which is recorded, to show where the walk ended) or once position passes the
    // end.
    do {
        const QString word = WordWalk::getNextWord(text, position);
        found << QStringLiteral("%1@%2").arg(word).arg(position);
        if (word.isEmpty())
            break;
    } while (position <= text.size());
    QCOMPARE(found.join(QLatin1Char('|')), words);
}

void TestSpelling::hunspellCheck_data()
{
    QTest::addColumn<QString>("text");
    // Zero-based start and exclusive end, as describe prints them, unlike the one-based WordWalk
    // positions.
    QTest::addColumn<QString>("errors");
    QTest::newRow("first and last word") << "Thsi is a tset" << "Thsi@0-4|tset@10-14";
    QTest::newRow("one per occurrence") << "teh cat and teh dog" << "teh@0-3|teh@12-15";
    // The one-letter text "q" must give no error.
    QTest::newRow("one character") << "q" << "";
    QTest::newRow("trailing non-letters") << "The dgo. " << "dgo@4-7";
    QTest::newRow("hyphen and apostrophe") << "a well-known fact, don't" << "";
    // init without a LangID or locale gives Hunspell the en-gb dictionary (see the "Hunspell
    // default locale" row of facadeFallbacks), so British spellings pass.
    QTest::newRow("British spelling") << "The colour of the centre" << "";
    // Digits split "the123xyzq": "the" passes and "xyzq" is reported at 6-10.
    QTest::newRow("digits") << "the123xyzq" << "xyzq@6-10";
    QTest::newRow("typographic apostrophes") << "I don\u2019t think they\u2019ve seen it, can\u2019t you? The \u2018word\u2019 here"
                                             << "";
    // The error text keeps the U+2019: "cat’z" spans 15-20, five characters.
    QTest::newRow("typographic apostrophe in an error") << "Thsi isn\u2019t the cat\u2019z toy"
                                                        << "Thsi@0-4|cat\u2019z@15-20";
}

void TestSpelling::hunspellCheck()
{
    QFETCH(QString, text);
    QFETCH(QString, errors);
    // Reports made in this scope are collected; the last line requires there were none.
    ScopedScriptedMessages messages;
    CSpelling spelling;
    spelling.init(CSpelling::Hunspell);
    // Spell returns true exactly when it found at least one error.
    QCOMPARE(spelling.Spell(text), !errors.isEmpty());
    QCOMPARE(describe(*spelling.SpellingErrors()), errors);
    for (const CSpellingErrorPtr &e : *spelling.SpellingErrors())
        QCOMPARE(e->errorType(), 1);
    QVERIFY(messages.texts().isEmpty());
}

// A dictionary that knows only "'" (no ICONV line): a word with U+2019 is checked as with "'",
// and its suggestions come back with U+2019.
void TestSpelling::typographicApostropheCheckedAsPlain()
{
    const QTemporaryDir dir;
    // The TRY line lists "'" among the characters Hunspell may try when building suggestions,
    // which the "dn't" to "don't" suggestion below needs.
    writeFile(dir.filePath(QStringLiteral("xx.aff")), "SET UTF-8\nTRY esianrtolcdugmphbyfvkwz'\n");
    // A Hunspell .dic file starts with its word count, here 2.
    writeFile(dir.filePath(QStringLiteral("xx.dic")), "2\ndon't\nthey've\n");
    HunspellEngine engine;
    // init takes the .aff path first, then the .dic path, and returns false when loading fails.
    QVERIFY(engine.init(dir.filePath(QStringLiteral("xx.aff")), dir.filePath(QStringLiteral("xx.dic"))));
    QVERIFY(engine.Spell(QStringLiteral("don't")));
    QVERIFY(engine.Spell(QStringLiteral("don\u2019t")));
    QVERIFY(engine.Spell(QStringLiteral("they\u2019ve")));
    // The swap lets through only words the dictionary holds with "'": "don’" is still rejected.
    QVERIFY(!engine.Spell(QStringLiteral("don\u2019")));
    // Suggestions for a word written with U+2019 come back with U+2019, not with "'".
    QVERIFY(engine.suggest(QStringLiteral("dn\u2019t")).contains(QStringLiteral("don\u2019t")));
    QVERIFY(engine.suggest(QStringLiteral("dn't")).contains(QStringLiteral("don't")));
}

void TestSpelling::suggestionsAreFetchedLazilyAndMemoised()
{
    ScopedScriptedMessages messages;
    CSpelling spelling;
    spelling.init(CSpelling::Hunspell);
    const QString sentence = QStringLiteral("The quick brown fox jumps over the lazy dgo and teh cat. ");
    QString text;
    // The sentence is 57 characters with two errors, so 1149 copies make 65493 characters (at or
    // under 65535) and 2298 errors.
    while (text.size() + sentence.size() <= 65535)
        text += sentence;
    QVERIFY(spelling.Spell(text));
    const CSpellingErrorsPtr errors = spelling.SpellingErrors();
    QVERIFY(errors->Count() > 1000);
    // Spell alone made no suggest calls: suggestions are left until an error is asked for them.
    QCOMPARE(spelling.hunspellEngine()->suggestCalls(), 0);
    QVERIFY(!errors->Item(1)->suggestionsLoaded());

    // Asking the first error ("dgo") makes the first suggest call.
    const CSpellingSuggestionsPtr first = errors->Item(1)->SpellingSuggestions();
    QCOMPARE(errors->Item(1)->ErrorText(), QStringLiteral("dgo"));
    QVERIFY(first->texts().contains(QStringLiteral("dog")));
    // Hunspell suggestion keys are counters starting at "0"; Word suggestions are keyed by the
    // error's range text instead (see wordStandInChecksAndAddsWords).
    QCOMPARE(first->Item(1)->Key, QStringLiteral("0"));
    QCOMPARE(spelling.hunspellEngine()->suggestCalls(), 1);

    // The same word elsewhere, and the public entry, reuse the answer.
    errors->Item(3)->SpellingSuggestions();
    QCOMPARE(errors->Item(3)->SpellingSuggestions()->texts(), first->texts());
    QCOMPARE(spelling.hunspellSuggest(QStringLiteral("dgo"))->texts(), first->texts());
    // Still one call: the second "dgo" and hunspellSuggest both reuse the stored answer for that
    // word.
    QCOMPARE(spelling.hunspellEngine()->suggestCalls(), 1);
    // Each error still gets its own collection object with the same texts.
    QVERIFY(errors->Item(3)->SpellingSuggestions() != first);

    // Item(2) is "teh", a new word, so a second suggest call is made.
    errors->Item(2)->SpellingSuggestions();
    QCOMPARE(spelling.hunspellEngine()->suggestCalls(), 2);
    // Loading is per error: the last of the 2298 errors was never asked and stays unloaded.
    QVERIFY(!errors->Item(errors->Count())->suggestionsLoaded());
}

void TestSpelling::personalWordList()
{
    ScopedScriptedMessages messages;
    const QString path = WordListFile::personalWordListPath();
    // Removed first, so init must create the list itself.
    QFile::remove(path);
    {
        CSpelling spelling;
        spelling.init(CSpelling::Hunspell);
        // init creates the list empty.
        QVERIFY(QFile::exists(path));
        QCOMPARE(readFile(path), QByteArray());
        QVERIFY(spelling.Spell(QStringLiteral("Murvane is grand")));
        spelling.AddToCustomDic(QStringLiteral("Murvane"));
        // An empty list takes the word with a CR LF line end.
        QCOMPARE(readFile(path), QByteArray("Murvane\r\n"));
        // The running engine is not told.
        QVERIFY(spelling.Spell(QStringLiteral("Murvane is grand")));
    }
    {
        CSpelling spelling;
        spelling.init(CSpelling::Hunspell);
        // A new CSpelling reads the list at init and accepts the word.
        QVERIFY(!spelling.Spell(QStringLiteral("Murvane is grand")));
    }
    // Hand-edited lists: LF line ends, an empty line, no line end after the last word.
    writeFile(path, "Naverlin\n\nVeldrake");
    {
        CSpelling spelling;
        spelling.init(CSpelling::Hunspell);
        // Both words of the hand-edited list are accepted; the empty line between them does not
        // stop the read.
        QVERIFY(!spelling.Spell(QStringLiteral("Naverlin and Veldrake")));
        spelling.AddToCustomDic(QStringLiteral("Tembu"));
    }
    // The file's LF line ends are kept: a LF is first put after "Veldrake", which had none, and
    // "Tembu" gets a LF of its own.
    QCOMPARE(readFile(path), QByteArray("Naverlin\n\nVeldrake\nTembu\n"));
    QVERIFY(messages.texts().isEmpty());

    // A personal word list that cannot be read: the check runs without it, and says nothing
    // until a word is added.
    QFile::remove(path);
    // A folder in the list's place makes the list unreadable.
    QVERIFY(QDir().mkdir(path));
    {
        CSpelling spelling;
        spelling.init(CSpelling::Hunspell);
        // "Naverlin" is unknown without the list, yet checkFailed stays false: a list that cannot
        // be read is not a failed check.
        QVERIFY(spelling.Spell(QStringLiteral("Naverlin")));
        QVERIFY(!spelling.checkFailed());
    }
    QVERIFY(QDir().rmdir(path));
    QVERIFY(messages.texts().isEmpty());

    // Appending to a list that has gone reports, naming it, and goes on; the word stays
    // accepted.
    RememberedValues::resetReported();
    {
        CSpelling spelling;
        spelling.init(CSpelling::Hunspell);
        // Removed after init, so the engine is already running when the append fails.
        QFile::remove(path);
        spelling.AddToCustomDic(QStringLiteral("Qworble"));
    }
    // The failed append does not create the list again.
    QVERIFY(!QFile::exists(path));
    QCOMPARE(messages.texts().size(), 1);
    QCOMPARE(FullDisk::reportsOf(messages.texts(), path).size(), 1);
    // One report, naming the list's path and coming from CSpelling::AddWordToDict.
    QVERIFY(messages.lastText().contains(QStringLiteral("CSpelling::AddWordToDict")));
    CSpelling spelling;
    spelling.init(CSpelling::Hunspell);
    // A fresh CSpelling in the same process still accepts "Qworble", so the unwritten word is kept
    // beyond the instance that added it.
    QVERIFY(!spelling.Spell(QStringLiteral("Qworble")));
    // Once the list is back, the next word added takes the unwritten one with it.
    writeFile(path, QByteArray());
    spelling.AddToCustomDic(QStringLiteral("Tembu"));
    // The held word is written before the new one, both with CR LF.
    QCOMPARE(readFile(path), QByteArray("Qworble\r\nTembu\r\n"));
}

void TestSpelling::addedWordsHaveNoLineBreaks_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("plain") << "Tembu" << QByteArray("Tembu\r\n");
    // CR and LF are removed wherever they are in the word, at the end or inside it.
    QTest::newRow("trailing CR LF") << "Tembu\r\n" << QByteArray("Tembu\r\n");
    QTest::newRow("inner line break") << "Tem\rbu\n" << QByteArray("Tembu\r\n");
    // A word made only of line breaks writes nothing at all.
    QTest::newRow("only a line break") << "\r\n" << QByteArray();
    QTest::newRow("non-ASCII") << "Zażółć" << QByteArray("Za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87\r\n");
}

void TestSpelling::addedWordsHaveNoLineBreaks()
{
    QFETCH(QString, word);
    QFETCH(QByteArray, written);
    const QString path = m_fixture.data.filePath(QStringLiteral("list.dat"));
    // An empty list for each row, so the file ends up holding only the written word.
    writeFile(path, QByteArray());
    ScopedScriptedMessages messages;
    // Called directly on a path, without a CSpelling; the write must make no report.
    WordListFile::AddWordToDict(path, word);
    QCOMPARE(readFile(path), written);
    QVERIFY(messages.texts().isEmpty());
}

// The list is a link to a list of another folder, which another program adding a word holds
// the lock of: the word is added once that program is done, to the list it wrote.
void TestSpelling::wordListBehindALinkWaitsForItsFoldersWriter()
{
    QVERIFY(QDir(m_fixture.data.path()).mkpath(QStringLiteral("shared")));
    const QString real = m_fixture.data.filePath(QStringLiteral("shared/list.dat"));
    const QString path = m_fixture.data.filePath(QStringLiteral("linked.dat"));
    writeFile(real, "Naverlin\r\n");
    // The link's target is relative, so it is resolved from the folder that holds the link,
    // pointing at shared/list.dat.
    QVERIFY(QFile::link(QStringLiteral("shared/list.dat"), path));
    ScopedScriptedMessages messages;
    // Another writer holds the lock of the real file, not of the link.
    HeldLock other(real, 300);
    QVERIFY(other.held());
    // Returns true once the lock is released.
    QVERIFY(WordListFile::AddWordToDict(path, QStringLiteral("Tembu")));
    // While the lock was held the real file was left untouched; the word was added only after
    // release.
    QCOMPARE(other.atRelease(), QByteArray("Naverlin\r\n"));
    QCOMPARE(readFile(real), QByteArray("Naverlin\r\nTembu\r\n"));
    // The link is still a link: the word went into its target rather than replacing the link with
    // a plain file.
    QVERIFY(QFileInfo(path).isSymLink());
    QVERIFY(messages.texts().isEmpty());
}

void TestSpelling::otherProvidersWriteNoWordList()
{
    ScopedScriptedMessages messages;
    const QString path = WordListFile::personalWordListPath();
    writeFile(path, "Keep\r\n");
    // 2 and 3 are the grammar service and Ginger providers (see the facadeFallbacks rows);
    // AddToCustomDic with either must leave the personal list byte for byte.
    for (qint32 provider : {2, 3}) {
        CSpelling spelling;
        spelling.init(provider);
        spelling.AddToCustomDic(QStringLiteral("Tembu"));
    }
    QCOMPARE(readFile(path), QByteArray("Keep\r\n"));
}

void TestSpelling::wordListOnAFullDisk_data()
{
    QTest::addColumn<int>("provider");
    QTest::addColumn<int>("words");
    for (const int provider : {int(CSpelling::Word), int(CSpelling::Hunspell)}) {
        const char *name = provider == CSpelling::Word ? "custom dictionary" : "personal list";
        // 100 lines of "wordN\r\n" make 790 bytes; 2000 lines make 18890 bytes, over 16 KiB
        // (16384).
        QTest::addRow("%s under 16 KiB", name) << provider << 100;
        QTest::addRow("%s over 16 KiB", name) << provider << 2000;
    }
}

// A word added while the list cannot grow: the list stays as it was, the failure is said
// once, naming the list, and the words stay accepted; the next write that can be made
// stores them all.
void TestSpelling::wordListOnAFullDisk()
{
    QFETCH(int, provider);
    QFETCH(int, words);
    // The Word provider's list is CUSTOM.DIC in the data folder; Hunspell's is the personal word
    // list.
    const QString list = provider == CSpelling::Word ? m_fixture.data.filePath(QStringLiteral("CUSTOM.DIC"))
                                                     : WordListFile::personalWordListPath();
    QByteArray before;
    for (int i = 0; i < words; ++i)
        before += "word" + QByteArray::number(i) + "\r\n";
    FULL_DISK_IN_CHILD(before.size() + 3);
    ScopedScriptedMessages messages;
    // Written before the Limit scope, so the baseline is on disk before writes are held back.
    writeFile(list, before);
    const QString text = QStringLiteral("Thiss is Tembu");
    {
        // Both adds happen inside this scope.
        FullDisk::Limit full;
        CSpelling spelling;
        spelling.init(provider, 1033);
        QVERIFY(spelling.Spell(text));
        spelling.AddToCustomDic(QStringLiteral("Thiss"));
        spelling.AddToCustomDic(QStringLiteral("Tembu"));
    }
    // The list is unchanged byte for byte, and the two failed adds made only one report between
    // them.
    QCOMPARE(readFile(list), before);
    QCOMPARE(FullDisk::reportsOf(messages.texts(), list).size(), 1);
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY2(messages.lastText().contains(QStringLiteral("CSpelling::AddWordToDict")), qPrintable(messages.lastText()));
    {
        CSpelling spelling;
        spelling.init(provider, 1033);
        // Outside the limit a fresh engine accepts both words, though neither was written.
        QVERIFY(!spelling.Spell(text));
        spelling.AddToCustomDic(QStringLiteral("Zorb"));
    }
    // The held words go out in the order they were added, before "Zorb".
    QCOMPARE(readFile(list), before + "Thiss\r\nTembu\r\nZorb\r\n");
    // The successful write adds no report.
    QCOMPARE(messages.texts().size(), 1);
}

void TestSpelling::wordListKeepsItsEncoding_data()
{
    QTest::addColumn<int>("provider");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QStringList>("held"); // the words the list holds before
    QTest::addColumn<QString>("word");
    QTest::addColumn<QByteArray>("after");
    const int hunspell = CSpelling::Hunspell;
    const int custom = CSpelling::Word;
    // Every sample word ends in "x"; the test requires the added word to be the first error Spell
    // finds, with every held word accepted from the list.
    const QString naive = QStringLiteral("naïvex");
    const QString greek = QStringLiteral("λόγοςx");
    const QByteArray greekUtf8 = greek.toUtf8();
    const QStringList zurich {QStringLiteral("Zürichx")};
    const QStringList zurichBern {QStringLiteral("Zürichx"), QStringLiteral("Bernx")};
    QTest::newRow("UTF-8, CR LF") << hunspell << QByteArray("Z\xc3\xbcrichx\r\n") << zurich << naive
                                  << QByteArray("Z\xc3\xbcrichx\r\nna\xc3\xafvex\r\n");
    QTest::newRow("UTF-8 with BOM, LF") << hunspell << QByteArray("\xef\xbb\xbfZ\xc3\xbcrichx\n") << zurich << greek
                                        << QByteArray("\xef\xbb\xbfZ\xc3\xbcrichx\n") + greekUtf8 + "\n";
    QTest::newRow("BOM alone") << hunspell << QByteArray("\xef\xbb\xbf") << QStringList() << naive
                               << QByteArray("\xef\xbb\xbfna\xc3\xafvex\r\n");
    // In rows named 1252, an ASCII word is appended as plain bytes without changing the list's
    // encoding.
    QTest::newRow("1252, ASCII word") << hunspell << QByteArray("Z\xfcrichx\r\n") << zurich << QStringLiteral("Plonkx")
                                      << QByteArray("Z\xfcrichx\r\nPlonkx\r\n");
    QTest::newRow("1252, word it holds") << hunspell << QByteArray("Z\xfcrichx\r\n") << zurich << naive
                                         << QByteArray("Z\xfcrichx\r\nna\xefvex\r\n");
    QTest::newRow("1252 LF, word of its upper codes") << hunspell << QByteArray("Z\xfcrichx\n") << zurich
                                                      << QStringLiteral("Œuvrex") << QByteArray("Z\xfcrichx\n\x8cuvrex\n");
    // CR-only line ends with no final line end: a CR is put after the last word before the new
    // one, which also ends with CR.
    QTest::newRow("1252 CR, no last line end") << hunspell << QByteArray("Z\xfcrichx\rStra\xdf" "ex")
                                               << QStringList {QStringLiteral("Zürichx"), QStringLiteral("Straßex")} << naive
                                               << QByteArray("Z\xfcrichx\rStra\xdf" "ex\rna\xefvex\r");
    // A word the code page cannot hold: the whole list becomes UTF-8, every word as it was.
    QTest::newRow("1252, word it cannot hold") << hunspell << QByteArray("Z\xfcrichx\r\nStra\xdf" "ex\r\n")
                                               << QStringList {QStringLiteral("Zürichx"), QStringLiteral("Straßex")} << greek
                                               << QByteArray("Z\xc3\xbcrichx\r\nStra\xc3\x9f" "ex\r\n") + greekUtf8 + "\r\n";
    QTest::newRow("1252 LF, word it cannot hold, no last line end")
        << hunspell << QByteArray("\x8auro\x9ex\nZ\xfcrichx") << QStringList {QStringLiteral("Šurožx"), QStringLiteral("Zürichx")}
        << greek << QByteArray("\xc5\xa0uro\xc5\xbex\nZ\xc3\xbcrichx\n") + greekUtf8 + "\n";
    QTest::newRow("custom dictionary, 1252, word it holds")
        << custom << QByteArray("Z\xfcrichx\r\n") << zurich << naive << QByteArray("Z\xfcrichx\r\nna\xefvex\r\n");
    QTest::newRow("custom dictionary, 1252, word it cannot hold")
        << custom << QByteArray("Z\xfcrichx\n") << zurich << greek << QByteArray("Z\xc3\xbcrichx\n") + greekUtf8 + "\n";

    // A UTF-8 mark in front of bytes that are not UTF-8: Windows-1252, the mark no letters. A
    // word the code page holds leaves the list without the mark that did not fit it; one that
    // it cannot hold makes the list UTF-8 whole, which the mark then fits.
    QTest::newRow("UTF-8 mark, then 1252, word it holds")
        << hunspell << QByteArray("\xef\xbb\xbfZ\xfcrichx\r\n") << zurich << naive << QByteArray("Z\xfcrichx\r\nna\xefvex\r\n");
    QTest::newRow("UTF-8 mark, then 1252, word it cannot hold")
        << hunspell << QByteArray("\xef\xbb\xbfZ\xfcrichx\r\n") << zurich << greek
        << QByteArray("\xef\xbb\xbfZ\xc3\xbcrichx\r\n") + greekUtf8 + "\r\n";
    QTest::newRow("custom dictionary, UTF-8 mark, then 1252")
        << custom << QByteArray("\xef\xbb\xbfZ\xfcrichx\n") << zurich << naive << QByteArray("Z\xfcrichx\nna\xefvex\n");

    // UTF-16 with its mark: the word in the same byte order and line end, after the list's
    // bytes as they were.
    const auto le = [](const QString &text) -> QByteArray { return QStringEncoder(QStringEncoder::Utf16LE)(text); };
    // le and be encode without a byte-order mark, so each row puts its mark in front by hand.
    const auto be = [](const QString &text) -> QByteArray { return QStringEncoder(QStringEncoder::Utf16BE)(text); };
    // A two-word list with CR LF line ends and the little-endian mark.
    const QByteArray leZurichBern = "\xff\xfe" + le(QStringLiteral("Zürichx\r\nBernx\r\n"));
    QTest::newRow("UTF-16 LE, CR LF") << hunspell << leZurichBern << zurichBern << naive
                                      << leZurichBern + le(QStringLiteral("naïvex\r\n"));
    QTest::newRow("UTF-16 BE, LF") << hunspell << "\xfe\xff" + be(QStringLiteral("Zürichx\nBernx\n")) << zurichBern << greek
                                   << "\xfe\xff" + be(QStringLiteral("Zürichx\nBernx\n") + greek + u'\n');
    // As with the single-byte rows, a missing final line end is supplied, in the list's own line
    // end, before the new word.
    QTest::newRow("UTF-16 LE, no last line end") << hunspell << "\xff\xfe" + le(QStringLiteral("Zürichx\r\nBernx"))
                                                 << zurichBern << naive
                                                 << "\xff\xfe" + le(QStringLiteral("Zürichx\r\nBernx\r\nnaïvex\r\n"));
    // With no line end to copy, CR LF is used, as in the UTF-8 "BOM alone" row.
    QTest::newRow("UTF-16 LE, mark alone") << hunspell << QByteArray("\xff\xfe") << QStringList() << naive
                                           << "\xff\xfe" + le(QStringLiteral("naïvex\r\n"));
    QTest::newRow("custom dictionary, UTF-16 LE") << custom << leZurichBern << zurichBern << naive
                                                  << leZurichBern + le(QStringLiteral("naïvex\r\n"));
    QTest::newRow("custom dictionary, UTF-16 BE, CR") << custom << "\xfe\xff" + be(QStringLiteral("Zürichx\rBernx\r"))
                                                      << zurichBern << greek
                                                      << "\xfe\xff" + be(QStringLiteral("Zürichx\rBernx\r") + greek + u'\r');
    // Damaged UTF-16: a last byte that is half a unit is not read and is left out when the
    // list is written (it would shift every unit after it); half a surrogate pair reads as
    // U+FFFD and stays in the list as it was.
    QTest::newRow("UTF-16 LE, odd byte count") << hunspell << leZurichBern + "B" << zurichBern << naive
                                               << leZurichBern + le(QStringLiteral("naïvex\r\n"));
    // Two lines each hold half a surrogate pair; the held column expects U+FFFD for each, and the
    // expected bytes keep both halves as they were.
    const QByteArray lone = "\xfe\xff" + be(QStringLiteral("Zürichx\r\n")) + QByteArray("\xd8\x3d", 2) + be(QStringLiteral("\r\n"))
                            + QByteArray("\xde\x00", 2) + be(QStringLiteral("\r\nBernx\r\n"));
    QTest::newRow("UTF-16 BE, lone surrogates")
        << hunspell << lone << QStringList {QStringLiteral("Zürichx"), QStringLiteral("\ufffd"), QStringLiteral("\ufffd"), QStringLiteral("Bernx")}
        << naive << lone + be(QStringLiteral("naïvex\r\n"));
}

// A word added to a list brought from another system: the list stays in one encoding (its
// own, or converted whole), keeps its line ends, and a fresh engine takes every word.
void TestSpelling::wordListKeepsItsEncoding()
{
    QFETCH(int, provider);
    QFETCH(QByteArray, before);
    QFETCH(QStringList, held);
    QFETCH(QString, word);
    QFETCH(QByteArray, after);
    ScopedScriptedMessages messages;
    const QString list = provider == CSpelling::Word ? m_fixture.data.filePath(QStringLiteral("CUSTOM.DIC"))
                                                     : WordListFile::personalWordListPath();
    writeFile(list, before);
    // The reading side is checked first: the prepared bytes must already give exactly the held
    // words.
    QCOMPARE(WordListFile::readLines(list), held);
    // The held words and the new one, separated by spaces.
    const QString text = (held + QStringList{word}).join(QLatin1Char(' ')).trimmed();
    {
        CSpelling spelling;
        spelling.init(provider, 1033);
        QVERIFY(spelling.Spell(text));
        // The first error's text (before the first "@") must be the new word, so every held word
        // was accepted.
        QCOMPARE(describe(*spelling.SpellingErrors()).section(QLatin1Char('@'), 0, 0), word);
        spelling.AddToCustomDic(word);
    }
    // Compared as spaced hex, so a mismatch prints readable bytes.
    QCOMPARE(readFile(list).toHex(' '), after.toHex(' '));
    // Reading back gives the held words plus the new one; in converted rows every earlier word
    // survives as it read.
    QCOMPARE(WordListFile::readLines(list), held + QStringList{word});
    CSpelling spelling;
    spelling.init(provider, 1033);
    // A fresh engine accepts every word, the new one included; on failure the errors it found are
    // printed.
    QVERIFY2(!spelling.Spell(text), qPrintable(describe(*spelling.SpellingErrors())));
    QVERIFY(messages.texts().isEmpty());
}

void TestSpelling::wordListWithAByteOrderMark_data()
{
    QTest::addColumn<int>("provider");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray utf16 = QStringEncoder(QStringEncoder::Utf16LE)(QStringLiteral("Zürichx\r\nBernx\r\n"));
    QTest::newRow("personal list, UTF-16 LE") << int(CSpelling::Hunspell) << "\xff\xfe" + utf16;
    QTest::newRow("custom dictionary, UTF-16 LE") << int(CSpelling::Word) << "\xff\xfe" + utf16;
    // The mark is followed by bytes that are not UTF-8, the case the encoding rows describe.
    QTest::newRow("personal list, UTF-8 mark, then 1252")
        << int(CSpelling::Hunspell) << QByteArray("\xef\xbb\xbfZ\xfcrichx\r\nBernx\r\n");
}

// A list another system wrote with a byte-order mark: its words are taken as they read.
void TestSpelling::wordListWithAByteOrderMark()
{
    QFETCH(int, provider);
    QFETCH(QByteArray, bytes);
    ScopedScriptedMessages messages;
    writeFile(provider == CSpelling::Word ? m_fixture.data.filePath(QStringLiteral("CUSTOM.DIC"))
                                          : WordListFile::personalWordListPath(),
              bytes);
    CSpelling spelling;
    spelling.init(provider, 1033);
    // Spell returning false means both listed words and the ordinary words were all accepted.
    QVERIFY2(!spelling.Spell(QStringLiteral("Zürichx and Bernx are here.")), qPrintable(describe(*spelling.SpellingErrors())));
    QVERIFY(messages.texts().isEmpty());
}

void TestSpelling::wordListInAFolderThatCannotBeMade_data()
{
    QTest::addColumn<int>("provider");
    QTest::addColumn<QString>("below");  // the data folder, below a plain file "blocker"
    QTest::addColumn<QString>("reason"); // after "the folder ... could not be made: "
    QTest::newRow("custom dictionary under a plain file") << int(CSpelling::Word) << "/data" << "Not a directory";
    QTest::newRow("personal list under a plain file") << int(CSpelling::Hunspell) << "/data" << "Not a directory";
    QTest::newRow("personal list two folders under a plain file")
        << int(CSpelling::Hunspell) << "/data/Murvane" << "Not a directory";
    // An empty suffix makes the data folder the plain file itself, so the reason differs.
    QTest::newRow("personal list, a plain file in the folder's place")
        << int(CSpelling::Hunspell) << "" << "File exists";
}

// The data folder cannot be made: the check runs without the list, Add says once which
// folder could not be made and why, and the word stays accepted for the run.
void TestSpelling::wordListInAFolderThatCannotBeMade()
{
    QFETCH(int, provider);
    QFETCH(QString, below);
    QFETCH(QString, reason);
    ScopedScriptedMessages messages;
    RememberedValues::resetReported();
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    // A plain file; every data path in these rows runs through it or is it.
    writeFile(blocker, "x");
    const QString folder = blocker + below;
    // Points the data folder into or at the plain file for this test only.
    qputenv("MURVANE_DATA_DIR", folder.toLocal8Bit());
    // The guard restores the fixture's folder at any exit, including an early return from a failed
    // QVERIFY, so later tests find their lists.
    const auto restore = qScopeGuard([this] { qputenv("MURVANE_DATA_DIR", m_fixture.data.path().toLocal8Bit()); });
    // The path the report is expected to name.
    const QString list = folder + (provider == CSpelling::Word ? QStringLiteral("/CUSTOM.DIC") : QStringLiteral("/persdict.dat"));
    {
        CSpelling spelling;
        spelling.init(provider, 1033);
        // The check itself still runs and finds "Thiss".
        QVERIFY(spelling.Spell(QStringLiteral("Thiss is it")));
        spelling.AddToCustomDic(QStringLiteral("Thiss"));
    }
    // Copied now, so anything the second instance reports is not counted.
    const QStringList texts = messages.texts();
    {
        CSpelling spelling;
        spelling.init(provider, 1033);
        // A fresh instance still accepts the word that could not be saved.
        QVERIFY(!spelling.Spell(QStringLiteral("Thiss is it")));
    }
    QCOMPARE(texts.size(), 1);
    QCOMPARE(FullDisk::reportsOf(texts, list).size(), 1);
    QVERIFY2(texts.at(0).contains(QStringLiteral("CSpelling::AddWordToDict")), qPrintable(texts.at(0)));
    // The first folder that could not be made is named.
    const QString said = QStringLiteral("could not be saved to \"%1\": the folder \"%2\" could not be made: %3) (error 75)")
                             .arg(list, blocker + below.section(QLatin1Char('/'), 0, 1), reason);
    QVERIFY2(texts.at(0).contains(said), qPrintable(texts.at(0)));
}

void TestSpelling::localesParsing_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("langId");
    QTest::addColumn<QString>("locale");
    // The first two lines are always headers: even the second line's 2057 entry is never returned
    // (see "second header not data").
    const QByteArray head = "Local name\tEnglish\tLocale\t1033\r\nHeader\tx\ten-xx\t2057\r\n";
    QTest::newRow("found") << head + "English\tEnglish\ten-gb\t2057\r\n" << 2057 << "en-gb";
    // 1033 appears only in the first header line, so nothing is found.
    QTest::newRow("headers are not data") << head + "Deutsch\tGerman\tde-de\t1031\r\n" << 1033 << "";
    QTest::newRow("second header not data") << head << 2057 << "";
    // A data line needs a non-empty fourth field; three fields or an empty fourth are skipped.
    QTest::newRow("three fields") << head + "English\tEnglish\ten-us\r\n" << 1033 << "";
    QTest::newRow("empty fourth field") << head + "English\tEnglish\ten-us\t\r\n" << 1033 << "";
    // Fields after the fourth are ignored.
    QTest::newRow("extra fields") << head + "English\tEnglish\ten-us\t1033\tmore\r\n" << 1033 << "en-us";
    // When two lines share a LangID, the first is returned.
    QTest::newRow("first of a LangID wins") << head + "A\tA\tfirst\t1031\r\nB\tB\tsecond\t1031\r\n" << 1031 << "first";
    QTest::newRow("LF line ends") << QByteArray("h1\nh2\nN\tE\tnl-nl\t1043\n") << 1043 << "nl-nl";
    // A byte that is not UTF-8 in the name field does not stop the locale from being read.
    QTest::newRow("Windows-1252 file") << QByteArray("h1\r\nh2\r\nFran\xe7" "ais\tFrench\tfr-fr\t1036\r\n") << 1036
                                       << "fr-fr";
    QTest::newRow("unknown") << head + "English\tEnglish\ten-gb\t2057\r\n" << 9999 << "";
    // An empty file gives an empty locale rather than an error.
    QTest::newRow("empty file") << QByteArray() << 2057 << "";
}

void TestSpelling::localesParsing()
{
    QFETCH(QByteArray, file);
    QFETCH(int, langId);
    QFETCH(QString, locale);
    const QString path = m_fixture.data.filePath(QStringLiteral("Locales.txt"));
    writeFile(path, file);
    // The two-argument form reads the file at the given path.
    QCOMPARE(LocaleTable::localeFromLangID(langId, path), locale);
}

void TestSpelling::shippedLocalesTable()
{
    // read() without a path reads the shipped table.
    const QVector<LocaleTable::Row> rows = LocaleTable::read();
    QVERIFY(rows.size() >= 80);
    QSet<qint32> ids;
    QSet<QString> locales;
    for (const LocaleTable::Row &row : rows) {
        // LangIDs must be unique; the row's key is printed on failure.
        QVERIFY2(!ids.contains(row.locale->LangID()), qPrintable(row.key));
        ids.insert(row.locale->LangID());
        locales.insert(row.locale->LCID());
        QVERIFY(!row.locale->LocalName().isEmpty());
    }
    // Locale codes that must be present in the shipped table.
    for (const char *l : {"en-gb", "en-us", "de-de", "fr-fr", "es-es", "pt-br", "ru-ru", "uk-ua", "he-il", "th-th",
                          "eo", "an-es", "kmr-latn", "nb-no", "nn-no", "sr-latn-rs", "gd-gb"})
        QVERIFY2(locales.contains(QLatin1String(l)), l);
    // The one-argument form uses the shipped table as well.
    QCOMPARE(LocaleTable::localeFromLangID(2057), QStringLiteral("en-gb"));
    QCOMPARE(LocaleTable::localeFromLangID(1033), QStringLiteral("en-us"));
}

void TestSpelling::facadeFallbacks_data()
{
    QTest::addColumn<int>("provider");
    QTest::addColumn<int>("langId");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("wordStarts");
    QTest::addColumn<int>("providerAfter");
    QTest::addColumn<int>("langIdAfter");
    QTest::addColumn<QString>("localeAfter");
    QTest::addColumn<QList<int>>("reports");
    QTest::addColumn<bool>("dictionaryLoaded");

    // Provider 0 is Word, 1 Hunspell, 2 the grammar service, 3 Ginger, 7 none known. LangID 0 with
    // Word becomes 2057, and no Hunspell dictionary is loaded.
    QTest::newRow("Word, LangID 0 means 2057") << 0 << 0 << "" << true << 0 << 2057 << "" << QList<int>{} << false;
    // Word cannot start: after one report (429) the facade falls back to Hunspell, taking the
    // locale for the LangID from Locales.txt.
    QTest::newRow("Word unavailable: Hunspell through Locales.txt")
        << 0 << 1033 << "" << false << 1 << 1033 << "en-us" << QList<int>{429} << true;
    QTest::newRow("Word unavailable, LangID 0") << 0 << 0 << "" << false << 1 << 2057 << "en-gb" << QList<int>{429}
                                                << true;
    // Fallback with a LangID the table lacks: no locale is found, a second report (5003) follows,
    // and no dictionary is loaded.
    QTest::newRow("Word unavailable, unknown LangID")
        << 0 << 9999 << "" << false << 1 << 9999 << "" << QList<int>{429, 5003} << false;
    QTest::newRow("Hunspell default locale") << 1 << 0 << "" << true << 1 << 0 << "en-gb" << QList<int>{} << true;
    QTest::newRow("Hunspell en-us") << 1 << 0 << "en-us" << true << 1 << 0 << "en-us" << QList<int>{} << true;
    // A locale with no dictionary reports 5003 but keeps the Hunspell provider.
    QTest::newRow("Hunspell missing pair") << 1 << 0 << "xx-yy" << true << 1 << 0 << "xx-yy" << QList<int>{5003}
                                           << false;
    QTest::newRow("grammar service default locale") << 2 << 0 << "" << true << 2 << 0 << "en-gb" << QList<int>{}
                                                    << true;
    // Ginger gets the default locale but loads no Hunspell dictionary.
    QTest::newRow("Ginger starts nothing") << 3 << 0 << "" << true << 3 << 0 << "en-gb" << QList<int>{} << false;
    // An unknown provider is kept as given, with report 5002 and no locale.
    QTest::newRow("unknown provider") << 7 << 0 << "" << true << 7 << 0 << "" << QList<int>{5002} << false;
}

void TestSpelling::facadeFallbacks()
{
    QFETCH(int, provider);
    QFETCH(int, langId);
    QFETCH(QString, locale);
    QFETCH(bool, wordStarts);
    QFETCH(int, providerAfter);
    QFETCH(int, langIdAfter);
    QFETCH(QString, localeAfter);
    QFETCH(QList<int>, reports);
    QFETCH(bool, dictionaryLoaded);

    int attempts = 0;
    // Only rows where Word cannot start install a factory; it counts calls and raises
    // errCannotCreate, which init must turn into a report rather than let through.
    if (!wordStarts) {
        WordAutomation::setFactory([&attempts]() -> WordAutomation::ApplicationPtr {
            ++attempts;
            Vb::raise(WordAutomation::errCannotCreate, QStringLiteral("Word.Application"));
        });
    }
    ScopedScriptedMessages messages;
    CSpelling spelling;
    spelling.init(provider, langId, locale);
    QCOMPARE(spelling.ProviderType(), providerAfter);
    QCOMPARE(spelling.langId(), langIdAfter);
    QCOMPARE(spelling.locale(), localeAfter);
    QCOMPARE(spelling.hunspellEngine() && spelling.hunspellEngine()->loaded(), dictionaryLoaded);
    // Starting Word is attempted once and not retried.
    QCOMPARE(attempts, wordStarts ? 0 : 1);

    // Reports are checked in order, each by its number.
    QCOMPARE(messages.texts().size(), reports.size());
    for (int i = 0; i < reports.size(); ++i)
        QVERIFY2(messages.texts().at(i).contains(QStringLiteral("(error %1)").arg(reports.at(i))),
                 qPrintable(messages.texts().at(i)));
    if (reports.contains(429)) {
        // The full text, built with errorReportText, names CSpelling::instantiateWord.
        QCOMPARE(messages.texts().first(),
                 Gen_Procs::errorReportText("CSpelling", "instantiateWord", "ActiveX component can't create object", 429));
    }
    if (reports.contains(5002))
        QVERIFY(messages.texts().first().contains("Unrecognised spelling provider (error 5002)\r\n in CSpelling::init"));
    if (reports.contains(5003)) {
        // The message names the locale if one was given, otherwise the LangID; the only 5003 row
        // without a locale uses 9999.
        const QString language = locale.isEmpty() ? QStringLiteral("the language 9999") : locale;
        QCOMPARE(messages.texts().last(),
                 Gen_Procs::errorReportText("CSpelling", "init",
                                            "Unable to initialise Hunspell provider (no dictionary is installed for "
                                                + language + ", so that language cannot be checked)",
                                            5003));
    }

    // Whatever started, a check runs (the grammar service's has its own tests); the unknown
    // provider, Ginger and an engine without a dictionary find nothing.
    if (providerAfter == 2)
        return;
    // "smal" and "tset" are both misspelled, so Word always finds something, and Hunspell only
    // when a dictionary was loaded.
    const bool expected = providerAfter == 0 || (providerAfter == 1 && dictionaryLoaded);
    QCOMPARE(spelling.Spell(QStringLiteral("A smal tset")), expected);
    // Finding nothing because nothing could check is a failure, not a finding.
    QCOMPARE(spelling.checkFailed(), !expected);
}

void TestSpelling::wordStandInChecksAndAddsWords()
{
    ScopedScriptedMessages messages;
    const QString custom = m_fixture.data.filePath(QStringLiteral("CUSTOM.DIC"));
    // Removed, so the add below must create CUSTOM.DIC itself.
    QFile::remove(custom);
    {
        CSpelling spelling;
        // No factory is installed here (cleanup cleared any), so init starts the default Word
        // application.
        spelling.init(CSpelling::Word, 1033);
        QCOMPARE(spelling.ProviderType(), 0);
        QVERIFY(spelling.Spell(QStringLiteral("The colour of Murvane")));
        // American English: "colour" is wrong; Word's errors carry the range text as Key.
        QCOMPARE(describe(*spelling.SpellingErrors()), QStringLiteral("colour@4-10|Murvane@14-21"));
        const CSpellingSuggestionsPtr s = spelling.SpellingErrors()->Item(1)->SpellingSuggestions();
        QVERIFY(s->Exists(QStringLiteral("color")));
        // Word suggestions are keyed by the error's range text, "colour".
        QCOMPARE(s->Item(1)->Key, QStringLiteral("colour"));
        spelling.AddToCustomDic(QStringLiteral("Murvane"));
        // The Word provider writes to CUSTOM.DIC in the data folder, with CR LF.
        QCOMPARE(readFile(custom), QByteArray("Murvane\r\n"));
    }
    CSpelling spelling;
    // With LangID -1 the whole sentence passes, "Murvane" included, read back from CUSTOM.DIC.
    spelling.init(CSpelling::Word, -1);
    QVERIFY(!spelling.Spell(QStringLiteral("The colour of Murvane")));
    QVERIFY(messages.texts().isEmpty());

    // The stand-in's language list answers from Locales.txt and the dictionaries found.
    HunspellWordApplication app;
    QVERIFY(app.languageIds().contains(2057));
    QVERIFY(app.language(2057).hasSpellingDictionary);
    QCOMPARE(app.language(2057).name, QStringLiteral("English (United Kingdom)"));
    // LangID 1169 may claim a dictionary only when /usr/share/hunspell/gd_GB.aff exists.
    QVERIFY(!app.language(1169).hasSpellingDictionary || QFile::exists("/usr/share/hunspell/gd_GB.aff"));
}

// The stand-in reports the second of two equal words with only spaces between them as an
// error without suggestions, as the word processor does; a misspelling keeps its own.
void TestSpelling::wordStandInRepeatedWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("errors");
    QTest::addColumn<QString>("suggested"); // "+" with suggestions, "-" without, per error
    QTest::newRow("second of two") << "over the the lazy" << "the@9-12" << "-";
    // The comparison ignores case: "The the" flags the second word.
    QTest::newRow("case does not count") << "The the end" << "the@4-7" << "-";
    QTest::newRow("several spaces") << "the   the" << "the@6-9" << "-";
    // With three in a row, the second and third are each flagged.
    QTest::newRow("three in a row") << "the the the" << "the@4-7|the@8-11" << "-|-";
    // The first "teh" is a misspelling with suggestions, the second a repeat without, and the
    // third follows a comma, so it is a misspelling again.
    QTest::newRow("a misspelling written twice, then once more")
        << "teh teh, teh" << "teh@0-3|teh@4-7|teh@9-12" << "+|-|+";
    // Only spaces make a repeat: punctuation, CR or a tab between the words, or a different word,
    // flags nothing.
    QTest::newRow("punctuation between") << "the, the" << "" << "";
    QTest::newRow("line break between") << "the\rthe" << "" << "";
    QTest::newRow("tab between") << "the\tthe" << "" << "";
    QTest::newRow("different words") << "the then" << "" << "";
}

void TestSpelling::wordStandInRepeatedWords()
{
    QFETCH(QString, text);
    QFETCH(QString, errors);
    QFETCH(QString, suggested);
    ScopedScriptedMessages messages;
    CSpelling spelling;
    // Runs on the default Word application with 2057.
    spelling.init(CSpelling::Word, 2057);
    QCOMPARE(spelling.Spell(text), !errors.isEmpty());
    QCOMPARE(describe(*spelling.SpellingErrors()), errors);
    QStringList marks;
    for (const CSpellingErrorPtr &e : *spelling.SpellingErrors()) {
        // Repeats are also type 1 with an empty description; they differ from misspellings only in
        // having no suggestions.
        QCOMPARE(e->errorType(), 1);
        QVERIFY(e->Description().isEmpty());
        marks << (e->SpellingSuggestions()->Count() > 0 ? QStringLiteral("+") : QStringLiteral("-"));
    }
    QCOMPARE(marks.join(QLatin1Char('|')), suggested);
    QVERIFY(messages.texts().isEmpty());
}

void TestSpelling::wordVanishingDuringCheckIsRaised()
{
    auto app = std::make_shared<FailingWordApplication>();
    // The application has no suggestions, so its document raises as soon as the check asks for
    // errors.
    WordAutomation::setFactory([app] { return app; });
    ScopedScriptedMessages messages;
    {
        CSpelling spelling;
        // init succeeds; the failure comes only with Spell.
        spelling.init(CSpelling::Word, 2057);
        try {
            spelling.Spell(QStringLiteral("Teh end"));
            QFAIL("no error");
        } catch (const VbError &e) {
            // The error is raised to the caller of Spell, not reported: number 462 with this
            // description, and no message text.
            QCOMPARE(e.number, 462);
            QCOMPARE(e.description, QStringLiteral("The remote server machine does not exist or is unavailable"));
        }
        QVERIFY(messages.texts().isEmpty());
    }
    QCOMPARE(app->quits, 1); // released with the CSpelling
}

void TestSpelling::wordSuggestionsDifferingInCaseAreIgnored()
{
    auto app = std::make_shared<FailingWordApplication>();
    // "the" and "THE" differ from "The" only in case and are dropped; the first casing and the
    // order are kept, giving "The", "Tea".
    app->suggestions = {QStringLiteral("The"), QStringLiteral("the"), QStringLiteral("Tea"), QStringLiteral("THE")};
    WordAutomation::setFactory([app] { return app; });
    ScopedScriptedMessages messages;
    CSpelling spelling;
    spelling.init(CSpelling::Word, 2057);
    QVERIFY(spelling.Spell(QStringLiteral("Teh end")));
    const CSpellingSuggestionsPtr s = spelling.SpellingErrors()->Item(1)->SpellingSuggestions();
    QCOMPARE(s->texts(), (QStringList{"The", "Tea"}));
    QVERIFY(messages.texts().isEmpty());
}

void TestSpelling::gingerChunks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("chunks"); // joined by "|"
    // The number of reports the rows expect.
    QTest::addColumn<int>("reports");
    // Each call cuts one whole bracketed group from the front of the text.
    QTest::newRow("groups in turn") << "{a}[b](c)" << "{a}|[b]|(c)" << 0;
    // After the nested group, "x" has no opening bracket: it comes back as the rest of the text
    // with one report.
    QTest::newRow("nested") << "{a:[1,{b}]}x" << "{a:[1,{b}]}|x" << 1;
    // Brackets inside quoted strings, including after an escaped quote, do not count.
    QTest::newRow("brackets in strings") << "{\"a)}\":\"\\\"]\"}" << "{\"a)}\":\"\\\"]\"}" << 0;
    // Text that does not open with a bracket comes back whole, with one report.
    QTest::newRow("no opening bracket") << "abc{d}" << "abc{d}" << 1;
    // A group that never closes comes back whole, with no report.
    QTest::newRow("never closes") << "{abc" << "{abc" << 0;
    // Comes back as one chunk, with no report.
    QTest::newRow("mismatched partner") << "{a]b}" << "{a]b}" << 0;
}

void TestSpelling::gingerChunks()
{
    QFETCH(QString, text);
    QFETCH(QString, chunks);
    QFETCH(int, reports);
    ScopedScriptedMessages messages;
    QStringList cut;
    // getChunk removes what it returns from text; the guard stops the loop after 100 calls if text
    // stops shrinking.
    for (int guard = 0; !text.isEmpty() && guard < 100; ++guard)
        cut << GingerReply::getChunk(text);
    // Every character must have been handed out.
    QVERIFY(text.isEmpty());
    QCOMPARE(cut.join(QLatin1Char('|')), chunks);
    QCOMPARE(messages.texts().size(), reports);
    if (reports)
        QVERIFY(messages.lastText().contains("Error parsing Ginger response: expected opening bracket, got '"));
}

void TestSpelling::gingerSaysItsServerDidNotRespond()
{
    // No request is made, so no reply comes: the check reports it and finds nothing.
    ScopedScriptedMessages messages;
    CSpelling spelling;
    spelling.init(CSpelling::Ginger);
    // Without a reply the check finds nothing and returns false, with a single 5007 report of this
    // exact text.
    QVERIFY(!spelling.Spell(QStringLiteral("Thsi is realy wrnog")));
    QCOMPARE(spelling.SpellingErrors()->Count(), 0);
    QCOMPARE(messages.texts(),
             QStringList {Gen_Procs::errorReportText("CSpelling", "Spell",
                                                     "The Ginger server did not respond (this build has no connection "
                                                     "to the Ginger service). Please try again later.",
                                                     5007)});

    // The reader of a reply.
    messages.clear();
    // A reply wrapped in a callback call parses to 1 with no report.
    QCOMPARE(GingerReply::parseGinger(QStringLiteral("cb({\"Corrections\":[],\"Sentences\":[]});")), 1);
    QVERIFY(messages.texts().isEmpty());
    // A space before the object is reported ("got ' '"), yet parsing still returns 1.
    QCOMPARE(GingerReply::parseGinger(QStringLiteral("cb( {\"a\":1} )")), 1); // reported, still ends
    QVERIFY(messages.lastText().contains("got ' '"));
    try {
        // A reply holding an "exception" key is raised as VbError 5011 from
        // CSpelling::parseGinger, with the JSON object as its description.
        GingerReply::parseGinger(QStringLiteral("cb({\"exception\":\"bad key\"});"));
        QFAIL("no error");
    } catch (const VbError &e) {
        QCOMPARE(e.number, 5011);
        QCOMPARE(e.source, QStringLiteral("CSpelling::parseGinger"));
        QCOMPARE(e.description, QStringLiteral("{\"exception\":\"bad key\"}"));
    }
}

// TestSpelling is declared with Q_OBJECT in this .cpp, so the generated test_spelling.moc must be
// included after it.
SPELLING_TEST_MAIN(TestSpelling)
#include "test_spelling.moc"
