#pragma once

#include <QStringList>

class QFont;

// A text in lines of a width, as a label or a tool tip shows a stored text of any length.
namespace WrappedLines {

// The text on one line: each line break (CR LF, CR, LF, U+2028, U+2029) shown as a blank.
QString flattened(const QString &text);

// The lines of a one-line text wrapped at blanks (within a word longer than a line,
// anywhere) to the width in the font, at most maxLines of them: the last one is the rest of
// the text cut with an ellipsis, and elided tells whether it was cut.
QStringList wrap(const QString &text, const QFont &font, int width, int maxLines, bool *elided);

} // namespace WrappedLines
