#include "mainwindow/commands/listcommands.h"

#include "core/dialogs/dialogbase.h"
#include "core/platform/textview.h"
#include "mainwindow/commands/selectwholelines.h"
#include "texttools/dialogs/dlgbullet.h"
#include "texttools/dialogs/dlgnumberstyle.h"
#include "texttools/dialogs/dlgnumlines.h"
#include "texttools/engine/ctextmethods.h"

void ListCommands::applyWholeLines(const std::function<QString(const QString &)> &member)
{
    if (m_view.selLength() == 0) {
        m_view.setText(member(m_view.text()));
        return;
    }
    selectWholeLines(m_view);
    const int start = m_view.selStart();
    const QString result = member(m_view.selText());
    m_view.setSelText(result);
    m_view.select(start, int(result.size()));
}

void ListCommands::doBullets(bool fromAction, QString bullet, bool tab, qint32 spaces)
{
    if (!fromAction) {
        dlgBullet &dialog = DialogBase::single<dlgBullet>();
        if (!m_altAction) {
            dialog.showModal();
            if (dialog.mflgCancel)
                return;
        }
        dialog.ensureLoaded(); // the close box unloads it; reading loads it again
        const dlgBullet::Options o = dialog.options();
        bullet = o.bullet;
        tab = o.tab;
        spaces = o.spaces;
    }
    const QString prefix = dlgBullet::prefix(bullet, tab, spaces);
    applyWholeLines([&](const QString &text) { return m_engine.Indent(text, prefix); });
}

void ListCommands::doNumberList(bool fromAction, qint32 start, qint32 style, qint32 followChar, bool tab, qint32 pad,
                                bool renumber)
{
    if (!fromAction) {
        dlgNumberStyle &dialog = DialogBase::single<dlgNumberStyle>();
        if (!m_altAction) {
            dialog.showModal();
            if (dialog.mflgCancel)
                return;
        }
        dialog.ensureLoaded(); // the close box unloads it; reading loads it again
        const dlgNumberStyle::Options o = dialog.options();
        followChar = o.followChar;
        start = o.start;
        style = o.style;
        tab = o.tab;
        pad = o.pad;
        renumber = o.renumber;
    }
    // The old markers go first; both steps are written back as one change.
    applyWholeLines([&](const QString &text) {
        return m_engine.number(renumber ? m_engine.removeNumbers(text) : text, start, style, followChar, tab, pad);
    });
}

void ListCommands::doLineNumbers(bool fromAction, qint32 start, qint32 step, qint32 every, bool numberBlankLines,
                                 bool renumber, bool pad, bool rangeRight)
{
    if (!fromAction) {
        dlgNumLines &dialog = DialogBase::single<dlgNumLines>();
        if (!m_altAction) {
            dialog.ShowMe();
            if (dialog.mflgCancel)
                return;
        }
        dialog.ensureLoaded(); // the close box unloads it; reading loads it again
        const dlgNumLines::Options o = dialog.options();
        start = o.start;
        step = o.step;
        every = o.every;
        numberBlankLines = o.numberBlankLines;
        pad = o.pad;
        rangeRight = o.rangeRight;
        renumber = o.renumber;
    }
    applyWholeLines([&](const QString &text) {
        return m_engine.LineNumber(renumber ? m_engine.RemoveLineNumbers(text) : text, start, step, every,
                                   numberBlankLines, pad, rangeRight);
    });
}
