/*
 * Moves each option group's Tab stop onto its checked button by switching Qt::TabFocus in the
 * buttons' focus policies. update scans every button in the window, finds its group through
 * groupOf, and gives TabFocus to the checked button only. beforeKey runs update just ahead of Tab
 * or Backtab, so Qt's focus chain sees the new stops.
 */
#include "core/dialogs/keys/optiontabstops.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QKeyEvent>

namespace OptionTabStops {

namespace {

// The buttons that Qt takes as one group with the button.
QList<QAbstractButton *> groupOf(QAbstractButton *button)
{
    if (QButtonGroup *group = button->group())
        return group->buttons();
    QList<QAbstractButton *> buttons;
    // A button with no QButtonGroup that is not auto-exclusive, or has no parent, forms no group;
    // update skips the empty list.
    if (!button->autoExclusive() || !button->parentWidget())
        return buttons;
    for (QAbstractButton *b : button->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly)) {
        if (b->autoExclusive() && !b->group())
            buttons.append(b);
    }
    return buttons;
}

void setTabStop(QAbstractButton *button, bool stop)
{
    const int policy = button->focusPolicy();
    // Only the TabFocus bit changes; ClickFocus and the other bits stay as they were.
    button->setFocusPolicy(Qt::FocusPolicy(stop ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
}

} // namespace

void update(QWidget *window)
{
    for (QAbstractButton *selected : window->findChildren<QAbstractButton *>()) {
        // Buttons of other windows are skipped, as are unchecked, disabled ones and ones that take
        // no click focus.
        if (!selected->isCheckable() || !selected->isChecked() || !selected->isEnabled()
            || !(selected->focusPolicy() & Qt::ClickFocus) || selected->window() != window)
            continue;
        const QList<QAbstractButton *> group = groupOf(selected);
        // A lone auto-exclusive button is no group and keeps its own stop.
        if (group.size() < 2)
            continue;
        for (QAbstractButton *b : group) {
            if (b->isCheckable())
                setTabStop(b, b == selected);
        }
    }
}

void beforeKey(QWidget *window, const QKeyEvent &key)
{
    if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)
        update(window);
}

} // namespace OptionTabStops
