#pragma once

#include "core/powerbuttons/buttons/cpowerbutton.h"

#include <QString>
#include <QVector>
#include <utility>

// The PowerButtons, keyed by their number written as text ("1" to "8").
class CPowerButtonCollection {
public:
    // Replaces any button stored under the key; never fails.
    void Add(const CPowerButtonPtr &poButton, const QString &vntKey);
    void Add(const CPowerButtonPtr &poButton, int vntKey) { Add(poButton, QString::number(vntKey)); }
    // The button under the key, or nullptr.
    CPowerButtonPtr Item(const QString &vntKey) const;
    CPowerButtonPtr Item(int vntKey) const { return Item(QString::number(vntKey)); }
    qint32 Count() const { return qint32(m_items.size()); }
    // Raises 5 when the key is not there.
    void Remove(const QString &vntIndexKey);
    void Remove(int vntIndexKey) { Remove(QString::number(vntIndexKey)); }
    void clear() { m_items.clear(); }

private:
    QVector<std::pair<QString, CPowerButtonPtr>> m_items;
};
