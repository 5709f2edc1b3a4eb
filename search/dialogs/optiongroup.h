#pragma once

#include <QObject>
#include <QRadioButton>
#include <QVector>

class QButtonGroup;

// Option buttons of which at most one is chosen, and possibly none (a stored value may name
// no option). Choosing one clears the others, and a click never clears the one chosen;
// handlers act on toggled(true) only. The buttons are one exclusive button group, so that
// they are one Tab stop and the arrow keys move among them; clearing them all lifts the
// exclusivity for that moment.
class OptionGroup : public QObject {
    Q_OBJECT
public:
    explicit OptionGroup(QObject *parent);

    void add(QRadioButton *button);
    QRadioButton *button(int index) const { return m_buttons.at(index); }
    int count() const { return int(m_buttons.size()); }
    // The index of the chosen option, -1 when none is chosen.
    int checkedIndex() const;
    // Chooses the option of the index; -1 (or any index outside the group) clears them all.
    void setCheckedIndex(int index);

private:
    QButtonGroup *m_group;
    QVector<QRadioButton *> m_buttons;
};
