#pragma once

#include "spelling/engine/providers/hunspell/hunspellengine.h"
#include "spelling/engine/spellingerrors.h"
#include "spelling/engine/providers/word/wordautomation.h"

#include <QHash>

// Hunspell's suggestions for a word, asked of the engine once per word and kept for the
// rest of the check. Each error gets its own list; the ordinal (from 0) is each one's Key.
class HunspellSuggestionSource : public SuggestionSource {
public:
    explicit HunspellSuggestionSource(HunspellEnginePtr engine) : m_engine(std::move(engine)) {}

    CSpellingSuggestionsPtr suggestionsFor(const CSpellingError &error) override { return suggest(error.ErrorText()); }
    CSpellingSuggestionsPtr suggest(const QString &word);

private:
    HunspellEnginePtr m_engine;
    QHash<QString, QStringList> m_memo;
};

// The word processor's suggestions for a misspelt range, asked once per word (and once more
// for the word as a repeated word, which has none): Key is the range's text, each suggestion
// is also its own collection key, and a suggestion that repeats an earlier one but for case
// is left out.
class WordSuggestionSource : public SuggestionSource {
public:
    explicit WordSuggestionSource(WordAutomation::DocumentPtr document) : m_document(std::move(document)) {}

    // The range an error of this check was made from, handed back when its suggestions are
    // asked for.
    void addRange(const WordAutomation::Range &range) { m_ranges.insert(range.start, range); }
    CSpellingSuggestionsPtr suggestionsFor(const CSpellingError &error) override;

private:
    WordAutomation::DocumentPtr m_document;
    QHash<qint32, WordAutomation::Range> m_ranges;
    QHash<std::pair<QString, bool>, QStringList> m_memo;
};
