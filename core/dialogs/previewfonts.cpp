/*
 * Keeps one process-wide list of font listeners, each under an id from a counter that counts up
 * from 1, and calls them in the order they were added. removeListener drops the entry with that
 * id; an unknown id changes nothing.
 */
#include "core/dialogs/previewfonts.h"

#include <QVector>

#include <utility>

namespace PreviewFonts {

namespace {

struct Registered {
    int id;
    Listener listener;
};

QVector<Registered> &listeners()
{
    static QVector<Registered> list;
    return list;
}

} // namespace

int addListener(Listener listener)
{
    static int next = 0;
    listeners().append({++next, std::move(listener)});
    return next;
}

void removeListener(int id)
{
    listeners().removeIf([id](const Registered &r) { return r.id == id; });
}

void fontChanged(const QFont &newFont)
{
    // A copy: a listener may add or remove listeners.
    const QVector<Registered> now = listeners();
    for (const Registered &r : now)
        r.listener(newFont);
}

} // namespace PreviewFonts
