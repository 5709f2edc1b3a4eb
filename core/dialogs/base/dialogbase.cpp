#include "core/dialogs/base/dialogbase.h"

#include "core/powerbuttons/settingsstrings/cparams.h"
#include "core/powerbuttons/settingsstrings/settingsstringwriter.h"
#include "core/dialogs/keys/altkeys.h"
#include "core/dialogs/base/modalscript.h"
#include "core/dialogs/keys/optiontabstops.h"
#include "core/dialogs/keys/tabswitch.h"
#include "core/gen_procs.h"
#include "core/globals.h"
#include "core/platform/windows/keytranslation.h"
#include "core/platform/windows/windowplacer.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/vb/vbconvert.h"
#include "core/settings/settingsflush.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <new>

namespace {

// Runs one step; a run-time error (or running out of memory) comes back as a VbError.
bool attempt(const std::function<void()> &step, VbError *error = nullptr)
{
    try {
        step();
        return true;
    } catch (const VbError &e) {
        if (error)
            *error = e;
    } catch (const std::bad_alloc &) {
        if (error)
            *error = VbError(7, QString(), Vb::errorText(7));
    }
    return false;
}

// Enter or Return, alone or from the keypad: the key that presses the default button.
bool isEnterKey(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

// An editable list whose text is the user's own: its items only offer earlier texts (recent
// indents, search histories, separators). A list of fixed choices that shows an edit box
// (a font list) takes a typed name as its choice and keeps the list's own handling.
bool isFreeTextList(const QComboBox *combo)
{
    return combo->isEditable() && combo->metaObject() == &QComboBox::staticMetaObject;
}

// A one-line text box or an editable list of free text (or the text box inside one):
// controls whose own handling of Enter (inline completion, matching the typed text in the
// list) would otherwise run before the dialog's default button.
bool isTextEntry(const QWidget *control)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(control)) {
        const auto *combo = qobject_cast<const QComboBox *>(edit->parentWidget());
        return combo && combo->lineEdit() == edit ? isFreeTextList(combo) : true;
    }
    const auto *combo = qobject_cast<const QComboBox *>(control);
    return combo && isFreeTextList(combo);
}

// Readies the dialog's text controls, at every load and showing (for controls made since):
// - every text box takes up to MaxTextChars characters, the longest text the program works
//   on, unless it has a shorter limit of its own (Qt's default limit counts as none);
// - an editable list of free text keeps the text the user types: nothing completes it from
//   the list's items while typing, and when its text box is left the list's own matching of
//   that text against its items, which would move to another item and take that item's text
//   (in that item's case), never runs.
void readyTextControls(QWidget *dialog)
{
    constexpr int qtDefault = 32767; // QLineEdit's own limit
    for (QLineEdit *edit : dialog->findChildren<QLineEdit *>()) {
        if (edit->maxLength() == qtDefault)
            edit->setMaxLength(MaxTextChars);
    }
    for (QComboBox *combo : dialog->findChildren<QComboBox *>()) {
        if (isFreeTextList(combo) && combo->lineEdit()) {
            combo->setCompleter(nullptr);
            QObject::disconnect(combo->lineEdit(), SIGNAL(editingFinished()), combo, nullptr);
        }
    }
}

} // namespace

DialogBase::DialogBase(const QString &name, const QString &caption, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(name);
    setWindowTitle(caption);
    setModal(true);
    installEventFilter(this);
}

DialogBase::~DialogBase()
{
    // Dialogs shown over this one are its children: they unload before they go with it.
    WindowRegistry::unloadOwnedBy(this);
}

void DialogBase::ensureLoaded()
{
    if (m_loaded) {
        // Opened (or used) again after another program changed the settings: what it shows
        // is read again first. Never while it is shown or edits a settings string.
        if (!m_loading && !m_inSettings && !isVisible()
            && SettingsStore::instance().outsideChanges(Settings::appName()) != m_readAt)
            reloadFromStore();
        return;
    }
    load();
}

void DialogBase::load()
{
    if (m_loaded || m_loading)
        return;
    m_loading = true;
    // Loaded from here on: the load handler's own use of the controls must not load again.
    m_loaded = true;
    readyTextControls(this);
    WindowRegistry::loaded(this);
    const SettingsStore::Reader reader(this);
    m_readAt = SettingsStore::instance().outsideChanges(Settings::appName());
    guarded("Form_Load", [this] { Form_Load(); });
    m_loading = false;
}

void DialogBase::unloadWindow()
{
    if (m_loaded) {
        m_loaded = false;
        // Unloaded while it edits a settings string (the program ends meanwhile): the
        // controls hold the action's values, and the user's own are written.
        if (m_inSettings)
            attempt([this] { settingsRestore(); });
        const SettingsStore::Reader reader(this);
        guarded("Form_Unload", [this] { Form_Unload(); });
    }
    WindowRegistry::unloaded(this);
    if (isVisible())
        hide();
}

void DialogBase::reloadFromStore()
{
    if (!m_loaded || m_loading)
        return;
    m_loading = true;
    const SettingsStore::Reader reader(this);
    m_readAt = SettingsStore::instance().outsideChanges(Settings::appName());
    guarded("Form_Load", [this] { Form_Load(); });
    m_loading = false;
}

