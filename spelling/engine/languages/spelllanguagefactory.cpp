/*
 * Creates spelling languages of a given kind. Hunspell languages take their IDs from a counter
 * shared by every call in the process, while word-processor languages keep the identifier passed
 * in.
 */
#include "spelling/engine/languages/spelllanguagefactory.h"

namespace modFactory {

namespace {
// Each Hunspell language takes the current value, and the counter then moves on by one.
qint32 nextHunspellLanguageId = 0;
}

CSpellLanguagePtr NewSpellLanguage(qint32 kind, const QString &langLocal, const QString &description,
                                   qint32 langID, const QString &locale)
{
    auto language = std::make_shared<CSpellLanguage>();
    // Kinds other than the two known ones return the default-constructed object.
    if (kind == WordLanguage) {
        language->Constructor_Word(langLocal, description, langID);
    } else if (kind == HunspellLanguage) {
        language->Constructor_Hun(locale, langLocal, description, nextHunspellLanguageId);
        ++nextHunspellLanguageId;
    }
    return language;
}

} // namespace modFactory
