#pragma once

#include <QFont>

#include <functional>

// The option dialogs that preview their result in the display font (number list, bullet
// list, line numbering) follow that font through their fontChanged. Whoever changes the
// display font (the Options dialog's Apply, the main window's font toggle) announces the
// font now in use here; each preview dialog's fontChanged is registered as a listener
// where the program is wired.
namespace PreviewFonts {

using Listener = std::function<void(const QFont &newFont)>;

// Adds a listener; the number returned removes it again.
int addListener(Listener listener);
void removeListener(int id);
// Passes the font to every listener, in the order they were added.
void fontChanged(const QFont &newFont);

} // namespace PreviewFonts
