/*
 * Exercises the text-statistics engine with Qt Test: sentence and word counting over awkward
 * inputs, the Figures that measure() returns for short texts, the two-decimal rounding of the
 * average sentence length, and the rows that cTextMethods::showStatistics passes to a presenter.
 * Each *_data slot supplies named rows that the matching slot reads with QFETCH and checks with
 * QTEST. The env member is built with the test object, so it exists before any slot runs. tm is
 * the method object whose showStatistics call reaches the presenter installed through
 * TextStatistics::setPresenter.
 */
#include "enginetestsupport.h"

#include "texttools/engine/statistics.h"

using TextStatistics::Figures;

class TestEngineStatistics : public QObject {
    Q_OBJECT
    EngineTestEnvironment env;
    cTextMethods tm;

private slots:
    void sentences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("sentences");
        // The run of three dots and the "?!" pair each close one sentence, so the count is 2
        // rather than one per mark.
        QTest::newRow("ellipsis and ?!") << "Wait... what?!" << 2;
        // A dot followed directly by letters, as inside a domain name, does not end a sentence.
        QTest::newRow("address inside") << "See example.com for more" << 0;
        // The dot after an address still ends a sentence when it is the last character.
        QTest::newRow("address at the end") << "Go to example.com." << 1;
        QTest::newRow("none") << "no end" << 0;
        // The empty line adds no sentence; the three terminators give 3.
        QTest::newRow("lines") << crlf({"One.", "Two!", "", "Three?"}) << 3;
        // A thousand dots in a row are one sentence end, not a thousand.
        QTest::newRow("dots only") << QString(1000, '.') << 1;
        // The dot inside the address is skipped, and the dot after it plus the final one give 2.
        QTest::newRow("address then sentence") << "Mail me@x.org. Then go." << 2;
    }
    void sentences()
    {
        QFETCH(QString, text);
        // The count is cast to int so that it compares against the int column QTEST reads.
        QTEST(int(TextStatistics::countSentences(text)), "sentences");
    }

    void words_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("words");
        // The apostrophe and the hyphen keep their tokens whole, so there are 3 words rather than
        // 5.
        QTest::newRow("apostrophe and hyphen") << "don't stop well-known" << 3;
        // Of the three tokens only 2 count, so digits decide whether a token is a word.
        QTest::newRow("digits") << "3rd of 42" << 2;
        QTest::newRow("empty") << "" << 0;
        // Greek and Cyrillic letters count as word characters just as Latin ones do.
        QTest::newRow("other scripts") << QString::fromUtf8("Ζωή и жизнь") << 3;
    }
    void words()
    {
        QFETCH(QString, text);
        QTEST(int(TextStatistics::countWords(text)), "words");
    }

    void figures()
    {
        // The UTF-16 literal has 12 characters, giving 24 bytes at two per character. The space is
        // the one character not counted as printable, and 2 words over 1 sentence give an average
        // of 2.0.
        const Figures f = TextStatistics::measure(u"Hello world.");
        QCOMPARE(f.bytes, 24);
        QCOMPARE(f.characters, 12);
        QCOMPARE(f.printableCharacters, 11);
        QCOMPARE(f.words, 2);
        QCOMPARE(f.lines, 1);
        QCOMPARE(f.paragraphs, 1);
        QCOMPARE(f.sentences, 1);
        QCOMPARE(f.avgSentenceLength, 2.0);

        // Two lines joined by a line break: the break itself is not counted among the characters,
        // and each line is its own paragraph.
        const Figures two = TextStatistics::measure(crlf({"a", "b"}));
        QCOMPARE(two.characters, 2);
        QCOMPARE(two.lines, 2);
        QCOMPARE(two.paragraphs, 2);

        // A line holding only a space separates paragraphs, so there are 3 lines but 2 paragraphs.
        const Figures blank = TextStatistics::measure(crlf({"a", " ", "b"}));
        QCOMPARE(blank.lines, 3);
        QCOMPARE(blank.paragraphs, 2);

        // An empty last line after the break still counts as a line.
        const Figures trailing = TextStatistics::measure(crlf({"a", ""}));
        QCOMPARE(trailing.lines, 2);

        // Empty text has 0 lines, not 1.
        QCOMPARE(TextStatistics::measure(u"").lines, 0);
    }

    void average()
    {
        // Zero sentences give 0.0 rather than a division by zero.
        QCOMPARE(TextStatistics::avgSentenceLength(7, 0), 0.0);
        // 7 / 3 = 2.333…, rounded to two decimals.
        QCOMPARE(TextStatistics::avgSentenceLength(7, 3), 2.33);
        QCOMPARE(TextStatistics::avgSentenceLength(1, 8), 0.12); // 0.125: half to even
        QCOMPARE(TextStatistics::avgSentenceLength(3, 8), 0.38); // 0.375
        // Two decimals, with ties to the even last digit: 0.575 goes up to 0.58 because 8 is even,
        // while 0.125 goes down to 0.12.
        QCOMPARE(TextStatistics::avgSentenceLength(23, 40), 0.58); // 0.575, not a double just below it
        QCOMPARE(TextStatistics::avgSentenceLength(49, 40), 1.22); // 1.225
        QCOMPARE(TextStatistics::avgSentenceLength(1, 40), 0.02);  // 0.025
    }

    void showStatistics()
    {
        QVector<TextStatistics::Row> shown;
        bool hidden = false;
        // The lambda captures shown and hidden by reference, so it is removed again before they go
        // out of scope.
        TextStatistics::setPresenter([&](const QVector<TextStatistics::Row> &rows, bool selectionHidden) {
            shown = rows;
            hidden = selectionHidden;
        });
        // The empty selection argument is what makes selectionHidden true and what gives the
        // selection column 0 words.
        tm.showStatistics("Hello world.", QString());
        TextStatistics::setPresenter({});
        // Row 0 is the bold header and rows 2 to 9 hold the figures, with Characters bold. The
        // average appears in words for both the text and the selection.
        QCOMPARE(shown.size(), 10);
        QCOMPARE(shown[0].fullText, QString("Full text"));
        QCOMPARE(shown[0].selection, QString("Selection"));
        QVERIFY(shown[0].bold);
        QCOMPARE(shown[2].caption, QString("Bytes"));
        QCOMPARE(shown[2].fullText, QString("24"));
        QCOMPARE(shown[3].caption, QString("Characters"));
        QVERIFY(shown[3].bold);
        QCOMPARE(shown[5].caption, QString("Words"));
        QCOMPARE(shown[9].caption, QString("Avg Sentence Length"));
        QCOMPARE(shown[9].fullText, QString("2 words"));
        QCOMPARE(shown[9].selection, QString("0 words"));
        QVERIFY(hidden);
    }
};

QTEST_GUILESS_MAIN(TestEngineStatistics)
#include "test_engine_statistics.moc"
