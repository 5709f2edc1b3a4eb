#include "mainwindow/commands/listcommands.h"

#include "mainwindow/commands/toolcommands.h"
#include "mainwindow/commands/tooldespatcher.h"
#include "texttools/dialogs/dlgbullet.h"
#include "texttools/dialogs/dlgnumberstyle.h"
#include "texttools/dialogs/dlgnumlines.h"
#include "texttools/engine/ctextmethods.h"

void ListCommands::doBullets(bool fromAction, QString bullet, bool tab, qint32 spaces)
{
    if (!fromAction) {
        dlgBullet &dialog = dlgBullet::instance();
        if (!m_despatcher.AltAction) {
            dialog.showModal();
            if (dialog.mflgCancel)
                return;
        }
        const dlgBullet::Options o = dlgBullet::instance().options();
        bullet = o.bullet;
        tab = o.tab;
        spaces = o.spaces;
    }
    const QString prefix = dlgBullet::prefix(bullet, tab, spaces);
    m_tools.apply(ToolCommands::Taken::WholeLines, ToolCommands::Reselect::Result,
                  [&](const QString &text) { return m_engine.Indent(text, prefix); });
}

void ListCommands::doNumberList(bool fromAction, qint32 start, qint32 style, qint32 followChar, bool tab, qint32 pad,
                                bool renumber)
{
    if (!fromAction) {
        dlgNumberStyle &dialog = dlgNumberStyle::instance();
        if (!m_despatcher.AltAction) {
            dialog.showModal();
            if (dialog.mflgCancel)
                return;
        }
        const dlgNumberStyle::Options o = dlgNumberStyle::instance().options();
        followChar = o.followChar;
        start = o.start;
        style = o.style;
        tab = o.tab;
        pad = o.pad;
        renumber = o.renumber;
    }
    m_tools.apply(ToolCommands::Taken::WholeLines, ToolCommands::Reselect::Result, [&](const QString &text) {
        return m_engine.number(renumber ? m_engine.removeNumbers(text) : text, start, style, followChar, tab, pad);
    });
}

void ListCommands::doLineNumbers(bool fromAction, qint32 start, qint32 step, qint32 every, bool numberBlankLines,
                                 bool renumber, bool pad, bool rangeRight)
{
    if (!fromAction) {
        dlgNumLines &dialog = dlgNumLines::instance();
        if (!m_despatcher.AltAction) {
            dialog.ShowMe();
            if (dialog.mflgCancel)
                return;
        }
        const dlgNumLines::Options o = dlgNumLines::instance().options();
        start = o.start;
        step = o.step;
        every = o.every;
        numberBlankLines = o.numberBlankLines;
        pad = o.pad;
        rangeRight = o.rangeRight;
        renumber = o.renumber;
    }
    m_tools.apply(ToolCommands::Taken::WholeLines, ToolCommands::Reselect::Result, [&](const QString &text) {
        return m_engine.LineNumber(renumber ? m_engine.RemoveLineNumbers(text) : text, start, step, every,
                                   numberBlankLines, pad, rangeRight);
    });
}
