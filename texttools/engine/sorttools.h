#pragma once

#include <QString>
#include <QStringView>

// Sorting lines and keywords. Every function gives SORT_ERROR's text "<ERROR>" when there is
// nothing to sort.
namespace SortTools {

// Lines in code order of their upper-cased, trimmed text; empty lines dropped.
QString sortLines(QStringView text);
// Lines trimmed of spaces, by the value of their leading number; empty lines dropped.
QString numSortLines(QStringView text);
// Lines from the last to the first.
QString reverseLines(QStringView text);
// The comma-separated keywords of every line sorted; lines without a comma stay.
QString keywordSort(QStringView text);
// The keywords of one line sorted and joined with ", ".
QString keywordSortLine(QStringView line);

// The in-place quicksort: middle element as pivot, exchanged to the front, "less than" moved
// left. Equal keys end up exactly where those steps put them, but it recurses on the smaller
// part only and steps over a pivot equal to the range's least key without a scan, so equal
// keys cost no deeper recursion and no quadratic time. As soon as a range shows that the steps
// would go more than 2 log2(n) partitions deep (an order made to defeat the middle pivot: it
// lies so deep that even halving it at every level below would pass that depth), the range is
// finished by a stable n log n sort instead: there, and only there, equal keys may come out
// in another order than the steps would give. Returns the new order of the indexes.
QList<int> quickSortOrder(QList<QString> keys);
QList<int> quickSortOrder(QList<double> keys);

} // namespace SortTools
