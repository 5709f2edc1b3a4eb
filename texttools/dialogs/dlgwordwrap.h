#pragma once

#include "core/dialogs/base/dialogbase.h"
#include "core/powerbuttons/settingsstrings/settingnumbers.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class UpDown;

// "Word Wrap": the options of the word-wrap tool: the page width (12 to 255 characters),
// full justification, and a hanging indent of a tab or eight spaces. Remembered in
// "Wordwrap". Settings string: "Width=72, Justify=0, Hanging=1, Tab=True".
class dlgWordWrap : public DialogBase {
    Q_OBJECT
public:
    static dlgWordWrap &instance() { return single<dlgWordWrap>(); }

    // The page widths the dialog takes at OK (its value by the leading number) and an
    // action's settings keep.
    static constexpr NumberRange WidthRange {12, 255};

    // What the word-wrap tool reads.
    QString widthText() const;
    bool hanging() const;
    bool hangingWithTab() const;
    bool justify() const;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void onOK() override;

    void settingsRemember() override;
    void settingsApply(const CParams &params, const Apply &apply) override;
    void settingsWrite(SettingsStringWriter &settings) const override;
    void settingsRestore() override;

private:
    friend class DialogBase;
    dlgWordWrap();

    void setTab(bool tab);

    QLineEdit *txtWidth = nullptr;
    UpDown *VScroll1 = nullptr;
    QCheckBox *chkJustify = nullptr;
    QCheckBox *chkHanging = nullptr;
    QRadioButton *optTab1 = nullptr; // optTab(1) "&Tab"
    QRadioButton *optTab2 = nullptr; // optTab(2) "Eight &spaces"

    struct Remembered {
        bool justify = false;
        bool hanging = false;
        bool tab = true;
        qint32 width = 50;
    } m_remembered;
};
