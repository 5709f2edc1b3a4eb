// The Options dialog's action buttons: export and import of the settings through the file
// dialog service, the questions and reports around them, the running program taking the
// imported settings (also when dialogs with remembered values are loaded), the update check
// and the statistics viewer.
#include "../common/fulldisk.h"
#include "../common/testfiles.h"
#include "../powerbuttons/editorsteps.h"

#include "core/dialogs/base/dialogbase.h"
#include "core/dialogs/base/modalscript.h"
#include "core/gen_procs.h"
#include "core/globals.h"
#include "core/platform/apppaths.h"
#include "core/platform/text/clipboard.h"
#include "core/modfactory.h"
#include "core/platform/services/filedialog.h"
#include "core/platform/services/fontpicker.h"
#include "core/powerbuttons/storage/cpowerbuttonmethods.h"
#include "core/system/tldlists.h"
#include "mainwindow/dialogs/dlgpreferences.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/services/processlauncher.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/services/sound.h"
#include "core/platform/windows/windowregistry.h"
#include "core/settings/rememberedvalues.h"
#include "core/settings/settingstransfer.h"
#include "mainwindow/dialogs/preferencesactions.h"
#include "mainwindow/window/frmmain.h"
#include "mainwindow/window/modmain.h"
#include "powerbuttons/dialogs/frmpowerbutton.h"
#include "search/dialogs/frmsearch.h"
#include "texttools/dialogs/dlgindent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Only sections under this registry key count as the program's settings. Anything else is skipped
// and reported as outside them.
const QString kKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Murvane");

// True only when the file opened and every byte was written; a short write counts as failure.
// Opening WriteOnly empties an existing file first.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty, the same as an empty file.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString pref(const QString &key)
{
    return Settings::get(QStringLiteral("Preferences"), key);
}

// A dialog with a remembered value, loaded while the import runs.
class dlgRemembers : public DialogBase {
public:
    dlgRemembers() : DialogBase(QStringLiteral("dlgRemembers"), QStringLiteral("Remembers"))
    {
        // The line edit has the dialog as its parent, so it is deleted together with the dialog.
        txtWidth = new QLineEdit(this);
    }
    QLineEdit *txtWidth;

protected:
    void Form_Load() override
    {
        txtWidth->setText(RememberedValues::text(QStringLiteral("Remembers"), QStringLiteral("Width"), QStringLiteral("50")));
    }
    void Form_Unload() override { Settings::save(QStringLiteral("Remembers"), QStringLiteral("Width"), txtWidth->text()); }
};

} // namespace

class TestPreferencesActions : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void foldersAndFilters();
    void cancelDoesNothing();
    void exportWritesTheFile_data();
    void exportWritesTheFile();
    void exportAsksBeforeReplacing_data();
    void exportAsksBeforeReplacing();
    void failedExportIsReported();
    void fullDiskKeepsTheFile_data();
    void fullDiskKeepsTheFile();
    void importAsksThenReports();
    void importThatCannotBeDone_data();
    void importThatCannotBeDone();
    void runningProgramTakesTheImport();
    void exportAndImportBack_data();
    void exportAndImportBack();
    void importWhileAPowerButtonIsEdited();
    void importRefusesAFileCutInsideALine();
    void importOfAFileWithoutItsEnd();
    void namesTakeTheProgramsSpelling_data();
    void namesTakeTheProgramsSpelling();
    void checkNow_data();
    void checkNow();
    void viewStatistics_data();
    void viewStatistics();

private:
    // Test files go into the current row's temporary folder and never touch the user's documents.
    QString path(const QString &name) const { return m_files->filePath(name); }
    PreferencesActions &actions() { return PreferencesActions::instance(); }

    // Both folders are made anew in init, before every row, so no row sees another's settings or
    // files.
    std::unique_ptr<QTemporaryDir> m_config;
    std::unique_ptr<QTemporaryDir> m_files;
    // These service replacements live as long as the test object. init clears the scripts and
    // records of the first three; the clipboard and sound ones are not cleared.
    ScopedScriptedMessages m_messages;
    ScopedScriptedFileDialog m_dialog;
    ScopedRecordingLauncher m_launcher;
    ScopedMemoryClipboard m_clipboard;
    ScopedSilentSound m_sound;
};

void TestPreferencesActions::init()
{
    m_config = std::make_unique<QTemporaryDir>();
    m_files = std::make_unique<QTemporaryDir>();
    // The config and data variables are set before the store is reloaded, and the reload comes
    // before the constants are built, so each row starts from an empty settings folder.
    qputenv("MURVANE_CONFIG_DIR", m_config->path().toLocal8Bit());
    qputenv("MURVANE_DATA_DIR", m_config->path().toLocal8Bit());
    SettingsStore::instance().reload();
    Globals::buildConstants();
    m_messages.clear();
    m_dialog.clear();
    m_launcher.clear();
    // An empty remembered folder makes the next file dialog start in the documents folder.
    actions().rememberedFolder.clear();
}

void TestPreferencesActions::cleanup()
{
    // Windows loaded by StartUp or DialogBase::single would otherwise carry into the next row.
    // Their unloads can write settings, and these still go into this row's folder.
    WindowRegistry::unloadAll();
}

void TestPreferencesActions::foldersAndFilters()
{
    // Only the export gets a file; the import and the PowerButtons export are cancelled with an
    // empty answer.
    const QString first = path(QStringLiteral("first folder/a.pref"));
    QDir().mkpath(path(QStringLiteral("first folder")));
    m_dialog.script({first});
    actions().cmdExport_Click(nullptr);
    m_dialog.script({QString()});
    actions().cmdImport_Click(nullptr);
    m_dialog.script({QString()});
    actions().cmdExportPB_Click(nullptr);

    const auto &requests = m_dialog.requests();
    QCOMPARE(requests.size(), 3);
    // The first dialog opens in the documents folder. Every folder handed to the dialog ends with
    // a slash.
    QCOMPARE(requests.at(0).folder, AppPaths::documentsPath() + QLatin1Char('/'));
    QCOMPARE(requests.at(0).mode, FileDialog::Mode::Save);
    QCOMPARE(requests.at(1).mode, FileDialog::Mode::Open);
    for (const auto &r : requests) {
        QCOMPARE(r.filters, (QStringList {"All Files (*)", "Preference files (*.pref)", "Text Files (*.txt)",
                                          "Registry Files (*.reg)"}));
        // Index 1 of the four filters is the preference-file filter, chosen in all three requests.
        QCOMPARE(r.selectedFilter, 1);
    }
    // The folder of the exported file is remembered, so the two later dialogs open there, even
    // though both are cancelled.
    QCOMPARE(requests.at(1).folder, path(QStringLiteral("first folder/")));
    QCOMPARE(requests.at(2).folder, path(QStringLiteral("first folder/")));
    QVERIFY(m_messages.shown().isEmpty());
}

