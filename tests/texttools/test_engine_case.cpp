/*
 * Drives the case-changing members of cTextMethods through Qt Test: reverse case, sentence case,
 * capitalise, initial capitals and title case. Each result is compared with an expected string.
 * Most slots then read the status line of the EngineTestEnvironment host, which should name the
 * action and, for some actions, a character count. Data-driven slots pair a _data function that
 * builds named rows with a slot that fetches its columns by name. The title case slots install
 * ScopedScriptedMessages so they can count the message boxes the engine shows.
 */
#include "enginetestsupport.h"

#include "core/platform/messages/messageservice.h"

class TestEngineCase : public QObject {
    Q_OBJECT
    EngineTestEnvironment env;
    cTextMethods tm;

private slots:
    void reverseCase()
    {
        // Only letters flip, and the comma, spaces and digits pass through; the status counts 15
        // characters, the input's length.
        QCOMPARE(tm.ReverseCase("Hello, World 42"), QString("hELLO, wORLD 42"));
        QCOMPARE(env.host.status(), QString("15 characters: reverse case"));
        // One unit at a time: the sharp s keeps its length.
        QCOMPARE(tm.ReverseCase(QString::fromUtf8("ßA")), QString::fromUtf8("ßa"));
    }

    void sentenceCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // An abbreviation such as e.g. does not end a sentence; a real sentence start is raised
        // and the rest of that word lowered, so THIS becomes This.
        QTest::newRow("abbreviation ends no sentence")
            << "hello. THIS is fine, e.g. here" << "Hello. This is fine, e.g. here";
        // A lone i is raised wherever it stands, including as the very last word.
        QTest::newRow("lone i") << "yes i can" << "Yes I can";
        QTest::newRow("lone i at the end") << "so do i" << "So do I";
        // i.e. stays lower and starts no sentence, while the plain i. row below shows that i.
        // itself stays lower but does end one.
        QTest::newRow("i.e.") << "see i.e. this" << "See i.e. this";
        // A dot followed directly by a digit or letter, as in 3.5 or notes.old.txt, is not a
        // sentence end.
        QTest::newRow("decimal") << "it is 3.5 now" << "It is 3.5 now";
        QTest::newRow("file name") << "open notes.old.txt now" << "Open notes.old.txt now";
        QTest::newRow("after i.") << "point i. next" << "Point i. Next";
        QTest::newRow("after end.") << "the end. next" << "The end. Next";
        // A quote before the first letter does not use up the raise-next-letter state, so hi and
        // yes are still raised.
        QTest::newRow("leading quote keeps flag") << "\"hi.\" 'yes" << "\"Hi.\" 'Yes";
        // The question mark ends a sentence and raises no, but a line break alone does not, so ok
        // on the next line stays lower.
        QTest::newRow("question and line") << crlf({"WHY? no", "ok"}) << crlf({"Why? No", "ok"});
        QTest::newRow("empty") << "" << "";
    }
    void sentenceCase()
    {
        QFETCH(QString, text);
        QTEST(tm.SentenceCase(text), "expected");
        // Unlike ReverseCase, this status names the selection rather than giving a character
        // count.
        QCOMPARE(env.host.status(), QString("Selection: sentence case"));
    }

    void capitalise_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("colon");
        QTest::addColumn<QString>("expected");
        // With colon false, only sentence ends raise the next word; with true, a colon does too,
        // so two becomes Two.
        QTest::newRow("no colon") << "one: two. three" << false << "One: two. Three";
        QTest::newRow("colon") << "one: two. three" << true << "One: Two. Three";
        // Capitalise only raises first letters and never lowers the rest, unlike SentenceCase.
        QTest::newRow("keeps capitals") << "abc DEF. gHI" << false << "Abc DEF. GHI";
        QTest::newRow("dotted name") << "see file.txt now" << false << "See file.txt now";
        // A lone i is not raised here, unlike SentenceCase, though the dot after it still ends the
        // sentence.
        QTest::newRow("lone i") << "and i. then" << false << "And i. Then";
    }
    void capitalise()
    {
        QFETCH(QString, text);
        QFETCH(bool, colon);
        QTEST(tm.Capitalise(text, colon), "expected");
        QCOMPARE(env.host.status(), QString("Selection: sentences capitalised"));
    }

    void initialCaps_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("whole");
        // One text covers an O' name with a possessive, an ordinary hyphen, the anti- prefix,
        // whose second part stays lower, and a Mc name.
        const QString t = "o'neil's well-known anti-war mcdonald";
        // InitialCaps takes a 1-based start: start 1 with the full length covers everything, and
        // start 5 with length 3 reaches def at index 4.
        QTest::newRow("whole") << t << 1 << int(t.size()) << "O'Neil's Well-Known Anti-war McDonald"
                               << "O'Neil's Well-Known Anti-war McDonald";
        QTest::newRow("prefix at start") << "anti-war" << 1 << 8 << "Anti-war" << "Anti-war";
        QTest::newRow("quotation") << "say 'hello' don't" << 1 << 17 << "Say 'Hello' Don't" << "Say 'Hello' Don't";
        QTest::newRow("part of the text") << "abc def ghi" << 5 << 3 << "Def" << "abc Def ghi";
        // Unlike anti-, counterproductive is not handled as a prefix, so the part after the hyphen
        // is raised.
        QTest::newRow("long word before hyphen") << "counterproductive-x" << 1 << 19 << "Counterproductive-X"
                                                 << "Counterproductive-X";
        // Letters after a word's first are lowered, so a word in capitals loses them.
        QTest::newRow("uppercase lowered") << "HELLO" << 1 << 5 << "Hello" << "Hello";
    }
    void initialCaps()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QString s = text;
        // InitialCaps returns the changed range and also writes it back into s, so s must be a
        // modifiable string; the status counts the length argument.
        QTEST(tm.InitialCaps(s, start, length), "range");
        QTEST(s, "whole");
        QCOMPARE(env.host.status(), QString::number(length) + " characters: initial capitals");
    }

    void titleCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expected");
        // TitleCase takes a 0-based start, unlike InitialCaps: start 0 with length 21 covers all
        // of the rings title.
        auto whole = [](const char *t) { return QString(t); };
        // Small words such as of and the stay lower, except as the first word.
        QTest::newRow("rings") << whole("the lord of the rings") << 0 << 21 << "The Lord of the Rings";
        // A small word after a colon is raised, so the second The keeps its capital.
        QTest::newRow("sequel") << whole("a tale of two cities: the sequel") << 0 << 32
                                << "A Tale of Two Cities: The Sequel";
        // A word already in capitals keeps them, since title case does not lower NASA.
        QTest::newRow("acronym") << whole("NASA rocket") << 0 << 11 << "NASA Rocket";
        QTest::newRow("Mc") << whole("old mcdonald") << 0 << 12 << "Old McDonald";
        QTest::newRow("O'") << whole("o'neil's day") << 0 << 12 << "O'Neil's Day";
        QTest::newRow("prefix hyphen") << whole("the anti-war song") << 0 << 17 << "The Anti-war Song";
        // A dotted word such as a web address is left exactly as it is.
        QTest::newRow("web address") << whole("visit example.com today") << 0 << 23 << "Visit example.com Today";
        // with and without are raised while and stays lower, so small-word handling is by word,
        // not by length.
        QTest::newRow("with and without") << whole("life with and without you") << 0 << 25
                                          << "Life With and Without You";
        // A range with only digits and spaces comes back unchanged.
        QTest::newRow("digits only") << whole("  12 34 ") << 0 << 8 << "  12 34 ";
        // Without a letter the range comes back as it is, cased symbols included.
        QTest::newRow("no letter, cased symbol") << QString::fromUtf16(u"\u24D0 12") << 0 << 4
                                                 << QString::fromUtf16(u"\u24D0 12");
        // The last word is raised even when it is a small word.
        QTest::newRow("last word small") << whole("what it is in") << 0 << 13 << "What It Is In";
        // A title inside a longer text: only its own last word counts as last.
        QTest::newRow("inside a text") << whole("x the lord of the rings y") << 2 << 21 << "The Lord of the Rings";
        // A range that begins before the text begins at its start (found by fuzzing).
        QTest::newRow("range before the text") << whole("the end") << -3 << 6 << "The";
    }
    void titleCase()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        // Captures message boxes; no row of the table may show one.
        ScopedScriptedMessages messages;
        QTEST(tm.TitleCase(text, start, length), "expected");
        QCOMPARE(messages.shown().size(), 0);
    }

    void titleCaseInsideWord()
    {
        ScopedScriptedMessages messages;
        // The range begins at the second "t" of "Entitle".
        QCOMPARE(tm.TitleCase("Entitle", 3, 4), QString("itle"));
        // A range that starts inside a word is rejected with one exclamation message, and the four
        // characters from index 3 come back uncased.
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.lastText(), QString("Please select the whole title"));
        QCOMPARE(messages.shown().first().icon, Msg::Icon::Exclamation);
    }
};

// QTEST_GUILESS_MAIN gives main a QCoreApplication without a GUI; the moc include is needed
// because this .cpp declares a Q_OBJECT class.
QTEST_GUILESS_MAIN(TestEngineCase)
#include "test_engine_case.moc"
