/*
 * Keeps one host, created on first use, for the installed text view and passes the engine's
 * requests on. Direction changes go to the search dialog. Find All results open over that dialog
 * when it is visible, or else over the active window.
 */
#include "search/dialogs/searchdialoghost.h"

#include "search/dialogs/frmsearch.h"
#include "search/dialogs/frmsearchresults.h"

#include "core/mainwindowhost.h"

#include <QApplication>

namespace {

SearchDialogHost &theHost()
{
    static SearchDialogHost host;
    return host;
}

bool g_installed = false;

} // namespace

void SearchDialogHost::install(TextView *view)
{
    theHost().m_view = view;
    g_installed = view != nullptr;
    SearchHost::install(view ? &theHost() : nullptr);
}

TextView *SearchDialogHost::installedView()
{
    return g_installed ? theHost().m_view.data() : nullptr;
}

TextView &SearchDialogHost::textView()
{
    // The QPointer becomes null once the view is destroyed, so the spare view answers from then
    // on.
    if (m_view)
        return *m_view;
    return m_spare;
}

void SearchDialogHost::setDirection(SearchDirection direction)
{
    frmSearch::instance().setDirection(direction);
}

void SearchDialogHost::showResults(const QString &heading, const FindAllResults &results)
{
    QWidget *owner = nullptr;
    if (frmSearch &dialog = frmSearch::instance(); dialog.isVisible())
        owner = &dialog;
    else
        owner = QApplication::activeWindow();
    frmSearchResults::showResults(textView(), heading, results, MainWindowHost::current().textFont(), owner);
}
