#include "core/platform/windows/windowplacement.h"

#include <algorithm>

namespace {

// The start of a span of the length that lies within [first, first + room) and is nearest to
// wanted; a span longer than the room starts at first.
int within(int wanted, int length, int first, int room)
{
    return std::max(first, std::min(wanted, first + room - length));
}

} // namespace

namespace WindowPlacement {

QMargins frameMargins(const QRect &frameRect, const QRect &inner)
{
    return QMargins(inner.left() - frameRect.left(), inner.top() - frameRect.top(), frameRect.right() - inner.right(),
                    frameRect.bottom() - inner.bottom());
}

QPoint frameTopLeft(const QRect &inner, const QMargins &frame)
{
    return inner.topLeft() - QPoint(frame.left(), frame.top());
}

QPoint centredOver(const QRect &area, const QSize &size, const QMargins &frame)
{
    const QSize outer = size.grownBy(frame);
    return QPoint(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

Placement fit(const QRect &available, const QPoint &wanted, const QSize &size, const QSize &minimum,
              const QMargins &frame)
{
    const QSize room = available.size().shrunkBy(frame);
    const QSize inner(std::max(std::min(size.width(), room.width()), minimum.width()),
                      std::max(std::min(size.height(), room.height()), minimum.height()));
    const QSize outer = inner.grownBy(frame);
    return Placement {QPoint(within(wanted.x(), outer.width(), available.x(), available.width()),
                             within(wanted.y(), outer.height(), available.y(), available.height())),
                      inner};
}

} // namespace WindowPlacement
