/*
 * Key commands that act at the caret directly on the text view. Each one reads the caret and the
 * selection from the view, then edits through select and setSelText. When a selection is longer
 * than three characters, the change gets one undo push before it and one after. The two helpers
 * treat a CR LF pair or a surrogate pair as one character, so that no command splits either of
 * them.
 */
#include "mainwindow/commands/keyboardcommands.h"

#include "core/cundo.h"
#include "core/gen_procs.h"
#include "core/mainwindowhost.h"
#include "core/platform/text/letters.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/text/textview.h"
#include "mainwindow/commands/selectioncommands.h"
#include "mainwindow/commands/toolcommands.h"
#include "texttools/engine/ctextmethods.h"

namespace {

// The length of the character that ends at pos (a line break or a surrogate pair is one).
int unitBefore(const QString &text, int pos)
{
    // Looks back two units so that CR LF and a surrogate pair count as one step; with pos 5 in
    // "abc\r\nx", the pair at 3 and 4 gives 2.
    if (pos >= 2) {
        const QChar a = text.at(pos - 2), b = text.at(pos - 1);
        if ((a == QLatin1Char('\r') && b == QLatin1Char('\n')) || (a.isHighSurrogate() && b.isLowSurrogate()))
            return 2;
    }
    return 1;
}

// The length of the character that starts at pos.
int unitAfter(const QString &text, int pos)
{
    // At the last unit the answer is 1 because no pair fits; callers check that pos lies inside
    // the text first.
    if (pos + 1 < text.size()) {
        const QChar a = text.at(pos), b = text.at(pos + 1);
        if ((a == QLatin1Char('\r') && b == QLatin1Char('\n')) || (a.isHighSurrogate() && b.isLowSurrogate()))
            return 2;
    }
    return 1;
}

} // namespace

KeyboardCommands::KeyboardCommands(TextView &view, cUndo &undo, const cTextMethods &engine, ToolCommands &tools)
    : m_view(view), m_undo(undo), m_engine(engine), m_tools(tools)
{
}

void KeyboardCommands::pushUndo()
{
    m_undo.Push(m_view.text(), m_view.selStart(), m_view.selLength());
}

void KeyboardCommands::changeCase(Case kind)
{
    const int length = m_view.selLength();
    // Only a selection of more than three characters gets undo entries, one before and one after
    // the change; a shorter selection, or the single character at the caret, gets none.
    if (length > 3)
        pushUndo();
    if (length == 0) {
        // The character after the caret; none at the end of the text.
        if (m_view.selStart() >= m_view.length())
            return;
        // With no selection, the character after the caret is selected first (two units for CR LF
        // or a surrogate pair), so setSelText below replaces just that character.
        m_view.setSelLength(unitAfter(m_view.text(), m_view.selStart()));
    }
    const QString selected = m_view.selText();
    switch (kind) {
    case Case::Upper:
        m_view.setSelText(SelectionCommands::upperCase(selected));
        break;
    case Case::Lower:
        m_view.setSelText(SelectionCommands::lowerCase(selected));
        break;
    case Case::Swop:
        m_view.setSelText(m_engine.ReverseCase(selected));
        break;
    }
    if (length > 3)
        pushUndo();
}

void KeyboardCommands::doKBUpperCase()
{
    changeCase(Case::Upper);
}

void KeyboardCommands::doKBLowerCase()
{
    changeCase(Case::Lower);
}

void KeyboardCommands::doKBSwopCase()
{
    changeCase(Case::Swop);
}

void KeyboardCommands::doKBInitCaps()
{
    const int start = m_view.selStart();
    const int length = m_view.selLength();
    if (length > 3)
        pushUndo();
    // This takes the same one-character selection as changeCase, but at the end of the text the
    // length is set to 0, which the check below uses to skip the command.
    if (length == 0)
        m_view.setSelLength(start < m_view.length() ? unitAfter(m_view.text(), start) : 0);
    // At the end of the text there is no character to change (the command would take the
    // whole text when nothing is selected).
    if (m_view.selLength() > 0)
        m_tools.doInitialCaps();
    // Moves the caret past what was changed: past the selection as it stands after doInitialCaps,
    // or past the one character taken at the caret; at the end of the text the caret stays where
    // it is.
    if (length > 0) {
        m_view.setSelStart(m_view.selStart() + m_view.selLength());
    } else {
        const int after = start < m_view.length() ? start + unitAfter(m_view.text(), start) : start;
        m_view.setSelStart(after);
    }
    if (length > 3) {
        pushUndo();
        setStatusLine(QString::number(length) + QStringLiteral(" characters: Initial caps"));
    }
}

