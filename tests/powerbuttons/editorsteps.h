/*
 * Drives a modal QDialog through its named child widgets with simulated mouse and key events, so a
 * test can state a user's session as a one-line script. run splits the script into steps and hands
 * each verb to click, pick or add. Those helpers look controls up by object name and fail the
 * current test through QVERIFY2 when a control is missing or disabled. run stops at the first
 * failed step, and frame and label read texts back for the test's later checks.
 */
#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

// Works the PowerButton editor as a user would, from a short script of steps separated by
// "; ": "pick TOKEN" (a tool in the tree), "add before|after|end" (Add Action and the menu
// entry), "left", "right", "delete", "name TEXT", "prompt", "custom", "current" (the
// options), "settings", "icon", "apply", "ok", "cancel", "esc", "close".
namespace EditorSteps {

// Searches all descendants of the dialog by object name and returns null when none matches.
inline QAbstractButton *button(QDialog &d, const QString &name)
{
    return d.findChild<QAbstractButton *>(name);
}

inline void click(QDialog &d, const QString &name)
{
    QAbstractButton *b = button(d, name);
    // QVERIFY2 returns from this helper only, so run has to notice the failure itself through
    // QTest::currentTestFailed.
    QVERIFY2(b, qPrintable(name));
    // A disabled button ignores mouse input, so the step fails here with the button's name instead
    // of letting a later check fail for an unclear reason.
    QVERIFY2(b->isEnabled(), qPrintable(name + QStringLiteral(" is disabled")));
    // An option button takes clicks on its circle and caption only.
    const QPoint at = qobject_cast<QRadioButton *>(b) ? QPoint(8, b->height() / 2) : b->rect().center();
    QTest::mouseClick(b, Qt::LeftButton, {}, at);
}

// Searches two levels only: each top-level item is a group and its children are tools, matched on
// the token kept in column 0 under Qt::UserRole.
inline QTreeWidgetItem *toolNode(QTreeWidget *tree, const QString &token)
{
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = tree->topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i)
            if (group->child(i)->data(0, Qt::UserRole).toString() == token)
                return group->child(i);
    }
    return nullptr;
}

inline void pick(QDialog &d, const QString &token)
{
    auto *tree = d.findChild<QTreeWidget *>(QStringLiteral("tvwTools"));
    QTreeWidgetItem *node = toolNode(tree, token);
    QVERIFY2(node, qPrintable(token));
    // The item's rectangle is empty while its group is collapsed or scrolled away, so the node is
    // expanded and scrolled into view before its centre is clicked.
    node->parent()->setExpanded(true);
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

inline void add(QDialog &d, const QString &where)
{
    click(d, QStringLiteral("cmdAddAction"));
    auto *menu = d.findChild<QMenu *>(QStringLiteral("mnuAddAction"));
    // When the editor refuses to add, no menu shows and the step ends without error, leaving the
    // outcome to the test's checks.
    if (!menu->isVisible())
        return; // refused
    // Any word other than before or after, a misspelt one included, picks the end entry.
    const QString name = where == QLatin1String("before") ? QStringLiteral("mnuAddBefore")
                         : where == QLatin1String("after") ? QStringLiteral("mnuAddAfter")
                                                           : QStringLiteral("mnuAddAtEnd");
    QAction *entry = menu->findChild<QAction *>(name);
    QVERIFY2(entry, qPrintable(name));
    // The popup opened by the click is hidden first, and the entry's action is then triggered
    // directly, so no menu stays open.
    menu->hide();
    entry->trigger();
}

inline void run(QDialog &d, const QString &script)
{
    // Steps are split on a semicolon followed by one space. For example, "pick ccUPP; add end; ok"
    // gives three steps, and a name containing "; " would be cut in two.
    for (const QString &step : script.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
        const QString verb = step.section(QLatin1Char(' '), 0, 0);
        // Taking the section from index 1 keeps everything after the first space, so "name Two
        // words" sets the text "Two words".
        const QString arg = step.section(QLatin1Char(' '), 1);
        // Each verb maps to one control. The option verbs build the name from the verb with its
        // first letter raised, so "prompt" clicks optPrompt. esc sends Escape to the focused
        // widget, or to the dialog when nothing has focus.
        if (verb == QLatin1String("pick"))
            pick(d, arg);
        else if (verb == QLatin1String("add"))
            add(d, arg);
        else if (verb == QLatin1String("left"))
            click(d, QStringLiteral("cmdLeft"));
        else if (verb == QLatin1String("right"))
            click(d, QStringLiteral("cmdRight"));
        else if (verb == QLatin1String("delete"))
            click(d, QStringLiteral("cmdDeleteAction"));
        else if (verb == QLatin1String("name"))
            d.findChild<QLineEdit *>(QStringLiteral("txtName"))->setText(arg);
        else if (verb == QLatin1String("prompt") || verb == QLatin1String("custom") || verb == QLatin1String("current"))
            click(d, QStringLiteral("opt") + verb.at(0).toUpper() + verb.mid(1));
        else if (verb == QLatin1String("settings"))
            click(d, QStringLiteral("cmdSettings"));
        else if (verb == QLatin1String("icon"))
            QTest::mouseClick(d.findChild<QLabel *>(QStringLiteral("picIcon")), Qt::LeftButton);
        else if (verb == QLatin1String("apply"))
            click(d, QStringLiteral("cmdApply"));
        else if (verb == QLatin1String("ok"))
            click(d, QStringLiteral("cmdOK"));
        else if (verb == QLatin1String("cancel"))
            click(d, QStringLiteral("cmdCancel"));
        else if (verb == QLatin1String("esc"))
            QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Escape);
        else if (verb == QLatin1String("close"))
            d.close();
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        // Later steps would act on a dialog in a state the script did not expect, so the first
        // failure ends the run.
        if (QTest::currentTestFailed())
            return;
    }
}

// Title of the group box named Frame1.
inline QString frame(QDialog &d)
{
    return d.findChild<QGroupBox *>(QStringLiteral("Frame1"))->title();
}

inline QString label(QDialog &d, const char *name)
{
    // The object name is taken as Latin-1 text.
    return d.findChild<QLabel *>(QLatin1String(name))->text();
}

} // namespace EditorSteps
