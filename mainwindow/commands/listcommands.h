#pragma once

#include <QString>

#include <functional>

class TextView;
class cTextMethods;

// The command procedures of the list tools with options: bullets (liBUL), a numbered list
// (liNUM) and line numbers (liREN). Each takes its options from a stored action (fromAction,
// the values given), else from its dialog: shown, and Cancel ends the command with nothing
// changed; or, with the alternative action, read from the dialog's remembered values without
// showing it. Then the selection widened to whole lines (or the whole text) gets the engine's
// result, written back at once, and the result is selected again.
class ListCommands {
public:
    // altAction: the dispatcher's alternative-action flag, read when a command runs.
    ListCommands(TextView &view, const cTextMethods &engine, const bool &altAction)
        : m_view(view), m_engine(engine), m_altAction(altAction)
    {
    }

    void doBullets(bool fromAction, QString bullet, bool tab, qint32 spaces);
    void doNumberList(bool fromAction, qint32 start, qint32 style, qint32 followChar, bool tab, qint32 pad,
                      bool renumber);
    void doLineNumbers(bool fromAction, qint32 start, qint32 step, qint32 every, bool numberBlankLines, bool renumber,
                       bool pad, bool rangeRight);

private:
    // The selection widened to whole lines (the whole text when nothing is selected) given
    // to the member; the result written back and, with a selection, selected.
    void applyWholeLines(const std::function<QString(const QString &)> &member);

    TextView &m_view;
    const cTextMethods &m_engine;
    const bool &m_altAction;
};
