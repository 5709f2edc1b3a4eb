#include "texttools/engine/sorttools.h"

#include "core/platform/vbconvert.h"
#include "texttools/engine/ctextmethods.h"
#include "texttools/engine/enginetrap.h"
#include "texttools/engine/textlines.h"

#include <algorithm>
#include <utility>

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

template <typename Key, typename Less>
class QuickSort {
public:
    QuickSort(QList<Key> keys, Less less) : m_keys(std::move(keys)), m_less(less)
    {
        m_items.reserve(m_keys.size());
        for (qsizetype i = 0; i < m_keys.size(); ++i)
            m_items.append(int(i));
    }

    QList<int> run()
    {
        sort(0, int(m_keys.size()) - 1, false, 0);
        return m_items;
    }

private:
    void exchange(int a, int b)
    {
        std::swap(m_keys[a], m_keys[b]);
        std::swap(m_items[a], m_items[b]);
    }

    // Sorts lo..hi; when minKnown, the least key of the range sits at index minAt and occurs
    // minCount times.
    void sort(int lo, int hi, bool minKnown, int minCount)
    {
        Key least{};
        if (minKnown)
            least = m_minKey;
        while (lo < hi) {
            if (!minKnown) {
                least = m_keys[lo];
                minCount = 0;
                for (int i = lo; i <= hi; ++i) {
                    if (m_less(m_keys[i], least)) {
                        least = m_keys[i];
                        minCount = 1;
                    } else if (!m_less(least, m_keys[i])) {
                        ++minCount;
                    }
                }
                minKnown = true;
            }
            const int m = middle(lo, hi);
            if (!m_less(least, m_keys[m])) {
                // Nothing in the range is less than the pivot: the steps only bring the pivot
                // to the front, and the rest of the range is sorted next.
                exchange(m, lo);
                ++lo;
                if (--minCount == 0)
                    minKnown = false;
                continue;
            }
            exchange(m, lo);
            int last = lo;
            for (int i = lo + 1; i <= hi; ++i) {
                if (m_less(m_keys[i], m_keys[lo])) {
                    ++last;
                    exchange(last, i);
                }
            }
            exchange(lo, last);
            // The left part holds every key less than the pivot, so its least key is the
            // range's; the right part's is unknown.
            if (last - lo < hi - last) {
                m_minKey = least;
                sort(lo, last - 1, true, minCount);
                lo = last + 1;
                minKnown = false;
            } else {
                sort(last + 1, hi, false, 0);
                hi = last - 1;
            }
        }
    }

    QList<Key> m_keys;
    QList<int> m_items;
    Less m_less;
    Key m_minKey{};
};

bool nothingToSort(QStringView text)
{
    return TextLines::trimSpaces(text).isEmpty() || !text.contains(u"\r\n");
}

QString joinInOrder(const QList<QStringView> &lines, const QList<int> &order, qsizetype reserve)
{
    QString out;
    out.reserve(reserve);
    bool first = true;
    for (int i : order) {
        const QStringView line = lines[i];
        if (line.isEmpty())
            continue;
        if (!first)
            out.append(u"\r\n");
        first = false;
        out.append(line);
    }
    return out;
}

} // namespace

QList<int> quickSortOrder(QList<QString> keys)
{
    auto less = [](const QString &a, const QString &b) { return QStringView(a).compare(QStringView(b)) < 0; };
    return QuickSort<QString, decltype(less)>(std::move(keys), less).run();
}

QList<int> quickSortOrder(QList<double> keys)
{
    auto less = [](double a, double b) { return a < b; };
    return QuickSort<double, decltype(less)>(std::move(keys), less).run();
}

QString sortLines(QStringView text)
{
    if (nothingToSort(text))
        return SORT_ERROR;
    const QList<QStringView> lines = TextLines::splitLines(text);
    QList<QString> keys;
    keys.reserve(lines.size());
    for (QStringView line : lines)
        keys.append(TextLines::toUpper(TextLines::trimBoth(line)));
    return joinInOrder(lines, quickSortOrder(std::move(keys)), text.size());
}

QString numSortLines(QStringView text)
{
    if (nothingToSort(text))
        return SORT_ERROR;
    QList<QStringView> lines = TextLines::splitLines(text);
    QList<double> keys;
    keys.reserve(lines.size());
    for (QStringView &line : lines) {
        line = TextLines::trimSpaces(line);
        // The value of the upper-cased line: the reading takes "&h", "e" and "d" in either case.
        keys.append(Vb::Val(line.toString()));
    }
    return joinInOrder(lines, quickSortOrder(std::move(keys)), text.size());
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
    QList<QStringView> words = line.split(u',');
    QList<QString> keys;
    keys.reserve(words.size());
    for (QStringView &w : words) {
        w = TextLines::trimSpaces(w);
        keys.append(TextLines::toUpper(w));
    }
    QString out;
    out.reserve(line.size() + words.size());
    for (int i : quickSortOrder(std::move(keys))) {
        if (words[i].isEmpty())
            continue;
        if (!out.isEmpty())
            out.append(u", ");
        out.append(words[i]);
    }
    return out;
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
        const QString sorted = EngineTrap::run(QStringLiteral("KeywordSortLine"), line.toString(),
                                               [line] { return keywordSortLine(line); });
        out.append(sorted == SORT_ERROR ? line : QStringView(sorted));
    });
}

} // namespace SortTools
