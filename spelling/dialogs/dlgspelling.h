#pragma once

#include "core/dialogs/base/dialogbase.h"
#include "core/platform/vb/vberror.h"
#include "spelling/engine/spellingsession.h"

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextDocument;
class QTextEdit;

// The modal "Spelling and Grammar" dialog: checks a text with a provider and walks its errors
// one at a time in a copy of the text, the current error red and bold, with its kind, its
// description and the suggestions; the user ignores, adds to the dictionary, changes, changes
// all, deletes and undoes. The caller reads the corrected copy with text().
//
// The copy is the read-only rtbText (a QTextEdit over the session's document, CR line breaks
// one to one with the providers' offsets). The state of the walk lives in SpellingSession.
//
// A failure of the provider inside a command (the word processor gone, a service error)
// ends the showing; CheckSpelling then raises it as a WalkFailure, which carries the copy's
// text with the corrections made before it, for the caller to report and keep. A provider
// that cannot check the text and says so (a service that does not answer, a dictionary that
// did not load) ends the check before the dialog shows, with its report alone; when that
// happens later, while the user works (checking a correction), the walk goes on. Either way
// checkFailed() tells the caller. The close box is Cancel and does not unload the dialog.
class dlgSpelling : public DialogBase {
    Q_OBJECT
public:
    // A failure of the provider while the user worked through the errors: the provider's
    // error, and the copy's text at that moment (CR line breaks).
    struct WalkFailure : VbError {
        WalkFailure(const VbError &error, QString copy) : VbError(error), text(std::move(copy)) {}
        QString text;
    };

    dlgSpelling();
    ~dlgSpelling() override;

    // Checks the text (single CR line breaks) with the provider of the setting
    // "Spelling"/"Provider" (default 1) in the language plLangID. When errors are found the
    // dialog is shown; the result is true when the user ended the check with Stop or by
    // reaching the end, false when nothing was found or the user cancelled. Provider
    // failures are raised: before the dialog shows as they came, after it as WalkFailure.
    bool CheckSpelling(const QString &sText, qint32 plLangID, bool flgGrammar);
    // The same check with a given provider and locale (the word processor stand-in's own
    // dialog runs the Hunspell provider).
    bool checkWith(const QString &sText, qint32 plLangID, bool flgGrammar, qint32 provider, const QString &locale);
    // Whether the provider of the last check could not check all of the text (it reported
    // why); what it found may still have been shown (the grammar service's errors while the
    // spelling could not be checked).
    bool checkFailed() const { return m_checkFailed; }

    // The plain text of rtbText: the corrected copy, with CR line breaks.
    QString text() const { return m_session.text(); }
    SpellingSession &session() { return m_session; }

    // The language's own name from "Spelling"/"DictionaryList"; empty when the list lacks
    // it. A failure is reported ("dlgSpelling", "langFromID") and gives an empty text.
    static QString langFromID(qint32 langId);

    static const QString RepeatedWord;    // "(Repeated word)"
    static const QString NoSuggestions;   // "(No spelling suggestions)"
    static const QString MoreSuggestions; // "<More...>"
    static const QString Omit;            // "<Omit>"

protected:
    void onCancel() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool runCheck(const QString &sText, qint32 plLangID, bool flgGrammar, std::optional<qint32> provider,
                  const QString &locale);

    // Shows the current error, or passes over those that need no user action (ignored for
    // good, or changed through the change-all list when flgApplyChangeAll is set); hides
    // the dialog when the list is done.
    void showNextError(bool flgApplyChangeAll);
    void showSuggestions(CSpellingError &error, int place);
    // Once the current error is on the screen, asks for the suggestions of the next error
    // with another word (the provider keeps them per word), so that moving on shows them at once.
    void prefetchNextSuggestions();
    QString previousWord(int position) const;
    // The caption's language: the word processor's from its dictionary list (langFromID),
    // else the provider's name of the language it checks.
    QString checkedLanguage(qint32 plLangID) const;
    void endCheck();
    // Notes a failure of the provider's last check.
    void noteProviderFailure();

    void doChange();
    void changeWithRecheck();
    bool correctionHasErrors(const QString &correction);

    void cmdIgnore_Click();
    void cmdIgnoreAll_Click();
    void cmdAddToDic_Click();
    void cmdChange_Click();
    void cmdChangeAll_Click();
    void cmdDelete_Click();
    void cmdUndo_Click();
    void cmdStop_Click();
    void labMistake_Click();
    void lstSuggestions_Click();
    void lstSuggestions_DblClick();
    void txtCorrection_Change();

    // Runs a command of the dialog; a failure ends the showing and is raised by the check.
    void command(const std::function<void()> &handler);
    // Runs the handler with its edits of the copy laid out once at the end, then puts the
    // caret at the error shown.
    void withEdits(const std::function<void()> &handler);

    QLabel *labErrorType = nullptr;
    QLineEdit *labMistake = nullptr;
    QTextEdit *rtbText = nullptr;
    QLabel *labErrorDescription = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtCorrection = nullptr;
    QListWidget *lstSuggestions = nullptr;
    QCheckBox *chkSmartReplace = nullptr;
    QPushButton *cmdIgnore = nullptr;
    QPushButton *cmdIgnoreAll = nullptr;
    QPushButton *cmdAddToDic = nullptr;
    QPushButton *cmdChange = nullptr;
    QPushButton *cmdChangeAll = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdUndo = nullptr;
    QPushButton *cmdExplain = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdStop = nullptr;
    QPushButton *cmdCancel = nullptr;

    SpellingSession m_session;
    // What the text box shows while the copy is loaded.
    QTextDocument *m_loading = nullptr;
    CSpellingSuggestionsPtr m_heldBack;
    bool m_cancelled = false;
    bool m_over = false;
    bool m_checkFailed = false;
    bool m_pressOnCurrentLine = false;
    // Where the caret goes: the start of the error shown (-1 before the first).
    int m_caret = -1;
    int m_prefetch = 0; // counts the errors shown; a prefetch for an earlier one is dropped
    std::optional<VbError> m_failure;
};
