/*
 * Drives the search engine CSearch through its simple, wildcard and regular-expression modes
 * against an in-memory text view owned by a RecordingSearchHost. Each slot checks what the engine
 * leaves behind: the text, the selection, the recorded messages, the direction changes the host
 * records, and the Find All entries. initTestCase points the settings store at a temporary
 * directory once, and init empties the host and the message record before every row, so rows never
 * see each other's state. Data slots pack options into letter flags that the test slot decodes
 * with contains(). The helpers flatten Find All results into comparable strings, and runRoad runs
 * one operation of a mode with fixed options, so rows can name a mode and a road as plain
 * integers.
 */
#include "search/engine/csearch.h"
#include "search/engine/searchactionsettings.h"

#include "core/platform/messages/messageservice.h"
#include "core/platform/settings/settingsstore.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// The only message text expected when a search finds nothing further. Rows compare it as the whole
// message list, so any extra message fails them.
const QString kNotFound = QStringLiteral("Text not found");
// The regular-expression mode gives this instead of kNotFound when a search from the start finds
// no match at all, as in the row "no match anywhere".
const QString kNowhere = QStringLiteral("Text not found anywhere in the document");
const QString CRLF = QStringLiteral("\r\n");

// "offset:length" of each Find All entry, joined by blanks.
QString hits(const FindAllResults &results)
{
    // Builds "offset:length" pairs in result order; entries at 0 and 3, both of length 2, give
    // "0:2 3:2". An empty result list joins to the empty string, which is what rows with no hits
    // expect.
    QStringList out;
    for (const FindAllEntry &e : results)
        out << QStringLiteral("%1:%2").arg(e.offset).arg(e.length);
    return out.join(QLatin1Char(' '));
}

// The "Line N: context" strings of the entries in result order, compared as a list so that both
// the count and the order of the entries are checked.
QStringList entryTexts(const FindAllResults &results)
{
    QStringList out;
    for (const FindAllEntry &e : results)
        out << e.text;
    return out;
}

} // namespace

// The engine on a text view in memory; messages are recorded, the dialog's direction choice
// and the results window are the recording host's.
class TestSearch : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every other slot, so the settings location is fixed before the engine reads
    // any setting.
    void initTestCase();
    // Runs before each row of every data-driven slot, not just once per slot.
    void init();

    // Each slot ending in _data fills the rows that QTest runs through the slot of the same name,
    // which reads the columns with QFETCH.
    void characterClasses();
    void specialChars_data();
    void specialChars();
    void invalidEscapeEndsOperations();

    void simpleSearch_data();
    void simpleSearch();
    void simpleFindAll_data();
    void simpleFindAll();
    void simpleFindAllContext();
    void simpleFindAllFarAndLongHits();
    void simpleReplace_data();
    void simpleReplace();
    void simpleReplaceAll_data();
    void simpleReplaceAll();

    void wildcardTranslation_data();
    void wildcardTranslation();
    void wildcardMissingBracket();
    void wildcardMatches_data();
    void wildcardMatches();
    void wildcardOperations();

    void regExpSearch_data();
    void regExpSearch();
    void regExpFindAll_data();
    void regExpFindAll();
    void regExpReplace_data();
    void regExpReplace();
    void regExpReplaceAll_data();
    void regExpReplaceAll();
    void regExpReplaceAfterNotFoundKeepsSelection();
    void badPatternChangesNothing();
    void patternErrorPosition_data();
    void patternErrorPosition();
    void runawayPatternChangesNothing();
    void sharedEngineUsesInstalledHost();
    void escapedCommaAndSpaceInEachMode_data();
    void escapedCommaAndSpaceInEachMode();
    void lineBreaksAlikeOnEveryRoad_data();
    void lineBreaksAlikeOnEveryRoad();
    void lineBreakEscapesWriteOneLineBreak_data();
    void lineBreakEscapesWriteOneLineBreak();
    void surrogateHalvesNeverSearchedOrWritten_data();
    void surrogateHalvesNeverSearchedOrWritten();

private:
    // Replaces the whole text of the host's view and sets its selection; the defaults leave a
    // caret at 0 with nothing selected.
    void setText(const QString &text, int selStart = 0, int selLength = 0);

    // Lives as long as the test object, so the directory the environment variables name keeps
    // existing through every slot and is removed when the object goes.
    QTemporaryDir m_dir;
    // Must be declared before m_engine: members are built in declaration order, and the engine is
    // built with this host's address.
    RecordingSearchHost m_host;
    // The engine under test, built on the recording host, so every operation reaches the host's
    // text view, direction record and results window record.
    CSearch m_engine{&m_host};
    // Records the messages the engine would show; the tests read them through shown(), texts() and
    // lastText(), and init empties the record before every row.
    ScopedScriptedMessages m_msgs;
};

void TestSearch::initTestCase()
{
    // Both the config and data locations go to the fresh temporary directory, so no stored setting
    // from elsewhere changes how the engine searches.
    qputenv("MURVANE_CONFIG_DIR", m_dir.path().toLocal8Bit());
    qputenv("MURVANE_DATA_DIR", m_dir.path().toLocal8Bit());
    // The store is a shared instance that may already have read its settings, so it is made to
    // read again from the new location.
    SettingsStore::instance().reload();
}

void TestSearch::init()
{
    // Empties the text view, the recorded directions and the results window record, so each row
    // starts from a blank host.
    m_host.clear();
    m_msgs.clear();
}

// A stored action cannot hold ", ": the escapes \u002C and \u0020 stand for it wherever the
// engine reads escapes, as the settings editor tells the user.
void TestSearch::escapedCommaAndSpaceInEachMode_data()
{
    // Three modes crossed with special characters off and on give six rows.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("special");
    for (int mode = 1; mode <= 3; ++mode) {
        for (const bool special : {false, true})
            QTest::addRow("mode %d, special characters %s", mode, special ? "on" : "off") << mode << special;
    }
}

void TestSearch::escapedCommaAndSpaceInEachMode()
{
    QFETCH(int, mode);
    QFETCH(bool, special);
    // The settings object is asked which box reads escapes for this mode and flag, so the expected
    // text follows its rule instead of repeating it per mode.
    SearchActionSettings s;
    s.mode = mode;
    s.specialChars = special;
    // Resets the text to "a, b, c" on every call, so the two checks below do not build on each
    // other, and returns the text left after the replace all. Every mode is run silent, so no
    // count message is recorded.
    const auto replaceAll = [&](const QString &find, const QString &replace) {
        setText(QStringLiteral("a, b, c"));
        if (mode == 1)
            m_engine.SimpleReplaceAll(find, replace, special, false, false, false, true);
        else if (mode == 2)
            m_engine.WildcardReplaceAll(find, replace, special, false, false, false, 4, QStringLiteral("."),
                                        QStringLiteral(","), true);
        else
            m_engine.RegExpReplaceAll(find, replace, false, false, true);
        return m_host.view().text();
    };
    // When the find box reads escapes, the escapes turn into ", " and both are replaced, giving
    // "a+b+c"; otherwise the literal backslash text occurs nowhere and the text stays as it was.
    QCOMPARE(replaceAll(QStringLiteral("\\u002C\\u0020"), QStringLiteral("+")),
             s.findReadsEscapes() ? QStringLiteral("a+b+c") : QStringLiteral("a, b, c"));
    // The escape stands for a semicolon when the replace box reads escapes; otherwise the six
    // characters are written as typed after each comma.
    QCOMPARE(replaceAll(QStringLiteral(","), QStringLiteral("\\u003B")),
             s.replaceReadsEscapes() ? QStringLiteral("a; b; c") : QStringLiteral("a\\u003B b\\u003B c"));
    // The replaces ran silent and no escape was refused, so nothing at all was reported.
    QVERIFY(m_msgs.shown().isEmpty());
}

void TestSearch::setText(const QString &text, int selStart, int selLength)
{
    // Setting the text first and then selecting keeps the selection within the new text.
    m_host.view().setText(text);
    m_host.view().select(selStart, selLength);
}

// ---------------------------------------------------------------------------------------------

