/*
 * Each flush asks SettingsStore to sync one application's file and, when that fails, passes the
 * file name and reason to reportUnwritten. reportUnwritten builds the error-75 text once and then
 * either reports it directly or hands it to RememberedValues under a key. flushAtEnd is the only
 * caller here that always uses Say::Always.
 */
#include "core/settings/settingsflush.h"

#include "core/gen_procs.h"
#include "core/platform/files/atomicfile.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/vb/vbconvert.h"
#include "core/settings/rememberedvalues.h"

#include <QDir>

namespace SettingsFlush {

bool flush(const QString &app, const QString &module, const QString &procedure, Say say)
{
    SettingsStore &store = SettingsStore::instance();
    QString reason;
    if (store.sync(app, &reason))
        return true;
    reportUnwritten(store.fileName(app), QStringLiteral("the settings"), module, procedure, reason, say);
    return false;
}

bool flushAtEnd(const QString &module, const QString &procedure)
{
    const bool settings = flush(Settings::appName(), module, procedure, Say::Always);
    const bool counters = flush(Settings::statsAppName(), module, procedure, Say::Always);
    // Both flushes run before the results are combined, so the counters file is still written when
    // the settings file fails.
    return settings && counters;
}

void reportUnwritten(const QString &file, const QString &what, const QString &module, const QString &procedure,
                     const QString &reason, Say say)
{
    // The native form of the path is used both in the shown text and in the key below.
    const QString shown = QDir::toNativeSeparators(file);
    // An empty reason leaves the last placeholder blank, so the text ends with the quoted file
    // name and the closing parenthesis.
    const QString description = QStringLiteral("%1 (%2 could not be saved to \"%3\"%4)")
                                    .arg(Vb::errorText(Vb::errPathFileAccess), what, shown,
                                         reason.isEmpty() ? QString() : QStringLiteral(": ") + reason);
    if (say == Say::Always) {
        Gen_Procs::reportError(module, procedure, description, Vb::errPathFileAccess);
        return;
    }
    // Once for each run of failures: the count of the file's writes ends one.
    const QString streak = QStringLiteral("file not written: %1 after %2 writes").arg(shown).arg(AtomicFile::replacements(file));
    RememberedValues::reportOnce(streak, module, procedure, description, Vb::errPathFileAccess);
}

} // namespace SettingsFlush
