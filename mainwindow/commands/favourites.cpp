/*
 * Turns a favourite's tag into dispatcher runs: "foBOTH" and "chPNC" each run two tools in turn,
 * and any other tag runs its own tool.
 */
#include "mainwindow/commands/favourites.h"

#include "core/mainwindowhost.h"
#include "core/platform/text/textview.h"
#include "mainwindow/commands/tooldespatcher.h"

void Favourites::imgFavourites_Click(const QString &tag)
{
    if (tag == QLatin1String("foBOTH")) {
        const int before = m_view.length();
        m_despatcher.dispatch(QStringLiteral("foTRA"));
        m_despatcher.dispatch(QStringLiteral("foSSP"));
        // The view's length taken before and after both runs gives the total the two tools
        // removed; for example, 120 before and 113 after reports 7 characters.
        const int removed = before - m_view.length();
        setStatusLine(QString::number(removed)
                      + (removed == 1 ? QStringLiteral(" character removed") : QStringLiteral(" characters removed")));
    } else if (tag == QLatin1String("chPNC")) {
        m_despatcher.dispatch(QStringLiteral("edPLA"));
        m_despatcher.dispatch(QStringLiteral("chPNC"));
    } else {
        m_despatcher.dispatch(tag);
    }
}
