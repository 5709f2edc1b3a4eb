#pragma once

#include <QString>

#include <functional>

class TextView;

// The selection and clipboard commands and the plain case tools of the main window. They
// work on the text view directly, without the text engine.
class SelectionCommands {
public:
    explicit SelectionCommands(TextView &view) : m_view(view) {}

    // "pbCLR": the caret stays at the selection start.
    void doClearSelection();
    // "pbALL"
    void doSelectAll();
    // "pbCPY" (true, false), "pbCUT" (true, true), "pbDEL" (false, true).
    void doCopyCutDelete(bool copy, bool del);
    // "pbTAG": selects what stands between the tags \[ and \].
    void doSelectTagged();
    // "pbPST": pastes the clipboard's text and selects it.
    void doPaste();
    // "ccUPP", "ccLOW": the selection, or the whole text when nothing is selected.
    void doUpperCase();
    void doLowerCase();

    // Every UTF-16 unit to its upper or lower case, so the length never changes.
    static QString upperCase(const QString &text);
    static QString lowerCase(const QString &text);

    // Gives the focus to the text view; set by the window, may be empty.
    std::function<void()> focusView;

private:
    void changeCase(bool upper);
    void giveFocus();

    TextView &m_view;
};
