#pragma once

#include "core/dialogs/base/dialogbase.h"
#include "core/powerbuttons/settingsstrings/settingnumbers.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class UpDown;

// "Number List Style": the options of the numbered-list tool (liNUM) with a live sample.
// Remembered in the section "NumList"; settings string "Style, Start, Renumber, FollowChar,
// Tab, Spaces". The sample is the engine's own numbering of four list items, so it shows
// exactly what the tool writes.
class dlgNumberStyle : public DialogBase {
    Q_OBJECT
public:
    dlgNumberStyle();
    // The one instance of the run, loaded.
    static dlgNumberStyle &instance() { return single<dlgNumberStyle>(); }

    // The marker of one list number: the engine's formatter (texttools/engine/listnumbers.h).
    QString numlistFormatNumber(qint64 nNum, int lStyle, int lPunctuationStyle, bool flgTab, int lNumSpaces) const;
    // The sample box takes a copy of the font at 10 points.
    void fontChanged(const QFont &newFont);

    // What the numbered-list tool reads from the controls.
    struct Options {
        qint32 start = 1;
        qint32 style = 0;
        qint32 followChar = 0;
        bool tab = true;
        qint32 pad = 4;
        bool renumber = false;
    };
    Options options() const;

    // The start number and the pad width the spinners step and an action's settings keep
    // (the boxes take digits only, up to the maximum).
    static constexpr NumberRange StartRange {1, 999};
    static constexpr NumberRange PadRange {2, 12};
    // The sample for the options: four items (an outline of two items with two sub-items
    // for style 5) numbered by the engine.
    static QString sample(const Options &options);

    QComboBox *cmbStyle = nullptr;
    QLineEdit *txtStart = nullptr;
    UpDown *VScroll2 = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *cmbFollowChar = nullptr;
    std::array<QRadioButton *, 2> optTab;
    QLineEdit *txtSpaces = nullptr;
    UpDown *VScroll1 = nullptr;
    QCheckBox *chkRenumber = nullptr;
    QPlainTextEdit *txtSample = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void onOK() override;
    void settingsRemember() override;
    void settingsApply(const CParams &params, const Apply &apply) override;
    void settingsWrite(SettingsStringWriter &settings) const override;
    void settingsRestore() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cmbStyle_Click();
    void txtSpaces_Change();
    void txtStart_Change();
    void showSample();

    struct Remembered {
        int style = 0;
        QString start;
        bool renumber = false;
        int followChar = 0;
        bool tab = true;
        QString spaces;
    } m_remembered;
};
