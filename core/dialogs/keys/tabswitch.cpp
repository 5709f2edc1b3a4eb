/*
 * Handles Ctrl+Tab and Ctrl+Shift+Tab for a window. handle takes the first visible, enabled tab
 * bar with two or more tabs that belongs to that window, steps its current index round, and pulls
 * the focus onto the bar when the page switch hid the old focus.
 */
#include "core/dialogs/keys/tabswitch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>

namespace TabSwitch {

namespace {

// The window's tabs in view, if any.
QTabBar *tabsOf(QWidget *window)
{
    for (QTabBar *tabs : window->findChildren<QTabBar *>()) {
        if (tabs->window() == window && tabs->isVisible() && tabs->isEnabled() && tabs->count() > 1)
            return tabs;
    }
    return nullptr;
}

} // namespace

bool handle(QWidget *window, const QKeyEvent &key)
{
    // Keypad is masked out so the keypad flag does not block the key; Shift stays in and picks the
    // direction.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    if ((key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab) || !(modifiers & Qt::ControlModifier)
        || (modifiers & (Qt::AltModifier | Qt::MetaModifier)))
        return false;
    QTabBar *tabs = tabsOf(window);
    if (!tabs)
        return false;
    const int step = key.key() == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier) ? -1 : 1;
    const int count = tabs->count();
    int index = tabs->currentIndex();
    // At most count-1 tries: count 4, index 3, step 1 tries 0, 1, 2. When none is enabled and
    // visible, the index stays.
    for (int pass = 1; pass < count; ++pass) {
        index = (index + step + count) % count;
        if (tabs->isTabEnabled(index) && tabs->isTabVisible(index)) {
            tabs->setCurrentIndex(index);
            break;
        }
    }
    // A focus that went with the page it was on goes to the tabs.
    const QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != window || !focus->isVisible())
        tabs->setFocus(Qt::TabFocusReason);
    // True once a tab bar was found, even if no other tab could be chosen, so the key is used up.
    return true;
}

} // namespace TabSwitch
