/*
 * Drives one spelling or grammar check as a modal dialog. runCheck starts a provider in m_session,
 * has it Spell the text, loads the text into the session's document and shows the first error,
 * then shows the dialog until the walk ends. Each button and list handler runs through command,
 * which wraps it in withEdits so that its document edits form one edit block and the caret follows
 * the shown error. A VbError or bad_alloc raised there is kept in m_failure and ends the check,
 * and runCheck rethrows it as a WalkFailure carrying the corrected text. showNextError moves over
 * ignored-all and displaced errors, applies remembered change-all replacements, and stops at the
 * next error to show.
 */
#include "spelling/dialogs/dlgspelling.h"

#include "core/dialogs/keys/tabchain.h"
#include "core/gen_procs.h"
#include "core/mainwindowhost.h"
#include "core/platform/text/letters.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/windows/twips.h"
#include "core/platform/vb/vbconvert.h"
#include "core/settings/preferencenames.h"
#include "core/settings/settingnames.h"
#include "spelling/engine/keyedcollection.h"
#include "texttools/engine/ctextmethods.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <new>

const QString dlgSpelling::RepeatedWord = QStringLiteral("(Repeated word)");
const QString dlgSpelling::NoSuggestions = QStringLiteral("(No spelling suggestions)");
const QString dlgSpelling::MoreSuggestions = QStringLiteral("<More...>");

namespace {

const SettingNames::Section &kSpelling = PreferenceNames::spelling;
const QString &kProvider = PreferenceNames::Provider;
const QString kDictionaryList = kSpelling.value(QStringLiteral("DictionaryList"));

} // namespace
const QString dlgSpelling::Omit = QStringLiteral("<Omit>");

