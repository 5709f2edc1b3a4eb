#pragma once

#include "mainwindow/commands/favourites.h"
#include "mainwindow/commands/keyboardcommands.h"
#include "mainwindow/commands/linemoves.h"
#include "mainwindow/commands/listcommands.h"
#include "mainwindow/commands/searchcommands.h"
#include "mainwindow/commands/optioncommands.h"
#include "mainwindow/commands/selectioncommands.h"
#include "mainwindow/commands/spellingcommands.h"
#include "mainwindow/commands/toolcommands.h"
#include "mainwindow/commands/tooldespatcher.h"
#include "mainwindow/powerbar/powerbuttondespatcher.h"
#include "mainwindow/window/windowcommands.h"

#include <QObject>

class CloseConfirmation;
class TextView;
class cTextMethods;
class cUndo;

// The main window's working road without its widgets: the tool dispatcher with every
// command procedure wired into its table, and the window commands. The window (or a test)
// gives the text view, the undo buffer, the engine and the close confirmation. Every change
// of the view sets gTextChanged.
class MainCommands : public QObject {
    Q_OBJECT
public:
    MainCommands(TextView &view, cUndo &undo, const cTextMethods &engine, CloseConfirmation &confirmation,
                 QObject *parent = nullptr);

    TextView &view() { return m_view; }
    ToolDespatcher &despatcher() { return m_despatcher; }
    WindowCommands &window() { return m_window; }
    ToolCommands &tools() { return m_tools; }
    LineMoves &lineMoves() { return m_lineMoves; }
    SelectionCommands &selection() { return m_selection; }
    SpellingCommands &spelling() { return m_spelling; }
    KeyboardCommands &keyboard() { return m_keyboard; }
    Favourites &favourites() { return m_favourites; }
    // showSearch, findNext and doSearchAction.
    SearchCommands &search() { return m_search; }
    OptionCommands &options() { return m_options; }
    ListCommands &lists() { return m_lists; }

    // Gives the PowerButton despatcher the command procedures that take stored settings.
    void wireProcedures(PowerButtonDespatcher::Procedures &procedures);

private:
    void wireTable();

    TextView &m_view;
    ToolCommands m_tools;
    LineMoves m_lineMoves;
    SelectionCommands m_selection;
    SearchCommands m_search;
    ToolDespatcher m_despatcher;
    OptionCommands m_options;
    SpellingCommands m_spelling;
    WindowCommands m_window;
    ListCommands m_lists;
    KeyboardCommands m_keyboard;
    Favourites m_favourites;
};
