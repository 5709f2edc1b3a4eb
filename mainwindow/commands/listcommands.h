#pragma once

#include <QString>

class ToolCommands;
class ToolDespatcher;
class cTextMethods;

// The command procedures of the list tools with options: bullets (liBUL), a numbered list
// (liNUM) and line numbers (liREN). Each takes its options from a stored action (fromAction:
// the arguments hold them), else from its dialog: shown, and Cancel ends the command with
// nothing changed; or, with the dispatcher's alternative action, read from the dialog's
// remembered values without showing it. Then the selection widened to whole lines (or the
// whole text) gets the engine's result, written back at once and selected again.
class ListCommands {
public:
    ListCommands(ToolCommands &tools, const ToolDespatcher &despatcher, const cTextMethods &engine)
        : m_tools(tools), m_despatcher(despatcher), m_engine(engine)
    {
    }

    void doBullets(bool fromAction, QString bullet, bool tab, qint32 spaces);
    // With renumber, the old list markers go first; both steps are one change of the text.
    void doNumberList(bool fromAction, qint32 start, qint32 style, qint32 followChar, bool tab, qint32 pad,
                      bool renumber);
    // With renumber, the old line numbers go first; both steps are one change of the text.
    void doLineNumbers(bool fromAction, qint32 start, qint32 step, qint32 every, bool numberBlankLines, bool renumber,
                       bool pad, bool rangeRight);

private:
    ToolCommands &m_tools;
    const ToolDespatcher &m_despatcher;
    const cTextMethods &m_engine;
};
