/*
 * Runs the indent, unindent, word-wrap and blank-line tools. Each takes its options from the
 * stored arguments or from its dialog's single instance, and the dialog is skipped when the
 * despatcher's AltAction is set. The change itself goes through ToolCommands: apply for indent,
 * unindent and wrap, and applyRemoving for blank lines, which also reports how many characters
 * were removed. indentOptions serves both indent directions, so an indent and its undoing are
 * built the same way.
 */
#include "mainwindow/commands/optioncommands.h"

#include "core/mainwindowhost.h"
#include "core/platform/vb/vbconvert.h"
#include "mainwindow/commands/toolcommands.h"
#include "mainwindow/commands/tooldespatcher.h"
#include "texttools/dialogs/dlgindent.h"
#include "texttools/dialogs/dlgremlines.h"
#include "texttools/dialogs/dlgwordwrap.h"
#include "texttools/engine/ctextmethods.h"

#include <algorithm>

namespace {

// Upper bound for a stored run of spaces; for example 70000 spaces give 65535, and -3 gives the
// empty indent.
constexpr qint32 MaxIndentSpaces = 65535;

// Shows the dialog unless the alternative action asks for its remembered values; false
// when it was shown and cancelled.
template <class Dialog>
bool optionsFromDialog(const ToolDespatcher &despatcher, Dialog &dialog)
{
    if (despatcher.AltAction)
        return true;
    dialog.showModal();
    return !dialog.mflgCancel;
}

} // namespace

QString OptionCommands::indentFromArguments(qint32 radioButton, qint32 spaces, const QString &text)
{
    switch (radioButton) {
    case 0:
        return QStringLiteral("\t");
    case 1:
        // For example a stored count of 4 gives four spaces.
        return QString(std::clamp(spaces, 0, MaxIndentSpaces), QLatin1Char(' '));
    case 2:
        return text;
    default:
        return QString();
    }
}

bool OptionCommands::indentOptions(bool fromAction, qint32 radioButton, qint32 spaces, const QString &text,
                                   QString &indent)
{
    if (fromAction) {
        indent = indentFromArguments(radioButton, spaces, text);
        return true;
    }
    dlgIndent &dialog = dlgIndent::instance();
    if (!optionsFromDialog(m_despatcher, dialog))
        return false;
    // From a dialog the indent text comes from the dialog itself, not from indentFromArguments.
    indent = dialog.indentString();
    return true;
}

void OptionCommands::doIndent(bool fromAction, qint32 radioButton, qint32 spaces, const QString &text)
{
    QString indent;
    if (!indentOptions(fromAction, radioButton, spaces, text, indent))
        return;
    m_tools.apply(ToolCommands::Taken::WholeLines, ToolCommands::Reselect::Result,
                  [&](const QString &t) { return m_engine.Indent(t, indent); });
    // The status line is set after the text has changed; a cancel returns earlier and leaves the
    // status line as it was.
    setStatusLine(QStringLiteral("Indent increased"));
}

void OptionCommands::doUnindent(bool fromAction, qint32 radioButton, qint32 spaces, const QString &text)
{
    QString indent;
    if (!indentOptions(fromAction, radioButton, spaces, text, indent))
        return;
    m_tools.apply(ToolCommands::Taken::WholeLines, ToolCommands::Reselect::Result,
                  [&](const QString &t) { return m_engine.Unindent(t, indent); });
    setStatusLine(QStringLiteral("Indent reduced"));
}

void OptionCommands::doWordWrap(bool fromAction, qint32 width, bool hanging, bool tab, bool justify)
{
    if (!fromAction) {
        dlgWordWrap &dialog = dlgWordWrap::instance();
        if (!optionsFromDialog(m_despatcher, dialog))
            return;
        // The width field holds text; only its leading whole number is used as the wrap width.
        width = Vb::leadingWhole(dialog.widthText());
        hanging = dialog.hanging();
        tab = dialog.hangingWithTab();
        justify = dialog.justify();
    }
    // Reselect::None: the wrapped text is written back but not selected again.
    m_tools.apply(ToolCommands::Taken::WholeLines, ToolCommands::Reselect::None,
                  [&](const QString &t) { return m_engine.WordWrap(t, width, hanging, tab, justify); });
}

void OptionCommands::doRemoveLines(bool fromAction, bool single, bool multiple)
{
    if (!fromAction) {
        dlgRemLines &dialog = dlgRemLines::instance();
        // This dialog reports a cancel through Cancelled() rather than mflgCancel, so it does its
        // own showing instead of using optionsFromDialog.
        if (!m_despatcher.AltAction) {
            dialog.showModal();
            if (dialog.Cancelled())
                return;
        }
        single = dialog.removeSingle();
        multiple = dialog.reduceMultiple();
    }
    // Taken::Selection: the range is not widened to whole lines before blank lines are removed.
    m_tools.applyRemoving(ToolCommands::Taken::Selection, ToolCommands::Reselect::Result,
                          [&](const QString &t) { return m_engine.removeExtraLines(t, single, multiple); });
}
