#pragma once

#include "core/dialogs/dialogbase.h"

class QPushButton;
class QTreeWidget;

// "Select Language": the Hunspell languages of "Spelling"/"HunLangList" (when none is
// stored, those of "Locales.txt" whose dictionaries are found), one row each with its
// locale, language and territory. The Options dialog shows it modally; OK hides it.
class dlgHunspellLanguage : public DialogBase {
    Q_OBJECT
public:
    dlgHunspellLanguage();

    QTreeWidget *lvwHunspellLangs = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdGetLangPack = nullptr; // "Add Language...": no action
    QPushButton *Command1 = nullptr;       // "Remove": no action

protected:
    void Form_Load() override;
};
