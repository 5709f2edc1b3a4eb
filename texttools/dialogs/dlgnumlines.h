#pragma once

#include "core/dialogs/base/dialogbase.h"
#include "core/powerbuttons/settingsstrings/settingnumbers.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class UpDown;

// "Line Numbering": the options of the line-numbering tool (liREN) with a live sample: two
// paragraphs wrapped at 19 and numbered by the engine itself. Remembered in the section
// "NumLines"; settings string "Start, Step, Every, IgnoreBlanks, Renumber, Pad, RangeRight".
// Always shown through ShowMe.
//
// Stored files rely on one inversion: the remembered value "RangeRight" holds the state of
// "Range left" ("True" means left), while the settings string's "RangeRight" means the
// right option.
class dlgNumLines : public DialogBase {
    Q_OBJECT
public:
    dlgNumLines();
    // The one instance of the run, loaded.
    static dlgNumLines &instance() { return single<dlgNumLines>(); }

    // The sample's font takes the name of the text view's font (its size stays), then the
    // dialog is shown modally.
    void ShowMe();
    // The sample box takes a copy of the font at 10 points.
    void fontChanged(const QFont &newFont);

    // What the line-numbering tool reads from the controls.
    struct Options {
        qint32 start = 1;
        qint32 step = 1;
        qint32 every = 1;
        bool numberBlankLines = false;
        bool renumber = true;
        bool pad = true;
        bool rangeRight = true;
    };
    Options options() const;

    // The start, the increment and the interval the spinners step and an action's settings
    // keep (the boxes themselves take any text).
    static constexpr NumberRange StartRange {1, 10000};
    static constexpr NumberRange StepRange {1, 100};
    static constexpr NumberRange EveryRange {1, 100};
    // The sample for the options: the two sample paragraphs wrapped at 19 by the engine and
    // numbered by it.
    static QString sample(const Options &options);

    QLineEdit *txtStart = nullptr;
    UpDown *VScroll2 = nullptr;
    QLineEdit *txtStep = nullptr;
    UpDown *VScroll1 = nullptr;
    QLineEdit *txtEvery = nullptr;
    UpDown *VScroll3 = nullptr;
    QCheckBox *chkIgnoreBlanks = nullptr;
    QCheckBox *chkPad = nullptr;
    std::array<QRadioButton *, 2> optRange;
    QCheckBox *chkRenumber = nullptr;
    QPlainTextEdit *txtSample = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void settingsRemember() override;
    void settingsApply(const CParams &params, const Apply &apply) override;
    void settingsWrite(SettingsStringWriter &settings) const override;
    void settingsRestore() override;
    void settingsShow() override { ShowMe(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chkPad_Click();
    void showSample();

    struct Remembered {
        bool renumber = true;
        QString start;
        QString step;
        QString every;
        bool ignoreBlanks = true;
        bool pad = true;
        bool rangeRight = true;
    } m_remembered;
};
