#pragma once

class QKeyEvent;
class QWidget;

// Tab and Shift+Tab into a group of option buttons land on its selected option. Qt makes a
// group one Tab stop only once one of its buttons has had the focus, and then keeps the stop
// on that button even after another one is selected (by a remembered value, from code, or by
// an access key); before a Tab key and when the window shows, the stop of every group with a
// selected, enabled option moves to that option. A group with none selected keeps Qt's own
// stop. A group is what Qt takes as one: the buttons of a QButtonGroup, else the
// auto-exclusive buttons of one parent.
namespace OptionTabStops {

// Moves the stop of every option group in the window to its selected option.
void update(QWidget *window);
// The same before a Tab or Shift+Tab (with or without Ctrl) pressed in the window.
void beforeKey(QWidget *window, const QKeyEvent &key);

} // namespace OptionTabStops
