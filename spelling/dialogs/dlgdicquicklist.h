#pragma once

#include "core/dialogs/base/dialogbase.h"

class QComboBox;
class QLabel;
class QPushButton;

// "Select dictionary": the quick list of check languages of the active provider, shown
// before a spelling or grammar check and when a PowerButton action of such a check is
// edited. The "Change" link opens the Options dialog on its Spelling tab (through
// SpellingOptionsHook) and abandons the choice.
class dlgDicQuickList : public DialogBase {
    Q_OBJECT
public:
    dlgDicQuickList();

    // Shows the list and returns the chosen language identifier (the line's item data), or
    // -2 when the user cancelled (Cancel, Esc, the close box or "Change"). currLangID -2
    // asks for no preselection; with the Word or Hunspell provider another number selects
    // its line. With flgSaveResult the choice is stored as "Spelling"/"LangID" (and a
    // Hunspell language's locale as "HunLocale", which it preselects). OK on an empty list
    // gives -1 ("language not set"). A failure is reported ("dlgDicQuickList",
    // "GetLangID") and gives 0.
    qint32 GetLangID(qint32 currLangID = 0, bool flgSaveResult = false);

protected:
    void onOK() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // getSettings edits the settings string "LangID=<identifier>".
    bool settingsApplyEmpty() const override { return true; }
    void settingsApply(const CParams &params, const Apply &apply) override;
    void settingsShow() override;
    void settingsWrite(SettingsStringWriter &settings) const override;

private:
    // Fills cmbQuickList with the provider's quick list (FillSpelling).
    void FillSpelling(qint32 provider);
    void labChange_Click();

    QComboBox *cmbQuickList = nullptr;
    QLabel *labProvider = nullptr;
    QLabel *labChange = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *imgBrowse = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    bool m_failed = false;
    qint32 m_preset = 0;
    qint32 m_result = 0;
};
