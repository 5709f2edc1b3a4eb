#pragma once

#include <QFont>

#include <functional>

// Callees of the main window's keys and icons that other parts of the program install at
// start-up (the Options dialog, the option dialogs with a preview). An unset one does
// nothing; an unset option of the Options dialog reads the stored preference.
struct MainWindowHooks {
    // The Options icon and Ctrl+O: dlgPreferences.init, then the dialog shown modally.
    std::function<void()> showOptions;
    // The Options dialog's "Use Proportional font" option (optProp(0)): read and set.
    std::function<bool()> optionsUseProp;
    std::function<void(bool)> setOptionsUseProp;
    // The display font changed by the font toggle: fontChanged of the bullet list, number
    // list style and line numbering dialogs, so that their previews match.
    std::function<void(const QFont &)> fontToggleChanged;
};
