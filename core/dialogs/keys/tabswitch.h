#pragma once

class QKeyEvent;
class QWidget;

// Ctrl+Tab and Ctrl+Shift+Tab select the next and the previous tab of a window's tabs (a tab
// widget's or a tab strip of its own) wherever the focus is in the window, going round at
// either end and passing over disabled and hidden tabs. Qt's tab widget does this only for
// keys that reach it from its own pages, and a lone tab strip not at all.
namespace TabSwitch {

// Switches the tabs for Ctrl+Tab or Ctrl+Shift+Tab; true when the key was used.
bool handle(QWidget *window, const QKeyEvent &key);

} // namespace TabSwitch
