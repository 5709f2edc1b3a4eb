/*
 * Holds the common write-back routine of the text tools and the tools built on it. apply runs an
 * engine function on the selection, or on the whole text when nothing is selected. It can first
 * widen the selection to whole lines and then select the result, the former range or nothing.
 * applyRemoving and applyCase wrap apply and add a status line: characters removed or the text
 * length. sort handles the engine's SORT_ERROR result with an explanation box. Title case, initial
 * caps and tab expansion have their own routines, because the engine needs positions in the whole
 * text or the starting column.
 */
#include "mainwindow/commands/toolcommands.h"

#include "core/mainwindowhost.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/text/textview.h"
#include "mainwindow/commands/selectwholelines.h"
#include "texttools/engine/ctextmethods.h"

const QString ToolCommands::KeywordSortMessage = QStringLiteral(
    "Copy the text you want to sort onto the clipboard (Ctrl-C), separated by commas.\r\n"
    "Then choose Refresh.");
const QString ToolCommands::SortLinesMessage = QStringLiteral(
    "To sort the lines in a text,\r\n"
    "copy the text you want to sort onto the clipboard (Ctrl-C).\r\n"
    "Then choose Refresh.");
const QString ToolCommands::ReverseLinesMessage = QStringLiteral("Please select more than one line.");

namespace {
QString removedStatus(int removed)
{
    // For example a drop from 100 to 94 characters gives "6 characters removed"; only exactly 1
    // uses the singular.
    if (removed == 1)
        return QStringLiteral("1 character removed");
    return QString::number(removed) + QStringLiteral(" characters removed");
}

void explain(const QString &message)
{
    msgBox(message, Msg::Buttons::OK, Msg::Icon::Information);
}
} // namespace

void ToolCommands::apply(Taken taken, Reselect reselect, const Member &member)
{
    // With no selection the whole text is replaced and nothing is selected again, whatever
    // reselect asks.
    if (m_view.selLength() == 0) {
        m_view.setText(member(m_view.text()));
        return;
    }
    if (taken == Taken::WholeLines)
        selectWholeLines(m_view);
    // Start and length are read after the widening, so they describe the lines the function
    // actually receives.
    const int start = m_view.selStart();
    const int length = m_view.selLength();
    const QString result = member(m_view.selText());
    m_view.setSelText(result);
    // Former reselects the old length, which covers different characters when the result's length
    // differs.
    if (reselect == Reselect::Result)
        m_view.select(start, int(result.size()));
    else if (reselect == Reselect::Former)
        m_view.select(start, length);
}

void ToolCommands::applyRemoving(Taken taken, Reselect reselect, const Member &member)
{
    // The count is the difference in the whole text's length, so a function that adds text gives a
    // negative number.
    const int before = m_view.length();
    apply(taken, reselect, member);
    setStatusLine(removedStatus(before - m_view.length()));
}

void ToolCommands::setCaseStatus(const QString &literal)
{
    setStatusLine(QString::number(m_view.length()) + literal);
}

void ToolCommands::applyCase(Taken taken, const Member &member, const QString &literal)
{
    // Case tools reselect the former range; the header of SelectionCommands notes that plain upper
    // and lower case keep the length.
    apply(taken, Reselect::Former, member);
    setCaseStatus(literal);
}

