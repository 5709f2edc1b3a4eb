#pragma once

#include "core/toolcollection.h"
#include "statsviewer/engine/usagesnapshot.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// The figures the statistics viewer shows, worked out from the counters, the catalogue,
// the clock and a text-width measure. Nothing here touches widgets or the store.
namespace UsageReport {

// The items of the tool-use list, in their order.
enum ToolUse {
    TotalAll = 0,
    TotalPowerButtons = 1,
    TotalManual = 2,
    PeriodAll = 3,
    PeriodPowerButtons = 4,
    PeriodManual = 5,
};
QStringList toolUseItems();

// The stored form of dates: "yyyy-MM-dd HH:mm:ss", local time.
QString dateText(const QDateTime &when);
// Reads a stored date ("yyyy-MM-dd HH:mm:ss", or "yyyy-MM-dd"); raises 13 when the text is
// not a date. The error names the value it came from.
QDateTime readDate(const QString &text, const QString &valueName);

// The four labels of one block ("since installation" or "since last update").
struct PeriodFigures {
    QString date;    // the stored date, or now when it is missing
    QString count;   // the number of runs
    QString average; // "2.0 per day"
    QString time;    // "10.0 days" or "5.0 weeks"
};

// A stored value that could not be read as a number and was read as 0.
struct Problem {
    QString valueName; // "Registration/Count"
    QString text;      // the stored text
    QString description() const;
};

// One block. dateValue/countValue are the stored texts (empty when missing), their names
// are used in error reports. Raises 13 for a date that is not a date; a count that is not a
// number reads as 0 and is added to problems.
PeriodFigures period(const QString &dateValue, const QString &dateName, const QString &countValue,
                     const QString &countName, const QDateTime &now, const QLocale &locale,
                     QVector<Problem> *problems);

// Width of a text in twips, in the list's font.
using Measure = std::function<double(const QString &)>;

// Builds bars of bullets "•": as many as fit while the bar stays narrower than the length.
// Remembers the widths it measured, so one ruler serves every row of a refresh.
class BulletRuler {
public:
    explicit BulletRuler(Measure measure) : m_measure(std::move(measure)) {}
    QString bar(double length);

private:
    double width(int bullets);
    Measure m_measure;
    QVector<double> m_widths; // m_widths[k] = width of k + 1 bullets
};

struct ToolRow {
    QString name;
    QString tooltip;
    QString count;
    QString bar;
};

// The rows of the tool list for one item of the tool-use list: one row per value of the
// counts section whose name is a catalogue token, in the store's order. barWidth is in twips.
QVector<ToolRow> toolRows(const UsageSnapshot &counters, const ToolCollection &tools, int toolUse,
                          double barWidth, BulletRuler &ruler);

// "0.0#" and "0.0" in the locale's digits, without group separators.
QString format0_0h(double value, const QLocale &locale);
QString format0_0(double value, const QLocale &locale);

} // namespace UsageReport
