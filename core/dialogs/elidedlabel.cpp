#include "core/dialogs/elidedlabel.h"

#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>

namespace {

// The width, in average characters, a label asks for at most and at least.
constexpr int kPreferredChars = 40;
constexpr int kMinimumChars = 8;

// The text on one line: line breaks shown as blanks.
QString flattened(const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String(" "));
    shown.replace(QLatin1Char('\r'), QLatin1Char(' '));
    shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
    shown.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    shown.replace(QChar::LineSeparator, QLatin1Char(' '));
    return shown;
}

// The lines of the text wrapped at blanks (within a longer word, anywhere) to the width, at
// most maxLines of them: the last one cut with an ellipsis when the text goes on.
QStringList wrapped(const QString &text, const QFont &font, int width, int maxLines, bool *elided)
{
    *elided = false;
    QStringList lines;
    if (text.isEmpty() || width <= 0 || maxLines <= 0)
        return lines;
    const QFontMetrics metrics(font);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (lines.size() + 1 == maxLines) {
            // The last line that has room: the rest of the text, cut to the width.
            const QString rest = text.mid(line.textStart());
            const QString shown = metrics.elidedText(rest, Qt::ElideRight, width);
            *elided = shown != rest;
            lines << shown;
            break;
        }
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

} // namespace

ElidedLabel::ElidedLabel(QWidget *parent, int lines) : QLabel(parent), m_lines(std::max(1, lines))
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void ElidedLabel::setText(const QString &text)
{
    QLabel::setText(text);
    updateToolTip();
    update();
}

void ElidedLabel::clear()
{
    setText(QString());
}

QSize ElidedLabel::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const QMargins margins = contentsMargins();
    const int textWidth = metrics.horizontalAdvance(flattened(text()));
    const int width = std::clamp(textWidth, metrics.averageCharWidth() * kMinimumChars,
                                 metrics.averageCharWidth() * kPreferredChars);
    return QSize(width + margins.left() + margins.right() + 2 * margin(),
                 metrics.lineSpacing() * m_lines + margins.top() + margins.bottom() + 2 * margin());
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const QMargins margins = contentsMargins();
    return QSize(metrics.averageCharWidth() * kMinimumChars + margins.left() + margins.right() + 2 * margin(),
                 metrics.lineSpacing() + margins.top() + margins.bottom() + 2 * margin());
}

QStringList ElidedLabel::shownLines(bool *elided) const
{
    const QRect area = contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    const int room = std::max(1, area.height() / std::max(1, fontMetrics().lineSpacing()));
    return wrapped(flattened(text()), font(), area.width(), room, elided);
}

bool ElidedLabel::isElided() const
{
    bool elided = false;
    shownLines(&elided);
    return elided;
}

void ElidedLabel::updateToolTip()
{
    if (!isElided()) {
        setToolTip(QString());
        return;
    }
    // The whole text, in lines that the screen holds: at most two thirds of its width and of
    // its height (a text longer than that, thousands of characters, ends with an ellipsis).
    const QScreen *shownOn = screen();
    const QRect available = shownOn ? shownOn->availableGeometry() : QRect(0, 0, 800, 600);
    const QFont tipFont = QToolTip::font();
    const QFontMetrics metrics(tipFont);
    const int width = std::min(available.width() * 2 / 3, metrics.averageCharWidth() * 100);
    const int maxLines = std::max(1, available.height() * 2 / 3 / std::max(1, metrics.lineSpacing()));
    bool cut = false;
    // As rich text, so that a text that looks like markup shows as it stands.
    setToolTip(Qt::convertFromPlainText(wrapped(flattened(text()), tipFont, width, maxLines, &cut).join(QLatin1Char('\n')),
                                        Qt::WhiteSpacePre));
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updateToolTip();
}

void ElidedLabel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    bool elided = false;
    const QStringList lines = shownLines(&elided);
    QPainter painter(this);
    const QRect area = contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    const int lineSpacing = fontMetrics().lineSpacing();
    // The lines stand at the top, or in the middle of the label as its alignment asks.
    const int top = alignment() & Qt::AlignVCenter
                        ? area.top() + std::max(0, (area.height() - int(lines.size()) * lineSpacing) / 2)
                        : area.top();
    QStyleOption option;
    option.initFrom(this);
    for (int i = 0; i < lines.size(); ++i) {
        const QRect lineRect(area.left(), top + i * lineSpacing, area.width(), lineSpacing);
        style()->drawItemText(&painter, lineRect, Qt::AlignLeft | Qt::AlignVCenter, option.palette, isEnabled(),
                              lines.at(i), foregroundRole());
    }
}
