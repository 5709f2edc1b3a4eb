#pragma once

#include <QString>

#include <functional>

class CloseConfirmation;
class TextView;
class cUndo;

// The command icons of the main window: Copy and Close, Cancel, Refresh, Undo and Redo;
// the window's close request and the Ctrl+V guard. No widgets: the window gives the text
// view, the undo buffer, the close confirmation and a way to hide itself.
class WindowCommands {
public:
    WindowCommands(TextView &view, cUndo &undo, CloseConfirmation &confirmation);

    // Puts the whole text on the clipboard and hides the window.
    void cmdClose_Click();
    // Hides the window, asking first when the text has changed.
    void cmdCancel_Click();
    // Reloads the clipboard's text (one undo step).
    void cmdRefresh_Click();
    void cmdUndo_Click();
    void cmdRedo_Click();

    // The window's close request: whether the window may close.
    bool queryUnload();
    // Ctrl+V: whether the paste may go on; refused with a message when the text and the
    // clipboard's text together reach the character limit.
    bool pasteAllowed();

    // The clipboard's text for the working text. The limit counts the text as it stands on
    // the clipboard: at the limit or over it, the warning is shown and the text is cut to the
    // limit. Text after a NUL is not loaded, and the user is told so.
    static QString clipboardTextForLoading();

    // The close confirmation to ask (not owned).
    void setConfirmation(CloseConfirmation &confirmation) { m_confirmation = &confirmation; }

    // Hides the main window, which ends the run; set by the window.
    std::function<void()> hideWindow;

private:
    void hide();
    // Undo or redo: the state the undo buffer gives back goes into the view.
    void stepHistory(bool (cUndo::*step)(QString &, qint32 &, qint32 &));

    TextView &m_view;
    cUndo &m_undo;
    CloseConfirmation *m_confirmation;
};
