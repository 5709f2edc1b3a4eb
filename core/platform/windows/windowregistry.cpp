#include "core/platform/windows/windowregistry.h"

#include <QObject>
#include <QSet>

namespace {
QVector<LoadableWindow *> &windows()
{
    static QVector<LoadableWindow *> list;
    return list;
}

bool owns(const QObject *owner, const LoadableWindow *window)
{
    const auto *object = dynamic_cast<const QObject *>(window);
    for (const QObject *o = object ? object->parent() : nullptr; o; o = o->parent()) {
        if (o == owner)
            return true;
    }
    return false;
}
} // namespace

LoadableWindow::~LoadableWindow()
{
    WindowRegistry::unloaded(this);
}

namespace WindowRegistry {

void loaded(LoadableWindow *window)
{
    if (window && !windows().contains(window))
        windows().append(window);
}

void unloaded(LoadableWindow *window)
{
    windows().removeAll(window);
}

bool isLoaded(const LoadableWindow *window)
{
    return windows().contains(const_cast<LoadableWindow *>(window));
}

QVector<LoadableWindow *> loadedWindows()
{
    return windows();
}

void unloadAll()
{
    // A window whose unload handler loads it (or another one already unloaded) again is
    // not unloaded a second time in the same pass.
    QSet<LoadableWindow *> done;
    for (;;) {
        LoadableWindow *next = nullptr;
        for (const bool destroyed : {false, true}) {
            for (LoadableWindow *w : windows()) {
                if (!done.contains(w) && w->destroyedByUnload() == destroyed) {
                    next = w;
                    break;
                }
            }
            if (next)
                break;
        }
        if (!next)
            break;
        done.insert(next);
        next->unloadWindow();
        windows().removeAll(next);
    }
    windows().clear();
}

void unloadOwnedBy(const QObject *owner)
{
    QSet<LoadableWindow *> done;
    for (;;) {
        LoadableWindow *next = nullptr;
        for (LoadableWindow *w : windows()) {
            if (!done.contains(w) && owns(owner, w)) {
                next = w;
                break;
            }
        }
        if (!next)
            break;
        done.insert(next);
        next->unloadWindow();
        windows().removeAll(next);
    }
}

} // namespace WindowRegistry
