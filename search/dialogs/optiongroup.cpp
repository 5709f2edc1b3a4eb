/*
 * Numbers the radio buttons in the order they are added, while the exclusive button group keeps at
 * most one of them checked.
 */
#include "search/dialogs/optiongroup.h"

#include "texttools/dialogs/controlvalues.h"

#include <QButtonGroup>

OptionGroup::OptionGroup(QObject *parent) : QObject(parent), m_group(new QButtonGroup(this)) {}

void OptionGroup::add(QRadioButton *button)
{
    m_buttons.append(button);
    m_group->addButton(button);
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
    // Any index out of range, -1 included, clears each button in turn.
    for (QRadioButton *b : std::as_const(m_buttons))
        ControlValues::setOption(b, false);
}
