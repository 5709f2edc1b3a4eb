/*
 * Keeps the Quick List settings for spelling. init reads the dictionary list, the quick list and
 * the Word-dialogue switch into working copies, and fill builds one row per dictionary entry,
 * ticked when its identifier is in the quick list. OK writes the quick list and the switch back.
 * "Update list..." shows the dlgReadDicsProgress wizard, and fill rebuilds the rows when ShowMe
 * returns true; doGetDicListFromWord asks a Word instance for its languages and stores them.
 * m_shownTicks holds the ticks as filled, so OK rewrites the quick list only when the user changed
 * them.
 */
#include "spelling/dialogs/dlgspelllanguage.h"

#include "core/dialogs/keys/tabchain.h"
#include "core/gen_procs.h"
#include "core/platform/appinfo.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/vb/vbconvert.h"
#include "core/settings/rememberedvalues.h"
#include "core/settings/settingnames.h"
#include "spelling/dialogs/dlgreaddicsprogress.h"
#include "spelling/engine/languages/worddictionarylist.h"
#include "texttools/engine/ctextmethods.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <new>

namespace {

const QString kModule = QStringLiteral("dlgSpellLanguage");
const SettingNames::Section kSpelling(QStringLiteral("Spelling"));
// The keys inside the "Spelling" section that init reads and saveSettings and doGetDicListFromWord
// write.
const QString kDictionaryList = kSpelling.value(QStringLiteral("DictionaryList"));
const QString kQuickList = kSpelling.value(QStringLiteral("QuickList"));
const QString kUseWordDialog = kSpelling.value(QStringLiteral("UseWordDialog"));

// The hourglass while Word is asked; the normal pointer again on every way out.
class Hourglass {
public:
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { restore(); }
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;
    // m_on lets restore run early, as before quitting Word, while the destructor still runs it;
    // override cursors stack, so a second restoreOverrideCursor would pop a cursor set by someone
    // else.
    void restore()
    {
        if (m_on) {
            m_on = false;
            QApplication::restoreOverrideCursor();
        }
    }

private:
    bool m_on = true;
};

} // namespace

dlgSpellLanguage::dlgSpellLanguage()
    : DialogBase(QStringLiteral("dlgSpellLanguage"), QStringLiteral("Select Languages for Quick List"))
{
    lvwDictionaries = new QTreeWidget(this);
    lvwDictionaries->setObjectName(QStringLiteral("lvwDictionaries"));
    lvwDictionaries->setRootIsDecorated(false);
    lvwDictionaries->setUniformRowHeights(true);
    lvwDictionaries->setHeaderLabels({QStringLiteral("Dictionary"), QStringLiteral("Language")});
    // Column 0 shows the dictionary's own name and is given 210 pixels.
    lvwDictionaries->header()->resizeSection(0, 210);

    auto *labFind = new QLabel(QStringLiteral("Find:"), this);
    labFind->setObjectName(QStringLiteral("labFind"));
    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    labFind->setBuddy(txtFind);

    chkUseWordSpellingDialog = new QCheckBox(QStringLiteral("Use Microsoft Word's spelling dialogue"), this);
    chkUseWordSpellingDialog->setObjectName(QStringLiteral("chkUseWordSpellingDialog"));

    cmdUpdate = new QPushButton(QStringLiteral("Update list..."), this);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    QWidget *side = okCancelColumn();
    OKButton = okButton();
    CancelButton = cancelButton();
    cmdHelp = new QPushButton(QStringLiteral("Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));

    auto *find = new QHBoxLayout;
    find->addWidget(labFind);
    find->addWidget(txtFind, 1);
    // Help under OK and Cancel, "Update list..." at the foot.
    auto *column = static_cast<QVBoxLayout *>(side->layout());
    column->insertWidget(2, cmdHelp);
    column->addWidget(cmdUpdate);
    auto *left = new QVBoxLayout;
    left->addLayout(find);
    left->addWidget(lvwDictionaries, 1);
    left->addWidget(chkUseWordSpellingDialog);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(side);
    resize(500, 360);
    // The list is made first: Tab goes from the Find box to the list it searches.
    setTabChain({txtFind, lvwDictionaries, chkUseWordSpellingDialog, OKButton, CancelButton, cmdHelp, cmdUpdate});

    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        guarded("cmdHelp_Click", [] { Gen_Procs::showHelpNotImplemented(); });
    });
    // Not wrapped in guarded here, because getDicListFromWord wraps its own body.
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { getDicListFromWord(); });
    connect(lvwDictionaries, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        guarded("lvwDictionaries_ItemClick", [this, item] { lvwDictionaries_ItemClick(item); });
    });
    connect(txtFind, &QLineEdit::textChanged, this, [this] { guarded("txtFind_Change", [this] { txtFind_Change(); }); });
}

