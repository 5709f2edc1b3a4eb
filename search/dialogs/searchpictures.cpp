/*
 * Paints the search dialog's pictures into pixmaps with QPainter at fixed pixel sizes. One is a
 * chart of wildcard symbols and their meanings, drawn from a fixed table of rows. The others are
 * small arrows on a transparent ground.
 */
#include "search/dialogs/searchpictures.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>

namespace SearchPictures {

namespace {

// One chart row: a symbol with its meaning, or, when there is no symbol, a bold heading with a
// rule beneath it.
struct Row {
    const char *symbol; // nullptr: a heading
    const char *meaning;
};

// Nullptr meaning: a line of its own.
const Row kChart[] = {
    {nullptr, "Wildcards"},
    {". or ?", "any character"},
    {"*", "0 or more characters"},
    {"+", "1 or more characters"},
    {"&", "any letter"},
    {"!", "any word character"},
    {"%", "any digit"},
    {"~", "white space"},
    {"#", "A number"},
    {"@", "A word"},
    {"[...]", "Custom"},
    {"[^...]", "Except..."},
    {nullptr, "Combinations"},
    {"&*", "0 or more letters"},
    {"&+", "1 or more letters"},
    {"Also:", "%*, %+, !*, !+, ~*, ~+"},
    {nullptr, "Replacement"},
    {"$&", "Whole match"},
    {"$1", "First wildcard match"},
    {"$2", "Second match"},
    {"$3 ... $9", "Third, etc."},
};

} // namespace

QPixmap wildcardChart(const QFont &font)
{
    constexpr int width = 150;
    constexpr int height = 360;
    // The size is fixed, and the font gives only the family, because its pixel size is forced to 9
    // below.
    QPixmap chart(width, height);
    chart.fill(QColor(255, 255, 225));
    QPainter p(&chart);
    p.setPen(QColor(160, 160, 130));
    p.drawRect(0, 0, width - 1, height - 1);

    QFont plain = font;
    plain.setPixelSize(9);
    QFont bold = plain;
    bold.setBold(true);
    const int rows = int(sizeof kChart / sizeof *kChart);
    // Every row gets the same height: 21 rows share the 352 pixels inside 4-pixel margins, so step
    // is 352 / 21 = 16 and the last row ends at 4 + 21 × 16 = 340.
    const int step = (height - 8) / rows;
    int y = 4;
    for (const Row &row : kChart) {
        const QRect line(6, y, width - 10, step);
        if (!row.symbol) {
            p.setFont(bold);
            p.setPen(QColor(0, 0, 128));
            p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(row.meaning));
            p.setPen(QColor(160, 160, 130));
            // The rule lies on the row's last pixel line, for example at y 19 under the first
            // heading.
            p.drawLine(6, y + step - 1, width - 6, y + step - 1);
        } else {
            const QString symbol = QString::fromLatin1(row.symbol);
            p.setFont(bold);
            p.setPen(Qt::black);
            p.drawText(line.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, symbol);
            // The meanings stand in one column; a longer symbol moves its own meaning on.
            const int indent = qMax(36, QFontMetrics(bold).horizontalAdvance(symbol) + 6);
            p.setFont(plain);
            p.drawText(line.adjusted(indent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromLatin1(row.meaning));
        }
        y += step;
    }
    return chart;
}

QPixmap moreArrow(bool down)
{
    QPixmap arrow(12, 12);
    arrow.fill(Qt::transparent);
    QPainter p(&arrow);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    // Both triangles span x 1 to 11 in the 12-pixel square: down has its base at y 3 and its tip
    // at y 10, and up mirrors this with its base at 9 and its tip at 2.
    const QPolygonF shape = down ? QPolygonF({QPointF(1, 3), QPointF(11, 3), QPointF(6, 10)})
                                 : QPolygonF({QPointF(1, 9), QPointF(11, 9), QPointF(6, 2)});
    p.drawPolygon(shape);
    return arrow;
}

QPixmap swop()
{
    // Each arrow is a 2-pixel line with a filled triangle head, and the two heads sit at opposite
    // ends.
    QPixmap picture(16, 28);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 90, 60), 2));
    p.setBrush(QColor(30, 90, 60));
    // Up on the left, down on the right.
    p.drawLine(QPointF(5, 6), QPointF(5, 24));
    p.drawPolygon(QPolygonF({QPointF(1, 8), QPointF(9, 8), QPointF(5, 2)}));
    p.drawLine(QPointF(11, 4), QPointF(11, 22));
    p.drawPolygon(QPolygonF({QPointF(7, 20), QPointF(15, 20), QPointF(11, 26)}));
    return picture;
}

} // namespace SearchPictures
