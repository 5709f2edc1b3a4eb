#pragma once

#include <QString>
#include <QVector>

class QObject;

// A window that loads on first use and unloads explicitly (its unload handler saves its
// remembered values). Loaded windows register themselves so that shut-down can unload them.
class LoadableWindow {
public:
    virtual ~LoadableWindow();
    // Runs the window's unload handler and releases it; it must unregister itself
    // (WindowRegistry::unloaded) or the registry does it after the call.
    virtual void unloadWindow() = 0;
    // Whether unloading destroys the window (and with it the windows it owns). Such a window
    // unloads the windows it owns first (WindowRegistry::unloadOwnedBy), and shut-down
    // unloads it after every other window.
    virtual bool destroyedByUnload() const { return false; }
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
// Unloads every loaded window, including windows that load while this runs: first those
// that stay when unloaded, first loaded first, then those that unloading destroys, so that
// every unload handler runs before any window is destroyed.
void unloadAll();
// Runs the unload handler of every loaded window that stays when unloaded (each writes what
// it remembers), first loaded first; windows that unloading destroys stay as they are. For
// an ending that returns into no code: whatever the interrupted code holds, windows on its
// stack among them, is left intact.
void unloadAllKeepingWindows();
// Unloads the loaded windows that owner owns (its children, their children and so on),
// first loaded first: called before owner destroys them, so that their unload handlers run.
void unloadOwnedBy(const QObject *owner);
} // namespace WindowRegistry