namespace {
const QString kCaption = QStringLiteral("Spelling and Grammar");

// Positions are given in twips and rounded to pixels one value at a time.
void place(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(Twips::toPixelsRounded(left), Twips::toPixelsRounded(top), Twips::toPixelsRounded(width),
                        Twips::toPixelsRounded(height));
}

template <class W>
W *control(QWidget *parent, const char *name)
{
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// Every button sits in the right-hand column at twip x 5760 and is 2220 by 375 twips; only top
// differs.
QPushButton *button(QWidget *parent, const char *name, const char *caption, int top)
{
    auto *b = control<QPushButton>(parent, name);
    b->setText(QString::fromUtf8(caption));
    place(b, 5760, top, 2220, 375);
    return b;
}

} // namespace

dlgSpelling::dlgSpelling() : DialogBase(QStringLiteral("dlgSpelling"), kCaption)
{
    setFixedSize(Twips::toPixelsRounded(8130), Twips::toPixelsRounded(5610));

    labErrorType = control<QLabel>(this, "labErrorType");
    labErrorType->setText(QStringLiteral("Not in dictionary:"));
    place(labErrorType, 120, 120, 1800, 255);
    labMistake = control<QLineEdit>(this, "labMistake");
    labMistake->setReadOnly(true);
    // It shows the error; it takes no focus.
    labMistake->setFocusPolicy(Qt::NoFocus);
    place(labMistake, 1980, 75, 3600, 315);

    rtbText = control<QTextEdit>(this, "rtbText");
    // m_loading is an empty document that the text box shows while the session's document is
    // cleared and refilled.
    m_loading = new QTextDocument(this);
    rtbText->setDocument(&m_session.document());
    rtbText->setReadOnly(true);
    rtbText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    rtbText->setLineWrapMode(QTextEdit::WidgetWidth);
    place(rtbText, 120, 480, 5460, 2400);

    labErrorDescription = control<QLabel>(this, "labErrorDescription");
    labErrorDescription->setWordWrap(true);
    labErrorDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(labErrorDescription, 120, 2940, 5460, 480);

    Label2 = control<QLabel>(this, "Label2");
    Label2->setText(QStringLiteral("Change to:"));
    place(Label2, 120, 3525, 1800, 255);
    txtCorrection = control<QLineEdit>(this, "txtCorrection");
    place(txtCorrection, 1980, 3480, 3600, 315);
    lstSuggestions = control<QListWidget>(this, "lstSuggestions");
    place(lstSuggestions, 1980, 3870, 3600, 1560);
    chkSmartReplace = control<QCheckBox>(this, "chkSmartReplace");
    chkSmartReplace->setText(QStringLiteral("&Smart Replace"));
    chkSmartReplace->setChecked(true);
    place(chkSmartReplace, 120, 3900, 1800, 285);

    cmdIgnore = button(this, "cmdIgnore", "&Ignore", 75);
    cmdIgnoreAll = button(this, "cmdIgnoreAll", "I&gnore All", 510);
    cmdAddToDic = button(this, "cmdAddToDic", "&Add to dictionary", 945);
    cmdChange = button(this, "cmdChange", "&Change", 1545);
    // Delete shares Change's place and starts hidden; it is raised above Change when a repeated
    // word is offered.
    cmdDelete = button(this, "cmdDelete", "&Delete", 1545);
    cmdDelete->hide();
    cmdChangeAll = button(this, "cmdChangeAll", "Change A&ll", 1980);
    cmdUndo = button(this, "cmdUndo", "&Undo Last", 2580);
    cmdUndo->setEnabled(false);
    cmdExplain = button(this, "cmdExplain", "Explain...", 3015);
    cmdHelp = button(this, "cmdHelp", "&Help", 3615);
    cmdStop = button(this, "cmdStop", "Stop", 4620);
    cmdCancel = button(this, "cmdCancel", "Cancel", 5055);

    // The text and the correction on the left, then the column of buttons.
    setTabChain({rtbText, txtCorrection, lstSuggestions, chkSmartReplace, cmdIgnore, cmdIgnoreAll, cmdAddToDic, cmdChange,
                 cmdDelete, cmdChangeAll, cmdUndo, cmdExplain, cmdHelp, cmdStop, cmdCancel});

    // Each handler runs through command, so its edits form one block and any failure ends the
    // check.
    auto on = [this](QPushButton *b, void (dlgSpelling::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { command([this, handler] { (this->*handler)(); }); });
    };
    on(cmdIgnore, &dlgSpelling::cmdIgnore_Click);
    on(cmdIgnoreAll, &dlgSpelling::cmdIgnoreAll_Click);
    on(cmdAddToDic, &dlgSpelling::cmdAddToDic_Click);
    on(cmdChange, &dlgSpelling::cmdChange_Click);
    on(cmdChangeAll, &dlgSpelling::cmdChangeAll_Click);
    on(cmdDelete, &dlgSpelling::cmdDelete_Click);
    on(cmdUndo, &dlgSpelling::cmdUndo_Click);
    on(cmdStop, &dlgSpelling::cmdStop_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { guarded("cmdHelp_Click", [] { Gen_Procs::showHelpNotImplemented(); }); });
    // "Explain..." has no action.
    // The list's click runs when its line changes (by the user or from code), and when the
    // user clicks the line that is already selected.
    connect(lstSuggestions, &QListWidget::currentRowChanged, this,
            [this] { command([this] { lstSuggestions_Click(); }); });
    // A click on another line has already run the handler through currentRowChanged.
    // m_pressOnCurrentLine, set by eventFilter on the press, lets only a click on the current line
    // run it here.
    connect(lstSuggestions, &QListWidget::itemClicked, this, [this] {
        if (m_pressOnCurrentLine)
            command([this] { lstSuggestions_Click(); });
    });
    lstSuggestions->viewport()->installEventFilter(this);
    connect(lstSuggestions, &QListWidget::itemDoubleClicked, this,
            [this] { command([this] { lstSuggestions_DblClick(); }); });
    connect(txtCorrection, &QLineEdit::textChanged, this, [this] { command([this] { txtCorrection_Change(); }); });
    labMistake->installEventFilter(this);
}

dlgSpelling::~dlgSpelling()
{
    // The text box shows the session's document: it goes before the session does.
    delete rtbText;
    rtbText = nullptr;
}

// ---- the check ------------------------------------------------------------------------

bool dlgSpelling::CheckSpelling(const QString &sText, qint32 plLangID, bool flgGrammar)
{
    return runCheck(sText, plLangID, flgGrammar, std::nullopt, QString());
}

bool dlgSpelling::checkWith(const QString &sText, qint32 plLangID, bool flgGrammar, qint32 provider,
                            const QString &locale)
{
    return runCheck(sText, plLangID, flgGrammar, provider, locale);
}

bool dlgSpelling::runCheck(const QString &sText, qint32 plLangID, bool flgGrammar, std::optional<qint32> provider,
                           const QString &locale)
{
    ensureLoaded();
    // The last check's copy has been read: it goes, with what is left of its layout. The
    // text box shows nothing until the new copy is loaded, and the copy has no page until
    // then, so that it is laid out only when shown, as much as is shown.
    rtbText->setDocument(m_loading);
    // The page size of zero is set straight after clearing, so that loading does not lay out the
    // whole text.
    m_session.document().clear();
    m_session.document().setPageSize(QSizeF(0, 0));
    m_cancelled = false;
    m_over = false;
    m_checkFailed = false;
    m_failure.reset();
    m_heldBack.reset();
    // -1 means that no error is shown, so withEdits moves no caret.
    m_caret = -1;
    m_session.reset();
    cmdUndo->setEnabled(false);

    setStatusLine(QStringLiteral("Checking. Please wait..."));
    // Lets the status line paint while no user input is taken before the check starts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // The provider lives for this check only, whichever way it ends.
    struct Release {
        SpellingSession &session;
        ~Release() { session.releaseProvider(); }
    } release {m_session};

    bool found = false;
    try {
        // An explicit provider wins; otherwise the stored Spelling provider setting is used, or
        // its default when nothing is stored, converted with CLng.
        const qint32 number = provider ? *provider
                                       : Vb::CLng(Settings::get(kSpelling, kProvider,
                                                                SettingNames::defaultText(kSpelling, kProvider)));
        m_session.startProvider(number, plLangID, locale);
        setWindowTitle(kCaption + QStringLiteral(" - ") + checkedLanguage(plLangID));
        // Spell returns whether it found anything to show.
        found = m_session.provider()->Spell(sText, flgGrammar);
        noteProviderFailure();
        // A check that failed ends with its report: what it found is no finding.
        if (m_session.provider()->checkFailed())
            found = false;
        if (found) {
            m_session.load(sText);
            m_session.document().setDefaultFont(MainWindowHost::current().textFont());
            rtbText->setDocument(&m_session.document());
            // true lets remembered change-all entries apply to the first error and to those passed
            // over on the way.
            withEdits([this] { showNextError(true); });
        }
    } catch (...) {
        // The status says no longer that a check runs.
        setStatusLine(QString());
        throw;
    }
    // Nothing found, or a failed check: the dialog is not shown and false is returned.
    if (!found)
        return false;

    setStatusLine(QString());
    // When the first showNextError already reached the end (every error ignored or changed
    // automatically), endCheck set m_over and the dialog is never shown.
    if (!m_over) {
        // The zero-time shot runs once showModal's loop has started.
        QTimer::singleShot(0, this, [this] {
            // Once shown and laid out, the first error comes into view.
            if (m_caret >= 0)
                withEdits([] {});
        });
        showModal();
    }
    if (m_failure) {
        // The corrections made before the failure go with it.
        WalkFailure failure(*m_failure, text());
        // Cleared before the throw so that the failure does not outlive this check.
        m_failure.reset();
        throw failure;
    }
    // Stop and reaching the end of the walk both give true; only Cancel or the close box give
    // false.
    return !m_cancelled;
}

void dlgSpelling::noteProviderFailure()
{
    // An incomplete check counts as well. Once set, m_checkFailed stays set until runCheck resets
    // it for the next check.
    if (m_session.provider() && (m_session.provider()->checkFailed() || m_session.provider()->checkIncomplete()))
        m_checkFailed = true;
}

void dlgSpelling::endCheck()
{
    // m_over lets runCheck skip showModal when the walk ends before the dialog is shown.
    m_over = true;
    if (isVisible())
        hide();
}

void dlgSpelling::withEdits(const std::function<void()> &handler)
{
    {
        // The edits of one command (an automatic change of every place of a word included)
        // are laid out once, when the block ends.
        QTextCursor block(&m_session.document());
        block.beginEditBlock();
        struct End {
            QTextCursor &cursor;
            ~End() { cursor.endEditBlock(); }
        } end {block};
        // End closes the block even when handler throws, so the document is never left inside an
        // open edit block.
        handler();
    }
    // The caret is moved only while the dialog is visible; before that, the zero-time shot in
    // runCheck does it.
    if (m_caret >= 0 && isVisible()) {
        // The caret at the start of the error shown, in view.
        QTextCursor caret(&m_session.document());
        caret.setPosition(m_caret);
        rtbText->setTextCursor(caret);
        rtbText->ensureCursorVisible();
    }
}

void dlgSpelling::command(const std::function<void()> &handler)
{
    try {
        withEdits(handler);
        return;
    } catch (const VbError &e) {
        m_failure = e;
    } catch (const std::bad_alloc &) {
        // Out of memory becomes error number 7 with Vb::errorText's text for it.
        m_failure = VbError(7, QString(), Vb::errorText(7));
    }
    // Either failure ends the walk, and runCheck rethrows it after showModal returns.
    m_over = true;
    if (isVisible())
        hide();
}

QString dlgSpelling::checkedLanguage(qint32 plLangID) const
{
    const CSpelling &provider = *m_session.provider();
    // The word processor's languages by their names in its dictionary list.
    const QString listed = provider.ProviderType() == CSpelling::Word ? langFromID(plLangID) : QString();
    return listed.isEmpty() ? provider.languageName() : listed;
}

QString dlgSpelling::langFromID(qint32 langId)
{
    try {
        // Entries are split on '#' and fields on '|': field 1 is the name and field 2 the
        // identifier. With nothing stored, the default maps -1 to "<Default>".
        const QString list = Settings::get(kSpelling, kDictionaryList,
                                           QStringLiteral("|<Default>|-1"));
        KeyedCollection<QString> names;
        for (const QString &entry : list.split(QLatin1Char('#'))) {
            const QStringList fields = entry.split(QLatin1Char('|'));
            // An entry with fewer than three fields raises errSubscript; it is reported below and
            // the lookup gives an empty name.
            if (fields.size() < 3)
                Vb::raise(Vb::errSubscript, QStringLiteral("dlgSpelling"));
            // The identifier goes through CLng and QString::number so that it matches the key
            // built from langId the same way.
            names.Add(fields.at(1), QString::number(Vb::CLng(fields.at(2))));
        }
        const QString key = QString::number(langId);
        return names.Exists(key) ? names.Item(key) : QString();
    } catch (const VbError &e) {
        Gen_Procs::reportError(QStringLiteral("dlgSpelling"), QStringLiteral("langFromID"), e.description, e.number);
    }
    return QString();
}

// ---- showing the errors ---------------------------------------------------------------

void dlgSpelling::showNextError(bool flgApplyChangeAll)
{
    for (;;) {
        if (m_session.atEnd()) {
            endCheck();
            return;
        }
        const CSpellingErrorPtr error = m_session.current();
        labMistake->setText(error->ErrorText());

        if (m_session.ignoreEntry(error->ErrorText()) == QLatin1String("all")
            // An error whose text no longer stands at its place (an earlier change reached
            // into it) is passed over rather than changed at the wrong place.
            || !m_session.standsAtPlace(*error)) {
            m_session.next();
            // After any error is passed over, change-all entries apply again even when the call
            // began with them off.
            flgApplyChangeAll = true;
            continue;
        }

        const int place = m_session.placeOf(*error);
        m_session.highlight(place, error->TextEnd() - error->TextStart());
        labErrorType->setText(SpellErrorType::captionWithColon(error->errorType()));
        labErrorDescription->setText(error->Description());

        QString replacement;
        // flgApplyChangeAll is false only when Undo shows the restored error, so the error just
        // undone is not changed back again at once.
        if (flgApplyChangeAll && m_session.changeAllEntry(error->ErrorText(), &replacement)) {
            if (chkSmartReplace->isChecked())
                replacement = gTextMethods.smartMatch(error->ErrorText(), replacement);
            txtCorrection->setText(replacement);
            doChange();
            m_session.next();
            flgApplyChangeAll = true;
            continue;
        }

        showSuggestions(*error, place);
        // The caret is set only where the walk stops, at the start of the error now shown.
        m_caret = place;
        prefetchNextSuggestions();
        return;
    }
}

void dlgSpelling::showSuggestions(CSpellingError &error, int place)
{
    lstSuggestions->clear();
    // The held-back suggestions belong to the previous error, so they go before this one's are
    // built.
    m_heldBack.reset();
    // Delete is offered again only for this error's own reasons.
    cmdDelete->hide();
    CSpelling *provider = m_session.provider();
    const CSpellingSuggestionsPtr suggestions = error.SpellingSuggestions();

    if (suggestions->Count() == 0) {
        lstSuggestions->setEnabled(false);
        txtCorrection->setText(error.ErrorText());
        // With the error text in the box and the list empty, txtCorrection_Change disables Change
        // and Change All.
        txtCorrection_Change();
        cmdChange->setEnabled(false);
        cmdChangeAll->setEnabled(false);
        // The comparison ignores case, so in "the The" the second word is offered for Delete.
        if (previousWord(place).compare(error.ErrorText(), Qt::CaseInsensitive) == 0) {
            lstSuggestions->addItem(RepeatedWord);
            cmdDelete->show();
            cmdDelete->raise();
        } else if (!error.Description().isEmpty() && error.errorType() != SpellErrorType::Spelling) {
            lstSuggestions->addItem(error.Description());
        } else if (provider->ProviderType() != CSpelling::AfterTheDeadline) {
            lstSuggestions->addItem(NoSuggestions);
        } else {
            const QStringList more = provider->hunspellSuggest(error.ErrorText())->texts();
            lstSuggestions->addItems(more);
            if (lstSuggestions->count() > 0) {
                lstSuggestions->setCurrentRow(0);
                txtCorrection->setText(lstSuggestions->item(0)->text());
                lstSuggestions->setEnabled(true);
                cmdChange->setEnabled(true);
                cmdChangeAll->setEnabled(true);
            }
        }
        return;
    }

    lstSuggestions->setEnabled(true);
    lstSuggestions->addItems(suggestions->texts());
    // For AfterTheDeadline spelling errors, hunspell's suggestions not already listed (ignoring
    // case) are held back, keyed "0", "1" and so on, behind one "<More...>" line.
    if (provider->ProviderType() == CSpelling::AfterTheDeadline && error.errorType() == SpellErrorType::Spelling) {
        m_heldBack = std::make_shared<CSpellingSuggestions>();
        const QStringList own = suggestions->texts();
        for (const QString &s : provider->hunspellSuggest(error.ErrorText())->texts()) {
            if (!own.contains(s, Qt::CaseInsensitive))
                m_heldBack->Add(QString::number(m_heldBack->Count()), s);
        }
        if (m_heldBack->Count() > 0)
            lstSuggestions->addItem(MoreSuggestions);
    }
    // Selecting row 0 also fires currentRowChanged, which puts the same text into txtCorrection
    // through lstSuggestions_Click.
    lstSuggestions->setCurrentRow(0);
    txtCorrection->setText(lstSuggestions->item(0)->text());
    txtCorrection_Change();
    cmdChange->setEnabled(true);
    cmdChangeAll->setEnabled(true);
}

void dlgSpelling::prefetchNextSuggestions()
{
    // Each call bumps m_prefetch; an older pending shot sees a newer value and returns, so only
    // the prefetch for the latest shown error runs.
    QTimer::singleShot(0, this, [this, shown = ++m_prefetch] {
        if (shown != m_prefetch || !isVisible() || m_session.atEnd())
            return;
        const CSpellingErrorsPtr errors = m_session.errors();
        const QString key = SpellingSession::keyOf(m_session.current()->ErrorText());
        for (qint32 i = m_session.index() + 1; i <= errors->Count(); ++i) {
            const CSpellingErrorPtr next = errors->Item(i);
            // Errors with the same key as the shown one are passed over; the first other error has
            // its suggestions called for, and then the shot ends.
            if (!next || SpellingSession::keyOf(next->ErrorText()) == key)
                continue;
            try {
                // The result is unused; only the call is made ahead of that error's turn.
                next->SpellingSuggestions();
            } catch (const VbError &) {
                // Shown without suggestions when its turn comes; the check goes on.
            } catch (const std::bad_alloc &) {
            }
            return;
        }
    });
}

QString dlgSpelling::previousWord(int position) const
{
    // Over the one character in front of the error, then over spaces.
    int i = position - 2;
    while (i >= 0 && m_session.characterAt(i) == QLatin1Char(' '))
        --i;
    if (i < 0)
        return QString();
    // For "the the" with the error at 4, i starts at 2 because position 3 is the space; first then
    // walks back to 0 and "the" is returned.
    int first = i;
    while (first > 0 && Letters::isAlpha(m_session.characterAt(first - 1)))
        --first;
    return m_session.textAt(first, i - first + 1);
}

// ---- corrections ----------------------------------------------------------------------

void dlgSpelling::doChange()
{
    // Undo is pushed before the replacement so that Undo Last can restore the text as it was.
    m_session.pushUndo();
    cmdUndo->setEnabled(true);
    const CSpellingErrorPtr error = m_session.current();
    // placeOf gives the error's place in the document, after any shift caused by earlier changes.
    m_session.replaceText(m_session.placeOf(*error), error->TextEnd() - error->TextStart(), txtCorrection->text());
}

bool dlgSpelling::correctionHasErrors(const QString &correction)
{
    // The correction is checked for spelling only, with grammar off.
    const bool found = m_session.provider()->Spell(correction, false);
    noteProviderFailure();
    return found;
}

void dlgSpelling::changeWithRecheck()
{
    // Taken before the change: the start of the shown error, where the recheck begins.
    const int caret = rtbText->textCursor().selectionStart();
    doChange();
    const bool found = m_session.recheck(caret);
    noteProviderFailure();
    // If the recheck found errors, the walk goes on with them. A failed recheck keeps the old
    // errors. A clean recheck ends the check.
    if (found) {
        showNextError(true);
    } else if (m_session.provider()->checkFailed()) {
        // The text could not be checked again: the walk goes on with the errors it has.
        m_session.next();
        showNextError(true);
    } else {
        endCheck();
    }
}

void dlgSpelling::cmdIgnore_Click()
{
    const CSpellingErrorPtr error = m_session.current();
    m_session.clearHighlight(m_session.placeOf(*error), error->TextEnd() - error->TextStart());
    // Ignore keeps an existing "all" entry; otherwise it marks the word "one".
    if (m_session.ignoreEntry(labMistake->text()).isEmpty())
        m_session.setIgnoreEntry(labMistake->text(), QStringLiteral("one"));
    m_session.next();
    showNextError(true);
}

void dlgSpelling::cmdIgnoreAll_Click()
{
    m_session.setIgnoreEntry(labMistake->text(), QStringLiteral("all"));
    // Add to dictionary calls Ignore All, which calls Ignore, so all three end by moving on to the
    // next error.
    cmdIgnore_Click();
}

void dlgSpelling::cmdAddToDic_Click()
{
    m_session.provider()->AddToCustomDic(labMistake->text());
    cmdIgnoreAll_Click();
}

void dlgSpelling::cmdChange_Click()
{
    const QString correction = txtCorrection->text();
    // An empty correction, or "<Omit>", deletes the error instead of changing it.
    if (correction == Omit || correction.isEmpty()) {
        cmdDelete_Click();
        return;
    }
    // A correction the provider finds clean replaces the error and the walk moves on; a correction
    // with errors of its own goes through changeWithRecheck.
    if (!correctionHasErrors(correction)) {
        doChange();
        m_session.next();
        showNextError(true);
    } else {
        changeWithRecheck();
    }
}

void dlgSpelling::cmdChangeAll_Click()
{
    const QString correction = txtCorrection->text();
    if (correctionHasErrors(correction)) {
        const QString question = QLatin1Char('\'') + correction + QLatin1Char('\'') + QStringLiteral(" may contain misspellings.")
            + QStringLiteral("\r\n") + QStringLiteral("Do you really want to change all instances of '")
            + labMistake->text() + QLatin1Char('?');
        // No gives a single change followed by a recheck. Yes, or a clean correction, records the
        // change-all entry under the error text.
        if (msgBox(question, Msg::Buttons::YesNo, Msg::Icon::Question) != Msg::Answer::Yes) {
            changeWithRecheck();
            return;
        }
    }
    m_session.setChangeAllEntry(labMistake->text(), correction);
    doChange();
    m_session.next();
    showNextError(true);
}

void dlgSpelling::cmdDelete_Click()
{
    m_session.pushUndo();
    cmdUndo->setEnabled(true);
    cmdDelete->hide();
    const CSpellingErrorPtr error = m_session.current();
    const int start = m_session.placeOf(*error);
    // The spaces after the error are deleted too: in "the the cat" with the error at 4, end goes
    // from 7 to 8 and "the " is removed, leaving "the cat".
    int end = m_session.offset() + error->TextEnd();
    const int length = m_session.length();
    while (end < length && m_session.characterAt(end) == QLatin1Char(' '))
        ++end;
    m_session.replaceText(start, end - start, QString());
    m_session.next();
    showNextError(true);
}

void dlgSpelling::cmdUndo_Click()
{
    m_session.popUndo();
    // false keeps the restored error from being changed again at once by its change-all entry.
    showNextError(false);
    if (m_session.undoCount() == 0)
        cmdUndo->setEnabled(false);
}

void dlgSpelling::cmdStop_Click()
{
    endCheck();
}

void dlgSpelling::labMistake_Click()
{
    // A left click on the error puts its text back into the correction box.
    txtCorrection->setText(labMistake->text());
}

void dlgSpelling::lstSuggestions_Click()
{
    const int row = lstSuggestions->currentRow();
    if (row < 0)
        return;
    QListWidgetItem *item = lstSuggestions->item(row);
    if (item->text() != MoreSuggestions) {
        txtCorrection->setText(item->text());
        return;
    }
    if (!m_heldBack || m_heldBack->Count() == 0)
        return;
    const QStringList more = m_heldBack->texts();
    m_heldBack.reset();
    // The "<More...>" line becomes the first held-back suggestion and the rest are appended;
    // clearing m_heldBack makes this happen once per error.
    item->setText(more.first());
    lstSuggestions->addItems(more.mid(1));
}

void dlgSpelling::lstSuggestions_DblClick()
{
    QListWidgetItem *item = lstSuggestions->currentItem();
    if (!item)
        return;
    txtCorrection->setText(item->text());
    const QString correction = txtCorrection->text();
    // A double click changes at once without the recheck that Change makes; "<Omit>" or an empty
    // text deletes.
    if (correction == Omit || correction.isEmpty()) {
        cmdDelete_Click();
        return;
    }
    doChange();
    m_session.next();
    showNextError(true);
}

void dlgSpelling::txtCorrection_Change()
{
    // Change and Change All are enabled only while the box differs from the error. Delete is shown
    // when the box is back to the error text and the list offers the repeated word.
    if (txtCorrection->text() != labMistake->text()) {
        cmdChange->setEnabled(true);
        cmdChangeAll->setEnabled(true);
        cmdDelete->hide();
    } else {
        cmdChange->setEnabled(false);
        cmdChangeAll->setEnabled(false);
        if (lstSuggestions->count() > 0 && lstSuggestions->item(0)->text() == RepeatedWord) {
            cmdDelete->show();
            cmdDelete->raise();
        }
    }
}

// ---- closing --------------------------------------------------------------------------

void dlgSpelling::onCancel()
{
    m_cancelled = true;
    mflgCancel = true;
    // Only hidden here; runCheck sees m_cancelled once showModal returns.
    hide();
}

void dlgSpelling::closeEvent(QCloseEvent *event)
{
    // Closed by the user: refused, and taken as Cancel.
    event->ignore();
    guarded("Form_QueryUnload", [this] { onCancel(); });
}

bool dlgSpelling::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport's press arrives before the list changes its current row, so this tells whether
    // the press landed on the line already selected.
    if (lstSuggestions && watched == lstSuggestions->viewport() && event->type() == QEvent::MouseButtonPress) {
        const int row = lstSuggestions->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint()).row();
        m_pressOnCurrentLine = row >= 0 && row == lstSuggestions->currentRow();
    }
    // The click on the error is taken on the left button's release and runs through command like
    // the buttons.
    if (watched == labMistake && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        command([this] { labMistake_Click(); });
    return DialogBase::eventFilter(watched, event);
}
