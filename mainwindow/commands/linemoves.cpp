/*
 * Moves the block of lines under the selection one line up or down. The text is split at CR LF,
 * the neighbouring line is moved to the block's other side, and the lines are joined again. The
 * selection then shifts by that neighbour's length plus two for its line break.
 */
#include "mainwindow/commands/linemoves.h"

#include "core/mainwindowhost.h"
#include "core/platform/text/textview.h"
#include "texttools/engine/ctextmethods.h"

#include <QStringList>

namespace {
const QString crlf = QStringLiteral("\r\n");

// first and last are 0-based indexes into lines, which holds every line of the text, not only the
// moved ones.
struct Span {
    int first = 0;  // index of the first line to move
    int last = 0;   // index of the last line to move
    QStringList lines;
};

// The lines from the one that holds the selection start to the one that holds its end. An
// empty text is one empty line.
Span linesToMove(const cTextMethods &engine, const QString &text, int start, int length)
{
    Span span;
    int row = 0;
    int column = 0;
    engine.getColRow(text, start, row, column);
    // The row from getColRow is taken as counting from 1, hence the minus one.
    span.first = qMax(0, row - 1);
    span.last = span.first;
    span.lines = text.split(crlf);
    // The end row is looked up only when the selection runs past the first line's end; for
    // example, column 3 and length 5 on a 6-character line reach 7, which is more than 6.
    if (length > 0 && column + length - 1 > span.lines.at(span.first).size()) {
        int endRow = row;
        int endColumn = column;
        engine.getColRow(text, start + length, endRow, endColumn);
        // qMax keeps the block from ending above where it starts.
        span.last = qMax(span.first, endRow - 1);
    }
    return span;
}
} // namespace

void LineMoves::doMoveLinesUp()
{
    const int start = m_view.selStart();
    const int length = m_view.selLength();
    Span span = linesToMove(m_engine, m_view.text(), start, length);
    if (span.first == 0) {
        setStatusLine(QStringLiteral("Already at the top"));
        return;
    }
    const QString above = span.lines.at(span.first - 1);
    // Each moved line shifts up one index, and the line that was above takes the block's last
    // slot.
    for (int i = span.first; i <= span.last; ++i)
        span.lines[i - 1] = span.lines.at(i);
    span.lines[span.last] = above;
    m_view.setText(span.lines.join(crlf));
    // The selected characters now start one line earlier, by the length of the line above plus two
    // for its CR LF; a 10-character line above moves a caret at 25 to 13.
    m_view.setSelStart(start - int(above.size() + 2));
    m_view.setSelLength(length);
}

void LineMoves::doMoveLinesDown()
{
    const int start = m_view.selStart();
    const int length = m_view.selLength();
    Span span = linesToMove(m_engine, m_view.text(), start, length);
    if (span.last >= span.lines.size() - 1) {
        setStatusLine(QStringLiteral("Already at the bottom"));
        return;
    }
    const QString below = span.lines.at(span.last + 1);
    for (int i = span.last; i >= span.first; --i)
        span.lines[i + 1] = span.lines.at(i);
    span.lines[span.first] = below;
    m_view.setText(span.lines.join(crlf));
    // The same shift as above, but forward, by the length of the line below plus its CR LF.
    m_view.setSelStart(start + int(below.size() + 2));
    m_view.setSelLength(length);
}
