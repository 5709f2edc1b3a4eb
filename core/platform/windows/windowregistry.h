#pragma once

#include <QString>
#include <QVector>

// A window that loads on first use and unloads explicitly (its unload handler saves its
// remembered values). Loaded windows register themselves so that shut-down can unload them.
class LoadableWindow {
public:
    virtual ~LoadableWindow();
    // Runs the window's unload handler and releases it; it must unregister itself
    // (WindowRegistry::unloaded) or the registry does it after the call.
    virtual void unloadWindow() = 0;
    // The settings store was changed under the window (an import): a loaded window takes
    // its remembered values from the store again, without writing its own first, so that
    // its next unload writes what the store holds now. Default: nothing to take.
    virtual void reloadFromStore() {}
};

namespace WindowRegistry {
// Records a window as loaded (once; loading again keeps its place).
void loaded(LoadableWindow *window);
// Forgets a window (called by the window when it unloads).
void unloaded(LoadableWindow *window);
bool isLoaded(const LoadableWindow *window);
// The loaded windows, in the order they were loaded.
QVector<LoadableWindow *> loadedWindows();
// Unloads every loaded window, first loaded first, including windows that load while
// this runs.
void unloadAll();
} // namespace WindowRegistry
