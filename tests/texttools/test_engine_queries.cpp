#include "enginetestsupport.h"

#include "core/globals.h"
#include "core/platform/messages/messageservice.h"
#include "texttools/engine/enginetrap.h"
#include "texttools/engine/wordqueries.h"

using namespace WordQueries;

class TestEngineQueries : public QObject {
    Q_OBJECT
    EngineTestEnvironment env;
    cTextMethods tm;

private slots:
    void getColRow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        // The cursor counts from 0 and rows and columns from 1; cursor 4 is past the two-character
        // break, so it lands at row 2, column 1.
        const QString t = crlf({"ab", "cd"});
        QTest::newRow("start") << t << 0 << 1 << 1;
        QTest::newRow("end of first line") << t << 2 << 1 << 3;
        QTest::newRow("second line") << t << 4 << 2 << 1;
        QTest::newRow("end of text") << t << 6 << 2 << 3;
        // A cursor past the end, or empty text, leaves both outputs at the -7 sentinel.
        QTest::newRow("beyond: unchanged") << t << 9 << -7 << -7;
        QTest::newRow("empty text: unchanged") << QString() << 0 << -7 << -7;
        // A lone LF is no line break: cursor 3 is still row 1, column 4.
        QTest::newRow("lone LF stays in line") << QString("a\nb") << 3 << 1 << 4;
    }
    void getColRow()
    {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        // The -7 sentinel shows whether getColRow wrote either output.
        int row = -7, col = -7;
        tm.getColRow(text, cursor, row, col);
        QTEST(row, "row");
        QTEST(col, "col");
    }

    void wordEdges()
    {
        // Positions are 1-based: position 5 in "cats" is just past the last letter, and position 4
        // in "cat s" is the space, so both are word ends.
        QVERIFY(tm.atStartOfWord("cats", 1));
        QVERIFY(!tm.atStartOfWord("cats", 3));
        QVERIFY(tm.atStartOfWord("a cat", 3));
        QVERIFY(!tm.atEndOfWord("cats", 4));
        QVERIFY(tm.atEndOfWord("cats", 5));
        QVERIFY(tm.atEndOfWord("cat s", 4));
        // Letters of any script are letters.
        QVERIFY(!tm.atStartOfWord(QString::fromUtf8("żółw"), 2));
    }

    void isInList()
    {
        // Entries need a comma on each side and match case-free; "a" is missed in "a,in,of"
        // because it lacks a leading comma, and "i" does not match the start of "in".
        QVERIFY(tm.IsInList("in", ",a,in,of,"));
        QVERIFY(tm.IsInList("IN", ",a,in,of,"));
        QVERIFY(!tm.IsInList("a", "a,in,of"));
        QVERIFY(!tm.IsInList("i", ",a,in,of,"));
        // A long list (looked up through its index) answers the same.
        QString longList = ",";
        // Two hundred entries make the list long enough for the indexed lookup the comment names.
        for (int i = 0; i < 200; ++i)
            longList += QString("x%1,").arg(i);
        longList += "Museum,";
        QVERIFY(tm.IsInList("museum", longList));
        QVERIFY(tm.IsInList("X17", longList));
        QVERIFY(!tm.IsInList("x", longList));
        QVERIFY(!tm.IsInList("", longList));
        // "x1,x2" is found because the list holds ",x1,x2," as one run.
        QVERIFY(tm.IsInList("x1,x2", longList));
        // A list changed in place is looked up anew.
        QString changing(longList.constData(), longList.size()); // its own text, changed in place below
        QVERIFY(tm.IsInList("museum", changing));
        // size() - 2 is the last letter before the trailing comma, turning "Museum," into
        // "Museun,".
        changing[changing.size() - 2] = u'n';
        QVERIFY(!tm.IsInList("museum", changing));
        QVERIFY(tm.IsInList("museun", changing));
        // A letter beyond the 16-bit range is found as it stands in a long list as in a short one.
        const QString deseret = QString::fromUtf16(u"\U00010400");
        QVERIFY(tm.IsInList(deseret, "," + deseret + ","));
        QVERIFY(tm.IsInList(deseret, longList + deseret + ","));
    }

    void smartMatch_data()
    {
        QTest::addColumn<QString>("found");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("expected");
        // Two leading capitals make the replacement all upper case, and one leading capital (or a
        // single "H") capitalises its first letter. A lower-case or digit-first match leaves the
        // replacement as given.
        QTest::newRow("two capitals") << "HEllo" << "world" << "WORLD";
        QTest::newRow("first capital") << "Hello" << "world" << "World";
        QTest::newRow("small") << "hello" << "World" << "World";
        QTest::newRow("one letter") << "H" << "world" << "World";
        QTest::newRow("USa") << "USa" << "ab" << "AB";
        QTest::newRow("digit first") << "1A" << "ab" << "ab";
        // The ß stays ß when upper-cased, so the result keeps six characters.
        QTest::newRow("sharp s keeps length") << "AB" << QString::fromUtf8("straße") << QString::fromUtf8("STRAßE");
    }
    void smartMatch()
    {
        QFETCH(QString, found);
        QFETCH(QString, replacement);
        QTEST(tm.smartMatch(found, replacement), "expected");
    }

    void abbreviation_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("expected");
        // A lone final dot ("Mr.", "end.", "e.") is not enough, and "U.S.A" needs its last dot;
        // surrounding brackets do not stop "(e.g.)".
        QTest::newRow("(e.g.)") << "(e.g.)" << true;
        QTest::newRow("etc...") << "etc..." << true;
        QTest::newRow("ellipsis char") << QString("so") + QChar(0x2026) << true;
        QTest::newRow("U.S.A.") << "U.S.A." << true;
        QTest::newRow("Mr.") << "Mr." << false;
        QTest::newRow("e.") << "e." << false;
        QTest::newRow("end.") << "end." << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("U.S.A") << "U.S.A" << false;
    }
    void abbreviation()
    {
        QFETCH(QString, word);
        QTEST(isAbbreviation(word), "expected");
    }

    void webAddress_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("expected");
        // Paths, '@', a scheme with "//" and known file types count. A two-part name counts only
        // when its ending is a listed domain, ignoring case and surrounding quotes or brackets.
        QTest::newRow("windows path") << "C:\\Users\\me\\notes.txt" << true;
        QTest::newRow("three-part domain.") << "www.example.com." << true;
        QTest::newRow("at") << "me@home" << true;
        QTest::newRow("two-part domain in list") << "example.com" << true;
        QTest::newRow("domain list case-free") << "(\"Example.COM\")" << true;
        QTest::newRow("known file type") << "readme.txt," << true;
        QTest::newRow("url") << "http:" "//x" << true;
        QTest::newRow("end.") << "end." << false;
        QTest::newRow("hello") << "hello" << false;
        QTest::newRow("unknown ending") << "notes.xyz" << false;
    }
    void webAddress()
    {
        QFETCH(QString, word);
        QTEST(isWebAddress(word), "expected");
    }

    // Without the test's stand-ins the engine asks the program's own file types and domain list.
    void webAddressDefaults()
    {
        EngineHost::setKnownExtensionTest({});
        EngineHost::setTopLevelDomains({});
        const QString saved = gTLDs;
        gTLDs = QStringLiteral(",museum,");
        QVERIFY(isWebAddress(u"report.pdf"));
        QVERIFY(isWebAddress(u"art.museum"));
        QVERIFY(!isWebAddress(u"art.gallery"));
        gTLDs = saved;
        env.installStandIns();
    }

    void quoteMark_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("quotation");
        // Contractions and the plural possessive are apostrophes; a mark opening a word, or
        // following a lone "s", is a quotation mark.
        QTest::newRow("don't") << "don't" << false;
        QTest::newRow("we've") << "we've" << false;
        QTest::newRow("I'm") << "I'm" << false;
        QTest::newRow("it's") << "it's" << false;
        QTest::newRow("you'll") << "you'll" << false;
        QTest::newRow("plural") << "the dogs' bones" << false;
        QTest::newRow("she said 'hello") << "she said 'hello" << true;
        QTest::newRow("one-letter s before") << "s' x" << true;
        QTest::newRow("at start, longer letter run") << "'tis" << true;
        QTest::newRow("tea") << "'tea" << true;
    }
    void quoteMark()
    {
        QFETCH(QString, text);
        // indexOf + 1 is the mark's 1-based position; isQuoteMark is given the position just after
        // it.
        const int quoteAt = int(text.indexOf('\'')) + 1;
        QTEST(isQuoteMark(text, quoteAt + 1), "quotation");
    }

    void getWordAt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pos");
        QTest::addColumn<QString>("word");
        QTest::newRow("middle word") << "one two three" << 6 << "two";
        // On the space between two words, the answer spans the words on either side.
        QTest::newRow("on the space") << "one two three" << 4 << "one two";
        QTest::newRow("first") << "one two three" << 1 << "one";
        QTest::newRow("last character") << "one two three" << 13 << "three";
        // A no-break space does not end a word, while a CRLF does, and "ab." keeps its dot.
        QTest::newRow("no-break space kept inside") << QString("a") + QChar(0xA0) + "b c" << 1 << QString("a") + QChar(0xA0) + "b";
        QTest::newRow("line break") << crlf({"ab.", "cd"}) << 3 << "ab.";
        QTest::newRow("single char") << "x" << 1 << "x";
    }
    void getWordAt()
    {
        QFETCH(QString, text);
        QFETCH(int, pos);
        QTEST(WordQueries::getWordAt(text, pos), "word");
        // The per-word cache answers exactly as the plain routine at every position.
        WordAtCache cache(text);
        for (int p = 1; p <= text.size(); ++p)
            QCOMPARE(cache.word(p).toString(), WordQueries::getWordAt(text, p));
    }

    void trimRoutines()
    {
        // TrimStopChars changes its argument in place and returns it; all dots trims to empty.
        QString s = "end.)]!";
        QCOMPARE(tm.TrimStopChars(s), QString("end"));
        QCOMPARE(s, QString("end"));
        s = "...";
        QCOMPARE(tm.TrimStopChars(s), QString());
        // TrimQuotes strips straight and curly quotes from both ends, in place.
        s = QString("\"'") + QChar(0x201C) + "hi" + QChar(0x2019) + "'";
        QCOMPARE(tm.TrimQuotes(s), QString("hi"));
        QCOMPARE(s, QString("hi"));
        s = "([x])";
        QCOMPARE(TrimBrackets(s), QString("x"));
    }

    void counts()
    {
        // Count returns text and counts overlapping matches ("aaaa" holds "aa" 3 times), while
        // countOf returns an int and counts without overlap, giving 2.
        QCOMPARE(tm.Count("aaaa", "aa"), QString("3"));
        QCOMPARE(tm.Count("abc", "x"), QString("0"));
        QCOMPARE(tm.Count("AbAB", "ab", Qt::CaseInsensitive), QString("2"));
        QCOMPARE(countOf(QStringView(u"aaaa"), QStringView(u"aa"), Qt::CaseSensitive), 2);
        QCOMPARE(countOf(QStringView(u"aXa"), QStringView(u"x"), Qt::CaseInsensitive), 1);
    }

    // A member that traps its errors reports them and gives back the text it was handed.
    void trappedErrorKeepsInput()
    {
        ScopedScriptedMessages messages;
        // run catches the thrown VbError and shows one report naming cTextMethods::HTMLdecode and
        // "Overflow (error 6)". It then returns the fallback text instead of a result.
        const QString out = EngineTrap::run(QStringLiteral("HTMLdecode"), QStringLiteral("keep me"),
                                            []() -> QString { throw VbError(6, QString(), QStringLiteral("Overflow")); });
        QCOMPARE(out, QString("keep me"));
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY(messages.lastText().contains("Overflow (error 6)"));
        QVERIFY(messages.lastText().contains("cTextMethods::HTMLdecode"));
    }
};

QTEST_GUILESS_MAIN(TestEngineQueries)
#include "test_engine_queries.moc"
