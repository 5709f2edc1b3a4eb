/*
 * Builds a tool tip string in QToolTip's font against the screen's available area. A missing
 * screen falls back to the primary screen, and with none at all to an 800 by 600 area.
 */
#include "core/dialogs/longtext/tooltiptext.h"

#include "core/dialogs/longtext/wrappedlines.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>

QString ToolTipText::fitted(const QString &text, const QScreen *screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const QFont font = QToolTip::font();
    const QFontMetrics metrics(font);
    // A 1920 px wide area gives lines of at most 1280 px.
    const int width = std::max(1, available.width() * 2 / 3);
    const QString flat = WrappedLines::flattened(text);
    // A text without line breaks that fits is returned as it stands, escaped only when Qt would
    // take it for rich text.
    if (flat == text && metrics.horizontalAdvance(text) <= width)
        return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpacePre) : text;
    // A 1080 px high area with 18 px line spacing gives 720 / 18 = 40 lines.
    const int maxLines = std::max(1, available.height() * 2 / 3 / std::max(1, metrics.lineSpacing()));
    bool elided = false;
    return Qt::convertFromPlainText(WrappedLines::wrap(flat, font, width, maxLines, &elided).join(QLatin1Char('\n')),
                                    Qt::WhiteSpacePre);
}
