#pragma once

#include "core/platform/vb/vbconvert.h"

#include <QHash>
#include <QString>
#include <QVector>

// An ordered list whose items may also carry a text key: positions count from 1, keys
// compare without regard to case. Errors are those of the program's keyed collections:
// 457 for a key that is already present, 9 for a position out of range, 5 for a missing key.
template <class T>
class KeyedCollection {
    // Declared before the iterator that names it.
    struct Entry {
        T item;
        QString key; // case-folded, empty when the item has none
    };

public:
    int Count() const { return int(m_items.size()); }

    // Appends the item, or inserts it in front of position before (from 1) when before > 0.
    void Add(const T &item, const QString &key = QString(), int before = 0)
    {
        const QString folded = key.toCaseFolded();
        if (!key.isEmpty() && m_keyed.contains(folded))
            Vb::raise(Vb::errKeyExists, source());
        if (before != 0 && (before < 1 || before > Count()))
            Vb::raise(Vb::errSubscript, source());
        const qsizetype at = before == 0 ? m_items.size() : before - 1;
        m_items.insert(at, Entry{item, folded});
        if (!key.isEmpty())
            m_keyed.insert(folded, item);
    }

    const T &Item(int index) const
    {
        if (index < 1 || index > Count())
            Vb::raise(Vb::errSubscript, source());
        return m_items.at(index - 1).item;
    }
    T Item(const QString &key) const
    {
        const auto it = m_keyed.constFind(key.toCaseFolded());
        if (it == m_keyed.constEnd())
            Vb::raise(Vb::errInvalidCall, source());
        return it.value();
    }
    bool Exists(const QString &key) const { return m_keyed.contains(key.toCaseFolded()); }

    void Remove(int index)
    {
        if (index < 1 || index > Count())
            Vb::raise(Vb::errSubscript, source());
        const QString key = m_items.at(index - 1).key;
        if (!key.isEmpty())
            m_keyed.remove(key);
        m_items.removeAt(index - 1);
    }
    void Remove(const QString &key)
    {
        const QString folded = key.toCaseFolded();
        if (!m_keyed.contains(folded))
            Vb::raise(Vb::errInvalidCall, source());
        for (qsizetype i = 0; i < m_items.size(); ++i) {
            if (m_items.at(i).key == folded) {
                m_items.removeAt(i);
                break;
            }
        }
        m_keyed.remove(folded);
    }
    void clear()
    {
        m_items.clear();
        m_keyed.clear();
    }

    // Walks the items in order (range-for).
    class const_iterator {
    public:
        using Inner = typename QVector<Entry>::const_iterator;
        explicit const_iterator(Inner it) : m_it(it) {}
        const T &operator*() const { return m_it->item; }
        const_iterator &operator++()
        {
            ++m_it;
            return *this;
        }
        bool operator!=(const const_iterator &other) const { return m_it != other.m_it; }
        bool operator==(const const_iterator &other) const { return m_it == other.m_it; }

    private:
        Inner m_it;
    };
    const_iterator begin() const { return const_iterator(m_items.cbegin()); }
    const_iterator end() const { return const_iterator(m_items.cend()); }

private:
    static QString source() { return QStringLiteral("Collection"); }

    QVector<Entry> m_items;
    QHash<QString, T> m_keyed;
};
