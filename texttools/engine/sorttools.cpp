#include "texttools/engine/sorttools.h"

#include "core/platform/vb/vbconvert.h"
#include "texttools/engine/ctextmethods.h"
#include "texttools/engine/enginetrap.h"
#include "texttools/engine/textlines.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace SortTools {

namespace {

// (lo + hi) / 2 rounded to the nearest whole number, a half to the even neighbour.
int middle(int lo, int hi)
{
    const qint64 sum = qint64(lo) + hi;
    const int half = int(sum / 2);
    if (sum % 2 == 0)
        return half;
    return (half % 2 == 0) ? half : half + 1;
}

// A text sort key: a view of the key text, with its first four units packed high to low
// (zero-filled) so that most comparisons are decided without reaching the text. With Upper,
// the key is the upper-case form of the text, made unit by unit as the key is read (case
// changes one unit at a time), so no upper-cased copy of the text is needed.
struct TextKey {
    quint64 head = 0;
    QStringView text;
};

template <bool Upper>
char16_t keyUnit(QChar c)
{
    return Upper ? TextLines::upper(c).unicode() : c.unicode();
}

template <bool Upper>
TextKey textKey(QStringView text)
{
    quint64 head = 0;
    for (qsizetype k = 0; k < 4; ++k)
        head = (head << 16) | (k < text.size() ? keyUnit<Upper>(text[k]) : 0u);
    return {head, text};
}

// Code order of the keys. Zero-filled heads that differ order as the keys do: at the first
// unit in which they differ, either both keys have a unit there, or the one that has none is
// a prefix of the other and has a zero against a unit above zero. Equal heads hold equal
// units, so the comparison goes on behind them.
template <bool Upper>
struct TextKeyLess {
    bool operator()(const TextKey &a, const TextKey &b) const
    {
        if (a.head != b.head)
            return a.head < b.head;
        if constexpr (!Upper) {
            return a.text.compare(b.text) < 0;
        } else {
            const qsizetype common = qMin(a.text.size(), b.text.size());
            const char16_t *p = a.text.utf16();
            const char16_t *q = b.text.utf16();
            for (qsizetype k = qMin<qsizetype>(4, common); k < common; ++k) {
                if (p[k] == q[k])
                    continue; // equal units have equal upper cases
                const char16_t x = keyUnit<true>(QChar(p[k]));
                const char16_t y = keyUnit<true>(QChar(q[k]));
                if (x != y)
                    return x < y;
            }
            return a.text.size() < b.text.size();
        }
    }
};

template <typename Key, typename Less>
class QuickSort {
public:
    QuickSort(std::vector<Key> keys, Less less) : m_keys(std::move(keys)), m_items(m_keys.size()), m_less(less)
    {
        for (qsizetype i = 0; i < qsizetype(m_items.size()); ++i)
            m_items[i] = int(i);
    }

    // The new order of the indexes; the keys are let go first.
    std::vector<int> run()
    {
        const int n = int(m_keys.size());
        m_depthLimit = n > 1 ? int(2 * std::log2(double(n))) : 0;
        sort(0, n - 1, false, 0, 0);
        std::vector<Key>().swap(m_keys);
        return std::move(m_items);
    }

private:
    void exchange(int a, int b)
    {
        std::swap(m_keys[a], m_keys[b]);
        std::swap(m_items[a], m_items[b]);
    }

