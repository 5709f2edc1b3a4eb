#pragma once

#include "core/powerbuttons/buttons/cpowerbutton.h"

#include <QFont>
#include <QPixmap>

// The face of a PowerButton, as the PowerButton bar, the PowerButton editor and the icon
// editor show it: the background picture, then the button's symbol (its icon text) in white,
// in the button's font, with the top-left corner of its text cell at (IconX, IconY) twips
// from the face's top-left corner.
namespace PowerButtonFace {

// The size of a face, in twips.
constexpr int WidthTwips = 480;
constexpr int HeightTwips = 450;

// The background picture of every face (its logical size is the face's size).
QPixmap background(qreal devicePixelRatio = 1.0);
// The font of the symbol. Sizes are points (20 twips each), drawn at 15 twips to a logical
// pixel whatever the screen's resolution, so a symbol keeps its place on the face. A button
// without a font name or size gets "Arial" 16.
QFont symbolFont(const CPowerButton &button, const QPaintDevice &device);
// The ink of the symbol as paint() draws it, in twips from the top-left corner of its text
// cell (an empty rectangle for a symbol without ink).
QRectF symbolInk(const CPowerButton &button);
// The symbol drawn onto a copy of the given background.
QPixmap paint(const CPowerButton &button, const QPixmap &background);
// The symbol drawn onto the standard background.
QPixmap paint(const CPowerButton &button);

} // namespace PowerButtonFace
