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
    // with the locale "Locales.txt" gives the LangID), 1 and 2 Hunspell with the locale
    // (default "en-gb"), 3 nothing. Other numbers report 5002.
    void init(qint32 provider, qint32 lLangID = 0, const QString &sLocale = QString());
    // Checks the text into a new error list; true when it holds an error.
    bool Spell(const QString &sText, bool pflgGrammar = false);
    // Whether the last Spell could not check the text, having said why: the service did
    // not answer (5007) or refused the request (5005), or no engine or dictionary was
    // started (5002, 5003 at init). Its error list is then no finding about the text.
    bool checkFailed() const { return m_failed; }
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
};
