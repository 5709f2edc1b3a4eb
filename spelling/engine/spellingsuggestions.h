#pragma once

#include "spelling/engine/keyedcollection.h"

#include <QString>
#include <memory>

// One suggested replacement of a spelling or grammar error.
class CSpellingSuggestion {
public:
    // A tag of the adding code (the error text, or the ordinal for Hunspell); nothing reads it.
    QString Key;

    const QString &Suggestion() const { return m_suggestion; }
    void init(const QString &sWord) { m_suggestion = sWord; }

private:
    QString m_suggestion;
};
using CSpellingSuggestionPtr = std::shared_ptr<CSpellingSuggestion>;

// The ordered suggestions of one error (positions from 1, optional case-free keys).
class CSpellingSuggestions {
public:
    KeyedCollection<CSpellingSuggestionPtr> &Suggestions() { return m_items; }
    const KeyedCollection<CSpellingSuggestionPtr> &Suggestions() const { return m_items; }

    bool Exists(const QString &sKey) const { return m_items.Exists(sKey); }
    // Raises 457 when sKey is not empty and already present.
    CSpellingSuggestionPtr Add(const QString &key, const QString &suggestion, const QString &sKey = QString());
    const CSpellingSuggestionPtr &Item(int index) const { return m_items.Item(index); }
    CSpellingSuggestionPtr Item(const QString &key) const { return m_items.Item(key); }
    int Count() const { return m_items.Count(); }
    void Remove(int index) { m_items.Remove(index); }
    void Remove(const QString &key) { m_items.Remove(key); }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    // The suggestion texts in order.
    QStringList texts() const;

private:
    KeyedCollection<CSpellingSuggestionPtr> m_items;
};
using CSpellingSuggestionsPtr = std::shared_ptr<CSpellingSuggestions>;
