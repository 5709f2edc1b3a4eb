/*
 * Routes each tool token to the command procedure registered for it, and wraps every run with undo
 * snapshots, usage counting and error reporting. The constructor copies the fixed token table into
 * m_table with empty procedures. setProcedure later fills a row in place, and find, isImplemented,
 * tokens and notImplemented read the rows in table order. dispatch is the single place a
 * hand-started run goes through. repeatLastTool and toolboxRowClick both reach it, and they share
 * LastTool and AltAction with it.
 */
#include "mainwindow/commands/tooldespatcher.h"

#include "core/cundo.h"
#include "core/gen_procs.h"
#include "core/globals.h"
#include "core/mainwindowhost.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/text/textview.h"
#include "core/platform/vb/vbconvert.h"
#include "core/platform/vb/vberror.h"
#include "mainwindow/toolbox/ctoolbox.h"
#include "mainwindow/powerbar/powerbuttondespatcher.h"

#include <new>

// Shown by dispatch both for a token outside the table and for a row whose procedure was never
// set.
const QString ToolDespatcher::NotImplementedMessage = QStringLiteral("This tool is not implemented yet");

namespace {
// The table of tool tokens, in the order they are compared, with the name of each
// token's command procedure.
const char *const tokenTable[][2] = {
    {"ccUPP", "doUpperCase"},        {"ccLOW", "doLowerCase"},
    {"ccREV", "doReverseCase"},      {"ccTIT", "doTitleCase"},
    {"ccINC", "doInitialCaps"},      {"ccSEN", "doSentenceCase"},
    {"ccCAP", "doCapitalise"},       {"edSTR", "doStripMail"},
    {"edPLA", "doPlainChars"},       {"edCRL", "doCurlyQuotes"},
    {"edUDC", "doURLDecode"},        {"edHDC", "doHTMLDecode"},
    {"edEOL", "doRegularEOL"},       {"edSRC", "showSearch"},
    {"edREP", "showSearch"},         {"foTRA", "doTrimTrail"},
    {"foTRM", "doTrimWhiteSpace"},   {"foSSP", "doSingleSpace"},
    {"foIND", "doIndent"},           {"foUNI", "doUnindent"},
    {"foT2S", "doTab2Space"},        {"foS2T", "doSpace2Tab"},
    {"foWRP", "doWordWrap"},         {"foREM", "doRemoveLines"},
    {"foPAR", "doParagraph"},        {"soALP", "doSortLines"},
    {"soNUM", "doNumSort"},          {"soREV", "doReverseLines"},
    {"soNUP", "doMoveLinesUp"},      {"soNUD", "doMoveLinesDown"},
    {"soKEY", "doKeywordSort"},      {"liBUL", "doBullets"},
    {"liNUM", "doNumberList"},       {"liREN", "doLineNumbers"},
    {"liRMB", "doRemoveBullets"},    {"liREM", "doRemoveNumbers"},
    {"liRLN", "doRemoveLineNumbers"}, {"chPNC", "doCheckPunctuation"},
    {"chSPE", "doCheckSpelling"},    {"chGRA", "doCheckGrammar"},
    {"chSTAT", "doStatistics"},      {"pbCLR", "doClearSelection"},
    {"pbALL", "doSelectAll"},        {"pbTAG", "doSelectTagged"},
    {"pbCPY", "doCopyCutDelete"},    {"pbCUT", "doCopyCutDelete"},
    {"pbDEL", "doCopyCutDelete"},    {"pbPST", "doPaste"},
};
} // namespace

// Rows keep the table's order. Tokens that share a procedure name, such as edSRC and edREP, or
// pbCPY, pbCUT and pbDEL, are still separate rows, and each needs its own setProcedure call.
ToolDespatcher::ToolDespatcher(TextView &view, cUndo &undo) : m_view(view), m_undo(undo)
{
    for (const auto &row : tokenTable)
        m_table.append(Entry {QLatin1String(row[0]), QLatin1String(row[1]), Procedure()});
}

// Linear search by exact, case-sensitive comparison; the first matching row wins. The returned
// pointer points into m_table.
const ToolDespatcher::Entry *ToolDespatcher::find(const QString &token) const
{
    for (const Entry &entry : m_table) {
        if (entry.token == token)
            return &entry;
    }
    return nullptr;
}

