/*
 * Handles the About, Help and Options icons of the main window, and each click first clears the
 * status line. The Options click either opens the dialog through the window's hooks or, when the
 * dispatcher's AltAction is set, switches the display font. The font switch reads the current
 * choice from the Options dialog hook, or from the settings store when there is no hook. It then
 * sets the view's font and writes the opposite choice back to the dialog, the store and the
 * font-change hook.
 */
#include "mainwindow/window/windowicons.h"

#include "core/gen_procs.h"
#include "core/globals.h"
#include "core/mainwindowhost.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/vb/vbconvert.h"
#include "core/settings/preferencenames.h"
#include "core/settings/settingnames.h"
#include "mainwindow/commands/tooldespatcher.h"
#include "mainwindow/dialogs/frmabout.h"
#include "mainwindow/window/mainwindowhooks.h"

#include <QPlainTextEdit>

namespace {

const SettingNames::Section &kPreferences = PreferenceNames::section;
const QString &kFontUseProp = PreferenceNames::FontUseProp;

} // namespace

WindowIcons::WindowIcons(QWidget &window, QPlainTextEdit &edit, ToolDespatcher &despatcher, MainWindowHooks &hooks)
    : m_window(window), m_edit(edit), m_despatcher(despatcher), m_hooks(hooks)
{
}

void WindowIcons::imgAbout_Click()
{
    setStatusLine(QString());
    frmAbout::showAbout(&m_window);
}

void WindowIcons::imgHelp_Click()
{
    setStatusLine(QString());
    Gen_Procs::showHelpNotImplemented();
}

void WindowIcons::imgOptions_Click()
{
    setStatusLine(QString());
    if (!m_despatcher.AltAction) {
        // Without a showOptions hook the click does nothing.
        if (m_hooks.showOptions)
            m_hooks.showOptions();
    } else {
        toggleFont();
    }
}

void WindowIcons::toggleFont()
{
    // Without the Options dialog, its option is what start-up read into it.
    bool useProp = m_hooks.optionsUseProp
                       ? m_hooks.optionsUseProp()
                       : Vb::Val(Settings::get(kPreferences, kFontUseProp,
                                                             SettingNames::defaultText(kPreferences, kFontUseProp)))
                             == 1;
    // The font applied and the font later passed to fontToggleChanged are the same entry. For
    // example, a stored "1" gives the view gFonts[1], saves "0" and reports gFonts[1].
    m_edit.setFont(gFonts[useProp ? 1 : 0]);
    useProp = !useProp;
    if (m_hooks.setOptionsUseProp)
        m_hooks.setOptionsUseProp(useProp);
    Settings::save(kPreferences, kFontUseProp, useProp ? QStringLiteral("1") : QStringLiteral("0"));
    if (m_hooks.fontToggleChanged)
        m_hooks.fontToggleChanged(gFonts[useProp ? 0 : 1]);
}
