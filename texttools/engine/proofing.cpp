/*
 * Runs the spelling and grammar checks over a text. Both entries go through Proofing, which turns
 * CR LF breaks into single CRs, hands the text to one of the installed roads, and turns the
 * returned text back into CR LF. The spelling settings choose the road: the word processor's
 * dialog when the provider is 0 and UseWordDialog reads "True" (its default), else the program's
 * own dialog. The status line is set at the end of every call. VbError and allocation failures are
 * reported, not thrown on, so the caller sees only Completed, Incomplete or Failed.
 */
#include "texttools/engine/ctextmethods.h"

#include "core/gen_procs.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/vb/vbconvert.h"
#include "core/platform/vb/vberror.h"
#include "core/settings/preferencenames.h"
#include "core/settings/settingnames.h"
#include "texttools/engine/enginehost.h"
#include "texttools/engine/proofinghook.h"

#include <new>

namespace {

const QString kCr = QStringLiteral("\r");
const QString kCrLf = QStringLiteral("\r\n");
const SettingNames::Section &kSpelling = PreferenceNames::spelling;
const QString &kProvider = PreferenceNames::Provider;
const QString kUseWordDialog = kSpelling.value(QStringLiteral("UseWordDialog"));

} // namespace

const QString cTextMethods::CheckCompleteStatus = QStringLiteral("Spelling check complete");
const QString cTextMethods::CheckIncompleteStatus = QStringLiteral("Spelling check did not complete");

cTextMethods::CheckResult cTextMethods::CheckSpelling(QString &sText, qint32 plLangID) const
{
    return Proofing(sText, plLangID, false);
}

cTextMethods::CheckResult cTextMethods::CheckGrammar(QString &sText, qint32 plLangID) const
{
    return Proofing(sText, plLangID, true);
}

cTextMethods::CheckResult cTextMethods::Proofing(QString &sText, qint32 plLangID, bool flgGrammar) const
{
    try {
        // Out of the engine's hands the line breaks are single CRs.
        sText.replace(kCrLf, kCr);
        const qint32 provider = Vb::CLng(Settings::get(kSpelling, kProvider, SettingNames::defaultText(kSpelling, kProvider)));
        const bool useWordDialog =
            Settings::get(kSpelling, kUseWordDialog, QStringLiteral("True")) == QLatin1String("True");
        const ProofingHook::Roads &roads = ProofingHook::roads();

        ProofingHook::Result result;
        // Provider 0 with UseWordDialog left at "True" picks the word processor. Provider 1, or
        // UseWordDialog "False", goes to the program's dialog.
        if (provider == 0 && useWordDialog) {
            EngineHost::setStatus(QStringLiteral("Contacting Microsoft Word. Please wait..."));
            // A missing road raises here, inside the try: the VbError handler below reports the
            // message and the call returns Failed.
            if (!roads.wordDialog)
                Vb::raise(Vb::errInvalidCall, QStringLiteral("cTextMethods"), QStringLiteral("Microsoft Word is unavailable"));
            result = roads.wordDialog(sText, plLangID, flgGrammar);
        } else {
            if (!roads.spellingDialog)
                Vb::raise(Vb::errInvalidCall, QStringLiteral("cTextMethods"), QStringLiteral("The spelling dialog is unavailable"));
            result = roads.spellingDialog(sText, plLangID, flgGrammar);
        }

        // The road's text replaces the caller's even when the check stopped early, so corrections
        // made before a failure are kept.
        sText = result.text;
        sText.replace(kCr, kCrLf);
        // A road's failure is reported like an error of the entry's own, yet it ends in
        // Incomplete. Failed is kept for errors that end the entry itself.
        if (result.failure)
            Gen_Procs::reportError(QStringLiteral("cTextMethods"), QStringLiteral("Proofing"), result.failure->description,
                                   result.failure->number);
        if (!result.completed || result.failure) {
            EngineHost::setStatus(CheckIncompleteStatus);
            return CheckResult::Incomplete;
        }
        EngineHost::setStatus(CheckCompleteStatus);
        return CheckResult::Completed;
    } catch (const VbError &e) {
        Gen_Procs::reportError(QStringLiteral("cTextMethods"), QStringLiteral("Proofing"), e.description, e.number);
    } catch (const std::bad_alloc &) {
        // An allocation failure is reported under number 7, with the text the Vb layer gives that
        // number.
        Gen_Procs::reportError(QStringLiteral("cTextMethods"), QStringLiteral("Proofing"), Vb::errorText(7), 7);
    }
    // Both handlers fall through to here, so a failed call also shows the incomplete status.
    EngineHost::setStatus(CheckIncompleteStatus);
    return CheckResult::Failed;
}
