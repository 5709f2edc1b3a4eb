#pragma once

struct MainWindowHooks;
class QPlainTextEdit;
class QWidget;
class ToolDespatcher;

// The window icons along the top of the main window: About, Help and Options (the word
// wrap icon is the window's own). A right press on the Options icon (the dispatcher's
// AltAction) makes its click switch the display font instead of opening the dialog.
class WindowIcons {
public:
    WindowIcons(QWidget &window, QPlainTextEdit &edit, ToolDespatcher &despatcher, MainWindowHooks &hooks);

    // The About box, shown modally and unloaded when it closes.
    void imgAbout_Click();
    // "Help is not implemented yet" (also F1).
    void imgHelp_Click();
    // The Options dialog, or with AltAction set the font toggle (also Ctrl+O, which neither
    // sets nor clears the flag).
    void imgOptions_Click();
    // The text view takes the other display font; "Preferences"/"FontUseProp" follows.
    void toggleFont();

private:
    QWidget &m_window;
    QPlainTextEdit &m_edit;
    ToolDespatcher &m_despatcher;
    MainWindowHooks &m_hooks;
};
