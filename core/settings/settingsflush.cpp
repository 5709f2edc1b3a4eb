#include "core/settings/settingsflush.h"

#include "core/platform/settings/settingsstore.h"
#include "core/platform/vb/vbconvert.h"
#include "core/settings/rememberedvalues.h"

#include <QDir>

namespace SettingsFlush {

bool flush(const QString &app, const QString &module, const QString &procedure)
{
    SettingsStore &store = SettingsStore::instance();
    if (store.sync(app))
        return true;
    reportUnwritten(store.fileName(app), QStringLiteral("the settings"), module, procedure);
    return false;
}

bool flushAll(const QString &module, const QString &procedure)
{
    const bool settings = flush(Settings::appName(), module, procedure);
    const bool counters = flush(Settings::statsAppName(), module, procedure);
    return settings && counters;
}

void reportUnwritten(const QString &file, const QString &what, const QString &module, const QString &procedure)
{
    const QString shown = QDir::toNativeSeparators(file);
    const QString description = QStringLiteral("%1 (%2 could not be saved to \"%3\")")
                                    .arg(Vb::errorText(Vb::errPathFileAccess), what, shown);
    RememberedValues::reportOnce(QStringLiteral("file not written: ") + shown, module, procedure, description,
                                 Vb::errPathFileAccess);
}

} // namespace SettingsFlush