void TestPreferencesActions::cancelDoesNothing()
{
    Settings::save(QStringLiteral("Preferences"), QStringLiteral("Sounds"), QStringLiteral("1"));
    // An empty answer stands for Cancel in all three dialogs.
    m_dialog.script({QString(), QString(), QString()});
    actions().cmdExport_Click(nullptr);
    actions().cmdExportPB_Click(nullptr);
    actions().cmdImport_Click(nullptr);
    QCOMPARE(m_dialog.requests().size(), 3);
    QVERIFY(m_messages.shown().isEmpty());
    QVERIFY(QDir(m_files->path()).isEmpty());
    // Even with every dialog cancelled, the folder offered first is kept as the remembered one.
    QCOMPARE(actions().rememberedFolder, AppPaths::documentsPath() + QLatin1Char('/'));
}

void TestPreferencesActions::exportWritesTheFile_data()
{
    QTest::addColumn<bool>("pbOnly");
    QTest::newRow("everything") << false;
    QTest::newRow("PowerButtons only") << true;
}

void TestPreferencesActions::exportWritesTheFile()
{
    QFETCH(bool, pbOnly);
    Settings::save(QStringLiteral("Preferences"), QStringLiteral("Sounds"), QStringLiteral("0"));
    Settings::save(QStringLiteral("PowerButtons\\Button 3"), QStringLiteral("Name"), QStringLiteral("Three"));
    const QString file = path(QStringLiteral("my settings with blanks.pref"));
    m_dialog.script({file});
    pbOnly ? actions().cmdExportPB_Click(nullptr) : actions().cmdExport_Click(nullptr);
    // The file must hold exactly the bytes SettingsTransfer makes for the same choice, so the
    // action adds and drops nothing.
    QCOMPARE(readBytes(file), SettingsTransfer::exportBytes(pbOnly));
    // The first two bytes are skipped and the rest are read as UTF-16 code units, half as many as
    // the bytes left, in the host's byte order.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(readBytes(file).constData() + 2),
                                            (readBytes(file).size() - 2) / 2);
    QVERIFY(text.contains(QStringLiteral("\"Name\"=\"Three\"")));
    // A PowerButtons-only export holds the button but none of the Preferences values.
    QCOMPARE(text.contains(QStringLiteral("\"Sounds\"=\"0\"")), !pbOnly);
    QVERIFY(m_messages.shown().isEmpty());
}

void TestPreferencesActions::exportAsksBeforeReplacing_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("yes") << int(Msg::Answer::Yes) << true;
    QTest::newRow("no") << int(Msg::Answer::No) << false;
}

void TestPreferencesActions::exportAsksBeforeReplacing()
{
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    const QString file = path(QStringLiteral("existing.reg"));
    QVERIFY(writeBytes(file, "old"));
    m_dialog.script({file});
    m_messages.script({Msg::Answer(answer)});
    actions().cmdExport_Click(nullptr);
    // The question names the file with native separators and, as the next line checks, has Yes and
    // No buttons.
    QCOMPARE(m_messages.texts(), QStringList {QDir::toNativeSeparators(file) + " already exists.\r\nDo you want to replace it?"});
    QCOMPARE(m_messages.shown().at(0).buttons, Msg::Buttons::YesNo);
    // Only Yes lets the export overwrite the earlier bytes.
    QCOMPARE(readBytes(file) == "old", !replaced);
}

void TestPreferencesActions::failedExportIsReported()
{
    // "a file" is a plain file, so a path that treats it as a folder cannot be written.
    QVERIFY(writeBytes(path(QStringLiteral("a file")), "x"));
    const QString file = path(QStringLiteral("a file/settings.pref"));
    m_dialog.script({file});
    actions().cmdExport_Click(nullptr);
    QCOMPARE(m_messages.shown().size(), 1);
    const QString text = m_messages.lastText();
    QVERIFY2(text.contains(QStringLiteral("Path/File access error: ") + QDir::toNativeSeparators(file) + " could not be written ("),
             qPrintable(text));
    // Only the start and the end of the report are fixed; the reason in parentheses comes from the
    // system.
    QVERIFY(text.endsWith(QStringLiteral("(error 75)\r\n in dlgPreferences::ExportPrefs")));
}

void TestPreferencesActions::fullDiskKeepsTheFile_data()
{
    QTest::addColumn<bool>("import");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<qint64>("limit");
    // Import rows fill one or two PowerButtons and export rows none or one. The row names give the
    // size of the file being written against the limit passed to FULL_DISK_IN_CHILD.
    QTest::newRow("import, under 16 KiB") << true << 1 << qint64(8192);
    QTest::newRow("import, over 16 KiB") << true << 2 << qint64(18432);
    QTest::newRow("export, under 16 KiB") << false << 0 << qint64(128);
    QTest::newRow("export, over 16 KiB") << false << 1 << qint64(18432);
}

