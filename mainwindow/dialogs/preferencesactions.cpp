/*
 * Carries out the Preferences dialog's file and program actions: exporting the settings (all of
 * them or only the PowerButtons), importing a settings file, starting the update check and
 * starting the statistics viewer. Each entry point runs its body through trapped, so an error
 * thrown inside is reported under that entry's name and never reaches the event loop. Export and
 * import both pick their file through chooseFile, which keeps one remembered folder in the single
 * instance from one call to the next. An import goes through reading, the plan's checks, a
 * confirmation, applying, a reload of the running settings and a report, and stops with a message
 * at the first step that fails or that the user declines.
 */
#include "mainwindow/dialogs/preferencesactions.h"

#include "core/gen_procs.h"
#include "core/platform/apppaths.h"
#include "core/platform/appinfo.h"
#include "core/platform/files/atomicfile.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/services/processlauncher.h"
#include "core/platform/vb/vbconvert.h"
#include "core/platform/vb/vberror.h"
#include "core/settings/settingsreload.h"
#include "core/settings/settingstransfer.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <new>

namespace {

// The module name that every error report here carries.
const QString kModule = QStringLiteral("dlgPreferences");
// "Path/File access error"
constexpr int kPathFileAccess = 75;
// Lines of a skipped list that a message shows; the rest are counted.
constexpr int kSkippedShown = 20;

// Runs an entry; no error leaves it (the event loop is above).
void trapped(const QString &procedure, const std::function<void()> &body)
{
    // Only VbError and allocation failure are caught; a bad_alloc is reported with error number 7
    // and its standard text.
    try {
        body();
    } catch (const VbError &e) {
        Gen_Procs::reportError(kModule, procedure, e);
    } catch (const std::bad_alloc &) {
        Gen_Procs::reportError(kModule, procedure, Vb::errorText(7), 7);
    }
}

QString count(qsizetype n)
{
    // Every count in the messages goes through Vb::formatThousands, so large numbers are
    // digit-grouped.
    return Vb::formatThousands(double(n));
}

QString skippedText(const QStringList &skipped)
{
    // Empty when nothing was skipped, so callers can always append the result.
    if (skipped.isEmpty())
        return QString();
    QString text = QStringLiteral("\r\n\r\nSkipped (%1):").arg(count(skipped.size()));
    // For 25 skipped lines: the header "Skipped (25):", the first 20 lines, then "... and 5 more".
    for (qsizetype i = 0; i < skipped.size() && i < kSkippedShown; ++i)
        text += QStringLiteral("\r\n") + skipped.at(i);
    if (skipped.size() > kSkippedShown)
        text += QStringLiteral("\r\n... and %1 more").arg(count(skipped.size() - kSkippedShown));
    return text;
}

// "1", "1 and 3", "1, 2 and 3"
QString numbers(const QList<int> &list)
{
    QString text;
    for (qsizetype i = 0; i < list.size(); ++i) {
        // The separator goes before each item after the first, " and " before the last and ", "
        // otherwise; {1, 2, 3} gives "1", then ", 2", then " and 3".
        if (i > 0)
            text += i + 1 == list.size() ? QStringLiteral(" and ") : QStringLiteral(", ");
        text += QString::number(list.at(i));
    }
    return text;
}

// What an import changed: one line for the PowerButtons, then one for each section, with
// the names of its values ("Preferences: Sounds, Wordwrap"; a list alone); or that nothing
// changed.
QString changesText(const SettingsTransfer::ImportChanges &changes)
{
    // An empty change set gets this single-line note in place of a "Changed" block.
    if (changes.isEmpty())
        return QStringLiteral("\r\nNothing changed: the settings already held the file's values.");
    QString text = QStringLiteral("\r\n\r\nChanged (%1):").arg(count(changes.count()));
    if (!changes.buttons.isEmpty()) {
        // The label follows the count: {2, 5} gives "PowerButtons 2 and 5", and {4} gives
        // "PowerButton 4".
        text += (changes.buttons.size() == 1 ? QStringLiteral("\r\nPowerButton ") : QStringLiteral("\r\nPowerButtons "))
                + numbers(changes.buttons);
    }
    for (const auto &section : changes.sections) {
        text += QStringLiteral("\r\n") + section.first;
        // A section without value names, a list alone, is shown by its name only.
        if (!section.second.isEmpty())
            text += QStringLiteral(": ") + section.second.join(QStringLiteral(", "));
    }
    return text;
}

QString valuesText(qsizetype n)
{
    return count(n) + (n == 1 ? QStringLiteral(" setting") : QStringLiteral(" settings"));
}

QString actionsText(int n)
{
    // Zero is written as "no actions" rather than "0 actions"; entriesText does the same with "no
    // entries".
    if (n == 0)
        return QStringLiteral("no actions");
    return count(n) + (n == 1 ? QStringLiteral(" action") : QStringLiteral(" actions"));
}

QString entriesText(qsizetype n)
{
    if (n == 0)
        return QStringLiteral("no entries");
    return count(n) + (n == 1 ? QStringLiteral(" entry") : QStringLiteral(" entries"));
}

// One line per PowerButton tree of the file that is not imported: "PowerButton 3" and the
// text around the reason.
QString skippedButtonsText(const SettingsTransfer::ImportPlan &plan, const QString &form)
{
    QString text;
    for (const SettingsTransfer::ImportPlan::SkippedButton &b : plan.skippedButtons)
        text += QStringLiteral("\r\n") + form.arg(b.button).arg(b.reason);
    return text;
}

} // namespace