void TestSearch::characterClasses()
{
    // The engine's capital and small letter lists, which the wildcard classes embed; the checks
    // below pin their order and their content.
    const QString upper = m_engine.SEARCH_CHARS_UPPER();
    const QString lower = m_engine.SEARCH_CHARS_LOWER();
    // The ASCII letters come first, in alphabetical order.
    QVERIFY(upper.startsWith(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")));
    QVERIFY(lower.startsWith(QStringLiteral("abcdefghijklmnopqrstuvwxyz")));
    // Windows-1252 letters above 127, in code order: Š (138) comes before À (192).
    QVERIFY(upper.indexOf(QChar(0x0160)) > 0 && upper.indexOf(QChar(0x0160)) < upper.indexOf(QChar(0x00C0)));
    QVERIFY(upper.contains(QChar(0x0178))); // Ÿ
    QVERIFY(lower.contains(QChar(0x00DF)) && lower.contains(QChar(0x00FF)) && lower.contains(QChar(0x0192)));
    // Letters without case (ª, º) are in neither; signs (×, ÷) are no letters.
    for (QChar c : {QChar(0x00AA), QChar(0x00BA), QChar(0x00D7), QChar(0x00F7)})
        QVERIFY(!upper.contains(c) && !lower.contains(c));
    // The letter class is the capitals followed by the small letters, in that order, which is the
    // exact text the wildcard translations put in their brackets.
    QCOMPARE(m_engine.SEARCH_CHARS_ALPHA(), upper + lower);
    // The word class adds digits and the underscore after the letters.
    QCOMPARE(m_engine.SEARCH_CHARS_WORD(), upper + lower + QStringLiteral("0123456789_"));
    const QString punct = m_engine.SEARCH_CHARS_PUNCTUATION();
    // Exactly 33 characters, from the hyphen at the start to the inverted marks at the end.
    QCOMPARE(punct.size(), 33);
    QVERIFY(punct.startsWith(QStringLiteral("-!\"#")) && punct.endsWith(QStringLiteral("~\u00A1\u00BF")));
}

void TestSearch::specialChars_data()
{
    // Escaped text, whether a line break escape writes CR LF (true) or LF alone (false), and the
    // expected translation.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("crlf");
    QTest::addColumn<QString>("expected");
    QTest::newRow("tab") << "a\\tb" << true << "a\tb";
    QTest::newRow("line break CR LF") << "a\\nb" << true << "a\r\nb";
    QTest::newRow("line break LF") << "a\\nb" << false << "a\nb";
    // The source literal is backslash, backslash, t: the escaped backslash gives one backslash, so
    // the result is the two characters backslash and t, not a tab.
    QTest::newRow("escaped backslash") << "\\\\t" << true << "\\t";
    // Both x and X start a hex escape, and hex digits are read in either case.
    QTest::newRow("hex either case") << "\\x41\\X42\\x4a" << true << "ABJ";
    QTest::newRow("unicode") << "\\u00e9\\U20AC" << true << QString::fromUtf8("\xC3\xA9\xE2\x82\xAC");
    QTest::newRow("high code unit") << "\\uFFFD" << true << QString(QChar(0xFFFD));
    // Only the listed escapes are translated; an unknown escape letter stays as typed, backslash
    // included.
    QTest::newRow("capital N and T are no escapes") << "\\N\\T" << true << "\\N\\T";
    // A hex escape with one digit at the end of the text is still read, giving character 4 after
    // the a.
    QTest::newRow("short hex at the end") << "a\\x4" << true << QStringLiteral("a") + QChar(4);
    // The row expects "A": the backslash written by the hex escape is read together with the
    // following u0041 as a unicode escape.
    QTest::newRow("hex makes a backslash for unicode") << "\\x5Cu0041" << true << "A";
}

void TestSearch::specialChars()
{
    QFETCH(QString, text);
    QFETCH(bool, crlf);
    QFETCH(QString, expected);
    // Starts false, so the check below shows that the call set it.
    bool ok = false;
    // A static call; it returns the translation and reports through ok whether every escape was
    // valid.
    QCOMPARE(CSearch::translateSpecialChars(text, crlf, &ok), expected);
    QVERIFY(ok);
    QVERIFY(m_msgs.shown().isEmpty());
}

// An invalid escape is reported once and ends the operation (nothing found, nothing listed,
// nothing replaced, no "Text not found").
void TestSearch::invalidEscapeEndsOperations()
{
    // Starts true, so a false afterwards shows that the call cleared it.
    bool ok = true;
    // G is no hex digit, so the translation gives an empty string, clears ok and shows one message
    // naming the escape and error 512.
    QCOMPARE(CSearch::translateSpecialChars(QStringLiteral("\\x4G"), true, &ok), QString());
    QVERIFY(!ok);
    QCOMPARE(m_msgs.shown().size(), 1);
    QVERIFY(m_msgs.lastText().contains(QStringLiteral("Invalid hex in \\x4G (error 512)")));
    QVERIFY(m_msgs.lastText().contains(QStringLiteral("CSearch::replaceHex")));
    // A hex escape with no digit at all at the end is an error (13), unlike the one-digit escape
    // that specialChars accepts.
    CSearch::translateSpecialChars(QStringLiteral("ab\\x"), true, &ok);
    QVERIFY(!ok);
    QVERIFY(m_msgs.lastText().contains(QStringLiteral("(error 13)")));

    // A selection of 1 and 2 lets the checks below show that the refused operations left it alone.
    setText(QStringLiteral("abc abc"), 1, 2);
    // Drops the two messages above, so exactly one message per operation is counted.
    m_msgs.clear();
    // Each of the next six operations carries an invalid escape, in the search text or in the
    // replacement; the search itself returns false.
    QVERIFY(!m_engine.SimpleSearch(QStringLiteral("\\xZZ"), true, false, true, false, false, false));
    m_engine.SimpleFindAll(QStringLiteral("\\xZZ"), true, false, false);
    m_engine.SimpleReplace(QStringLiteral("b"), QStringLiteral("\\uQ"), true, false, true, false, false, false, false, true);
    m_engine.SimpleReplaceAll(QStringLiteral("b"), QStringLiteral("\\uQ"), true, false, false, false, false);
    // In the regular-expression mode the replacement's escapes are translated too, so a bare hex
    // escape there is refused like the others.
    m_engine.RegExpReplaceAll(QStringLiteral("b"), QStringLiteral("\\x"), false, false, false);
    m_engine.RegExpReplace(QStringLiteral("b"), QStringLiteral("\\x"), false, false, false, false, true);
    // Six operations, six messages: none of them adds "Text not found" or a count of replacements.
    QCOMPARE(m_msgs.shown().size(), 6);
    // The unicode escapes are reported under the same routine name as the hex ones.
    for (const QString &t : m_msgs.texts())
        QVERIFY2(t.contains(QStringLiteral("CSearch::replaceHex")), qPrintable(t));
    QCOMPARE(m_host.view().text(), QStringLiteral("abc abc"));
    QCOMPARE(m_host.view().selStart(), 1);
    QCOMPARE(m_host.view().selLength(), 2);
    // Find All stopped before opening its results window.
    QCOMPARE(m_host.timesShown(), 0);
}

// ---------------------------------------------------------------------------------------------
// Simple mode

void TestSearch::simpleSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("flags"); // S special, U up, D down, F from start, C case, W whole
    QTest::addColumn<int>("expStart");  // -1: not found
    QTest::addColumn<int>("expLength");

    // In "aaa" with "aa" selected from 0, Down finds the overlapping hit at 1, one past the start
    // of the selection rather than after its end.
    QTest::newRow("overlapping next") << "aaa" << 0 << 2 << "aa" << "D" << 1 << 2;
    // With only a caret at 3, a hit that begins at the caret itself is found.
    QTest::newRow("from the caret itself") << "ab ab" << 3 << 0 << "ab" << "D" << 3 << 2;
    // Up searches before the selection: with the second b selected at 2, the hit at 1 is taken.
    QTest::newRow("up before selection") << "xbb" << 2 << 1 << "b" << "U" << 1 << 1;
    // Up from a caret at 0 has no text before it, so nothing is found.
    QTest::newRow("up finds nothing at start") << "bxx" << 0 << 0 << "b" << "U" << -1 << 0;
    // Searching up from the end, the "cat" inside "concat" at 7 fails the whole-word test and is
    // passed over; the one at 0 is taken.
    QTest::newRow("up skips failed whole word") << "cat concat x" << 12 << 0 << "cat" << "UW" << 0 << 3;
    // A whole-word search finds nothing when every occurrence sits inside a longer word.
    QTest::newRow("whole word not in a word") << "concatenate" << 0 << 0 << "cat" << "FW" << -1 << 0;
    // The dot after the second cat counts as a word end, so the hit is at 7 and the "cat" inside
    // "concat" is passed over.
    QTest::newRow("whole word before a dot") << "concat cat." << 0 << 0 << "cat" << "FW" << 7 << 3;
    // The search text starts with a hyphen, so the letter before it does not break the whole-word
    // rule: the hit is 1:4.
    QTest::newRow("hyphen needs no boundary") << "a-cat" << 0 << 0 << "-cat" << "FW" << 1 << 4;
    QTest::newRow("case-free") << "xABC" << 0 << 0 << "abc" << "F" << 1 << 3;
    QTest::newRow("match case") << "ABC abc" << 0 << 0 << "abc" << "FC" << 4 << 3;
    // With S the \t escape becomes a tab, found at 1.
    QTest::newRow("tab") << "a\tb" << 0 << 0 << "\\t" << "FS" << 1 << 1;
    // With S the \n escape becomes CR LF, so the hit is two characters long.
    QTest::newRow("line break is CR LF") << "a\r\nb" << 0 << 0 << "\\n" << "FS" << 1 << 2;
    // The escaped backslash leaves a backslash followed by t, which is found as two characters at
    // 1.
    QTest::newRow("backslash t") << "x\\ty" << 0 << 0 << "\\\\t" << "FS" << 1 << 2;
    QTest::newRow("hex") << "bA" << 0 << 0 << "\\x41" << "FSC" << 1 << 1;
    QTest::newRow("hex capital X") << "bA" << 0 << 0 << "\\X41" << "FSC" << 1 << 1;
    // \N is not translated, so the search looks for the backslash and the N as typed.
    QTest::newRow("backslash N") << "a\\Nb" << 0 << 0 << "\\N" << "FS" << 1 << 2;
    // Without U, D or F no direction is given, and the search finds nothing even though "b" is in
    // the text.
    QTest::newRow("no direction") << "abc" << 0 << 0 << "b" << "" << -1 << 0;
    // With the c selected at 2, no b follows it going down.
    QTest::newRow("not found down") << "abc" << 2 << 1 << "b" << "D" << -1 << 0;
}

void TestSearch::simpleSearch()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, search);
    QFETCH(QString, flags);
    QFETCH(int, expStart);
    QFETCH(int, expLength);
    setText(text, selStart, selLength);
    // Each flag letter present in the row turns on its argument; letters the call does not take
    // are ignored.
    const bool found = m_engine.SimpleSearch(search, flags.contains('S'), flags.contains('U'), flags.contains('D'),
                                             flags.contains('F'), flags.contains('C'), flags.contains('W'));
    // A negative expected start means the row expects no hit.
    QCOMPARE(found, expStart >= 0);
    if (found) {
        QCOMPARE(m_host.view().selStart(), expStart);
        QCOMPARE(m_host.view().selLength(), expLength);
        QVERIFY(m_msgs.shown().isEmpty());
        // A search from the start that finds a hit moves the dialog to Down.
        QCOMPARE(m_host.directions(),
                 flags.contains('F') ? QVector<SearchDirection>{SearchDirection::Down} : QVector<SearchDirection>{});
    } else {
        // A failed search leaves the selection exactly as it was set.
        QCOMPARE(m_host.view().selStart(), selStart);
        QCOMPARE(m_host.view().selLength(), selLength);
        // The message is the only one recorded, with the text compared whole.
        QCOMPARE(m_msgs.texts(), QStringList{kNotFound});
        QCOMPARE(m_msgs.shown().first().icon, Msg::Icon::Information);
        // Not finding anything sets the dialog to FromStart, so the next press searches from the
        // top.
        QCOMPARE(m_host.directions(), QVector<SearchDirection>{SearchDirection::FromStart});
    }
}

void TestSearch::simpleFindAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("hits");

    // The heading gives the count and uses "results" for any count other than 1.
    QTest::newRow("two on one line") << "ab ab" << "ab" << "" << "2 results found for ab"
                                     << QStringList{"Line 1: ab ab", "Line 1: ab ab"} << "0:2 3:2";
    QTest::newRow("none") << "xyz" << "ab" << "" << "0 results found for ab" << QStringList{} << "";
    QTest::newRow("one") << "xaby" << "ab" << "" << "1 result found for ab" << QStringList{"Line 1: xaby"} << "1:2";
    // Overlapping hits are both listed: "aa" at 0 and at 1 in "aaa".
    QTest::newRow("overlapping") << "aaa" << "aa" << "" << "2 results found for aa"
                                 << QStringList{"Line 1: aaa", "Line 1: aaa"} << "0:2 1:2";
    QTest::newRow("lines") << "a\r\nb\r\n\r\nab" << "b" << "" << "2 results found for b"
                           << QStringList{"Line 2: b", "Line 4: ab"} << "3:1 9:1";
    QTest::newRow("whole words only") << "cat concat cat" << "cat" << "W" << "2 results found for cat"
                                      << QStringList{"Line 1: cat concat cat", "Line 1: cat concat cat"}
                                      << "0:3 11:3";
    // The heading shows the translated search text, the tab itself, not the escape.
    QTest::newRow("heading shows translated text") << "a\tb" << "\\t" << "S" << "1 result found for \t"
                                                   << QStringList{"Line 1: a\tb"} << "1:1";
    QTest::newRow("hit over a line break counts on next line") << "ab\r\ncd" << "\\nc" << "S"
                                                               << "1 result found for \r\nc"
                                                               << QStringList{"Line 2: \ncd"} << "2:3";
}

