#pragma once

#include "search/engine/searchhost.h"

#include <QPointer>

// The search engine's real host: the main window's text view (handed over by the main
// window), the search dialog's direction choice (which loads the dialog when it is not
// loaded yet) and the Find All results window, shown modally over the search dialog when it
// is open, else over the active window, with the list in the text view's font.
class SearchDialogHost : public SearchHost {
public:
    // Installs the host for the text view; nullptr takes it away again (the engine then
    // answers from its built-in recorder).
    static void install(TextView *view);
    // The text view of the installed host, or nullptr.
    static TextView *installedView();

    TextView &textView() override;
    void setDirection(SearchDirection direction) override;
    void showResults(const QString &heading, const FindAllResults &results) override;

private:
    QPointer<TextView> m_view;
    // Answers while the text view is gone (the main window unloaded).
    MemoryTextView m_spare;
};
