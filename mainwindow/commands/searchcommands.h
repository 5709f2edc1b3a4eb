#pragma once

#include <QString>

class CAction;
class TextView;

// The main window's search commands: the search dialog opened from the tools "edSRC" and
// "edREP" (toolbox, Ctrl+F, Ctrl+H), Find Next without the dialog (F3), and the replay of a
// stored search or replace action of a PowerButton through the search engine, without the
// dialog. Making the commands installs the engine's host on the window's text view, so the
// engine, the dialog and the results window work on that text.
class SearchCommands {
public:
    explicit SearchCommands(TextView &view);
    ~SearchCommands();
    SearchCommands(const SearchCommands &) = delete;
    SearchCommands &operator=(const SearchCommands &) = delete;

    // "edSRC" (false) and "edREP" (true): a selection of 1 to 24 characters becomes the
    // search text first (tabs, line breaks and control characters as escapes, which tick
    // "Allow special characters"); the dialog opens expanded when that box is ticked.
    void showSearch(bool flgReplace);
    // F3: searches once more with the dialog's settings, without showing it; opens the
    // search dialog when there is no search text yet.
    void findNext();
    // A PowerButton's "edSRC" (false) or "edREP" (true) action with stored settings. A value
    // that does not convert raises its VbError for the despatcher to report.
    void doSearchAction(bool flgReplace, const CAction &action);

    // The search text made of a selected text: a tab as "\t", CR LF as "\n", any other
    // control character as "\x" and two hex digits. With special characters allowed (already,
    // or because an escape was written) each backslash is doubled, so the search finds it
    // as it stands. escaped tells whether an escape was written.
    static QString searchTextOf(const QString &selected, bool specialAllowed, bool &escaped);

private:
    TextView &m_view;
};