void TestSearch::simpleFindAll()
{
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(QString, flags);
    QFETCH(QString, heading);
    QFETCH(QStringList, entries);
    QFETCH(QString, hits);
    setText(text);
    m_engine.SimpleFindAll(search, flags.contains('S'), flags.contains('C'), flags.contains('W'));
    // Simple Find All opens the results window itself, once per call.
    QCOMPARE(m_host.timesShown(), 1);
    QCOMPARE(m_host.heading(), heading);
    QCOMPARE(entryTexts(m_host.results()), entries);
    // The QFETCH local named hits hides the helper; the leading :: reaches the helper in the
    // unnamed namespace.
    QCOMPARE(::hits(m_host.results()), hits);
    QVERIFY(m_msgs.shown().isEmpty());

    // An empty search text shows no window.
    m_host.clear();
    // Called after clear(), so a window shown here would be counted from 0.
    m_engine.SimpleFindAll(QString(), false, false, false);
    QCOMPARE(m_host.timesShown(), 0);
}

void TestSearch::simpleFindAllContext()
{
    // 31 characters before the hit and 36 after it, both more than the 25 kept on each side.
    const QString before = QStringLiteral("0123456789012345678901234567890"); // 31 characters
    const QString after = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    setText(before + QStringLiteral("HIT") + after);
    // Case is matched here, so only "HIT" in capitals is a hit.
    m_engine.SimpleFindAll(QStringLiteral("HIT"), false, true, false);
    // 25 characters before the hit and 25 after it.
    QCOMPARE(entryTexts(m_host.results()),
             QStringList{QStringLiteral("Line 1: ") + before.right(25) + QStringLiteral("HIT") + after.left(25)});

    // A line break within those 25 cuts the context on either side.
    setText(QStringLiteral("first line\r\nab HIT cd\r\nlast"));
    // The hit's line is "ab HIT cd", with fewer than 25 characters on either side before a line
    // break.
    m_engine.SimpleFindAll(QStringLiteral("HIT"), false, true, false);
    QCOMPARE(entryTexts(m_host.results()), QStringList{QStringLiteral("Line 2: ab HIT cd")});
}

// Entries keep offset and length apart: hits far into the text or longer than 9,999
// characters select exactly.
void TestSearch::simpleFindAllFarAndLongHits()
{
    // 12,000 characters, more than the 9,999 the comment above names.
    const QString longHit(12000, QLatin1Char('x'));
    // 250,000 dots put "needle" at 250000; one dot follows at 250006, and the run of x starts at
    // 250007.
    setText(QString(250000, QLatin1Char('.')) + QStringLiteral("needle") + QLatin1Char('.') + longHit);
    m_engine.SimpleFindAll(QStringLiteral("needle"), false, false, false);
    QCOMPARE(hits(m_host.results()), QStringLiteral("250000:6"));
    m_engine.SimpleFindAll(longHit, false, false, false);
    // The search text is the whole run of x, which occurs only once, so the one entry is
    // 250007:12000.
    QCOMPARE(hits(m_host.results()), QStringLiteral("250007:12000"));
    QVERIFY(m_msgs.shown().isEmpty());
}

void TestSearch::simpleReplace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("flags"); // as in simpleSearch, plus M smart, N replace now
    QTest::addColumn<QString>("expText");
    QTest::addColumn<int>("expStart");
    QTest::addColumn<int>("expLength");
    QTest::addColumn<QStringList>("messages");

    // The selection already equals the search text, so it is replaced and the new text, three
    // characters long, is selected in its place.
    QTest::newRow("selection is the search text") << "a cat" << 2 << 3 << "cat" << "dog" << "D" << "a dog" << 2 << 3
                                                  << QStringList{};
    // The selection is compared with the search text without regard to case, so "CAT" counts as a
    // match and is replaced.
    QTest::newRow("selection equal without regard to case") << "a CAT" << 2 << 3 << "cat" << "dog" << "D"
                                                            << "a dog" << 2 << 3 << QStringList{};
    // Smart replace copies the case of the replaced text: a capital first letter gives "Dog".
    QTest::newRow("smart capital") << "a Cat" << 2 << 3 << "cat" << "dog" << "DM" << "a Dog" << 2 << 3
                                   << QStringList{};
    QTest::newRow("smart all capitals") << "a CAT" << 2 << 3 << "cat" << "dog" << "DM" << "a DOG" << 2 << 3
                                        << QStringList{};
    // No match is selected, so Replace only selects the first hit and changes nothing.
    QTest::newRow("first finds") << "cat cat" << 0 << 0 << "cat" << "dog" << "D" << "cat cat" << 0 << 3
                                 << QStringList{};
    // With N the next hit is found and replaced in one press, and the new "doggy" is selected at
    // 2:5.
    QTest::newRow("replace now") << "x cat" << 0 << 0 << "cat" << "doggy" << "DN" << "x doggy" << 2 << 5
                                 << QStringList{};
    // The only cat starts at 2, before the caret at 3, so nothing is found, the caret stays and
    // the text is unchanged.
    QTest::newRow("nothing found") << "x cat" << 3 << 0 << "cat" << "dog" << "DN" << "x cat" << 3 << 0
                                   << QStringList{kNotFound};
    // With S and from the start, the CR LF at 1 is found and replaced by a tab, which is then
    // selected as 1:1.
    QTest::newRow("special characters") << "a\r\nb" << 0 << 0 << "\\n" << "\\t" << "FSN" << "a\tb" << 1 << 1
                                        << QStringList{};
}

void TestSearch::simpleReplace()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, search);
    QFETCH(QString, replacement);
    QFETCH(QString, flags);
    QFETCH(QString, expText);
    QFETCH(int, expStart);
    QFETCH(int, expLength);
    QFETCH(QStringList, messages);
    setText(text, selStart, selLength);
    // Decodes the flag letters in the call's order: special, up, down, from start, case, whole,
    // smart, replace now.
    m_engine.SimpleReplace(search, replacement, flags.contains('S'), flags.contains('U'), flags.contains('D'),
                           flags.contains('F'), flags.contains('C'), flags.contains('W'), flags.contains('M'),
                           flags.contains('N'));
    QCOMPARE(m_host.view().text(), expText);
    QCOMPARE(m_host.view().selStart(), expStart);
    QCOMPARE(m_host.view().selLength(), expLength);
    QCOMPARE(m_msgs.texts(), messages);
}

void TestSearch::simpleReplaceAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("flags"); // S special, C case, W whole, M smart, Q silent
    QTest::addColumn<QString>("expText");
    QTest::addColumn<QStringList>("messages");

    // The inserted "aa" is not searched again: three hits give six letters, not an endless loop.
    QTest::newRow("inserted text not searched again") << "aaa" << "a" << "aa" << "" << "aaaaaa"
                                                      << QStringList{"3 strings replaced"};
    // With no hit a count of 0 is still reported.
    QTest::newRow("nothing found") << "xyz" << "a" << "b" << "" << "xyz" << QStringList{"0 strings replaced"};
    QTest::newRow("one") << "xyz" << "y" << "Y" << "" << "xYz" << QStringList{"1 string replaced"};
    // Q suppresses the count message, so no message at all is recorded.
    QTest::newRow("silent") << "xyz" << "y" << "Y" << "Q" << "xYz" << QStringList{};
    // An empty replacement deletes each hit: "a b a" becomes " b " with a count of 2.
    QTest::newRow("empty replacement ends") << "a b a" << "a" << "" << "" << " b " << QStringList{"2 strings replaced"};
    // Smart replace follows each hit's own case, so the three hits give three different forms of
    // "dog".
    QTest::newRow("smart") << "Cat cat CAT" << "cat" << "dog" << "M" << "Dog dog DOG"
                           << QStringList{"3 strings replaced"};
    QTest::newRow("match case") << "Cat cat" << "cat" << "dog" << "C" << "Cat dog" << QStringList{"1 string replaced"};
    // "concat" and "cats" hold "cat" inside a longer word and are left alone.
    QTest::newRow("whole words") << "cat concat cats cat" << "cat" << "dog" << "W" << "dog concat cats dog"
                                 << QStringList{"2 strings replaced"};
    // The test before a hit looks at the text as already changed: after "a." became "x", the
    // next "a." follows a letter.
    QTest::newRow("whole words see the new text") << "a.a." << "a." << "x" << "W" << "xa."
                                                  << QStringList{"1 string replaced"};
    // Each CR LF, read from \n with S, is replaced by a tab.
    QTest::newRow("special characters") << "a\r\nb\r\nc" << "\\n" << "\\t" << "S" << "a\tb\tc"
                                        << QStringList{"2 strings replaced"};
    // A \n escape in the replacement writes CR LF.
    QTest::newRow("line breaks inserted") << "a,b" << "," << "\\n" << "S" << "a\r\nb" << QStringList{"1 string replaced"};
    // An empty search text ends the operation without a count message.
    QTest::newRow("empty search does nothing") << "abc" << "" << "x" << "" << "abc" << QStringList{};
}

void TestSearch::simpleReplaceAll()
{
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(QString, replacement);
    QFETCH(QString, flags);
    QFETCH(QString, expText);
    QFETCH(QStringList, messages);
    // A selection at 1 lets the check below tell whether the text was written.
    setText(text, 1, 1);
    m_engine.SimpleReplaceAll(search, replacement, flags.contains('S'), flags.contains('C'), flags.contains('W'),
                              flags.contains('M'), flags.contains('Q'));
    QCOMPARE(m_host.view().text(), expText);
    QCOMPARE(m_msgs.texts(), messages);
    if (expText != text)
        QCOMPARE(m_host.view().selStart(), 0); // the text was written: the caret is at its start
    else
        QCOMPARE(m_host.view().selStart(), 1);
}

// ---------------------------------------------------------------------------------------------
// Wildcard mode

