#pragma once

// Orders of sort keys that defeat the engine's quicksort pivot rule, and the quicksort exactly
// as its steps are written, for the sort tests, the engine benchmark and the sort fuzz target.

#include <QList>
#include <QString>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace SortOrders {

// The pivot of lo..hi: (lo + hi) / 2 rounded to the nearest whole number, a half to the even
// neighbour.
inline int middle(int lo, int hi)
{
    const long long sum = (long long)lo + hi;
    const int half = int(sum / 2);
    if (sum % 2 == 0)
        return half;
    return (half % 2 == 0) ? half : half + 1;
}

// The written steps, without recursion (an explicit stack: orders against the pivot rule
// go n levels deep): keys and items reordered together. Gives the deepest level reached,
// 1 for the whole range.
template <typename Key, typename Less>
int literalQuickSort(std::vector<Key> &keys, std::vector<int> &items, Less less)
{
    struct Range {
        int lo, hi, depth;
    };
    std::vector<Range> todo{{0, int(keys.size()) - 1, 1}};
    int deepest = 0;
    while (!todo.empty()) {
        const Range r = todo.back();
        todo.pop_back();
        if (r.lo >= r.hi)
            continue;
        deepest = std::max(deepest, r.depth);
        const int m = middle(r.lo, r.hi);
        std::swap(keys[m], keys[r.lo]);
        std::swap(items[m], items[r.lo]);
        int last = r.lo;
        for (int i = r.lo + 1; i <= r.hi; ++i) {
            if (less(keys[i], keys[r.lo])) {
                ++last;
                std::swap(keys[last], keys[i]);
                std::swap(items[last], items[i]);
            }
        }
        std::swap(keys[r.lo], keys[last]);
        std::swap(items[r.lo], items[last]);
        // Left part first, as the steps do (the parts are disjoint, so only the depth counts).
        todo.push_back({last + 1, r.hi, r.depth + 1});
        todo.push_back({r.lo, last - 1, r.depth + 1});
    }
    return deepest;
}

// The depth to which the engine keeps the written steps: 2 log2(n).
inline int depthLimit(qsizetype n)
{
    return n > 1 ? int(2 * std::log2(double(n))) : 0;
}

// n values in an order that makes every pivot of the written steps the least key of its
// range, so each pass sets aside one key only (quadratic). Made by running the steps on
// keys that take their values only when first compared: the pivot then takes the lowest
// value still free, every key not yet compared counts as larger than any value given.
inline std::vector<int> againstMiddlePivot(int n)
{
    const int unknown = n; // larger than every value given out
    std::vector<int> value(static_cast<size_t>(n), unknown);
    std::vector<int> at(static_cast<size_t>(n)); // at[position] = the key standing there
    for (int i = 0; i < n; ++i)
        at[size_t(i)] = i;
    int next = 0;
    std::vector<std::pair<int, int>> todo{{0, n - 1}};
    while (!todo.empty()) {
        const auto [lo, hi] = todo.back();
        todo.pop_back();
        if (lo >= hi)
            continue;
        const int m = middle(lo, hi);
        std::swap(at[size_t(m)], at[size_t(lo)]);
        if (value[size_t(at[size_t(lo)])] == unknown)
            value[size_t(at[size_t(lo)])] = next++;
        int last = lo;
        for (int i = lo + 1; i <= hi; ++i) {
            if (value[size_t(at[size_t(i)])] < value[size_t(at[size_t(lo)])]) {
                ++last;
                std::swap(at[size_t(last)], at[size_t(i)]);
            }
        }
        std::swap(at[size_t(lo)], at[size_t(last)]);
        todo.push_back({last + 1, hi});
        todo.push_back({lo, last - 1});
    }
    for (int &v : value) {
        if (v == unknown)
            v = next++;
    }
    return value;
}

// n values in an order that makes the pivot of the written steps the least key of its range
// on the first leastLevels levels, and the middle key of its range below them: the steps go
// leastLevels deep down one side, then about log2 of the rest, with every range below as even
// as it can be. Made, like againstMiddlePivot, by running the steps and deciding each
// comparison as it comes; a key's value is the place where the steps leave it. The two keys
// of every range of two that the steps reach are equal (the lower value): the steps never
// compared them before, so every comparison stays as decided, and where the pivot rule takes
// the second of the two as pivot, the steps leave them in the opposite order.
inline std::vector<int> leastThenMiddlePivots(int n, int leastLevels)
{
    std::vector<int> at(static_cast<size_t>(n)); // at[position] = the key standing there
    for (int i = 0; i < n; ++i)
        at[size_t(i)] = i;
    std::vector<char> less(static_cast<size_t>(n)); // at a position: less than the pivot
    std::vector<char> second(static_cast<size_t>(n)); // at a place: the second of a range of two
    struct Range {
        int lo, hi, depth;
    };
    std::vector<Range> todo{{0, n - 1, 1}};
    while (!todo.empty()) {
        const Range r = todo.back();
        todo.pop_back();
        if (r.lo >= r.hi)
            continue;
        if (r.hi == r.lo + 1)
            second[size_t(r.hi)] = 1;
        const int m = middle(r.lo, r.hi);
        std::swap(at[size_t(m)], at[size_t(r.lo)]);
        // The first keys after the pivot are the ones less than it.
        const int lessCount = r.depth <= leastLevels ? 0 : (r.hi - r.lo) / 2;
        for (int i = r.lo + 1; i <= r.hi; ++i)
            less[size_t(i)] = i <= r.lo + lessCount;
        int last = r.lo;
        for (int i = r.lo + 1; i <= r.hi; ++i) {
            if (less[size_t(i)]) {
                ++last;
                std::swap(at[size_t(last)], at[size_t(i)]);
                std::swap(less[size_t(last)], less[size_t(i)]);
            }
        }
        std::swap(at[size_t(r.lo)], at[size_t(last)]);
        todo.push_back({last + 1, r.hi, r.depth + 1});
        todo.push_back({r.lo, last - 1, r.depth + 1});
    }
    std::vector<int> value(static_cast<size_t>(n));
    for (int p = 0; p < n; ++p)
        value[size_t(at[size_t(p)])] = second[size_t(p)] ? p - 1 : p;
    return value;
}

// 0, 1, 2 ... up to the middle and down again: pairs of equal keys, largest in the middle.
inline std::vector<int> organPipe(int n)
{
    std::vector<int> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        v[size_t(i)] = std::min(i, n - 1 - i);
    return v;
}

// Lines of five-digit numbers with CR LF between them, in the given order, as long as fits
// in length characters (the order is cut to the lines that fit).
inline QString numberLines(const std::vector<int> &values)
{
    QString text;
    text.reserve(qsizetype(values.size()) * 7);
    for (size_t i = 0; i < values.size(); ++i) {
        if (i)
            text += QStringLiteral("\r\n");
        text += QStringLiteral("%1").arg(values[i], 5, 10, QLatin1Char('0'));
    }
    return text;
}

// How many five-digit lines make a text of about length characters.
inline int linesFor(qsizetype length)
{
    return int((length + 2) / 7);
}

} // namespace SortOrders
