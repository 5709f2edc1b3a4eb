#pragma once

#include "spellingfixture.h"

#include "core/dialogs/base/modalscript.h"
#include "core/mainwindowhost.h"
#include "core/platform/messages/messageservice.h"
#include "spelling/dialogs/dlgspelling.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

// Works the spelling dialog as a user would, inside its modal showing. An action is a verb
// with an optional argument after ":":
//   ignore, ignoreAll, add, delete, undo, stop, cancel, help  the buttons
//   change[:text], changeAll[:text]  types the correction first when one is given
//   click:N, dbl:N                   clicks or double-clicks suggestion line N
//   mistake                          clicks the error's text box
//   smart:0|1                        unticks or ticks "Smart Replace"
//   text                             notes the copy's text ("=" + text)
//   lines                            notes the suggestion lines ("[a|b]")
// After the first showing and after each button it notes the error shown ("+del" when
// Delete is offered), or "<end>" once the dialog has closed.
namespace SpellingDriver {

inline QPushButton *button(QDialog &d, const QString &name)
{
    return d.findChild<QPushButton *>(name);
}

inline QString state(QDialog &d)
{
    if (!d.isVisible())
        return QStringLiteral("<end>");
    QString s = d.findChild<QLineEdit *>(QStringLiteral("labMistake"))->text();
    if (button(d, QStringLiteral("cmdDelete"))->isVisibleTo(&d))
        s += QStringLiteral("+del");
    return s;
}

inline QStringList lines(QDialog &d)
{
    QStringList out;
    auto *list = d.findChild<QListWidget *>(QStringLiteral("lstSuggestions"));
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

inline void play(QDialog &d, const QStringList &actions, QStringList &seen)
{
    static const QHash<QString, QString> buttons {
        {QStringLiteral("ignore"), QStringLiteral("cmdIgnore")},     {QStringLiteral("ignoreAll"), QStringLiteral("cmdIgnoreAll")},
        {QStringLiteral("add"), QStringLiteral("cmdAddToDic")},      {QStringLiteral("delete"), QStringLiteral("cmdDelete")},
        {QStringLiteral("undo"), QStringLiteral("cmdUndo")},         {QStringLiteral("stop"), QStringLiteral("cmdStop")},
        {QStringLiteral("cancel"), QStringLiteral("cmdCancel")},     {QStringLiteral("help"), QStringLiteral("cmdHelp")},
        {QStringLiteral("change"), QStringLiteral("cmdChange")},     {QStringLiteral("changeAll"), QStringLiteral("cmdChangeAll")},
    };
    auto *correction = d.findChild<QLineEdit *>(QStringLiteral("txtCorrection"));
    auto *list = d.findChild<QListWidget *>(QStringLiteral("lstSuggestions"));
    seen << state(d);
    for (const QString &action : actions) {
        if (!d.isVisible())
            return;
        const QString verb = action.section(QLatin1Char(':'), 0, 0);
        const QString arg = action.section(QLatin1Char(':'), 1);
        if (verb == QLatin1String("text")) {
            seen << QLatin1Char('=') + qobject_cast<dlgSpelling *>(&d)->text();
        } else if (verb == QLatin1String("lines")) {
            seen << QLatin1Char('[') + lines(d).join(QLatin1Char('|')) + QLatin1Char(']');
        } else if (verb == QLatin1String("smart")) {
            d.findChild<QCheckBox *>(QStringLiteral("chkSmartReplace"))->setChecked(arg == QLatin1String("1"));
        } else if (verb == QLatin1String("click") || verb == QLatin1String("dbl")) {
            QListWidgetItem *item = list->item(arg.toInt());
            QRect rect = list->visualItemRect(item);
            if (verb == QLatin1String("click")) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
            } else {
                // A double click: a click, then the second press of the pair.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
                QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
            }
            seen << state(d);
        } else if (verb == QLatin1String("mistake")) {
            auto *mistake = d.findChild<QLineEdit *>(QStringLiteral("labMistake"));
            QTest::mouseClick(mistake, Qt::LeftButton);
        } else {
            if ((verb == QLatin1String("change") || verb == QLatin1String("changeAll")) && action.contains(QLatin1Char(':')))
                correction->setText(arg);
            QPushButton *b = button(d, buttons.value(verb));
            QVERIFY2(b && b->isEnabled() && b->isVisibleTo(&d), qPrintable(QStringLiteral("button of ") + action));
            b->click();
            seen << state(d);
        }
    }
}

} // namespace SpellingDriver