// An import into a settings folder, or an export onto a disk, that fills up while the file
// is written: the file stays as it was and the failure is said once, naming it.
void TestPreferencesActions::fullDiskKeepsTheFile()
{
    QFETCH(bool, import);
    QFETCH(int, buttons);
    QFETCH(qint64, limit);
    FULL_DISK_IN_CHILD(limit);
    SettingsStore &store = SettingsStore::instance();
    FullDisk::fillSettings(buttons);
    // The sync puts the filled settings onto disk, so "before" below holds the file's real
    // contents.
    QVERIFY(store.sync(Settings::appName()));
    const auto valuesBefore = store.allValues(Settings::appName()).size();

    const QString chosen = path(import ? QStringLiteral("in.pref") : QStringLiteral("out.pref"));
    // An import writes into the program's settings file and an export into the chosen file. Either
    // way that file is the one that must keep its bytes.
    const QString target = import ? store.fileName(Settings::appName()) : chosen;
    if (import) {
        QString text = "Windows Registry Editor Version 5.00\r\n\r\n[" + kKey + "\\Preferences]\r\n\"Sounds\"=\"0\"\r\n\r\n["
                       + kKey + "\\PowerButtons\\Button 6]\r\n\"Name\"=\"Imported\"\r\n\r\n";
        // Forty actions on Button 6 make the import large enough to write a sizeable settings
        // file.
        for (int i = 1; i <= 40; ++i) {
            text += "[" + kKey + "\\PowerButtons\\Button 6\\" + QString::number(i)
                    + "]\r\n\"Token\"=\"foIND\"\r\n\"Details\"=\"\"\r\n\"DlgOption\"=\"0\"\r\n\r\n";
        }
        QVERIFY(writeBytes(chosen, TestFiles::utf16(text)));
    } else {
        QVERIFY(writeBytes(chosen, "old contents"));
    }
    const QByteArray before = readBytes(target);
    m_dialog.script({chosen});
    // The single Yes answers the import question, or for an export the question about replacing
    // the existing file. Either way two messages follow, the question and then the report.
    m_messages.script({Msg::Answer::Yes});
    {
        // The block ends full right after the click, so the reads and checks that follow run
        // without it.
        FullDisk::Limit full;
        import ? actions().cmdImport_Click(nullptr) : actions().cmdExport_Click(nullptr);
    }
    QCOMPARE(readBytes(target), before);
    // The question, then the report.
    QCOMPARE(m_messages.texts().size(), 2);
    QCOMPARE(FullDisk::reportsOf(m_messages.texts(), target).size(), 1);
    const QString folder = QFileInfo(target).path();
    // Only the target itself may match its name followed by anything, hidden files included, so no
    // partial or spare copy is left beside it.
    QCOMPARE(QDir(folder).entryList({QFileInfo(target).fileName() + QLatin1Char('*')}, QDir::Files | QDir::Hidden),
             QStringList {QFileInfo(target).fileName()});
    // A failed import leaves the running program's settings as they were.
    QCOMPARE(pref(QStringLiteral("Sounds")), QStringLiteral("1"));
    QCOMPARE(store.allValues(Settings::appName()).size(), valuesBefore);
}

void TestPreferencesActions::importAsksThenReports()
{
    Settings::save(QStringLiteral("Preferences"), QStringLiteral("Sounds"), QStringLiteral("1"));
    const QString file = path(QStringLiteral("in.pref"));
    QVERIFY(writeBytes(file, TestFiles::utf16("Windows Registry Editor Version 5.00\r\n\r\n[" + kKey + "\\Preferences]\r\n\"Sounds\"=\"0\"\r\n"
                                   "\"Odd\"=dword:00000001\r\n[" + kKey + "\\PowerButtons\\Button 2]\r\n\"Name\"=\"Two\"\r\n["
                                   + kKey + "\\PowerButtons\\Button 2\\1]\r\n\"Token\"=\"ccUPP\"\r\n\"Details\"=\"\"\r\n\"DlgOption\"=\"0\"\r\n["
                                   + kKey + "\\PowerButtons\\Button 5]\r\n[HKEY_LOCAL_MACHINE\\Software\\X]\r\n\r\n")));
    const QString shown = QDir::toNativeSeparators(file);

    // Two dialog answers are scripted because the import runs twice, first refused with No and
    // then taken with Yes.
    m_dialog.script({file, file});
    m_messages.script({Msg::Answer::No});
    actions().cmdImport_Click(nullptr);
    QCOMPARE(m_messages.texts(), QStringList {"Import the settings in " + shown + "?\r\n\r\n"
                                              "5 settings will be written over the current ones.\r\n"
                                              "PowerButton 2 will be replaced by the file's (1 action).\r\n"
                                              "PowerButton 5 will be replaced by the file's (no actions).\r\n"
                                              "2 entries of the file will be skipped."});
    QCOMPARE(m_messages.shown().at(0).buttons, Msg::Buttons::YesNo);
    // Answering No writes nothing.
    QCOMPARE(pref(QStringLiteral("Sounds")), QStringLiteral("1"));

    m_messages.clear();
    m_messages.script({Msg::Answer::Yes});
    actions().cmdImport_Click(nullptr);
    QCOMPARE(m_messages.shown().size(), 2);
    // Only PowerButton 2 and Sounds count as changed; the empty Button 5 does not appear there.
    // Skipped entries are named by their line in the file.
    QCOMPARE(m_messages.texts().at(1),
             "Imported 5 settings from " + shown + ".\r\n\r\nChanged (2):\r\nPowerButton 2\r\nPreferences: Sounds\r\n\r\n"
             "Skipped (2):\r\n"
             "line 5: \"Odd\" in [" + kKey + "\\Preferences]: a dword value; only text values are imported\r\n"
             "line 13: [HKEY_LOCAL_MACHINE\\Software\\X]: outside the settings of Veldrake");
    QCOMPARE(pref(QStringLiteral("Sounds")), QStringLiteral("0"));
    QCOMPARE(Settings::get(QStringLiteral("PowerButtons\\Button 2"), QStringLiteral("Name")), QStringLiteral("Two"));
    // After the import, the remembered folder is the imported file's folder with a slash.
    QCOMPARE(actions().rememberedFolder, m_files->path() + QLatin1Char('/'));
}

void TestPreferencesActions::importThatCannotBeDone_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // These bytes do not begin with the registry header, so the file is refused before any
    // question.
    QTest::newRow("not a registry file") << QByteArray("PK\x03\x04 zip") << "%1 cannot be imported: it is not a registry file";
    QTest::newRow("nothing of ours")
        << TestFiles::utf16("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Other]\r\n\"a\"=\"1\"\r\n\r\n")
        << "Nothing was imported from %1: it holds no settings of Veldrake.\r\n\r\nSkipped (1):\r\n"
           "line 3: [HKEY_CURRENT_USER\\Software\\Other]: outside the settings of Veldrake";
}

