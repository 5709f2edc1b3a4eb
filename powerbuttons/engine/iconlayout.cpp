/*
 * Carries out the icon editor's widget-free rules: cutting a symbol down to its unit limit,
 * building the font description, centring the ink on the preview and moving the offset by bounded
 * nudges.
 */
#include "powerbuttons/engine/iconlayout.h"

#include "core/platform/vb/vbconvert.h"

namespace IconLayout {

QString fitSymbol(const QString &text, int maxUnits)
{
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        // A surrogate pair is kept only if both of its units fit. For example, with maxUnits 3,
        // the text "ab" followed by an emoji stops with out at size 2, because 2 + 2 > 3, so the
        // result is "ab".
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            if (out.size() + 2 > maxUnits)
                break;
            out.append(c);
            out.append(text.at(i + 1));
            i += 2;
            continue;
        }
        // The index moves on before the test below, so a lone surrogate is skipped and does not
        // end the loop.
        ++i;
        if (c.isSurrogate())
            continue; // half a pair on its own
        if (out.size() + 1 > maxUnits)
            break;
        out.append(c);
    }
    return out;
}

QString fontDescription(const QString &name, double size, bool bold, bool italic)
{
    QString text = name;
    if (bold)
        text += QStringLiteral(" Bold");
    if (italic)
        text += QStringLiteral(" Italic");
    return text + QStringLiteral(" (") + Vb::str(size) + QStringLiteral("pt)");
}

Offset centred(double previewWidth, double previewHeight, const QRectF &ink)
{
    return {(previewWidth - ink.width()) / 2 - ink.x(), (previewHeight - ink.height()) / 2 - ink.y()};
}

bool nudge(Offset &offset, Nudge direction, double previewHeight)
{
    switch (direction) {
    case Nudge::Up:
        // Each limit is tested before the step, so one step can pass it. With a preview height of
        // 600, the step is 20, so a y of -230 passes the test and becomes -250; the next Up then
        // returns false.
        if (!(offset.y > -240))
            return false;
        offset.y -= previewHeight / 30;
        return true;
    case Nudge::Down:
        if (!(offset.y < 450))
            return false;
        offset.y += previewHeight / 30;
        return true;
    case Nudge::Left:
        if (!(offset.x > -60))
            return false;
        offset.x -= previewHeight / 32;
        return true;
    case Nudge::Right:
        if (!(offset.x < 360))
            return false;
        offset.x += previewHeight / 32;
        return true;
    }
    // Reached only for a value outside the four enumerators.
    return false;
}

} // namespace IconLayout
