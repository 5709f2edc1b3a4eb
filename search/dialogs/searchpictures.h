#pragma once

#include <QFont>
#include <QPixmap>

// The pictures of the search dialog, drawn in code.
namespace SearchPictures {

// The wildcard reference chart, 150 x 360 pixels: the wildcards, their combinations and the
// replacement references, in the given font.
QPixmap wildcardChart(const QFont &font);
// The small arrow beside More: pointing down (expand) or up (collapse).
QPixmap moreArrow(bool down);
// The picture that swaps the search and replacement texts: two arrows, up and down.
QPixmap swop();

} // namespace SearchPictures
