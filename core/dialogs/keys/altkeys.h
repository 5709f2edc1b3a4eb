#pragma once

class QEvent;
class QKeyEvent;
class QObject;
class QWidget;

// Alt+letters in dialogs. The desktop gives an Alt+letter to the control whose access key it
// is (a button's, a label's buddy, a tab's); one that no visible, enabled control takes still
// reaches the focused control as a typed letter, which a text box would type and a list would
// choose an item by. A dialog drops such a key after its own key handlers have seen it:
// nothing is typed or chosen, and no bell sounds (as on this desktop, where an Alt+letter
// without a taker is silent).
namespace AltKeys {

// Whether a key that reached a control is an Alt+character no access key took: Alt (with or
// without Shift) and a key that types a printable character. Ctrl+Alt is AltGr on some
// layouts and types characters; it is not one.
bool isUntaken(const QKeyEvent &key);

// Drops those keys in a window that is not built on the dialog base, at the window and every
// control it has when called.
void guard(QWidget *window);

} // namespace AltKeys
