#pragma once

#include <QString>

#include <functional>

class CAction;
class TextView;
class cUndo;

// Carries out one PowerButton action with its stored settings string, without a dialog:
// an undo entry, the usage counters "Usage" and "TotUsage", then the keys the tool needs
// read from the settings string and converted, the tool's command procedure called with
// fromAction = True and those values, and an undo entry of the result. The status line
// and the last tool stay as they are. Errors are reported in the common form (module
// "frmMain", procedure "PowerButtonDespatcher") and end this action only.
//
// The command procedures are plugged in by the window as they are built; a token whose
// procedure is missing (after its keys were read) is reported as a tool without a handler.
class PowerButtonDespatcher {
public:
    // The command procedures that take stored settings; the first argument is fromAction.
    struct Procedures {
        // edSRC / edREP: replace False / True; the procedure reads the search keys itself.
        std::function<void(bool replace, const CAction &action)> doSearchAction;
        std::function<void(bool fromAction, qint32 radioButton, qint32 spaces, const QString &text)> doIndent;
        std::function<void(bool fromAction, qint32 radioButton, qint32 spaces, const QString &text)> doUnindent;
        std::function<void(bool fromAction, qint32 width, bool hanging, bool tab, bool justify)> doWordWrap;
        std::function<void(bool fromAction, bool single, bool multiple)> doRemoveLines;
        std::function<void(bool fromAction, const QString &bullet, bool tab, qint32 spaces)> doBullets;
        std::function<void(bool fromAction, qint32 start, qint32 style, qint32 followChar, bool tab,
                           qint32 spaces, bool renumber)>
            doNumberList;
        std::function<void(bool fromAction, qint32 start, qint32 step, qint32 every, bool numberBlankLines,
                           bool renumber, bool pad, bool rangeRight)>
            doLineNumbers;
        std::function<void(bool fromAction, qint32 langID)> doCheckSpelling;
        std::function<void(bool fromAction, qint32 langID)> doCheckGrammar;
        // pbPBT: runs the PowerButton of the index 0 to 7 as a left click does.
        std::function<void(int index)> runPowerButton;
    };

    // The error number of a tool without a handler (the base of user-defined codes + 514).
    static constexpr int NoHandlerError = -2147220990;
    static const QString NoHandlerText; // "No handler for Tool '%0' (%1)"

    PowerButtonDespatcher(TextView &view, cUndo &undo) : m_view(view), m_undo(undo) {}

    // PowerButtonDespatcher: carries out the action; never throws.
    void despatch(const CAction &action);

    // The button index (0 to 7) that a "pbPBT" action runs: its "PowerButton" value read as
    // a number, less 1, rounded to the nearest whole number (halves to even). Raises 13 for
    // a value that is not a number, 6 for one out of range of a whole number and 9 for a
    // number that names no PowerButton.
    static int targetIndex(const CAction &action);

    Procedures procedures;

private:
    void run(const CAction &action);

    TextView &m_view;
    cUndo &m_undo;
};

// Adds 1 to a usage counter of the usage-counter area; a stored count that is not a number
// starts again from 0.
void countToolUse(const QString &section, const QString &token);
