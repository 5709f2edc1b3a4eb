/*
 * Walks the text line by line at each CR LF, keeping p as the offset just past each line's break.
 * For example, with "ab\r\ncd" and a selection from 1 to 4, the first line makes p 4 and gives
 * start 0. The second line makes p 8, which passes 4, so 0 to 6 is selected.
 */
#include "mainwindow/commands/selectwholelines.h"

#include "core/platform/text/textview.h"

void selectWholeLines(TextView &view)
{
    const int length = view.selLength();
    if (length == 0)
        return;
    const int start = view.selStart();
    const int end = start + length;
    const QString text = view.text();
    const QLatin1String crlf("\r\n");

    int newStart = -1;
    int p = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype brk = text.indexOf(crlf, from);
        const int lineLength = int((brk < 0 ? text.size() : brk) - from);
        // The last line, which has no break, still adds 2, so p - newStart - 2 is also correct for
        // it.
        p += lineLength + 2;
        if (newStart < 0 && p > start)
            newStart = p - lineLength - 2;
        if (p > end) {
            view.select(newStart, p - newStart - 2);
            return;
        }
        if (brk < 0)
            return;
        from = brk + 2;
    }
}