void TestPreferencesActions::importThatCannotBeDone()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString file = path(QStringLiteral("bad.reg"));
    QVERIFY(writeBytes(file, bytes));
    m_dialog.script({file});
    actions().cmdImport_Click(nullptr);
    // In both rows there is one warning and no question, and the store ends with no values at all.
    QCOMPARE(m_messages.shown().size(), 1);
    QVERIFY2(m_messages.lastText().startsWith(message.arg(QDir::toNativeSeparators(file))), qPrintable(m_messages.lastText()));
    QCOMPARE(m_messages.shown().at(0).icon, Msg::Icon::Exclamation);
    QVERIFY(!SettingsStore::instance().hasValues(Settings::appName()));
}

// An import while the main window and a dialog with remembered values are loaded: they take
// the imported values at once, and the unloads at the end write those, not the old ones.
void TestPreferencesActions::runningProgramTakesTheImport()
{
    // Button 1 starts as "Old" with one action, and the remembered width starts as 10.
    Settings::save(QStringLiteral("PowerButtons\\Button 1"), QStringLiteral("Name"), QStringLiteral("Old"));
    Settings::save(QStringLiteral("PowerButtons\\Button 1\\1"), QStringLiteral("Token"), QStringLiteral("ccUPP"));
    Settings::save(QStringLiteral("Remembers"), QStringLiteral("Width"), QStringLiteral("10"));
    m_clipboard.setSystemText(QStringLiteral("text"));
    QVERIFY(modMain::StartUp());
    frmMain &form = frmMain::instance();
    dlgRemembers &dialog = DialogBase::single<dlgRemembers>();
    QCOMPARE(dialog.txtWidth->text(), QStringLiteral("10"));
    // 11 lives only in the line edit. If the import did not replace it, the unload at the end
    // would save 11.
    dialog.txtWidth->setText(QStringLiteral("11")); // kept in the dialog, not yet written
    // An option dialog and the search dialog, loaded, with values of their own.
    auto *spaces = dlgIndent::instance().findChild<QLineEdit *>(QStringLiteral("txtSpaces"));
    QVERIFY(spaces);
    spaces->setText(QStringLiteral("3"));
    auto *searchText = frmSearch::instance().findChild<QComboBox *>(QStringLiteral("cmbSearchText"));
    QVERIFY(searchText);
    searchText->addItem(QStringLiteral("typed"));
    QCOMPARE(gPowerButtons.Item(1)->Name(), QStringLiteral("Old"));
    // The font shown before the import is the proportional one. The import switches the view to
    // the fixed font and must leave the proportional font itself alone.
    const QFont propFont = form.textEdit()->font();

    const QString file = path(QStringLiteral("import.pref"));
    QVERIFY(writeBytes(file, TestFiles::utf16("Windows Registry Editor Version 5.00\r\n\r\n[" + kKey + "\\PowerButtons\\Button 1]\r\n"
                                   "\"Name\"=\"New\"\r\n\"Text\"=\"N\"\r\n[" + kKey + "\\PowerButtons\\Button 1\\1]\r\n"
                                   "\"Token\"=\"ccLOW\"\r\n\"Details\"=\"\"\r\n\"DlgOption\"=\"0\"\r\n[" + kKey
                                   + "\\PowerButtons\\Button 1\\2]\r\n\"Token\"=\"ccUPP\"\r\n\"Details\"=\"\"\r\n\"DlgOption\"=\"0\"\r\n["
                                   + kKey + "\\Remembers]\r\n\"Width\"=\"72\"\r\n[" + kKey + "\\Indent]\r\n\"Spaces\"=\"8\"\r\n["
                                   + kKey + "\\Search\\SearchMRU]\r\n\"a\"=\"imported\"\r\n[" + kKey + "\\Preferences]\r\n"
                                   "\"FontUseProp\"=\"0\"\r\n\"Fixed_FontName\"=\"Liberation Mono\"\r\n\"Fixed_FontSize\"=\"12\"\r\n"
                                   "\"Wordwrap\"=\"1\"\r\n\r\n")));
    m_dialog.script({file});
    m_messages.script({Msg::Answer::Yes});
    // The main form is passed as the parent here; the other tests pass none.
    PreferencesActions::instance().cmdImport_Click(&form);
    QCOMPARE(m_messages.shown().size(), 2);

    QCOMPARE(dialog.txtWidth->text(), QStringLiteral("72"));
    QCOMPARE(spaces->text(), QStringLiteral("8"));
    // The imported history replaces the search list: the entry typed before is gone.
    QCOMPARE(searchText->count(), 1);
    QCOMPARE(searchText->itemText(0), QStringLiteral("imported"));
    const CPowerButtonPtr button = gPowerButtons.Item(1);
    QCOMPARE(button->Name(), QStringLiteral("New"));
    QCOMPARE(button->Count(), 2);
    QCOMPARE(button->Item(1)->Tool()->Token(), QStringLiteral("ccLOW"));
    // Index 0 of the images shows button 1, so its tooltip takes the imported name with the Alt-F1
    // key.
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("imgPower(0)"))->toolTip(), QStringLiteral("New (Alt-F1)"));
    QCOMPARE(form.textEdit()->font().family(), QStringLiteral("Liberation Mono"));
    QCOMPARE(form.textEdit()->font().pointSizeF(), 12.0);
    QCOMPARE(gFonts[0].family(), propFont.family());
    QVERIFY(gWordWrap);
    // With word wrap on, the form shows the text edit named txtTextWW.
    QCOMPARE(form.textEdit()->objectName(), QStringLiteral("txtTextWW"));

    // Unloading everything and reloading from disk shows what the unloads wrote: the imported
    // values, not 11 or 3.
    WindowRegistry::unloadAll();
    SettingsStore::instance().reload();
    QCOMPARE(Settings::get(QStringLiteral("Remembers"), QStringLiteral("Width")), QStringLiteral("72"));
    QCOMPARE(Settings::get(QStringLiteral("Indent"), QStringLiteral("Spaces")), QStringLiteral("8"));
    QCOMPARE(Settings::get(QStringLiteral("Search\\SearchMRU"), QStringLiteral("a")), QStringLiteral("imported"));
    QCOMPARE(Settings::get(QStringLiteral("PowerButtons\\Button 1"), QStringLiteral("Name")), QStringLiteral("New"));
    QCOMPARE(pref(QStringLiteral("FontUseProp")), QStringLiteral("0"));
    QCOMPARE(pref(QStringLiteral("Wordwrap")), QStringLiteral("1"));
}

