#include "texttools/engine/sorttools.h"

#include "core/platform/vb/vbconvert.h"
#include "texttools/engine/ctextmethods.h"
#include "texttools/engine/enginetrap.h"
#include "texttools/engine/textlines.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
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

// The sorts reorder entries, each a key and the item it belongs to, moved together. Entries
// hold places in the sorted text rather than lists of lines beside them, and are small (no
// text of the program comes near 2^31 units): a sort of 65,535 characters then needs little
// memory besides its result, and moves its entries fast.
//
// A text key: where the key stands in the text, with its first four units packed high to low
// (zero-filled) so that most comparisons are decided without reaching the text. With Upper,
// the key is the upper-case form of its text, made unit by unit as the key is read (case
// changes one unit at a time), so no upper-cased copy of the text is needed. A key on its own
// is an entry whose item is the key's own text (a keyword).
struct TextKey {
    quint64 head = 0;
    qint32 at = 0;
    qint32 size = 0;
};

// A line entry: a text key and its item, the span of the text that goes out (or, to give an
// order, an index and no span).
struct LineEntry {
    TextKey key;
    qint32 item = 0;
    qint32 itemSize = 0;
};

// A number entry: the key's value, and the item as in a line entry.
struct NumberEntry {
    double value = 0;
    qint32 item = 0;
    qint32 itemSize = 0;
};

const TextKey &keyOf(const TextKey &k) { return k; }
const TextKey &keyOf(const LineEntry &e) { return e.key; }

// Where the item of an entry stands in the text, and its length.
std::pair<qint32, qint32> itemOf(const TextKey &k) { return {k.at, k.size}; }
template <typename Entry>
std::pair<qint32, qint32> itemOf(const Entry &e) { return {e.item, e.itemSize}; }

qint32 offsetIn(QStringView text, QStringView part)
{
    return qint32(part.utf16() - text.utf16());
}

template <bool Upper>
char16_t keyUnit(QChar c)
{
    return Upper ? TextLines::upper(c).unicode() : c.unicode();
}

// The key of the part key of text.
template <bool Upper>
TextKey textKey(QStringView text, QStringView key)
{
    quint64 head = 0;
    for (qsizetype k = 0; k < 4; ++k)
        head = (head << 16) | (k < key.size() ? keyUnit<Upper>(key[k]) : 0u);
    return {head, offsetIn(text, key), qint32(key.size())};
}

// Code order of the keys of a text, as a three-way comparison (below 0: a first). Zero-filled
// heads that differ order as the keys do: at the first unit in which they differ, either both
// keys have a unit there, or the one that has none is a prefix of the other and has a zero
// against a unit above zero. Equal heads hold equal units, so the comparison goes on behind them.
template <bool Upper>
struct TextCompare {
    const char16_t *text = nullptr;

    template <typename Entry>
    int operator()(const Entry &ea, const Entry &eb) const
    {
        const TextKey &a = keyOf(ea);
        const TextKey &b = keyOf(eb);
        if (a.head != b.head)
            return a.head < b.head ? -1 : 1;
        const char16_t *p = text + a.at;
        const char16_t *q = text + b.at;
        const qint32 common = qMin(a.size, b.size);
        for (qint32 k = qMin<qint32>(4, common); k < common; ++k) {
            if (p[k] == q[k])
                continue; // equal units have equal upper cases
            const char16_t x = keyUnit<Upper>(QChar(p[k]));
            const char16_t y = keyUnit<Upper>(QChar(q[k]));
            if (x != y)
                return x < y ? -1 : 1;
        }
        return a.size < b.size ? -1 : (a.size > b.size ? 1 : 0);
    }
};

// Numbers by value; two values of which neither is less than the other count as equal.
struct NumberCompare {
    int operator()(const NumberEntry &a, const NumberEntry &b) const
    {
        return a.value < b.value ? -1 : (b.value < a.value ? 1 : 0);
    }
};

template <typename Entry, typename Compare>
class QuickSort {
public:
    QuickSort(std::vector<Entry> &entries, Compare compare) : m_entries(entries), m_compare(compare) {}

    // Puts the entries in their new order.
    void run()
    {
        const int n = int(m_entries.size());
        m_depthLimit = n > 1 ? int(2 * std::log2(double(n))) : 0;
        sort(0, n - 1, false, 0, 0);
    }

private:
    bool less(const Entry &a, const Entry &b) const { return m_compare(a, b) < 0; }
    void exchange(int a, int b) { std::swap(m_entries[size_t(a)], m_entries[size_t(b)]); }

    // Whether the written steps, given a range of size keys that lies depth partitions deep,
    // would go deeper than the limit whatever its order: each partition sets the pivot aside
    // and leaves at least half of the rest to one side, so from this range on they go at
    // least floor(log2(size)) levels, this one included.
    bool beyondTheLimit(int depth, int size) const
    {
        return depth + int(std::bit_width(unsigned(size))) - 2 > m_depthLimit;
    }

