#include "mainwindow/window/modmain.h"

#include "core/powerbuttons/storage/cpowerbuttonmethods.h"
#include "core/cundo.h"
#include "core/gen_procs.h"
#include "core/system/modfileext.h"
#include "core/settings/rememberedvalues.h"
#include "core/settings/settingsflush.h"
#include "core/globals.h"
#include "core/platform/appinfo.h"
#include "core/platform/text/clipboard.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/services/processlauncher.h"
#include "core/platform/messages/unattendedmessages.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/terminationsignals.h"
#include "core/platform/text/textview.h"
#include "core/platform/vb/vbconvert.h"
#include "core/platform/vb/vberror.h"
#include "core/platform/windows/windowregistry.h"
#include "core/settings/preferencenames.h"
#include "core/settings/settingnames.h"
#include "mainwindow/dialogs/dlgpreferences.h"
#include "mainwindow/dialogs/previewfonts.h"
#include "mainwindow/toolbox/ctoolbox.h"
#include "mainwindow/window/frmmain.h"
#include "mainwindow/window/windowcommands.h"
#include "spelling/engine/providers/wordlistfile.h"
#include "spelling/engine/spellingoptionshook.h"

#include <QDateTime>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <cmath>
#include <functional>
#include <exception>

namespace modMain {

namespace {

const QString kModule = QStringLiteral("modMain");
const QString kMain = QStringLiteral("Main");
const SettingNames::Section &kPreferences = PreferenceNames::section;
const QString &kFontUseProp = PreferenceNames::FontUseProp;
const QString &kSounds = PreferenceNames::Sounds;
const QString &kWordwrap = PreferenceNames::Wordwrap;
const QString &kShowTips = PreferenceNames::ShowTips;
const QString &kCheckUpdates = PreferenceNames::CheckUpdates;
const QString &kAllowStats = PreferenceNames::AllowStats;

// A stored value that should be a number but is not: said once, and the default is used,
// so that one bad value never keeps the program from starting.
void reportNotANumber(const QString &where, const QString &stored, const QString &defaultText)
{
    const QString description = QStringLiteral("%1 (%2 holds \"%3\", which is not a number; %4 is used)")
                                    .arg(Vb::errorText(Vb::errTypeMismatch), where, stored, defaultText);
    Gen_Procs::reportError(kModule, kMain, description, Vb::errTypeMismatch);
}

// A preference that cannot be used: said once (also when the Options dialog, which loads
// some of the same values, has said it already), and the default is used.
void reportPreference(const QString &key, const QString &stored, const QString &defaultText, int number)
{
    RememberedValues::reportUnusable(kModule, kMain, kPreferences, key, stored, defaultText, number);
}

// A preference read as a number, with its declared default.
double numberPref(const QString &key)
{
    const QString defaultText = SettingNames::defaultText(kPreferences, key);
    const QString stored = Settings::get(kPreferences, key, defaultText);
    try {
        return Vb::CDbl(stored);
    } catch (const VbError &) {
        reportPreference(key, stored, defaultText, Vb::errTypeMismatch);
        return Vb::CDbl(defaultText);
    }
}

// A font preference through GetPref, read as a truth value.
bool flagPref(const QString &key, bool current)
{
    const QString def = current ? QStringLiteral("True") : QStringLiteral("False");
    const QString stored = GetPref(key, def);
    try {
        return Vb::CBool(stored);
    } catch (const VbError &) {
        reportPreference(key, stored, def, Vb::errTypeMismatch);
        return current;
    }
}

// The size as the start-up writes it: the number with at most four decimals.
QString sizeText(double size)
{
    return Vb::str(std::round(size * 10000.0) / 10000.0);
}

void readFont(QFont &font, const PreferenceNames::FontNames &names)
{
    font.setFamily(GetPref(names.name, font.family()));
    font.setBold(flagPref(names.bold, font.bold()));
    font.setItalic(flagPref(names.italic, font.italic()));
    const QString def = sizeText(font.pointSizeF());
    const QString &key = names.size;
    const QString stored = GetPref(key, def);
    double size = 0;
    try {
        size = Vb::CDbl(stored);
    } catch (const VbError &) {
        reportPreference(key, stored, def, Vb::errTypeMismatch);
        return;
    }
    if (size > 0 && size <= 2048) // a font has no size outside this
        font.setPointSizeF(size);
    else
        reportPreference(key, stored, def, Vb::errInvalidPropertyValue);
}

// Adds 1 to a usage counter; a counter that is not a number is said and counts from 0 again.
void countRun(const QString &section, const QString &key)
{
    const QString app = Settings::statsAppName();
    const QString stored = SettingsStore::instance().get(app, section, key);
    if (!Settings::incrementCounter(section, key, false))
        reportNotANumber(app + QLatin1Char('\\') + section + QLatin1Char('\\') + key, stored, QStringLiteral("0"));
}

void writeDateWhenEmpty(const QString &section, const QString &key, const QString &now)
{
    SettingsStore &store = SettingsStore::instance();
    const QString app = Settings::statsAppName();
    // Asked with the date as its default: a missing date saved back is written only while the
    // file still lacks it, so that a date another program wrote before the write stays.
    const QString stored = store.get(app, section, key, now);
    if (stored.isEmpty() || stored == now)
        store.save(app, section, key, now);
}

// Runs the job as soon as the window has been painted the first time: work whose result
// nobody needs before the user can act does not delay the window.
void afterFirstPaint(frmMain &form, std::function<void()> job)
{
    QObject::connect(&form, &frmMain::firstPainted, &form, [job = std::move(job)] {
        QTimer::singleShot(0, [job] {
            try {
                job();
            } catch (const VbError &e) {
                Gen_Procs::reportError(kModule, kMain, e);
            } catch (const std::bad_alloc &) {
                Gen_Procs::reportOutOfMemory(kModule, kMain);
            }
        });
    }, Qt::SingleShotConnection);
}

// The two display fonts from their preferences (the fonts as they are give the defaults),
// the font in use, chosen on the Options dialog (loading the dialog fills the
// top-level-domain list), and sounds.
// With optionsLater, the Options dialog takes the font choice (and loads) once the window
// is on the screen: nothing reads the dialog or the domain list before the user acts.
void readDisplayPreferences(frmMain &form, bool optionsLater = false)
{
    readFont(gFonts[0], PreferenceNames::font(0));
    readFont(gFonts[1], PreferenceNames::font(1));
    const bool useProp = numberPref(kFontUseProp) == 1;
    const auto chooseOnOptions = [useProp] {
        DialogBase::single<dlgPreferences>().optProp[useProp ? 0 : 1]->setChecked(true);
    };
    if (optionsLater)
        afterFirstPaint(form, chooseOnOptions);
    else
        chooseOnOptions();
    form.textEdit()->setFont(gFonts[useProp ? 0 : 1]);
    gSounds = numberPref(kSounds) == 1;
}

// The main window's Options icon and font toggle reach the Options dialog and the
// dialogs with a preview.
void installOptionsHooks(MainWindowHooks &hooks)
{
    hooks.showOptions = [] {
        dlgPreferences &options = DialogBase::single<dlgPreferences>();
        options.showOnTab(options.SSTab1->currentIndex());
    };
    hooks.optionsUseProp = [] { return DialogBase::single<dlgPreferences>().optProp[0]->isChecked(); };
    hooks.setOptionsUseProp = [](bool useProp) {
        DialogBase::single<dlgPreferences>().optProp[useProp ? 0 : 1]->setChecked(true);
    };
    hooks.fontToggleChanged = [](const QFont &font) { PreviewFonts::fontChanged(font); };
    // The dictionary quick list's "Change" link.
    SpellingOptionsHook::setOpener([] {
        DialogBase::single<dlgPreferences>().showOnTab(dlgPreferences::TabSpelling);
    });
}

// Every road's end: what is not written yet goes to disk (the settings, the counters, the
// words added to a word list); what cannot be written is lost now, and each such file is said
// with its reason, also when its failure was said during the run.
void writeAtTheEnd()
{
    SettingsFlush::flushAtEnd(kModule, kMain);
    WordListFile::writeUnwrittenAtEnd(kModule, kMain);
}

// The session or the user ends the program from outside (SIGTERM, SIGHUP, SIGINT), perhaps
// while a dialog or a message box is open: every window unloads and writes what it
// remembers, and both settings files are written, as at the end of a run; but no message box
// waits for a user who is leaving (a failure goes to standard error), the weekly updater is
// left for the next run, and the process ends by the signal without waiting for another
// clipboard owner. Nothing is destroyed (the interrupted code may hold a window on its
// stack), and nothing returns into that code.
void endBySignal(int signal)
{
    static UnattendedMessageService unattended;
    MessageService::install(&unattended);
    WindowRegistry::unloadAllKeepingWindows();
    writeAtTheEnd();
    TerminationSignals::endBy(signal);
}

void steps(bool windowFirst)
{
    // 1. The service objects: new ones for this run.
    gUndo.reset();

    // 2. Constants.
    Globals::buildConstants();
    // What writes of the settings cut short by a kill left beside the files.
    SettingsStore::instance().removeLeftovers(Settings::appName());
    SettingsStore::instance().removeLeftovers(Settings::statsAppName());

    // 3. The text view: chosen before the window is touched; loading the window shows it.
    gWordWrap = numberPref(kWordwrap) == 1;
    frmMain &form = frmMain::instance();

    // 4. The tool catalogue and the toolbox panel.
    gToolbox.init();

    // 5. The eight PowerButtons.
    gPowerButtons.clear();
    for (int n = 1; n <= PowerButtonCount; ++n) {
        auto button = std::make_shared<CPowerButton>();
        gPowerButtons.Add(button, QString::number(n));
        gPBMethods.ReadPBSettings(*button, n);
    }

    // 6. Tips. An absent tips program is skipped without a word.
    if (numberPref(kShowTips) == 1) {
        if (ProcessLauncher::current().start(Programs::hints(), {}) == ProcessLauncher::Result::Failed)
            Gen_Procs::reportError(kModule, kMain, Vb::errorText(Vb::errInvalidCall), Vb::errInvalidCall);
    }

    // 7. The two display fonts: the view's own and "Courier New" 10.
    QPlainTextEdit *edit = form.textEdit();
    gFonts[0] = edit->font();
    gFonts[1] = PreferenceNames::initialFont(1);

    // 8, 9. The fonts' preferences, the font in use on the Options dialog, sounds. The
    // text tools ask the dialog's extension list; the window's Options icon opens it.
    modFileExt::setUserExtensionLookup(
        [](const QString &ext) { return DialogBase::asLoaded<dlgPreferences>().hasExtension(ext); });
    installOptionsHooks(form.hooks);
    readDisplayPreferences(form, windowFirst);

    // 10. The usage statistics.
    const QString now = QDateTime::currentDateTime().toString(dateFormat());
    writeDateWhenEmpty(QStringLiteral("Usage"), QStringLiteral("StartDate"), now);
    writeDateWhenEmpty(QStringLiteral("Registration"), QStringLiteral("FirstUseDate"), now);
    countRun(QStringLiteral("Registration"), QStringLiteral("Count"));
    countRun(QStringLiteral("Usage"), QStringLiteral("Count"));
    // Written through once for the four values, so that Naverlin sees them: as soon as the
    // window is on the screen, so that the disk's latency does not delay it.
    afterFirstPaint(form, [] { SettingsFlush::flush(Settings::statsAppName(), kModule, kMain); });

    // 11. The clipboard's text.
    TextView &view = form.txtText();
    view.setText(WindowCommands::clipboardTextForLoading());

    // 12. The PowerButton faces.
    form.initIcons();

    // 13. The first undo entry.
    gUndo.Push(view.text(), view.selStart(), view.selLength());

    // 14.
    gTextChanged = false;
}

} // namespace

QString dateFormat()
{
    return QStringLiteral("yyyy-MM-dd HH:mm:ss");
}

QDateTime readDate(const QString &text)
{
    QDateTime d = QDateTime::fromString(text.trimmed(), dateFormat());
    if (!d.isValid())
        d = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    if (!d.isValid())
        d = QDateTime(QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return d;
}

QString GetPref(const QString &key, const QString &defaultValue)
{
    // Asked with the default, so that the store knows the value in effect for a missing one.
    const QString value = Settings::get(kPreferences, key, defaultValue);
    return value.isEmpty() ? defaultValue : value;
}

bool StartUp(bool windowFirst)
{
    try {
        steps(windowFirst);
        return true;
    } catch (const VbError &e) {
        Gen_Procs::reportError(kModule, kMain, e);
    } catch (const std::bad_alloc &) {
        Gen_Procs::reportOutOfMemory(kModule, kMain);
    } catch (const std::exception &e) {
        Gen_Procs::reportError(kModule, kMain, QString::fromLocal8Bit(e.what()), Vb::errInvalidCall);
    }
    return false;
}

void ShowModal()
{
    frmMain &form = frmMain::instance();
    QEventLoop loop;
    QObject::connect(&form, &frmMain::hiddenByProgram, &loop, &QEventLoop::quit);
    form.show();
    if (form.isVisible())
        loop.exec();
}

void ShutDown()
{
    try {
        const auto flag = [](const QString &key) {
            return Settings::get(kPreferences, key, SettingNames::defaultText(kPreferences, key)) == QLatin1String("1");
        };
        const bool update = flag(kCheckUpdates);
        const bool stats = flag(kAllowStats);
        if (update || stats) {
            const QString stored = SettingsStore::instance().get(Settings::statsAppName(), QStringLiteral("Usage"),
                                                                 QStringLiteral("StartDate"));
            const QDateTime start = readDate(stored);
            if (!start.isValid())
                Vb::raise(Vb::errTypeMismatch, kMain);
            if (start.addDays(7) < QDateTime::currentDateTime())
                Gen_Procs::runCheckForUpdates(update, stats, true);
        }
    } catch (const VbError &e) {
        // A bad start date skips the updater; the windows still unload.
        Gen_Procs::reportError(kModule, kMain, e);
    } catch (const std::bad_alloc &) {
        Gen_Procs::reportOutOfMemory(kModule, kMain);
    }
    WindowRegistry::unloadAll();
    // What the windows wrote as they unloaded, and all else of the run, goes to disk now:
    // the process may stay a while holding the clipboard.
    writeAtTheEnd();
}

void ReloadSettings()
{
    if (!frmMain::isLoaded())
        return;
    frmMain &form = frmMain::instance();
    // The PowerButtons are read again in place: the bar and the editor hold these objects.
    for (int n = 1; n <= PowerButtonCount; ++n) {
        CPowerButtonPtr button = gPowerButtons.Item(n);
        if (!button) {
            button = std::make_shared<CPowerButton>();
            gPowerButtons.Add(button, n);
        }
        button->Clear();
        gPBMethods.ReadPBSettings(*button, n);
    }
    readDisplayPreferences(form);
    if ((numberPref(kWordwrap) == 1) != gWordWrap)
        form.imgWordwrap_Click();
    form.initIcons();
}

int Main()
{
    // From start-up to the files written, a signal that ends the program runs its shut-down;
    // after that, its default action ends the process at once (nothing is left to write).
    TerminationSignals::install(&endBySignal);
    const bool started = StartUp(true);
    if (started) {
        ShowModal();
        ShutDown();
    }
    TerminationSignals::restoreDefaults();
    return started ? 0 : 1;
}

} // namespace modMain
