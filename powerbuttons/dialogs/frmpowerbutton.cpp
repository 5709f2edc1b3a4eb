/*
 * Edits one PowerButton: its name, its icon and its ordered list of actions, shown one at a time.
 * init takes the button from gPowerButtons, rereading it from storage when another program changed
 * it and creating it when absent, and records its stored form. The tool tree, the option buttons
 * and the settings label then edit m_action, the action at the 1-based position m_currentIndex.
 * Moving to another action or adding one first validates the shown action and copies the controls
 * back into it. Apply saves only when the stored form differs from the one last saved; Cancel
 * rereads the button from storage; the trash replaces it with an empty button.
 */
#include "powerbuttons/dialogs/frmpowerbutton.h"

#include "core/powerbuttons/storage/cpowerbuttonmethods.h"
#include "core/gen_procs.h"
#include "core/dialogs/longtext/elidedlabel.h"
#include "core/globals.h"
#include "core/modfactory.h"
#include "core/platform/windows/keytranslation.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/windows/twips.h"
#include "core/powerbuttons/face/powerbuttonface.h"
#include "powerbuttons/dialogs/actionsettingseditors.h"
#include "powerbuttons/dialogs/dlgediticon.h"
#include "powerbuttons/engine/circularreference.h"
#include "search/engine/csearch.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The token of the tool that runs another PowerButton. Its action is always given custom settings,
// and ValidateAction checks it for circular references.
const QString kPBTool = QStringLiteral("pbPBT");
const QString kCrLf = QStringLiteral("\r\n");