void TestSearch::wildcardTranslation_data()
{
    // Letters in the engine's order, which the expected translations embed in their brackets.
    const QString letters = m_engine.SEARCH_CHARS_ALPHA();
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("special");
    QTest::addColumn<bool>("whole");
    // The position choice, as the rows show: 0 start of word, 1 end of word, 2 start of line, 3
    // end of line, 4 no position.
    QTest::addColumn<int>("anchor");
    QTest::addColumn<QString>("thousands");
    QTest::addColumn<QString>("expected");

    // Every wildcard becomes a capture group, so $1, $2 and so on in a replacement refer to the
    // wildcards in order.
    QTest::newRow("any one") << "a?c" << false << false << 4 << "," << "a(.)c";
    // A run of any characters is lazy, so it takes as little as the rest of the pattern allows.
    QTest::newRow("dot plus") << "a.+c" << false << false << 4 << "," << "a(.+?)c";
    QTest::newRow("asterisk") << "a*c" << false << false << 4 << "," << "a(.*?)c";
    const QString word = m_engine.SEARCH_CHARS_WORD();
    // A run of letters, unlike a run of any characters, is greedy.
    QTest::newRow("letters run") << "&+" << false << false << 4 << "," << "([" + letters + "]+)";
    // & followed by * is a run of zero or more letters; the lone & is one letter, each in its own
    // group.
    QTest::newRow("letters any run, one letter") << "&*&" << false << false << 4 << ","
                                                 << "([" + letters + "]*)([" + letters + "])";
    // For word characters a run with * is lazy and a run with + is greedy; the single one has no
    // quantifier.
    QTest::newRow("word characters") << "!*!+!" << false << false << 4 << ","
                                     << "([" + word + "]*?)([" + word + "]+)([" + word + "])";
    // ?* and .* both become (.*?), and ?+ becomes (.+?).
    QTest::newRow("any character runs") << "?*.*?+" << false << false << 4 << "," << "(.*?)(.*?)(.+?)";
    // A + that follows no wildcard still stands for a lazy run of one or more characters.
    QTest::newRow("plus alone") << "a+" << false << false << 4 << "," << "a(.+?)";
    QTest::newRow("white space run") << "~*" << false << false << 4 << "," << "(\\s*)";
    // @ is a word: a letter, then word characters, where an apostrophe or hyphen may appear only
    // when a word character follows it.
    QTest::newRow("word") << "@" << false << false << 4 << ","
                          << "([" + letters + "](?:[" + word + "]|['-][" + word + "])*)";
    QTest::newRow("word, then more") << "@;" << false << false << 4 << ","
                                     << "([" + letters + "](?:[" + word + "]|['-][" + word + "])*);";
    QTest::newRow("word after the start") << "x@" << false << false << 4 << ","
                                          << "x([" + letters + "](?:[" + word + "]|['-][" + word + "])*)";
    // Escaped wildcard characters stay escaped, so the regular expression matches them literally.
    QTest::newRow("escaped wildcard characters") << "\\!\\.\\?\\+\\#\\%\\~\\@\\^\\]" << false << false << 4 << ","
                                                 << "\\!\\.\\?\\+\\#\\%\\~\\@\\^\\]";
    // Characters that have a meaning in a regular expression but none in the wildcard language are
    // escaped.
    QTest::newRow("characters of the expression syntax") << "^{a|b}" << false << false << 4 << ","
                                                         << "\\^\\{a\\|b\\}";
    // With special characters on, \n and the unicode escape are passed through for the regular
    // expression to read.
    QTest::newRow("line break and unicode with special") << "\\n\\u00e9" << true << false << 4 << ","
                                                         << "\\n\\u00e9";
    QTest::newRow("digits") << "%+%*%" << false << false << 4 << "," << "([0-9]+)([0-9]*)([0-9])";
    QTest::newRow("white space") << "~+~" << false << false << 4 << "," << "(\\s+)(\\s)";
    QTest::newRow("bracket plus") << "[aeiou]+" << false << false << 4 << "," << "([aeiou]+)";
    QTest::newRow("bracket asterisk") << "[0-9]*" << false << false << 4 << "," << "([0-9]*)";
    // A bracket class with no quantifier after it is still wrapped in a group.
    QTest::newRow("bracket alone") << "[^ab]x" << false << false << 4 << "," << "([^ab])x";
    QTest::newRow("escaped bracket") << "a\\[b" << false << false << 4 << "," << "a\\[b";
    QTest::newRow("escaped asterisk") << "\\*" << false << false << 4 << "," << "\\*";
    // The backslash before & escapes nothing in the wildcard language, so it becomes a literal
    // backslash and & stays a wildcard.
    QTest::newRow("backslash before other") << "\\&" << false << false << 4 << "," << "\\\\([" + letters + "])";
    QTest::newRow("trailing backslash") << "a\\" << false << false << 4 << "," << "a\\\\";
    QTest::newRow("dollar") << "cost$" << false << false << 4 << "," << "cost\\$";
    QTest::newRow("parentheses") << "(x)" << false << false << 4 << "," << "\\(x\\)";
    // A ] with no [ before it is kept as an ordinary character.
    QTest::newRow("lone closing bracket") << "a]" << false << false << 4 << "," << "a]";
    // Without special characters, \t is a literal backslash followed by t.
    QTest::newRow("tab without special") << "\\t" << false << false << 4 << "," << "\\\\t";
    QTest::newRow("tab with special") << "\\t" << true << false << 4 << "," << "\\t";
    QTest::newRow("hex with special") << "\\x41b" << true << false << 4 << "," << "\\x41b";
    // Whole words wrap the pattern in \b; the start and end of word choices add nothing more,
    // while the start of line choice also adds ^.
    QTest::newRow("whole words") << "abc" << false << true << 4 << "," << "\\babc\\b";
    QTest::newRow("whole words start of word") << "abc" << false << true << 0 << "," << "\\babc\\b";
    QTest::newRow("whole words end of word") << "abc" << false << true << 1 << "," << "\\babc\\b";
    QTest::newRow("whole words start of line") << "abc" << false << true << 2 << "," << "^\\babc\\b";
    QTest::newRow("start of word") << "abc" << false << false << 0 << "," << "\\babc";
    QTest::newRow("end of word") << "abc" << false << false << 1 << "," << "abc\\b";
    QTest::newRow("end of line") << "abc" << false << false << 3 << "," << "abc$";
    // # becomes two alternatives, one for the scientific form and one for a plain number with
    // optional "," grouping and "." decimals.
    QTest::newRow("number") << "#" << false << false << 4 << ","
                            << "((?:[+-]?\\d\\.\\d(?:\\d|,\\d)*[eE][+-]?\\d(?:\\d|,\\d)*)"
                               "|(?:[+-]?\\d(?:\\d|,\\d)*(?:\\.\\d(?:\\d|\\.\\d)*(?:,\\d(?:\\d|,\\d)*)?)?))";
    // A separator that has a meaning in a regular expression is escaped wherever the number uses
    // it.
    QTest::newRow("number, separator escaped") << "#" << false << false << 4 << "|"
                                               << "((?:[+-]?\\d\\.\\d(?:\\d|\\|\\d)*[eE][+-]?\\d(?:\\d|\\|\\d)*)"
                                                  "|(?:[+-]?\\d(?:\\d|\\|\\d)*(?:\\.\\d(?:\\d|\\.\\d)*(?:\\|\\d(?:\\d|\\|\\d)*)?)?))";
    // With no grouping separator, the number form has no grouping part at all.
    QTest::newRow("number, no grouping separator") << "#" << false << false << 4 << ""
                                                   << "((?:[+-]?\\d\\.\\d+[eE][+-]?\\d+)|(?:[+-]?\\d(?:\\d|\\.\\d)*))";
    // The \b marks go around the whole translation, outside the number's group.
    QTest::newRow("number, then more, whole words")
        << "#x" << false << true << 4 << ","
        << "\\b((?:[+-]?\\d\\.\\d(?:\\d|,\\d)*[eE][+-]?\\d(?:\\d|,\\d)*)"
           "|(?:[+-]?\\d(?:\\d|,\\d)*(?:\\.\\d(?:\\d|\\.\\d)*(?:,\\d(?:\\d|,\\d)*)?)?))x\\b";
}

void TestSearch::wildcardTranslation()
{
    QFETCH(QString, pattern);
    QFETCH(bool, special);
    QFETCH(bool, whole);
    QFETCH(int, anchor);
    QFETCH(QString, thousands);
    QFETCH(QString, expected);
    // Here the thousands separator comes before the decimal one; the search operations take the
    // decimal separator first.
    QCOMPARE(m_engine.translateWildcardsToRegExp(pattern, special, whole, anchor, thousands, QStringLiteral(".")),
             expected);
    QVERIFY(m_msgs.shown().isEmpty());
}

void TestSearch::wildcardMissingBracket()
{
    // An unclosed bracket gives an empty translation and one message.
    QCOMPARE(m_engine.translateWildcardsToRegExp(QStringLiteral("a[b"), false, false, 4, ",", "."), QString());
    QCOMPARE(m_msgs.shown().size(), 1);
    QCOMPARE(m_msgs.shown().first().title, QStringLiteral("Murvane"));
    QCOMPARE(m_msgs.shown().first().icon, Msg::Icon::Exclamation);
    QCOMPARE(m_msgs.lastText(), QStringLiteral("Closing square bracket ] missing.\r\n\r\nIf you want to match a "
                                               "literal [\r\nprecede it with a backslash - \\["));

    // The operations then do nothing further; Find All gives 0.
    setText(QStringLiteral("a[b"), 1, 1);
    m_msgs.clear();
    // Each of the three operations translates the pattern again and reports the bracket again;
    // none of them searches.
    m_engine.WildcardSearch(QStringLiteral("a[b"), false, false, true, false, false, 4, ".", ",");
    m_engine.WildcardReplaceAll(QStringLiteral("a[b"), QStringLiteral("x"), false, false, false, false, 4, ".", ",", false);
    QCOMPARE(m_engine.WildcardFindAll(QStringLiteral("a[b"), false, false, false, 4, ".", ","), 0);
    QCOMPARE(m_msgs.shown().size(), 3); // only the three bracket messages
    QCOMPARE(m_host.view().text(), QStringLiteral("a[b"));
    QCOMPARE(m_host.view().selStart(), 1);
}