bool DialogBase::showModal(QWidget *owner)
{
    // What its opener put in it since ensureLoaded() stays.
    load();
    if (isVisible())
        return false;
    if (!owner)
        owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    if (owner)
        owner = owner->window();
    // Never over a hidden window, nor over a window that this dialog owns itself (dialogs
    // shown over each other in turn would otherwise own each other).
    for (QWidget *w = owner; w; w = w->parentWidget()) {
        if (w == this) {
            owner = nullptr;
            break;
        }
    }
    if (owner && !owner->isVisible())
        owner = nullptr;
    if (owner && parentWidget() != owner)
        setParent(owner, windowFlags());

    // A dialog shown over another of the program's dialogs activates that one again when it
    // closes.
    if (auto *below = qobject_cast<DialogBase *>(owner))
        below->m_activatePending = true;

    // The key preview reaches controls made since the last showing too, and the lists that
    // text boxes' completers open under them.
    readyTextControls(this);
    for (QWidget *child : findChildren<QWidget *>()) {
        child->installEventFilter(this);
        if (auto *edit = qobject_cast<QLineEdit *>(child)) {
            QCompleter *completer = edit->completer();
            if (completer && completer->completionMode() != QCompleter::InlineCompletion)
                completer->popup()->installEventFilter(this);
        }
    }

    if (ModalScript::active()) {
        ModalScript::Step step = ModalScript::take(objectName());
        if (!step) {
            ModalScript::noteUnscripted(objectName());
            guarded("CancelButton_Click", [this] { onCancel(); });
            return false;
        }
        QTimer::singleShot(0, this, [this, step] {
            step(*this);
            if (isVisible()) {
                ModalScript::noteLeftOpen(objectName());
                guarded("CancelButton_Click", [this] { onCancel(); });
                if (isVisible())
                    hide();
            }
        });
    }
    {
        // What the dialog's handlers read and save while it is shown is the dialog's.
        const SettingsStore::Reader reader(this);
        exec();
    }
    if (!mflgCancel)
        confirmRemembered(QStringLiteral("OKButton_Click"));
    return !mflgCancel;
}

void DialogBase::confirmRemembered(const QString &procedure)
{
    if (!m_loaded || m_inSettings)
        return;
    const SettingsStore::Reader reader(this);
    guarded("Form_Unload", [this] { Form_Unload(); });
    SettingsFlush::flush(Settings::appName(), objectName(), procedure);
}

QWidget *DialogBase::okCancelColumn(const QString &okName, const QString &cancelName)
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    m_ok = new QPushButton(QStringLiteral("OK"), column);
    m_ok->setObjectName(okName);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), column);
    m_cancel->setObjectName(cancelName);
    layout->addWidget(m_ok);
    layout->addWidget(m_cancel);
    layout->addStretch(1);
    connect(m_ok, &QPushButton::clicked, this, [this] { guarded("OKButton_Click", [this] { clickOK(); }); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { guarded("CancelButton_Click", [this] { onCancel(); }); });
    return column;
}

void DialogBase::onOK()
{
    mflgCancel = false;
    hide();
}

void DialogBase::clickOK()
{
    if (m_inSettings) {
        SettingsStringWriter settings;
        // A failure to write the string is getSettings' to report once the dialog is hidden.
        if (attempt([&] { settingsWrite(settings); })) {
            if (const auto refusal = settings.refusal()) {
                msgBox(refusal->message, Msg::Buttons::OK, refusal->icon);
                if (refusal->control)
                    settingsShowBox(refusal->control);
                return;
            }
        }
    }
    onOK();
}

void DialogBase::onCancel()
{
    mflgCancel = true;
    hide();
}

void DialogBase::setVisible(bool visible)
{
    if (visible)
        WindowPlacer::place(this, parentWidget());
    QDialog::setVisible(visible);
}

void DialogBase::reject()
{
    guarded("CancelButton_Click", [this] { onCancel(); });
}

void DialogBase::closeEvent(QCloseEvent *event)
{
    // The close box is Cancel, then the unload that writes the remembered values. Inside
    // getSettings the unload waits until the remembered values are back in the controls.
    guarded("Form_QueryUnload", [this] { onCancel(); });
    if (m_inSettings)
        m_unloadAfterSettings = true;
    else
        unloadWindow();
    if (isVisible())
        hide();
    event->accept();
}

void DialogBase::settingsApply(const CParams &params, const Apply &apply)
{
    Q_UNUSED(params);
    Q_UNUSED(apply);
}

void DialogBase::settingsWrite(SettingsStringWriter &settings) const
{
    Q_UNUSED(settings);
}

void DialogBase::settingsShowBox(QWidget *control)
{
    control->setFocus(Qt::OtherFocusReason);
}

