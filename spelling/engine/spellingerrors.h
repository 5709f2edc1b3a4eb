#pragma once

#include "spelling/engine/keyedcollection.h"
#include "spelling/engine/spellingsuggestions.h"

#include <QString>
#include <memory>

class CSpellingError;

// Where an error gets its suggestions when they are first asked for. A provider hands one
// to the errors it makes, so that a check never computes suggestions for errors nobody shows.
class SuggestionSource {
public:
    virtual ~SuggestionSource() = default;
    virtual CSpellingSuggestionsPtr suggestionsFor(const CSpellingError &error) = 0;
};
using SuggestionSourcePtr = std::shared_ptr<SuggestionSource>;

// Kinds of error; the captions are gSpellErrorTypes, indexed by the code plus 1.
namespace SpellErrorType {
enum : qint32 { Unknown = -1, None = 0, Spelling = 1, Capitalisation = 2, Grammar = 3, Style = 4 };
// The caption followed by ":" as the spelling dialog shows it.
QString captionWithColon(qint32 type);
} // namespace SpellErrorType

// One error found in a checked text. Offsets count from 0; TextEnd is exclusive.
class CSpellingError {
public:
    qint32 errorType() const { return m_errorType; }
    void setErrorType(qint32 pErrType) { m_errorType = pErrType; }

    qint32 TextEnd() const { return m_textEnd; }
    qint32 TextStart() const { return m_textStart; }
    const QString &ErrorText() const { return m_errorText; }

    const QString &Description() const { return m_description; }
    void setDescription(const QString &psDesc) { m_description = psDesc; }

    // The replacements offered; fetched from the error's suggestion source on first use,
    // an empty list when it has none. Never null.
    const CSpellingSuggestionsPtr &SpellingSuggestions();
    void setSpellingSuggestions(const CSpellingSuggestionsPtr &pcolSuggestions);
    // Makes the suggestions come from the source when they are first asked for.
    void setSuggestionSource(const SuggestionSourcePtr &source);
    // Whether the suggestions have been made (or set) yet.
    bool suggestionsLoaded() const { return m_suggestions != nullptr; }

    // Sets ErrorText, TextStart, TextEnd and errorType; the rest stays.
    void init(const QString &psText, qint32 plStart, qint32 plEnd, qint32 pErrType);

private:
    QString m_errorText;
    qint32 m_textStart = 0;
    qint32 m_textEnd = 0;
    CSpellingSuggestionsPtr m_suggestions;
    SuggestionSourcePtr m_source;
    qint32 m_errorType = SpellErrorType::None;
    QString m_description;
};
using CSpellingErrorPtr = std::shared_ptr<CSpellingError>;

// The ordered errors of one check (positions from 1, optional case-free keys).
class CSpellingErrors {
public:
    CSpellingErrorPtr Add(const QString &errorText, qint32 start, qint32 textEnd, qint32 pErrType,
                          const QString &sKey = QString());
    const CSpellingErrorPtr &Item(int index) const { return m_items.Item(index); }
    CSpellingErrorPtr Item(const QString &key) const { return m_items.Item(key); }
    int Count() const { return m_items.Count(); }
    void Remove(int index) { m_items.Remove(index); }
    void Remove(const QString &key) { m_items.Remove(key); }
    bool Exists(const QString &sKey) const { return m_items.Exists(sKey); }
    // Inserts an existing error without a key, in front of position vBefore (from 1), or at
    // the end when vBefore is 0.
    void AddItem(const CSpellingErrorPtr &vItem, int vBefore = 0) { m_items.Add(vItem, QString(), vBefore); }
    void RemoveAll() { m_items.clear(); }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    KeyedCollection<CSpellingErrorPtr> m_items;
};
using CSpellingErrorsPtr = std::shared_ptr<CSpellingErrors>;