void TestSearch::wildcardMatches_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("special");
    QTest::addColumn<QString>("thousands");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hits");

    // The greedy letter run gives back "ing" so the pattern can end, and the whole word "singing"
    // is one hit.
    QTest::newRow("letters then ing") << "&+ing" << false << "," << "singing" << "0:7";
    // The run needs at least one letter before "ing".
    QTest::newRow("ing alone is no match") << "&+ing" << false << "," << "ing" << "";
    // Only "ab" is a pair: after it, "c" is followed by a blank and "d" stands alone.
    QTest::newRow("two letters") << "&&" << false << "," << "abc d" << "0:2";
    QTest::newRow("digit run") << "%+" << false << "," << "in 2024" << "3:4";
    // A single digit gives one hit per digit.
    QTest::newRow("each digit") << "%" << false << "," << "2024" << "0:1 1:1 2:1 3:1";
    // The sign, the grouping comma and the decimals all belong to the number: "-1,234.5" is 2:8.
    QTest::newRow("number with groups") << "#" << false << "," << "x -1,234.5 y" << "2:8";
    QTest::newRow("scientific number") << "#" << false << "," << "6.02e23" << "0:7";
    // The row passes the word "space" as the separator, and the number with a blank in it matches
    // whole.
    QTest::newRow("space grouping") << "#" << false << "space" << "1 234" << "0:5";
    QTest::newRow("word with apostrophe") << "@" << false << "," << "don't" << "0:5";
    QTest::newRow("hyphenated word") << "@" << false << "," << "well-known" << "0:10";
    // A word cannot start with the hyphen, so the hit begins at the letter.
    QTest::newRow("word after hyphen") << "@" << false << "," << "-abc" << "1:3";
    QTest::newRow("vowels") << "[aeiou]+" << false << "," << "bead" << "1:2";
    QTest::newRow("literal bracket") << "a\\[b" << false << "," << "a[b" << "0:3";
    QTest::newRow("literal asterisk") << "\\*" << false << "," << "a*b" << "1:1";
    // Without special characters the pattern finds the literal backslash and t at 1, not the tab.
    QTest::newRow("backslash t without special") << "\\t" << false << "," << "a\\tb\t" << "1:2";
    // With special characters only the real tab at 4 matches.
    QTest::newRow("tab with special") << "\\t" << true << "," << "a\\tb\t" << "4:1";
    QTest::newRow("line break with special") << "a\\nb" << true << "," << "a\r\nb" << "0:4";
    // The separator "|" is escaped in the translation, so "1|234" is one number.
    QTest::newRow("separator that is a regex character") << "#" << false << "|" << "1|234" << "0:5";
    // Accented letters belong to the letter class, so the run covers all four letters of the word.
    QTest::newRow("accented letters") << "&+" << false << "," << QString::fromUtf8("caf\xC3\xA9!") << "0:4";
}

void TestSearch::wildcardMatches()
{
    QFETCH(QString, pattern);
    QFETCH(bool, special);
    QFETCH(QString, thousands);
    QFETCH(QString, text);
    QFETCH(QString, hits);
    setText(text);
    // Find All in the wildcard mode returns its count and keeps its entries on the engine, which
    // the checks read.
    const int count = m_engine.WildcardFindAll(pattern, special, false, false, 4, QStringLiteral("."), thousands);
    QCOMPARE(::hits(m_engine.results()), hits);
    // The returned count is the number of entries.
    QCOMPARE(count, int(m_engine.results().size()));
    QVERIFY(m_msgs.shown().isEmpty());
}

void TestSearch::wildcardOperations()
{
    // Search from the start selects and moves the dialog to Down.
    setText(QStringLiteral("x 2024 y 17"));
    // From the start, the first digit run is selected.
    m_engine.WildcardSearch(QStringLiteral("%+"), false, false, true, false, false, 4, ".", ",");
    QCOMPARE(m_host.view().selText(), QStringLiteral("2024"));
    QCOMPARE(m_host.directions(), QVector<SearchDirection>{SearchDirection::Down});
    // The same pattern without from-start continues down from the selection to the next run.
    m_engine.WildcardSearch(QStringLiteral("%+"), false, false, false, false, false, 4, ".", ",");
    QCOMPARE(m_host.view().selText(), QStringLiteral("17"));

    // Replace with the groups of the wildcards; silent replaces at once.
    setText(QStringLiteral("Smith, John"));
    // From the start and at once: the two letter runs are groups 1 and 2, so "$2 $1" swaps the
    // names, and the new text is selected.
    m_engine.WildcardReplace(QStringLiteral("&+, &+"), QStringLiteral("$2 $1"), false, false, true, false, false,
                             false, 4, ".", ",", true);
    QCOMPARE(m_host.view().text(), QStringLiteral("John Smith"));
    QCOMPARE(m_host.view().selText(), QStringLiteral("John Smith"));

    // Replace All; the replacement's escapes always apply.
    setText(QStringLiteral("a 1 b 22"));
    m_msgs.clear();
    // Special characters are off, yet the \t in the replacement becomes a tab.
    m_engine.WildcardReplaceAll(QStringLiteral("%+"), QStringLiteral("<$1>\\t"), false, false, false, false, 4, ".",
                                ",", false);
    QCOMPARE(m_host.view().text(), QStringLiteral("a <1>\t b <22>\t"));
    // Not silent, so the count of two replacements is reported.
    QCOMPARE(m_msgs.texts(), QStringList{"2 strings replaced"});
}

// ---------------------------------------------------------------------------------------------
// Regular-expression mode

void TestSearch::regExpSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("flags"); // U up, F from start, C case
    QTest::addColumn<int>("expStart");
    QTest::addColumn<int>("expLength");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("directions"); // D down, S from start

    // A \n in the pattern matches the CR LF pair, giving one hit four characters long.
    QTest::newRow("line break matches CR LF") << "a\r\nb" << 0 << 0 << "a\\nb" << "" << 0 << 4 << QStringList{} << "";
    // "^" only matches empty text, so nothing is taken: not found, and the dialog goes to
    // FromStart.
    QTest::newRow("empty matches are not taken") << "abc" << 0 << 0 << "^" << "" << 0 << 0
                                                 << QStringList{kNotFound} << "S";
    // The empty matches at 0 and 1 are passed over; the first match with text is "xx" at 2.
    QTest::newRow("empty matches skipped") << "abxx" << 0 << 0 << "x*" << "" << 2 << 2 << QStringList{} << "";
    // Up from a caret at 5 takes the hit before it, at 3.
    QTest::newRow("up from the caret") << "ab ab ab" << 5 << 0 << "ab" << "U" << 3 << 2 << QStringList{} << "";
    // After a selection that ends at 5, the next hit down is at 6.
    QTest::newRow("down after a selection") << "ab ab ab" << 3 << 2 << "ab" << "" << 6 << 2 << QStringList{} << "";
    QTest::newRow("from start moves to Down") << "ab ab" << 4 << 0 << "ab" << "F" << 0 << 2 << QStringList{} << "D";
    // The selection is already the last hit, so nothing follows: not found, the selection stays,
    // and the dialog goes to FromStart.
    QTest::newRow("nothing further") << "ab ab" << 3 << 2 << "ab" << "" << 3 << 2 << QStringList{kNotFound} << "S";
    // From the start with no match at all, the other message is shown and no direction is
    // recorded.
    QTest::newRow("no match anywhere") << "ab" << 1 << 0 << "z" << "F" << 1 << 0 << QStringList{kNowhere} << "";
    QTest::newRow("match case") << "AB ab" << 0 << 0 << "ab" << "C" << 3 << 2 << QStringList{} << "";
    QTest::newRow("case-free") << "AB ab" << 0 << 0 << "ab" << "" << 0 << 2 << QStringList{} << "";
    // ^ also matches after a CR LF, so the c at 4 is found.
    QTest::newRow("line anchors") << "ab\r\ncd" << 0 << 0 << "^c" << "" << 4 << 1 << QStringList{} << "";
}

void TestSearch::regExpSearch()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, pattern);
    QFETCH(QString, flags);
    QFETCH(int, expStart);
    QFETCH(int, expLength);
    QFETCH(QStringList, messages);
    QFETCH(QString, directions);
    setText(text, selStart, selLength);
    // The regular-expression search takes the text to search as its first argument.
    m_engine.RegExpSearch(text, pattern, flags.contains('U'), flags.contains('F'), flags.contains('C'));
    QCOMPARE(m_host.view().selStart(), expStart);
    QCOMPARE(m_host.view().selLength(), expLength);
    QCOMPARE(m_msgs.texts(), messages);
    QString seen;
    // Anything recorded other than Down is written as S.
    for (SearchDirection d : m_host.directions())
        seen += d == SearchDirection::Down ? QLatin1Char('D') : QLatin1Char('S');
    QCOMPARE(seen, directions);
}

void TestSearch::regExpFindAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("hits");

    QTest::newRow("second line") << "a\r\nb" << "b" << QStringList{"Line 2: b"} << "3:1";
    // A hit over a line break selects its whole length in the text view.
    QTest::newRow("hit over a line break") << "a\r\nb" << "a\\nb" << QStringList{"Line 1: a\nb"} << "0:4";
    // Empty matches make no entries; only "xx" at 2 is listed.
    QTest::newRow("empty matches left out") << "abxx" << "x*" << QStringList{"Line 1: abxx"} << "2:2";
    // The offsets count CR and LF: x at 0, at 5 after "y " and at 10 after the empty line.
    QTest::newRow("several lines") << "x\r\ny x\r\n\r\nx" << "x"
                                   << QStringList{"Line 1: x", "Line 2: y x", "Line 4: x"} << "0:1 5:1 10:1";
    // With 30 characters on each side, the entry shows 26 before the hit and 24 after it.
    QTest::newRow("26 before, 24 after") << QString(30, 'a') + "HIT" + QString(30, 'b') << "HIT"
                                         << QStringList{"Line 1: " + QString(26, 'a') + "HIT" + QString(24, 'b')}
                                         << "30:3";
    // When 25 characters or fewer follow the hit, all of them are shown.
    QTest::newRow("all after when at most 25 follow") << "HIT" + QString(25, 'b') << "HIT"
                                                      << QStringList{"Line 1: HIT" + QString(25, 'b')} << "0:3";
    QTest::newRow("none") << "abc" << "z" << QStringList{} << "";
    // A hit that begins with a line break counts on the line that the break opens; it is
    // still selected from its CR.
    QTest::newRow("hit beginning with a line break") << "one\r\ntwo\r\nthree" << "\\n"
                                                     << QStringList{"Line 2: one", "Line 3: two"} << "3:2 8:2";
    QTest::newRow("line break after an empty line") << "a\r\n\r\nb" << "\\nb" << QStringList{"Line 3: \nb"}
                                                    << "3:3";
}

void TestSearch::regExpFindAll()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QStringList, entries);
    QFETCH(QString, hits);
    setText(text);
    // Unlike simple Find All, this returns the count and only fills the engine's results.
    const int count = m_engine.RegExpFindAll(text, pattern, false);
    QCOMPARE(count, int(entries.size()));
    QCOMPARE(entryTexts(m_engine.results()), entries);
    QCOMPARE(::hits(m_engine.results()), hits);
    // The heading is built by a static call and says "result" only for a count of 1.
    QCOMPARE(CSearch::resultsHeading(count, pattern),
             QString::number(count) + (count == 1 ? " result found for " : " results found for ") + pattern);
    QVERIFY(m_msgs.shown().isEmpty());
    QCOMPARE(m_host.timesShown(), 0); // the caller shows the window in this mode
}

