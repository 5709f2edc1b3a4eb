/*
 * A modal dialog that picks the spelling language from the current provider's quick list, and can
 * store it in the spelling settings. GetLangID fills the combo box through FillSpelling, selects
 * the caller's language, shows the dialog and returns the chosen identifier. It returns -2 when
 * mflgCancel is set after showing, and 0 after a reported error. OK only hides the dialog; Change
 * hides it, opens the spelling options tab and counts as a cancel. settingsApply, settingsShow and
 * settingsWrite run the same choice for a settings string, passing the language through m_preset
 * and m_result.
 */
#include "spelling/dialogs/dlgdicquicklist.h"

#include "core/powerbuttons/settingsstrings/cparams.h"
#include "core/powerbuttons/settingsstrings/settingsstringwriter.h"
#include "core/gen_procs.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/windows/twips.h"
#include "core/platform/vb/vbconvert.h"
#include "core/settings/preferencenames.h"
#include "core/settings/settingnames.h"
#include "core/settings/settingsflush.h"
#include "spelling/engine/languages/quicklist.h"
#include "spelling/engine/spellingoptionshook.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

#include <new>

namespace {

// The provider's name is appended to this caption when the list opens.
const QString kProviderCaption = QStringLiteral("Provider: ");
const SettingNames::Section &kSpelling = PreferenceNames::spelling;
const QString &kProvider = PreferenceNames::Provider;
const QString kLangID = kSpelling.value(QStringLiteral("LangID"));
const QString kHunLocale = kSpelling.value(QStringLiteral("HunLocale"));
// The item data role of a Hunspell line's locale.
constexpr int kLocaleRole = Qt::UserRole + 1;

// Places a child in twips, rounding each of the four values to pixels separately.
void place(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(Twips::toPixelsRounded(left), Twips::toPixelsRounded(top), Twips::toPixelsRounded(width),
                        Twips::toPixelsRounded(height));
}

} // namespace

