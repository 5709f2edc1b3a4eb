#pragma once

#include "core/powerbuttons/buttons/caction.h"
#include "core/powerbuttons/buttons/cpowerbutton.h"
#include "core/dialogs/base/dialogbase.h"

#include <QPair>
#include <QString>
#include <QVector>

class ElidedLabel;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Edit PowerButton n": the window in which the user defines one of the eight PowerButtons,
// its name, its icon and its ordered actions, each a tool with a dialog option and a
// settings string. It edits the button that gPowerButtons holds, in place: Apply and Save
// Changes write it to the store, Cancel (Esc, the close box) clears it and reads the stored
// definition back, Destroy replaces it by a new, undefined button.
class frmPowerButton : public DialogBase {
    Q_OBJECT
public:
    frmPowerButton();

    // The PowerButton bar's editor: prepares the window for the button index 0 to 7 and
    // shows it modally over owner.
    static void edit(int plButtonIndex, QWidget *owner = nullptr);

    // Prepares the window for the button numbered plButtonIndex + 1.
    void init(qint32 plButtonIndex);

    qint32 buttonNumber() const { return m_buttonNumber; }
    qint32 currentIndex() const { return m_currentIndex; }
    const CPowerButtonPtr &button() const { return m_button; }
    const CActionPtr &currentAction() const { return m_action; }

    // LoadableWindow: loaded again; shown, the window shows its button as the store now
    // holds it (the program reads the PowerButtons again after an import), from its first
    // action.
    void reloadFromStore() override;

protected:
    void Form_Load() override;
    // Save Changes.
    void onOK() override;
    // Cancel: the edits since the last Apply are dropped.
    void onCancel() override;
    // Alt+X destroys the button, Alt+I edits its icon.
    bool keyDown(QWidget *control, int keyCode, int shift) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowAction();
    void ShowIcon();
    void EnableControls(bool gotDialog, bool isPowerButtonTool);
    void enableNavigation();
    void StoreAction();
    bool ValidateAction();
    bool ValidateForm();
    qint32 selectedOption() const;

    void tvwTools_Click(QTreeWidgetItem *node);
    void optionClicked();
    void cmdSettings_Click();
    // Previous and next: the action shown is checked and stored, then the one at index shown.
    void moveTo(qint32 index);
    // The name in the box, trimmed, becomes the button's name (before the box is shown
    // again for another action).
    void keepTypedName();
    // Whether the button can take another action; a full button says so.
    bool roomForAction();
    void cmdAddAction_Click();
    enum class AddAt { Before, After, End };
    void mnuAdd_Click(AddAt where);
    void cmdDeleteAction_Click();
    void cmdApply_Click();
    void imgTrash_Click();
    void picIcon_Click();

    qint32 m_buttonNumber = 1;
    qint32 m_currentIndex = 1;
    CPowerButtonPtr m_button;
    // The button as a save would write it when the editor took it or last saved it: Apply
    // saves the button (whole) only when the user changed it, so that an unchanged button
    // never goes over what another program stored for it meanwhile.
    QVector<QPair<QString, QString>> m_savedForm;
    CActionPtr m_action;

    QTreeWidget *tvwTools = nullptr;
    QLineEdit *txtName = nullptr;
    QLabel *picIcon = nullptr;
    QLabel *imgTrash = nullptr;
    QGroupBox *Frame1 = nullptr;
    ElidedLabel *labTool = nullptr;
    ElidedLabel *labDetails = nullptr; // the whole settings string, shown cut to its room
    QPushButton *cmdLeft = nullptr;
    QPushButton *cmdRight = nullptr;
    QRadioButton *optPrompt = nullptr;
    QRadioButton *optCustom = nullptr;
    QRadioButton *optCurrent = nullptr;
    QButtonGroup *m_options = nullptr;
    QPushButton *cmdSettings = nullptr;
    QPushButton *cmdAddAction = nullptr;
    QPushButton *cmdDeleteAction = nullptr;
    QMenu *mnuAddAction = nullptr;
    QPushButton *cmdApply = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdHelp = nullptr;
};
