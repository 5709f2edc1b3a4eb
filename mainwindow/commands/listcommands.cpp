/*
 * Runs the list tools: each command takes its options from its arguments or from its dialog, then
 * hands an engine call to ToolCommands::apply. apply widens the selection to whole lines, or takes
 * the whole text when nothing is selected. It writes the result back and selects it.
 * optionsFromDialog is the shared dialog step: it uses the dialog's single instance and shows it
 * unless the despatcher's AltAction is set. It gives no options after a cancel, so the command
 * returns before any text is touched.
 */
#include "mainwindow/commands/listcommands.h"

#include "mainwindow/commands/toolcommands.h"
#include "mainwindow/commands/tooldespatcher.h"
#include "texttools/dialogs/dlgbullet.h"
#include "texttools/dialogs/dlgnumberstyle.h"
#include "texttools/dialogs/dlgnumlines.h"
#include "texttools/engine/ctextmethods.h"

#include <optional>

namespace {

// The dialog's options: shown (modally, or through show), unless the alternative action asks
// for its remembered values. Empty when it was shown and cancelled. Reading the controls
// loads the dialog again when its close box has unloaded it.
template <class Dialog>
std::optional<typename Dialog::Options> optionsFromDialog(const ToolDespatcher &despatcher,
                                                          void (*show)(Dialog &) = nullptr)
{
    Dialog &dialog = Dialog::instance();
    if (!despatcher.AltAction) {
        if (show)
            show(dialog);
        else
            dialog.showModal();
        // The cancel flag is read only after a showing; with AltAction the remembered values are
        // returned without looking at it.
        if (dialog.mflgCancel)
            return std::nullopt;
    }
    return Dialog::instance().options();
}

} // namespace

void ListCommands::doBullets(bool fromAction, QString bullet, bool tab, qint32 spaces)
{
    if (!fromAction) {
        const auto o = optionsFromDialog<dlgBullet>(m_despatcher);
        if (!o)
            return;
        bullet = o->bullet;
        tab = o->tab;
        spaces = o->spaces;
    }
    // The prefix is built once, so the engine puts the same bullet and spacing in front of every
    // line.
    const QString prefix = dlgBullet::prefix(bullet, tab, spaces);
    m_tools.apply(ToolCommands::Taken::WholeLines, ToolCommands::Reselect::Result,
                  [&](const QString &text) { return m_engine.Indent(text, prefix); });
}

void ListCommands::doNumberList(bool fromAction, qint32 start, qint32 style, qint32 followChar, bool tab, qint32 pad,
                                bool renumber)
{
    if (!fromAction) {
        const auto o = optionsFromDialog<dlgNumberStyle>(m_despatcher);
        if (!o)
            return;
        followChar = o->followChar;
        start = o->start;
        style = o->style;
        tab = o->tab;
        pad = o->pad;
        renumber = o->renumber;
    }
    // The lambda captures the option variables by reference, so the values filled in from the
    // dialog are the ones the engine receives.
    m_tools.apply(ToolCommands::Taken::WholeLines, ToolCommands::Reselect::Result, [&](const QString &text) {
        return m_engine.number(renumber ? m_engine.removeNumbers(text) : text, start, style, followChar, tab, pad);
    });
}

void ListCommands::doLineNumbers(bool fromAction, qint32 start, qint32 step, qint32 every, bool numberBlankLines,
                                 bool renumber, bool pad, bool rangeRight)
{
    if (!fromAction) {
        // The line-number dialog is shown through its own ShowMe instead of showModal.
        const auto o = optionsFromDialog<dlgNumLines>(m_despatcher, [](dlgNumLines &d) { d.ShowMe(); });
        if (!o)
            return;
        start = o->start;
        step = o->step;
        every = o->every;
        numberBlankLines = o->numberBlankLines;
        pad = o->pad;
        rangeRight = o->rangeRight;
        renumber = o->renumber;
    }
    m_tools.apply(ToolCommands::Taken::WholeLines, ToolCommands::Reselect::Result, [&](const QString &text) {
        return m_engine.LineNumber(renumber ? m_engine.RemoveLineNumbers(text) : text, start, step, every,
                                   numberBlankLines, pad, rangeRight);
    });
}