void TestSearch::regExpReplace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("flags"); // U up, F from start, C case, M smart, N replace now
    QTest::addColumn<QString>("expText");
    QTest::addColumn<int>("expStart");
    QTest::addColumn<int>("expLength");

    // The selection "cat" matches, so it is replaced from its own group by "aa", which is then
    // selected.
    QTest::newRow("selection is a match") << "cat" << 0 << 3 << "c(a)t" << "$1$1" << "" << "aa" << 0 << 2;
    // The selection is not a match, so the next hit "cot" is selected and nothing is replaced.
    QTest::newRow("selection is not a match: select next") << "cat cot" << 0 << 3 << "c(o)t" << "x" << ""
                                                           << "cat cot" << 4 << 3;
    // With N the next hit is replaced at once from its group, and the new "[o]" is selected.
    QTest::newRow("replace now") << "cat cot" << 0 << 0 << "c(o)t" << "[$1]" << "N" << "cat [o]" << 4 << 3;
    // In this mode the replacement's escapes apply with no switch, so \t writes a tab.
    QTest::newRow("tab escape always") << "a b" << 1 << 1 << " " << "\\t" << "" << "a\tb" << 1 << 1;
    // \n writes CR LF, and the new two-character line break is selected.
    QTest::newRow("line break inserted as CR LF") << "a b" << 1 << 1 << " " << "\\n" << "" << "a\r\nb" << 1 << 2;
    // A selection that spans the CR LF matches "a\nb" and is replaced whole.
    QTest::newRow("selection over a line break") << "a\r\nb" << 0 << 4 << "a\\nb" << "x" << "" << "x" << 0 << 1;
    QTest::newRow("smart") << "Cat" << 0 << 3 << "cat" << "dog" << "M" << "Dog" << 0 << 3;
    // The selection is a match in its place (a lookahead sees what follows it) and is replaced
    // once from its own groups.
    QTest::newRow("match in context") << "xy" << 0 << 1 << "x(?=y)" << "Z" << "" << "Zy" << 0 << 1;
    QTest::newRow("anchored match in context") << "ab\r\ncd" << 4 << 1 << "^c" << "X" << "" << "ab\r\nXd" << 4 << 1;
    // Only a hit, as Find Next and Find All take it, is replaced: «a» on its own matches «^a»
    // and «a+», but in its place it is no hit.
    QTest::newRow("start anchor, a match only on its own") << "ba ab" << 1 << 1 << "^a" << "X" << "N"
                                                           << "ba ab" << 1 << 1;
    // The selected a is part of the longer match "aaa", so it is not replaced, and the text and
    // the selection stay.
    QTest::newRow("part of a longer match") << "xaaay" << 2 << 1 << "a+" << "b" << "" << "xaaay" << 2 << 1;
    // The text before and after a selected hit is the whole text's.
    QTest::newRow("text around") << "abc" << 1 << 1 << "b" << "[$`|$']" << "" << "a[a|c]c" << 1 << 5;
    // "aa" is two matches, not one, so it is not replaced; the next hit, at 1, is selected.
    QTest::newRow("two matches on its own: select next") << "aa a" << 0 << 2 << "a" << "b" << ""
                                                         << "aa a" << 1 << 1;
    // Nothing selected is never an (empty) match: the search goes on and finds none.
    QTest::newRow("empty selection, empty match") << "ab" << 0 << 0 << "x*" << "Q" << "N" << "ab" << 0 << 0;
}

void TestSearch::regExpReplace()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(QString, flags);
    QFETCH(QString, expText);
    QFETCH(int, expStart);
    QFETCH(int, expLength);
    setText(text, selStart, selLength);
    // The arguments after the replacement are up, from start, case, smart and replace now.
    m_engine.RegExpReplace(pattern, replacement, flags.contains('U'), flags.contains('F'), flags.contains('C'),
                           flags.contains('M'), flags.contains('N'));
    QCOMPARE(m_host.view().text(), expText);
    QCOMPARE(m_host.view().selStart(), expStart);
    QCOMPARE(m_host.view().selLength(), expLength);
}

void TestSearch::regExpReplaceAll_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("flags"); // C case, M smart, Q silent
    QTest::addColumn<QString>("expText");
    QTest::addColumn<QStringList>("messages");

    // Group 1 is the word before each semicolon.
    QTest::newRow("groups") << "ab; cd;" << "(\\w+);" << "[$1]" << "" << "[ab] [cd]" << QStringList{"2 strings replaced"};
    QTest::newRow("no match") << "abc" << "z" << "y" << "" << "abc" << QStringList{"0 strings replaced"};
    QTest::newRow("silent") << "abc" << "b" << "y" << "Q" << "ayc" << QStringList{};
    QTest::newRow("tab escape") << "a b" << " " << "\\t" << "" << "a\tb" << QStringList{"1 string replaced"};
    // Each CR LF matches \n and is replaced by one "|".
    QTest::newRow("line break pattern") << "a\r\nb\r\nc" << "\\n" << "|" << "" << "a|b|c"
                                        << QStringList{"2 strings replaced"};
    QTest::newRow("line breaks inserted") << "a b" << " " << "\\n" << "" << "a\r\nb" << QStringList{"1 string replaced"};
    // $ matches at the end of every line, before the CR LF as well as at the end of the text.
    QTest::newRow("end of every line") << "ab\r\ncb" << "b$" << "X" << "" << "aX\r\ncX" << QStringList{"2 strings replaced"};
    // ^ matches at the start of every line, so both lines get the prefix.
    QTest::newRow("start of every line") << "a\r\nb" << "^" << "> " << "" << "> a\r\n> b"
                                         << QStringList{"2 strings replaced"};
    // Each match is replaced once, from its own groups in its place in the text.
    QTest::newRow("empty matches replaced once") << "abc" << "b*" << "-" << "" << "-a--c-"
                                                 << QStringList{"4 strings replaced"};
    // The lookahead sees the text after the match, so only the x followed by y is replaced.
    QTest::newRow("lookahead match replaced") << "xy xz" << "x(?=y)" << "Z" << "" << "Zy xz"
                                              << QStringList{"1 string replaced"};
    QTest::newRow("smart") << "Cat cat CAT" << "cat" << "dog" << "M" << "Dog dog DOG"
                           << QStringList{"3 strings replaced"};
    QTest::newRow("match case") << "Cat cat" << "cat" << "dog" << "C" << "Cat dog" << QStringList{"1 string replaced"};
}

void TestSearch::regExpReplaceAll()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(QString, flags);
    QFETCH(QString, expText);
    QFETCH(QStringList, messages);
    // A selection at 1 lets the checks show that the caret went to the start.
    setText(text, 1, 1);
    m_engine.RegExpReplaceAll(pattern, replacement, flags.contains('C'), flags.contains('M'), flags.contains('Q'));
    QCOMPARE(m_host.view().text(), expText);
    QCOMPARE(m_msgs.texts(), messages);
    // The whole text is set, whether or not anything matched: the caret is at its start.
    QCOMPARE(m_host.view().selStart(), 0);
    QCOMPARE(m_host.view().selLength(), 0);
}

// After "Text not found", Replace (with replace now, as a stored action runs it) leaves the old
// selection alone even when a match begins it ("d" in the selected "dog").
void TestSearch::regExpReplaceAfterNotFoundKeepsSelection()
{
    setText(QStringLiteral("cat dog"), 4, 3);
    // The selected "dog" is no match for "d", and no hit follows it, so nothing is replaced even
    // though the d at 4 begins the selection.
    m_engine.RegExpReplace(QStringLiteral("d"), QStringLiteral("x"), false, false, false, false, true);
    QCOMPARE(m_host.view().text(), QStringLiteral("cat dog"));
    QCOMPARE(m_host.view().selStart(), 4);
    QCOMPARE(m_host.view().selLength(), 3);
    QCOMPARE(m_msgs.texts(), QStringList{kNotFound});

    // The same through the wildcard mode.
    m_msgs.clear();
    // The same replace now through the wildcard mode, not from the start, with no position.
    m_engine.WildcardReplace(QStringLiteral("d"), QStringLiteral("x"), false, false, false, false, false, false, 4,
                             ".", ",", true);
    QCOMPARE(m_host.view().text(), QStringLiteral("cat dog"));
    QCOMPARE(m_msgs.texts(), QStringList{kNotFound});
}

void TestSearch::badPatternChangesNothing()
{
    // "(b)" is selected, so the checks can show that the selection is kept.
    setText(QStringLiteral("a (b) c"), 2, 3);
    // An unclosed group does not compile in any of the three operations.
    m_engine.RegExpReplaceAll(QStringLiteral("("), QStringLiteral("x"), false, false, false);
    m_engine.RegExpReplace(QStringLiteral("("), QStringLiteral("x"), false, true, false, false, true);
    QCOMPARE(m_engine.RegExpFindAll(m_host.view().text(), QStringLiteral("("), false), 0);
    const QStringList texts = m_msgs.texts();
    // One message per operation, each naming the routine that met the pattern.
    QCOMPARE(texts.size(), 3);
    QVERIFY(texts.at(0).contains(QStringLiteral("Syntax error in regular expression")));
    QVERIFY(texts.at(0).contains(QStringLiteral("(error 5017)\r\n in CSearch::RegExpReplaceAll")));
    QVERIFY(texts.at(1).contains(QStringLiteral("CSearch::RegExpReplace")));
    QVERIFY(texts.at(2).contains(QStringLiteral("CSearch::RegExpFindAll")));
    QCOMPARE(m_host.view().text(), QStringLiteral("a (b) c"));
    QCOMPARE(m_host.view().selStart(), 2);
    QCOMPARE(m_host.view().selLength(), 3);

    // A search reports the pattern alone: it says nothing of what it did not find.
    m_msgs.clear();
    m_engine.RegExpSearch(m_host.view().text(), QStringLiteral("("), false, false, false);
    QCOMPARE(m_msgs.texts().size(), 1);
    QVERIFY(m_msgs.texts().at(0).contains(QStringLiteral("CSearch::RegExpGetAllMatches")));
    QCOMPARE(m_host.view().selStart(), 2);
    QVERIFY(m_host.directions().isEmpty());
}

