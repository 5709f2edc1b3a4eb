#pragma once

#include <functional>

// After an import has written the settings store, the running program takes the stored
// settings at once, so that nothing writes the old values back over the imported ones:
//   1. the readers registered here run, in the order they were added (the program's own
//      state: display fonts, sounds, word wrap, the eight PowerButtons and their faces);
//   2. then every loaded window, first loaded first, takes its remembered values from the
//      store again through LoadableWindow::reloadFromStore() (core/platform/windows/windowregistry.h),
//      which every dialog on DialogBase does by running its load again.
namespace SettingsReload {

using Reader = std::function<void()>;

// Adds a reader; the number removes it again.
int add(Reader reader);
void remove(int id);
// Runs the readers, then reloads the loaded windows. A reader's or window's error is
// reported by itself; the others still run.
void reloadAll();

} // namespace SettingsReload