// Only the first row with the token is changed. Its name is replaced as well, and reportError
// names it when the procedure throws. An unknown token is never appended.
bool ToolDespatcher::setProcedure(const QString &token, const QString &name, Procedure procedure)
{
    for (Entry &entry : m_table) {
        if (entry.token == token) {
            entry.name = name;
            entry.procedure = std::move(procedure);
            return true;
        }
    }
    return false;
}

// A row whose std::function is empty counts as not implemented, the same as a token that is not in
// the table.
bool ToolDespatcher::isImplemented(const QString &token) const
{
    const Entry *entry = find(token);
    return entry && entry->procedure;
}

QStringList ToolDespatcher::tokens() const
{
    QStringList out;
    for (const Entry &entry : m_table)
        out.append(entry.token);
    return out;
}

QStringList ToolDespatcher::notImplemented() const
{
    QStringList out;
    for (const Entry &entry : m_table) {
        if (!entry.procedure)
            out.append(entry.token);
    }
    return out;
}

void ToolDespatcher::pushUndo()
{
    // Snapshot of the whole text with the selection start and length, so undo also restores the
    // selection.
    m_undo.Push(m_view.text(), m_view.selStart(), m_view.selLength());
}

void ToolDespatcher::dispatch(const QString &token)
{
    // The first push records the state before the tool; the second push records the state it left.
    // The second push also happens after an error or a not-implemented message.
    pushUndo();
    countToolUse(QStringLiteral("Usage"), token);
    countToolUse(QStringLiteral("TotUsage"), token);
    setStatusLine(QString());
    // The counters and LastTool are set before the lookup, so an unknown token is counted too.
    // LastTool is cleared again below only when nothing can run, which keeps repeatLastTool from
    // retrying it.
    LastTool = token;

    const Entry *entry = find(token);
    if (!entry || !entry->procedure) {
        msgBox(NotImplementedMessage);
        LastTool.clear();
    } else {
        // The command procedures trap nothing themselves: an error is reported here, and the
        // text and selection keep the state they had reached.
        try {
            entry->procedure();
        } catch (const VbError &e) {
            Gen_Procs::reportError(QStringLiteral("frmMain"), entry->name, e);
        } catch (const std::bad_alloc &) {
            Gen_Procs::reportOutOfMemory(QStringLiteral("frmMain"), entry->name);
        }
    }
    pushUndo();
}

bool ToolDespatcher::repeatLastTool()
{
    if (LastTool.isEmpty())
        return false;
    // A "PB" prefix marks a PowerButton run. For example, "PB3" gives Vb::Val("3") = 3, and that
    // is passed to runPowerButton.
    if (!LastTool.startsWith(QLatin1String("PB"))) {
        // Repeated tools always run with the alternative action, meaning their remembered settings
        // and no option dialog. A repeated PowerButton runs with AltAction off.
        AltAction = true;
        const QString token = LastTool;
        dispatch(token);
        // The status text is set after dispatch because dispatch clears the status line. A token
        // without a tool object gets no status text.
        if (const CToolPtr tool = gTools.Item(token))
            setStatusLine(QStringLiteral("Repeated: ") + tool->Name());
        return true;
    }
    AltAction = false;
    const int index = int(Vb::Val(LastTool.mid(2)));
    // Without a runPowerButton handler nothing runs, but true is still returned, so the key is
    // taken.
    if (runPowerButton)
        setStatusLine(QStringLiteral("Repeated: ") + runPowerButton(index));
    return true;
}

void ToolDespatcher::toolboxRowClick(cToolbox &toolbox, int row)
{
    const ToolboxPanel::Click click = toolbox.panel().click(row);
    // A Layout click opens or closes a group and never touches undo or the counters. Any other
    // click that is not ignored dispatches its token. Layout errors are reported under the click
    // handler's name.
    if (click.kind != ToolboxPanel::Click::Kind::Ignored) {
        setStatusLine(QString());
        if (click.kind == ToolboxPanel::Click::Kind::Layout) {
            try {
                toolbox.Layout(click.group);
            } catch (const VbError &e) {
                Gen_Procs::reportError(QStringLiteral("frmMain"), QStringLiteral("lblToolbox_Click"), e);
            } catch (const std::bad_alloc &) {
                Gen_Procs::reportOutOfMemory(QStringLiteral("frmMain"), QStringLiteral("lblToolbox_Click"));
            }
        } else {
            dispatch(click.token);
        }
    }
    // AltAction is reset whatever the click was, so a right-button press affects only the click
    // that follows it.
    AltAction = false;
}