// A pattern that does not compile is reported at its place as the user typed it, on every
// road of both modes (the wildcard mode searches with its translation), naming what the user
// typed.
void TestSearch::patternErrorPosition_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<bool>("wildcard");
    QTest::addColumn<bool>("special"); // the wildcard's special characters
    QTest::addColumn<int>("anchor");   // the wildcard's position choice
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("position");
    // The two kinds of pattern the message can name.
    const QString regExp = QStringLiteral("regular expression");
    const QString wildcard = QStringLiteral("wildcard pattern");
    // Four roads times eight rows give 32 rows, each named with its road.
    for (const char *road : {"find next", "find all", "replace", "replace all"}) {
        // addRow returns the row, so the caller can stream its columns straight into it.
        const auto row = [road](const char *name) -> QTestData & { return QTest::addRow("%s: %s", road, name); };
        // Positions count the pattern as typed, with each \n as two characters: five of them take
        // 10, so the z of the range is at 11.
        row("range after line breaks") << road << false << false << 4 << "\\n\\n\\n\\n\\n[z-a]" << regExp << 11;
        row("repeated quantifier after line breaks") << road << false << false << 4 << "\\n\\na++" << regExp << 6;
        row("bound after line breaks") << road << false << false << 4 << "\\n\\nx{65536}" << regExp << 11;
        row("wildcard range") << road << true << false << 4 << "x[z-a]" << wildcard << 2;
        // @ becomes a long group in the translation, yet the position, 3, is the z in what was
        // typed.
        row("wildcard range after a word") << road << true << false << 4 << "@ [z-a]" << wildcard << 3;
        // The start of line choice puts ^ before the translation, yet the position still counts in
        // the typed pattern.
        row("wildcard range at a line start") << road << true << false << 2 << "x[z-a]" << wildcard << 2;
        // With special characters on, the two \n escapes still count as two characters each, so
        // the z is at 5.
        row("wildcard range after line breaks") << road << true << true << 4 << "\\n\\n[z-a]" << wildcard << 5;
        // The backslash escapes the ], so the bracket at 2 is left open.
        row("wildcard bracket left open inside") << road << true << false << 4 << "ab[\\]" << wildcard << 2;
    }
}

void TestSearch::patternErrorPosition()
{
    QFETCH(QString, road);
    QFETCH(bool, wildcard);
    QFETCH(bool, special);
    QFETCH(int, anchor);
    QFETCH(QString, pattern);
    // A caret at 1 that every road must leave where it is.
    setText(QStringLiteral("ab\r\ncd"), 1, 0);
    const QString text = m_host.view().text();
    const QString replacement = QStringLiteral("x");
    if (wildcard) {
        // The wildcard roads; Find All must also return 0.
        if (road == QLatin1String("find next"))
            m_engine.WildcardSearch(pattern, special, false, false, false, false, anchor, ".", ",");
        else if (road == QLatin1String("find all"))
            QCOMPARE(m_engine.WildcardFindAll(pattern, special, false, false, anchor, ".", ","), 0);
        else if (road == QLatin1String("replace"))
            m_engine.WildcardReplace(pattern, replacement, special, false, false, false, false, false, anchor, ".",
                                     ",", true);
        else
            m_engine.WildcardReplaceAll(pattern, replacement, special, false, false, false, anchor, ".", ",", false);
    } else {
        // The regular-expression roads, with the same checks.
        if (road == QLatin1String("find next"))
            m_engine.RegExpSearch(text, pattern, false, false, false);
        else if (road == QLatin1String("find all"))
            QCOMPARE(m_engine.RegExpFindAll(text, pattern, false), 0);
        else if (road == QLatin1String("replace"))
            m_engine.RegExpReplace(pattern, replacement, false, false, false, false, true);
        else
            m_engine.RegExpReplaceAll(pattern, replacement, false, false, false);
    }
    QVERIFY(!m_msgs.texts().isEmpty());
    // Splits the first message into the kind of pattern and the position, which the row's columns
    // give.
    static const QRegularExpression form(QStringLiteral("Syntax error in ([a-z ]+): .+ at position (\\d+)"));
    const QRegularExpressionMatch m = form.match(m_msgs.texts().first());
    QVERIFY2(m.hasMatch(), qPrintable(m_msgs.texts().first()));
    // QTEST compares against the current row's column of that name.
    QTEST(m.captured(1), "kind");
    QTEST(m.captured(2).toInt(), "position");
    QCOMPARE(m_host.view().text(), text);
    QCOMPARE(m_host.view().selStart(), 1);
}

// A pattern that backtracks without end stops at the match limit, is reported and leaves the
// text as it was.
void TestSearch::runawayPatternChangesNothing()
{
    // Ends with "!", so "$" can never follow the run of word characters, and the nested +
    // quantifiers try a huge number of splits of the 3,000 letters before failing.
    const QString text = QString(3000, QLatin1Char('a')) + QLatin1Char('!');
    const QString pattern = QStringLiteral("(\\w+\\s?)+$");
    setText(text, 5, 2);
    m_engine.RegExpReplaceAll(pattern, QStringLiteral("x"), false, false, false);
    QCOMPARE(m_engine.RegExpFindAll(text, pattern, false), 0);
    // The search runs from the start, so it covers the whole text.
    m_engine.RegExpSearch(text, pattern, false, true, false);
    const QStringList texts = m_msgs.texts();
    // One message per operation: replace all, Find All, and the search through its match routine.
    QCOMPARE(texts.size(), 3);
    QVERIFY(texts.at(0).contains(QStringLiteral("(error 28)\r\n in CSearch::RegExpReplaceAll")));
    QVERIFY(texts.at(1).contains(QStringLiteral("CSearch::RegExpFindAll")));
    QVERIFY(texts.at(2).contains(QStringLiteral("CSearch::RegExpGetAllMatches")));
    QCOMPARE(m_host.view().text(), text);
    QCOMPARE(m_host.view().selStart(), 5);
    QCOMPARE(m_host.view().selLength(), 2);
}

// The shared engine works on the text view of whichever host is installed.
void TestSearch::sharedEngineUsesInstalledHost()
{
    // A second host whose text differs from the fixture's, so a hit at 4 can only come from it.
    RecordingSearchHost other;
    other.view().setText(QStringLiteral("one two"));
    // From here the shared engine works on this host.
    SearchHost::install(&other);
    // gSearch() gives the same engine on every call.
    QCOMPARE(&gSearch(), &gSearch());
    // From the start, "two" is found in the installed host's text and selected at 4, and that host
    // records the move to Down.
    QVERIFY(gSearch().SimpleSearch(QStringLiteral("two"), false, false, false, true, false, false));
    QCOMPARE(other.view().selStart(), 4);
    QCOMPARE(other.directions(), QVector<SearchDirection>{SearchDirection::Down});
    // Removing the installed host leaves a current host that is not the one removed.
    SearchHost::install(nullptr);
    QVERIFY(&SearchHost::current() != &other);
}

// A line break in a pattern, read as the pattern's language reads it (in a regular expression
// an escaped backslash is one character; the wildcard language has its own escapes), finds the
// same hits on every road: Find All, Find Next down and up, Replace and Replace All.
void TestSearch::lineBreaksAlikeOnEveryRoad_data()
{
    QTest::addColumn<int>("mode"); // 1 simple, 2 wildcard, 3 regular expression
    QTest::addColumn<bool>("special");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("found"); // by Find All
    // «ab\ncd» CR LF «ef\» CR LF «gh a» CR LF «b» CR LF CR LF «z»
    QTest::newRow("line break") << 3 << false << "\\n" << "6:2 11:2 17:2 20:2 22:2";
    QTest::newRow("escaped backslash, n") << 3 << false << "\\\\n" << "2:2";
    QTest::newRow("escaped backslash, line break") << 3 << false << "\\\\\\n" << "10:3";
    QTest::newRow("line break in a class") << 3 << false << "[\\n]" << "6:2 11:2 17:2 20:2 22:2";
    QTest::newRow("between letters") << 3 << false << "a\\nb" << "16:4";
    QTest::newRow("run of line breaks") << 3 << false << "\\n+" << "6:2 11:2 17:2 20:4";
    QTest::newRow("line break, not one") << 3 << false << "\\n[^\\n]" << "6:3 11:3 17:3 22:3";
    QTest::newRow("wildcard line break") << 2 << true << "\\n" << "6:2 11:2 17:2 20:2 22:2";
    QTest::newRow("wildcard backslash, line break") << 2 << true << "\\\\n" << "10:3";
    QTest::newRow("wildcard letters around") << 2 << true << "&\\n&" << "5:4 16:4";
    QTest::newRow("wildcard without special characters") << 2 << false << "\\n" << "2:2";
    QTest::newRow("simple line break") << 1 << true << "\\n" << "6:2 11:2 17:2 20:2 22:2";
    QTest::newRow("simple escaped backslash, n") << 1 << true << "\\\\n" << "2:2";
    QTest::newRow("simple escaped backslash, line break") << 1 << true << "\\\\\\n" << "10:3";
    // A character escape for CR or LF alone, or for both, is one line break, as the text view
    // reads such text; the regular expression reads each line break as one LF.
    QTest::newRow("simple LF escape") << 1 << true << "\\x0a" << "6:2 11:2 17:2 20:2 22:2";
    QTest::newRow("simple CR escape") << 1 << true << "\\x0D" << "6:2 11:2 17:2 20:2 22:2";
    QTest::newRow("simple CR LF escapes") << 1 << true << "\\x0d\\u000A" << "6:2 11:2 17:2 20:2 22:2";
    QTest::newRow("simple LF CR escapes") << 1 << true << "\\x0a\\x0d" << "20:4";
    QTest::newRow("simple letter, LF escape") << 1 << true << "b\\x0a" << "19:3";
    QTest::newRow("wildcard LF escape") << 2 << true << "\\x0a" << "6:2 11:2 17:2 20:2 22:2";
    QTest::newRow("wildcard CR escape") << 2 << true << "\\x0d" << "";
    QTest::newRow("LF escape") << 3 << false << "\\x0a" << "6:2 11:2 17:2 20:2 22:2";
    QTest::newRow("CR escape") << 3 << false << "\\r" << "";
    QTest::newRow("CR or LF in a class") << 3 << false << "[\\r\\n]" << "6:2 11:2 17:2 20:2 22:2";
}

