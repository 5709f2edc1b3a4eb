#include "core/platform/messages/qtmessageservice.h"

#include <QApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextLayout>

namespace {

// Room that a window manager's own icon and buttons take in the title bar, in lines of the
// font (openbox takes some 80 pixels; others take more).
constexpr int kTitleBarRoomInLines = 8;
// The share of the screen's height that the text of a box may take; the rest is for the
// icon, the buttons, the details when shown and the window's frame.
constexpr int kTextShareOfHeight = 2;
const QChar kEllipsis(0x2026);

QScreen *screenFor(const QWidget *parent)
{
    if (parent && parent->screen())
        return parent->screen();
    if (QScreen *screen = QGuiApplication::screenAt(QCursor::pos()))
        return screen;
    return QGuiApplication::primaryScreen();
}

// The lines the text takes when wrapped at the width (at word boundaries, anywhere in a word
// longer than the width), as the box's label wraps it.
int lineCount(const QString &text, const QFont &font, int width)
{
    int lines = 0;
    QString plain = text;
    plain.remove(QLatin1Char('\r'));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString &paragraph : plain.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++lines;
        }
        layout.endLayout();
    }
    return lines;
}

// The text with its middle left out, on a line of its own marked by an ellipsis, so that it
// takes at most maxLines lines; the text itself when it fits.
QString shortened(const QString &text, const QFont &font, int width, int maxLines)
{
    if (lineCount(text, font, width) <= maxLines)
        return text;
    const auto cut = [&text](qsizetype keep) {
        qsizetype head = keep;
        // Never half of a surrogate pair, nor a CR without its LF.
        if (head > 0 && (text.at(head - 1).isHighSurrogate() || text.at(head - 1) == QLatin1Char('\r')))
            --head;
        qsizetype tail = text.size() - keep;
        if (tail < text.size() && (text.at(tail).isLowSurrogate() || text.at(tail) == QLatin1Char('\n')))
            ++tail;
        return text.left(head) + QStringLiteral("\r\n") + kEllipsis + QStringLiteral("\r\n") + text.mid(tail);
    };
    // The most characters kept at each end.
    qsizetype low = 0;
    qsizetype high = text.size() / 2;
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (lineCount(cut(mid), font, width) <= maxLines)
            low = mid;
        else
            high = mid - 1;
    }
    return cut(low);
}

} // namespace

Msg::Answer QtMessageService::show(const QString &title, const QString &text, Msg::Buttons buttons,
                                   Msg::Icon icon, int defaultButton)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    const QRect available = screenFor(box.parentWidget())->availableGeometry();
    const QFontMetrics metrics(box.font());

    // A text too long for the screen is shown with its middle left out, the whole of it
    // behind "Show Details...", so that the box and its buttons stay on the screen.
    const int textWidth = qMax(metrics.averageCharWidth() * 20, qMin(available.width() / 2, 500) - 100);
    const int maxLines = qMax(3, available.height() / kTextShareOfHeight / metrics.lineSpacing());
    const QString shown = shortened(text, box.font(), textWidth, maxLines);
    box.setText(shown);
    if (shown != text)
        box.setDetailedText(text);

    switch (icon) {
    case Msg::Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Msg::Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Msg::Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Msg::Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Msg::Icon::Information: box.setIcon(QMessageBox::Information); break;
    }
    struct B { QMessageBox::StandardButton sb; Msg::Answer a; };
    QVector<B> set;
    switch (buttons) {
    case Msg::Buttons::OK: set = {{QMessageBox::Ok, Msg::Answer::OK}}; break;
    case Msg::Buttons::OKCancel: set = {{QMessageBox::Ok, Msg::Answer::OK}, {QMessageBox::Cancel, Msg::Answer::Cancel}}; break;
    case Msg::Buttons::YesNo: set = {{QMessageBox::Yes, Msg::Answer::Yes}, {QMessageBox::No, Msg::Answer::No}}; break;
    case Msg::Buttons::YesNoCancel: set = {{QMessageBox::Yes, Msg::Answer::Yes}, {QMessageBox::No, Msg::Answer::No}, {QMessageBox::Cancel, Msg::Answer::Cancel}}; break;
    case Msg::Buttons::RetryCancel: set = {{QMessageBox::Retry, Msg::Answer::Retry}, {QMessageBox::Cancel, Msg::Answer::Cancel}}; break;
    case Msg::Buttons::AbortRetryIgnore: set = {{QMessageBox::Abort, Msg::Answer::Abort}, {QMessageBox::Retry, Msg::Answer::Retry}, {QMessageBox::Ignore, Msg::Answer::Ignore}}; break;
    }
    QMessageBox::StandardButtons all;
    for (const B &b : set)
        all |= b.sb;
    box.setStandardButtons(all);
    if (defaultButton >= 0 && defaultButton < set.size())
        box.setDefaultButton(set[defaultButton].sb);

    // The box takes its width from its text and leaves the title a little room only; a
    // window manager then elides the title beside its own buttons. The row of buttons keeps
    // room for the title, in a bold font, and those buttons.
    if (auto *row = box.findChild<QDialogButtonBox *>()) {
        QFont bold = box.font();
        bold.setBold(true);
        const QMargins margins = box.layout() ? box.layout()->contentsMargins() : QMargins();
        const int titleRoom = QFontMetrics(bold).horizontalAdvance(title) + kTitleBarRoomInLines * metrics.height();
        row->setMinimumWidth(qMin(titleRoom, available.width() / 2) - margins.left() - margins.right());
    }

    const int r = box.exec();
    for (const B &b : set) {
        if (r == b.sb)
            return b.a;
    }
    // Closed with the close box or Esc: the box's escape answer.
    if (all & QMessageBox::Cancel)
        return Msg::Answer::Cancel;
    if (all & QMessageBox::No)
        return Msg::Answer::No;
    return set.first().a;
}
