#pragma once

#include "core/dialogs/base/dialogbase.h"

class QComboBox;
class QFontComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

// "Choose Symbol": the character picker of the PowerButton icon editor. It shows the
// characters of a range in a font; a double click (or Select) adds the character under the
// cursor to the characters to use. The clipboard is never touched. The picker opens in the
// font kept in the settings ("CharPicker"/"Font"), and OK keeps the font it closed with
// there, so the caller reads back the font in which the symbol was picked.
class dlgCharPicker : public DialogBase {
    Q_OBJECT
public:
    dlgCharPicker();

    // The characters chosen, or the empty text when the user cancels.
    QString pick();
    // The font family the characters are shown in.
    const QString &fontFamily() const { return m_family; }

    static QString fontSection();
    static QString fontKey();

    // The ranges offered, as their names.
    static QStringList rangeNames();

protected:
    void Form_Load() override;
    void onOK() override;

private:
    void showFont(const QString &family);
    void fillGrid();
    void addCharacter(const QTableWidgetItem *item);

    QString m_family;
    bool m_settingFont = false;
    QFontComboBox *cboFont;
    QComboBox *cboRange;
    QTableWidget *grdChars;
    QLineEdit *txtChars;
    QPushButton *cmdSelect;
};
