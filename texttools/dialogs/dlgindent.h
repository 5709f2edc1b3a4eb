#pragma once

#include "core/dialogs/base/dialogbase.h"
#include "core/powerbuttons/settingsstrings/settingnumbers.h"

#include <QStringList>

#include <array>

class QComboBox;
class QLineEdit;
class QRadioButton;
class UpDown;

// "Indent": the options of the indent and unindent tools: a tab, a number of spaces, or a
// text of the user's choice, with the 20 most recently used texts. Remembered in "Indent"
// and "Indent\TextMRU". Settings string: "Spaces=4, Text=>> , RadioButton=2".
class dlgIndent : public DialogBase {
    Q_OBJECT
public:
    static dlgIndent &instance() { return single<dlgIndent>(); }

    // What the indent and unindent tools read: the selected option (0 tab, 1 spaces,
    // 2 text, -1 none), the spaces text and the indent text.
    int selectedOption() const;
    QString spacesText() const;
    QString indentText() const;
    // The indent the options make: a tab, a run of spaces as many as the number of the
    // spaces box, the text of the list, or the empty text when no option is selected.
    QString indentString() const;
    // The recent texts, newest first.
    QStringList recentTexts() const;

    static constexpr int MaxRecent = 20;
    // The number of spaces the spinner steps and an action's settings keep.
    static constexpr NumberRange SpacesRange {1, 12};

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
    dlgIndent();

    void selectOption(int index);
    void addRecent(const QString &text);
    void setRecentTexts(const QStringList &items);

    std::array<QRadioButton *, 3> optTab {};
    QLineEdit *txtSpaces = nullptr;
    UpDown *VScroll1 = nullptr;
    QComboBox *cmbIndentText = nullptr;
    // Keeps the list's handlers quiet while the dialog fills it.
    bool m_loading = false;

    struct Remembered {
        int option = 0;
        QString spaces;
        QString text;
        QStringList recent;
    } m_remembered;
};