    // Sorts lo..hi, which lies depth partitions deep; when minKnown, the least key of the range
    // is m_minKey and occurs minCount times in it.
    void sort(int lo, int hi, bool minKnown, int minCount, int depth)
    {
        Key least{};
        if (minKnown)
            least = m_minKey;
        while (lo < hi) {
            const int m = middle(lo, hi);
            if (minKnown && !m_less(least, m_keys[m])) {
                // Nothing in the range is less than the pivot: the steps only bring the pivot
                // to the front, and the rest of the range is sorted next.
                exchange(m, lo);
                ++lo;
                if (--minCount == 0)
                    minKnown = false;
                continue;
            }
            if (++depth > m_depthLimit) {
                // An order that keeps the pivots away from the middle (organ pipes, or one
                // made against this pivot rule) would make the steps quadratic.
                finish(lo, hi);
                return;
            }
            exchange(m, lo);
            int last = lo;
            for (int i = lo + 1; i <= hi; ++i) {
                if (m_less(m_keys[i], m_keys[lo])) {
                    ++last;
                    if (last != i) // an element exchanged with itself stays where it is
                        exchange(last, i);
                }
            }
            exchange(lo, last);
            if (last == lo) {
                // Nothing was less than the pivot, so it is the least key of the range: count
                // its equals, which the steps will bring to the front one by one, so that they
                // are stepped over without a pass each.
                least = m_keys[lo];
                minCount = 0;
                for (int i = lo + 1; i <= hi; ++i) {
                    if (!m_less(least, m_keys[i]))
                        ++minCount;
                }
                ++lo;
                minKnown = minCount > 0;
                continue;
            }
            // The left part holds every key less than the pivot, so its least key is the
            // range's; the right part's is unknown.
            if (last - lo < hi - last) {
                m_minKey = least;
                sort(lo, last - 1, minKnown, minCount, depth);
                lo = last + 1;
                minKnown = false;
            } else {
                sort(last + 1, hi, false, 0, depth);
                hi = last - 1;
            }
        }
    }

    // Sorts lo..hi in n log n steps whatever the order: keys in code order, equal keys in the
    // order they have at this point. Only here can equal keys come out in another order than
    // the quicksort's own steps would give; ordinary texts never get this deep.
    void finish(int lo, int hi)
    {
        std::vector<int> at(static_cast<size_t>(hi - lo + 1));
        for (int i = lo; i <= hi; ++i)
            at[size_t(i - lo)] = i;
        std::stable_sort(at.begin(), at.end(), [this](int a, int b) { return m_less(m_keys[a], m_keys[b]); });
        std::vector<Key> keys;
        std::vector<int> items;
        keys.reserve(at.size());
        items.reserve(at.size());
        for (int i : at) {
            keys.push_back(m_keys[i]);
            items.push_back(m_items[i]);
        }
        std::copy(keys.begin(), keys.end(), m_keys.begin() + lo);
        std::copy(items.begin(), items.end(), m_items.begin() + lo);
    }

    std::vector<Key> m_keys;
    std::vector<int> m_items;
    Less m_less;
    Key m_minKey{};
    int m_depthLimit = 0; // 2 log2(n) partitions from the whole range down
};

bool nothingToSort(QStringView text)
{
    return TextLines::trimSpaces(text).isEmpty() || !text.contains(u"\r\n");
}

// Asks the processor to start loading the memory at p.
inline void prefetch(const void *p)
{
#if defined(__GNUC__)
    __builtin_prefetch(p);
#else
    Q_UNUSED(p);
#endif
}

QString joinInOrder(const QList<QStringView> &lines, const std::vector<int> &order, qsizetype reserve)
{
    TextLines::TextWriter out(reserve);
    bool first = true;
    const qsizetype n = qsizetype(order.size());
    for (qsizetype k = 0; k < n; ++k) {
        // The lines are read in sorted order, all over the text: ask for a line a few steps
        // ahead while this one is copied.
        if (k + 8 < n)
            prefetch(lines[order[k + 8]].utf16());
        const QStringView line = lines[order[k]];
        if (line.isEmpty())
            continue;
        if (!first)
            out.append(u"\r\n");
        first = false;
        out.append(line);
    }
    return out.take();
}

} // namespace

template <bool Upper>
std::vector<int> textKeyOrder(std::vector<TextKey> keys)
{
    return QuickSort<TextKey, TextKeyLess<Upper>>(std::move(keys), TextKeyLess<Upper>()).run();
}

QList<int> quickSortOrder(QList<QString> keys)
{
    std::vector<TextKey> k;
    k.reserve(keys.size());
    for (const QString &key : std::as_const(keys))
        k.push_back(textKey<false>(key));
    const std::vector<int> order = textKeyOrder<false>(std::move(k));
    return QList<int>(order.begin(), order.end());
}