PreferencesActions &PreferencesActions::instance()
{
    // A function-local static: one instance, made on first use, so the remembered folder lasts for
    // the whole run.
    static PreferencesActions actions;
    return actions;
}

QStringList PreferencesActions::fileFilters()
{
    return {QStringLiteral("All Files (*)"), QStringLiteral("Preference files (*.pref)"),
            QStringLiteral("Text Files (*.txt)"), QStringLiteral("Registry Files (*.reg)")};
}

QString PreferencesActions::folderToShow()
{
    // Until a file has been chosen, the documents folder is shown, with a trailing slash.
    if (rememberedFolder.isEmpty())
        rememberedFolder = AppPaths::documentsPath() + QLatin1Char('/');
    return rememberedFolder;
}

void PreferencesActions::rememberFolder(const QString &file)
{
    // Keeps the chosen file's folder with one trailing slash, in the same form as the documents
    // folder fallback.
    QString folder = QFileInfo(file).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    rememberedFolder = folder;
}

QString PreferencesActions::chooseFile(QWidget *parent, FileDialog::Mode mode, const QString &caption)
{
    FileDialog::Request request;
    request.mode = mode;
    request.parent = parent;
    request.caption = caption;
    request.folder = folderToShow();
    request.filters = fileFilters();
    // Index 1 of fileFilters, so the dialog opens on "Preference files (*.pref)".
    request.selectedFilter = 1;
    const QString file = FileDialog::current().choose(request);
    // A cancelled dialog returns an empty name and leaves the remembered folder as it was; callers
    // take an empty name as a cancel.
    if (!file.isEmpty())
        rememberFolder(file);
    return file;
}

void PreferencesActions::ExportPrefs(QWidget *parent, bool pbOnly)
{
    trapped(QStringLiteral("ExportPrefs"), [&] {
        const QString file = chooseFile(parent, FileDialog::Mode::Save, QStringLiteral("Save As"));
        if (file.isEmpty())
            return;

        if (QFileInfo::exists(file)) {
            const QString question = Gen_Procs::fnMsg(QStringLiteral("%0 already exists.\r\nDo you want to replace it?"),
                                                      {QDir::toNativeSeparators(file)});
            // Any answer but Yes, closing the box included, ends the export with nothing written.
            if (msgBox(question, Msg::Buttons::YesNo, Msg::Icon::Exclamation, QString(), 1) != Msg::Answer::Yes)
                return;
        }
        QString reason;
        // The whole export is built in memory before AtomicFile::replace writes it; on a false
        // return the reason it gives is reported as a path/file access error that names the file.
        if (!AtomicFile::replace(file, SettingsTransfer::exportBytes(pbOnly), &reason)) {
            Gen_Procs::reportError(kModule, QStringLiteral("ExportPrefs"),
                                   Vb::errorText(kPathFileAccess) + QStringLiteral(": ") + QDir::toNativeSeparators(file)
                                       + QStringLiteral(" could not be written (") + reason + QLatin1Char(')'),
                                   kPathFileAccess);
        }
    });
}

void PreferencesActions::cmdImport_Click(QWidget *parent)
{
    trapped(QStringLiteral("cmdImport_Click"), [&] {
        const QString file = chooseFile(parent, FileDialog::Mode::Open, QStringLiteral("Open"));
        if (file.isEmpty())
            return;
        importFile(file);
    });
}

