#pragma once

#include "spelling/engine/providers/hunspell/hunspellengine.h"
#include "spelling/engine/providers/word/wordautomation.h"

#include <QHash>

// The stand-in for the word processor: languages are the rows of "Locales.txt", a language
// has a spelling dictionary when its Hunspell pair is found, spelling errors and suggestions
// come from Hunspell, and the custom dictionary is "CUSTOM.DIC" in the user's data folder.
// As the word processor does, it reports a word written twice in a row (the same word without
// regard to case, with only spaces between) at the second one, without suggestions. Calls
// after quit raise 462, as a vanished instance does.
class HunspellWordApplication : public WordAutomation::Application,
                                public std::enable_shared_from_this<HunspellWordApplication> {
public:
    HunspellWordApplication();

    WordAutomation::DocumentPtr addDocument(bool visible) override;
    void setCheckLanguage(bool detect) override;
    QString customDictionaryPath() override;
    QString customDictionaryName() override;
    QString pathSeparator() override;
    QVector<qint32> languageIds() override;
    WordAutomation::Language language(qint32 id) override;
    void allowSetForeground() override;
    void quit(bool saveChanges) override;

    // Raises 462 after quit.
    void ensureRunning() const;
    // The engine of a language identifier, loaded once, with the custom dictionary's words.
    HunspellEngine &engineFor(qint32 langId);
    static qint32 defaultLanguage() { return 2057; }

private:
    bool m_running = true;
    QHash<qint32, std::shared_ptr<HunspellEngine>> m_engines;
};