void TestSearch::lineBreaksAlikeOnEveryRoad()
{
    QFETCH(int, mode);
    QFETCH(bool, special);
    QFETCH(QString, pattern);
    QFETCH(QString, found);
    // The text shown in the comment above: line breaks (CR LF) at 6, 11, 17, 20 and 22, a literal
    // \n at 2, and a backslash before the break at 10.
    const QString text = QStringLiteral("ab\\ncd\r\nef\\\r\ngh a\r\nb\r\n\r\nz");
    const QString replacement = QStringLiteral("#");
    // One hit more than the blanks in found: "6:2 11:2" gives 2, an empty found gives 0.
    const int expected = found.isEmpty() ? 0 : int(found.count(QLatin1Char(' '))) + 1;
    TextView &view = m_host.view();
    // In the simple mode the down flag is set whenever up is not.
    const auto findNext = [&](bool up, bool fromStart) {
        if (mode == 1)
            m_engine.SimpleSearch(pattern, special, up, !up, fromStart, false, false);
        else if (mode == 2)
            m_engine.WildcardSearch(pattern, special, up, fromStart, false, false, 4, ".", ",");
        else
            m_engine.RegExpSearch(view.text(), pattern, up, fromStart, false);
    };
    // Simple Find All returns no count, so that branch falls through to the size of the results.
    const auto findAll = [&] {
        if (mode == 1)
            m_engine.SimpleFindAll(pattern, special, false, false);
        else if (mode == 2)
            return m_engine.WildcardFindAll(pattern, special, false, false, 4, ".", ",");
        else
            return m_engine.RegExpFindAll(text, pattern, false);
        return int(m_engine.results().size());
    };
    const auto replace = [&](bool fromStart, bool now) {
        if (mode == 1)
            m_engine.SimpleReplace(pattern, replacement, special, false, true, fromStart, false, false, false, now);
        else if (mode == 2)
            m_engine.WildcardReplace(pattern, replacement, special, false, fromStart, false, false, false, 4, ".", ",",
                                     now);
        else
            m_engine.RegExpReplace(pattern, replacement, false, fromStart, false, false, now);
    };
    // Selections, one after another, until the search says it found nothing more.
    const auto walk = [&](auto step, int start) {
        QStringList walked;
        setText(text, start, 0);
        m_msgs.clear();
        // At most expected + 1 steps, one more than the hits, so the step that reports nothing
        // more is reached; only the first step searches from the start.
        for (int k = 0; k <= expected && m_msgs.shown().isEmpty(); ++k) {
            step(k == 0);
            // A step that showed a message selected nothing new, so it is not recorded.
            if (m_msgs.shown().isEmpty())
                walked << QStringLiteral("%1:%2").arg(view.selStart()).arg(view.selLength());
        }
        return walked;
    };

    setText(text);
    QCOMPARE(findAll(), expected);
    QCOMPARE(hits(m_engine.results()), found);

    QCOMPARE(walk([&](bool first) { findNext(false, first); }, 0).join(' '), found);
    // Up from the end of the text gives the hits last first, so the list is reversed before it is
    // compared.
    QStringList upwards = walk([&](bool) { findNext(true, false); }, int(text.size()));
    std::reverse(upwards.begin(), upwards.end());
    QCOMPARE(upwards.join(' '), found);
    // Replace selects the next hit, and replaces it at the next press.
    QCOMPARE(walk([&](bool first) { replace(first, false); }, 0).value(0), found.section(' ', 0, 0));

    // Replace at once, hit after hit, leaves what Replace All leaves.
    setText(text);
    m_msgs.clear();
    if (mode == 1)
        m_engine.SimpleReplaceAll(pattern, replacement, special, false, false, false, false);
    else if (mode == 2)
        m_engine.WildcardReplaceAll(pattern, replacement, special, false, false, false, 4, ".", ",", false);
    else
        m_engine.RegExpReplaceAll(pattern, replacement, false, false, false);
    // Not silent, so the count equals the number of hits Find All gave.
    QCOMPARE(m_msgs.texts(), QStringList{expected == 1 ? QStringLiteral("1 string replaced")
                                                       : QStringLiteral("%1 strings replaced").arg(expected)});
    const QString replacedAll = view.text();
    // Replace now, step by step from the start; the text it leaves must equal Replace All's.
    walk([&](bool first) { replace(first, true); }, 0);
    QCOMPARE(view.text(), replacedAll);
}

namespace {

// The values also index the road names in the surrogate test's data.
enum Road { FindNext, FindAll, Replace, ReplaceNow, ReplaceAll };

// One operation of a mode (1 simple, 2 wildcard, 3 regular expression) on the engine, with
// special characters on, downwards from the start, ignoring case.
void runRoad(CSearch &engine, TextView &view, int mode, Road road, const QString &search, const QString &replacement)
{
    const QString dec = QStringLiteral("."), thou = QStringLiteral(",");
    switch (road) {
    // Find Next, downwards from the start.
    case FindNext:
        if (mode == 1)
            engine.SimpleSearch(search, true, false, true, true, false, false);
        else if (mode == 2)
            engine.WildcardSearch(search, true, false, true, false, false, 4, dec, thou);
        else
            engine.RegExpSearch(view.text(), search, false, true, false);
        break;
    case FindAll:
        if (mode == 1)
            engine.SimpleFindAll(search, true, false, false);
        else if (mode == 2)
            engine.WildcardFindAll(search, true, false, false, 4, dec, thou);
        else
            engine.RegExpFindAll(view.text(), search, false);
        break;
    case Replace:
    // Replace and ReplaceNow run the same call; only ReplaceNow replaces in the same press.
    case ReplaceNow:
        if (mode == 1)
            engine.SimpleReplace(search, replacement, true, false, true, true, false, false, false, road == ReplaceNow);
        else if (mode == 2)
            engine.WildcardReplace(search, replacement, true, false, true, false, false, false, 4, dec, thou,
                                   road == ReplaceNow);
        else
            engine.RegExpReplace(search, replacement, false, true, false, false, road == ReplaceNow);
        break;
    // Replace All runs silent, so it adds no count message, which the callers' no-message checks
    // rely on.
    case ReplaceAll:
        if (mode == 1)
            engine.SimpleReplaceAll(search, replacement, true, false, false, false, true);
        else if (mode == 2)
            engine.WildcardReplaceAll(search, replacement, true, false, false, false, 4, dec, thou, true);
        else
            engine.RegExpReplaceAll(search, replacement, false, false, true);
        break;
    }
}

} // namespace

// A replacement's escapes for CR, LF or both write one line break, on every road of every mode.
void TestSearch::lineBreakEscapesWriteOneLineBreak_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("road");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    // Three modes, two roads and five replacements give 30 rows.
    for (int mode = 1; mode <= 3; ++mode) {
        for (const Road road : {ReplaceNow, ReplaceAll}) {
            const char *roadName = road == ReplaceNow ? "replace" : "replace all";
            // The b in "abc" is replaced, so each row's line breaks stand between a and c.
            QTest::addRow("mode %d, %s, \\n", mode, roadName) << mode << int(road) << "\\n" << "a\r\nc";
            QTest::addRow("mode %d, %s, CR LF", mode, roadName) << mode << int(road) << "\\x0D\\x0a" << "a\r\nc";
            // A CR escape alone still writes one whole CR LF.
            QTest::addRow("mode %d, %s, CR", mode, roadName) << mode << int(road) << "\\u000d" << "a\r\nc";
            // LF then CR is two line breaks, not a CR LF in reverse.
            QTest::addRow("mode %d, %s, LF CR", mode, roadName) << mode << int(road) << "\\x0a\\x0d" << "a\r\n\r\nc";
            QTest::addRow("mode %d, %s, CR LF twice", mode, roadName)
                << mode << int(road) << "\\x0d\\x0a\\x0d\\x0a" << "a\r\n\r\nc";
        }
    }
}

void TestSearch::lineBreakEscapesWriteOneLineBreak()
{
    QFETCH(int, mode);
    QFETCH(int, road);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    setText(QStringLiteral("abc"));
    // Replace now or replace all of "b", with special characters on.
    runRoad(m_engine, m_host.view(), mode, Road(road), QStringLiteral("b"), replacement);
    QCOMPARE(m_host.view().text(), expected);
    QVERIFY(m_msgs.shown().isEmpty());
}

// A surrogate half (an escape for half a character) never matches alone and is never written:
// the simple mode, which reads it as the character it names, and every replacement refuse it
// with one message and change nothing; a whole pair written as two escapes is one character.
void TestSearch::surrogateHalvesNeverSearchedOrWritten_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("road");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected"); // the text after the operation; empty: unchanged
    QTest::addColumn<bool>("refused");
    // Indexed by the Road value of each row.
    const char *roads[] = {"find next", "find all", "replace", "replace now", "replace all"};
    for (const Road road : {FindNext, FindAll, Replace, ReplaceNow, ReplaceAll}) {
        // Only replace now and replace all write text; the other roads only find or select.
        const bool writes = road == ReplaceNow || road == ReplaceAll;
        // A high half alone is refused in the simple search on every road.
        QTest::addRow("simple, high half, %s", roads[road]) << 1 << int(road) << "\\uD83D" << "X" << "" << true;
        QTest::addRow("simple, low half, %s", roads[road]) << 1 << int(road) << "\\uDE00b" << "X" << "" << true;
        // A whole pair is one character and is found; the writing roads replace it, giving "aXb".
        QTest::addRow("simple, whole pair, %s", roads[road])
            << 1 << int(road) << "\\uD83D\\uDE00" << "X" << (writes ? "aXb" : "") << false;
        for (int mode = 1; mode <= 3; ++mode) {
            // Replace without now only selects, so it cannot write the replacement.
            if (road == Replace || !writes)
                continue;
            QTest::addRow("mode %d, half in the replacement, %s", mode, roads[road])
                << mode << int(road) << "b" << "\\uD83D" << "" << true;
            // Replacing b with the whole pair leaves a followed by that character twice.
            QTest::addRow("mode %d, pair in the replacement, %s", mode, roads[road])
                << mode << int(road) << "b" << "\\uD83D\\uDE00" << QString::fromUtf8("a\xF0\x9F\x98\x80\xF0\x9F\x98\x80") << false;
        }
    }
}

void TestSearch::surrogateHalvesNeverSearchedOrWritten()
{
    QFETCH(int, mode);
    QFETCH(int, road);
    QFETCH(QString, search);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QFETCH(bool, refused);
    // a, then one character stored as a surrogate pair, then b: four UTF-16 units.
    const QString text = QString::fromUtf8("a\xF0\x9F\x98\x80" "b");
    setText(text);
    runRoad(m_engine, m_host.view(), mode, Road(road), search, replacement);
    const QString after = m_host.view().text();
    QCOMPARE(after, expected.isEmpty() ? text : expected);
    // The text never holds a half without its partner.
    QVERIFY(after.isValidUtf16());
    // Nothing selected or listed splits the pair.
    QList<int> bounds{m_host.view().selStart(), m_host.view().selStart() + m_host.view().selLength()};
    // Find All entries must also start and end on whole characters.
    if (road == FindAll) {
        for (const FindAllEntry &e : m_engine.results())
            bounds << e.offset << e.offset + e.length;
    }
    for (const int offset : bounds)
        QVERIFY(offset == 0 || offset >= after.size() || !after.at(offset).isLowSurrogate());
    if (refused) {
        // One message is shown, naming the half character.
        QCOMPARE(m_msgs.shown().size(), 1);
        QVERIFY2(m_msgs.lastText().contains(QStringLiteral("half of a character")), qPrintable(m_msgs.lastText()));
        // A refused Find All shows no results window.
        QCOMPARE(m_host.timesShown(), 0);
    } else {
        QVERIFY2(m_msgs.shown().isEmpty(), qPrintable(m_msgs.lastText()));
    }
}

// The engine and the recording host need no widgets, so the test runs with a core application.
QTEST_GUILESS_MAIN(TestSearch)
#include "test_search.moc"
