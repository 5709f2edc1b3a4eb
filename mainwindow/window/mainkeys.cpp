#include "mainwindow/window/mainkeys.h"

#include "core/globals.h"
#include "core/mainwindowhost.h"
#include "core/platform/windows/keytranslation.h"
#include "core/platform/text/textview.h"
#include "mainwindow/powerbar/powerbuttonbar.h"
#include "mainwindow/window/maincommands.h"
#include "mainwindow/window/mainwindowhooks.h"
#include "mainwindow/window/windowicons.h"

#include <QKeyEvent>

using namespace KeyTranslation;

namespace {

constexpr int vbKeyD = vbKeyA + ('D' - 'A');
constexpr int vbKeyQ = vbKeyA + ('Q' - 'A');
constexpr int vbKeyW = vbKeyA + ('W' - 'A');
constexpr int vbKeyF3 = vbKeyF1 + 2;
constexpr int vbKeyF7 = vbKeyF1 + 6;

// The character a key types, 0 when it types none: a control character, or a printable
// character typed without Ctrl and Alt (Ctrl+Alt is AltGr on many layouts and types).
int typedCharacter(const QKeyEvent &event)
{
    if (const int control = controlChar(event))
        return control;
    const int shift = shiftState(event);
    const bool modified = (shift & (vbCtrlMask | vbAltMask)) != 0 && (shift & (vbCtrlMask | vbAltMask)) != (vbCtrlMask | vbAltMask);
    const QString text = event.text();
    if (modified || text.isEmpty() || !text.at(0).isPrint())
        return 0;
    return text.at(0).unicode();
}

// Keys pressed with Alt or Alt+Shift held (not the modifier keys themselves): none of them
// reaches the text view, which would type the letter or run a binding of its own.
bool isAltKey(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
        return false;
    default:
        break;
    }
    const int shift = shiftState(event);
    return shift == vbAltMask || shift == (vbAltMask | vbShiftMask);
}

} // namespace

MainKeys::MainKeys(MainCommands &commands, PowerButtonBar &powerBar, WindowIcons &icons, MainWindowHooks &hooks,
                   qint16 &keyShift)
    : m_commands(commands), m_powerBar(powerBar), m_icons(icons), m_hooks(hooks), m_keyShift(keyShift)
{
}

bool MainKeys::Form_KeyDown(int keyCode, int shift)
{
    m_keyShift = qint16(shift);
    ToolDespatcher &despatcher = m_commands.despatcher();
    // Alt+F1..F8 runs PowerButton 1..8, Alt+Shift+F1..F8 edits it.
    const int fkey = keyCode - vbKeyF1;
    if ((shift == vbAltMask || shift == (vbAltMask | vbShiftMask)) && fkey >= 0 && fkey < PowerButtonCount) {
        m_powerBar.altFunctionKey(fkey, shift == (vbAltMask | vbShiftMask));
        return true;
    }
    // The others leave the key to the text view, which has no use of its own for them: it
    // is used up here, so that Qt's text widget does not move the caret or type a letter.
    switch (keyCode) {
    case vbKeyUp:
    case vbKeyDown:
        if (shift != vbAltMask)
            return false;
        despatcher.dispatch(keyCode == vbKeyUp ? QStringLiteral("soNUP") : QStringLiteral("soNUD"));
        return true;
    case vbKeyF1:
        if (shift != 0)
            return false;
        m_icons.imgHelp_Click();
        return true;
    case vbKeyF3:
        if (shift != 0)
            return false;
        m_commands.search().findNext();
        return true;
    case vbKeyF7:
        if (!(shift & vbShiftMask))
            return false;
        despatcher.AltAction = true;
        despatcher.dispatch(QStringLiteral("chGRA"));
        return true;
    case vbKeyD:
        if (shift != vbAltMask)
            return false;
        m_commands.window().cmdClose_Click();
        return true;
    case vbKeyQ:
        if (shift != vbAltMask)
            return false;
        m_commands.window().cmdCancel_Click();
        return true;
    case vbKeyW:
        if (shift != vbAltMask)
            return false;
        if (wordwrap)
            wordwrap();
        return true;
    default:
        return false;
    }
}

bool MainKeys::txtText1_KeyDown(int keyCode, int shift)
{
    if (keyCode == vbKeySlash && shift == vbCtrlMask) {
        m_commands.keyboard().charInfoKey();
        return true;
    }
    return false;
}

bool MainKeys::Form_KeyPress(int keyAscii)
{
    // The paste guard: a refused Ctrl+V goes no further.
    return keyAscii == 22 && !m_commands.window().pasteAllowed();
}

bool MainKeys::txtText1_KeyPress(int keyAscii)
{
    setStatusLine(QString());
    ToolDespatcher &despatcher = m_commands.despatcher();
    KeyboardCommands &keyboard = m_commands.keyboard();
    TextView &view = m_commands.view();
    switch (keyAscii) {
    case 1: // Ctrl+A
        view.select(0, view.length());
        return true;
    case 3: // Ctrl+Shift+C; plain Ctrl+C is the view's copy
        if (m_keyShift != (vbCtrlMask | vbShiftMask))
            return false;
        m_commands.window().cmdClose_Click();
        return true;
    case 6: // Ctrl+F
        despatcher.dispatch(QStringLiteral("edSRC"));
        return true;
    case 8: // Ctrl+H; without Ctrl it is Backspace
        if (!(m_keyShift & vbCtrlMask))
            return false;
        despatcher.dispatch(QStringLiteral("edREP"));
        return true;
    case 15: // Ctrl+O
        m_icons.imgOptions_Click();
        return true;
    case 11: // Ctrl+K
        keyboard.doKBInitCaps();
        return true;
    case 21: // Ctrl+U
        keyboard.doKBUpperCase();
        return true;
    case 12: // Ctrl+L
        keyboard.doKBLowerCase();
        return true;
    case 18: // Ctrl+R: with nothing to repeat the key passes on
        return despatcher.repeatLastTool();
    case 19: // Ctrl+S
        keyboard.doKBSwopCase();
        return true;
    case 20: // Ctrl+T
        keyboard.doKBTranspose();
        return true;
    case 27: // Ctrl+[ and Esc
    case 29: // Ctrl+]
        keyboard.doKBMatchBracket();
        return true;
    case 25: // Ctrl+Y
        m_commands.window().cmdRedo_Click();
        return true;
    default:
        return false;
    }
}

bool MainKeys::textViewKeyPress(const QKeyEvent &event)
{
    const int code = keyCode(event);
    const int shift = shiftState(event);
    if (Form_KeyDown(code, shift))
        return true;
    if (txtText1_KeyDown(code, shift))
        return true;
    if (const int typed = typedCharacter(event)) {
        if (Form_KeyPress(typed))
            return true;
        if (txtText1_KeyPress(typed))
            return true;
    }
    return isAltKey(event);
}

bool MainKeys::windowKeyPress(const QKeyEvent &event)
{
    return Form_KeyDown(keyCode(event), shiftState(event));
}

void MainKeys::keyRelease(const QKeyEvent &event)
{
    m_keyShift = qint16(shiftState(event));
}