    // Sorts lo..hi, which lies depth partitions deep; when minKnown, the least key of the range
    // is m_least's and occurs minCount times in it.
    void sort(int lo, int hi, bool minKnown, int minCount, int depth)
    {
        Entry least{};
        if (minKnown)
            least = m_least;
        while (lo < hi) {
            const int m = middle(lo, hi);
            if (minKnown && !less(least, m_entries[size_t(m)])) {
                // Nothing in the range is less than the pivot: the steps only bring the pivot
                // to the front, and the rest of the range is sorted next.
                exchange(m, lo);
                ++lo;
                if (--minCount == 0)
                    minKnown = false;
                continue;
            }
            // The steps here never lie deeper than the steps as written (a pivot stepped over
            // above is a level of theirs), so a range from which they must pass the limit
            // means that the written steps would: an order that keeps the pivots away from the
            // middle (organ pipes, or one made against this pivot rule), for which they are
            // quadratic. The whole order is then free, and this range is finished at once.
            if (beyondTheLimit(++depth, hi - lo + 1)) {
                finish(lo, hi);
                return;
            }
            exchange(m, lo);
            const Entry pivot = m_entries[size_t(lo)];
            int last = lo;
            int equal = 0; // keys equal to the pivot, which count while none is less
            for (int i = lo + 1; i <= hi; ++i) {
                const int c = m_compare(m_entries[size_t(i)], pivot);
                if (c < 0) {
                    ++last;
                    if (last != i) // an element exchanged with itself stays where it is
                        exchange(last, i);
                } else if (c == 0) {
                    ++equal;
                }
            }
            exchange(lo, last);
            if (last == lo) {
                // Nothing was less than the pivot, so it is the least key of the range: its
                // equals, which the steps will bring to the front one by one, are stepped
                // over without a pass each.
                least = pivot;
                minCount = equal;
                ++lo;
                minKnown = minCount > 0;
                continue;
            }
            // The left part holds every key less than the pivot, so its least key is the
            // range's; the right part's is unknown.
            if (last - lo < hi - last) {
                m_least = least;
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
    // the quicksort's own steps would give, and only where those steps would have passed the
    // limit (ordinary texts seldom do, and then in small ranges deep down). A merging sort
    // of the positions (the orders that come this deep hold long ordered runs, which it merges
    // at little cost), then the entries are moved to their places in place, one cycle of the
    // new order at a time: no copy of the entries is made.
    void finish(int lo, int hi)
    {
        const int n = hi - lo + 1;
        std::vector<int> from(static_cast<size_t>(n)); // lo + k takes the entry at from[k]
        std::iota(from.begin(), from.end(), lo);
        std::stable_sort(from.begin(), from.end(),
                         [this](int a, int b) { return less(m_entries[size_t(a)], m_entries[size_t(b)]); });
        for (int k = 0; k < n; ++k) {
            if (from[size_t(k)] == lo + k)
                continue;
            const Entry held = m_entries[size_t(lo + k)];
            int at = k;
            while (from[size_t(at)] != lo + k) {
                const int next = from[size_t(at)] - lo;
                m_entries[size_t(lo + at)] = m_entries[size_t(from[size_t(at)])];
                from[size_t(at)] = lo + at;
                at = next;
            }
            m_entries[size_t(lo + at)] = held;
            from[size_t(at)] = lo + at;
        }
    }

    std::vector<Entry> &m_entries;
    Compare m_compare;
    Entry m_least{};
    int m_depthLimit = 0; // 2 log2(n) partitions from the whole range down
};

// Sorts the entries of the keys of text.
template <bool Upper, typename Entry>
void sortTexts(QStringView text, std::vector<Entry> &entries)
{
    QuickSort<Entry, TextCompare<Upper>>(entries, TextCompare<Upper>{text.utf16()}).run();
}

void sortNumbers(std::vector<NumberEntry> &entries)
{
    QuickSort<NumberEntry, NumberCompare>(entries, NumberCompare()).run();
}

template <typename Entry>
QList<int> itemOrder(const std::vector<Entry> &entries)
{
    QList<int> order;
    order.reserve(qsizetype(entries.size()));
    for (const Entry &e : entries)
        order.append(e.item);
    return order;
}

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

// Appends the items of the entries, spans of text, in the entries' order, the empty ones left
// out, with separator between them.
template <typename Out, typename Entry>
void appendItems(Out &out, QStringView text, const std::vector<Entry> &entries, QStringView separator)
{
    bool first = true;
    const qsizetype n = qsizetype(entries.size());
    for (qsizetype k = 0; k < n; ++k) {
        // The items are read in sorted order, all over the text: ask for one a few steps
        // ahead while this one is copied.
        if (k + 8 < n)
            prefetch(text.utf16() + itemOf(entries[size_t(k + 8)]).first);
        const auto [at, size] = itemOf(entries[size_t(k)]);
        if (size == 0)
            continue;
        if (!first)
            out.append(separator);
        first = false;
        out.append(text.mid(at, size));
    }
}

// The lines of the entries in their order, the empty ones left out, joined with CR LF.
template <typename Entry>
QString joinLines(QStringView text, const std::vector<Entry> &entries)
{
    TextLines::TextWriter out(text.size());
    appendItems(out, text, entries, u"\r\n");
    return out.take();
}

// Calls f(line, start) for every line of the text, start being where the line begins.
template <typename F>
void forEachLineAt(QStringView text, F &&f)
{
    TextLines::forEachLine(text, [&](QStringView line) { f(line, offsetIn(text, line)); });
}

} // namespace

QList<int> quickSortOrder(QList<QString> keys)
{
    // The keys side by side in one text; each entry's item is its key's index.
    const QString text = keys.join(QString());
    std::vector<LineEntry> entries;
    entries.reserve(size_t(keys.size()));
    qsizetype at = 0;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        entries.push_back({textKey<false>(text, QStringView(text).mid(at, keys.at(i).size())), qint32(i), 0});
        at += keys.at(i).size();
    }
    sortTexts<false>(text, entries);
    return itemOrder(entries);
}

QList<int> quickSortOrder(QList<double> keys)
{
    std::vector<NumberEntry> entries;
    entries.reserve(size_t(keys.size()));
    for (qsizetype i = 0; i < keys.size(); ++i)
        entries.push_back({keys.at(i), qint32(i), 0});
    sortNumbers(entries);
    return itemOrder(entries);
}

QString sortLines(QStringView text)
{
    if (nothingToSort(text))
        return SORT_ERROR;
    std::vector<LineEntry> entries;
    entries.reserve(size_t(TextLines::countLineBreaks(text) + 1));
    forEachLineAt(text, [&](QStringView line, qint32 start) {
        entries.push_back({textKey<true>(text, TextLines::trimBoth(line)), start, qint32(line.size())});
    });
    sortTexts<true>(text, entries);
    return joinLines(text, entries);
}

QString numSortLines(QStringView text)
{
    if (nothingToSort(text))
        return SORT_ERROR;
    std::vector<NumberEntry> entries;
    entries.reserve(size_t(TextLines::countLineBreaks(text) + 1));
    forEachLineAt(text, [&](QStringView line, qint32) {
        // The line trimmed of spaces is what goes out; the value of its upper-cased form is
        // its key (the reading takes "&h", "e" and "d" in either case).
        const QStringView trimmed = TextLines::trimSpaces(line);
        entries.push_back({Vb::Val(trimmed), offsetIn(text, trimmed), qint32(trimmed.size())});
    });
    sortNumbers(entries);
    return joinLines(text, entries);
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

namespace {

// The keywords of the line, sorted: the pieces between commas (empty ones too), trimmed of
// spaces, each its own key and what goes out. False when the line has nothing to sort.
bool sortKeywords(QStringView line, std::vector<TextKey> &words)
{
    if (TextLines::trimSpaces(line).isEmpty() || !line.contains(u','))
        return false;
    words.reserve(size_t(TextLines::countChar(line, u',') + 1));
    qsizetype from = 0;
    auto add = [&](qsizetype to) { words.push_back(textKey<true>(line, TextLines::trimSpaces(line.mid(from, to - from)))); };
    for (qsizetype comma; (comma = line.indexOf(u',', from)) >= 0; from = comma + 1)
        add(comma);
    add(line.size());
    sortTexts<true>(line, words);
    return true;
}

} // namespace

QString keywordSortLine(QStringView line)
{
    std::vector<TextKey> words;
    if (!sortKeywords(line, words))
        return SORT_ERROR;
    TextLines::TextWriter out(line.size() + qsizetype(words.size()));
    appendItems(out, line, words, u", ");
    return out.take();
}

QString keywordSort(QStringView text)
{
    if (TextLines::trimSpaces(text).isEmpty() || !text.contains(u','))
        return SORT_ERROR;
    // Each line's keywords go straight into the result. A line stays as it is when its sort
    // gives "<ERROR>" (nothing to sort, or keywords that read so) or fails (reported).
    auto sortLine = [](QStringView line, TextLines::TextWriter &out) {
        if (!TextLines::trimSpaces(line).isEmpty()) {
            std::vector<TextKey> words;
            bool sorted = false;
            EngineTrap::runOr(
                QStringLiteral("KeywordSortLine"),
                [&] {
                    sorted = sortKeywords(line, words);
                    return QString();
                },
                [] { return QString(); });
            if (sorted) {
                const qsizetype mark = out.size();
                appendItems(out, line, words, u", ");
                if (out.written(mark) != SORT_ERROR)
                    return;
                out.truncate(mark);
            }
        }
        out.append(line);
    };
    // ", " may stand where "," stood.
    return TextLines::writeLines(text, text.size() + TextLines::countChar(text, u','), sortLine);
}

} // namespace SortTools
