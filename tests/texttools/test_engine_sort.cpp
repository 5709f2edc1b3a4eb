#include "enginetestsupport.h"

#include "core/platform/messageservice.h"
#include "texttools/engine/sorttools.h"

#include <QRandomGenerator>

namespace {

// The quicksort exactly as its steps are written, recursion and all: the reference for the
// order of equal keys.
void literalQsort(QList<QString> &keys, QList<int> &items, int lo, int hi)
{
    if (lo >= hi)
        return;
    const double mid = (lo + hi) / 2.0;
    int m = int(std::floor(mid));
    if (mid - m == 0.5 && m % 2 != 0)
        ++m;
    keys.swapItemsAt(m, lo);
    items.swapItemsAt(m, lo);
    int last = lo;
    for (int i = lo + 1; i <= hi; ++i) {
        if (QStringView(keys[i]).compare(QStringView(keys[lo])) < 0) {
            ++last;
            keys.swapItemsAt(last, i);
            items.swapItemsAt(last, i);
        }
    }
    keys.swapItemsAt(lo, last);
    items.swapItemsAt(lo, last);
    literalQsort(keys, items, lo, last - 1);
    literalQsort(keys, items, last + 1, hi);
}

} // namespace

class TestEngineSort : public QObject {
    Q_OBJECT
    EngineTestEnvironment env;
    cTextMethods tm;

private slots:
    void sort_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("case-free") << crlf({"b", "A", "c"}) << crlf({"A", "b", "c"});
        QTest::newRow("leading spaces kept, not keyed") << crlf({"  x", "a"}) << crlf({"a", "  x"});
        QTest::newRow("empty lines dropped") << crlf({"b", "", "a"}) << crlf({"a", "b"});
        QTest::newRow("space line kept, sorts first") << crlf({"b", "  ", "a"}) << crlf({"  ", "a", "b"});
        QTest::newRow("code order") << crlf({"b", "_", "a", "[", "1"}) << crlf({"1", "a", "b", "[", "_"});
        QTest::newRow("prefix first") << crlf({"abc", "ab"}) << crlf({"ab", "abc"});
        QTest::newRow("single line") << "just one" << "<ERROR>";
        QTest::newRow("spaces") << "    " << "<ERROR>";
        QTest::newRow("empty") << "" << "<ERROR>";
        QTest::newRow("lone LF is no line break") << "b\na" << "<ERROR>";
    }
    void sort()
    {
        QFETCH(QString, text);
        QTEST(tm.Sort(text), "expected");
    }

    void numsort_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("leading numbers") << crlf({"10 apples", "9 pears", "x"}) << crlf({"x", "9 pears", "10 apples"});
        QTest::newRow("trimmed of spaces") << crlf({"  2 b  ", "1 a"}) << crlf({"1 a", "2 b"});
        QTest::newRow("negative, decimal, hex") << crlf({"&h10", "-3", "2.5", "3 1/2"})
                                                << crlf({"-3", "2.5", "&h10", "3 1/2"});
        QTest::newRow("thousands stop at comma") << crlf({"1,000", "2"}) << crlf({"1,000", "2"});
        QTest::newRow("single line") << "5" << "<ERROR>";
    }
    void numsort()
    {
        QFETCH(QString, text);
        QTEST(tm.Numsort(text), "expected");
    }

    void sortReverse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("trailing empty line first") << crlf({"a", "b", ""}) << crlf({"", "b", "a"});
        QTest::newRow("three") << crlf({"1", "", "3"}) << crlf({"3", "", "1"});
        QTest::newRow("lone CR and LF stay in their lines") << "a\r\r\nb\n\r\nc" << "c\r\nb\n\r\na\r";
        QTest::newRow("single") << "a" << "<ERROR>";
    }
    void sortReverse()
    {
        QFETCH(QString, text);
        QTEST(tm.SortReverse(text), "expected");
    }

    void keywordSort_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("lines") << crlf({"pear, apple,banana", "no commas here"})
                               << crlf({"apple, banana, pear", "no commas here"});
        QTest::newRow("empty keywords go") << "  b,,a" << "a, b";
        QTest::newRow("blank line kept") << crlf({"b,a", "  "}) << crlf({"a, b", "  "});
        QTest::newRow("no comma") << "no commas" << "<ERROR>";
        QTest::newRow("blank") << "   " << "<ERROR>";
    }
    void keywordSort()
    {
        QFETCH(QString, text);
        QTEST(tm.KeywordSort(text), "expected");
    }

    void keywordSortLine()
    {
        QCOMPARE(SortTools::keywordSortLine(u"b,,a"), QString("a, b"));
        QCOMPARE(SortTools::keywordSortLine(u"ab"), QString("<ERROR>"));
    }

    // Equal keys come out exactly as the written steps put them, whatever the mix of keys.
    void equalKeysFollowTheSteps_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("distinct");
        QTest::newRow("all equal") << 200 << 1;
        QTest::newRow("two keys") << 300 << 2;
        QTest::newRow("few keys") << 500 << 5;
        QTest::newRow("many keys") << 500 << 400;
        QTest::newRow("tiny") << 3 << 2;
    }
    void equalKeysFollowTheSteps()
    {
        QFETCH(int, count);
        QFETCH(int, distinct);
        QRandomGenerator rng(uint(count * 31 + distinct));
        for (int round = 0; round < 20; ++round) {
            QList<QString> keys;
            for (int i = 0; i < count; ++i)
                keys.append(QString::number(rng.bounded(distinct)));
            QList<QString> refKeys = keys;
            QList<int> refItems;
            for (int i = 0; i < count; ++i)
                refItems.append(i);
            literalQsort(refKeys, refItems, 0, count - 1);
            QCOMPARE(SortTools::quickSortOrder(keys), refItems);
        }
    }

    void equalLinesAllKept()
    {
        // "a" and "A" share a key: the order between them is the steps' order, and nothing is lost.
        QStringList lines;
        for (int i = 0; i < 5000; ++i)
            lines << (i % 2 ? "a" : "A");
        const QString out = tm.Sort(crlf(lines));
        QCOMPARE(out.count('a') + out.count('A'), 5000);
    }
};

QTEST_GUILESS_MAIN(TestEngineSort)
#include "test_engine_sort.moc"