namespace {

// What the running program shows of every setting the Options dialog and the PowerButtons
// hold, one line each.
QStringList inEffect()
{
    // init is called before the controls are read, and that same state is what this list reports.
    dlgPreferences &d = DialogBase::single<dlgPreferences>();
    d.init();
    const auto font = [](const QFont &f) {
        return QStringLiteral("%1 %2 %3 %4").arg(f.family()).arg(f.bold()).arg(f.italic()).arg(f.pointSizeF());
    };
    // Gives the index of the first checked option, or -1 when none is.
    const auto checked = [](const auto &options) {
        for (size_t i = 0; i < options.size(); ++i) {
            if (options[i]->isChecked())
                return int(i);
        }
        return -1;
    };
    QStringList extensions;
    for (int i = 0; i < d.lstExtensions->count(); ++i)
        extensions.append(d.lstExtensions->item(i)->text());
    // Each line keeps a fixed place in the list, so two snapshots can be compared line by line.
    QStringList shown {"proportional font " + font(gFonts[0]),
                       "fixed font " + font(gFonts[1]),
                       "view font " + font(frmMain::instance().textFont()),
                       QStringLiteral("font in use %1").arg(checked(d.optProp)),
                       QStringLiteral("word wrap %1 %2 %3").arg(gWordWrap).arg(d.chkWordwrap->isChecked())
                           .arg(frmMain::instance().textEdit()->objectName()),
                       QStringLiteral("sounds %1 %2").arg(gSounds).arg(d.chkSounds->isChecked()),
                       QStringLiteral("tips %1").arg(d.chkShowTips->isChecked()),
                       QStringLiteral("updates %1 statistics %2").arg(d.chkUpdates->isChecked()).arg(d.chkUsageStats->isChecked()),
                       QStringLiteral("domains %1 %2").arg(checked(d.optTLDs)).arg(gTLDs == TLDs::fullList()),
                       QStringLiteral("provider %1").arg(checked(d.optSpellingProvider)),
                       "extensions " + extensions.join(QLatin1Char(','))};
    for (int n = 1; n <= 8; ++n) {
        const CPowerButtonPtr button = gPowerButtons.Item(n);
        QStringList tokens;
        for (int i = 1; i <= button->Count(); ++i)
            tokens.append(button->Item(i)->Token() + QLatin1Char(' ') + button->Item(i)->Details());
        // The three-argument arg fills %2, %3 and %4 at once; the icon font size and the actions
        // fill %5 and %6.
        shown.append(QStringLiteral("PowerButton %1: %2 [%3] %4 %5 (%6)")
                         .arg(n)
                         .arg(button->Name(), button->IconText(), button->IconFontName())
                         .arg(button->IconFontSize())
                         .arg(tokens.join(QStringLiteral(", "))));
    }
    return shown;
}

} // namespace

// The settings as a fresh setup has them, or each of them set; an export; then every one of
// them changed through the Options dialog and the PowerButtons; an import of the export
// gives the running program and the settings file what the export was made from, and says
// what it changed. Imported again, it changes nothing, and says so.
void TestPreferencesActions::exportAndImportBack_data()
{
    QTest::addColumn<bool>("set");
    QTest::newRow("fresh setup") << false;
    QTest::newRow("every setting set") << true;
}

