/*
 * Builds a new suggestion list for each spelling error from per-word memo tables. Each engine or
 * document is asked only once per word, while every caller still gets a list of its own to change.
 */
#include "spelling/engine/suggestionsources.h"

CSpellingSuggestionsPtr HunspellSuggestionSource::suggest(const QString &word)
{
    auto it = m_memo.find(word);
    if (it == m_memo.end())
        it = m_memo.insert(word, m_engine ? m_engine->suggest(word) : QStringList());
    auto list = std::make_shared<CSpellingSuggestions>();
    int ordinal = 0;
    for (const QString &s : it.value())
        list->Add(QString::number(ordinal++), s);
    return list;
}

CSpellingSuggestionsPtr WordSuggestionSource::suggestionsFor(const CSpellingError &error)
{
    const QString &word = error.ErrorText();
    const auto found = m_ranges.constFind(error.TextStart());
    // A stored range is used only while its text still equals the error's word; otherwise a range
    // is built from the error's own start and end.
    const WordAutomation::Range range = found != m_ranges.cend() && found->text == word
        ? *found
        : WordAutomation::Range{word, error.TextStart(), error.TextEnd()};
    const std::pair<QString, bool> key {word, range.repeated};
    auto it = m_memo.find(key);
    if (it == m_memo.end())
        it = m_memo.insert(key, m_document->spellingSuggestions(range));
    auto list = std::make_shared<CSpellingSuggestions>();
    for (const QString &name : it.value()) {
        // Exists is checked first because Add raises 457 on a key that is already present; the
        // keys compare without case.
        if (!list->Exists(name))
            list->Add(word, name, name);
    }
    return list;
}
