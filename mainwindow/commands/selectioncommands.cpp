/*
 * Selection, clipboard and case commands that work on the text view directly. After copy, cut,
 * delete, paste or clearing the selection they return the focus through the optional focusView
 * callback.
 */
#include "mainwindow/commands/selectioncommands.h"

#include "core/mainwindowhost.h"
#include "core/platform/text/clipboard.h"
#include "core/platform/text/textview.h"

void SelectionCommands::doClearSelection()
{
    m_view.setSelLength(0);
    giveFocus();
}

void SelectionCommands::doSelectAll()
{
    m_view.select(0, m_view.length());
}

void SelectionCommands::doCopyCutDelete(bool copy, bool del)
{
    // The copy comes before the delete, so a cut puts the text on the clipboard before it is
    // removed.
    if (copy)
        Clipboard::current().setText(m_view.selText());
    if (del)
        m_view.setSelText(QString());
    giveFocus();
}

void SelectionCommands::doSelectTagged()
{
    static const QString missing = QStringLiteral("The tags \\[ and \\] are missing");
    const QString text = m_view.text();
    const qsizetype open = text.indexOf(QLatin1String("\\["));
    if (open < 0) {
        setStatusLine(missing);
        return;
    }
    // The close tag is looked for from the open tag on; for example "ab\[xy\]" gives open 2 and
    // close 6, which selects "xy" at 4 with length 2.
    const qsizetype close = text.indexOf(QLatin1String("\\]"), open);
    if (close < 0) {
        setStatusLine(missing);
        return;
    }
    const int start = int(open) + 2;
    const int length = int(close) - start;
    m_view.select(start, length);
    setStatusLine(QString::number(length) + QStringLiteral(" characters selected"));
}

void SelectionCommands::doPaste()
{
    const QString pasted = Clipboard::current().text();
    const int start = m_view.selStart();
    // The start is read before the replacement, so the new selection covers exactly the pasted
    // text.
    m_view.setSelText(pasted);
    m_view.select(start, int(pasted.size()));
    giveFocus();
}

void SelectionCommands::doUpperCase()
{
    changeCase(true);
}

void SelectionCommands::doLowerCase()
{
    changeCase(false);
}

QString SelectionCommands::upperCase(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        c = c.toUpper();
    return out;
}

QString SelectionCommands::lowerCase(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        c = c.toLower();
    return out;
}

void SelectionCommands::changeCase(bool upper)
{
    const int length = m_view.selLength();
    int total = 0;
    // With no selection the whole text is converted; the status line then shows that text's
    // length.
    if (length == 0) {
        const QString text = m_view.text();
        m_view.setText(upper ? upperCase(text) : lowerCase(text));
        total = int(text.size());
    } else {
        const int start = m_view.selStart();
        const QString sel = m_view.selText();
        m_view.setSelText(upper ? upperCase(sel) : lowerCase(sel));
        m_view.select(start, length);
        // After a change to the selection, the status line counts the whole text's length.
        total = m_view.length();
    }
    setStatusLine(QString::number(total) + (upper ? QStringLiteral(" characters: upper case")
                                                   : QStringLiteral(" characters: lower case")));
}

void SelectionCommands::giveFocus()
{
    if (focusView)
        focusView();
}
