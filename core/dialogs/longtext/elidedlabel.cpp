/*
 * Paints a plain-text label itself as wrapped lines, as many as its height holds, and leaves
 * QLabel's own text drawing unused. shownLines passes the flattened text to WrappedLines for the
 * present contents area; paintEvent draws those lines. updateToolTip runs on each setText and
 * resize and sets the fitted whole text as tool tip only while lines are cut. The size hints
 * depend on the text's width and m_lines, kept within 8 to 40 average characters.
 */
#include "core/dialogs/longtext/elidedlabel.h"

#include "core/dialogs/longtext/tooltiptext.h"
#include "core/dialogs/longtext/wrappedlines.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace {

// The width, in average characters, a label asks for at most and at least.
constexpr int kPreferredChars = 40;
constexpr int kMinimumChars = 8;

} // namespace

// Zero or a negative line count becomes 1.
ElidedLabel::ElidedLabel(QWidget *parent, int lines) : QLabel(parent), m_lines(std::max(1, lines))
{
    // The text is never read as markup, and QLabel does no wrapping; shownLines wraps instead.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void ElidedLabel::setText(const QString &text)
{
    QLabel::setText(text);
    // The tool tip is redone for the new text at the present size.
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
    const int textWidth = metrics.horizontalAdvance(WrappedLines::flattened(text()));
    // With an average character width of 7, a text 500 px wide asks for 280 px and one 30 px wide
    // asks for 56.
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
    // room is the number of whole lines the height holds, at least 1: a 50 px area with 16 px line
    // spacing holds 3.
    const int room = std::max(1, area.height() / std::max(1, fontMetrics().lineSpacing()));
    return WrappedLines::wrap(WrappedLines::flattened(text()), font(), area.width(), room, elided);
}

bool ElidedLabel::isElided() const
{
    bool elided = false;
    shownLines(&elided);
    return elided;
}

void ElidedLabel::updateToolTip()
{
    // An empty tool tip shows none; a cut text gets the whole text fitted to the label's screen.
    setToolTip(isElided() ? ToolTipText::fitted(text(), screen()) : QString());
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updateToolTip();
}

void ElidedLabel::paintEvent(QPaintEvent *event)
{
    // QFrame's paint draws only the frame; skipping QLabel::paintEvent keeps its one-line text
    // from being drawn under these lines.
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
        // Each line gets a rect one line spacing high; isEnabled makes drawItemText use the
        // disabled look when the label is disabled.
        const QRect lineRect(area.left(), top + i * lineSpacing, area.width(), lineSpacing);
        style()->drawItemText(&painter, lineRect, Qt::AlignLeft | Qt::AlignVCenter, option.palette, isEnabled(),
                              lines.at(i), foregroundRole());
    }
}
