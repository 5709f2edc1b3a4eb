#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window goes on the screen, as plain geometry: a window is its inner (client) size
// and the frame a window manager puts around it (borders and title bar), and it is placed by
// the top-left corner of that frame. Positions are in screen pixels.
namespace WindowPlacement {

struct Placement {
    QPoint frameTopLeft;
    QSize size; // the inner size
};

// The frame margins of a window whose frame is frameRect around the inner rect.
QMargins frameMargins(const QRect &frameRect, const QRect &inner);

// Where the frame of a window with the inner rect and the frame margins has its top-left
// corner: a window shown again goes back there.
QPoint frameTopLeft(const QRect &inner, const QMargins &frame);

// The top-left corner that centres the frame of a window of the inner size over the area
// (its owner's frame, or the screen).
QPoint centredOver(const QRect &area, const QSize &size, const QMargins &frame);

// Places a window on a screen whose free area (without panels) is available: its frame goes
// to wanted when it fits there whole, else it moves the least that keeps it on the screen.
// A window whose frame is larger than the area is first made smaller to fit, never below its
// minimum size; one that still does not fit keeps its top-left corner (its title bar and its
// close box) on the screen.
Placement fit(const QRect &available, const QPoint &wanted, const QSize &size, const QSize &minimum,
              const QMargins &frame);

} // namespace WindowPlacement