QList<int> quickSortOrder(QList<double> keys)
{
    auto less = [](double a, double b) { return a < b; };
    const std::vector<int> order =
        QuickSort<double, decltype(less)>(std::vector<double>(keys.begin(), keys.end()), less).run();
    return QList<int>(order.begin(), order.end());
}

QString sortLines(QStringView text)
{
    if (nothingToSort(text))
        return SORT_ERROR;
    const QList<QStringView> lines = TextLines::splitLines(text);
    std::vector<TextKey> keys;
    keys.reserve(lines.size());
    for (QStringView line : lines)
        keys.push_back(textKey<true>(TextLines::trimBoth(line)));
    return joinInOrder(lines, textKeyOrder<true>(std::move(keys)), text.size());
}

QString numSortLines(QStringView text)
{
    if (nothingToSort(text))
        return SORT_ERROR;
    QList<QStringView> lines = TextLines::splitLines(text);
    std::vector<double> keys;
    keys.reserve(lines.size());
    for (QStringView &line : lines) {
        line = TextLines::trimSpaces(line);
        // The value of the upper-cased line: the reading takes "&h", "e" and "d" in either case.
        keys.push_back(Vb::Val(line));
    }
    auto less = [](double a, double b) { return a < b; };
    return joinInOrder(lines, QuickSort<double, decltype(less)>(std::move(keys), less).run(), text.size());
}

QString reverseLines(QStringView text)
{
    if (nothingToSort(text))
        return SORT_ERROR;
    // Same length as the text: the lines and their CR LF pairs, last line first.
    QString out(text.size(), Qt::Uninitialized);
    QChar *o = out.data();
    qsizetype end = text.size();
    for (qsizetype i = text.size() - 1; i >= 1; --i) {
        if (text[i] == u'\n' && text[i - 1] == u'\r') {
            const qsizetype n = end - (i + 1);
            std::copy_n(text.data() + i + 1, n, o);
            o += n;
            *o++ = u'\r';
            *o++ = u'\n';
            end = i - 1;
            --i;
        }
    }
    std::copy_n(text.data(), end, o);
    return out;
}

QString keywordSortLine(QStringView line)
{
    if (TextLines::trimSpaces(line).isEmpty() || !line.contains(u','))
        return SORT_ERROR;
    // The pieces between commas (empty ones too), in a list sized once.
    QList<QStringView> words;
    words.reserve(TextLines::countChar(line, u',') + 1);
    qsizetype from = 0;
    for (qsizetype comma; (comma = line.indexOf(u',', from)) >= 0; from = comma + 1)
        words.append(line.mid(from, comma - from));
    words.append(line.mid(from));
    std::vector<TextKey> keys;
    keys.reserve(words.size());
    for (QStringView &w : words) {
        w = TextLines::trimSpaces(w);
        keys.push_back(textKey<true>(w));
    }
    const std::vector<int> order = textKeyOrder<true>(std::move(keys));
    TextLines::TextWriter out(line.size() + words.size());
    bool first = true;
    for (qsizetype k = 0; k < qsizetype(order.size()); ++k) {
        if (k + 8 < qsizetype(order.size()))
            prefetch(words[order[k + 8]].utf16()); // the keywords are read all over the line
        const QStringView word = words[order[k]];
        if (word.isEmpty())
            continue;
        if (!first)
            out.append(u", ");
        first = false;
        out.append(word);
    }
    return out.take();
}

QString keywordSort(QStringView text)
{
    if (TextLines::trimSpaces(text).isEmpty() || !text.contains(u','))
        return SORT_ERROR;
    return TextLines::mapLines(text, [](QStringView line, QString &out) {
        if (TextLines::trimSpaces(line).isEmpty()) {
            out.append(line);
            return;
        }
        const QString sorted = EngineTrap::run(QStringLiteral("KeywordSortLine"), line,
                                               [line] { return keywordSortLine(line); });
        out.append(sorted == SORT_ERROR ? line : QStringView(sorted));
    }, text.size() + TextLines::countChar(text, u',')); // ", " may stand where "," stood
}

} // namespace SortTools
