#pragma once

#include "mainwindow/powerbar/powerbuttondespatcher.h"

#include <QString>
#include <QVector>

#include <functional>

class CPowerButton;
class TextView;
class ToolDespatcher;
class cUndo;

// The PowerButton bar without its widgets: running a button (imgPower_Click), the
// alternative action that opens the editor instead, the tooltips of the faces, and the
// stored-settings dispatcher for the actions. The window gives the tool dispatcher (which
// holds AltAction and LastTool), the text view and the undo buffer, and plugs in the editor,
// the repainting of a face and the focus of the text view.
class PowerButtonBar {
public:
    PowerButtonBar(ToolDespatcher &despatcher, TextView &view, cUndo &undo);
    ~PowerButtonBar();
    PowerButtonBar(const PowerButtonBar &) = delete;
    PowerButtonBar &operator=(const PowerButtonBar &) = delete;

    // A click on the face of the button index 0 to 7 (also Alt+F1..F8, Alt+Shift+F1..F8, the
    // repeat command): with AltAction set opens the editor, else runs the button's actions.
    void imgPower_Click(int index);
    // A mouse press on a face: a right press sets AltAction, any other clears it.
    void imgPower_MouseDown(bool rightButton);
    // Alt+F1..F8 (shift false) and Alt+Shift+F1..F8 (shift true), index 0 to 7.
    void altFunctionKey(int index, bool shift);

    // The tooltip of the face of the button index 0 to 7.
    static QString tooltip(const CPowerButton &button, int index);
    // The chain of button numbers that makes a run of the button index 0 to 7 start a
    // button that is already running (for example 1, 2, 1), following the "pbPBT" actions
    // with stored settings; empty when there is none.
    static QVector<int> runningChain(int index);

    PowerButtonDespatcher &despatcher() { return m_pbDespatcher; }

    // Opens the PowerButton editor for the button index, modally; nothing until it exists.
    std::function<void(int index)> editPowerButton;
    // Repaints the face of the button index and its tooltip (initIcon).
    std::function<void(int index)> initIcon;
    // Gives the focus to the text view in use.
    std::function<void()> focusText;

private:
    // Steps 2 to 4 of a left click; false when the button did not run (no actions, or
    // refused), so the focus stays where it is.
    bool run(int index);
    void refuseChain(int index, const QVector<int> &chain);

    ToolDespatcher &m_despatcher;
    PowerButtonDespatcher m_pbDespatcher;
    // The indexes of the buttons running now, outermost first.
    QVector<int> m_running;
};