void PreferencesActions::importFile(const QString &file)
{
    // Native separators for every message that names the file.
    const QString shown = QDir::toNativeSeparators(file);
    SettingsTransfer::ImportPlan plan;
    QString reason;
    // A file that cannot be read stops here, with the reader's reason in the message.
    if (!SettingsTransfer::readImportFile(file, plan, &reason)) {
        msgBox(Gen_Procs::fnMsg(QStringLiteral("%0 cannot be imported: %1."), {shown, reason}), Msg::Buttons::OK,
               Msg::Icon::Exclamation);
        return;
    }
    // A refusal from the reader turns down the whole file with its own text, before any question
    // is asked.
    if (!plan.refusal.isEmpty()) {
        msgBox(shown + QStringLiteral("\r\n\r\n") + plan.refusal, Msg::Buttons::OK, Msg::Icon::Exclamation);
        return;
    }
    const QString cutShort =
        QStringLiteral("The file does not end with the empty line that ends every registry file: it may have been cut short.");
    const QString notImported = QStringLiteral("PowerButton %1 was not imported: %2.");
    // Nothing to write. With no PowerButton trees skipped either, the message says the file holds
    // no settings of this program; otherwise it lists the skipped trees.
    if (plan.isEmpty()) {
        QString text = plan.skippedButtons.isEmpty()
                           ? Gen_Procs::fnMsg(QStringLiteral("Nothing was imported from %0: it holds no settings of %1."),
                                              {shown, AppInfo::title()})
                           : Gen_Procs::fnMsg(QStringLiteral("Nothing was imported from %0."), {shown});
        // The cut-short warning is added both here and to the question below.
        if (plan.mayBeCutShort)
            text += QStringLiteral("\r\n") + cutShort;
        msgBox(text + skippedButtonsText(plan, notImported) + skippedText(plan.skipped), Msg::Buttons::OK,
               Msg::Icon::Exclamation);
        return;
    }

    QString question = Gen_Procs::fnMsg(QStringLiteral("Import the settings in %0?"), {shown}) + QStringLiteral("\r\n");
    if (plan.mayBeCutShort)
        question += QStringLiteral("\r\n") + cutShort;
    // The question lists every consequence before asking: for 12 entries, PowerButton 3 with 4
    // actions and one list, it holds "12 settings will be written over the current ones.",
    // "PowerButton 3 will be replaced by the file's (4 actions)." and a line for the list.
    question += QStringLiteral("\r\n") + valuesText(plan.entries.size()) + QStringLiteral(" will be written over the current ones.");
    for (const int n : plan.buttons) {
        question += QStringLiteral("\r\nPowerButton %1 will be replaced by the file's (%2).")
                        .arg(n)
                        .arg(actionsText(plan.buttonActions.value(n)));
    }
    for (const QString &list : plan.lists) {
        question += QStringLiteral("\r\nThe list %1 will be replaced by the file's (%2).")
                        .arg(list, entriesText(plan.listEntries(list)));
    }
    question += skippedButtonsText(plan, QStringLiteral("PowerButton %1 will not be imported, and stays as it is: %2."));
    if (!plan.skipped.isEmpty())
        question += QStringLiteral("\r\n") + count(plan.skipped.size())
                    + (plan.skipped.size() == 1 ? QStringLiteral(" entry") : QStringLiteral(" entries"))
                    + QStringLiteral(" of the file will be skipped.");
    // Only an explicit Yes applies the plan.
    if (msgBox(question, Msg::Buttons::YesNo, Msg::Icon::Question) != Msg::Answer::Yes)
        return;

    SettingsTransfer::ImportChanges changes;
    // A failed apply is reported as a path/file access error with the reason it gives, under
    // cmdImport_Click's name.
    if (!SettingsTransfer::applyImport(plan, &reason, &changes)) {
        Gen_Procs::reportError(kModule, QStringLiteral("cmdImport_Click"),
                               Vb::errorText(kPathFileAccess) + QStringLiteral(": nothing was imported (") + reason
                                   + QLatin1Char(')'),
                               kPathFileAccess);
        return;
    }
    // The running program takes the imported settings, so that nothing writes the old ones back.
    SettingsReload::reloadAll();

    // The report gives the count from the plan, then the skipped buttons in the past tense, then
    // what the import changed, then the skipped entries.
    QString report = Gen_Procs::fnMsg(QStringLiteral("Imported %0 from %1."), {valuesText(plan.entries.size()), shown});
    report += skippedButtonsText(plan, notImported);
    report += changesText(changes);
    msgBox(report + skippedText(plan.skipped), Msg::Buttons::OK, Msg::Icon::Information);
}

void PreferencesActions::cmdCheckNow_Click()
{
    // The updater reports its own failure to start ("Gen_Procs", "runCheckForUpdates").
    trapped(QStringLiteral("cmdCheckNow_Click"), [] { Gen_Procs::runCheckForUpdates(true, false, true, true); });
}

void PreferencesActions::cmdViewStats_Click()
{
    trapped(QStringLiteral("cmdViewStats_Click"), [] {
        // The viewer starts with no arguments. Started ends quietly; Missing raises file-not-found
        // naming the expected path; Failed breaks out to the invalid-call error below, which
        // trapped then reports.
        switch (ProcessLauncher::current().start(Programs::naverlin(), {})) {
        case ProcessLauncher::Result::Started:
            return;
        case ProcessLauncher::Result::Missing:
            Vb::raise(Vb::errFileNotFound, QString(),
                      Vb::errorText(Vb::errFileNotFound) + QStringLiteral(": ")
                          + QDir::toNativeSeparators(ProcessLauncher::programPath(Programs::naverlin())));
        case ProcessLauncher::Result::Failed:
            break;
        }
        Vb::raise(Vb::errInvalidCall);
    });
}
