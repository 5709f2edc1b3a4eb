#include "core/platform/windows/windowregistry.h"

#include <QSet>

namespace {
QVector<LoadableWindow *> &windows()
{
    static QVector<LoadableWindow *> list;
    return list;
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
    while (!windows().isEmpty()) {
        LoadableWindow *w = windows().first();
        windows().removeFirst();
        if (done.contains(w))
            continue;
        done.insert(w);
        w->unloadWindow();
        windows().removeAll(w);
    }
}

} // namespace WindowRegistry
