#pragma once

#include <QRectF>
#include <QString>

// The rules of the PowerButton icon editor that need no widgets: the symbol's length, the
// font description, the centring of a symbol and the nudges of its offset. Offsets and
// sizes are twips; the preview is a face of PowerButtonFace::WidthTwips by HeightTwips.
namespace IconLayout {

// The most UTF-16 units a symbol holds.
constexpr int MaxSymbolUnits = 3;

// The first units of the text, at most maxUnits, never ending in half a surrogate pair
// and without lone surrogates (a pair cut by the limit is left out whole).
QString fitSymbol(const QString &text, int maxUnits = MaxSymbolUnits);

// "Arial Bold (16pt)": the name, " Bold", " Italic", then the size as a plain number.
QString fontDescription(const QString &name, double size, bool bold, bool italic);

// The offset of the text cell that centres a symbol's ink on the preview, the ink given in
// twips from the top-left corner of the text cell:
// X = (previewWidth - ink width) / 2 - ink left, Y = (previewHeight - ink height) / 2 - ink top.
struct Offset {
    double x = 0;
    double y = 0;
};
Offset centred(double previewWidth, double previewHeight, const QRectF &ink);

// Moves the offset one step (a thirtieth of the preview's height up or down, a
// thirty-second of it left or right) while it lies within the nudging limits; false (and
// the offset unchanged) when it has reached the limit of that direction.
enum class Nudge { Up, Down, Left, Right };
bool nudge(Offset &offset, Nudge direction, double previewHeight);

} // namespace IconLayout
