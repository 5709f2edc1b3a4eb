/*
 * Asks for the number of a PowerButton from 1 to PowerButtonCount, using a read-only box stepped
 * by an UpDown control. Each number change shows that button's name. OK is enabled only when the
 * button has a name, the name is not the new-button name, and the number is not the button being
 * edited. showDialog takes the number from the "PowerButton" argument of the details, shows the
 * dialog modally and, on OK, replaces the details with "PowerButton=" and the chosen number.
 */
#include "powerbuttons/dialogs/dlgchoosepb.h"

#include "core/powerbuttons/buttons/cpowerbutton.h"
#include "core/dialogs/controls/updown.h"
#include "core/globals.h"
#include "core/modfactory.h"
#include "core/platform/vb/vbconvert.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

dlgChoosePB::dlgChoosePB() : DialogBase(QStringLiteral("dlgChoosePB"), QStringLiteral("Choose PowerButton"))
{
    Frame1 = new QGroupBox(QStringLiteral("Select"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));

    auto *numberLabel = new QLabel(QStringLiteral("PowerButton number:"), Frame1);
    txtButtonNumber = new QLineEdit(Frame1);
    txtButtonNumber->setObjectName(QStringLiteral("txtButtonNumber"));
    // Being read-only, the number changes only through the UpDown control or the code.
    txtButtonNumber->setReadOnly(true);
    txtButtonNumber->setMaximumWidth(48);
    VScroll1 = new UpDown(txtButtonNumber, 1, PowerButtonCount, Frame1);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    numberLabel->setBuddy(txtButtonNumber);

    auto *nameLabel = new QLabel(QStringLiteral("Name:"), Frame1);
    txtName = new QLineEdit(Frame1);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setReadOnly(true);
    nameLabel->setBuddy(txtName);

    labAddToItself = new QLabel(QStringLiteral("You cannot add a button to itself"), Frame1);
    labAddToItself->setObjectName(QStringLiteral("labAddToItself"));
    labAddToItself->setStyleSheet(QStringLiteral("color: #c00000"));
    QSizePolicy keepPlace = labAddToItself->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true); // the dialog does not jump when it shows
    labAddToItself->setSizePolicy(keepPlace);
    labAddToItself->setVisible(false);

    auto *grid = new QGridLayout(Frame1);
    auto *numberRow = new QHBoxLayout;
    numberRow->addWidget(txtButtonNumber);
    numberRow->addWidget(VScroll1);
    numberRow->addStretch();
    grid->addWidget(numberLabel, 0, 0);
    grid->addLayout(numberRow, 0, 1);
    grid->addWidget(nameLabel, 1, 0);
    grid->addWidget(txtName, 1, 1);
    grid->addWidget(labAddToItself, 2, 0, 1, 2);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(Frame1, 1);
    layout->addWidget(okCancelColumn());
    setMinimumWidth(360);

    connect(txtButtonNumber, &QLineEdit::textChanged, this,
            [this] { guarded("txtButtonNumber_Change", [this] { txtButtonNumber_Change(); }); });
}

void dlgChoosePB::Form_Load()
{
    // Every load resets the range and starts at button 1 with the dialog counted as cancelled.
    VScroll1->setRange(1, PowerButtonCount);
    txtButtonNumber->setText(QStringLiteral("1"));
    mflgCancel = true;
}

QString dlgChoosePB::chosenNumber() const
{
    return txtButtonNumber->text();
}

QString dlgChoosePB::showDialog(QString &sDetails, int plThisButton)
{
    ensureLoaded();
    m_thisButton = plThisButton;
    // The details string is parsed into named arguments, and only "PowerButton" is read.
    const CParamsPtr params = modFactory::NewParams(sDetails);
    txtButtonNumber->setText(QStringLiteral("1"));
    // The leading number of the value, halves to even; anything outside 1 to 8 stays 1.
    const double value = Vb::Val(params->arg(QStringLiteral("PowerButton")));
    // Magnitudes of 1e9 or more are not converted, so they stay 1 instead of reaching CLng. For
    // example, "PowerButton=2.5" gives 2, and "PowerButton=9" leaves 1.
    if (std::fabs(value) < 1e9) {
        const qint32 number = Vb::CLng(value);
        if (number >= 1 && number <= PowerButtonCount)
            txtButtonNumber->setText(QString::number(number));
    }
    // The name, OK and the warning follow the button being edited even when the number
    // stays the same as in the last showing.
    guarded("txtButtonNumber_Change", [this] { txtButtonNumber_Change(); });
    mflgCancel = true;
    showModal();
    if (!mflgCancel)
        sDetails = QStringLiteral("PowerButton=") + txtButtonNumber->text();
    return sDetails;
}

void dlgChoosePB::txtButtonNumber_Change()
{
    const int number = int(Vb::Val(txtButtonNumber->text()));
    // A number with no button gives a null pointer, and the name is then empty.
    const CPowerButtonPtr button = gPowerButtons.Item(number);
    const QString name = button ? button->Name() : QString();
    txtName->setText(name);
    const bool own = number == m_thisButton;
    // An empty name, the new-button name or the button's own number each disables OK.
    const bool enabled = !name.isEmpty() && name != CPowerButton::newButtonName() && !own;
    okButton()->setEnabled(enabled);
    // A number stepped with Up or Down keeps the focus in its box for the next step; Enter
    // there presses OK all the same.
    if (enabled && isVisible() && !VScroll1->isKeyStep())
        okButton()->setFocus();
    // The warning appears only for the button's own number. Its space is kept, so the layout does
    // not shift.
    labAddToItself->setVisible(own);
}
