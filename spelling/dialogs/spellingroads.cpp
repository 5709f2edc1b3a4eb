#include "spelling/dialogs/spellingroads.h"

#include "spelling/dialogs/dlgspelling.h"
#include "spelling/engine/cspelling.h"
#include "spelling/engine/languages/localetable.h"
#include "spelling/engine/providers/word/wordautomation.h"
#include "spelling/engine/providers/word/wordproofing.h"
#include "texttools/engine/proofinghook.h"

namespace SpellingRoads {

namespace {
// Whether the stand-in's check dialog, run inside the word processor's road, could not
// check all of the text.
bool g_standInCheckFailed = false;

// A check that failed while the user was correcting: what was corrected before it, and the
// failure for the entry to report.
ProofingHook::Result interrupted(const dlgSpelling::WalkFailure &failure)
{
    ProofingHook::Result result;
    result.text = failure.text;
    result.completed = false;
    result.failure = VbError(failure.number, failure.source, failure.description);
    return result;
}
} // namespace

void install()
{
    ProofingHook::Roads roads;
    roads.wordDialog = [](const QString &text, qint32 langId, bool grammar) {
        g_standInCheckFailed = false;
        ProofingHook::Result result;
        try {
            result.text = WordProofing::run(text, langId, grammar);
        } catch (const dlgSpelling::WalkFailure &failure) {
            // The stand-in's dialog failed: its document holds what was corrected.
            return interrupted(failure);
        }
        result.completed = !g_standInCheckFailed;
        return result;
    };
    roads.spellingDialog = [](const QString &text, qint32 langId, bool grammar) {
        dlgSpelling &dialog = DialogBase::single<dlgSpelling>();
        ProofingHook::Result result;
        try {
            result.text = dialog.CheckSpelling(text, langId, grammar) ? dialog.text() : text;
        } catch (const dlgSpelling::WalkFailure &failure) {
            return interrupted(failure);
        }
        result.completed = !dialog.checkFailed();
        return result;
    };
    ProofingHook::install(std::move(roads));

    WordAutomation::setCheckDialogRunner([](const QString &text, qint32 langId, bool grammar) {
        dlgSpelling &dialog = DialogBase::single<dlgSpelling>();
        const bool corrected =
            dialog.checkWith(text, langId, grammar, CSpelling::Word, LocaleTable::localeFromLangID(langId));
        if (dialog.checkFailed())
            g_standInCheckFailed = true;
        return corrected ? dialog.text() : text;
    });
}

} // namespace SpellingRoads
