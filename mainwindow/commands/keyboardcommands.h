#pragma once

#include <QString>

class TextView;
class ToolCommands;
class cTextMethods;
class cUndo;

// The small editing commands of the text view's keys, which work at the caret without the
// tool dispatcher (no usage counter rises, the last tool stays): case changes of the
// selection or of the character after the caret, transposing the two characters around the
// caret, bracket matching and the character information. A line break (CR LF) counts as one
// character wherever a command takes "one character", as the text view treats it.
class KeyboardCommands {
public:
    KeyboardCommands(TextView &view, cUndo &undo, const cTextMethods &engine, ToolCommands &tools);

    // Ctrl+U, Ctrl+L, Ctrl+S: the selection, or the character after the caret, to upper
    // case, lower case or swapped case; the caret ends after it. A selection of more than
    // three characters is one undo step.
    void doKBUpperCase();
    void doKBLowerCase();
    void doKBSwopCase();
    // Ctrl+K: initial capitals on the selection or the character after the caret.
    void doKBInitCaps();
    // Ctrl+T: swaps the characters before and after the caret; the caret ends after both.
    void doKBTranspose();
    // Ctrl+[, Ctrl+] and Esc: selects the bracket that matches the one at (or else just
    // before) the caret, or says there is none.
    void doKBMatchBracket();
    // Ctrl+/: the position, the character at the caret and its code, or the status line
    // "Not a valid character position" at the end of the text.
    void charInfoKey();
    void showCharInfo();

private:
    enum class Case { Upper, Lower, Swop };
    void changeCase(Case kind);
    void pushUndo();

    TextView &m_view;
    cUndo &m_undo;
    const cTextMethods &m_engine;
    ToolCommands &m_tools;
};