dlgDicQuickList::dlgDicQuickList() : DialogBase(QStringLiteral("dlgDicQuickList"), QStringLiteral("Select dictionary"))
{
    // The fixed size is given in twips, like the placements below.
    setFixedSize(Twips::toPixelsRounded(4830), Twips::toPixelsRounded(2610));

    labProvider = new QLabel(kProviderCaption, this);
    labProvider->setObjectName(QStringLiteral("labProvider"));
    place(labProvider, 120, 120, 4560, 255);

    cmbQuickList = new QComboBox(this);
    cmbQuickList->setObjectName(QStringLiteral("cmbQuickList"));
    place(cmbQuickList, 120, 435, 4560, 330);

    Label1 = new QLabel(QStringLiteral("To add to and remove dictionaries from this list, click Change and use the "
                                       "Configure button beside the provider."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(Label1, 120, 900, 3960, 720);

    imgBrowse = new QLabel(this);
    imgBrowse->setObjectName(QStringLiteral("imgBrowse"));
    imgBrowse->setToolTip(QStringLiteral("Manage dictionaries"));
    imgBrowse->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(Twips::toPixelsRounded(360)));
    place(imgBrowse, 4260, 900, 420, 420);

    labChange = new QLabel(QStringLiteral("Change"), this);
    labChange->setObjectName(QStringLiteral("labChange"));
    {
        QFont f = labChange->font();
        f.setUnderline(true);
        labChange->setFont(f);
        QPalette p = labChange->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 255));
        labChange->setPalette(p);
    }
    labChange->setCursor(Qt::PointingHandCursor);
    // A label has no click signal; eventFilter turns a left-button release on it into
    // labChange_Click.
    labChange->installEventFilter(this);
    place(labChange, 120, 1740, 1200, 255);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    // OK is the default button, so Enter takes the line shown; Cancel does not become the default
    // when it has focus.
    OKButton->setDefault(true);
    place(OKButton, 2160, 2100, 1215, 375);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setAutoDefault(false);
    place(CancelButton, 3465, 2100, 1215, 375);

    connect(OKButton, &QPushButton::clicked, this, [this] { guarded("OKButton_Click", [this] { onOK(); }); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

qint32 dlgDicQuickList::GetLangID(qint32 currLangID, bool flgSaveResult)
{
    // Cleared at the start, so settingsShow sees only this call's failure.
    m_failed = false;
    try {
        ensureLoaded();
        // The provider number comes from the spelling settings, falling back to the setting's
        // default text.
        const qint32 provider =
            Vb::CLng(Settings::get(kSpelling, kProvider, SettingNames::defaultText(kSpelling, kProvider)));
        FillSpelling(provider);
        const QString name = QuickList::providerName(provider);
        labProvider->setText(kProviderCaption + name);
        // The lines of both lists carry language identifiers.
        if ((provider == 0 || provider == 1) && currLangID != -2) {
            // findData gives -1 for an identifier absent from the list, and FillSpelling's choice
            // of line then stays.
            const int line = cmbQuickList->findData(currLangID);
            if (line >= 0)
                cmbQuickList->setCurrentIndex(line);
        }

        // The line shown is the language a check takes. The stored language is read as it
        // stands when the list opens (a Hunspell line is chosen by its locale, not by it), so
        // that OK on the line shown stores it only where the file holds another language or
        // none, and leaves a language another program stores while the list is open.
        const int shown = cmbQuickList->currentIndex();
        // Reads the Qt::UserRole data that addItem set from line.data.
        const auto idOf = [this](int line) {
            // OK on an empty list: the language is not set.
            return line >= 0 ? cmbQuickList->itemData(line).toInt() : -1;
        };
        // The value read is dropped; the call passes the shown line's identifier as the default.
        if (flgSaveResult)
            Settings::get(kSpelling, kLangID, QString::number(idOf(shown)));

        // Returns once the dialog is hidden, and mflgCancel tells how it ended.
        showModal();
        if (mflgCancel)
            return -2;

        // Read again after showing, since the user may have picked another line.
        const qint32 result = idOf(cmbQuickList->currentIndex());
        if (flgSaveResult) {
            // Another line chosen is stored whatever the file holds since.
            SettingsStore &store = SettingsStore::instance();
            const QString app = Settings::appName();
            const SettingsStore::Write write =
                cmbQuickList->currentIndex() == shown ? SettingsStore::Write::Changed : SettingsStore::Write::Always;
            store.save(app, kSpelling, kLangID, QString::number(result), write);
            // A Hunspell language is offered first the next time.
            const QString locale = cmbQuickList->currentData(kLocaleRole).toString();
            // A line without a locale leaves HunLocale as it is.
            if (!locale.isEmpty())
                store.save(app, kSpelling, kHunLocale, locale, write);
            // Flushes the store once both values are saved, with this dialog and GetLangID as the
            // place it names.
            SettingsFlush::flush(Settings::appName(), objectName(), QStringLiteral("GetLangID"));
        }
        return result;
    } catch (const VbError &e) {
        Gen_Procs::reportError(objectName(), QStringLiteral("GetLangID"), e.description, e.number);
    } catch (const std::bad_alloc &) {
        // Memory running out is reported as run-time error 7.
        Gen_Procs::reportError(objectName(), QStringLiteral("GetLangID"), Vb::errorText(7), 7);
    }
    // 0 is the failure result, and settingsShow tells it from a real identifier by m_failed.
    m_failed = true;
    return 0;
}

void dlgDicQuickList::FillSpelling(qint32 provider)
{
    // Cleared first, so filling the list again does not append a second copy of the lines.
    cmbQuickList->clear();
    const QuickList::Lines lines = QuickList::fill(provider);
    for (const QuickList::Line &line : lines.lines) {
        cmbQuickList->addItem(line.text, line.data);
        // The locale goes into its own role beside the identifier, so currentData(kLocaleRole)
        // finds it later.
        cmbQuickList->setItemData(cmbQuickList->count() - 1, line.locale, kLocaleRole);
    }
    // The provider's choice of line; GetLangID may move it to the caller's language afterwards.
    cmbQuickList->setCurrentIndex(lines.selected);
}

void dlgDicQuickList::onOK()
{
    // Cleared before hiding, so GetLangID reads an accepted choice once the dialog returns.
    mflgCancel = false;
    hide();
    // Lets the hide take effect while no clicks or keys are taken in the meantime.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void dlgDicQuickList::labChange_Click()
{
    // Hidden before the options tab opens; mflgCancel is set afterwards, so GetLangID returns -2.
    hide();
    SpellingOptionsHook::openSpellingTab();
    mflgCancel = true;
}

void dlgDicQuickList::showEvent(QShowEvent *event)
{
    DialogBase::showEvent(event);
    // Focus goes to the list each time the dialog is shown.
    cmbQuickList->setFocus();
}

bool dlgDicQuickList::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on labChange acts, and it is consumed so the label gets no more
    // of it.
    if (watched == labChange && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        guarded("labChange_Click", [this] { labChange_Click(); });
        return true;
    }
    return DialogBase::eventFilter(watched, event);
}

// ---- getSettings ----------------------------------------------------------------------

void dlgDicQuickList::settingsApply(const CParams &params, const Apply &apply)
{
    // Reset first, so a value that apply cannot take leaves 0 rather than an earlier string's
    // language.
    m_preset = 0;
    // Val gives 0 for a missing or non-numeric LangID.
    apply([&] { m_preset = Vb::CLng(Vb::Val(params.arg(QStringLiteral("LangID")))); });
}

void dlgDicQuickList::settingsShow()
{
    // With flgSaveResult false, the choice goes only into the settings string, not into the
    // spelling settings.
    m_result = GetLangID(m_preset, false);
    // A list that could not be shown leaves the settings string as it was.
    if (m_failed)
        mflgCancel = true;
}

void dlgDicQuickList::settingsWrite(SettingsStringWriter &settings) const
{
    // Writes what GetLangID returned, for example -1 after OK on an empty list.
    settings.add(QStringLiteral("LangID"), QString::number(m_result));
}
