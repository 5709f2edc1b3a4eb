/*
 * Runs the spelling and grammar checks on the whole text of the view. check picks the language:
 * from the action's argument, from the stored setting under AltAction, or from the quick-list
 * dialog. It hands a copy of the text to the engine and writes the copy back when the check
 * completed or when a failed check left corrections. Comparing the old and new text without
 * trailing line breaks decides whether the text-changed flag is restored and whether the
 * completion message is shown. Conversion and memory errors are reported instead of being passed
 * on.
 */
#include "mainwindow/commands/spellingcommands.h"

#include "core/gen_procs.h"
#include "core/globals.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/text/textview.h"
#include "core/platform/vb/vbconvert.h"
#include "core/platform/vb/vberror.h"
#include "core/settings/settingnames.h"
#include "mainwindow/commands/tooldespatcher.h"
#include "spelling/dialogs/dlgdicquicklist.h"
#include "spelling/dialogs/spellingroads.h"
#include "texttools/engine/ctextmethods.h"

#include <new>

namespace {

const SettingNames::Section kSpelling(QStringLiteral("Spelling"));
const QString kLangID = kSpelling.value(QStringLiteral("LangID"));

} // namespace

SpellingCommands::SpellingCommands(TextView &view, const cTextMethods &engine, const ToolDespatcher &despatcher)
    : m_view(view), m_engine(engine), m_despatcher(despatcher)
{
    SpellingRoads::install();
}

void SpellingCommands::doCheckSpelling(bool fromAction, qint32 &lLangID)
{
    check(false, fromAction, lLangID);
}

void SpellingCommands::doCheckGrammar(bool fromAction, qint32 &lLangID)
{
    check(true, fromAction, lLangID);
}

QString SpellingCommands::stripTrailingEOL(const QString &s)
{
    qsizetype end = s.size();
    while (end > 0 && (s.at(end - 1) == QLatin1Char('\r') || s.at(end - 1) == QLatin1Char('\n')))
        --end;
    return s.left(end);
}

void SpellingCommands::check(bool grammar, bool fromAction, qint32 &lLangID)
{
    const QString procedure = grammar ? QStringLiteral("doCheckGrammar") : QStringLiteral("doCheckSpelling");
    try {
        // The flag is saved before setText, which may mark the text as changed.
        const bool wasChanged = gTextChanged;
        if (!fromAction) {
            if (m_despatcher.AltAction) {
                // -1 is used when no language is stored.
                lLangID = Vb::CLng(Settings::get(kSpelling, kLangID, QStringLiteral("-1")));
            } else {
                // -2 is passed in and returned as the cancel marker; returning here leaves the
                // text untouched.
                lLangID = DialogBase::single<dlgDicQuickList>().GetLangID(-2, true);
                if (lLangID == -2)
                    return;
            }
        }

        QString text = m_view.text();
        using Result = cTextMethods::CheckResult;
        // The engine works on the local copy; comparing it with the view below shows whether
        // anything was corrected.
        const Result result = grammar ? m_engine.CheckGrammar(text, lLangID) : m_engine.CheckSpelling(text, lLangID);
        const bool completed = result == Result::Completed;
        bool unchanged = false;
        if (completed) {
            // Trailing CRs and LFs are ignored, so "word\r\n" and "word" count as the same text.
            unchanged = stripTrailingEOL(m_view.text()) == stripTrailingEOL(text);
            m_view.setText(text);
            if (unchanged)
                gTextChanged = wasChanged;
        } else if (result == Result::Incomplete && stripTrailingEOL(m_view.text()) != stripTrailingEOL(text)) {
            // The corrections the user made before the check failed are kept.
            m_view.setText(text);
        }
        // The window is brought to the front both before and after the message box.
        if (bringToFront)
            bringToFront();
        if (completed && unchanged)
            msgBox(grammar ? QStringLiteral("Spelling and grammar check complete") : QStringLiteral("Spelling check complete"));
        if (bringToFront)
            bringToFront();
    } catch (const VbError &e) {
        Gen_Procs::reportError(QStringLiteral("frmMain"), procedure, e.description, e.number);
    } catch (const std::bad_alloc &) {
        // An out-of-memory failure is reported as error 7.
        Gen_Procs::reportError(QStringLiteral("frmMain"), procedure, Vb::errorText(7), 7);
    }
}