void dlgSpellLanguage::init()
{
    // What init reads is the dialog's, whoever opens it: OK compares with it.
    const SettingsStore::Reader reader(this);
    // The defaults are WordDictionaryList::defaultList() for the list, "-1" for the quick list and
    // "True" for the switch.
    m_dictionaryList = Settings::get(kSpelling, kDictionaryList, WordDictionaryList::defaultList());
    m_quickList = Settings::get(kSpelling, kQuickList, QStringLiteral("-1"));
    // Only the exact text "True" ticks the box; any other stored value leaves it unticked.
    chkUseWordSpellingDialog->setChecked(Settings::get(kSpelling, kUseWordDialog, QStringLiteral("True"))
                                         == QLatin1String("True"));
    fill();
}

bool dlgSpellLanguage::fill()
{
    lvwDictionaries->clear();
    try {
        // A copy, so replacing the separators leaves m_quickList untouched for saveSettings.
        QString quick = m_quickList;
        // For example, a quick list "1033|2057" becomes ",1033,2057,", the comma-wrapped form
        // passed to IsInList.
        const QString testList = QLatin1Char(',') + quick.replace(QLatin1Char('|'), QLatin1Char(',')) + QLatin1Char(',');
        // An empty list gives no rows; split would otherwise return one empty entry, which fails
        // the three-part check below.
        const QStringList entries = m_dictionaryList.isEmpty() ? QStringList() : m_dictionaryList.split(QLatin1Char('#'));
        for (const QString &entry : entries) {
            const QStringList fields = entry.split(QLatin1Char('|'));
            // Field 1 goes to the Dictionary column, field 0 to Language, and field 2 is the
            // numeric identifier kept under Qt::UserRole.
            if (fields.size() < 3)
                Vb::raise(Vb::errSubscript, QString(),
                          QStringLiteral("%1 (the entry \"%2\" of Spelling\\DictionaryList has fewer than three parts)")
                              .arg(Vb::errorText(Vb::errSubscript), entry));
            qint32 tag = 0;
            try {
                tag = Vb::CLng(fields.at(2));
            } catch (const VbError &e) {
                // Raised again with the same error number, and with the broken entry added to the
                // description.
                Vb::raise(e.number, QString(),
                          QStringLiteral("%1 (the identifier of the entry \"%2\" of Spelling\\DictionaryList)")
                              .arg(e.description, entry));
            }
            addListItem(fields.at(1), fields.at(0), tag, gTextMethods.IsInList(fields.at(2), testList));
        }
    } catch (const VbError &e) {
        // The rows before the broken entry stay; the fault is said once a run.
        RememberedValues::reportOnce(QStringLiteral("Spelling\\DictionaryList") + QChar(0) + m_dictionaryList, kModule,
                                     QStringLiteral("fill"), e.description, e.number);
        // Set from the rows filled before the failure, so OK compares the ticks with what was
        // actually shown.
        m_shownTicks = tickedIds();
        return false;
    } catch (const std::bad_alloc &) {
        Gen_Procs::reportError(kModule, QStringLiteral("fill"), Vb::errorText(7), 7);
        m_shownTicks = tickedIds();
        return false;
    }
    m_shownTicks = tickedIds();
    return lvwDictionaries->topLevelItemCount() > 0;
}

QTreeWidgetItem *dlgSpellLanguage::addListItem(const QString &text, const QString &language, qint32 tag, bool ticked)
{
    auto *item = new QTreeWidgetItem(lvwDictionaries, {text, language});
    item->setData(0, Qt::UserRole, tag);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    return item;
}

QStringList dlgSpellLanguage::tickedIds() const
{
    QStringList ticked;
    for (int i = 0; i < lvwDictionaries->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lvwDictionaries->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            ticked << QString::number(item->data(0, Qt::UserRole).toInt());
    }
    return ticked;
}

