#include "enginetestsupport.h"

#include "core/platform/messages/messageservice.h"
#include "texttools/engine/sorttools.h"
#include "sortorders.h"

#include <QRandomGenerator>

namespace {

// Whether the keys stand in code order.
bool inOrder(const QList<QString> &keys, const QList<int> &order)
{
    for (qsizetype k = 1; k < order.size(); ++k) {
        if (QStringView(keys[order[k]]).compare(QStringView(keys[order[k - 1]])) < 0)
            return false;
    }
    QList<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (qsizetype k = 0; k < sorted.size(); ++k) {
        if (sorted[k] != k)
            return false; // not every index once
    }
    return true;
}

QList<QString> numberKeys(const std::vector<int> &values)
{
    QList<QString> keys;
    for (int v : values)
        keys.append(QStringLiteral("%1").arg(v, 5, 10, QLatin1Char('0')));
    return keys;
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

    // Equal keys come out exactly as the written steps put them, whatever the mix of keys, as
    // long as the steps stay within 2 log2(n) levels; deeper, the keys are still in order.
    // Runs of equal keys make the written steps deep, but the engine steps over them without
    // a level, so with few distinct keys the order is the steps' own too.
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
        int compared = 0;
        for (int round = 0; round < 40; ++round) {
            QList<QString> keys;
            for (int i = 0; i < count; ++i)
                keys.append(QString::number(rng.bounded(distinct)));
            std::vector<QString> refKeys(keys.begin(), keys.end());
            std::vector<int> refItems;
            for (int i = 0; i < count; ++i)
                refItems.push_back(i);
            const int depth = SortOrders::literalQuickSort(refKeys, refItems, [](const QString &a, const QString &b) {
                return QStringView(a).compare(QStringView(b)) < 0;
            });
            const QList<int> order = SortTools::quickSortOrder(keys);
            QVERIFY(inOrder(keys, order));
            if (depth <= SortOrders::depthLimit(count) || distinct <= 5) {
                QCOMPARE(order, QList<int>(refItems.begin(), refItems.end()));
                ++compared;
            }
        }
        QVERIFY(compared > 0);
    }

    // Orders that keep the middle pivot away from the median go far deeper than 2 log2(n)
    // levels with the written steps; the sort still puts every key in order (and, as the
    // engine benchmark shows, in n log n time).
    void ordersAgainstThePivot_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("count");
        QTest::newRow("made against the pivot") << 0 << SortOrders::linesFor(65535);
        QTest::newRow("organ pipe") << 1 << SortOrders::linesFor(65535);
        QTest::newRow("organ pipe, small") << 1 << 40;
    }
    void ordersAgainstThePivot()
    {
        QFETCH(int, kind);
        QFETCH(int, count);
        const std::vector<int> values = kind == 0 ? SortOrders::againstMiddlePivot(count) : SortOrders::organPipe(count);
        const QList<QString> keys = numberKeys(values);
        std::vector<QString> refKeys(keys.begin(), keys.end());
        std::vector<int> refItems(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            refItems[size_t(i)] = i;
        const int depth = SortOrders::literalQuickSort(refKeys, refItems, [](const QString &a, const QString &b) {
            return QStringView(a).compare(QStringView(b)) < 0;
        });
        QVERIFY(depth > SortOrders::depthLimit(count));
        QVERIFY(inOrder(keys, SortTools::quickSortOrder(keys)));

        // The same through the members: lines, numbers and keywords.
        const QString text = SortOrders::numberLines(values);
        QStringList sorted = text.split(QStringLiteral("\r\n"));
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(tm.Sort(text), sorted.join(QStringLiteral("\r\n")));
        QCOMPARE(tm.Numsort(text), sorted.join(QStringLiteral("\r\n")));
        QString keywords = text;
        keywords.replace(QStringLiteral("\r\n"), QStringLiteral(","));
        QCOMPARE(tm.KeywordSort(keywords), sorted.join(QStringLiteral(", ")));
    }

    // Orders that take the written steps as deep as they may go, and no deeper: pivots that
    // are the least key of their range on the first levels, then ranges split as evenly as
    // the pivot rule allows, down to ranges of two equal keys that the steps may exchange.
    // The engine must keep the written steps down to the last level (equal keys in the steps'
    // order), however deep the first levels took it.
    void deepOrdersWithinTheLimitFollowTheSteps_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("numbers");
        QTest::newRow("lines of 65,535 characters") << SortOrders::linesFor(65535) << false;
        QTest::newRow("numbers") << SortOrders::linesFor(65535) << true;
        QTest::newRow("a thousand") << 1000 << false;
        QTest::newRow("a power of two") << 1024 << true;
    }
    void deepOrdersWithinTheLimitFollowTheSteps()
    {
        QFETCH(int, count);
        QFETCH(bool, numbers);
        const int limit = SortOrders::depthLimit(count);
        // The most levels of least pivots with which the steps stay within the limit.
        for (int levels = limit; levels >= 0; --levels) {
            const std::vector<int> values = SortOrders::leastThenMiddlePivots(count, levels);
            std::vector<int> refItems(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i)
                refItems[size_t(i)] = i;
            QList<int> order;
            int depth = 0;
            if (numbers) {
                const QList<double> keys(values.begin(), values.end());
                std::vector<double> refKeys(values.begin(), values.end());
                depth = SortOrders::literalQuickSort(refKeys, refItems, [](double a, double b) { return a < b; });
                order = SortTools::quickSortOrder(keys);
            } else {
                const QList<QString> keys = numberKeys(values);
                std::vector<QString> refKeys(keys.begin(), keys.end());
                depth = SortOrders::literalQuickSort(refKeys, refItems, [](const QString &a, const QString &b) {
                    return QStringView(a).compare(QStringView(b)) < 0;
                });
                order = SortTools::quickSortOrder(keys);
            }
            if (depth > limit)
                continue;
            QVERIFY2(depth >= limit - 1, qPrintable(QStringLiteral("depth %1 of %2").arg(depth).arg(limit)));
            QVERIFY(levels > limit / 3);
            QCOMPARE(order, QList<int>(refItems.begin(), refItems.end()));
            return;
        }
        QFAIL("no order within the limit");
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
