#pragma once

#include "core/dialogs/base/dialogbase.h"

#include <QStringList>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Select Languages for Quick List": the languages Word has a spelling dictionary for
// ("Spelling"/"DictionaryList"), one row each with a tick for those in the Quick List
// ("Spelling"/"QuickList"), the switch to Word's own spelling dialogue
// ("Spelling"/"UseWordDialog") and "Update list...", which reads the languages from Word in
// the wizard dlgReadDicsProgress. The Options dialog calls init and shows it modally.
class dlgSpellLanguage : public DialogBase {
    Q_OBJECT
public:
    dlgSpellLanguage();

    // Fills the dialog from the settings.
    void init();
    // Asks Word for its languages and stores the dictionary list (the wizard's Next calls
    // it). False after a failure, which has been told.
    bool doGetDicListFromWord();

    // The working copies of "DictionaryList" and "QuickList".
    const QString &dictionaryList() const { return m_dictionaryList; }
    const QString &quickList() const { return m_quickList; }

    QTreeWidget *lvwDictionaries = nullptr; // columns "Dictionary" (own name), "Language"
    QLineEdit *txtFind = nullptr;
    QCheckBox *chkUseWordSpellingDialog = nullptr;
    QPushButton *cmdUpdate = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QPushButton *cmdHelp = nullptr;

protected:
    void onOK() override;
    bool keyPress(QWidget *control, int keyAscii) override;
    // The Find box has the focus from the showing on, and again at every activation (after
    // the wizard too).
    void showEvent(QShowEvent *event) override;
    void Form_Activate() override;

private:
    // Fills the list from the working copies; true when it has at least one row.
    bool fill();
    void saveSettings();
    QTreeWidgetItem *addListItem(const QString &text, const QString &language, qint32 tag, bool ticked);
    void getDicListFromWord();
    void lvwDictionaries_ItemClick(QTreeWidgetItem *item);
    void txtFind_Change();

    // The identifiers of the ticked rows, in the list's order.
    QStringList tickedIds() const;

    QString m_dictionaryList;
    QString m_quickList;
    // The ticked rows as the list was filled from the quick list: OK keeps the quick list
    // as it is (its order, identifiers without a row) when the user left the ticks alone.
    QStringList m_shownTicks;
    bool m_reading = false;
};
