/*
 * Builds every text command over one TextView and connects each of them to the tool dispatcher.
 * The constructor creates the command groups and then fills the dispatcher's table. In that table,
 * a token and a procedure name map to a call with fixed arguments. wireProcedures gives a
 * PowerButtonDespatcher forwarding callables that pass the caller's arguments through unchanged.
 * Every registered callable holds a raw pointer to a member of this object, so none may run after
 * it is destroyed.
 */
#include "mainwindow/window/maincommands.h"

#include "core/globals.h"
#include "core/platform/text/textview.h"
#include "texttools/dialogs/frmstats.h"

// m_options, m_spelling, m_lists, m_keyboard and m_favourites take references to m_tools or
// m_despatcher. Members are initialised in declaration order, so those two must be declared
// earlier than the members that use them.
MainCommands::MainCommands(TextView &view, cUndo &undo, const cTextMethods &engine,
                           CloseConfirmation &confirmation, QObject *parent)
    : QObject(parent),
      m_view(view),
      m_tools(view, engine),
      m_lineMoves(view, engine),
      m_selection(view),
      m_search(view),
      m_despatcher(view, undo),
      m_options(m_tools, m_despatcher, engine),
      m_spelling(view, engine, m_despatcher),
      m_window(view, undo, confirmation),
      m_lists(m_tools, m_despatcher, engine),
      m_keyboard(view, undo, engine, m_tools),
      m_favourites(m_despatcher, view)
{
    // Any change in the view raises the global gTextChanged flag. Passing this as the context ends
    // the connection when this object is destroyed.
    connect(&view, &TextView::changed, this, [] { gTextChanged = true; });
    // The engine's statistics member shows its figures in the statistics window.
    frmStats::registerPresenter();
    // wireTable runs only after every member is constructed, because its lambdas point at them.
    wireTable();
}

void MainCommands::wireTable()
{
    ToolDespatcher &d = m_despatcher;
    ToolCommands *t = &m_tools;
    LineMoves *m = &m_lineMoves;
    SelectionCommands *s = &m_selection;
    SearchCommands *f = &m_search;
    OptionCommands *o = &m_options;
    ListCommands *l = &m_lists;
    SpellingCommands *sp = &m_spelling;
    // Each entry is keyed by its token. The name is stored beside it, so two tokens may share a
    // name and differ only in their arguments.
    auto wire = [&d](const char *token, const char *name, ToolDespatcher::Procedure procedure) {
        d.setProcedure(QLatin1String(token), QLatin1String(name), std::move(procedure));
    };

    wire("ccUPP", "doUpperCase", [s] { s->doUpperCase(); });
    wire("ccLOW", "doLowerCase", [s] { s->doLowerCase(); });
    wire("ccREV", "doReverseCase", [t] { t->doReverseCase(); });
    wire("ccTIT", "doTitleCase", [t] { t->doTitleCase(); });
    wire("ccINC", "doInitialCaps", [t] { t->doInitialCaps(); });
    wire("ccSEN", "doSentenceCase", [t] { t->doSentenceCase(); });
    wire("ccCAP", "doCapitalise", [t] { t->doCapitalise(); });
    wire("edSTR", "doStripMail", [t] { t->doStripMail(); });
    wire("edPLA", "doPlainChars", [t] { t->doPlainChars(); });
    wire("edCRL", "doCurlyQuotes", [t] { t->doCurlyQuotes(); });
    wire("edUDC", "doURLDecode", [t] { t->doURLDecode(); });
    wire("edHDC", "doHTMLDecode", [t] { t->doHTMLDecode(); });
    wire("edEOL", "doRegularEOL", [t] { t->doRegularEOL(); });
    // edSRC and edREP both map to showSearch, and the flag picks search (false) or replace (true).
    wire("edSRC", "showSearch", [f] { f->showSearch(false); });
    wire("edREP", "showSearch", [f] { f->showSearch(true); });
    wire("foTRA", "doTrimTrail", [t] { t->doTrimTrail(); });
    wire("foTRM", "doTrimWhiteSpace", [t] { t->doTrimWhiteSpace(); });
    wire("foSSP", "doSingleSpace", [t] { t->doSingleSpace(); });
    wire("foT2S", "doTab2Space", [t] { t->doTab2Space(); });
    wire("foS2T", "doSpace2Tab", [t] { t->doSpace2Tab(); });
    wire("foPAR", "doParagraph", [t] { t->doParagraph(); });
    // The table calls the option procedures with fromAction false and zeroed or empty arguments.
    // wireProcedures passes the caller's values instead.
    wire("foIND", "doIndent", [o] { o->doIndent(false, 0, 0, QString()); });
    wire("foUNI", "doUnindent", [o] { o->doUnindent(false, 0, 0, QString()); });
    wire("foWRP", "doWordWrap", [o] { o->doWordWrap(false, 0, false, false, false); });
    wire("foREM", "doRemoveLines", [o] { o->doRemoveLines(false, false, false); });
    wire("soALP", "doSortLines", [t] { t->doSortLines(); });
    wire("soNUM", "doNumSort", [t] { t->doNumSort(); });
    wire("soREV", "doReverseLines", [t] { t->doReverseLines(); });
    wire("soNUP", "doMoveLinesUp", [m] { m->doMoveLinesUp(); });
    wire("soNUD", "doMoveLinesDown", [m] { m->doMoveLinesDown(); });
    wire("soKEY", "doKeywordSort", [t] { t->doKeywordSort(); });
    wire("liRMB", "doRemoveBullets", [t] { t->doRemoveBullets(); });
    wire("liREM", "doRemoveNumbers", [t] { t->doRemoveNumbers(); });
    wire("liRLN", "doRemoveLineNumbers", [t] { t->doRemoveLineNumbers(); });
    wire("chPNC", "doCheckPunctuation", [t] { t->doCheckPunctuation(); });
    wire("chSTAT", "doStatistics", [t] { t->doStatistics(); });
    wire("liBUL", "doBullets", [l] { l->doBullets(false, QString(), false, 0); });
    wire("liNUM", "doNumberList", [l] { l->doNumberList(false, 0, 0, 0, false, 0, false); });
    wire("liREN", "doLineNumbers", [l] { l->doLineNumbers(false, 0, 0, 0, false, false, false, false); });
    wire("chSPE", "doCheckSpelling", [sp] {
        // A fresh langID of 0 is made on each run, and whatever the call leaves in it is not kept.
        qint32 langID = 0;
        sp->doCheckSpelling(false, langID);
    });
    wire("chGRA", "doCheckGrammar", [sp] {
        qint32 langID = 0;
        sp->doCheckGrammar(false, langID);
    });
    wire("pbCLR", "doClearSelection", [s] { s->doClearSelection(); });
    wire("pbALL", "doSelectAll", [s] { s->doSelectAll(); });
    wire("pbTAG", "doSelectTagged", [s] { s->doSelectTagged(); });
    // The three doCopyCutDelete entries differ only in their two flags. pbCPY passes (true,
    // false), pbCUT passes (true, true) and pbDEL passes (false, true).
    wire("pbCPY", "doCopyCutDelete", [s] { s->doCopyCutDelete(true, false); });
    wire("pbCUT", "doCopyCutDelete", [s] { s->doCopyCutDelete(true, true); });
    wire("pbDEL", "doCopyCutDelete", [s] { s->doCopyCutDelete(false, true); });
    wire("pbPST", "doPaste", [s] { s->doPaste(); });
}

