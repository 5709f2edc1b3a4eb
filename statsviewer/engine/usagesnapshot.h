#pragma once

#include <QPair>
#include <QString>
#include <QVector>

// The usage counters as read at one moment from the "Murvane-Stats" area. Values are kept
// as the stored text; a missing value is an empty text.
struct UsageSnapshot {
    using Values = QVector<QPair<QString, QString>>;

    QString firstUseDate; // "Registration"/"FirstUseDate"
    QString totalCount;   // "Registration"/"Count"
    QString startDate;    // "Usage"/"StartDate"
    QString periodCount;  // "Usage"/"Count"
    Values totUsage;      // "TotUsage", in the store's order
    Values totPBUsage;    // "TotPBUsage"
    Values usage;         // "Usage" (with "Count" and "StartDate")
    Values pbUsage;       // "PBUsage"

    // The area's name in the settings store.
    static QString appName();
    // Re-reads the store's files and takes the counters.
    static UsageSnapshot read();
};
