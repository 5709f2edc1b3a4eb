#pragma once

class QFont;

// The option dialogs that preview their result in the display font follow it: the Options
// dialog's Apply and the main window's font toggle pass the font now in use to fontChanged
// of the bullet list, number list style and line numbering dialogs (each loads if it is
// not loaded).
namespace PreviewFonts {

void fontChanged(const QFont &newFont);

} // namespace PreviewFonts
