/*
 * Takes one snapshot of the viewer's counters from the settings store, all under one area name. It
 * reads the four single values of the Registration and Usage groups, and the full value lists of
 * the four count sections.
 */
#include "statsviewer/engine/usagesnapshot.h"

#include "core/platform/settings/settingsstore.h"

QString UsageSnapshot::appName()
{
    return QStringLiteral("Murvane-Stats");
}

UsageSnapshot UsageSnapshot::read()
{
    SettingsStore &store = SettingsStore::instance();
    // The store is reloaded first, so each refresh sees the files as they stand now and not an
    // earlier copy.
    store.reload();
    const QString app = appName();
    UsageSnapshot s;
    s.firstUseDate = store.get(app, QStringLiteral("Registration"), QStringLiteral("FirstUseDate"));
    s.totalCount = store.get(app, QStringLiteral("Registration"), QStringLiteral("Count"));
    s.startDate = store.get(app, QStringLiteral("Usage"), QStringLiteral("StartDate"));
    s.periodCount = store.get(app, QStringLiteral("Usage"), QStringLiteral("Count"));
    s.totUsage = store.values(app, QStringLiteral("TotUsage"));
    s.totPBUsage = store.values(app, QStringLiteral("TotPBUsage"));
    s.usage = store.values(app, QStringLiteral("Usage"));
    s.pbUsage = store.values(app, QStringLiteral("PBUsage"));
    return s;
}
