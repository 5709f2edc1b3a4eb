#include "mainwindow/powerbar/powerbuttondespatcher.h"

#include "core/powerbuttons/buttons/caction.h"
#include "core/powerbuttons/settingsstrings/settingnumbers.h"
#include "core/cundo.h"
#include "core/gen_procs.h"
#include "core/globals.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/text/textview.h"
#include "core/platform/vb/vbconvert.h"
#include "core/platform/vb/vberror.h"

#include <new>

const QString PowerButtonDespatcher::NoHandlerText = QStringLiteral("No handler for Tool '%0' (%1)");

namespace {

const QString kSource = QStringLiteral("PowerButtonDespatcher");

// A whole number: the text converted to a 32-bit integer, as the settings editors check it.
qint32 whole(const CAction &action, const char *key)
{
    return SettingNumbers::read(action.Param(QLatin1String(key)));
}

// A truth value: "True" or "False" in any case, or a number (0 is False).
bool truth(const CAction &action, const char *key)
{
    return Vb::CBool(action.Param(QLatin1String(key)));
}

// True exactly when the value is the given text.
bool exactly(const CAction &action, const char *key, const char *value)
{
    return action.Param(QLatin1String(key)) == QLatin1String(value);
}

QString text(const CAction &action, const char *key)
{
    return action.Param(QLatin1String(key));
}

} // namespace

void countToolUse(const QString &section, const QString &token)
{
    // A count that is not a number counts from 0 again.
    Settings::incrementCounter(section, token);
}

int PowerButtonDespatcher::targetIndex(const CAction &action)
{
    const QString value = action.Param(QStringLiteral("PowerButton"));
    const qint32 index = Vb::CLng(Vb::CDbl(value) - 1);
    if (index < 0 || index >= PowerButtonCount) {
        Vb::raise(Vb::errSubscript, kSource,
                  Gen_Procs::fnMsg(QStringLiteral("There is no PowerButton %0 (PowerButtons are numbered 1 to %1)"),
                                   {value, QString::number(PowerButtonCount)}));
    }
    return index;
}

void PowerButtonDespatcher::despatch(const CAction &action)
{
    try {
        run(action);
        // The state after the action, as the tool dispatcher records it: without it an
        // action run right after the text was loaded could not be undone (the buffer then
        // holds one entry only, and Undo stops at the first).
        m_undo.Push(m_view.text(), m_view.selStart(), m_view.selLength());
    } catch (const VbError &e) {
        Gen_Procs::reportError(QStringLiteral("frmMain"), kSource, e);
    } catch (const std::bad_alloc &) {
        Gen_Procs::reportOutOfMemory(QStringLiteral("frmMain"), kSource);
    }
}

void PowerButtonDespatcher::run(const CAction &action)
{
    const QString token = action.Tool() ? action.Tool()->Token() : QString();
    const QString name = action.Tool() ? action.Tool()->Name() : QString();

    m_undo.Push(m_view.text(), m_view.selStart(), m_view.selLength());
    countToolUse(QStringLiteral("Usage"), token);
    countToolUse(QStringLiteral("TotUsage"), token);

    const Procedures &p = procedures;
    // Each branch reads its keys in order (a bad value is reported before anything runs),
    // then calls its procedure; a procedure not plugged in falls through to the report of
    // a tool without a handler.
    if (token == QLatin1String("edSRC") || token == QLatin1String("edREP")) {
        if (p.doSearchAction)
            return p.doSearchAction(token == QLatin1String("edREP"), action);
    } else if (token == QLatin1String("foIND") || token == QLatin1String("foUNI")) {
        const qint32 radioButton = whole(action, "RadioButton");
        const qint32 spaces = whole(action, "Spaces");
        const QString indentText = text(action, "Text");
        const auto &procedure = token == QLatin1String("foIND") ? p.doIndent : p.doUnindent;
        if (procedure)
            return procedure(true, radioButton, spaces, indentText);
    } else if (token == QLatin1String("foWRP")) {
        const qint32 width = whole(action, "Width");
        const bool hanging = truth(action, "Hanging");
        const bool tab = truth(action, "Tab");
        const bool justify = truth(action, "Justify");
        if (p.doWordWrap)
            return p.doWordWrap(true, width, hanging, tab, justify);
    } else if (token == QLatin1String("foCOL")) {
        return;
    } else if (token == QLatin1String("foREM")) {
        const bool single = exactly(action, "Single", "1");
        const bool multiple = exactly(action, "Multiple", "1");
        if (p.doRemoveLines)
            return p.doRemoveLines(true, single, multiple);
    } else if (token == QLatin1String("liBUL")) {
        const QString bullet = text(action, "Bullet");
        const bool tab = truth(action, "Tab");
        const qint32 spaces = whole(action, "Spaces");
        if (p.doBullets)
            return p.doBullets(true, bullet, tab, spaces);
    } else if (token == QLatin1String("liNUM")) {
        const qint32 start = whole(action, "Start");
        const qint32 style = whole(action, "Style");
        const qint32 followChar = whole(action, "FollowChar");
        const bool tab = truth(action, "Tab");
        const qint32 spaces = whole(action, "Spaces");
        const bool renumber = truth(action, "Renumber");
        if (p.doNumberList)
            return p.doNumberList(true, start, style, followChar, tab, spaces, renumber);
    } else if (token == QLatin1String("liREN")) {
        const qint32 start = whole(action, "Start");
        const qint32 step = whole(action, "Step");
        const qint32 every = whole(action, "Every");
        const bool numberBlankLines = exactly(action, "IgnoreBlanks", "0");
        const bool renumber = truth(action, "Renumber");
        const bool pad = truth(action, "Pad");
        const bool rangeRight = truth(action, "RangeRight");
        if (p.doLineNumbers)
            return p.doLineNumbers(true, start, step, every, numberBlankLines, renumber, pad, rangeRight);
    } else if (token == QLatin1String("pbPBT")) {
        const int index = targetIndex(action);
        if (p.runPowerButton)
            return p.runPowerButton(index);
    } else if (token == QLatin1String("chSPE") || token == QLatin1String("chGRA")) {
        const qint32 langID = whole(action, "LangID");
        const auto &procedure = token == QLatin1String("chSPE") ? p.doCheckSpelling : p.doCheckGrammar;
        if (procedure)
            return procedure(true, langID);
    }
    Vb::raise(NoHandlerError, kSource, Gen_Procs::fnMsg(NoHandlerText, {name, token}));
}
