#pragma once

#include "core/platform/windows/windowregistry.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class CParams;
class SettingsStringWriter;
class QKeyEvent;
class QPushButton;

// The base of every dialog of the program: option dialogs, the search dialog, the Options
// dialog, the language lists, the spelling dialog, the PowerButton editor and its helpers.
//
// Lifecycle
//   A dialog is one object for the whole run, made on first use through single<D>(). It is
//   *loaded* when it is shown or one of its controls is used from outside: ensureLoaded()
//   runs Form_Load() once, which reads the remembered values from the settings store and
//   must give every control it covers its value (clear a list before filling it: a dialog
//   loads again after an unload). While the dialog is hidden, ensureLoaded() runs it again
//   (reloadFromStore) when another program changed the settings file since, so that a dialog
//   opened after that write shows it; showModal() does not, so what the opener put in the
//   controls after its ensureLoaded() stays. Unloading (the close box, or shut-down through
//   WindowRegistry::unloadAll) runs Form_Unload(), which writes the remembered values; the
//   object and its controls stay, and the next use loads it again. OK and Cancel only hide
//   (OK writes too: see Confirmed values).
//   An unload while the dialog edits a settings string gives the remembered values back
//   first, so that it writes the user's own.
//   A dialog is a child of the window it was shown over: a window that destroys its
//   children unloads them first (WindowRegistry::unloadOwnedBy), this base included.
//
// Confirmed values
//   A showing that ends other than by Cancel (the cancel flag clear: OK) and not as a
//   settings-string editor runs Form_Unload() too, and the settings file is written through
//   (SettingsFlush), so that an ending of the run that unloads nothing (a lost display,
//   kill -9) loses only what no OK confirmed. So Form_Unload() only writes: it changes no
//   control. A dialog whose confirmation is no OK calls confirmRemembered() itself.
//   The dialog is the settings store's reader (SettingsStore::Reader) while it loads,
//   unloads and is shown: a value it saves as it was given it is no change, so what it merely
//   loaded never goes over a newer value another program wrote meanwhile. A dialog that reads
//   values in an init its opener calls before the showing is the reader there too (its
//   opener may be another dialog). What a dialog shows in another form than the store
//   holds it (a font, a list it sorts) it compares itself with what it showed, and writes
//   only what the user changed.
//
// Modal showing
//   showModal(owner) loads the dialog, parents it to the window that opens it (the active
//   window when none is given) and runs QDialog::exec; hiding the dialog ends the showing.
//   Every showing places the dialog first (WindowPlacer): centred over that window the first
//   time, where the user left it every later time, and always on the screen.
//   Tests drive a showing with ModalScript (core/dialogs/modalscript.h), never with sleeps.
//
// Cancel
//   mflgCancel is the cancel flag of the option dialogs: onCancel() sets it and hides,
//   onOK() clears it and hides. Esc runs onCancel() (reject), and so does the close box,
//   before the unload that writes the remembered values. A dialog whose Cancel does more
//   (or less) overrides onCancel(); one whose OK checks its controls overrides onOK().
//
// Keys
//   The dialog sees every key of its controls first: keyDown() (key code and shift state)
//   and keyPress() (the typed control character) run before the control's own handling,
//   with the codes of KeyTranslation. By default Ctrl+A (character 1) selects the whole text
//   of a text box, editable list or text area and the key is dropped. An Alt+letter that no
//   access key took (AltKeys) is dropped after them: it types and chooses nothing. Enter
//   (or Return) in a text box or an editable list of free text, or in a completer's list
//   open under a text box, presses the default button at once: the control's own use of the
//   key (inline completion, matching the typed text in the list) never runs. A focused
//   button takes Enter itself, a text area keeps it for its new line, and a list of fixed
//   choices with an edit box (a font list) takes the typed name as its choice.
//   Tab and Shift+Tab into a group of option buttons land on its selected option
//   (OptionTabStops); Ctrl+Tab and Ctrl+Shift+Tab switch the dialog's tabs from any of its
//   controls (TabSwitch).
//
// Activation
//   Form_Activate() runs when the dialog becomes the active window after it was shown, and
//   again when a dialog of the program shown over it closes (not after a message box, nor
//   when the user comes back from another program).
//
// Text boxes
//   Every text box of a dialog takes up to MaxTextChars characters, the longest text the
//   program works on, unless it has a shorter limit of its own. An editable list of free
//   text keeps the text as typed, while typing (nothing completes it from the items) and
//   when the user leaves it: only a choice in the list moves to an item.
//
// Settings strings
//   getSettings() is the one template of the option-dialog contract: remember the values
//   the settings string covers, apply the string's keys (each assignment's failure
//   ignored), show the dialog, rebuild the string from the controls unless cancelled, give
//   the remembered values back and return the string; an error is reported with the
//   dialog's name and "getSettings" and the given string comes back. A dialog that edits
//   settings strings implements the four settings* hooks; settingsWrite names each box
//   whose text it writes (a box of a whole number with its range), and OK (clickOK) then
//   refuses a typed value that the settings string cannot give back, or a number that a
//   PowerButton run cannot read or that lies outside the box's range: the message names
//   the box (and the range), the box gets the focus and the dialog stays open. Only the
//   settings editor refuses; the dialog's own use never does.
class DialogBase : public QDialog, public LoadableWindow {
    Q_OBJECT
public:
    // The dialog's single instance of type D (made on first use), loaded (ensureLoaded).
    template <class D>
    static D &single()
    {
        D &dialog = made<D>();
        dialog.ensureLoaded();
        return dialog;
    }
    // The same, loaded once but not read again after another program's changes: for a
    // lookup of what the dialog holds that runs many times in one command (once per word).
    template <class D>
    static D &asLoaded()
    {
        D &dialog = made<D>();
        dialog.load();
        return dialog;
    }

