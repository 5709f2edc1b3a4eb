/*
 * Turns the stored usage counters into the viewer's text. Dates are read and written in one fixed
 * form. Each period block gets its count, daily average and elapsed time. The tool list gets
 * per-tool counts and bars of bullets, sized by a width measure the caller supplies. A count that
 * is not a number reads as 0 and is noted, while a date that is not a date raises.
 */
#include "statsviewer/engine/usagereport.h"

#include "core/platform/vb/vbconvert.h"

#include <algorithm>
#include <cmath>

namespace UsageReport {

namespace {

// Used by both dateText and readDate, so a date written here reads back in the same form.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The difference in days with fraction, on the wall clock (a change of summer time does not
// make a day shorter or longer).
double daysBetween(const QDateTime &from, const QDateTime &to)
{
    // Both times are rebuilt as UTC with the same date and clock time. The same clock time two
    // calendar days apart therefore gives exactly 2.0.
    const QDateTime a(from.date(), from.time(), Qt::UTC);
    const QDateTime b(to.date(), to.time(), Qt::UTC);
    return double(a.msecsTo(b)) / 86400000.0;
}

QLocale plain(const QLocale &locale)
{
    QLocale l = locale;
    // Without group separators, 1234.5 shows as "1234.5" and carries no thousands mark.
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

// Rounded to the decimals with halves away from zero.
QString fixed(double value, int decimals, const QLocale &locale)
{
    const double scale = std::pow(10.0, decimals);
    // Example: 0.125 with 2 decimals gives a scale of 100, round(12.5) = 13, and "0.13".
    return plain(locale).toString(std::round(value * scale) / scale, 'f', decimals);
}

QString countText(double n)
{
    // A negative count is shown as 0.
    return Vb::str(std::max(0.0, n));
}

// A count of the counts sections: read by its leading number.
double leadingNumber(const QString &text)
{
    const double v = Vb::Val(text);
    // A value that is not finite, NaN included, counts as 0, so it cannot spoil the maximum or the
    // bars.
    return std::isfinite(v) ? v : 0.0;
}

} // namespace

QStringList toolUseItems()
{
    // The order must match the ToolUse values, because the list's current index is used as a
    // ToolUse.
    return {
        QStringLiteral("Total usage of all tools"),
        QStringLiteral("Total usage, via PowerButtons"),
        QStringLiteral("Total usage, manual only"),
        QStringLiteral("All tools since last update"),
        QStringLiteral("Tools used via PowerButtons since last update"),
        QStringLiteral("Tools used manually since last update"),
    };
}

QString dateText(const QDateTime &when)
{
    return when.toString(kDateFormat);
}

QDateTime readDate(const QString &text, const QString &valueName)
{
    const QString t = text.trimmed();
    // The full date-and-time form is tried first; a date alone is then taken as midnight.
    QDateTime d = QDateTime::fromString(t, kDateFormat);
    if (!d.isValid()) {
        const QDate day = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        if (day.isValid())
            d = QDateTime(day, QTime(0, 0));
    }
    if (!d.isValid())
        Vb::raise(Vb::errTypeMismatch, valueName,
                  Vb::errorText(Vb::errTypeMismatch) + QStringLiteral(": \"") + valueName
                      + QStringLiteral("\" is not a date (\"") + text + QStringLiteral("\")"));
    return d;
}

QString Problem::description() const
{
    return Vb::errorText(Vb::errTypeMismatch) + QStringLiteral(": \"") + valueName
        + QStringLiteral("\" is not a number (\"") + text + QStringLiteral("\"); it is shown as 0");
}

QString format0_0h(double value, const QLocale &locale)
{
    QString s = fixed(value, 2, locale);
    // This gives "0.0#": 2.50 becomes "2.5", 2.00 becomes "2.0", and 2.05 stays as it is.
    if (s.endsWith(locale.zeroDigit()))
        s.chop(1);
    return s;
}

QString format0_0(double value, const QLocale &locale)
{
    return fixed(value, 1, locale);
}

PeriodFigures period(const QString &dateValue, const QString &dateName, const QString &countValue,
                     const QString &countName, const QDateTime &now, const QLocale &locale,
                     QVector<Problem> *problems)
{
    PeriodFigures f;
    // Since starts at now, so a missing date gives zero days and an average of 0.
    QDateTime since = now;
    if (dateValue.trimmed().isEmpty()) {
        f.date = dateText(now);
    } else {
        f.date = dateValue;
        since = readDate(dateValue, dateName);
    }
    const double days = daysBetween(since, now);

    double count = 0;
    if (!countValue.trimmed().isEmpty()) {
        try {
            // A count that CLng cannot read raises; the raise is caught and the count stays 0.
            count = Vb::CLng(countValue);
        } catch (const VbError &) {
            if (problems)
                problems->append({countName, countValue});
        }
    }
    count = std::max(0.0, count);
    f.count = countText(count);

    double average = 0;
    // Zero days gives an average of 0. Anything below one day, including a date ahead of now, uses
    // the count itself as the average.
    if (days == 0)
        average = 0;
    else if (days >= 1)
        average = count / days;
    else
        average = count; // less than a day counts as one day
    f.average = format0_0h(average, locale) + QStringLiteral(" per day");
    // From 28 days on, time is shown in weeks: 35 days shows as "5.0 weeks" and 10 days as "10.0
    // days".
    f.time = days >= 28 ? format0_0(days / 7, locale) + QStringLiteral(" weeks")
                        : format0_0(days, locale) + QStringLiteral(" days");
    return f;
}

double BulletRuler::width(int bullets)
{
    static const QChar bullet(0x2022);
    // Widths are measured on demand, each on a real string of k+1 bullets, so spacing between
    // bullets is included rather than multiplied.
    while (m_widths.size() < bullets)
        m_widths.append(m_measure(QString(m_widths.size() + 1, bullet)));
    // bullets must be at least 1.
    return m_widths.at(bullets - 1);
}

QString BulletRuler::bar(double length)
{
    int n = 0;
    // A measure that gives nothing for a bullet would never end the bar.
    if (length > 0 && width(1) > 0) {
        // Example: with widths 100, 200 and 300 and a length of 250, n stops at 2, because 300 is
        // not below 250; the bar is "••".
        while (width(n + 1) < length)
            ++n;
    }
    return QString(n, QChar(0x2022));
}

QVector<ToolRow> toolRows(const UsageSnapshot &counters, const ToolCollection &tools, int toolUse,
                          double barWidth, BulletRuler &ruler)
{
    // Items 0 to 2 use the total sections, and items 3 to 5 use the since-update sections.
    const bool total = toolUse <= TotalManual;
    const UsageSnapshot::Values &counts = total ? counters.totUsage : counters.usage;
    const UsageSnapshot::Values &pbCounts = total ? counters.totPBUsage : counters.pbUsage;
    // The modulo maps both 0 and 3 to all runs, 1 and 4 to PowerButtons, and 2 and 5 to by hand.
    const int kind = toolUse % 3; // 0 all runs, 1 PowerButtons, 2 by hand

    double max = 0;
    // The largest count is taken over every entry except Count and StartDate, including names with
    // no catalogue tool, so every bar is scaled against the "all runs" figures.
    for (const auto &v : counts) {
        if (v.first != QLatin1String("Count") && v.first != QLatin1String("StartDate"))
            max = std::max(max, leadingNumber(v.second));
    }

    QHash<QString, double> pbTable; // keys compare without regard to case
    for (const auto &v : pbCounts) {
        // Keys are case-folded, and only the first occurrence of a name counts.
        const QString key = v.first.toCaseFolded();
        if (!pbTable.contains(key))
            pbTable.insert(key, leadingNumber(v.second));
    }

    QVector<ToolRow> rows;
    for (const auto &v : counts) {
        const CToolPtr tool = tools.Item(v.first);
        // Only entries for which the catalogue gives a tool make a row; the rest are skipped.
        if (!tool)
            continue;
        const double all = leadingNumber(v.second);
        const double pb = pbTable.value(v.first.toCaseFolded(), 0.0);
        // The manual count is all runs minus PowerButton runs, held at 0 or more by the next line.
        double shown = kind == 0 ? all : kind == 1 ? pb : all - pb;
        shown = std::max(0.0, shown);
        QString bar;
        // When every count is 0, no bars are drawn and no division by zero happens.
        if (max > 0) {
            // A PowerButton count above the largest count would draw past the column.
            const double length = std::min(shown / max * barWidth, barWidth);
            bar = ruler.bar(length);
        }
        rows.append({tool->Name(), tool->Tooltip(), countText(shown), bar});
    }
    return rows;
}

} // namespace UsageReport
