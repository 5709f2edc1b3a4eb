/*
 * Shows a modal QMessageBox. Each Msg::Buttons value becomes a table of standard-button and answer
 * pairs. The table's order sets the meaning of defaultButton and the final fallback. The button
 * that exec() returns is mapped back through the table. Closing the box without a button answers
 * Cancel or No when the box has them, else the first button's answer.
 */
#include "core/platform/services/qtmessageservice.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

Msg::Answer QtMessageService::show(const QString &title, const QString &text, Msg::Buttons buttons,
                                   Msg::Icon icon, int defaultButton)
{
    // With no active window the box has no parent.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    // Plain text keeps "<" and "&" in messages shown as written.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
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
    // defaultButton indexes the table: YesNoCancel with 1 makes No the default. An index out of
    // range leaves QMessageBox's own default.
    if (defaultButton >= 0 && defaultButton < set.size())
        box.setDefaultButton(set[defaultButton].sb);
    // exec() returns the StandardButton value of the button that was clicked.
    const int r = box.exec();
    for (const B &b : set) {
        if (r == b.sb)
            return b.a;
    }
    // Closed with the close box or Esc: the box's escape answer.
    if (all & QMessageBox::Cancel)
        return Msg::Answer::Cancel;
    // For YesNo, which has no Cancel, closing the box answers No.
    if (all & QMessageBox::No)
        return Msg::Answer::No;
    // For OK or AbortRetryIgnore this gives OK or Abort.
    return set.first().a;
}
