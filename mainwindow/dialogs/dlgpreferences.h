#pragma once

#include "core/dialogs/base/dialogbase.h"

#include <QFont>
#include <QSet>
#include <QStringList>

#include <array>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

// "Options": the program's preferences in five tabs (Display, Extensions, General,
// Spelling, Updates), kept in the "Preferences" section of the settings store, its
// subsection "Preferences\UserFileExtensions" and "Spelling"/"Provider".
//
// The dialog is loaded at start-up (which sets optProp); its loading fills gTLDs. The main
// window calls init and shows it modally; the dictionary quick list opens it on its
// Spelling tab through showOnTab. Only Apply and OK write the store, and only what the user
// changed in the dialog: a value shown as it was loaded is no change (see SettingsStore), a
// display font is written only when the user chose another one, and the extension list is
// rewritten whole only when its entries changed; so what another program wrote meanwhile
// stays. Cancel loads the stored values again; the next init renews the working fonts and
// the font, provider and update controls.
class dlgPreferences : public DialogBase {
    Q_OBJECT
public:
    enum Tab { TabDisplay = 0, TabExtensions = 1, TabGeneral = 2, TabSpelling = 3, TabUpdates = 4 };

    dlgPreferences();

    // Prepares the font, provider and update controls for one opening.
    void init();
    // Selects the tab, prepares the dialog and shows it modally.
    void showOnTab(int tab);
    // Applies every preference and writes it to the store.
    void cmdApply_Click();
    // LoadableWindow: the loading steps again, and the provider that init shows (an
    // import while the dialog is shown).
    void reloadFromStore() override;

    // "Courier New 10 pt": the name, " Bold", " Italic", then the size rounded to a whole
    // number (halves to even) and " pt".
    static QString FontDescription(const QFont &font);

    // Whether ext is in lstExtensions, without regard to case.
    bool hasExtension(const QString &ext) const;
    // The working font (0 proportional, 1 fixed) that Apply puts into gFonts.
    const QFont &workingFont(int index) const { return m_workingFont.at(size_t(index)); }

    // Display
    QTabWidget *SSTab1 = nullptr;
    std::array<QLineEdit *, 2> txtFont {};
    std::array<QToolButton *, 2> Image1 {};
    std::array<QRadioButton *, 2> optProp {};
    QCheckBox *chkWordwrap = nullptr;
    // Extensions
    QLineEdit *txtExt = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdRemove = nullptr;
    QListWidget *lstExtensions = nullptr;
    std::array<QRadioButton *, 2> optTLDs {};
    // General
    QCheckBox *chkShowTips = nullptr;
    QCheckBox *chkSounds = nullptr;
    QPushButton *cmdExport = nullptr;
    QPushButton *cmdExportPB = nullptr;
    QPushButton *cmdImport = nullptr;
    // Spelling
    std::array<QRadioButton *, 4> optSpellingProvider {};
    QToolButton *imgBrowse = nullptr; // Microsoft Word languages
    QToolButton *Image2 = nullptr;    // Hunspell languages
    QToolButton *Image3 = nullptr;    // no action
    QToolButton *Image4 = nullptr;    // After the Deadline
    QToolButton *Image5 = nullptr;    // Ginger
    QToolButton *Image6 = nullptr;    // no action
    // Updates
    QCheckBox *chkUpdates = nullptr;
    QCheckBox *chkUsageStats = nullptr;
    QLabel *labLastCheck = nullptr;
    QPushButton *cmdCheckNow = nullptr;
    QPushButton *cmdViewStats = nullptr;
    // Below the tabs
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QPushButton *cmdApply = nullptr;
    QPushButton *cmdHelp = nullptr;

protected:
    void Form_Load() override;
    void onOK() override;
    void onCancel() override;
    bool keyPress(QWidget *control, int keyAscii) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeDisplayTab();
    QWidget *makeExtensionsTab();
    QWidget *makeGeneralTab();
    QWidget *makeSpellingTab();
    QWidget *makeUpdatesTab();
    QToolButton *makeImage(QWidget *parent, const QString &name, const QString &tooltip, QSize size);
    void drawPictures();
    void connectControls();

    void Image1_Click(int index);
    void txtExt_Change();
    void lstExtensions_Click();
    void cmdAdd_Click();
    void cmdRemove_Click();
    void imgBrowse_Click();
    void Image2_Click();
    // The buttons whose work is settings export and import, the update check and the
    // statistics viewer.
    void cmdExport_Click();
    void cmdExportPB_Click();
    void cmdImport_Click();
    void cmdCheckNow_Click();
    void cmdViewStats_Click();
    void focusExtensionBox();

    void showProvider();
    void showLastCheck();
    // The list in case-free order: the row where text belongs.
    int sortedRow(const QString &text) const;
    void insertExtension(const QString &text);
    void clearExtensions();

    // The fonts the user works on, and the fonts as the dialog took them from gFonts: Apply
    // writes a font's values only when the user chose another font.
    std::array<QFont, 2> m_workingFont;
    std::array<QFont, 2> m_takenFont;
    QButtonGroup *m_propGroup = nullptr;
    QButtonGroup *m_tldGroup = nullptr;
    QButtonGroup *m_providerGroup = nullptr;
    bool m_picturesDrawn = false;
    // lstExtensions' entries, case-folded, for the lookups of the text tools.
    QSet<QString> m_extensionKeys;
    // lstExtensions' entries as loaded or last written: Apply rewrites the stored list only
    // when the user changed them.
    QStringList m_writtenExtensions;
    QStringList extensions() const;
    // Takes the display fonts of gFonts as the working fonts.
    void takeFonts();
};
