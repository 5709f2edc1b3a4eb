#pragma once

#include <Qt>

class QKeyEvent;

// The program's key handlers speak the classic key codes: a key code per physical key
// (65 to 90 for letters, 112 for F1, 38 for the up arrow, 191 for "/"...), a shift state
// (1 Shift, 2 Ctrl, 4 Alt, added together) and, for a typed key, its control character
// (1 to 26 for Ctrl+A to Ctrl+Z, 27 for Esc and Ctrl+[, 8 Backspace, 13 Return...).
// They are all worked out here, from the Qt key and the modifiers only (never from the
// event's text, which depends on the input method). Symbol keys are those of a US layout.
namespace KeyTranslation {

enum VbKey {
    vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13, vbKeyShift = 16, vbKeyControl = 17,
    vbKeyMenu = 18, vbKeyPause = 19, vbKeyCapital = 20, vbKeyEscape = 27, vbKeySpace = 32,
    vbKeyPageUp = 33, vbKeyPageDown = 34, vbKeyEnd = 35, vbKeyHome = 36, vbKeyLeft = 37,
    vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40, vbKeyInsert = 45, vbKeyDelete = 46,
    vbKey0 = 48, vbKeyA = 65, vbKeyNumpad0 = 96, vbKeyMultiply = 106, vbKeyAdd = 107,
    vbKeySubtract = 109, vbKeyDecimal = 110, vbKeyDivide = 111, vbKeyF1 = 112,
    vbKeySlash = 191,
};

enum ShiftMask { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// The key code of a Qt key (0 when it has none). keypad: the key is on the number pad.
int keyCode(int qtKey, bool keypad = false);
// 1 Shift, 2 Ctrl, 4 Alt, added together.
int shiftState(Qt::KeyboardModifiers modifiers);
// The control character that a typed key gives (1 to 31, or 127 for Ctrl+Backspace),
// or 0 when the key types no control character.
int controlChar(int qtKey, Qt::KeyboardModifiers modifiers);

int keyCode(const QKeyEvent &event);
int shiftState(const QKeyEvent &event);
int controlChar(const QKeyEvent &event);

} // namespace KeyTranslation
