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
    const QString file = QDir::toNativeSeparators(store.fileName(app));
    const QString description = QStringLiteral("%1 (the settings could not be saved to \"%2\")")
                                    .arg(Vb::errorText(Vb::errPathFileAccess), file);
    RememberedValues::reportOnce(QStringLiteral("settings file not written: ") + file, module, procedure, description,
                                 Vb::errPathFileAccess);
    return false;
}

bool flushAll(const QString &module, const QString &procedure)
{
    const bool settings = flush(Settings::appName(), module, procedure);
    const bool counters = flush(Settings::statsAppName(), module, procedure);
    return settings && counters;
}

} // namespace SettingsFlush