void TestPreferencesActions::exportAndImportBack()
{
    QFETCH(bool, set);
    // This row stores a value for each preference, for the spelling provider, for two file
    // extensions and for Button 2 with one action. The other row starts from an empty store.
    if (set) {
        const QStringList preferences {"Prop_FontName=Liberation Sans", "Prop_FontBold=True", "Prop_FontSize=11",
                                       "Fixed_FontName=Liberation Mono", "Fixed_FontItalic=True", "Fixed_FontSize=12",
                                       "FontUseProp=0", "Wordwrap=1", "Show Tips at Startup=0", "Sounds=0",
                                       "CheckUpdates=0", "AllowStats=0", "TLD_Full=True"};
        for (const QString &p : preferences)
            Settings::save(QStringLiteral("Preferences"), p.section('=', 0, 0), p.section('=', 1));
        Settings::save(QStringLiteral("Preferences\\UserFileExtensions"), QStringLiteral("a"), QStringLiteral("pdx"));
        Settings::save(QStringLiteral("Preferences\\UserFileExtensions"), QStringLiteral("b"), QStringLiteral("zz"));
        Settings::save(QStringLiteral("Spelling"), QStringLiteral("Provider"), QStringLiteral("2"));
        Settings::save(QStringLiteral("PowerButtons\\Button 2"), QStringLiteral("Name"), QStringLiteral("Two"));
        Settings::save(QStringLiteral("PowerButtons\\Button 2"), QStringLiteral("Text"), QStringLiteral("T"));
        Settings::save(QStringLiteral("PowerButtons\\Button 2\\1"), QStringLiteral("Token"), QStringLiteral("ccUPP"));
        Settings::save(QStringLiteral("PowerButtons\\Button 2\\1"), QStringLiteral("Details"), QString());
        Settings::save(QStringLiteral("PowerButtons\\Button 2\\1"), QStringLiteral("DlgOption"), QStringLiteral("0"));
    }
    QVERIFY(modMain::StartUp());
    const QStringList before = inEffect();
    const QString file = path(QStringLiteral("settings.pref"));
    m_dialog.script({file});
    // The export is made from the values in effect right after StartUp.
    actions().cmdExport_Click(nullptr);
    // Imported at once, it changes nothing (values the program took are now stored).
    m_dialog.script({file});
    m_messages.script({Msg::Answer::Yes});
    actions().cmdImport_Click(nullptr);
    // Importing that file back at once finds nothing to change, and everything shown stays the
    // same.
    QVERIFY2(m_messages.lastText().endsWith(QStringLiteral("\r\nNothing changed: the settings already held the file's values.")),
             qPrintable(m_messages.lastText()));
    QCOMPARE(inEffect(), before);

    // Every setting changes, as the user changes it.
    dlgPreferences &d = DialogBase::single<dlgPreferences>();
    d.init();
    ScopedScriptedFontPicker fonts;
    QFont serif(QStringLiteral("Liberation Serif"));
    serif.setPointSizeF(14);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPointSizeF(8);
    mono.setBold(true);
    // The picker answers the first image's click with the serif font and the second's with the
    // mono font, in that order.
    fonts.script({serif, mono});
    d.Image1[0]->click();
    d.Image1[1]->click();
    // Checks whichever of the first two options is not checked, so the choice always changes.
    d.optProp[d.optProp[0]->isChecked() ? 1 : 0]->setChecked(true);
    for (QCheckBox *box : {d.chkWordwrap, d.chkShowTips, d.chkSounds, d.chkUpdates, d.chkUsageStats})
        box->setChecked(!box->isChecked());
    d.optTLDs[d.optTLDs[0]->isChecked() ? 1 : 0]->setChecked(true);
    // Moves the provider to option 3, or to option 0 if 3 was already checked.
    d.optSpellingProvider[d.optSpellingProvider[3]->isChecked() ? 0 : 3]->setChecked(true);
    d.txtExt->setText(QStringLiteral("added"));
    d.cmdAdd->click();
    d.OKButton->click();
    // Each of the eight buttons gets a new name, icon text and icon size plus one more action, and
    // each is saved, so every PowerButton line differs.
    for (int n = 1; n <= 8; ++n) {
        const CPowerButtonPtr button = gPowerButtons.Item(n);
        button->setName(QStringLiteral("Changed %1").arg(n));
        button->setIconText(QStringLiteral("C"));
        button->setIconFontSize(20);
        button->Add(modFactory::NewAction(gTools.Item(QStringLiteral("ccLOW")), 0, QString()));
        gPBMethods.SavePBSettings(*button, n);
    }
    const QStringList changed = inEffect();
    // Every line must differ before the import back, so the import has something to restore on
    // each one.
    for (qsizetype i = 0; i < before.size(); ++i)
        QVERIFY2(changed.at(i) != before.at(i), qPrintable(changed.at(i)));

    m_messages.clear();
    m_dialog.script({file});
    m_messages.script({Msg::Answer::Yes});
    actions().cmdImport_Click(nullptr);
    QCOMPARE(m_messages.shown().size(), 2);
    const QString report = m_messages.lastText();
    QVERIFY2(report.contains(QStringLiteral("\r\n\r\nChanged (")), qPrintable(report));
    // Only the two ends of the changed list are fixed; the Preferences names between CheckUpdates
    // and Sounds are not checked.
    for (const char *line : {"\r\nPowerButtons 1, 2, 3, 4, 5, 6, 7 and 8\r\nPreferences: AllowStats, CheckUpdates, ",
                             ", Sounds, TLD_Full, Wordwrap\r\nPreferences\\UserFileExtensions\r\nSpelling: Provider"})
        QVERIFY2(report.contains(QLatin1String(line)), qPrintable(report));
    QCOMPARE(inEffect(), before);

    // Imported again: nothing changes.
    m_messages.clear();
    m_dialog.script({file});
    m_messages.script({Msg::Answer::Yes});
    actions().cmdImport_Click(nullptr);
    QVERIFY2(m_messages.lastText().endsWith(QStringLiteral("\r\nNothing changed: the settings already held the file's values.")),
             qPrintable(m_messages.lastText()));

    // The settings file holds them: the next run starts with them.
    modMain::ShutDown();
    SettingsStore::instance().reload();
    QVERIFY(modMain::StartUp());
    QCOMPARE(inEffect(), before);
}

// The PowerButton editor is open on button 1 when the user reaches the Options dialog
// through a spelling action's language list ("Change") and imports a file that holds
// button 1: the editor then shows the imported button, and Save Changes keeps it.
void TestPreferencesActions::importWhileAPowerButtonIsEdited()
{
    CPowerButton old;
    old.setName(QStringLiteral("Old"));
    // The old button 1 has two actions: a spelling action with a language as its details, then an
    // upper-case action.
    old.Add(modFactory::NewAction(modFactory::NewTool(QString(), QStringLiteral("chSPE"), QString(), true), 1,
                                  QStringLiteral("LangID=2057")));
    old.Add(modFactory::NewAction(modFactory::NewTool(QString(), QStringLiteral("ccUPP"), QString(), false), 0, QString()));
    gPBMethods.SavePBSettings(old, 1);
    QVERIFY(modMain::StartUp());
    const QString file = path(QStringLiteral("button.pref"));
    QVERIFY(TestFiles::write(file, TestFiles::utf16("Windows Registry Editor Version 5.00\r\n\r\n[" + kKey
                                                     + "\\PowerButtons\\Button 1]\r\n\"Name\"=\"New\"\r\n\r\n[" + kKey
                                                     + "\\PowerButtons\\Button 1\\1]\r\n\"Token\"=\"ccLOW\"\r\n"
                                                       "\"Details\"=\"\"\r\n\"DlgOption\"=\"0\"\r\n\r\n")));
    m_dialog.script({file});
    m_messages.script({Msg::Answer::Yes});

    // Each handler runs when a dialog of that name opens modally, in the order they are queued.
    // The editor's settings step opens the language list, its Change label opens the Options
    // dialog, and that dialog imports and closes with OK, all before the editor's handler reads
    // its fields and saves.
    ModalScript::Scope script;
    QString shownName, shownTool, shownFrame;
    ModalScript::next(QStringLiteral("frmPowerButton"), [&](QDialog &d) {
        EditorSteps::run(d, QStringLiteral("settings"));
        shownName = d.findChild<QLineEdit *>(QStringLiteral("txtName"))->text();
        shownTool = EditorSteps::label(d, "labTool");
        shownFrame = EditorSteps::frame(d);
        EditorSteps::run(d, QStringLiteral("ok"));
    });
    ModalScript::next(QStringLiteral("dlgDicQuickList"), [](QDialog &d) {
        QTest::mouseClick(d.findChild<QLabel *>(QStringLiteral("labChange")), Qt::LeftButton);
    });
    ModalScript::next(QStringLiteral("dlgPreferences"), [](QDialog &d) {
        auto &options = static_cast<dlgPreferences &>(d);
        options.cmdImport->click();
        options.OKButton->click();
    });
    // Index 0 opens the editor on button 1.
    frmPowerButton::edit(0);
    // No queued handler was left unused and no dialog stayed open.
    QCOMPARE(ModalScript::pending(), 0);
    QVERIFY(ModalScript::leftOpen().isEmpty());
    QCOMPARE(m_messages.shown().size(), 2);
    QCOMPARE(shownName, QStringLiteral("New"));
    QCOMPARE(shownTool, QStringLiteral("lower case"));
    QCOMPARE(shownFrame, QStringLiteral(" Action 1 of 1"));

    SettingsStore::instance().reload();
    QCOMPARE(Settings::get(QStringLiteral("PowerButtons\\Button 1"), QStringLiteral("Name")), QStringLiteral("New"));
    // Button 1 keeps only the imported action, so saving the editor did not write back the old
    // second action.
    QCOMPARE(SettingsStore::instance().childSections(Settings::appName(), QStringLiteral("PowerButtons\\Button 1")),
             QStringList {"1"});
    QCOMPARE(Settings::get(QStringLiteral("PowerButtons\\Button 1\\1"), QStringLiteral("Token")), QStringLiteral("ccLOW"));
    QCOMPARE(gPowerButtons.Item(1)->Name(), QStringLiteral("New"));
}

