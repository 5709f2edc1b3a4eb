#pragma once

#include "core/dialogs/base/dialogbase.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class UpDown;

// "Choose PowerButton": the settings editor of the "pbPBT" action, which runs another
// PowerButton. The user steps to the number of a defined PowerButton other than the one
// being edited; the settings string is then "PowerButton=" and that number.
class dlgChoosePB : public DialogBase {
    Q_OBJECT
public:
    dlgChoosePB();

    // Opens at the number that sDetails names (1 when it names none from 1 to 8). OK
    // replaces sDetails by "PowerButton=" and the chosen number; Cancel (Esc, the close
    // box) leaves it. Returns sDetails.
    QString showDialog(QString &sDetails, int plThisButton);

    // The number shown, as the read-only box holds it.
    QString chosenNumber() const;

protected:
    void Form_Load() override;

private:
    void txtButtonNumber_Change();

    int m_thisButton = 0;
    QGroupBox *Frame1;
    QLineEdit *txtButtonNumber;
    UpDown *VScroll1;
    QLineEdit *txtName;
    QLabel *labAddToItself;
};
