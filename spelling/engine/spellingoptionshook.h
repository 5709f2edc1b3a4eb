#pragma once

#include <functional>

// The way from the spelling dialogs up to the Options dialog, which lives in the main
// window's library: the dictionary quick list's "Change" link opens Options on its Spelling
// tab. The main window registers the opener at start-up.
namespace SpellingOptionsHook {

// Selects the Spelling tab of the Options dialog, prepares the dialog and shows it modally.
using Opener = std::function<void()>;

// Registers the opener; an empty one removes it.
void setOpener(Opener opener);
// Runs the opener; false when none is registered (nothing is shown then).
bool openSpellingTab();

} // namespace SpellingOptionsHook