// A file that ends inside a line is refused whole, and the settings file keeps every byte.
void TestPreferencesActions::importRefusesAFileCutInsideALine()
{
    Settings::save(QStringLiteral("Preferences"), QStringLiteral("Sounds"), QStringLiteral("1"));
    Settings::save(QStringLiteral("PowerButtons\\Button 2"), QStringLiteral("Name"), QStringLiteral("Old"));
    // The sync puts the settings file on disk, so its bytes can be compared after the refused
    // import.
    QVERIFY(SettingsStore::instance().sync(Settings::appName()));
    const QString ini = SettingsStore::instance().fileName(Settings::appName());
    const QByteArray before = readBytes(ini);
    const QString file = path(QStringLiteral("cut.pref"));
    // The file stops in the middle of a value name, with no line end after it.
    QVERIFY(writeBytes(file, TestFiles::utf16("Windows Registry Editor Version 5.00\r\n\r\n[" + kKey + "\\Preferences]\r\n\"Sounds\"=\"0\"\r\n["
                                   + kKey + "\\PowerButtons\\Button 2]\r\n\"Name\"=\"New\"\r\n[" + kKey
                                   + "\\PowerButtons\\Button 2\\1]\r\n\"DlgOpti")));
    m_dialog.script({file});
    actions().cmdImport_Click(nullptr);
    // A single OK warning appears, with no question before it.
    QCOMPARE(m_messages.texts(), QStringList {QDir::toNativeSeparators(file)
                                              + "\r\n\r\nThe file ends inside a line; it may have been cut short. Nothing was imported."});
    QCOMPARE(m_messages.shown().at(0).icon, Msg::Icon::Exclamation);
    QCOMPARE(m_messages.shown().at(0).buttons, Msg::Buttons::OK);
    QCOMPARE(readBytes(ini), before);
    QCOMPARE(pref(QStringLiteral("Sounds")), QStringLiteral("1"));
}

// A file cut after a whole line: the question says it may have been cut short and names the
// PowerButton it does not import and why; that button stays as it is.
void TestPreferencesActions::importOfAFileWithoutItsEnd()
{
    Settings::save(QStringLiteral("PowerButtons\\Button 2"), QStringLiteral("Name"), QStringLiteral("Old"));
    const QString file = path(QStringLiteral("cut.pref"));
    const QString whole = "\"Token\"=\"ccUPP\"\r\n\"Details\"=\"\"\r\n\"DlgOption\"=\"0\"\r\n";
    // Eleven settings are counted: Sounds, Button 1's name and three values in each of its three
    // actions. Button 2's name and token are left out because its only action lacks two of its
    // three values.
    QVERIFY(writeBytes(file, TestFiles::utf16("Windows Registry Editor Version 5.00\r\n\r\n[" + kKey + "\\Preferences]\r\n\"Sounds\"=\"0\"\r\n\r\n["
                                   + kKey + "\\PowerButtons\\Button 1]\r\n\"Name\"=\"One\"\r\n\r\n[" + kKey
                                   + "\\PowerButtons\\Button 1\\1]\r\n" + whole + "\r\n[" + kKey + "\\PowerButtons\\Button 1\\2]\r\n"
                                   + whole + "\r\n[" + kKey + "\\PowerButtons\\Button 1\\3]\r\n" + whole + "\r\n[" + kKey
                                   + "\\PowerButtons\\Button 2]\r\n\"Name\"=\"Two\"\r\n\r\n[" + kKey
                                   + "\\PowerButtons\\Button 2\\1]\r\n\"Token\"=\"ccLOW\"\r\n")));
    const QString shown = QDir::toNativeSeparators(file);
    m_dialog.script({file});
    m_messages.script({Msg::Answer::Yes});
    actions().cmdImport_Click(nullptr);
    QCOMPARE(m_messages.texts(),
             (QStringList {"Import the settings in " + shown + "?\r\n\r\n"
                           "The file does not end with the empty line that ends every registry file: it may have been cut short.\r\n"
                           "11 settings will be written over the current ones.\r\n"
                           "PowerButton 1 will be replaced by the file's (3 actions).\r\n"
                           "PowerButton 2 will not be imported, and stays as it is: its action 1 has no Details and no DlgOption.",
                           "Imported 11 settings from " + shown + ".\r\n"
                           "PowerButton 2 was not imported: its action 1 has no Details and no DlgOption.\r\n\r\n"
                           "Changed (2):\r\nPowerButton 1\r\nPreferences: Sounds"}));
    QCOMPARE(pref(QStringLiteral("Sounds")), QStringLiteral("0"));
    QCOMPARE(Settings::get(QStringLiteral("PowerButtons\\Button 1\\3"), QStringLiteral("Token")), QStringLiteral("ccUPP"));
    // Button 2 keeps its old name, and no action section is made for it.
    QCOMPARE(Settings::get(QStringLiteral("PowerButtons\\Button 2"), QStringLiteral("Name")), QStringLiteral("Old"));
    QVERIFY(!SettingsStore::instance().sectionExists(Settings::appName(), QStringLiteral("PowerButtons\\Button 2\\1")));
}