void dlgSpellLanguage::saveSettings()
{
    const QStringList ticked = tickedIds();
    // For example, when the rows showed ticks ["1033"] and the user also ticks 2057, the quick
    // list becomes "1033|2057", in row order. Untouched ticks keep the stored text, such as the
    // default "-1".
    if (ticked != m_shownTicks) {
        m_quickList = ticked.join(QLatin1Char('|'));
        m_shownTicks = ticked;
    }
    Settings::save(kSpelling, kQuickList, m_quickList);
    Settings::save(kSpelling, kUseWordDialog,
                   chkUseWordSpellingDialog->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
}

void dlgSpellLanguage::onOK()
{
    // Cleared before hiding, so the flag reads as not cancelled once the modal showing returns.
    mflgCancel = false;
    saveSettings();
    hide();
}

void dlgSpellLanguage::getDicListFromWord()
{
    guarded("getDicListFromWord", [this] {
        if (DialogBase::single<dlgReadDicsProgress>().ShowMe())
            fill();
    });
}

bool dlgSpellLanguage::doGetDicListFromWord()
{
    // Pending events run during the walk: it never runs twice at once.
    if (m_reading)
        return false;
    // Done resets m_reading on every way out, including an exception.
    m_reading = true;
    struct Done {
        bool &reading;
        ~Done() { reading = false; }
    } done {m_reading};

    Hourglass hourglass;
    dlgReadDicsProgress &wizard = DialogBase::single<dlgReadDicsProgress>();
    // Declared outside the try, so the failure path can still quit an instance it created.
    WordAutomation::ApplicationPtr word;
    VbError error(0, QString(), QString());
    try {
        word = WordAutomation::createApplication();
        // The animation moves and Cancel can be pressed while Word is asked.
        const auto list = WordDictionaryList::read(*word, [&wizard] {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            return !wizard.Cancel();
        });
        // When read returns no list, the stored list and the working copy stay as they were, yet
        // the call still returns true.
        if (list) {
            m_dictionaryList = *list;
            Settings::save(kSpelling, kDictionaryList, m_dictionaryList);
        }
        // The pointer is normal again before Word is quit.
        hourglass.restore();
        word->quit(false);
        return true;
    } catch (const VbError &e) {
        error = e;
    } catch (const std::bad_alloc &) {
        error = VbError(7, QString(), Vb::errorText(7));
    }

    // Only the failure path reaches here. The cursor is restored and the wizard's timer stopped
    // before any message box shows.
    hourglass.restore();
    wizard.stopTimer();
    const QString title = AppInfo::exeName();
    // Word's create and server-unavailable errors get their own messages; any other error goes to
    // reportError.
    if (error.number == WordAutomation::errCannotCreate)
        msgBox(QStringLiteral("Microsoft Word must be installed to check spelling and grammar"), Msg::Buttons::OK,
               Msg::Icon::Exclamation, title);
    else if (error.number == WordAutomation::errServerUnavailable)
        msgBox(error.description + QStringLiteral("\r\n\r\nPlease close Murvane and try again"), Msg::Buttons::OK,
               Msg::Icon::Exclamation, title);
    else
        Gen_Procs::reportError(kModule, QStringLiteral("doGetDicListFromWord"), error);
    if (word) {
        try {
            // Quit failures here are swallowed, so the error already told is the only one.
            word->quit(false);
        } catch (const VbError &) {
            // An instance that has gone away needs no quitting.
        }
    }
    return false;
}

void dlgSpellLanguage::lvwDictionaries_ItemClick(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // setText fires textChanged, so txtFind_Change selects the first row whose name begins with
    // this text. That is the clicked row unless an earlier row begins with it too.
    txtFind->setText(item->text(0));
    // The caret goes to the end of the taken text.
    txtFind->setCursorPosition(int(txtFind->text().size()));
}

void dlgSpellLanguage::txtFind_Change()
{
    // An empty text matches every row, so clearing Find selects the first row.
    const QString typed = txtFind->text();
    for (int i = 0; i < lvwDictionaries->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvwDictionaries->topLevelItem(i);
        if (item->text(0).startsWith(typed, Qt::CaseInsensitive)) {
            lvwDictionaries->scrollToItem(item);
            lvwDictionaries->setCurrentItem(item);
            return;
        }
    }
}

bool dlgSpellLanguage::keyPress(QWidget *control, int keyAscii)
{
    // Enter (key 13) in Find returns true whether or not a row is selected, so
    // DialogBase::keyPress never gets it.
    if (control == txtFind && keyAscii == 13) {
        // Enter takes the selected row's text, as a click on it does.
        if (QTreeWidgetItem *item = lvwDictionaries->currentItem(); item && item->isSelected())
            lvwDictionaries_ItemClick(item);
        return true;
    }
    return DialogBase::keyPress(control, keyAscii);
}

void dlgSpellLanguage::showEvent(QShowEvent *event)
{
    DialogBase::showEvent(event);
    // Focus is set after the base showEvent has run.
    txtFind->setFocus();
}

void dlgSpellLanguage::Form_Activate()
{
    txtFind->setFocus(Qt::ActiveWindowFocusReason);
}
