#pragma once

#include "core/dialogs/base/dialogbase.h"

#include <QStringList>

class QPushButton;
class QTreeWidget;

// "Select Language": the Hunspell languages of "Spelling"/"HunLangList" (when none is
// stored, those of "Locales.txt" whose dictionaries are installed), one row each with its
// locale, language and territory, ticked when the quick list offers it (every language until
// the user chooses). "Add Language..." ticks the selected row, "Remove" unticks it; OK
// stores the ticked languages as the quick list's ("HunQuickList") when the user changed
// the ticks, and hides; the close box and Esc store nothing. The Options dialog fills it (init) and shows it modally.
class dlgHunspellLanguage : public DialogBase {
    Q_OBJECT
public:
    dlgHunspellLanguage();

    // Fills the list from the settings.
    void init();

    QTreeWidget *lvwHunspellLangs = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdGetLangPack = nullptr; // "Add Language..."
    QPushButton *Command1 = nullptr;       // "Remove"

protected:
    void Form_Load() override;
    void onOK() override;

private:
    // Ticks or unticks the selected rows.
    void tickSelected(bool offered);
    // The locales of the ticked rows, in the list's order.
    QStringList tickedLocales() const;

    // The ticked locales as init showed them or OK last stored them: OK stores the quick
    // list only when the user changed the ticks.
    QStringList m_shownTicks;
};
