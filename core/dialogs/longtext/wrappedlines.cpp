/*
 * Flattens line breaks to blanks and lays out a text with QTextLayout, wrapping at word boundaries
 * or anywhere, to give its lines as strings. The last line that has room holds the whole rest of
 * the text, cut with an ellipsis.
 */
#include "core/dialogs/longtext/wrappedlines.h"

#include <QFont>
#include <QFontMetrics>
#include <QTextLayout>

QString WrappedLines::flattened(const QString &text)
{
    QString shown = text;
    // CR LF goes first, as one blank; replaced character by character it would give two.
    shown.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (const QChar lineBreak : {QChar(u'\r'), QChar(u'\n'), QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator)})
        shown.replace(lineBreak, QLatin1Char(' '));
    return shown;
}

QStringList WrappedLines::wrap(const QString &text, const QFont &font, int width, int maxLines, bool *elided)
{
    *elided = false;
    QStringList lines;
    // Empty text, no width or no lines give no lines, and elided stays false.
    if (text.isEmpty() || width <= 0 || maxLines <= 0)
        return lines;
    const QFontMetrics metrics(font);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // With maxLines 3, two lines come from the layout and the third holds all the rest, cut
        // with ElideRight.
        if (lines.size() + 1 == maxLines) {
            // The last line that has room: the rest of the text, cut to the width.
            const QString rest = text.mid(line.textStart());
            const QString shown = metrics.elidedText(rest, Qt::ElideRight, width);
            *elided = shown != rest;
            lines << shown;
            break;
        }
        // textStart and textLength index into text, so each slice is the line as laid out.
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}
