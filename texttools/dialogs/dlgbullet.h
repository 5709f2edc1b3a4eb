#pragma once

#include "core/dialogs/base/dialogbase.h"
#include "core/powerbuttons/settingsstrings/settingnumbers.h"

#include <array>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class UpDown;

// "Bullet List Style": the options of the bullet-list tool (liBUL) with a live sample.
// Remembered in the section "BulletList"; settings string "Bullet, Tab, Spaces". Its cancel
// flag is set whenever it loads, so a showing ended by the close box counts as Cancel.
class dlgBullet : public DialogBase {
    Q_OBJECT
public:
    dlgBullet();
    // The one instance of the run, loaded.
    static dlgBullet &instance() { return single<dlgBullet>(); }

    // The bullet list and the sample box take a copy of the font at 10 points.
    void fontChanged(const QFont &newFont);

    // What the bullet-list tool reads from the controls.
    struct Options {
        QString bullet;
        bool tab = true;
        qint32 spaces = 0;
    };
    Options options() const;

    // The number of spaces the box takes (digits only, at most 12; 0 puts the item right
    // after the bullet) and an action's settings keep; the spinner steps from 1.
    static constexpr NumberRange SpacesRange {0, 12};
    // What the tool puts in front of every line: the bullet, then a tab or the spaces (a
    // count below 0 counts as 0, above 65,535 as 65,535).
    static QString prefix(const QString &bullet, bool tab, qint32 spaces);
    // The sample for the options: three list items indented by the engine with the prefix.
    static QString sample(const Options &options);

    QComboBox *cmbBulletChar;
    std::array<QRadioButton *, 2> optTab;
    QLineEdit *txtSpaces;
    UpDown *VScroll1;
    QPlainTextEdit *txtSample;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool keyDown(QWidget *control, int keyCode, int shift) override;
    void settingsRemember() override;
    void settingsApply(const CParams &params, const Apply &apply) override;
    void settingsWrite(SettingsStringWriter &settings) const override;
    void settingsRestore() override;

private:
    void txtSpaces_Change();
    void showSample();

    struct Remembered {
        QString bullet;
        bool tab = true;
        QString spaces;
    } m_remembered;
};