// The text without the blanks around it.
QString trimBlanks(const QString &text)
{
    // Only spaces are removed, not tabs or other whitespace. For example, "  Mail " becomes
    // "Mail".
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// What the editor calls the action's tool: its name, or for a stored token that the tool
// catalogue lacks, that token.
QString toolCaption(const CAction &action)
{
    if (!action.UnknownToken().isEmpty())
        return QStringLiteral("(unknown tool ") + action.UnknownToken() + QLatin1Char(')');
    // An action with no tool gives an empty caption.
    return action.Tool() ? action.Tool()->Name() : QString();
}

// A label of a stored text (a tool's name, an action's settings string), which may be of any
// length: it shows what its room holds, the whole text in its tool tip.
ElidedLabel *sunkenLabel(QWidget *parent, const char *name, int lines)
{
    // Styled like a read-only text box: a sunken panel on the Base background.
    auto *label = new ElidedLabel(parent, lines);
    label->setObjectName(QLatin1String(name));
    label->setFrameShape(QFrame::StyledPanel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Base);
    return label;
}

QPushButton *commandButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // With auto-default off, Enter does not press whichever command button has the focus. Only
    // Save Changes is the default button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

frmPowerButton::frmPowerButton() : DialogBase(QStringLiteral("frmPowerButton"), QStringLiteral("Edit PowerButton"))
{
    tvwTools = new QTreeWidget(this);
    tvwTools->setObjectName(QStringLiteral("tvwTools"));
    tvwTools->setHeaderHidden(true);
    tvwTools->setColumnCount(1);
    tvwTools->setMinimumWidth(190);

    auto *nameLabel = new QLabel(QStringLiteral("Enter a name for your PowerButton:"), this);
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    nameLabel->setBuddy(txtName);

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setFixedSize(Twips::toPixelsRounded(PowerButtonFace::WidthTwips),
                          Twips::toPixelsRounded(PowerButtonFace::HeightTwips));
    picIcon->setToolTip(QStringLiteral("Click to edit icon (Alt-I)"));
    picIcon->setCursor(Qt::PointingHandCursor);
    imgTrash = new QLabel(this);
    imgTrash->setObjectName(QStringLiteral("imgTrash"));
    imgTrash->setPixmap(style()->standardIcon(QStyle::SP_TrashIcon).pixmap(24));
    imgTrash->setToolTip(QStringLiteral("Destroy this PowerButton and Exit (Alt-X)"));
    imgTrash->setCursor(Qt::PointingHandCursor);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    labTool = sunkenLabel(Frame1, "labTool", 1);
    labDetails = sunkenLabel(Frame1, "labDetails", 3);
    labDetails->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdLeft = commandButton(Frame1, "cmdLeft", QStringLiteral("&<<"));
    cmdLeft->setToolTip(QStringLiteral("Previous Action"));
    cmdRight = commandButton(Frame1, "cmdRight", QStringLiteral("&>>"));
    cmdRight->setToolTip(QStringLiteral("Next Action"));
    for (QPushButton *b : {cmdLeft, cmdRight})
        b->setMaximumWidth(40);
    optPrompt = new QRadioButton(QStringLiteral("&Prompt for settings"), Frame1);
    optPrompt->setObjectName(QStringLiteral("optPrompt"));
    optCustom = new QRadioButton(QStringLiteral("&Custom settings:"), Frame1);
    optCustom->setObjectName(QStringLiteral("optCustom"));
    optCurrent = new QRadioButton(QStringLiteral("&Use current settings"), Frame1);
    optCurrent->setObjectName(QStringLiteral("optCurrent"));
    // Groups the three options so that exactly one of them is checked.
    m_options = new QButtonGroup(this);
    m_options->addButton(optPrompt);
    m_options->addButton(optCustom);
    m_options->addButton(optCurrent);
    optPrompt->setChecked(true);
    cmdSettings = commandButton(Frame1, "cmdSettings", QStringLiteral("&Settings..."));
    cmdAddAction = commandButton(Frame1, "cmdAddAction", QStringLiteral("&Add Action"));
    cmdDeleteAction = commandButton(Frame1, "cmdDeleteAction", QStringLiteral("&Delete Action"));

    // The menu is not attached to any button: cmdAddAction_Click pops it up once the shown action
    // passes validation.
    mnuAddAction = new QMenu(QStringLiteral("Add Menu"), this);
    mnuAddAction->setObjectName(QStringLiteral("mnuAddAction"));
    QAction *before = mnuAddAction->addAction(QStringLiteral("Add before"));
    before->setObjectName(QStringLiteral("mnuAddBefore"));
    QAction *after = mnuAddAction->addAction(QStringLiteral("Add after"));
    after->setObjectName(QStringLiteral("mnuAddAfter"));
    QAction *atEnd = mnuAddAction->addAction(QStringLiteral("Add at end"));
    atEnd->setObjectName(QStringLiteral("mnuAddAtEnd"));

    cmdHelp = commandButton(this, "cmdHelp", QStringLiteral("Help"));
    cmdApply = commandButton(this, "cmdApply", QStringLiteral("Apply"));
    cmdOK = commandButton(this, "cmdOK", QStringLiteral("Save Changes"));
    cmdOK->setDefault(true);
    cmdCancel = commandButton(this, "cmdCancel", QStringLiteral("Cancel"));

    // The action frame.
    auto *toolRow = new QHBoxLayout;
    toolRow->addWidget(labTool, 1);
    toolRow->addWidget(cmdLeft);
    toolRow->addWidget(cmdRight);
    auto *customRow = new QHBoxLayout;
    customRow->addWidget(optCustom);
    customRow->addStretch();
    customRow->addWidget(cmdSettings);
    auto *actionRow = new QHBoxLayout;
    actionRow->addWidget(cmdAddAction);
    actionRow->addWidget(cmdDeleteAction);
    actionRow->addStretch();
    auto *frame = new QVBoxLayout(Frame1);
    frame->addLayout(toolRow);
    frame->addWidget(optPrompt);
    frame->addLayout(customRow);
    // The settings take the room the window has to spare: a larger window shows more of them.
    frame->addWidget(labDetails, 1);
    frame->addWidget(optCurrent);
    frame->addLayout(actionRow);

    auto *nameRow = new QGridLayout;
    nameRow->addWidget(nameLabel, 0, 0);
    nameRow->addWidget(txtName, 1, 0);
    nameRow->addWidget(picIcon, 0, 1, 2, 1, Qt::AlignCenter);
    nameRow->addWidget(imgTrash, 0, 2, 2, 1, Qt::AlignCenter);
    nameRow->setColumnStretch(0, 1);

    auto *right = new QVBoxLayout;
    right->addLayout(nameRow);
    right->addWidget(Frame1, 1);

    auto *top = new QHBoxLayout;
    top->addWidget(tvwTools);
    top->addLayout(right, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(cmdHelp);
    bottom->addStretch();
    bottom->addWidget(cmdApply);
    bottom->addWidget(cmdOK);
    bottom->addWidget(cmdCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
    resize(620, 400);

    connect(tvwTools, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *node) { guarded("tvwTools_Click", [this, node] { tvwTools_Click(node); }); });
    // Activation (Enter or a double-click) chooses a tool just as a click does.
    connect(tvwTools, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *node) { guarded("tvwTools_Click", [this, node] { tvwTools_Click(node); }); });
    for (QRadioButton *option : {optPrompt, optCustom, optCurrent}) {
        // Only the option that turns on runs the handler, so a change of option runs it once
        // instead of twice.
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                guarded("optOption_Click", [this] { optionClicked(); });
        });
    }
    connect(cmdSettings, &QPushButton::clicked, this, [this] { guarded("cmdSettings_Click", [this] { cmdSettings_Click(); }); });
    // enableNavigation enables these arrows only while a neighbour exists, so the index passed
    // stays within 1..Count.
    connect(cmdLeft, &QPushButton::clicked, this, [this] { guarded("cmdLeft_Click", [this] { moveTo(m_currentIndex - 1); }); });
    connect(cmdRight, &QPushButton::clicked, this, [this] { guarded("cmdRight_Click", [this] { moveTo(m_currentIndex + 1); }); });
    connect(cmdAddAction, &QPushButton::clicked, this,
            [this] { guarded("cmdAddAction_Click", [this] { cmdAddAction_Click(); }); });
    connect(before, &QAction::triggered, this, [this] { guarded("mnuAddBefore_Click", [this] { mnuAdd_Click(AddAt::Before); }); });
    connect(after, &QAction::triggered, this, [this] { guarded("mnuAddAfter_Click", [this] { mnuAdd_Click(AddAt::After); }); });
    connect(atEnd, &QAction::triggered, this, [this] { guarded("mnuAddAtEnd_Click", [this] { mnuAdd_Click(AddAt::End); }); });
    connect(cmdDeleteAction, &QPushButton::clicked, this,
            [this] { guarded("cmdDeleteAction_Click", [this] { cmdDeleteAction_Click(); }); });
    connect(cmdApply, &QPushButton::clicked, this, [this] { guarded("cmdApply_Click", [this] { cmdApply_Click(); }); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { guarded("cmdOK_Click", [this] { onOK(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { guarded("cmdHelp_Click", [] { Gen_Procs::showHelpNotImplemented(); }); });
    // picIcon and imgTrash are labels, so their clicks come through eventFilter; txtName is
    // filtered for its focus handling.
    for (QWidget *w : {static_cast<QWidget *>(picIcon), static_cast<QWidget *>(imgTrash), static_cast<QWidget *>(txtName)})
        w->installEventFilter(this);
}

void frmPowerButton::edit(int plButtonIndex, QWidget *owner)
{
    // One shared window serves every button.
    frmPowerButton &form = DialogBase::single<frmPowerButton>();
    bool ready = false;
    form.guarded("init", [&form, &ready, plButtonIndex] {
        form.init(plButtonIndex);
        ready = true;
    });
    // ready is set only when init runs to its end inside guarded. Otherwise the window stays
    // hidden.
    if (ready) {
        // The name first: the placeholder comes selected, so typing replaces it.
        form.txtName->setFocus();
        form.showModal(owner);
    }
}

void frmPowerButton::Form_Load()
{
    // As a newly created window: prompt for settings selected, the tree built anew.
    optPrompt->setChecked(true);
    tvwTools->clear();
    QTreeWidgetItem *group = nullptr;
    QSet<QString> tokens;
    for (const CToolPtr &tool : gTools.items()) {
        if (!tool)
            continue;
        // A ">" token starts a group: the tools after it become its children until the next ">".
        if (tool->Token() == QLatin1String(">")) {
            group = new QTreeWidgetItem(tvwTools, {tool->Name()});
            group->setData(0, Qt::UserRole, tool->Name());
        } else if (tool->Name() != QLatin1String("NULL") && group && !tokens.contains(tool->Token())) {
            // A tool before the first group, or a second tool with the same token, is left out.
            tokens.insert(tool->Token());
            auto *node = new QTreeWidgetItem(group, {tool->Name()});
            node->setData(0, Qt::UserRole, tool->Token());
            node->setToolTip(0, tool->Tooltip());
        }
    }
    // Only the first group opens expanded.
    if (QTreeWidgetItem *first = tvwTools->topLevelItem(0))
        first->setExpanded(true);
    gSearch();
}

void frmPowerButton::reloadFromStore()
{
    DialogBase::reloadFromStore();
    // A visible editor is reinitialised from the reloaded button, which shows the first action
    // again. init takes a 0-based index, hence the - 1.
    if (isLoadedWindow() && isVisible() && m_button)
        guarded("init", [this] { init(m_buttonNumber - 1); });
}

void frmPowerButton::init(qint32 plButtonIndex)
{
    // init takes a 0-based index and the store counts from 1. Worked example: an index of 0 edits
    // button 1, titled "Edit PowerButton 1", starting at its first action.
    m_buttonNumber = plButtonIndex + 1;
    m_currentIndex = 1;
    setWindowTitle(QStringLiteral("Edit PowerButton ") + QString::number(m_buttonNumber));
    m_button = gPowerButtons.Item(m_buttonNumber);
    if (m_button && gPBMethods.changedElsewhere(m_buttonNumber)) {
        // Another program changed the settings since the button was read: the editor shows
        // the button as the file holds it, so that a save writes the user's changes to it.
        m_button->Clear();
        gPBMethods.ReadPBSettings(*m_button, m_buttonNumber);
    }
    if (!m_button) {
        m_button = std::make_shared<CPowerButton>();
        gPBMethods.ReadPBSettings(*m_button, m_buttonNumber);
        gPowerButtons.Add(m_button, m_buttonNumber);
    }
    // An empty button gets one blank action, so there is always a current action to show.
    m_action = m_button->Item(1);
    if (m_button->Count() == 0) {
        m_action = std::make_shared<CAction>();
        m_button->Add(m_action);
    }
    // The baseline that Apply compares against, so an unchanged button is not written.
    m_savedForm = CPowerButtonMethods::storedForm(*m_button);
    ShowAction();
    ShowIcon();
}

void frmPowerButton::ShowAction()
{
    // Cleared and disabled first: an action with no tool leaves these empty, with only the
    // navigation enabled.
    labDetails->clear();
    labTool->clear();
    EnableControls(false, false);
    txtName->setText(m_button->Name());
    // For example, "Action 2 of 3". With no current action the title reads "Action 1 of 1".
    Frame1->setTitle(Gen_Procs::fnMsg(QStringLiteral(" Action %0 of %1"),
                                      m_action ? QStringList {QString::number(m_currentIndex), QString::number(m_button->Count())}
                                               : QStringList {QStringLiteral("1"), QStringLiteral("1")}));
    if (m_action && m_action->Tool()) {
        const CToolPtr &tool = m_action->Tool();
        labTool->setText(toolCaption(*m_action));
        labDetails->setText(m_action->Details());
        switch (m_action->DlgOption()) {
        case CAction::dlgPrompt:
            optPrompt->setChecked(true);
            break;
        case CAction::dlgCustom:
            optCustom->setChecked(true);
            break;
        case CAction::dlgCurrent:
            optCurrent->setChecked(true);
            break;
        default:
            break; // an unknown option leaves the selection as it is
        }
        EnableControls(tool->gotDialog(), tool->Token() == kPBTool);
    }
    enableNavigation();
}

void frmPowerButton::enableNavigation()
{
    // Worked example: with 3 actions at index 3, the left arrow is on and the right arrow off.
    // Delete needs at least two actions.
    cmdLeft->setEnabled(m_currentIndex > 1);
    cmdRight->setEnabled(m_currentIndex < m_button->Count());
    cmdDeleteAction->setEnabled(m_button->Count() >= 2);
}

void frmPowerButton::EnableControls(bool gotDialog, bool isPowerButtonTool)
{
    enableNavigation();
    optPrompt->setEnabled(gotDialog);
    optCustom->setEnabled(gotDialog);
    optCurrent->setEnabled(gotDialog);
    // The PowerButton tool runs with custom settings only. Checking optCustom here fires
    // optionClicked, and the line below then sets Settings again.
    if (isPowerButtonTool) {
        optCurrent->setEnabled(false);
        optPrompt->setEnabled(false);
        optCustom->setEnabled(true);
        optCustom->setChecked(true);
    }
    // Settings edits the custom settings of a tool with an option dialog only.
    cmdSettings->setEnabled(gotDialog && optCustom->isChecked());
}

void frmPowerButton::optionClicked()
{
    // Enables Settings whenever custom is chosen.
    cmdSettings->setEnabled(optCustom->isChecked());
}

qint32 frmPowerButton::selectedOption() const
{
    if (optPrompt->isChecked())
        return CAction::dlgPrompt;
    if (optCurrent->isChecked())
        return CAction::dlgCurrent;
    if (optCustom->isChecked())
        return CAction::dlgCustom;
    // -1 when no option is checked; StoreAction then keeps the action's stored option.
    return -1;
}

void frmPowerButton::StoreAction()
{
    // An action whose tool the catalogue lacks keeps its settings and option as stored.
    if (!m_action || !m_action->UnknownToken().isEmpty())
        return;
    // The label's text is the action's settings string.
    m_action->setDetails(labDetails->text());
    const qint32 option = selectedOption();
    if (option >= 0)
        m_action->setDlgOption(option);
}

bool frmPowerButton::ValidateAction()
{
    if (!m_action || !m_action->Tool()) {
        msgBox(QStringLiteral("Please select a tool from the toolbox on the left"), Msg::Buttons::OK, Msg::Icon::Exclamation);
        return false;
    }
    const CToolPtr &tool = m_action->Tool();
    // Custom settings are required only when the tool has an option dialog and the settings string
    // is still empty.
    if (m_action->DlgOption() == CAction::dlgCustom && labDetails->text().isEmpty() && tool->gotDialog()) {
        msgBox(QStringLiteral("Please choose your custom settings"), Msg::Buttons::OK, Msg::Icon::Exclamation);
        return false;
    }
    if (tool->Token() != kPBTool)
        return true;

    // The target is the number that follows "PowerButton=" in the settings. The message template
    // passed with it gives %0 as the target and %1 as this button. For example, "PowerButton=3" on
    // button 5 gives the target "3".
    const QString target = modFactory::NewParams(labDetails->text())->arg(QStringLiteral("PowerButton"));
    const QString message = Gen_Procs::fnMsg(
        QStringLiteral("You cannot add PowerButton %0 to this PowerButton, because it contains a reference to this one.")
            + kCrLf + kCrLf + QStringLiteral("This is PowerButton %1"),
        {target, QString::number(m_buttonNumber)});
    const CircularReference::Result check = CircularReference::check(target, m_buttonNumber, message);
    switch (check.kind) {
    case CircularReference::Result::None:
        return true;
    case CircularReference::Result::Cycle:
        // A cycle is reported under the "Circular reference!" title, with a request to resolve it.
        msgBox(check.message + QLatin1Char('.') + kCrLf + kCrLf + QStringLiteral("Please resolve this problem and try again."),
               Msg::Buttons::OK, Msg::Icon::Exclamation, QStringLiteral("Circular reference!"));
        return false;
    case CircularReference::Result::NoSuchButton:
        msgBox(check.message, Msg::Buttons::OK, Msg::Icon::Exclamation);
        return false;
    }
    // Any other result is refused.
    return false;
}

bool frmPowerButton::ValidateForm()
{
    const QString name = trimBlanks(txtName->text());
    // The placeholder name given to a new button is refused like an empty one.
    if (name.isEmpty() || name == CPowerButton::newButtonName()) {
        msgBox(QStringLiteral("Please enter a name for this button"), Msg::Buttons::OK, Msg::Icon::Exclamation);
        txtName->setFocus();
        return false;
    }
    // The trimmed name goes into the button before the action is checked, even when that check
    // then fails.
    m_button->setName(name);
    return ValidateAction();
}

void frmPowerButton::tvwTools_Click(QTreeWidgetItem *node)
{
    // Group nodes have no parent and choose nothing, and a blank action is required.
    if (!node || !node->parent() || !m_action)
        return;
    if (node->text(0) == labTool->text())
        return;
    // Replacing a tool the action already has needs the user's confirmation; a blank action takes
    // the new tool directly.
    if (!labTool->text().isEmpty()) {
        const QString question = Gen_Procs::fnMsg(QStringLiteral("Replace '%0' with '%1' in Action %2?"),
                                                  {labTool->text(), node->text(0), QString::number(m_currentIndex)});
        if (msgBox(question, Msg::Buttons::YesNo, Msg::Icon::Question) != Msg::Answer::Yes)
            return;
    }
    const QString token = node->data(0, Qt::UserRole).toString();
    const CToolPtr tool = gTools.Item(token);
    if (!tool)
        return;
    labTool->setText(node->text(0));
    // A new tool starts with empty settings: m_action->init below also resets the action's
    // settings string.
    labDetails->clear();
    cmdAddAction->setEnabled(true);
    cmdApply->setEnabled(true);
    const bool isPowerButtonTool = tool->Token() == kPBTool;
    EnableControls(tool->gotDialog(), isPowerButtonTool);
    // A tool with an option dialog starts with the option -1 (the option buttons decide
    // when the action is stored).
    m_action->init(tool, tool->gotDialog() ? -1 : 0, QString());
    if (isPowerButtonTool)
        m_action->setDlgOption(CAction::dlgCustom);
}

void frmPowerButton::cmdSettings_Click()
{
    if (!m_action || !m_action->Tool())
        return;
    // Held in a local so that the comparison below can tell whether m_action was replaced while
    // the editor was open.
    const CActionPtr action = m_action;
    const QString details = ActionSettingsEditors::edit(action->Tool()->Token(), action->Details(), m_buttonNumber);
    // An import made meanwhile (from the language list, through the Options dialog) has
    // given the window the imported button: the action edited is no longer there.
    if (m_action != action)
        return;
    m_action->setDetails(details);
    labDetails->setText(details);
}

void frmPowerButton::keepTypedName()
{
    // Keeps the typed name in the button, because ShowAction reloads txtName from the button.
    m_button->setName(trimBlanks(txtName->text()));
}

void frmPowerButton::moveTo(qint32 index)
{
    // The order is: validate the shown action, copy the controls into it, keep the name, and only
    // then change the index.
    if (!ValidateAction())
        return;
    StoreAction();
    keepTypedName();
    m_currentIndex = index;
    m_action = m_button->Item(m_currentIndex);
    ShowAction();
}

bool frmPowerButton::roomForAction()
{
    // When makeRoomForAction reports false, the button already holds CPowerButton::MaxActions
    // actions.
    if (m_button->makeRoomForAction())
        return true;
    msgBox(Gen_Procs::fnMsg(QStringLiteral("PowerButton %0 '%1' has %2 actions, as many as a PowerButton holds: "
                                           "delete an action before you add another"),
                            {QString::number(m_buttonNumber), m_button->Name(), QString::number(CPowerButton::MaxActions)}),
           Msg::Buttons::OK, Msg::Icon::Exclamation);
    return false;
}

void frmPowerButton::cmdAddAction_Click()
{
    keepTypedName();
    // Unlike moveTo, this stores before validating, so the check sees the option and settings in
    // the controls.
    StoreAction();
    if (!ValidateAction())
        return;
    ShowAction();
    if (!roomForAction())
        return;
    // The menu opens above the button.
    const QPoint at = cmdAddAction->mapToGlobal(QPoint(0, -mnuAddAction->sizeHint().height()));
    mnuAddAction->popup(at);
}

void frmPowerButton::mnuAdd_Click(AddAt where)
{
    // Checked again at the moment of adding, as well as before the menu opened.
    if (!roomForAction())
        return;
    auto action = std::make_shared<CAction>();
    // The index is updated to point at the new action. It stays the same for Before, goes up by
    // one for After (index 2 becomes 3), and becomes the count for End.
    switch (where) {
    case AddAt::Before:
        m_button->Add(action, std::nullopt, m_currentIndex);
        break;
    case AddAt::After:
        m_button->Add(action, std::nullopt, std::nullopt, m_currentIndex);
        ++m_currentIndex;
        break;
    case AddAt::End:
        m_button->Add(action);
        m_currentIndex = m_button->Count();
        break;
    }
    m_action = action;
    ShowAction();
}

void frmPowerButton::cmdDeleteAction_Click()
{
    if (!m_action)
        return;
    // Only an action with a tool asks for confirmation.
    if (m_action->Tool()) {
        const QString question = Gen_Procs::fnMsg(QStringLiteral("Do you want to delete action '%0'?"), {toolCaption(*m_action)});
        if (msgBox(question, Msg::Buttons::YesNo, Msg::Icon::Question) != Msg::Answer::Yes)
            return;
    }
    // The sole action is emptied instead of removed, so the button keeps one action.
    if (m_button->Count() < 2) {
        m_action->setTool(nullptr);
    } else {
        m_button->Remove(m_currentIndex);
        // Removing the last action steps back one: with 3 actions at index 3, the count becomes 2
        // and the index 2.
        if (m_currentIndex > m_button->Count())
            --m_currentIndex;
        m_action = m_button->Item(m_currentIndex);
    }
    keepTypedName();
    ShowAction();
}

void frmPowerButton::cmdApply_Click()
{
    if (!ValidateForm())
        return;
    StoreAction();
    const QVector<QPair<QString, QString>> form = CPowerButtonMethods::storedForm(*m_button);
    // No write when the stored form matches the one last saved.
    if (form == m_savedForm)
        return;
    gPBMethods.SavePBSettings(*m_button, m_buttonNumber);
    m_savedForm = form;
}

void frmPowerButton::onOK()
{
    if (!ValidateForm())
        return;
    // Apply validates the form again and writes only when the button changed.
    cmdApply_Click();
    mflgCancel = false;
    hide();
}

void frmPowerButton::onCancel()
{
    mflgCancel = true;
    if (m_button) {
        // Edits are made in place on the button that gPowerButtons holds, so rereading it discards
        // everything not applied.
        m_button->Clear();
        gPBMethods.ReadPBSettings(*m_button, m_buttonNumber);
    }
    hide();
}

void frmPowerButton::imgTrash_Click()
{
    const Msg::Answer answer = msgBox(QStringLiteral("You are about to delete the entire definition of this PowerButton.") + kCrLf
                                          + kCrLf + QStringLiteral("This action cannot be undone."),
                                      Msg::Buttons::OKCancel, Msg::Icon::Exclamation);
    if (answer != Msg::Answer::OK)
        return;
    // An empty button is saved over the stored one, read back, and put in the list under this
    // number. The window then closes as accepted.
    m_button = std::make_shared<CPowerButton>();
    m_action = nullptr;
    gPBMethods.SavePBSettings(*m_button, m_buttonNumber);
    gPBMethods.ReadPBSettings(*m_button, m_buttonNumber);
    gPowerButtons.Add(m_button, m_buttonNumber);
    mflgCancel = false;
    hide();
}

void frmPowerButton::picIcon_Click()
{
    // On OK the icon dialog writes straight into the button; the icon is stored only when the
    // button is applied or saved.
    if (DialogBase::single<dlgEditIcon>().showDialog(*m_button))
        ShowIcon();
}

void frmPowerButton::ShowIcon()
{
    picIcon->setPixmap(PowerButtonFace::paint(*m_button, PowerButtonFace::background(devicePixelRatioF())));
}

bool frmPowerButton::keyDown(QWidget *control, int keyCode, int shift)
{
    // The letter key codes are consecutive from vbKeyA, so this is Alt+X, and the next test is
    // Alt+I.
    if (shift == KeyTranslation::vbAltMask && keyCode == KeyTranslation::vbKeyA + ('X' - 'A')) {
        guarded("imgTrash_Click", [this] { imgTrash_Click(); });
        return true;
    }
    if (shift == KeyTranslation::vbAltMask && keyCode == KeyTranslation::vbKeyA + ('I' - 'A')) {
        guarded("picIcon_Click", [this] { picIcon_Click(); });
        return true;
    }
    return DialogBase::keyDown(control, keyCode, shift);
}

bool frmPowerButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtName && event->type() == QEvent::FocusIn) {
        // The placeholder name is selected whole, so typing replaces it (after the click
        // that gave the focus has placed the caret).
        QTimer::singleShot(0, txtName, [this] {
            if (txtName->text() == CPowerButton::newButtonName())
                txtName->selectAll();
        });
    } else if ((watched == picIcon || watched == imgTrash) && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A left-button release inside the label counts as a click, so a drag that ends off the
        // label does nothing. The event is then consumed.
        if (mouse->button() == Qt::LeftButton && static_cast<QWidget *>(watched)->rect().contains(mouse->position().toPoint())) {
            if (watched == picIcon)
                guarded("picIcon_Click", [this] { picIcon_Click(); });
            else
                guarded("imgTrash_Click", [this] { imgTrash_Click(); });
            return true;
        }
    }
    return DialogBase::eventFilter(watched, event);
}
