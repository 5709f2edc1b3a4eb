#pragma once

#include "core/platform/services/filedialog.h"

#include <QString>

class QWidget;

// The action buttons of the Options dialog ("dlgPreferences"): export of the settings and
// of the PowerButtons alone, import of a settings file, the update check and the start of
// the statistics viewer. The dialog connects its buttons to these entries, giving itself as
// the parent of the file dialogs and messages. Every entry reports its own errors (module
// "dlgPreferences") and returns normally.
//
// Export and import use the program's own reader and writer of the registry editor's files
// (core/settings/settingstransfer.h); nothing is run. An import asks before it writes, replaces each
// PowerButton that the file holds, says what it imported and what it skipped, and then the
// running program takes the imported settings at once (core/settings/settingsreload.h).
class PreferencesActions {
public:
    // The one set of actions of the dialog (its remembered folder lives as long as the run).
    static PreferencesActions &instance();

    // "Export Preferences and PowerButtons..."
    void cmdExport_Click(QWidget *parent) { ExportPrefs(parent, false); }
    // "Export PowerButtons only..."
    void cmdExportPB_Click(QWidget *parent) { ExportPrefs(parent, true); }
    void ExportPrefs(QWidget *parent, bool pbOnly);
    // "Import Preferences..."
    void cmdImport_Click(QWidget *parent);
    // "Check now": starts the updater with /update and /quiet.
    void cmdCheckNow_Click();
    // "View statistics...": starts the statistics viewer from the program folder.
    void cmdViewStats_Click();

    // The folder of the last file chosen for export or import, with a trailing "/"; empty
    // until then (the documents folder is shown first).
    QString rememberedFolder;

    // The filters of both file dialogs, the second one chosen at first.
    static QStringList fileFilters();

private:
    QString folderToShow();
    void rememberFolder(const QString &file);
    // The file chosen on the export or import file dialog (empty when cancelled); its folder
    // is remembered.
    QString chooseFile(QWidget *parent, FileDialog::Mode mode, const QString &caption);
    void importFile(const QString &file);
};
