#pragma once

#include <QString>

class QFont;
class QPlainTextEdit;
class QWidget;

// The sample box of the option dialogs: a read-only box that shows a tool's output for the
// dialog's options, in the display font at 10 points.
namespace PreviewBox {

// A box tall enough for the given number of lines of its font.
QPlainTextEdit *make(QWidget *parent, const QString &name, int lines);
// Shows a text with CR LF line ends.
void show(QPlainTextEdit *box, const QString &text);
// The text shown, with CR LF line ends.
QString text(const QPlainTextEdit *box);
// A copy of the font (name, bold, italic) at 10 points, as fontChanged gives it.
QFont previewFont(const QFont &font);
// Gives the box the font; its tab stops (see TabStops) and its height follow it.
void setFont(QPlainTextEdit *box, const QFont &font);

} // namespace PreviewBox