// Fills the caller's Procedures struct. Each field forwards every argument in the same order to
// the matching command group, and the fields not set here are left as they were.
void MainCommands::wireProcedures(PowerButtonDespatcher::Procedures &p)
{
    OptionCommands *o = &m_options;
    p.doIndent = [o](bool fromAction, qint32 radioButton, qint32 spaces, const QString &text) {
        o->doIndent(fromAction, radioButton, spaces, text);
    };
    p.doUnindent = [o](bool fromAction, qint32 radioButton, qint32 spaces, const QString &text) {
        o->doUnindent(fromAction, radioButton, spaces, text);
    };
    p.doWordWrap = [o](bool fromAction, qint32 width, bool hanging, bool tab, bool justify) {
        o->doWordWrap(fromAction, width, hanging, tab, justify);
    };
    // The single and multiple flags reach doRemoveLines unchanged.
    p.doRemoveLines = [o](bool fromAction, bool single, bool multiple) { o->doRemoveLines(fromAction, single, multiple); };
    SearchCommands *f = &m_search;
    p.doSearchAction = [f](bool replace, const CAction &action) { f->doSearchAction(replace, action); };
    ListCommands *l = &m_lists;
    p.doBullets = [l](bool fromAction, const QString &bullet, bool tab, qint32 spaces) {
        l->doBullets(fromAction, bullet, tab, spaces);
    };
    // The seven arguments keep their positions: start, style, followChar, tab, spaces, then
    // renumber.
    p.doNumberList = [l](bool fromAction, qint32 start, qint32 style, qint32 followChar, bool tab, qint32 spaces,
                         bool renumber) { l->doNumberList(fromAction, start, style, followChar, tab, spaces, renumber); };
    p.doLineNumbers = [l](bool fromAction, qint32 start, qint32 step, qint32 every, bool numberBlankLines,
                          bool renumber, bool pad, bool rangeRight) {
        l->doLineNumbers(fromAction, start, step, every, numberBlankLines, renumber, pad, rangeRight);
    };
    SpellingCommands *sp = &m_spelling;
    // Here langID comes from the caller, unlike the table entries, which always start from 0.
    p.doCheckSpelling = [sp](bool fromAction, qint32 langID) { sp->doCheckSpelling(fromAction, langID); };
    p.doCheckGrammar = [sp](bool fromAction, qint32 langID) { sp->doCheckGrammar(fromAction, langID); };
}