    // Runs Form_Load when the dialog is not loaded; a loaded dialog that is not shown runs it
    // again when another program changed the settings file since it last read it.
    void ensureLoaded();
    bool isLoadedWindow() const { return m_loaded; }

    // Shows the dialog modally over owner (nullptr: the active window) until it is hidden.
    // Returns whether the showing ended other than by Cancel (for dialogs without a flag).
    bool showModal(QWidget *owner = nullptr);

    // The option dialogs' settings-string editor (see above).
    QString getSettings(const QString &sDetails);

    // The cancel flag: true when the last showing ended with Cancel, Esc or the close box.
    bool mflgCancel = false;

    // LoadableWindow: writes the remembered values (Form_Unload) and hides the dialog.
    void unloadWindow() override;
    // LoadableWindow: a loaded dialog runs Form_Load again (which sets every control it
    // covers from the store); nothing is written. A dialog whose state holds more than its
    // load reads (the Options dialog's working fonts) overrides this and calls it.
    void reloadFromStore() override;

protected:
    explicit DialogBase(const QString &name, const QString &caption, QWidget *parent = nullptr);
    ~DialogBase() override;

    // Reads the remembered values (see the lifecycle above).
    virtual void Form_Load() {}
    // Writes the remembered values (at unloading and when the user confirms them).
    virtual void Form_Unload() {}
    // The user confirmed what the dialog shows: Form_Unload() writes it and the settings file
    // is written through (a failure reported once, naming the procedure). Nothing while the
    // dialog edits a settings string: the values shown then are an action's, not the user's.
    void confirmRemembered(const QString &procedure);

    // Runs on activation (see above).
    virtual void Form_Activate() {}
    // Runs Form_Activate again at the dialog's next activation (after a window that is no
    // dialog of the program was shown over it, such as a list of results).
    void activateOnReturn() { m_activatePending = true; }

    // The OK and Cancel buttons' handlers (connect the buttons' clicked to them, OK through
    // clickOK).
    virtual void onOK();
    virtual void onCancel();
    // The OK button's click: in the settings editor a typed value that the settings string
    // cannot hold is refused first; otherwise onOK().
    void clickOK();

    // Keys seen before the control: return true when the key is used up.
    virtual bool keyDown(QWidget *control, int keyCode, int shift);
    virtual bool keyPress(QWidget *control, int keyAscii);

    // getSettings hooks. settingsRemember: keep the values the string covers (may throw:
    // the call is reported and returns its input). settingsApply: assign the controls from
    // the parsed string through apply(), which runs each assignment and ignores its
    // failure. settingsWrite: the items of the settings string of the controls, each typed
    // value with its box. settingsRestore: give the remembered values back.
    using Apply = std::function<void(const std::function<void()> &assignment)>;
    virtual void settingsRemember() {}
    virtual void settingsApply(const CParams &params, const Apply &apply);
    virtual void settingsWrite(SettingsStringWriter &settings) const;
    virtual void settingsRestore() {}
    // Whether an empty settings string is applied too (else the dialog shows its own values).
    virtual bool settingsApplyEmpty() const { return false; }
    // Whether getSettings reports its errors (else it goes on after each and returns what
    // it has).
    virtual bool settingsReportErrors() const { return true; }
    // Shows the dialog for getSettings (a dialog with its own way of showing overrides it).
    virtual void settingsShow() { showModal(); }
    // Shows the box whose typed value OK refused: gives it the focus (a dialog that can hide
    // the box first brings it into view).
    virtual void settingsShowBox(QWidget *control);

    // The "OK" (default) and "Cancel" buttons, named "OKButton" and "CancelButton" (or the
    // names given) and connected to clickOK and onCancel, in a column for the dialog's layout.
    QWidget *okCancelColumn(const QString &okName = QStringLiteral("OKButton"),
                            const QString &cancelName = QStringLiteral("CancelButton"));
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    // Runs a handler and reports an error in the common form with the dialog's name and the
    // procedure (for slots: no exception crosses the event loop).
    void guarded(const char *procedure, const std::function<void()> &handler);

    // Whether a focus-out event should validate the control: not when the window itself
    // loses activation or a popup opens.
    static bool isValidatingFocusOut(const QEvent *event);

    void setVisible(bool visible) override;
    void reject() override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    template <class D>
    static D &made()
    {
        static QPointer<D> instance;
        if (!instance)
            instance = new D();
        return *instance;
    }
    // Runs Form_Load when the dialog is not loaded.
    void load();
    bool routeKey(QWidget *control, QKeyEvent *key);
    // The default button shown in the dialog, if any.
    QPushButton *defaultButton() const;
    // Clicks the default button when it is enabled; false when the dialog shows none.
    bool pressDefaultButton();

    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_loaded = false;
    bool m_loading = false;
    // The settings file's SettingsStore::outsideChanges() when Form_Load last read it.
    quint64 m_readAt = 0;
    bool m_inSettings = false;
    bool m_unloadAfterSettings = false;
    bool m_activatePending = false;
};
