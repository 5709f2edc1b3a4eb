#include "spelling/dialogs/spellingroads.h"

#include "spelling/dialogs/dlgspelling.h"
#include "spelling/engine/cspelling.h"
#include "spelling/engine/languages/localetable.h"
#include "spelling/engine/providers/word/wordautomation.h"
#include "spelling/engine/providers/word/wordproofing.h"
#include "texttools/engine/proofinghook.h"

namespace SpellingRoads {

void install()
{
    ProofingHook::Roads roads;
    roads.wordDialog = [](const QString &text, qint32 langId, bool grammar) {
        return WordProofing::run(text, langId, grammar);
    };
    roads.spellingDialog = [](const QString &text, qint32 langId, bool grammar, QString &corrected) {
        dlgSpelling &dialog = DialogBase::single<dlgSpelling>();
        if (!dialog.CheckSpelling(text, langId, grammar))
            return false;
        corrected = dialog.text();
        return true;
    };
    ProofingHook::install(std::move(roads));

    WordAutomation::setCheckDialogRunner([](const QString &text, qint32 langId, bool grammar) {
        dlgSpelling &dialog = DialogBase::single<dlgSpelling>();
        if (!dialog.checkWith(text, langId, grammar, CSpelling::Word, LocaleTable::localeFromLangID(langId)))
            return text;
        return dialog.text();
    });
}

} // namespace SpellingRoads
