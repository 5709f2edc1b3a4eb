// The dialog base: lifecycle, modal showings driven by a script, the getSettings template,
// Esc and the close box as Cancel, the key preview, the spinner and remembered values.
#include "core/powerbuttons/settingsstrings/cparams.h"
#include "core/powerbuttons/settingsstrings/settingsstringwriter.h"
#include "core/dialogs/base/dialogbase.h"
#include "core/dialogs/base/modalscript.h"
#include "core/dialogs/controls/updown.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/vb/vbconvert.h"
#include "core/settings/rememberedvalues.h"
#include "core/platform/windows/windowregistry.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringListModel>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A dialog with one text box and one check box, remembered under "Probe".
class dlgProbe : public DialogBase {
public:
    // Builds a probe dialog whose object name is "dlgProbe" and whose remembered values live under
    // "Probe". The controls get object names because the scripted steps find them by name with
    // findChild. OK runs onOK through guarded under the handler name "OKButton_Click". Cancel
    // calls reject directly, which the Cancel row of okCancelEscAndCloseBox expects to end the
    // showing as cancelled.
    dlgProbe() : DialogBase(QStringLiteral("dlgProbe"), QStringLiteral("Probe"))
    {
        txtWidth = new QLineEdit(this);
        txtWidth->setObjectName(QStringLiteral("txtWidth"));
        chkFlag = new QCheckBox(this);
        chkFlag->setObjectName(QStringLiteral("chkFlag"));
        ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("OKButton"));
        auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setObjectName(QStringLiteral("CancelButton"));
        connect(ok, &QPushButton::clicked, this, [this] { guarded("OKButton_Click", [this] { onOK(); }); });
        connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    }

    QLineEdit *txtWidth;
    QCheckBox *chkFlag;
    QPushButton *ok;
    // Counts Form_Load calls, so singleInstanceLoadsOnceAndAgainAfterUnload can tell a fresh load
    // from a reuse of the loaded dialog.
    int loads = 0;
    // When set, settingsRemember raises a type-mismatch error. When failWrite is set,
    // settingsWrite raises an overflow error. Both are cleared by the error test right after use,
    // because the single probe outlives each test.
    bool failRemember = false;
    bool failWrite = false;