void ToolCommands::sort(SortKind kind, const Member &member)
{
    const bool selected = m_view.selLength() > 0;
    QString result;
    int start = 0;
    int length = 0;
    if (selected) {
        // Sorting with a selection always works on whole lines.
        selectWholeLines(m_view);
        start = m_view.selStart();
        length = m_view.selLength();
        result = member(m_view.selText());
    } else {
        result = member(m_view.text());
    }
    // The engine marks a failure by returning SORT_ERROR instead of text; on failure the text is
    // never written.
    const bool failed = result == SORT_ERROR;

    if (failed && kind == SortKind::Keyword) {
        explain(KeywordSortMessage);
        return;
    }
    // With a selection a failed line sort is not explained; it still reselects and sets the status
    // line.
    if (failed && kind == SortKind::Lines && !selected) {
        explain(SortLinesMessage);
        return;
    }
    if (!failed) {
        if (selected)
            m_view.setSelText(result);
        else
            m_view.setText(result);
    }
    // The widened range is selected again with its old length.
    if (selected)
        m_view.select(start, length);

    switch (kind) {
    case SortKind::Keyword:
        setStatusLine(QStringLiteral("Sorted"));
        break;
    case SortKind::Lines:
        setStatusLine(QStringLiteral("Lines sorted"));
        break;
    case SortKind::Reverse:
        setStatusLine(QStringLiteral("Line order reversed"));
        // The status line is set even on failure, and the message box follows it.
        if (failed)
            explain(ReverseLinesMessage);
        break;
    }
}

void ToolCommands::doReverseCase()
{
    applyCase(Taken::Selection, [this](const QString &t) { return m_engine.ReverseCase(t); },
              QStringLiteral(" characters: reversed case"));
}

void ToolCommands::doTitleCase()
{
    // The engine needs the characters around the range, so it gets the whole text and
    // gives back the range's new text.
    const QString text = m_view.text();
    const int length = m_view.selLength();
    if (length == 0) {
        // TitleCase takes a 0-based start and the whole text for context.
        m_view.setText(m_engine.TitleCase(text, 0, int(text.size())));
    } else {
        const int start = m_view.selStart();
        m_view.setSelText(m_engine.TitleCase(text, start, length));
        m_view.select(start, length);
    }
    setCaseStatus(QStringLiteral(" characters: title case"));
}

void ToolCommands::doInitialCaps()
{
    QString text = m_view.text();
    const int length = m_view.selLength();
    if (length == 0) {
        // InitialCaps takes a 1-based start; a selection at 5 is passed as 6.
        m_view.setText(m_engine.InitialCaps(text, 1, int(text.size())));
    } else {
        const int start = m_view.selStart();
        m_view.setSelText(m_engine.InitialCaps(text, start + 1, length));
        m_view.select(start, length);
    }
    setCaseStatus(QStringLiteral(" characters: Initial caps"));
}

void ToolCommands::doSentenceCase()
{
    applyCase(Taken::Selection, [this](const QString &t) { return m_engine.SentenceCase(t); },
              QStringLiteral(" characters: sentence case"));
}

void ToolCommands::doCapitalise()
{
    // Capitalise gets false and reports the same status text as sentence case.
    applyCase(Taken::Selection, [this](const QString &t) { return m_engine.Capitalise(t, false); },
              QStringLiteral(" characters: sentence case"));
}

void ToolCommands::doKeywordSort()
{
    sort(SortKind::Keyword, [this](const QString &t) { return m_engine.KeywordSort(t); });
}

void ToolCommands::doSortLines()
{
    sort(SortKind::Lines, [this](const QString &t) { return m_engine.Sort(t); });
}

void ToolCommands::doNumSort()
{
    sort(SortKind::Lines, [this](const QString &t) { return m_engine.Numsort(t); });
}

void ToolCommands::doReverseLines()
{
    sort(SortKind::Reverse, [this](const QString &t) { return m_engine.SortReverse(t); });
}

void ToolCommands::doTrimTrail()
{
    applyRemoving(Taken::Selection, Reselect::Result, [this](const QString &t) { return m_engine.TrimTrail(t); });
}

void ToolCommands::doTrimWhiteSpace()
{
    applyRemoving(Taken::Selection, Reselect::Result,
                  [this](const QString &t) { return m_engine.TrimWhiteSpace(t); });
}

void ToolCommands::doSingleSpace()
{
    applyRemoving(Taken::Selection, Reselect::Result,
                  [this](const QString &t) { return m_engine.SingleSpace(t); });
}

void ToolCommands::doStripMail()
{
    applyRemoving(Taken::WholeLines, Reselect::Result, [this](const QString &t) { return m_engine.Stripmail(t); });
}

