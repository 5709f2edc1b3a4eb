/*
 * Holds buttons as key-button pairs in insertion order, searched linearly by exact text key; the
 * int overloads turn numbers into text first.
 */
#include "core/powerbuttons/buttons/cpowerbuttoncollection.h"

#include "core/platform/vb/vbconvert.h"

void CPowerButtonCollection::Add(const CPowerButtonPtr &poButton, const QString &vntKey)
{
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).first == vntKey) {
            // Removing the old entry before appending means a replaced button moves to the end of
            // the order.
            m_items.remove(i);
            break;
        }
    }
    m_items.append({vntKey, poButton});
}

CPowerButtonPtr CPowerButtonCollection::Item(const QString &vntKey) const
{
    for (const auto &entry : m_items)
        if (entry.first == vntKey)
            return entry.second;
    return nullptr;
}

void CPowerButtonCollection::Remove(const QString &vntIndexKey)
{
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).first == vntIndexKey) {
            m_items.remove(i);
            return;
        }
    }
    Vb::raise(Vb::errInvalidCall, QStringLiteral("CPowerButtonCollection"));
}
