/*
 * Tests the punctuation check in both modes. With true, checkPunctuation returns the text with its
 * spacing repaired and shows nothing. With false, it shows one exclamation box titled "Punctuation
 * check" that lists the problems Punctuation::check reports, joined by CRLF. The repair rows cover
 * the tokens that must be left as they stand: numbers, abbreviations, web addresses, apostrophes,
 * smileys and line breaks. The report rows fix the wording, the order and the count format of each
 * problem.
 */
#include "core/platform/messages/messageservice.h"
#include "enginetestsupport.h"
#include "texttools/engine/punctuation.h"

#include <QTest>

// The punctuation check: repaired spacing and the report of unmatched brackets and quotes.
class TestEnginePunctuation : public QObject {
    Q_OBJECT
private slots:
    void repair_data();
    void repair();
    void report_data();
    void report();
    void silentShowsNothing();

private:
    EngineTestEnvironment env;
    cTextMethods engine;
};

void TestEnginePunctuation::repair_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // A space before ',' or '?' is removed, and one is added after ',' and '.' when a word
    // follows.
    QTest::newRow("spaces around punctuation") << "Hello ,world.How are you ?" << "Hello, world. How are you?";
    // The dots in "3.50" and "e.g." get no space after them, yet the stray space before the comma
    // is still removed.
    QTest::newRow("numbers and abbreviations") << "It costs 3.50 , see e.g. the list"
                                               << "It costs 3.50, see e.g. the list";
    QTest::newRow("thousands") << "1,000 and 2.5" << "1,000 and 2.5";
    // A word taken as a web address is copied as it stands, including a comma or dot joined to it.
    QTest::newRow("web address copied") << "See example.com/page.html,then stop"
                                        << "See example.com/page.html,then stop";
    QTest::newRow("domain at a sentence end") << "Visit example.com.Then go" << "Visit example.com.Then go";
    // Brackets get a space outside and none inside, but "item(s)" and "call()" are left alone.
    QTest::newRow("brackets") << "a( b )c" << "a (b) c";
    QTest::newRow("plural and call brackets") << "item(s) and call()" << "item(s) and call()";
    QTest::newRow("double quotes unchanged") << "He said \"hello\" to me" << "He said \"hello\" to me";
    // Quotes gain an outer space only where it is missing, and none is added at the very end of
    // the text.
    QTest::newRow("double quotes spaced") << "He said\"hello\"to me" << "He said \"hello\" to me";
    QTest::newRow("apostrophe") << "don't" << "don't";
    QTest::newRow("single quotes") << "'quoted'text" << "'quoted' text";
    QTest::newRow("space inside quotes") << "say \" hi \" now" << "say \"hi\" now";
    QTest::newRow("no space added at the very end") << "He said \"hello\"" << "He said \"hello\"";
    QTest::newRow("closing bracket at the end") << "(a)" << "(a)";
    // The CRLF is kept and only the comma on the second line is repaired.
    QTest::newRow("line ends untouched") << "a.\r\nb ,c" << "a.\r\nb, c";
    // Per the row name, the two dots make "Wait...what" count as an address, so it is left
    // untouched.
    QTest::newRow("two dots make an address") << "Wait...what" << "Wait...what";
    // The smiley is copied whole, but the space before its colon is still removed.
    QTest::newRow("smiley copied, colon pulled in") << "ok :-) fine" << "ok:-) fine";
    QTest::newRow("empty") << "" << "";
}

void TestEnginePunctuation::repair()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(engine.checkPunctuation(text, true), expected);
}

void TestEnginePunctuation::report_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("problems");
    // The wording changes with the count: "There is 1 ... bracket" against "There are 2 ...
    // brackets".
    QTest::newRow("one opening") << "((a)" << QStringList{"There is 1 unmatched opening ( bracket"};
    QTest::newRow("two closing") << "a))" << QStringList{"There are 2 unmatched closing ) brackets"};
    // Bracket problems come out as (, [, { whatever their place in the text.
    QTest::newRow("all pairs in order")
        << "{[(a" << QStringList{"There is 1 unmatched opening ( bracket", "There is 1 unmatched opening [ bracket",
                                 "There is 1 unmatched opening { bracket"};
    QTest::newRow("double quote") << "say \"hi" << QStringList{"There appears to be a closing quotes (\") missing"};
    // Double-quote problems come before single-quote ones, and both come before bracket ones.
    QTest::newRow("quotes before brackets")
        << "'a \"b (c" << QStringList{"There appears to be a closing quotes (\") missing",
                                      "There appears to be a closing single quote (') missing",
                                      "There is 1 unmatched opening ( bracket"};
    // Unlike the repair, the report counts brackets inside a web address.
    QTest::newRow("brackets inside a web address count") << "see a.b.com/x(y" << QStringList{
        "There is 1 unmatched opening ( bracket"};
    // Counts carry a thousands separator: 1234 closing brackets read "1,234".
    QTest::newRow("thousands in the count") << QString(1234, u')')
                                            << QStringList{"There are 1,234 unmatched closing ) brackets"};
    QTest::newRow("balanced") << "(a) [b] {c} \"d\" 'e'" << QStringList{};
}

void TestEnginePunctuation::report()
{
    QFETCH(QString, text);
    QFETCH(QStringList, problems);
    // The problem list is checked directly, then the same text goes through the engine member in
    // showing mode.
    QCOMPARE(Punctuation::check(text).problems, problems);

    ScopedScriptedMessages msgs;
    engine.checkPunctuation(text, false);
    if (problems.isEmpty()) {
        QVERIFY(msgs.shown().isEmpty());
        return;
    }
    QCOMPARE(msgs.shown().size(), 1);
    QCOMPARE(msgs.shown().first().title, QStringLiteral("Punctuation check"));
    QCOMPARE(msgs.shown().first().icon, Msg::Icon::Exclamation);
    // The box holds every problem, one per CRLF-separated line.
    QCOMPARE(msgs.shown().first().text, problems.join(QStringLiteral("\r\n")));
}

void TestEnginePunctuation::silentShowsNothing()
{
    ScopedScriptedMessages msgs;
    const QString text = QStringLiteral("an \"odd quote");
    // The odd quote is neither repaired nor reported in silent mode.
    QCOMPARE(engine.checkPunctuation(text, true), text);
    QVERIFY(msgs.shown().isEmpty());
    // Empty text shows no box even when not silent.
    QCOMPARE(engine.checkPunctuation(QString(), false), QString());
    QVERIFY(msgs.shown().isEmpty());
}

QTEST_APPLESS_MAIN(TestEnginePunctuation)
#include "test_engine_punctuation.moc"