QString DialogBase::getSettings(const QString &sDetails)
{
    const bool report = settingsReportErrors();
    const QString module = objectName();
    const QString procedure = QStringLiteral("getSettings");
    VbError error(0, QString(), QString());

    ensureLoaded();
    if (!attempt([this] { settingsRemember(); }, &error)) {
        if (report) {
            Gen_Procs::reportError(module, procedure, error);
            return sDetails;
        }
    }

    QString result = sDetails;
    m_inSettings = true;
    m_unloadAfterSettings = false;
    if (!sDetails.isEmpty() || settingsApplyEmpty()) {
        CParams params;
        params.init(sDetails);
        const Apply apply = [](const std::function<void()> &assignment) { attempt(assignment); };
        attempt([&] { settingsApply(params, apply); });
    }

    bool failed = false;
    if (!attempt([this] { settingsShow(); }, &error)) {
        failed = report;
        if (report)
            Gen_Procs::reportError(module, procedure, error);
    }
    if (!failed && !mflgCancel) {
        SettingsStringWriter settings;
        if (attempt([&] { settingsWrite(settings); }, &error)) {
            result = settings.text();
        } else if (report) {
            failed = true;
            Gen_Procs::reportError(module, procedure, error);
        }
    }
    // The remembered values come back whatever happened above.
    if (!attempt([this] { settingsRestore(); }, &error) && report && !failed) {
        failed = true;
        Gen_Procs::reportError(module, procedure, error);
    }
    m_inSettings = false;
    if (m_unloadAfterSettings) {
        m_unloadAfterSettings = false;
        unloadWindow();
    }
    return failed ? sDetails : result;
}

void DialogBase::guarded(const char *procedure, const std::function<void()> &handler)
{
    VbError error(0, QString(), QString());
    if (!attempt(handler, &error))
        Gen_Procs::reportError(objectName(), QLatin1String(procedure), error);
}

bool DialogBase::isValidatingFocusOut(const QEvent *event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

bool DialogBase::keyDown(QWidget *control, int keyCode, int shift)
{
    Q_UNUSED(control);
    Q_UNUSED(keyCode);
    Q_UNUSED(shift);
    return false;
}

bool DialogBase::keyPress(QWidget *control, int keyAscii)
{
    if (keyAscii != 1) // Ctrl+A
        return false;
    for (QWidget *w = control; w && w != this; w = w->parentWidget()) {
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            edit->selectAll();
            return true;
        }
        if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->lineEdit()) {
            combo->lineEdit()->selectAll();
            return true;
        }
        if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
            plain->selectAll();
            return true;
        }
        if (auto *rich = qobject_cast<QTextEdit *>(w)) {
            rich->selectAll();
            return true;
        }
    }
    return false;
}

bool DialogBase::routeKey(QWidget *control, QKeyEvent *key)
{
    bool used = false;
    guarded("Form_KeyDown", [&] {
        used = keyDown(control, KeyTranslation::keyCode(*key), KeyTranslation::shiftState(*key));
    });
    if (used)
        return true;
    const int ascii = KeyTranslation::controlChar(*key);
    const int typed = ascii ? ascii : (key->text().size() == 1 ? key->text().at(0).unicode() : 0);
    if (!typed)
        return false;
    guarded("Form_KeyPress", [&] { used = keyPress(control, typed); });
    return used;
}

bool DialogBase::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *control = static_cast<QWidget *>(watched);
        // A key goes first to the focused control and then, unused, to its parents: it is
        // seen once, at the control. Keys of popups (an open list) belong to the popup.
        auto *key = static_cast<QKeyEvent *>(event);
        QWidget *focus = focusWidget();
        const bool first = control == focus || (!focus && control == this);
        if (first && control->window() == this) {
            if (routeKey(control, key))
                return true;
            if (AltKeys::isUntaken(*key))
                return true;
            // Tab into an option group lands on its selected option; Ctrl+Tab switches tabs.
            OptionTabStops::beforeKey(this, *key);
            if (TabSwitch::handle(this, *key))
                return true;
            // Enter in a text box or an editable list of free text is the default button's,
            // at once.
            if (isEnterKey(key) && isTextEntry(control) && pressDefaultButton())
                return true;
        }
        // A completer's list open under a text box of this dialog: Enter closes it and presses
        // the default button, the text staying as typed.
        if (control->isWindow() && control != this && isEnterKey(key)) {
            QWidget *box = control->focusProxy();
            if (box && box->window() == this && isTextEntry(box) && defaultButton()) {
                control->hide();
                pressDefaultButton();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

QPushButton *DialogBase::defaultButton() const
{
    for (QPushButton *button : findChildren<QPushButton *>()) {
        if (button->isDefault() && button->window() == this && button->isVisibleTo(this))
            return button;
    }
    return nullptr;
}

bool DialogBase::pressDefaultButton()
{
    QPushButton *button = defaultButton();
    if (!button)
        return false;
    if (button->isEnabled())
        button->click();
    return true;
}

void DialogBase::showEvent(QShowEvent *event)
{
    m_activatePending = true;
    // The first focus, given to the first control that takes Tab, is an option group's
    // selected option.
    OptionTabStops::update(this);
    QDialog::showEvent(event);
}

void DialogBase::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_activatePending) {
        m_activatePending = false;
        guarded("Form_Activate", [this] { Form_Activate(); });
    }
}
