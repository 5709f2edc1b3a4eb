// The engine's quicksort on keys from the bytes (few distinct ones, so that equal keys are
// common). Properties: the order is a permutation that puts the keys in order; wherever the
// written steps stay within 2 log2(n) levels, it is exactly the written steps' order.

#include "fuzzsupport.h"

#include "texttools/engine/sorttools.h"
#include "tests/texttools/sortorders.h"

#include <algorithm>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::setUp();
    FuzzSupport::Input in(data, size);
    const bool numeric = in.flag();
    const int alphabet = in.number(1, 40);
    std::vector<int> values;
    while (values.size() < 3000) {
        const uint8_t b = in.byte();
        if (values.size() >= size)
            break;
        values.push_back(b % alphabet);
    }
    const int n = int(values.size());
    std::vector<int> items(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        items[size_t(i)] = i;
    QList<int> order;
    std::vector<int> reference = items;
    int depth = 0;
    if (numeric) {
        QList<double> keys;
        for (int v : values)
            keys.append(double(v) / 4);
        order = SortTools::quickSortOrder(keys);
        std::vector<double> k(keys.begin(), keys.end());
        depth = SortOrders::literalQuickSort(k, reference, [](double x, double y) { return x < y; });
        for (int i = 1; i < n; ++i)
            FUZZ_CHECK(keys[order[i - 1]] <= keys[order[i]]);
    } else {
        QList<QString> keys;
        for (int v : values)
            keys.append(QString(QChar(u'a' + v % 26)).repeated(1 + v / 26));
        order = SortTools::quickSortOrder(keys);
        std::vector<QString> k(keys.begin(), keys.end());
        depth = SortOrders::literalQuickSort(k, reference, [](const QString &x, const QString &y) {
            return QStringView(x).compare(QStringView(y)) < 0;
        });
        for (int i = 1; i < n; ++i)
            FUZZ_CHECK(QStringView(keys[order[i - 1]]).compare(QStringView(keys[order[i]])) <= 0);
    }
    QList<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < n; ++i)
        FUZZ_CHECK(sorted[i] == i);
    if (depth <= SortOrders::depthLimit(n))
        FUZZ_CHECK(order == QList<int>(reference.begin(), reference.end()));
    return 0;
}
