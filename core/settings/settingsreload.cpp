/*
 * Keeps one process-wide list of reader callbacks, each with a number. reloadAll runs a copy of
 * that list and then reloads each window that is still loaded. Every step goes through guarded, so
 * an error in one step is reported and the later steps still run.
 */
#include "core/settings/settingsreload.h"

#include "core/gen_procs.h"
#include "core/platform/vb/vbconvert.h"
#include "core/platform/vb/vberror.h"
#include "core/platform/windows/windowregistry.h"

#include <QVector>

#include <new>
#include <utility>

namespace SettingsReload {

namespace {

struct Entry {
    int id;
    Reader reader;
};

QVector<Entry> &readers()
{
    static QVector<Entry> list;
    return list;
}

// Only VbError and std::bad_alloc are caught here; any other exception leaves reloadAll and stops
// the remaining steps.
void guarded(const std::function<void()> &step)
{
    try {
        step();
    } catch (const VbError &e) {
        Gen_Procs::reportError(QStringLiteral("SettingsReload"), QStringLiteral("reloadAll"), e);
    } catch (const std::bad_alloc &) {
        Gen_Procs::reportError(QStringLiteral("SettingsReload"), QStringLiteral("reloadAll"), Vb::errorText(7), 7);
    }
}

} // namespace

int add(Reader reader)
{
    // Numbers start at 1 and only grow, so no number is handed out twice, and removing a number
    // that is already gone removes nothing.
    static int next = 0;
    readers().append(Entry {++next, std::move(reader)});
    return next;
}

void remove(int id)
{
    readers().removeIf([id](const Entry &e) { return e.id == id; });
}

void reloadAll()
{
    // The loop works on a copy, so a reader that adds or removes readers does not change the list
    // being run.
    const QVector<Entry> now = readers();
    for (const Entry &entry : now)
        guarded(entry.reader);
    const QVector<LoadableWindow *> windows = WindowRegistry::loadedWindows();
    for (LoadableWindow *window : windows) {
        // A window reloaded earlier in this loop may have unloaded another one, so each window is
        // checked again before it is reloaded.
        if (WindowRegistry::isLoaded(window))
            guarded([window] { window->reloadFromStore(); });
    }
}

} // namespace SettingsReload