// Into an empty store, the names the program's readers use take their spelling (one row per
// reader's library); the settings file gets no second section for them.
void TestPreferencesActions::namesTakeTheProgramsSpelling_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    // Each row puts one value under a section and name spelled as the file spells them; stored is
    // the spelling the store must keep.
    QTest::newRow("preferences") << "preferences" << "Sounds" << "Preferences|Sounds";
    QTest::newRow("word wrap preference") << "PREFERENCES" << "wordwrap" << "Preferences|Wordwrap";
    QTest::newRow("a font preference") << "Preferences" << "fixed_fontname" << "Preferences|Fixed_FontName";
    // Inside the lists, letter names are lower-cased: B becomes b, as A and C do in the rows
    // below.
    QTest::newRow("file extensions") << "preferences\\userfileextensions" << "B" << "Preferences\\UserFileExtensions|b";
    QTest::newRow("top-level domains") << "preferences" << "tld_full" << "Preferences|TLD_Full";
    QTest::newRow("an option dialog") << "WORDWRAP" << "width" << "Wordwrap|Width";
    QTest::newRow("a recent list") << "indent\\textmru" << "A" << "Indent\\TextMRU|a";
    QTest::newRow("search") << "search" << "matchcase" << "Search|MatchCase";
    QTest::newRow("search history") << "Search\\ReplaceMru" << "C" << "Search\\ReplaceMRU|c";
    QTest::newRow("spelling") << "spelling" << "langid" << "Spelling|LangID";
    QTest::newRow("grammar service") << "spelling" << "atdservice" << "Spelling|AtDService";
    QTest::newRow("character picker") << "charpicker" << "FONT" << "CharPicker|Font";
    // A name the program does not know keeps the file's spelling, and only the section takes the
    // program's.
    QTest::newRow("unknown to the program") << "preferences" << "SomethingNew" << "Preferences|SomethingNew";
    // Search is not a list, so its letter name A stays upper case.
    QTest::newRow("a letter outside a list") << "Search" << "A" << "Search|A";
}

void TestPreferencesActions::namesTakeTheProgramsSpelling()
{
    QFETCH(QString, section);
    QFETCH(QString, name);
    QFETCH(QString, stored);
    const QString file = path(QStringLiteral("names.pref"));
    QVERIFY(writeBytes(file, TestFiles::utf16("Windows Registry Editor Version 5.00\r\n\r\n[" + kKey + "\\" + section + "]\r\n\"" + name
                                   + "\"=\"v\"\r\n\r\n")));
    m_dialog.script({file});
    m_messages.script({Msg::Answer::Yes});
    actions().cmdImport_Click(nullptr);
    QCOMPARE(m_messages.shown().size(), 2);
    // The settings file is read back as UTF-8 text, only so that its section headers can be
    // counted.
    const QString ini = QString::fromUtf8(readBytes(SettingsStore::instance().fileName(Settings::appName())));
    QStringList got;
    for (const SettingsStore::Entry &e : SettingsStore::instance().allValues(Settings::appName()))
        got.append(e.section + QLatin1Char('|') + e.name + QLatin1Char('=') + e.value);
    // The store holds exactly one value, spelled the program's way.
    QCOMPARE(got, QStringList {stored + "=v"});
    // One bracket means one section header, so no second section differing only in case was
    // written.
    QVERIFY2(ini.count(QLatin1Char('[')) == 1, qPrintable(ini));
}

void TestPreferencesActions::checkNow_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("report");
    // A started checker produces no message.
    QTest::newRow("started") << int(ProcessLauncher::Result::Started) << QString();
    // Said in plain words: this build has no update checker.
    QTest::newRow("missing") << int(ProcessLauncher::Result::Missing)
                             << "Veldrake cannot check for updates: no update checker is installed.\r\n\r\n"
                                "The update checker would be the program "
                                    + QDir::toNativeSeparators(ProcessLauncher::programPath(Programs::updater())) + ".";
}

void TestPreferencesActions::checkNow()
{
    QFETCH(int, result);
    QFETCH(QString, report);
    m_launcher.setResult(Programs::updater(), ProcessLauncher::Result(result));
    actions().cmdCheckNow_Click();
    QCOMPARE(m_launcher.calls().size(), 1);
    QCOMPARE(m_launcher.calls().at(0).program, Programs::updater());
    // The updater is launched exactly once, with these two arguments, whatever the result.
    QCOMPARE(m_launcher.calls().at(0).arguments, (QStringList {"/update", "/quiet"}));
    QCOMPARE(m_messages.texts(), report.isEmpty() ? QStringList {} : QStringList {report});
}

void TestPreferencesActions::viewStatistics_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("report");
    QTest::newRow("started") << int(ProcessLauncher::Result::Started) << QString();
    // A missing program is reported as error 53 naming the program's path, and a failed start as
    // error 5, both in the form of the error report for cmdViewStats_Click.
    QTest::newRow("missing") << int(ProcessLauncher::Result::Missing)
                             << Gen_Procs::errorReportText("dlgPreferences", "cmdViewStats_Click",
                                                           "File not found: "
                                                               + QDir::toNativeSeparators(ProcessLauncher::programPath("naverlin")),
                                                           53);
    QTest::newRow("failed") << int(ProcessLauncher::Result::Failed)
                            << Gen_Procs::errorReportText("dlgPreferences", "cmdViewStats_Click",
                                                          "Invalid procedure call or argument", 5);
}

void TestPreferencesActions::viewStatistics()
{
    QFETCH(int, result);
    QFETCH(QString, report);
    m_launcher.setResult(Programs::naverlin(), ProcessLauncher::Result(result));
    actions().cmdViewStats_Click();
    QCOMPARE(m_launcher.calls().size(), 1);
    // The program is compared with its literal name, the same name the missing row uses for its
    // path.
    QCOMPARE(m_launcher.calls().at(0).program, QStringLiteral("naverlin"));
    QVERIFY(m_launcher.calls().at(0).arguments.isEmpty());
    QCOMPARE(m_messages.texts(), report.isEmpty() ? QStringList {} : QStringList {report});
}

QTEST_MAIN(TestPreferencesActions)
#include "test_preferencesactions.moc"
