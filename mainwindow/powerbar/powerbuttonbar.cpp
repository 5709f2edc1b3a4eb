/*
 * Runs the PowerButtons and refuses buttons that would start each other without end. A click
 * either opens the editor, when the tool dispatcher's AltAction is set, or runs the button's
 * actions in order. Each action goes to the tool dispatcher by its token. An action with stored
 * settings goes to PowerButtonDespatcher instead, and its runPowerButton procedure loops "pbPBT"
 * actions back into run. m_running holds the buttons now running. Before an outermost start,
 * runningChain walks the "pbPBT" actions depth-first for a cycle, and each nested start is checked
 * against m_running.
 */
#include "mainwindow/powerbar/powerbuttonbar.h"

#include "core/powerbuttons/buttons/caction.h"
#include "core/powerbuttons/buttons/cpowerbutton.h"
#include "core/globals.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/vb/vberror.h"
#include "mainwindow/commands/tooldespatcher.h"

namespace {

// Line break of the message texts.
const QString kCrLf = QStringLiteral("\r\n");

// Caption of a button's messages, numbered from 1: index 2 gives "PowerButton 3".
QString title(int index)
{
    return QStringLiteral("PowerButton ") + QString::number(index + 1);
}

// The button index that the action runs through the stored-settings dispatcher, or -1.
int pbTarget(const CAction &action)
{
    // Only "pbPBT" actions with a dialog and dlgCustom are followed here.
    const CToolPtr &tool = action.Tool();
    if (!tool || tool->Token() != QLatin1String("pbPBT") || !tool->gotDialog()
        || action.DlgOption() != CAction::dlgCustom)
        return -1;
    // targetIndex raises for a value that is not a number or names no button; such an action
    // counts as starting nothing.
    try {
        return PowerButtonDespatcher::targetIndex(action);
    } catch (const VbError &) {
        return -1; // reported when the action runs
    }
}

// Depth-first along the "pbPBT" actions; path holds the indexes from the start.
bool findChain(int index, QVector<int> &path, QVector<bool> &cleared)
{
    // The index is pushed on entry and popped again on a dead end.
    path.append(index);
    // gPowerButtons is numbered from 1, hence index + 1.
    if (const CPowerButtonPtr button = gPowerButtons.Item(index + 1)) {
        for (qint32 i = 1; i <= button->Count(); ++i) {
            const CActionPtr action = button->Item(i);
            const int target = action ? pbTarget(*action) : -1;
            // A target in cleared already led to no cycle, so it is not explored again.
            if (target < 0 || cleared.at(target))
                continue;
            // A target already on the path closes a cycle and is appended so both ends show: path
            // 0,1 with target 0 gives 0,1,0.
            if (path.contains(target)) {
                path.append(target);
                return true;
            }
            if (findChain(target, path, cleared))
                return true;
        }
    }
    // No action led back, so later branches skip this button.
    cleared[index] = true;
    path.removeLast();
    return false;
}

} // namespace

PowerButtonBar::PowerButtonBar(ToolDespatcher &despatcher, TextView &view, cUndo &undo)
    : m_despatcher(despatcher), m_pbDespatcher(view, undo)
{
    // Nested "pbPBT" starts go through run and its m_running check; the focus moves only when the
    // button ran.
    m_pbDespatcher.procedures.runPowerButton = [this](int index) {
        if (run(index) && focusText)
            focusText();
    };
    // The repeat command (Ctrl+R after a PowerButton).
    m_despatcher.runPowerButton = [this](int index) {
        // The repeat command receives the button's name, or an empty text when the slot holds no
        // button.
        imgPower_Click(index);
        const CPowerButtonPtr button = gPowerButtons.Item(index + 1);
        return button ? button->Name() : QString();
    };
}

PowerButtonBar::~PowerButtonBar()
{
    // The tool dispatcher no longer calls into this object once it is destroyed.
    m_despatcher.runPowerButton = nullptr;
}

QString PowerButtonBar::tooltip(const CPowerButton &button, int index)
{
    const QString number = QString::number(index + 1);
    // A button still named as new is undefined, so its tooltip invites a right click; otherwise it
    // reads, for example, "Tidy (Alt-F3)" for index 2.
    if (button.Name() == CPowerButton::newButtonName())
        return QStringLiteral("Right click to define this PowerButton (Shift-Alt-F") + number + QLatin1Char(')');
    return button.Name() + QStringLiteral(" (Alt-F") + number + QLatin1Char(')');
}

QVector<int> PowerButtonBar::runningChain(int index)
{
    QVector<int> path;
    // One flag per button, shared by the whole search.
    QVector<bool> cleared(PowerButtonCount, false);
    // An index out of range or no cycle gives an empty vector.
    if (index < 0 || index >= PowerButtonCount || !findChain(index, path, cleared))
        return {};
    // Indexes become button numbers: 0,1,0 becomes 1,2,1.
    for (int &i : path)
        ++i;
    return path;
}

