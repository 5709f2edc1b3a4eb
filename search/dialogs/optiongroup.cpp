#include "search/dialogs/optiongroup.h"

OptionButton::OptionButton(const QString &caption, QWidget *parent) : QRadioButton(caption, parent)
{
    setAutoExclusive(false);
}

void OptionButton::nextCheckState()
{
    setChecked(true);
}

void OptionGroup::add(OptionButton *button)
{
    m_buttons.append(button);
    connect(button, &QAbstractButton::toggled, this, [this, button](bool on) {
        if (!on)
            return;
        for (OptionButton *other : std::as_const(m_buttons)) {
            if (other != button)
                other->setChecked(false);
        }
    });
}

int OptionGroup::checkedIndex() const
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons.at(i)->isChecked())
            return i;
    }
    return -1;
}

void OptionGroup::setCheckedIndex(int index)
{
    if (index >= 0 && index < m_buttons.size()) {
        m_buttons.at(index)->setChecked(true);
        return;
    }
    for (OptionButton *b : std::as_const(m_buttons))
        b->setChecked(false);
}