void KeyboardCommands::doKBTranspose()
{
    const QString text = m_view.text();
    const int pos = m_view.selStart();
    // A character is needed on each side of the caret, so at the start or the end of the text
    // nothing happens.
    if (pos <= 0 || pos >= text.size())
        return;
    const int before = unitBefore(text, pos);
    const int after = unitAfter(text, pos);
    // Both neighbours are whole characters: in "ab\r\ncd" with the caret at 4, before is 2 and
    // after is 1, so the range 2 to 4 becomes "c\r\n" and the text reads "abc\r\nd".
    const QString swapped = text.mid(pos, after) + text.mid(pos - before, before);
    m_view.select(pos - before, before + after);
    m_view.setSelText(swapped);
}

void KeyboardCommands::doKBMatchBracket()
{
    static const QString brackets = QStringLiteral("([{}]<>)");
    // from and to are parallel: each bracket in from pairs with the character at the same index in
    // to, so '(' maps to ')' and '>' maps to '<'.
    static const QString from = QStringLiteral("([{}])<>");
    static const QString to = QStringLiteral(")]}{[(><");
    static const QString opening = QStringLiteral("([{<");

    const QString text = m_view.text();
    const int length = int(text.size());
    // Positions from 1.
    int pos = m_view.selStart() + 1;
    QChar c = pos <= length ? text.at(pos - 1) : QChar();
    // If the caret is not on a bracket, the character just before it is tried instead, and pos
    // then points at that one.
    if ((c.isNull() || !brackets.contains(c)) && pos > 1) {
        --pos;
        c = text.at(pos - 1);
    }
    if (c.isNull() || !brackets.contains(c))
        return;
    const QChar match = to.at(from.indexOf(c));
    // Opening brackets search forward and closing ones search backward.
    const int step = opening.contains(c) ? 1 : -1;
    // depth counts further copies of the same bracket met on the way; in "((x))" with the caret on
    // the first '(', the inner pair is skipped and the ')' at index 4 is selected.
    int depth = 0;
    for (int i = pos + step; i >= 1 && i <= length; i += step) {
        const QChar at = text.at(i - 1);
        if (at == c)
            ++depth;
        // The match is tested before the decrement, so a closer that balances a nested opener is
        // used up rather than chosen.
        if (depth == 0 && at == match) {
            m_view.select(i - 1, 1);
            return;
        }
        if (depth >= 1 && at == match)
            --depth;
    }
    // This is reached only when the scan runs off either end of the text.
    msgBox(Gen_Procs::fnMsg(QStringLiteral("No matching %0"), {QString(match)}), Msg::Buttons::OK, Msg::Icon::Information);
}

void KeyboardCommands::charInfoKey()
{
    // showCharInfo returns silently at the end of the text, so the message is given here.
    if (m_view.selStart() < m_view.length())
        showCharInfo();
    else
        setStatusLine(QStringLiteral("Not a valid character position"));
}

void KeyboardCommands::showCharInfo()
{
    const QString text = m_view.text();
    const int pos = m_view.selStart();
    if (pos < 0 || pos >= text.size())
        return;
    int row = 0;
    int column = 0;
    m_engine.getColRow(text, pos, row, column);
    const QChar c = text.at(pos);
    // Half of a surrogate pair is no character to show: the pair is shown (its code is
    // that of any character outside the code page).
    const QString shown = c.isHighSurrogate() && unitAfter(text, pos) == 2 ? text.mid(pos, 2) : QString(c);
    const int code = Letters::toCp1252(c);
    // Hex is shown in upper case; for example, code 233 shows as E9.
    const QString message = QStringLiteral("Position: Row %1, column %2\r\n\r\nCharacter: %3\r\n Decimal: %4\r\n Hex: %5")
                                .arg(QString::number(row), QString::number(column), shown, QString::number(code),
                                     QString::number(code, 16).toUpper());
    msgBox(message, Msg::Buttons::OK, Msg::Icon::Information, QStringLiteral("Character information"));
}
