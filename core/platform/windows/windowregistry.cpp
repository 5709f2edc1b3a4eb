#include "core/platform/windows/windowregistry.h"

#include <QObject>
#include <QSet>

#include <functional>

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

// The first loaded window, in loading order, that this round has not unloaded and that
// `accepted` takes.
LoadableWindow *firstLoaded(const QSet<LoadableWindow *> &done,
                            const std::function<bool(const LoadableWindow *)> &accepted)
{
    for (LoadableWindow *w : windows()) {
        if (!done.contains(w) && accepted(w))
            return w;
    }
    return nullptr;
}

// Unloads the windows that `next` names, one at a time, until it names none. A window that
// an unload handler loads again is not unloaded a second time in the same round.
void unloadInTurn(const std::function<LoadableWindow *(const QSet<LoadableWindow *> &done)> &next)
{
    QSet<LoadableWindow *> done;
    while (LoadableWindow *w = next(done)) {
        done.insert(w);
        w->unloadWindow();
        windows().removeAll(w);
    }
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
    // The windows that stay when unloaded go first, those that unloading destroys after them.
    unloadInTurn([](const QSet<LoadableWindow *> &done) {
        LoadableWindow *w = firstLoaded(done, [](const LoadableWindow *x) { return !x->destroyedByUnload(); });
        return w ? w : firstLoaded(done, [](const LoadableWindow *x) { return x->destroyedByUnload(); });
    });
    // Windows loaded again while the others unloaded are forgotten, not unloaded twice.
    windows().clear();
}

void unloadAllKeepingWindows()
{
    unloadInTurn([](const QSet<LoadableWindow *> &done) {
        return firstLoaded(done, [](const LoadableWindow *x) { return !x->destroyedByUnload(); });
    });
}

void unloadOwnedBy(const QObject *owner)
{
    unloadInTurn([owner](const QSet<LoadableWindow *> &done) {
        return firstLoaded(done, [owner](const LoadableWindow *x) { return owns(owner, x); });
    });
}

} // namespace WindowRegistry
