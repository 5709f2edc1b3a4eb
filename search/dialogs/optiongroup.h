#pragma once

#include <QObject>
#include <QRadioButton>
#include <QVector>

// An option button: a click chooses it and never clears it.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    OptionButton(const QString &caption, QWidget *parent);

protected:
    void nextCheckState() override;
};

// Option buttons of which at most one is chosen, and possibly none (a stored value may name
// no option). Choosing one clears the others; handlers act on toggled(true) only.
class OptionGroup : public QObject {
    Q_OBJECT
public:
    explicit OptionGroup(QObject *parent) : QObject(parent) {}

    void add(OptionButton *button);
    OptionButton *button(int index) const { return m_buttons.at(index); }
    int count() const { return int(m_buttons.size()); }
    // The index of the chosen option, -1 when none is chosen.
    int checkedIndex() const;
    // Chooses the option of the index; -1 (or any index outside the group) clears them all.
    void setCheckedIndex(int index);

private:
    QVector<OptionButton *> m_buttons;
};
