/*
 * Translates Qt key presses into the program's key codes, shift-state masks and typed control
 * characters, following a US layout. keyCode tries keypad keys first, then letters, digits, digit
 * symbols typed with Shift, function keys, the symbol table and named keys, and gives 0 for
 * anything else. controlChar gives what Backspace, Tab, Enter and Escape type, and what Ctrl
 * without Alt types with other keys. The QKeyEvent overloads only take the key and modifiers from
 * the event.
 */
#include "core/platform/windows/keytranslation.h"

#include <QKeyEvent>

namespace KeyTranslation {

namespace {

// Symbol keys by their unshifted and shifted Qt keys (US layout).
struct SymbolKey {
    int plain;
    int shifted;
    int code;
};

// Each row holds the key Qt reports without Shift and with it, so ";" and ":" both give 186.
constexpr SymbolKey symbolKeys[] = {
    {Qt::Key_Semicolon, Qt::Key_Colon, 186},
    {Qt::Key_Equal, Qt::Key_Plus, 187},
    {Qt::Key_Comma, Qt::Key_Less, 188},
    {Qt::Key_Minus, Qt::Key_Underscore, 189},
    {Qt::Key_Period, Qt::Key_Greater, 190},
    {Qt::Key_Slash, Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, Qt::Key_QuoteDbl, 222},
};

// The shifted digits of a US layout, "!" on 1 to ")" on 0.
constexpr int shiftedDigits[10] = {
    Qt::Key_ParenRight, Qt::Key_Exclam, Qt::Key_At, Qt::Key_NumberSign, Qt::Key_Dollar,
    Qt::Key_Percent, Qt::Key_AsciiCircum, Qt::Key_Ampersand, Qt::Key_Asterisk, Qt::Key_ParenLeft,
};

} // namespace

int keyCode(int qtKey, bool keypad)
{
    // Qt reports keypad digits and operators with the same keys as the main block, so the keypad
    // flag is tested first: keypad 7 gives vbKeyNumpad0 + 7.
    if (keypad) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return vbKeyNumpad0 + (qtKey - Qt::Key_0);
        switch (qtKey) {
        case Qt::Key_Asterisk: return vbKeyMultiply;
        case Qt::Key_Plus: return vbKeyAdd;
        case Qt::Key_Minus: return vbKeySubtract;
        case Qt::Key_Period:
        case Qt::Key_Comma: return vbKeyDecimal;
        case Qt::Key_Slash: return vbKeyDivide;
        default: break; // Enter, arrows and the like as on the main block
        }
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return vbKeyA + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return vbKey0 + (qtKey - Qt::Key_0);
    // Qt reports the symbol Shift types, so "@" (Shift+2) gives vbKey0 + 2, and ")" at index 0
    // gives vbKey0.
    for (int d = 0; d < 10; ++d) {
        if (shiftedDigits[d] == qtKey)
            return vbKey0 + d;
    }
    // F1 to F24 are consecutive in Qt, so F5 gives vbKeyF1 + 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return vbKeyF1 + (qtKey - Qt::Key_F1);
    for (const SymbolKey &s : symbolKeys) {
        if (s.plain == qtKey || s.shifted == qtKey)
            return s.code;
    }
    switch (qtKey) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return vbKeyMenu;
    case Qt::Key_Pause: return vbKeyPause;
    case Qt::Key_CapsLock: return vbKeyCapital;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    case Qt::Key_Print: return 44;
    default: return 0;
    }
}

int shiftState(Qt::KeyboardModifiers modifiers)
{
    // Bits combine, so Shift+Ctrl gives vbShiftMask | vbCtrlMask; other modifiers are ignored.
    int s = 0;
    if (modifiers & Qt::ShiftModifier)
        s |= vbShiftMask;
    if (modifiers & Qt::ControlModifier)
        s |= vbCtrlMask;
    if (modifiers & Qt::AltModifier)
        s |= vbAltMask;
    return s;
}

int controlChar(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    // Keys that type a control character without Ctrl.
    switch (qtKey) {
    // Checked before the Ctrl/Alt test, so these type a character even with Alt; Ctrl turns
    // Backspace into 127, Tab into 0 and Enter into 10.
    case Qt::Key_Backspace: return ctrl ? 127 : 8;
    case Qt::Key_Tab: return ctrl ? 0 : 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return ctrl ? 10 : 13;
    case Qt::Key_Escape: return 27;
    default: break;
    }
    if (!ctrl || alt) // Ctrl+Alt is AltGr on many layouts: it types characters, not controls
        return 0;
    // Ctrl+A gives 1 up to Ctrl+Z 26, e.g. Ctrl+C gives 3; Qt reports the letter key the same with
    // or without Shift.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 1 + (qtKey - Qt::Key_A);
    switch (qtKey) {
    case Qt::Key_At:
    case Qt::Key_2: return 0; // Ctrl+@ would be NUL, which no handler can tell from "none"
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 27;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 28;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 29;
    case Qt::Key_AsciiCircum: return 30;
    case Qt::Key_Underscore: return 31;
    // For when Qt reports the unshifted key: Ctrl+Shift+6 gives 30 and Ctrl+Shift+Minus 31, as "^"
    // and "_" do; without Shift they give 0.
    case Qt::Key_6: return (modifiers & Qt::ShiftModifier) ? 30 : 0;
    case Qt::Key_Minus: return (modifiers & Qt::ShiftModifier) ? 31 : 0;
    default: return 0;
    }
}

int keyCode(const QKeyEvent &event)
{
    // The keypad flag comes from the event's modifiers, which splits one Qt key into a main-block
    // code and a keypad code.
    return keyCode(event.key(), event.modifiers() & Qt::KeypadModifier);
}

int shiftState(const QKeyEvent &event)
{
    return shiftState(event.modifiers());
}

int controlChar(const QKeyEvent &event)
{
    return controlChar(event.key(), event.modifiers());
}

} // namespace KeyTranslation
