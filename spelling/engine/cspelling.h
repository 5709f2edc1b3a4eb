#pragma once

#include "spelling/engine/providers/hunspell/hunspellengine.h"
#include "spelling/engine/spellingerrors.h"
#include "spelling/engine/providers/word/wordautomation.h"

#include <QString>
#include <memory>

class HunspellSuggestionSource;

// The one object through which a text is checked, whatever engine does the work. Made for
// one check; init starts the engine, the destructor stops it.
class CSpelling {
public:
    enum Provider : qint32 { Word = 0, Hunspell = 1, AfterTheDeadline = 2, Ginger = 3 };

    CSpelling();
    ~CSpelling();
    CSpelling(const CSpelling &) = delete;
    CSpelling &operator=(const CSpelling &) = delete;

    // The active provider; 1 after a failed Word start.
    qint32 ProviderType() const { return m_providerType; }
    // Selects and starts the provider: 0 Word (LangID 0 means 2057; falls back to Hunspell
    // with the locale "Locales.txt" gives the LangID), 1 and 2 Hunspell with the locale,
    // 3 nothing. Without a locale, providers 1 to 3 take the one "Locales.txt" gives the
    // LangID, "en-gb" when the LangID is -1 or 0 (no language chosen). Other provider
    // numbers report 5002. A dictionary that cannot be loaded is reported (5003), naming
    // the language.
    void init(qint32 provider, qint32 lLangID = 0, const QString &sLocale = QString());
    // Checks the text into a new error list; true when it holds an error. The word processor
    // checks only a language it has a dictionary for: for another it reports once (5004,
    // naming the language) and finds nothing.
    bool Spell(const QString &sText, bool pflgGrammar = false);
    // Whether the last Spell could not check the text, having said why: the service did
    // not answer (5007) or refused the request (5005), no engine or dictionary was started
    // (5002, 5003 at init), or the word processor has no dictionary of the language (5004).
    // Its error list is then no finding about the text.
    bool checkFailed() const { return m_failed; }
    // Whether the last Spell checked less than it covers while what it found stands: the
    // grammar service's grammar and style errors, with the spelling unchecked because the
    // dictionary could not be loaded (5003 at init).
    bool checkIncomplete() const { return m_incomplete; }
    // The name of the language of the check, for the user (LocaleTable): of the locale for
    // providers 1 to 3 and the word processor's fallback, of the language the word
    // processor's document is in for provider 0.
    QString languageName() const;
    // The list of the last Spell (an empty one before the first).
    CSpellingErrorsPtr SpellingErrors() const { return m_errors; }
    // Appends the word to the provider's own word list (Word's custom dictionary or the
    // personal word list); the running engine is not told.
    void AddToCustomDic(const QString &sNewWord);
    // Hunspell's suggestions for one word.
    CSpellingSuggestionsPtr hunspellSuggest(const QString &sWord);

    qint32 langId() const { return m_langId; }
    const QString &locale() const { return m_locale; }
    // The Hunspell engine, or null when none was started.
    const HunspellEngine *hunspellEngine() const { return m_hunspell.get(); }

    // Exposed for the tests of the grammar provider's pieces.
    CSpellingErrorsPtr hunspellCheck(const QString &sText);
    static bool errorExistsAt(qint32 position, const CSpellingErrors &list);
    // Puts the errors in text order and drops those whose text does not stand at their place.
    static CSpellingErrorsPtr orderedAndPlaced(const CSpellingErrors &list, const QString &text);

private:
    void initHunspell(const QString &locale);
    bool instantiateWord();
    // The language of the word processor's document: the LangID, or the document's own
    // when the LangID is -1.
    qint32 wordLanguage() const;
    // Whether the word processor has a spelling dictionary of the language; reports 5004
    // once when it has none.
    bool wordCanCheck(qint32 langId);
    CSpellingErrorsPtr wordCheck(const QString &sText);
    bool atdCheck(const QString &sText);
    CSpellingErrorsPtr parseAtD(const QByteArray &body, const QString &sText);
    bool gingerCheck();
    // Reports that the service gave no reply (5007), with the reason when there is one.
    void reportNoReply(const QString &service, const QString &reason);

    std::shared_ptr<HunspellEngine> m_hunspell;
    std::shared_ptr<HunspellSuggestionSource> m_hunspellSuggestions;
    qint32 m_providerType = Hunspell;
    WordAutomation::ApplicationPtr m_wordApp;
    WordAutomation::DocumentPtr m_wordDoc;
    qint32 m_langId = 0;
    QString m_locale;
    CSpellingErrorsPtr m_errors;
    bool m_failed = false;
    bool m_incomplete = false;
    bool m_reportedWordLanguage = false;
};
