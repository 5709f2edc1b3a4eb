/*
 * Keeps tools in insertion order beside their keys as given, with a hash from case-folded key to
 * position for lookups.
 */
#include "core/toolcollection.h"

#include "core/platform/vb/vbconvert.h"

void ToolCollection::Add(const CToolPtr &tool, const QString &key)
{
    const QString folded = key.toCaseFolded();
    if (m_index.contains(folded))
        Vb::raise(Vb::errKeyExists);
    // The position is taken before the append, so it indexes the new tool; m_items, m_keys and
    // m_index must stay in step.
    m_index.insert(folded, int(m_items.size()));
    m_items.append(tool);
    m_keys.append(key);
}

CToolPtr ToolCollection::Item(const QString &key) const
{
    const auto it = m_index.constFind(key.toCaseFolded());
    return it == m_index.constEnd() ? nullptr : m_items.at(*it);
}

bool ToolCollection::contains(const QString &key) const
{
    return m_index.contains(key.toCaseFolded());
}

void ToolCollection::clear()
{
    m_items.clear();
    m_keys.clear();
    m_index.clear();
}
