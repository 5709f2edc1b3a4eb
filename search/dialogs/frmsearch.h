#pragma once

#include "core/dialogs/base/dialogbase.h"
#include "search/engine/searchhost.h"
#include "search/engine/searchsettings.h"

#include <array>

class OptionGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabBar;

// The Search & Replace dialog: the search text and the replacement with their histories,
// the mode's tab (simple, wildcard, regular expression), the options, and the buttons that
// run Find Next, Replace, Find All and Replace All through the search engine gSearch() on the
// main window's text view, which the dialog leaves open behind it. The lower part (special
// characters, wildcard position and number format) opens with More. The same window edits
// the settings string of a stored search action (getSettings).
//
// Its remembered values and histories are read when it loads and written when it unloads
// (SearchSettings). Controls carry their design names as objectNames; the position options
// are "optWildcardOptions(0)" to "optWildcardOptions(4)".
class frmSearch : public DialogBase {
    Q_OBJECT
public:
    frmSearch();
    ~frmSearch() override;

    // The dialog's one instance, loaded.
    static frmSearch &instance();

    // Shows the dialog modally as Search (false) or Search & Replace (true).
    void showDialog(bool flgReplace);
    // Opens the lower part when it is closed.
    void expandDialog();
    // Find Next with the dialog's current settings (also while the dialog is hidden: F3).
    void cmdSearch_Click();
    // Edits the settings string of a stored search (false) or replace (true) action: shows
    // the dialog filled from sDetails and gives back the edited string, or sDetails when
    // cancelled. The dialog's own values come back afterwards.
    QString getSettings(const QString &sDetails, bool flgReplace);

    // The direction choice the engine moves after a search.
    void setDirection(SearchDirection direction);

    // The search box's text, as other parts read and write it.
    QString searchText() const;
    void setSearchText(const QString &text);
    QString replaceText() const;
    QComboBox *cmbSearchText() const { return m_cmbSearchText; }
    QComboBox *cmbReplaceText() const { return m_cmbReplaceText; }
    QCheckBox *chkSpecialChars() const { return m_chkSpecialChars; }
    // The mode: 1 simple, 2 wildcard, 3 regular expression.
    int mode() const;
    // Whether the lower part is open (More's caption reads "Less").
    bool isExpanded() const;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool keyDown(QWidget *control, int keyCode, int shift) override;

    void settingsRemember() override;
    void settingsApply(const CParams &params, const Apply &apply) override;
    void settingsWrite(SettingsStringWriter &settings) const override;
    void settingsRestore() override;
    void settingsShow() override;
    // The separators stand in the lower part, which opens to show them.
    void settingsShowBox(QWidget *control) override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    // On activation the search box gets the focus, then the box used last gets it back.
    void Form_Activate() override;

private:
    // A text box's selection as saved when it last got or lost the focus.
    struct Caret {
        int start = 0;
        int length = 0;
    };
    // Everything a settings string covers, and the escape buttons' state (getSettings gives
    // them back).
    struct Snapshot {
        int tab = 0;
        QString find;
        QString replace;
        bool matchCase = false;
        bool wholeWords = false;
        bool specialChars = false;
        bool smartReplace = false;
        bool replaceAll = false;
        int direction = -1;
        int anchor = -1;
        QString decimalSep;
        QString groupingSep;
        bool escapesEnabled = false;
        bool expanded = false;
    };

    // The dialog's options as the engine takes them.
    struct Options {
        QString search;
        QString replacement;
        bool special = false;
        bool up = false;
        bool down = false;
        bool fromStart = false;
        bool matchCase = false;
        bool whole = false;
        bool smart = false;
        int anchor = -1;
        QString decimal;
        QString thousands;
    };

    void buildControls();
    // The start of every operation: the histories take the texts (unless the search box is
    // empty), then the options are read.
    Options startOperation();
    void cmdReplace_Click();
    void cmdReplaceAll_Click();
    void cmdMore_Click();
    void imgSwop_Click();
    void updateMRU();
    void arrangeControls();
    void restoreFocus();
    void insertAtCaret(const QString &escape);
    int getAnchor() const;
    void ConvertToRegExp();
    // Notes a text box as the last one used and saves its selection.
    void noteBox(QComboBox *box);
    // Notes the text box that has the focus, if one has it, and returns it: its selection is
    // the one to keep, since an access key or a click on a tab leaves the focus in it and no
    // focus event saves it.
    QComboBox *noteFocusedBox();
    // Gives the box the selection.
    static void selectIn(QComboBox *box, Caret caret);
    // The editor layout of getSettings (OK, Cancel, Replace All box) or the normal one.
    void setEditorLayout(bool editor);
    SearchSettings::Direction direction() const;
    void chooseDirection(SearchSettings::Direction direction);

    QTabBar *m_tabs = nullptr;
    QFrame *m_panel = nullptr;
    QLabel *m_label1 = nullptr;
    QComboBox *m_cmbSearchText = nullptr;
    QLabel *m_labReplace = nullptr;
    QComboBox *m_cmbReplaceText = nullptr;
    QLabel *m_imgSwop = nullptr;
    QGroupBox *m_frame1 = nullptr;
    OptionGroup *m_direction = nullptr; // optSrchDown, optSrchUp, optSrchFromStart
    QGroupBox *m_frame2 = nullptr;
    QCheckBox *m_chkMatchCase = nullptr;
    QCheckBox *m_chkSmart = nullptr;
    QCheckBox *m_chkWholeWord = nullptr;
    QPushButton *m_cmdSearch = nullptr;
    QPushButton *m_cmdReplace = nullptr;
    QPushButton *m_cmdReplaceAll = nullptr;
    QPushButton *m_cmdSearchHelp = nullptr;
    QPushButton *m_cmdMore = nullptr;
    QLabel *m_picMoreArrowDown = nullptr;
    QLabel *m_picMoreArrowUp = nullptr;
    QGroupBox *m_frame3 = nullptr;
    QCheckBox *m_chkSpecialChars = nullptr;
    std::array<QPushButton *, 5> m_escapes {}; // cmdTab, cmdNewline, cmdHex, cmdBackslash, cmdUnicode
    QGroupBox *m_fraWildcardPosition = nullptr;
    OptionGroup *m_position = nullptr; // optWildcardOptions(0 to 4)
    QGroupBox *m_frame4 = nullptr;
    QComboBox *m_cmbThousandsSep = nullptr;
    QComboBox *m_cmbDecimalSep = nullptr;
    QLabel *m_image1 = nullptr;
    QCheckBox *m_chkReplaceAll = nullptr;
    QPushButton *m_cmdOK = nullptr;
    QPushButton *m_cmdCancel = nullptr;

    // Focus bookkeeping: the box used last (true: the replace box) and each box's caret.
    bool m_replaceBoxLast = false;
    Caret m_searchCaret;
    Caret m_replaceCaret;
    // getSettings: the kind of action edited, and the values to give back.
    bool m_editReplace = false;
    Snapshot m_remembered;
};
