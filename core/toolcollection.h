#pragma once

#include "core/ctool.h"

#include <QHash>
#include <QString>
#include <QVector>

// The tool catalogue: tools in file order, keyed by token (group headers by ">" and the
// group's name); keys compare without regard to case.
class ToolCollection {
public:
    // Raises 457 when the key is already present.
    void Add(const CToolPtr &tool, const QString &key);
    // The tool under the key, or nullptr.
    CToolPtr Item(const QString &key) const;
    bool contains(const QString &key) const;
    int Count() const { return int(m_items.size()); }
    // In the order they were added.
    const QVector<CToolPtr> &items() const { return m_items; }
    const QVector<QString> &keys() const { return m_keys; }
    void clear();

private:
    QVector<CToolPtr> m_items;
    QVector<QString> m_keys;
    QHash<QString, int> m_index; // folded key -> position
};
