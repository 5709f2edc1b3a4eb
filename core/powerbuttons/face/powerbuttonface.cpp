#include "core/powerbuttons/face/powerbuttonface.h"

#include "core/platform/windows/twips.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

namespace PowerButtonFace {

namespace {
constexpr double TwipsPerPoint = 20.0;
constexpr double DefaultSize = 16.0;
} // namespace

QPixmap background(qreal devicePixelRatio)
{
    const int w = Twips::toPixelsRounded(WidthTwips);
    const int h = Twips::toPixelsRounded(HeightTwips);
    QPixmap pm(QSize(w, h) * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(70, 110, 190));
    g.setColorAt(1, QColor(20, 40, 110));
    p.setBrush(g);
    p.setPen(QColor(10, 20, 60));
    p.drawRoundedRect(QRectF(1.5, 1.5, w - 3, h - 3), 5, 5);
    return pm;
}

QFont symbolFont(const CPowerButton &button, const QPaintDevice &device)
{
    QFont font(button.IconFontName().isEmpty() ? QStringLiteral("Arial") : button.IconFontName());
    const double points = button.IconFontSize() > 0 ? button.IconFontSize() : DefaultSize;
    // Qt turns points into pixels at the device's resolution; the face is laid out in logical
    // pixels of 15 twips, so the size is given as the points that make the same pixels.
    const double pixels = Twips::toPixels(points * TwipsPerPoint);
    const int dpi = device.logicalDpiY() > 0 ? device.logicalDpiY() : 96;
    font.setPointSizeF(pixels * 72.0 / dpi);
    font.setBold(button.IconFontBold());
    font.setItalic(button.IconFontItalic());
    return font;
}

QRectF symbolInk(const CPowerButton &button)
{
    const QPixmap face(Twips::toPixelsRounded(WidthTwips), Twips::toPixelsRounded(HeightTwips));
    const QFontMetricsF metrics(symbolFont(button, face), &face);
    // The text's origin is on its baseline, one ascent below the cell's top.
    const QRectF ink = metrics.tightBoundingRect(button.IconText()).translated(0, metrics.ascent());
    return {Twips::fromPixels(ink.x()), Twips::fromPixels(ink.y()), Twips::fromPixels(ink.width()),
            Twips::fromPixels(ink.height())};
}

QPixmap paint(const CPowerButton &button, const QPixmap &background)
{
    QPixmap pm = background;
    QPainter p(&pm);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(symbolFont(button, pm));
    p.setPen(QColor(255, 255, 255));
    const QPointF at(Twips::toPixels(button.IconX()), Twips::toPixels(button.IconY()));
    // The text cell's top-left at the drawing position; the text may run past the face's
    // edges, where it is cut off.
    p.drawText(QRectF(at, QSizeF(1e4, 1e4)), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               button.IconText());
    return pm;
}

QPixmap paint(const CPowerButton &button)
{
    return paint(button, background());
}

} // namespace PowerButtonFace
