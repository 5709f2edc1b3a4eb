/*
 * Gives each error its suggestions lazily: a source set by setSuggestionSource is asked on the
 * first call of SpellingSuggestions, and setting either a list or a source drops the other. Add
 * builds an error with init and appends it to the keyed collection.
 */
#include "spelling/engine/spellingerrors.h"

#include "core/globals.h"

namespace SpellErrorType {
QString captionWithColon(qint32 type)
{
    // Codes are shifted by one: Unknown (-1) reads caption 0 and Spelling (1) caption 2; a code
    // outside the table gives ":" alone.
    const qsizetype index = qsizetype(type) + 1;
    if (index < 0 || index >= gSpellErrorTypes.size())
        return QStringLiteral(":");
    return gSpellErrorTypes.at(index) + QLatin1Char(':');
}
} // namespace SpellErrorType

const CSpellingSuggestionsPtr &CSpellingError::SpellingSuggestions()
{
    if (!m_suggestions) {
        // The source is taken out before it is asked, so it is asked at most once, even when it
        // returns null; that case keeps an empty list.
        SuggestionSourcePtr source = std::move(m_source);
        m_source.reset();
        if (source)
            m_suggestions = source->suggestionsFor(*this);
        if (!m_suggestions)
            m_suggestions = std::make_shared<CSpellingSuggestions>();
    }
    return m_suggestions;
}

void CSpellingError::setSpellingSuggestions(const CSpellingSuggestionsPtr &pcolSuggestions)
{
    m_suggestions = pcolSuggestions ? pcolSuggestions : std::make_shared<CSpellingSuggestions>();
    m_source.reset();
}

void CSpellingError::setSuggestionSource(const SuggestionSourcePtr &source)
{
    m_source = source;
    m_suggestions.reset();
}

void CSpellingError::init(const QString &psText, qint32 plStart, qint32 plEnd, qint32 pErrType)
{
    m_errorText = psText;
    m_textStart = plStart;
    m_textEnd = plEnd;
    m_errorType = pErrType;
}

CSpellingErrorPtr CSpellingErrors::Add(const QString &errorText, qint32 start, qint32 textEnd, qint32 pErrType,
                                       const QString &sKey)
{
    auto error = std::make_shared<CSpellingError>();
    error->init(errorText, start, textEnd, pErrType);
    m_items.Add(error, sKey);
    return error;
}
