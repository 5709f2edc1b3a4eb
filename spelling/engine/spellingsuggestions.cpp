/*
 * Builds each suggestion with its key and text before appending it under the optional collection
 * key; texts reads them back in collection order.
 */
#include "spelling/engine/spellingsuggestions.h"

#include <QStringList>

CSpellingSuggestionPtr CSpellingSuggestions::Add(const QString &key, const QString &suggestion, const QString &sKey)
{
    auto item = std::make_shared<CSpellingSuggestion>();
    item->Key = key;
    item->init(suggestion);
    m_items.Add(item, sKey);
    return item;
}

QStringList CSpellingSuggestions::texts() const
{
    QStringList list;
    for (const CSpellingSuggestionPtr &s : m_items)
        list << s->Suggestion();
    return list;
}