void ToolCommands::doURLDecode()
{
    apply(Taken::Selection, Reselect::Result, [this](const QString &t) { return m_engine.URLdecode(t); });
    setStatusLine(QStringLiteral("Decoded"));
}

void ToolCommands::doHTMLDecode()
{
    apply(Taken::Selection, Reselect::Result, [this](const QString &t) { return m_engine.HTMLdecode(t); });
    setStatusLine(QStringLiteral("Decoded"));
}

void ToolCommands::doRegularEOL()
{
    apply(Taken::Selection, Reselect::Result, [this](const QString &t) { return m_engine.RegularEOL(t); });
    setStatusLine(QStringLiteral("Line endings regularised"));
}

void ToolCommands::doPlainChars()
{
    apply(Taken::Selection, Reselect::Former, [this](const QString &t) { return m_engine.PlainChars(t); });
}

void ToolCommands::doCurlyQuotes()
{
    apply(Taken::WholeLines, Reselect::Result, [this](const QString &t) { return m_engine.CurlyQuotes(t); });
    setStatusLine(QStringLiteral("Quotation marks changed"));
}


void ToolCommands::doTab2Space()
{
    constexpr int tabWidth = 8;
    const int length = m_view.selLength();
    if (length == 0) {
        QString text = m_view.text();
        int column = 0;
        m_view.setText(m_engine.Tab2space(text, column, tabWidth));
    } else {
        // Tab stops count from the start of the line, so the expansion needs the column of
        // the selection's first character.
        const int start = m_view.selStart();
        // Widening only finds the line start; the original selection is restored right after.
        selectWholeLines(m_view);
        const int lineStart = m_view.selStart();
        m_view.select(start, length);
        QString text = m_view.selText();
        // For example a selection at 10 on a line starting at 6 begins in column 4. The column is
        // passed by reference.
        int column = start - lineStart;
        const QString result = m_engine.Tab2space(text, column, tabWidth);
        m_view.setSelText(result);
        m_view.select(start, int(result.size()));
    }
    setStatusLine(QStringLiteral("Tabs converted to spaces"));
}

void ToolCommands::doSpace2Tab()
{
    apply(Taken::Selection, Reselect::Result, [this](const QString &t) {
        // Spaces2tab takes a modifiable string, so the const argument is copied first.
        QString text = t;
        return m_engine.Spaces2tab(text);
    });
    setStatusLine(QStringLiteral("Spaces converted to tabs"));
}

void ToolCommands::doParagraph()
{
    // The paragraph result is not reselected; the status line gives the characters removed.
    applyRemoving(Taken::Selection, Reselect::None, [this](const QString &t) { return m_engine.Paragraph(t); });
}

void ToolCommands::doRemoveBullets()
{
    apply(Taken::WholeLines, Reselect::Result, [this](const QString &t) { return m_engine.removeBullets(t); });
    setStatusLine(QStringLiteral("Bullets removed"));
}

void ToolCommands::doRemoveNumbers()
{
    apply(Taken::WholeLines, Reselect::Result, [this](const QString &t) { return m_engine.removeNumbers(t); });
    setStatusLine(QStringLiteral("Numbering removed"));
}

void ToolCommands::doRemoveLineNumbers()
{
    apply(Taken::WholeLines, Reselect::Result,
          [this](const QString &t) { return m_engine.RemoveLineNumbers(t); });
    setStatusLine(QStringLiteral("Numbering removed"));
}

void ToolCommands::doCheckPunctuation()
{
    apply(Taken::WholeLines, Reselect::Result,
          [this](const QString &t) { return m_engine.checkPunctuation(t, false); });
    setStatusLine(QStringLiteral("Punctuation checked"));
}

void ToolCommands::doStatistics()
{
    // The statistics get both the whole text and the selection; the text is not changed.
    m_engine.showStatistics(m_view.text(), m_view.selText());
}
