#pragma once

#include <QString>

class QScreen;

// A tool tip of a text of any length (a name or settings kept in the store) that the screen
// holds: the text as it stands when it fits on one line within two thirds of the screen's
// width; else the text in lines of that width (WrappedLines; line breaks shown as blanks), at
// most as many as two thirds of the screen's height hold, the last one cut with an ellipsis
// when the text goes on. Wrapped, or when it could pass for markup, it is given as rich text
// that shows it as it stands.
namespace ToolTipText {

QString fitted(const QString &text, const QScreen *screen);

} // namespace ToolTipText
