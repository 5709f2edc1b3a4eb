#pragma once

#include <QtGlobal>

#include <functional>

class MainCommands;
class PowerButtonBar;
class QKeyEvent;
class WindowIcons;
struct MainWindowHooks;

// The keys of the main window, in two layers as the window sees them:
//   1. the window's key-down (it sees every key first): Alt+F1..F8 runs a PowerButton and
//      Alt+Shift+F1..F8 edits one; Alt+Up and Alt+Down move the selected lines, F1 help, F3
//      find next, Shift+F7 the grammar check, Alt+D Copy and Close, Alt+Q Cancel, Alt+W word
//      wrap;
//   2. the text view's key-down (Ctrl+/ character information) and its key press: the status
//      line is cleared for every typed key, then Ctrl+A select all, Ctrl+Shift+C Copy and
//      Close, Ctrl+F search, Ctrl+H replace, Ctrl+O Options, Ctrl+K initial caps, Ctrl+U,
//      Ctrl+L and Ctrl+S case, Ctrl+R repeat, Ctrl+T transpose, Esc, Ctrl+[ and Ctrl+] bracket
//      matching, Ctrl+Y redo. Ctrl+V first passes the paste guard.
// Every key comes through the one key translation (core/platform/windows/keytranslation.h). A key
// that the window or the view used goes no further; no Alt or Alt+Shift key reaches the
// text view (it would type its letter or run a binding of Qt's text widget), nor does any
// key that the widget would bind to an edit of its own where this program has a command.
class MainKeys {
public:
    MainKeys(MainCommands &commands, PowerButtonBar &powerBar, WindowIcons &icons, MainWindowHooks &hooks,
             qint16 &keyShift);

    // A key press in the text view; true when it was used up.
    bool textViewKeyPress(const QKeyEvent &event);
    // A key press that reaches the window itself (no control has the focus).
    bool windowKeyPress(const QKeyEvent &event);
    // Any key release in the window.
    void keyRelease(const QKeyEvent &event);

    // The word-wrap switch (imgWordwrap_Click); set by the window.
    std::function<void()> wordwrap;

    // The layers, in the codes of the key translation.
    bool Form_KeyDown(int keyCode, int shift);
    bool txtText1_KeyDown(int keyCode, int shift);
    bool Form_KeyPress(int keyAscii);
    bool txtText1_KeyPress(int keyAscii);

private:
    MainCommands &m_commands;
    PowerButtonBar &m_powerBar;
    WindowIcons &m_icons;
    MainWindowHooks &m_hooks;
    qint16 &m_keyShift;
};