protected:
    // Reads the width with a default of "50" and the flag as a number limited to 0..1 with a
    // default of 0. Passing objectName() lets a bad stored flag be reported as coming from
    // "dlgProbe::Form_Load", which badRememberedValueIsReportedOnceAndDefaulted checks.
    void Form_Load() override
    {
        ++loads;
        txtWidth->setText(RememberedValues::text(QStringLiteral("Probe"), QStringLiteral("Width"), QStringLiteral("50")));
        chkFlag->setChecked(RememberedValues::number(objectName(), QStringLiteral("Probe"), QStringLiteral("Flag"), 0, 0, 1) == 1);
    }
    // Writes both boxes back under "Probe" on unload, the flag as "1" or "0". The tests read these
    // entries straight from the store through stored().
    void Form_Unload() override
    {
        Settings::save(QStringLiteral("Probe"), QStringLiteral("Width"), txtWidth->text());
        Settings::save(QStringLiteral("Probe"), QStringLiteral("Flag"), chkFlag->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }

    // Keeps the user's own box values so that settingsRestore can put them back once getSettings
    // has shown an action's values in the same boxes.
    void settingsRemember() override
    {
        if (failRemember)
            Vb::raise(Vb::errTypeMismatch);
        m_width = txtWidth->text();
        m_flag = chkFlag->isChecked();
    }
    // Each assignment goes through apply separately. A row like "Flag=x", where CLng cannot
    // convert the value, is expected to leave only that box as it was while Width still takes 30.
    void settingsApply(const CParams &params, const Apply &apply) override
    {
        apply([&] { chkFlag->setChecked(Vb::CLng(params.arg(QStringLiteral("Flag"))) == 1); });
        apply([&] { txtWidth->setText(params.arg(QStringLiteral("Width"))); });
    }
    // Adds the keys in the order Width, then Flag. The getSettings rows expect exactly that order,
    // joined as "Width=30, Flag=1".
    void settingsWrite(SettingsStringWriter &settings) const override
    {
        if (failWrite)
            Vb::raise(Vb::errOverflow);
        settings.add(QStringLiteral("Width"), txtWidth->text());
        settings.add(QStringLiteral("Flag"), chkFlag->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    void settingsRestore() override
    {
        txtWidth->setText(m_width);
        chkFlag->setChecked(m_flag);
    }

private:
    // Hold the values saved by settingsRemember until settingsRestore.
    QString m_width;
    bool m_flag = false;
};

// A second dialog, to show over the probe and under it.
class dlgOther : public DialogBase {
public:
    // A dialog with no controls of its own, used as a second modal window and as an owner that
    // gets deleted.
    dlgOther() : DialogBase(QStringLiteral("dlgOther"), QStringLiteral("Other")) {}
};

// A window that unloading destroys, with the dialogs it owns (as the main window is).
class OwnerWindow : public QWidget, public LoadableWindow {
public:
    // Registers with the window registry on construction. Unloading unregisters and then deletes
    // the object, which also deletes any dialog parented to it; destroyedByUnload reports this.
    OwnerWindow() { WindowRegistry::loaded(this); }
    void unloadWindow() override
    {
        WindowRegistry::unloaded(this);
        delete this;
    }
    bool destroyedByUnload() const override { return true; }
};

// A dialog with an editable list of recent texts, a text box whose completer opens a list,
// a check box and a text area, with the base's OK (the default button) and Cancel.
class dlgKeys : public DialogBase {
public:
    // The combo items "> " and ">>" share the prefix ">", and "abc" lets a test type the same text
    // in another case. NoInsert keeps Enter and typing from adding new items to the list.
    dlgKeys() : DialogBase(QStringLiteral("dlgKeys"), QStringLiteral("Keys"))
    {
        auto *controls = new QWidget(this);
        cmbText = new QComboBox(controls);
        cmbText->setObjectName(QStringLiteral("cmbText"));
        cmbText->setEditable(true);
        cmbText->setInsertPolicy(QComboBox::NoInsert);
        cmbText->addItems({QStringLiteral("> "), QStringLiteral(">>"), QStringLiteral("abc")});
        txtFree = new QLineEdit(controls);
        txtFree->setObjectName(QStringLiteral("txtFree"));
        // Both completions start with "al", so typing "al" and calling complete() opens a popup
        // with two entries.
        auto *completer = new QCompleter(QStringList {QStringLiteral("alpha"), QStringLiteral("alpine")}, txtFree);
        completer->setCompletionMode(QCompleter::PopupCompletion);
        txtFree->setCompleter(completer);
        chkFlag = new QCheckBox(QStringLiteral("Flag"), controls);
        txtArea = new QPlainTextEdit(controls);
        cboFont = new QFontComboBox(controls);
        auto *column = new QVBoxLayout(controls);
        for (QWidget *w : {static_cast<QWidget *>(cmbText), static_cast<QWidget *>(txtFree),
                           static_cast<QWidget *>(chkFlag), static_cast<QWidget *>(txtArea),
                           static_cast<QWidget *>(cboFont)})
            column->addWidget(w);
        auto *layout = new QHBoxLayout(this);
        layout->addWidget(controls);
        layout->addWidget(okCancelColumn());
        // Counts clicks on the base class's OK button. The Enter tests expect exactly one click.
        connect(okButton(), &QPushButton::clicked, this, [this] { ++okClicks; });
    }
    QComboBox *cmbText;
    QLineEdit *txtFree;
    QCheckBox *chkFlag;
    QPlainTextEdit *txtArea;
    QFontComboBox *cboFont;
    int okClicks = 0;
};

// Whether the widget is among its own owners.
bool ownsItself(const QWidget *widget)
{
    // Walks up the parent chain. Finding the widget itself there means the parent links form a
    // loop.
    for (const QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (w == widget)
            return true;
    }
    return false;
}

// Reads the raw stored entry under the application name and the "Probe" section, bypassing the
// dialog. The tests compare it against an empty QString to mean nothing was written.
QString stored(const QString &key)
{
    return SettingsStore::instance().get(Settings::appName(), QStringLiteral("Probe"), key);
}

} // namespace

// Each test starts from init with an empty "Probe" section in a private settings directory and a
// freshly loaded single probe. Modal showings are driven by ModalScript steps queued with next.
class TestDialogBase : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test. The section is removed a second time after unloadWindow because
    // Form_Unload writes both boxes. Loading again afterwards makes Form_Load read the defaults
    // ("50", unchecked). resetReported lets each test see its own once-only reports.
    void init()
    {
        qputenv("MURVANE_CONFIG_DIR", m_dir.path().toUtf8());
        SettingsStore::instance().reload();
        SettingsStore::instance().remove(Settings::appName(), QStringLiteral("Probe"));
        RememberedValues::resetReported();
        m_dialog = &DialogBase::single<dlgProbe>();
        m_dialog->unloadWindow();
        SettingsStore::instance().remove(Settings::appName(), QStringLiteral("Probe"));
        m_dialog->ensureLoaded();
    }

    // A second call to single returns the same object without loading it again. After an unload,
    // single loads it once more, and Form_Load reads back the "72" that the unload stored.
    void singleInstanceLoadsOnceAndAgainAfterUnload()
    {
        const int loads = m_dialog->loads;
        QCOMPARE(&DialogBase::single<dlgProbe>(), m_dialog);
        QCOMPARE(m_dialog->loads, loads);
        m_dialog->txtWidth->setText(QStringLiteral("72"));
        m_dialog->unloadWindow();
        QCOMPARE(stored(QStringLiteral("Width")), QStringLiteral("72"));
        QVERIFY(!m_dialog->isLoadedWindow());
        DialogBase::single<dlgProbe>();
        QCOMPARE(m_dialog->loads, loads + 1);
        QCOMPARE(m_dialog->txtWidth->text(), QStringLiteral("72"));
    }

    // Two dialogs that open each other in turn: a dialog is never parented to one of its own
    // children, nor to a window that is hidden.
    void ownerIsNeverADescendantNorHidden()
    {
        ModalScript::Scope script;
        QDialog other;
        // Passing the current window flags keeps the child a separate dialog window, because
        // setParent with only a parent resets the flags to those of a child widget.
        other.setParent(m_dialog, other.windowFlags());
        other.show();
        // The queued step runs while the probe is shown modally; hiding the dialog ends that
        // showing.
        ModalScript::next(QStringLiteral("dlgProbe"), [](QDialog &d) { d.hide(); });
        m_dialog->showModal(&other);
        QVERIFY(m_dialog->parentWidget() != &other);
        QWidget hidden;
        ModalScript::next(QStringLiteral("dlgProbe"), [](QDialog &d) { d.hide(); });
        m_dialog->showModal(&hidden);
        QVERIFY(m_dialog->parentWidget() != &hidden);
        other.setParent(nullptr);
    }

    // Shut-down runs every unload handler before any window is destroyed: the probe, loaded
    // after its owner, still writes what it holds.
    void shutDownUnloadsOwnedDialogsBeforeTheirOwner()
    {
        // Unloads the shared probe first. Otherwise unloadAll would also unload it, and its
        // Form_Unload would write "50" into the same section.
        m_dialog->unloadWindow();
        auto *owner = new OwnerWindow;
        auto *probe = new dlgProbe;
        probe->setParent(owner, probe->windowFlags());
        probe->ensureLoaded();
        probe->txtWidth->setText(QStringLiteral("33"));
        // The QPointer becomes null once the probe is deleted along with its owner.
        QPointer<dlgProbe> alive(probe);
        // The new probe must still write "33" through its Form_Unload even though deleting its
        // owner destroys it.
        WindowRegistry::unloadAll();
        QVERIFY(!alive); // went with its owner
        QCOMPARE(stored(QStringLiteral("Width")), QStringLiteral("33"));
        QVERIFY(WindowRegistry::loadedWindows().isEmpty());
    }

    // A dialog destroyed with the dialog it was shown over unloads first.
    void dialogDestroyedWithItsOwnerUnloadsFirst()
    {
        auto *owner = new dlgOther;
        auto *probe = new dlgProbe;
        probe->setParent(owner, probe->windowFlags());
        probe->ensureLoaded();
        probe->txtWidth->setText(QStringLiteral("44"));
        // Deleting the owner deletes the child probe. The test expects the probe's unload to have
        // run first and stored "44".
        delete owner;
        QCOMPARE(stored(QStringLiteral("Width")), QStringLiteral("44"));
    }

    void okCancelEscAndCloseBox_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<bool>("unloaded");
        QTest::addColumn<bool>("written"); // OK confirms, the unload writes
        // OK returns true and keeps the dialog loaded with "33" stored. Cancel and Esc hide it,
        // keep it loaded and store nothing. The close box cancels, unloads it, and the unload
        // stores "33".
        QTest::newRow("OK") << "ok" << false << false << true;
        QTest::newRow("Cancel") << "cancel" << true << false << false;
        QTest::newRow("Esc") << "esc" << true << false << false;
        QTest::newRow("close box") << "close" << true << true << true;
    }
    void okCancelEscAndCloseBox()
    {
        QFETCH(QString, how);
        QFETCH(bool, cancelled);
        QFETCH(bool, unloaded);
        QFETCH(bool, written);
        ModalScript::Scope script;
        // Starts mflgCancel at the opposite of the expected outcome, so the later comparison shows
        // that showModal set it.
        m_dialog->mflgCancel = !cancelled;
        ModalScript::next(QStringLiteral("dlgProbe"), [how](QDialog &d) {
            QVERIFY(d.isVisible());
            auto *edit = d.findChild<QLineEdit *>(QStringLiteral("txtWidth"));
            edit->setFocus();
            edit->setText(QStringLiteral("33"));
            if (how == QLatin1String("ok"))
                QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
            else if (how == QLatin1String("cancel"))
                QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("CancelButton")), Qt::LeftButton);
            else if (how == QLatin1String("esc"))
                QTest::keyClick(edit, Qt::Key_Escape);
            else
                d.close();
        });
        const bool answer = m_dialog->showModal();
        QCOMPARE(answer, !cancelled);
        QCOMPARE(m_dialog->mflgCancel, cancelled);
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_dialog->isLoadedWindow(), !unloaded);
        QCOMPARE(stored(QStringLiteral("Width")), written ? QStringLiteral("33") : QString());
        // An empty leftOpen list means the step closed the dialog rather than leaving it shown.
        QVERIFY(ModalScript::leftOpen().isEmpty());
    }

    // With no step queued, the showing returns false at once, sets mflgCancel and records the
    // dialog's name in unscripted().
    void unscriptedShowingIsCancelledAndNamed()
    {
        ModalScript::Scope script;
        m_dialog->mflgCancel = false;
        QVERIFY(!m_dialog->showModal());
        QVERIFY(m_dialog->mflgCancel);
        QCOMPARE(ModalScript::unscripted(), QStringList {QStringLiteral("dlgProbe")});
    }

    // An empty step leaves the dialog visible. The showing then counts as cancelled, and the name
    // is listed by leftOpen().
    void stepThatLeavesTheDialogOpenIsCancelled()
    {
        ModalScript::Scope script;
        ModalScript::next(QStringLiteral("dlgProbe"), [](QDialog &) {});
        QVERIFY(!m_dialog->showModal());
        QCOMPARE(ModalScript::leftOpen(), QStringList {QStringLiteral("dlgProbe")});
    }

    // Two dialogs shown over each other in turn never come to own each other.
    void dialogsShownOverEachOtherInTurn()
    {
        // Steps are queued in the order the showings happen. Inside the probe's step, dlgOther is
        // shown modally and takes the second step; then the roles swap. pending() being 0 shows
        // that all four steps ran.
        ModalScript::Scope script;
        dlgOther &other = DialogBase::single<dlgOther>();
        ModalScript::next(QStringLiteral("dlgProbe"), [&other](QDialog &) { other.showModal(); });
        ModalScript::next(QStringLiteral("dlgOther"), [](QDialog &d) { d.hide(); });
        m_dialog->showModal();
        ModalScript::next(QStringLiteral("dlgOther"), [this](QDialog &) { m_dialog->showModal(); });
        ModalScript::next(QStringLiteral("dlgProbe"), [](QDialog &d) { d.hide(); });
        other.showModal();
        QCOMPARE(ModalScript::pending(), 0);
        QVERIFY(!ownsItself(m_dialog));
        QVERIFY(!ownsItself(&other));
    }

    void ctrlAselectsTheTextBox()
    {
        ModalScript::Scope script;
        ModalScript::next(QStringLiteral("dlgProbe"), [](QDialog &d) {
            auto *edit = d.findChild<QLineEdit *>(QStringLiteral("txtWidth"));
            edit->setFocus();
            edit->setText(QStringLiteral("hello"));
            edit->setCursorPosition(0);
            // With the cursor at 0, Ctrl+A must select all of "hello" and change nothing in the
            // text.
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(edit->selectedText(), QStringLiteral("hello"));
            QCOMPARE(edit->text(), QStringLiteral("hello"));
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
        });
        QVERIFY(m_dialog->showModal());
    }

    // Enter presses the default button at once, whatever control holds the focus; an editable
    // list's own handling of Enter (its inline completion, matching the list) never runs, and
    // a completer's open list does not take the key either.
    void enterPressesTheDefaultButton_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        // Keypad Enter is sent with KeypadModifier, as a real keypad key would be. "--" in the
        // first rows matches no item. ">>" is typed key by key so the combo's own prefix matching
        // gets its chance.
        QTest::newRow("editable list, its text selected") << "list selected" << int(Qt::Key_Return);
        QTest::newRow("editable list, keypad Enter") << "list selected" << int(Qt::Key_Enter);
        QTest::newRow("editable list, a prefix of an item typed") << "list typed" << int(Qt::Key_Return);
        QTest::newRow("text box, its completer's list open") << "completer" << int(Qt::Key_Return);
        QTest::newRow("check box") << "check box" << int(Qt::Key_Return);
    }
    void enterPressesTheDefaultButton()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        ModalScript::Scope script;
        // The single dlgKeys is shared by every row, so its click count, cancel flag, current item
        // and free text are reset here.
        dlgKeys &d = DialogBase::single<dlgKeys>();
        d.okClicks = 0;
        d.mflgCancel = true;
        d.cmbText->setCurrentIndex(0);
        d.txtFree->clear();
        QString before;
        ModalScript::next(QStringLiteral("dlgKeys"), [&d, &before, focus, key](QDialog &) {
            // Makes the dialog the active window so that focus and key handling behave as they do
            // for a user.
            QApplication::setActiveWindow(&d);
            QWidget *target = nullptr;
            if (focus.startsWith(QLatin1String("list"))) {
                QLineEdit *edit = d.cmbText->lineEdit();
                edit->setFocus();
                if (focus == QLatin1String("list selected")) {
                    d.cmbText->setEditText(QStringLiteral("--"));
                    edit->selectAll();
                } else {
                    edit->clear();
                    QTest::keyClicks(d.focusWidget(), QStringLiteral(">>"));
                }
                // The focus widget here is the combo's line edit, which receives the key.
                target = d.focusWidget();
            } else if (focus == QLatin1String("completer")) {
                d.txtFree->setFocus();
                QTest::keyClicks(d.txtFree, QStringLiteral("al"));
                d.txtFree->completer()->complete();
                // The key goes to the completer's popup itself, which is checked to be open.
                target = d.txtFree->completer()->popup();
                QVERIFY(target->isVisible());
            } else {
                d.chkFlag->setFocus();
                target = d.chkFlag;
            }
            // Captures both texts so the test can show that Enter changed neither of them.
            before = d.cmbText->currentText() + QLatin1Char('|') + d.txtFree->text();
            QTest::keyClick(target, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        });
        d.showModal();
        QVERIFY(ModalScript::leftOpen().isEmpty());
        QVERIFY(!d.mflgCancel);
        QCOMPARE(d.okClicks, 1);
        QCOMPARE(d.cmbText->currentIndex(), 0);
        QCOMPARE(d.cmbText->currentText() + QLatin1Char('|') + d.txtFree->text(), before);
        // After Enter, the popup must be closed and the item index and texts as before.
        QVERIFY(!d.txtFree->completer()->popup()->isVisible());
    }

    // A multi-line text area keeps Enter for its new line; a focused button other than the
    // default is pressed by Enter, as buttons are.
    void enterInATextAreaAndOnAButton()
    {
        ModalScript::Scope script;
        dlgKeys &d = DialogBase::single<dlgKeys>();
        d.okClicks = 0;
        ModalScript::next(QStringLiteral("dlgKeys"), [&d](QDialog &) {
            QApplication::setActiveWindow(&d);
            d.txtArea->setFocus();
            d.txtArea->setPlainText(QStringLiteral("a"));
            d.txtArea->moveCursor(QTextCursor::End);
            // Return in the text area adds a new line to "a", and the dialog stays shown.
            QTest::keyClick(d.txtArea, Qt::Key_Return);
            QVERIFY(d.isVisible());
            QCOMPARE(d.txtArea->toPlainText(), QStringLiteral("a\n"));
            QPushButton *cancel = d.findChild<QPushButton *>(QStringLiteral("CancelButton"));
            cancel->setFocus();
            // Return on the focused Cancel button presses Cancel, not the default OK button, so no
            // OK click is counted.
            QTest::keyClick(cancel, Qt::Key_Return);
        });
        // Starts false so that the later check shows that pressing Cancel set it.
        d.mflgCancel = false;
        d.showModal();
        QVERIFY(d.mflgCancel);
        QCOMPARE(d.okClicks, 0);
    }

    // Leaving an editable list keeps the text as typed and the item chosen; a choice in the
    // list itself (the arrow keys) moves to another item.
    void leavingAnEditableListKeepsTheTypedText_data()
    {
        QTest::addColumn<QString>("typed");
        // ">>" is exactly the second item's text. "ABC" differs from "abc" only in case; the typed
        // text must stay as typed and not be replaced by the item.
        QTest::newRow("an item's text") << ">>";
        QTest::newRow("an item's text in another case") << "ABC";
    }
    void leavingAnEditableListKeepsTheTypedText()
    {
        QFETCH(QString, typed);
        ModalScript::Scope script;
        dlgKeys &d = DialogBase::single<dlgKeys>();
        d.cmbText->setCurrentIndex(0);
        int indexChanges = 0;
        // Only the Down key in the list should change the index, from 0 to 1, so exactly one
        // change is expected.
        const auto counter = connect(d.cmbText, &QComboBox::currentIndexChanged, this, [&indexChanges] { ++indexChanges; });
        ModalScript::next(QStringLiteral("dlgKeys"), [&d, typed](QDialog &dialog) {
            QApplication::setActiveWindow(&d);
            d.cmbText->setFocus();
            d.cmbText->lineEdit()->clear();
            QTest::keyClicks(d.focusWidget(), typed);
            // Moving focus with a mouse reason makes the combo box lose focus as a click elsewhere
            // would.
            d.txtFree->setFocus(Qt::MouseFocusReason);
            QCOMPARE(d.cmbText->currentText(), typed);
            QCOMPARE(d.cmbText->currentIndex(), 0);
            d.cmbText->setFocus();
            QTest::keyClick(d.focusWidget(), Qt::Key_Down);
            QCOMPARE(d.cmbText->currentIndex(), 1);
            dialog.hide();
        });
        d.showModal();
        // Disconnected before the reset below, which would otherwise count one more change into
        // the captured local.
        disconnect(counter);
        QCOMPARE(indexChanges, 1);
        d.cmbText->setCurrentIndex(0);
    }

    // A list of fixed choices with an edit box (a font list) still takes a typed name as its
    // choice when it is left.
    void aFontListTakesTheTypedName()
    {
        ModalScript::Scope script;
        dlgKeys &d = DialogBase::single<dlgKeys>();
        // The test needs a second font name to type. Systems with fewer fonts skip it.
        if (d.cboFont->count() < 2)
            QSKIP("fewer than two fonts installed");
        d.cboFont->setCurrentIndex(0);
        // Typing the second item's exact name and leaving the box is expected to select index 1.
        const QString typed = d.cboFont->itemText(1);
        ModalScript::next(QStringLiteral("dlgKeys"), [&d, typed](QDialog &dialog) {
            QApplication::setActiveWindow(&d);
            d.cboFont->setFocus();
            d.cboFont->lineEdit()->setText(typed);
            d.txtFree->setFocus(Qt::MouseFocusReason);
            dialog.hide();
        });
        d.showModal();
        QCOMPARE(d.cboFont->currentIndex(), 1);
    }

    // Every free-text box of a dialog takes a text of 65,535 characters, the longest text the
    // program works on; a box with a limit of its own keeps it.
    void textBoxesTakeTheLongestText()
    {
        dlgKeys &d = DialogBase::single<dlgKeys>();
        const QString longest(65535, QLatin1Char('x'));
        // One character beyond 65,535 is dropped, which shows the box's length limit is exactly
        // 65,535.
        d.txtFree->setText(longest + QStringLiteral("y"));
        QCOMPARE(d.txtFree->text(), longest);
        d.cmbText->setEditText(longest);
        QCOMPARE(d.cmbText->currentText().size(), longest.size());
        QCOMPARE(m_dialog->txtWidth->maxLength(), 65535);
        // Clears the long texts, because the single dlgKeys carries them into later tests.
        d.txtFree->clear();
        d.cmbText->setCurrentIndex(0);
    }

    void getSettings_data()
    {
        QTest::addColumn<QString>("details");
        QTest::addColumn<QString>("typed"); // what the step types into the width ("" = nothing)
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("expected");
        // An empty string gives the dialog's own values, "50" and unchecked. A missing key or an
        // unconvertible value leaves that box at its own value, so Flag comes out as 0. Cancel
        // returns the input string unchanged, even when "44" was typed.
        QTest::newRow("empty string shows own values") << "" << "" << true << "Width=50, Flag=0";
        QTest::newRow("full string") << "Width=30, Flag=1" << "" << true << "Width=30, Flag=1";
        QTest::newRow("missing key keeps the box") << "Width=30" << "" << true << "Width=30, Flag=0";
        QTest::newRow("bad value keeps the box") << "Width=30, Flag=x" << "" << true << "Width=30, Flag=0";
        QTest::newRow("edited") << "Width=30, Flag=1" << "44" << true << "Width=44, Flag=1";
        QTest::newRow("cancel gives the input back") << "Width=30, Flag=1" << "44" << false << "Width=30, Flag=1";
    }
    void getSettings()
    {
        QFETCH(QString, details);
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(QString, expected);
        ModalScript::Scope script;
        ModalScript::next(QStringLiteral("dlgProbe"), [typed, ok](QDialog &d) {
            if (!typed.isEmpty())
                d.findChild<QLineEdit *>(QStringLiteral("txtWidth"))->setText(typed);
            QTest::mouseClick(d.findChild<QPushButton *>(ok ? QStringLiteral("OKButton") : QStringLiteral("CancelButton")),
                              Qt::LeftButton);
        });
        // getSettings shows the action's values, and on OK it returns what settingsWrite produced
        // from the boxes.
        QCOMPARE(m_dialog->getSettings(details), expected);
        // The dialog's own values are back, and the action's were not written as the user's.
        QCOMPARE(m_dialog->txtWidth->text(), QStringLiteral("50"));
        QVERIFY(!m_dialog->chkFlag->isChecked());
        QCOMPARE(stored(QStringLiteral("Width")), QString());
    }

    // The program ends (a signal) while an action's settings are edited: the unload writes
    // the user's own values, not the action's.
    void getSettingsUnloadedMeanwhileWritesTheUsersOwn()
    {
        ModalScript::Scope script;
        ModalScript::next(QStringLiteral("dlgProbe"), [](QDialog &d) {
            d.findChild<QLineEdit *>(QStringLiteral("txtWidth"))->setText(QStringLiteral("44"));
            // Unloading all windows in the middle of the showing must store the user's own "50"
            // and "0", not the action's 30 and 1 or the typed 44.
            WindowRegistry::unloadAll();
        });
        m_dialog->getSettings(QStringLiteral("Width=30, Flag=1"));
        QCOMPARE(stored(QStringLiteral("Width")), QStringLiteral("50"));
        QCOMPARE(stored(QStringLiteral("Flag")), QStringLiteral("0"));
    }

    void getSettingsCloseBoxLeavesTheStoreAsItWas()
    {
        // Message boxes are captured instead of shown; no message is expected here.
        ScopedScriptedMessages messages;
        ModalScript::Scope script;
        ModalScript::next(QStringLiteral("dlgProbe"), [](QDialog &d) { d.close(); });
        // The close box cancels, so the input comes back unchanged. The unload then writes the
        // user's own values.
        QCOMPARE(m_dialog->getSettings(QStringLiteral("Width=30, Flag=1")), QStringLiteral("Width=30, Flag=1"));
        QVERIFY(!m_dialog->isLoadedWindow());
        QCOMPARE(stored(QStringLiteral("Width")), QStringLiteral("50"));
        QCOMPARE(stored(QStringLiteral("Flag")), QStringLiteral("0"));
        QVERIFY(messages.shown().isEmpty());
    }

    void getSettingsErrorsAreReportedAndGiveTheInputBack_data()
    {
        QTest::addColumn<bool>("failRemember");
        QTest::newRow("remember") << true;
        QTest::newRow("write") << false;
    }
    void getSettingsErrorsAreReportedAndGiveTheInputBack()
    {
        QFETCH(bool, failRemember);
        ScopedScriptedMessages messages;
        ModalScript::Scope script;
        // Exactly one of the two steps fails in each row.
        m_dialog->failRemember = failRemember;
        m_dialog->failWrite = !failRemember;
        ModalScript::next(QStringLiteral("dlgProbe"), [](QDialog &d) {
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
        });
        QCOMPARE(m_dialog->getSettings(QStringLiteral("Width=30")), QStringLiteral("Width=30"));
        // Cleared before the checks, so that a failing check cannot leave the single probe failing
        // in later tests.
        m_dialog->failRemember = m_dialog->failWrite = false;
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY(messages.lastText().contains(QStringLiteral("dlgProbe::getSettings")));
        // When remembering fails, the dialog is never shown and its step stays queued. When
        // writing fails after OK, the step has already run.
        QCOMPARE(ModalScript::pending(), failRemember ? 1 : 0);
    }

    void badRememberedValueIsReportedOnceAndDefaulted()
    {
        ScopedScriptedMessages messages;
        m_dialog->unloadWindow();
        // "yes" cannot be read as a number in 0..1, so Form_Load falls back to unchecked. The
        // second load with the same bad entry must not report it again.
        Settings::save(QStringLiteral("Probe"), QStringLiteral("Flag"), QStringLiteral("yes"));
        m_dialog->ensureLoaded();
        QVERIFY(!m_dialog->chkFlag->isChecked());
        m_dialog->unloadWindow();
        Settings::save(QStringLiteral("Probe"), QStringLiteral("Flag"), QStringLiteral("yes"));
        m_dialog->ensureLoaded();
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY(messages.lastText().contains(QStringLiteral("Probe\\Flag holds \"yes\"")));
        QVERIFY(messages.lastText().contains(QStringLiteral("dlgProbe::Form_Load")));
    }

    void upDownSteps_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("expected");
        // The range is 1..12. "7abc" steps from its leading 7 to 8. "2.5" rounds half to even to
        // 2, then steps to 3. Values above the top, including 99 stepped down and 400 nines, come
        // out as 12. "-5" stepped up comes out as 1.
        QTest::newRow("up") << "4" << 1 << 5;
        QTest::newRow("down") << "4" << -1 << 3;
        QTest::newRow("top stays") << "12" << 1 << 12;
        QTest::newRow("bottom stays") << "1" << -1 << 1;
        QTest::newRow("leading number") << "7abc" << 1 << 8;
        QTest::newRow("no number") << "abc" << 1 << 1;
        QTest::newRow("half to even") << "2.5" << 1 << 3;
        QTest::newRow("beyond the top") << "99999999999" << 1 << 12;
        QTest::newRow("beyond the top, down") << "99" << -1 << 12;
        QTest::newRow("digits too many for a number, down") << QString(400, QLatin1Char('9')) << -1 << 12;
        QTest::newRow("below the bottom") << "-5" << 1 << 1;
    }
    void upDownSteps()
    {
        QFETCH(QString, text);
        QFETCH(int, delta);
        QFETCH(int, expected);
        QCOMPARE(UpDown::stepped(text, delta, 1, 12), expected);
    }

    void upDownReportsOnlyUserSteps()
    {
        QLineEdit edit;
        UpDown spin(&edit, 1, 12, nullptr);
        int reported = 0;
        connect(&spin, &UpDown::userChanged, this, [&reported](int) { ++reported; });
        // Setting the text from code must not emit userChanged.
        edit.setText(QStringLiteral("3"));
        QCOMPARE(reported, 0);
        // Clicking the child named "up" steps "3" to "4" and is reported exactly once.
        QTest::mouseClick(spin.findChild<QWidget *>(QStringLiteral("up")), Qt::LeftButton);
        QCOMPARE(edit.text(), QStringLiteral("4"));
        QCOMPARE(reported, 1);
    }

private:
    // A private settings directory shared by all tests. It is removed when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    // Points to the single probe that init reloads before each test.
    dlgProbe *m_dialog = nullptr;
};

// Creates a QApplication, since the tests build and show widgets.
QTEST_MAIN(TestDialogBase)
#include "test_dialogbase.moc"