void PowerButtonBar::imgPower_MouseDown(bool rightButton)
{
    // The tool dispatcher sets AltAction from the press, and the click that follows reads it.
    m_despatcher.mousePressed(rightButton);
}

void PowerButtonBar::altFunctionKey(int index, bool shift)
{
    // AltAction keeps this value after the click.
    m_despatcher.AltAction = shift;
    imgPower_Click(index);
}

void PowerButtonBar::imgPower_Click(int index)
{
    if (index < 0 || index >= PowerButtonCount)
        return;
    // The editor and the face repaint are both optional hooks; the focus returns to the text
    // afterwards.
    if (m_despatcher.AltAction) {
        if (editPowerButton)
            editPowerButton(index);
        if (initIcon)
            initIcon(index);
    } else if (!run(index)) {
        // A button that did not run leaves the focus where it is.
        return;
    }
    if (focusText)
        focusText();
}

void PowerButtonBar::refuseChain(int index, const QVector<int> &chain)
{
    QStringList steps;
    for (int number : chain)
        steps.append(QStringLiteral("PowerButton ") + QString::number(number));
    // The chain 1,2,1 reads "PowerButton 1 → PowerButton 2 → PowerButton 1".
    msgBox(QStringLiteral("This PowerButton would start PowerButtons that run each other without end:") + kCrLf
               + steps.join(QStringLiteral(" \u2192 ")) + kCrLf + kCrLf
               + QStringLiteral("None of its actions has been run. Right-click a PowerButton to change its actions"),
           Msg::Buttons::OK, Msg::Icon::Exclamation, title(index));
}

bool PowerButtonBar::run(int index)
{
    if (index < 0 || index >= PowerButtonCount)
        return false;
    const CPowerButtonPtr button = gPowerButtons.Item(index + 1);
    // A missing button does nothing, with no message.
    if (!button)
        return false;
    if (button->Count() == 0) {
        msgBox(QStringLiteral("There are no actions defined for this PowerButton") + kCrLf + kCrLf
                   + QStringLiteral("Right-click the PowerButton to define a series of actions"),
               Msg::Buttons::OK, Msg::Icon::Information, title(index));
        return false;
    }
    // A button never starts one that is running: the whole chain is checked before the
    // first action of the outermost button, and every start is checked again.
    QVector<int> chain;
    // A nested start of a running button takes the running buttons from its first place onward,
    // plus itself: m_running 0,3,5 with index 3 gives 4,6,4.
    if (const qsizetype at = m_running.indexOf(index); at >= 0) {
        for (qsizetype i = at; i < m_running.size(); ++i)
            chain.append(m_running.at(i) + 1);
        chain.append(index + 1);
    } else if (m_running.isEmpty()) {
        chain = runningChain(index);
    }
    if (!chain.isEmpty()) {
        refuseChain(index, chain);
        return false;
    }

    // Pops this index when run leaves, even if a dispatch throws, so m_running stays matched.
    struct Running {
        QVector<int> &running;
        ~Running() { running.removeLast(); }
    } running {m_running};
    m_running.append(index);
    // The usage counters of every action reach the file once, when the outermost button ends.
    const Settings::CounterBatch counters;

    const qint32 count = button->Count();
    for (qint32 i = 1; i <= count; ++i) {
        const CActionPtr action = button->Item(i);
        if (!action)
            continue;
        const CToolPtr &tool = action->Tool();
        // An action without a tool is counted and dispatched as "toolNULL".
        const QString token = tool ? tool->Token() : QStringLiteral("toolNULL");
        // dlgCustom actions also add to Usage and TotUsage inside PowerButtonDespatcher.
        countToolUse(QStringLiteral("PBUsage"), token);
        countToolUse(QStringLiteral("TotPBUsage"), token);
        // A tool without a dialog goes straight to the tool dispatcher, whatever its option.
        if (!tool || !tool->gotDialog()) {
            m_despatcher.dispatch(token);
            continue;
        }
        switch (action->DlgOption()) {
        case CAction::dlgPrompt:
            m_despatcher.dispatch(token);
            break;
        case CAction::dlgCustom:
            m_pbDespatcher.despatch(*action);
            break;
        case CAction::dlgCurrent:
            // AltAction is set for this one dispatch and then cleared, whatever it held before.
            m_despatcher.AltAction = true;
            m_despatcher.dispatch(token);
            m_despatcher.AltAction = false;
            break;
        default:
            break; // an unknown option: skipped
        }
    }
    // Only a button that ran sets LastTool, to "PB" plus the index from 0: "PB2" for PowerButton
    // 3.
    m_despatcher.LastTool = QStringLiteral("PB") + QString::number(index);
    return true;
}
