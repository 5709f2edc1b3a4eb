// The program's own run, start to end, as a user lives it: the window shown, windows opened
// over it and changed, Copy and Close, the shut-down. What the user set must be in the
// settings files on disk afterwards, and a settings folder that cannot be written is said
// once, and again at the end, without breaking the shut-down, and a disk that fills up never
// cuts it. What an OK confirmed is on disk at once, and the signals that end a session (SIGTERM, SIGHUP, SIGINT)
// run the shut-down: the program runs in a child process (this test binary again, in its
// child mode) and is sent the signal. Another program that writes every value after the
// start keeps it through every window closed as it was, and what the program reads at each
// call is what that program wrote.
#include "../common/fulldisk.h"
#include "../common/testfiles.h"
#include "../powerbuttons/editorsteps.h"
#include "startupfixture.h"

#include "core/dialogs/base/modalscript.h"
#include "core/globals.h"
#include "core/modfactory.h"
#include "core/powerbuttons/storage/cpowerbuttonmethods.h"
#include "core/settings/settingstransfer.h"
#include "core/platform/files/folderlock.h"
#include "core/platform/text/textview.h"
#include "core/platform/windows/windowregistry.h"
#include "mainwindow/commands/tooldespatcher.h"
#include "mainwindow/dialogs/dlgpreferences.h"
#include "mainwindow/window/frmmain.h"
#include "mainwindow/window/modmain.h"
#include "mainwindow/window/windowcommands.h"
#include "mainwindow/window/windowicons.h"
#include "spelling/engine/providers/grammar/grammarservice.h"
#include "spelling/engine/providers/wordlistfile.h"
#include "texttools/engine/proofinghook.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>

#include <sys/inotify.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

const QString kText = QStringLiteral("alpha beta\ngamma");

QPushButton *button(QDialog &d, const char *name)
{
    return d.findChild<QPushButton *>(QLatin1String(name));
}

// The dialog's OK button (named "OKButton" or "cmdOK").
QPushButton *okButton(QDialog &d)
{
    QPushButton *ok = button(d, "OKButton");
    return ok ? ok : button(d, "cmdOK");
}

template <class W>
W *child(QDialog &d, const char *name)
{
    W *w = d.findChild<W *>(QLatin1String(name));
    if (!w)
        qWarning("no control %s in %s", name, qPrintable(d.objectName()));
    return w;
}

// One thing a user does in the running program, and what the settings file holds for it
// afterwards ("Section/Sub/key=value"; a value "*" stands for any text but the empty one).
struct UserStep {
    std::function<void(frmMain &)> act;
    QStringList stored;
};

// Runs a tool from the main window with its option dialog, changed and closed with OK.
UserStep toolDialog(const QString &token, const QString &dialog, std::function<void(QDialog &)> change,
                    QStringList stored)
{
    return {[token, dialog, change](frmMain &form) {
                ModalScript::next(dialog, [change](QDialog &d) {
                    change(d);
                    QTest::mouseClick(okButton(d), Qt::LeftButton);
                });
                form.despatcher().dispatch(token);
            },
            std::move(stored)};
}

const QMap<QString, UserStep> &userSteps()
{
    static const QMap<QString, UserStep> steps = {
        // PowerButton 1 runs the indent tool with its dialog: Spaces, 7, Enter.
        {QStringLiteral("indent"),
         {[](frmMain &form) {
              ModalScript::next(QStringLiteral("dlgIndent"), [](QDialog &d) {
                  child<QRadioButton>(d, "optTab(1)")->setChecked(true);
                  auto *spaces = child<QLineEdit>(d, "txtSpaces");
                  spaces->setText(QStringLiteral("7"));
                  QTest::keyClick(spaces, Qt::Key_Return);
              });
              QTest::keyClick(form.textEdit(), Qt::Key_F1, Qt::AltModifier);
              const QString indented = form.txtText().text();
              QVERIFY2(indented.startsWith(QStringLiteral("       ")) && indented.contains(QStringLiteral("\r\n       ")),
                       qPrintable(indented));
          },
          {"Indent/Option=Spaces", "Indent/Spaces=7"}}},
        {QStringLiteral("wordwrap"),
         toolDialog(QStringLiteral("foWRP"), QStringLiteral("dlgWordWrap"),
                    [](QDialog &d) { child<QLineEdit>(d, "txtWidth")->setText(QStringLiteral("33")); },
                    {"Wordwrap/Width=33"})},
        {QStringLiteral("remlines"),
         toolDialog(QStringLiteral("foREM"), QStringLiteral("dlgRemLines"),
                    [](QDialog &d) { child<QCheckBox>(d, "chkSingle")->setChecked(true); }, {"RemLines/Single=1"})},
        {QStringLiteral("numlist"),
         toolDialog(QStringLiteral("liNUM"), QStringLiteral("dlgNumberStyle"),
                    [](QDialog &d) { child<QLineEdit>(d, "txtStart")->setText(QStringLiteral("5")); },
                    {"NumList/StartNumber=5"})},
        {QStringLiteral("bullet"),
         toolDialog(QStringLiteral("liBUL"), QStringLiteral("dlgBullet"),
                    [](QDialog &d) { child<QLineEdit>(d, "txtSpaces")->setText(QStringLiteral("3")); },
                    {"BulletList/PadChars=3"})},
        {QStringLiteral("numlines"),
         toolDialog(QStringLiteral("liREN"), QStringLiteral("dlgNumLines"),
                    [](QDialog &d) { child<QLineEdit>(d, "txtStart")->setText(QStringLiteral("10")); },
                    {"NumLines/Start=10"})},
        // Ctrl+F, "beta", Enter, Esc.
        {QStringLiteral("search"),
         {[](frmMain &form) {
              ModalScript::next(QStringLiteral("frmSearch"), [](QDialog &d) {
                  auto *find = child<QComboBox>(d, "cmbSearchText");
                  QTest::keyClicks(find, QStringLiteral("beta"));
                  child<QRadioButton>(d, "optSrchFromStart")->setChecked(true);
                  QTest::keyClick(find, Qt::Key_Return);
                  QTest::keyClick(&d, Qt::Key_Escape);
              });
              QTest::keyClick(form.textEdit(), Qt::Key_F, Qt::ControlModifier);
              QCOMPARE(form.txtText().selText(), QStringLiteral("beta"));
          },
          {"Search/SearchMRU/a=beta", "Search/Tab=1", "Search/More=*"}}},
        // Ctrl+O: sounds off, OK.
        {QStringLiteral("options"),
         {[](frmMain &form) {
              ModalScript::next(QStringLiteral("dlgPreferences"), [](QDialog &d) {
                  child<QCheckBox>(d, "chkSounds")->setChecked(false);
                  QTest::mouseClick(okButton(d), Qt::LeftButton);
              });
              QTest::keyClick(form.textEdit(), Qt::Key_O, Qt::ControlModifier);
          },
          {"Preferences/Sounds=0"}}},
        // The quick list of the Options dialog's spelling tab: Word's dialog off, OK.
        {QStringLiteral("quicklist"),
         {[](frmMain &form) {
              ModalScript::next(QStringLiteral("dlgPreferences"), [](QDialog &d) {
                  QTest::mouseClick(child<QToolButton>(d, "imgBrowse"), Qt::LeftButton);
                  QTest::mouseClick(button(d, "CancelButton"), Qt::LeftButton);
              });
              ModalScript::next(QStringLiteral("dlgSpellLanguage"), [](QDialog &d) {
                  child<QCheckBox>(d, "chkUseWordSpellingDialog")->setChecked(false);
                  QTest::mouseClick(okButton(d), Qt::LeftButton);
              });
              QTest::keyClick(form.textEdit(), Qt::Key_O, Qt::ControlModifier);
          },
          {"Spelling/UseWordDialog=False"}}},
        // Alt+Shift+F2: a new button with an icon picked in the character picker; Save
        // Changes.
        {QStringLiteral("pbeditor"),
         {[](frmMain &form) {
              ModalScript::next(QStringLiteral("frmPowerButton"), [](QDialog &d) {
                  EditorSteps::run(d, QStringLiteral("name Reverse; pick foTRA; icon; ok"));
              });
              ModalScript::next(QStringLiteral("dlgEditIcon"), [](QDialog &d) {
                  QTest::mouseClick(child<QWidget>(d, "imgGetSymbol"), Qt::LeftButton);
                  QTest::mouseClick(okButton(d), Qt::LeftButton);
              });
              ModalScript::next(QStringLiteral("dlgCharPicker"), [](QDialog &d) {
                  auto *fonts = child<QComboBox>(d, "cboFont");
                  fonts->setCurrentIndex(fonts->count() - 1);
                  child<QLineEdit>(d, "txtChars")->setText(QStringLiteral("R"));
                  QTest::mouseClick(okButton(d), Qt::LeftButton);
              });
              QTest::keyClick(form.textEdit(), Qt::Key_F2, Qt::AltModifier | Qt::ShiftModifier);
          },
          {"PowerButtons/Button 2/Name=Reverse", "PowerButtons/Button 2/Text=R", "PowerButtons/Button 2/1/Token=foTRA",
           "CharPicker/Font=*"}}},
        // The About box, opened and closed with OK: it remembers nothing.
        {QStringLiteral("about"),
         {[](frmMain &form) {
              ModalScript::next(QStringLiteral("frmAbout"),
                                [](QDialog &d) { QTest::mouseClick(button(d, "cmdOK"), Qt::LeftButton); });
              form.icons().imgAbout_Click();
          },
          {}}},
    };
    return steps;
}

// The user comes back to the main window and does the step.
void act(frmMain &form, const QString &step)
{
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    userSteps()[step].act(form);
}

// The settings file as it is on disk (a copy, so that nothing the program holds in memory
// answers for it).
QString storedOnDisk(const QString &file, const QString &entry)
{
    const QString copy = file + QStringLiteral(".copy.ini");
    QFile::remove(copy);
    if (!QFile::copy(file, copy))
        return QStringLiteral("<no file>");
    QSettings disk(copy, QSettings::IniFormat);
    const QString path = entry.section(QLatin1Char('='), 0, 0);
    const QVariant value = disk.value(path);
    QFile::remove(copy);
    if (!value.isValid())
        return QStringLiteral("<missing>");
    return value.userType() == QMetaType::QStringList ? value.toStringList().join(QStringLiteral(", ")) : value.toString();
}

// Each entry of a step on disk as the step expects it.
void verifyOnDisk(const QString &file, const QStringList &entries)
{
    for (const QString &entry : entries) {
        const QString expected = entry.section(QLatin1Char('='), 1);
        const QString actual = storedOnDisk(file, entry);
        if (expected == QLatin1String("*"))
            QVERIFY2(!actual.isEmpty() && !actual.startsWith(QLatin1Char('<')), qPrintable(entry + " " + actual));
        else
            QCOMPARE(entry.section(QLatin1Char('='), 0, 0) + QLatin1Char('=') + actual, entry);
    }
}

// Another program (a second Murvane, an import) changes values ("Section/key=value") of the
// file as QSettings does: it reads the file as it is now and replaces it whole with its
// changes. It works on a copy of a name of its own, so that nothing QSettings keeps of a
// file it read before answers for the file.
void otherProgramWrites(const QString &file, const QStringList &entries)
{
    static int n = 0;
    const QString work = file + QStringLiteral(".other-%1").arg(++n);
    QFile::remove(work);
    if (QFile::exists(file))
        QVERIFY(QFile::copy(file, work));
    {
        QSettings other(work, QSettings::IniFormat);
        for (const QString &entry : entries)
            other.setValue(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
        other.sync();
        QCOMPARE(other.status(), QSettings::NoError);
    }
    QVERIFY(::rename(QFile::encodeName(work).constData(), QFile::encodeName(file).constData()) == 0);
}

// Ctrl+F, the text, Enter, Esc.
void searchFor(frmMain &form, const QString &text)
{
    ModalScript::next(QStringLiteral("frmSearch"), [text](QDialog &d) {
        auto *find = child<QComboBox>(d, "cmbSearchText");
        find->setEditText(text);
        child<QRadioButton>(d, "optSrchFromStart")->setChecked(true);
        QTest::keyClick(find, Qt::Key_Return);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    QTest::keyClick(form.textEdit(), Qt::Key_F, Qt::ControlModifier);
}

// Alt+F1 (PowerButton 1: the indent tool with its dialog): "This text" with the text, OK.
void indentWith(frmMain &form, const QString &text)
{
    ModalScript::next(QStringLiteral("dlgIndent"), [text](QDialog &d) {
        child<QComboBox>(d, "cmbIndentText")->setEditText(text);
        QTest::mouseClick(okButton(d), Qt::LeftButton);
    });
    QTest::keyClick(form.textEdit(), Qt::Key_F1, Qt::AltModifier);
}

// What this program does before and after another program writes the file, what the other
// program writes, and what the files hold at the end ("Murvane" or "Murvane-Stats", entries).
struct SharedCase {
    std::function<void()> setUp;
    std::function<void(frmMain &)> before;
    QString otherApp;
    QStringList otherWrites;
    std::function<void(frmMain &)> after;
    QString app;
    QStringList stored;
};

// PowerButton 1: the indent tool, prompting with its dialog.
void saveIndentButton()
{
    CPowerButton indent;
    indent.setName(QStringLiteral("Indent"));
    indent.Add(modFactory::NewAction(modFactory::NewTool(QString(), QStringLiteral("foIND"), QString(), true),
                                     CAction::dlgPrompt, QString()));
    gPBMethods.SavePBSettings(indent, 1);
    SettingsStore::instance().reload();
}

void saveButtonOne(const QString &token)
{
    CPowerButton button;
    button.setName(token);
    button.Add(modFactory::NewAction(modFactory::NewTool(QString(), token, QString(), true), CAction::dlgPrompt, QString()));
    gPBMethods.SavePBSettings(button, 1);
    SettingsStore::instance().reload();
}

const QMap<QString, SharedCase> &sharedCases()
{
    const QString app = QStringLiteral("Murvane");
    const QString stats = QStringLiteral("Murvane-Stats");
    const auto nothing = [](frmMain &) {};
    static const QMap<QString, SharedCase> cases = {
        // Alt+F1, Esc: the indent dialog loaded and left as it was.
        {QStringLiteral("indent dialog unloaded"),
         {{},
          [](frmMain &form) {
              ModalScript::next(QStringLiteral("dlgIndent"), [](QDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); });
              QTest::keyClick(form.textEdit(), Qt::Key_F1, Qt::AltModifier);
          },
          app, {"Indent/Option=Spaces", "Indent/Spaces=7"}, nothing,
          app, {"Indent/Option=Spaces", "Indent/Spaces=7"}}},
        // This program found "beta", the other then "alpha".
        {QStringLiteral("search history"),
         {{}, [](frmMain &form) { searchFor(form, QStringLiteral("beta")); },
          app, {"Search/SearchMRU/a=alpha", "Search/SearchMRU/b=beta"}, nothing,
          app, {"Search/SearchMRU/a=alpha", "Search/SearchMRU/b=beta", "Search/SearchMRU/c=<missing>"}}},
        {QStringLiteral("search history, a search after the other's"),
         {{}, [](frmMain &form) { searchFor(form, QStringLiteral("beta")); },
          app, {"Search/SearchMRU/a=alpha", "Search/SearchMRU/b=beta"},
          [](frmMain &form) { searchFor(form, QStringLiteral("gamma")); },
          app, {"Search/SearchMRU/a=gamma", "Search/SearchMRU/b=alpha", "Search/SearchMRU/c=beta",
                "Search/SearchMRU/d=<missing>"}}},
        {QStringLiteral("recent indent texts"),
         {{}, [](frmMain &form) { indentWith(form, QStringLiteral(">>")); },
          app, {"Indent/TextMRU/a=--", "Indent/TextMRU/b=>>"},
          [](frmMain &form) { indentWith(form, QStringLiteral("**")); },
          app, {"Indent/TextMRU/a=**", "Indent/TextMRU/b=--", "Indent/TextMRU/c=>>", "Indent/TextMRU/d=<missing>"}}},
        // PowerButton 1 runs the upper-case tool; the other program counted three runs.
        {QStringLiteral("usage counters"),
         {[] { saveButtonOne(QStringLiteral("ccUPP")); }, nothing,
          stats, {"Usage/ccUPP=3", "TotUsage/ccUPP=3", "PBUsage/ccUPP=3", "TotPBUsage/ccUPP=3"},
          [](frmMain &form) { QTest::keyClick(form.textEdit(), Qt::Key_F1, Qt::AltModifier); },
          stats, {"Usage/ccUPP=4", "TotUsage/ccUPP=4", "PBUsage/ccUPP=4", "TotPBUsage/ccUPP=4"}}},
    };
    return cases;
}

// Closes a dialog as it is: with its OK (or the button that confirms it), or with its
// Cancel; Esc where it has no such button.
void closeUnchanged(QDialog &d, bool ok)
{
    QPushButton *b = ok ? okButton(d) : button(d, "CancelButton");
    if (!ok && !b)
        b = button(d, "cmdCancel");
    if (b && b->isVisible())
        QTest::mouseClick(b, Qt::LeftButton);
    else
        QTest::keyClick(&d, Qt::Key_Escape);
}

// Ctrl+O, the steps inside the Options dialog, then its OK or Cancel.
void inOptions(frmMain &form, bool ok, const std::function<void(QDialog &)> &inside)
{
    ModalScript::next(QStringLiteral("dlgPreferences"), [ok, inside](QDialog &d) {
        inside(d);
        closeUnchanged(d, ok);
    });
    QTest::keyClick(form.textEdit(), Qt::Key_O, Qt::ControlModifier);
}

// The Options dialog's spelling tab and one of its images, which opens a language dialog.
void languagesFromOptions(frmMain &form, bool ok, const char *image, const QString &dialog)
{
    inOptions(form, ok, [ok, image, dialog](QDialog &d) {
        child<QTabWidget>(d, "SSTab1")->setCurrentIndex(dlgPreferences::TabSpelling);
        ModalScript::next(dialog, [ok](QDialog &languages) { closeUnchanged(languages, ok); });
        QTest::mouseClick(child<QToolButton>(d, image), Qt::LeftButton);
    });
}

// Runs a tool from the main window with its option dialog, closed as it is.
std::function<void(frmMain &, bool)> toolAsItIs(const char *token, const char *dialog)
{
    return [token, dialog](frmMain &form, bool ok) {
        ModalScript::next(QLatin1String(dialog), [ok](QDialog &d) { closeUnchanged(d, ok); });
        form.despatcher().dispatch(QLatin1String(token));
    };
}

// Every window that writes settings, opened as a user opens it and closed unchanged, with its
// OK (ok) or its Cancel. The PowerButton editor comes last (see everyWindowSavesAtShutDown).
const QVector<QPair<QString, std::function<void(frmMain &, bool)>>> &windowsAsTheyAre()
{
    static const QVector<QPair<QString, std::function<void(frmMain &, bool)>>> windows = {
        {QStringLiteral("Options, every tab"),
         [](frmMain &form, bool ok) {
             inOptions(form, ok, [](QDialog &d) {
                 auto *tabs = child<QTabWidget>(d, "SSTab1");
                 for (int tab = 0; tab < tabs->count(); ++tab)
                     tabs->setCurrentIndex(tab);
             });
         }},
        {QStringLiteral("Word languages"),
         [](frmMain &form, bool ok) { languagesFromOptions(form, ok, "imgBrowse", QStringLiteral("dlgSpellLanguage")); }},
        {QStringLiteral("Hunspell languages"),
         [](frmMain &form, bool ok) { languagesFromOptions(form, ok, "Image2", QStringLiteral("dlgHunspellLanguage")); }},
        {QStringLiteral("indent"), toolAsItIs("foIND", "dlgIndent")},
        {QStringLiteral("bullet"), toolAsItIs("liBUL", "dlgBullet")},
        {QStringLiteral("number style"), toolAsItIs("liNUM", "dlgNumberStyle")},
        {QStringLiteral("number lines"), toolAsItIs("liREN", "dlgNumLines")},
        {QStringLiteral("remove lines"), toolAsItIs("foREM", "dlgRemLines")},
        {QStringLiteral("word wrap"), toolAsItIs("foWRP", "dlgWordWrap")},
        // Ctrl+F and no operation: the close box (OK) or Esc (Cancel).
        {QStringLiteral("search"),
         [](frmMain &form, bool ok) {
             ModalScript::next(QStringLiteral("frmSearch"), [ok](QDialog &d) {
                 if (ok)
                     d.close();
                 else
                     QTest::keyClick(&d, Qt::Key_Escape);
             });
             QTest::keyClick(form.textEdit(), Qt::Key_F, Qt::ControlModifier);
         }},
        // The spelling check from the main window asks for its language first; OK checks.
        {QStringLiteral("dictionary quick list"), toolAsItIs("chSPE", "dlgDicQuickList")},
        // Alt+Shift+F1: the editor on PowerButton 1, its icon editor and the icon editor's
        // character picker, each closed as it is.
        {QStringLiteral("PowerButton editor"),
         [](frmMain &form, bool ok) {
             ModalScript::next(QStringLiteral("frmPowerButton"), [ok](QDialog &d) {
                 EditorSteps::run(d, QStringLiteral("icon"));
                 EditorSteps::run(d, ok ? QStringLiteral("ok") : QStringLiteral("cancel"));
             });
             ModalScript::next(QStringLiteral("dlgEditIcon"), [ok](QDialog &d) {
                 QTest::mouseClick(child<QWidget>(d, "imgGetSymbol"), Qt::LeftButton);
                 closeUnchanged(d, ok);
             });
             ModalScript::next(QStringLiteral("dlgCharPicker"), [ok](QDialog &d) { closeUnchanged(d, ok); });
             QTest::keyClick(form.textEdit(), Qt::Key_F1, Qt::AltModifier | Qt::ShiftModifier);
         }},
    };
    return windows;
}

// Opens every window that writes settings and closes it as it is.
void openEveryWindow(frmMain &form, bool ok)
{
    for (const auto &[name, open] : windowsAsTheyAre()) {
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        open(form, ok);
        QVERIFY2(!QTest::currentTestFailed(), qPrintable(name));
    }
    // Alt+Shift+F1 left the alternative action set, as a left press on an icon clears it.
    form.despatcher().mousePressed(false);
}

// A value's file, section and name from its key: "Section\name" ("/" may stand for "\"),
// with "Murvane-Stats:" before it for the usage counters' file.
struct ValueKey {
    QString app;
    QString section;
    QString name;

    explicit ValueKey(const QString &key)
    {
        const qsizetype colon = key.indexOf(QLatin1Char(':'));
        app = colon < 0 ? Settings::appName() : key.left(colon);
        QString path = key.mid(colon + 1);
        path.replace(QLatin1Char('/'), QLatin1Char('\\'));
        section = path.section(QLatin1Char('\\'), 0, -2);
        name = path.section(QLatin1Char('\\'), -1);
    }
};

// The "key=value" entries as values by their keys.
QMap<QString, QString> valuesOf(const QStringList &entries)
{
    QMap<QString, QString> values;
    for (const QString &entry : entries)
        values.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    return values;
}

// Writes the values with the store, as they are, and writes its files.
void storeValues(SettingsStore &store, const QMap<QString, QString> &values)
{
    QSet<QString> apps;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const ValueKey key(it.key());
        store.save(key.app, key.section, key.name, it.value(), SettingsStore::Write::Always);
        apps.insert(key.app);
    }
    for (const QString &app : std::as_const(apps))
        QVERIFY(store.sync(app));
}

// Every value of the settings that an export lists, with its text; and every value of the
// usage counters' file, which no export lists.
QMap<QString, QString> exportedValues()
{
    QMap<QString, QString> values;
    const QString root = SettingsTransfer::settingsKeyFull();
    for (const RegistryFile::Key &key : SettingsTransfer::exportKeys(false)) {
        const QString section = key.path.mid(root.size() + 1);
        for (const RegistryFile::Value &value : key.values)
            values.insert(section + QLatin1Char('\\') + value.name, value.text);
    }
    const QString stats = Settings::statsAppName();
    for (const SettingsStore::Entry &value : SettingsStore::instance().allValues(stats))
        values.insert(stats + QLatin1Char(':') + value.section + QLatin1Char('\\') + value.name, value.value);
    return values;
}

// Values that no window writes when it is closed as it is: stored before the run whose
// export gives every value, so that its file holds them too.
const QStringList kStoredOnly = {
    "Preferences/UserFileExtensions/a=abc",
    "Preferences/UserFileExtensions/b=xyz",
    "Search/SearchMRU/a=alpha",
    "Search/SearchMRU/b=beta",
    "Search/ReplaceMRU/a=gamma",
    "Indent/TextMRU/a=>>",
    "Indent/TextMRU/b=--",
    "Spelling/DictionaryList=English|English (United Kingdom)|2057#English|English (United States)|1033",
    "Spelling/QuickList=2057",
    "Spelling/HunLangList=en-gb|English|United Kingdom#en-us|English|United States",
    "Spelling/HunQuickList=en-gb",
    "Spelling/AtDService=http://127.0.0.1:1049",
    "Spelling/AtDKey=TEMBU",
    "PowerButtons/Button 1/2/Token=foWRP",
    "PowerButtons/Button 1/2/Details=Width=40",
    "PowerButtons/Button 1/2/DlgOption=1",
};

// Another valid value for a setting (by its key, a button's and an action's number as "n"):
// the first of its choices that is not the value; else a font name becomes another family of
// the system's, a truth value or a 0/1 flag flips, a date goes a day back, a count of the
// usage counters' file grows by 1000 (apart from the uses this run adds), another number by 1,
// and a text gets a letter more.
QString differentValue(const QString &valueKey, const QString &text)
{
    static const QMap<QString, QStringList> choices = {
        {"BulletList\\Character", {"\u2022", "*"}},
        {"Indent\\Option", {"Tab", "Spaces"}},
        // Counts from 1.
        {"NumLines\\Start", {"1", "2"}},
        {"NumLines\\Step", {"1", "2"}},
        {"NumLines\\Every", {"1", "2"}},
        {"NumList\\StartNumber", {"1", "2"}},
        {"Search\\Anchor", {"4", "3"}},
        {"Search\\Direction", {"Up", "Down"}},
        {"Search\\Tab", {"1", "2"}},
        {"Search\\DecimalSep", {".", ","}},
        {"Search\\GroupingSep", {",", "."}},
        // Providers 2 and 3 are web services, which the check would call.
        {"Spelling\\Provider", {"1", "0"}},
        // Languages that the quick lists offer (Hunspell's installed dictionaries, the word
        // processor's list as the other program writes it).
        {"Spelling\\LangID", {"2057", "1033"}},
        {"Spelling\\HunLocale", {"en-gb", "en-us"}},
        {"Spelling\\QuickList", {"2057", "2057|1033"}},
        {"Spelling\\HunQuickList", {"en-gb", "en-gb|en-us"}},
        {"Spelling\\DictionaryList",
         {"English|English (United Kingdom)|2057#English|English (United States)|1033",
          "English|English (United States)|1033#English|English (United Kingdom)|2057"}},
        {"Spelling\\HunLangList",
         {"en-gb|English|United Kingdom#en-us|English|United States",
          "en-us|English|United States#en-gb|English|United Kingdom"}},
        {"Spelling\\AtDService", {"http://127.0.0.1:1049", "http://127.0.0.1:1050"}},
        {"PowerButtons\\Button n\\n\\Token", {"foWRP", "foIND"}},
        {"PowerButtons\\Button n\\n\\Details", {"Width=40", "Width=60"}},
        {"PowerButtons\\Button n\\n\\DlgOption", {"1", "0"}},
    };
    QString key = valueKey;
    key.replace(QRegularExpression(QStringLiteral("Button \\d+")), QStringLiteral("Button n"));
    key.replace(QRegularExpression(QStringLiteral("\\\\\\d+\\\\")), QStringLiteral("\\n\\"));
    for (const QString &choice : choices.value(key)) {
        if (choice != text)
            return choice;
    }
    if (key.endsWith(QLatin1String("FontName")) || key == QLatin1String("CharPicker\\Font")) {
        for (const QString &family : QFontDatabase::families()) {
            // Not the names that the font database adds its foundry to ("C059 [UKWN]").
            if (family != text && !family.contains(QLatin1Char('[')) && !QFontDatabase::isPrivateFamily(family))
                return family;
        }
    }
    bool number = false;
    const double n = text.toDouble(&number);
    if (number && ValueKey(valueKey).app == Settings::statsAppName())
        return QString::number(n + 1000);
    static const QMap<QString, QString> flips = {{"True", "False"}, {"False", "True"}, {"0", "1"}, {"1", "0"}};
    if (flips.contains(text))
        return flips[text];
    if (const QDateTime date = QDateTime::fromString(text, modMain::dateFormat()); date.isValid())
        return date.addDays(-1).toString(modMain::dateFormat());
    if (number)
        return QString::number(n + 1);
    return text + QLatin1Char('x');
}

// What the file holds at the end where the program changes values itself by design, though
// every window was closed as it was (expected: what the other program wrote; start: what the
// program read at start-up).
void changesByDesign(QMap<QString, QString> &expected, bool ok)
{
    // The icon editor opens the character picker in the icon's font: it writes the font of
    // the icon it shows as the picker's. The PowerButton editor opened after the other
    // program's write shows PowerButton 1 as that program stored it, so it is that font.
    expected.insert(QStringLiteral("CharPicker\\Font"), expected.value(QStringLiteral("PowerButtons\\Button 1\\FontName")));
    // The indent dialog's OK puts its text on top of its recent texts: the other program's
    // text then, with the other program's recent texts below it.
    const QString text = expected.value(QStringLiteral("Indent\\Text"));
    if (!ok || text.trimmed().isEmpty())
        return;
    const auto recent = [](int i) { return QStringLiteral("Indent\\TextMRU\\") + QChar(u'a' + i); };
    QStringList texts {text};
    for (int i = 0; expected.contains(recent(i)); ++i) {
        const QString entry = expected.take(recent(i));
        if (entry.trimmed() != text.trimmed())
            texts << entry;
    }
    for (int i = 0; i < texts.size() && i < 20; ++i)
        expected.insert(recent(i), texts.at(i));
}

// Shift+F7 (after the spelling check with the quick list's first offer, when asked): which
// road the check takes, and its language.
QString checkRoad(frmMain &form, bool quickListFirst)
{
    const ProofingHook::Roads program = ProofingHook::roads();
    QString used;
    const auto road = [&used](const char *name) {
        return [&used, name](const QString &text, qint32 langId, bool) {
            used = QStringLiteral("%1, language %2").arg(QLatin1String(name)).arg(langId);
            return ProofingHook::Result {text, true, {}};
        };
    };
    ProofingHook::install({road("the word processor's dialog"), road("the spelling dialog")});
    if (quickListFirst) {
        // The tool's row pressed with the left button: the alternative action that an earlier
        // Shift+F7 set is cleared.
        form.despatcher().mousePressed(false);
        ModalScript::next(QStringLiteral("dlgDicQuickList"), [](QDialog &d) { closeUnchanged(d, true); });
        form.despatcher().dispatch(QStringLiteral("chSPE"));
    }
    QTest::keyClick(form.textEdit(), Qt::Key_F7, Qt::ShiftModifier);
    ProofingHook::install(program);
    return used;
}

// Calls that read a setting each time they run, each giving what it used. "at the end":
// the end of the run, which the test reads from the programs it started.
const QMap<QString, std::function<QString(frmMain &)>> &callsThatRead()
{
    static const QMap<QString, std::function<QString(frmMain &)>> calls = {
        // Shift+F7: the grammar check on the stored language, without the quick list; which
        // road it takes, and the language.
        {QStringLiteral("Shift+F7"), [](frmMain &form) { return checkRoad(form, false); }},
        // The spelling check from the main window with the language the quick list offers
        // first (OK), then Shift+F7: the language that Shift+F7 takes.
        {QStringLiteral("quick list's OK, then Shift+F7"), [](frmMain &form) { return checkRoad(form, true); }},
        // The spelling check from the main window: the quick list as it shows (its provider,
        // its lines, the line selected), cancelled.
        {QStringLiteral("quick list"),
         [](frmMain &form) {
             QString shown;
             ModalScript::next(QStringLiteral("dlgDicQuickList"), [&shown](QDialog &d) {
                 auto *lines = child<QComboBox>(d, "cmbQuickList");
                 QStringList texts;
                 for (int i = 0; i < lines->count(); ++i)
                     texts << (i == lines->currentIndex() ? QLatin1Char('>') + lines->itemText(i) : lines->itemText(i));
                 shown = child<QLabel>(d, "labProvider")->text() + QStringLiteral(": ") + texts.join(QStringLiteral(", "));
                 closeUnchanged(d, false);
             });
             form.despatcher().dispatch(QStringLiteral("chSPE"));
             return shown;
         }},
        // What a grammar request goes to.
        {QStringLiteral("grammar service"),
         [](frmMain &) { return GrammarService::serviceAddress() + QLatin1Char(' ') + GrammarService::keyPrefix(); }},
        // The weekly updater run at the end of the run.
        {QStringLiteral("at the end"), [](frmMain &) { return QString(); }},
    };
    return calls;
}

// The child mode: the environment variable names what the user does before the signal.
const char *const kChildStep = "MURVANE_SHUTDOWN_CHILD";

// Tells the parent where the program now waits for its signal ("main window", "dialog",
// "message box").
void announceWaiting(const char *where)
{
    std::printf("waiting in the %s\n", where);
    std::fflush(stdout);
}

// Waits inside a dialog until the signal ends the process.
void waitInDialog()
{
    announceWaiting("dialog");
    QEventLoop().exec();
}

// Says where the program waits, then waits until the parent says go (it locks the settings
// folder first); false when the parent went away.
bool waitForGo(const char *where)
{
    announceWaiting(where);
    char line[16] = {};
    return std::fgets(line, sizeof line, stdin) != nullptr;
}

// Alt+F1 with 7; OK once the parent says so.
void indentAtALockedFolder(frmMain &form)
{
    ModalScript::next(QStringLiteral("dlgIndent"), [](QDialog &d) {
        child<QRadioButton>(d, "optTab(1)")->setChecked(true);
        child<QLineEdit>(d, "txtSpaces")->setText(QStringLiteral("7"));
        if (waitForGo("dialog's OK"))
            QTest::mouseClick(okButton(d), Qt::LeftButton);
    });
    QTest::keyClick(form.textEdit(), Qt::Key_F1, Qt::AltModifier);
}

// Ctrl+F, "w2" typed; Find Next (Enter) once the parent says so: the search history's write
// then waits for the lock.
void searchAtALockedFolder(frmMain &form)
{
    ModalScript::next(QStringLiteral("frmSearch"), [](QDialog &d) {
        auto *find = child<QComboBox>(d, "cmbSearchText");
        find->setEditText(QStringLiteral("w2"));
        child<QRadioButton>(d, "optSrchFromStart")->setChecked(true);
        if (waitForGo("search's Find Next"))
            QTest::keyClick(find, Qt::Key_Return);
        waitInDialog();
    });
    QTest::keyClick(form.textEdit(), Qt::Key_F, Qt::ControlModifier);
}

// What the child does. A step done with OK, then the program waits for the signal in its
// main window; or the signal comes while a dialog is open.
const QMap<QString, std::function<void(frmMain &)>> &childSteps()
{
    static const QMap<QString, std::function<void(frmMain &)>> steps = {
        {QStringLiteral("indent"), [](frmMain &form) { act(form, QStringLiteral("indent")); }},
        {QStringLiteral("search"), [](frmMain &form) { act(form, QStringLiteral("search")); }},
        // Alt+F1: Spaces, 5 typed, no OK.
        {QStringLiteral("dialog open"),
         [](frmMain &form) {
             ModalScript::next(QStringLiteral("dlgIndent"), [](QDialog &d) {
                 child<QRadioButton>(d, "optTab(1)")->setChecked(true);
                 child<QLineEdit>(d, "txtSpaces")->setText(QStringLiteral("5"));
                 waitInDialog();
             });
             QTest::keyClick(form.textEdit(), Qt::Key_F1, Qt::AltModifier);
         }},
        // Alt+F1 with 7 and OK; then Alt+F2, the empty PowerButton 2: a real message box
        // (on the stack of the code that shows it) is open.
        {QStringLiteral("message box open"),
         [](frmMain &form) {
             act(form, QStringLiteral("indent"));
             MessageService::install(nullptr);
             QTimer::singleShot(0, [] {
                 if (QApplication::activeModalWidget())
                     announceWaiting("message box");
             });
             QTest::keyClick(form.textEdit(), Qt::Key_F2, Qt::AltModifier);
         }},
        // Alt+F1 with 7 and OK; then PowerButton 1's indent action edited to 3 spaces, its
        // dialog still open.
        {QStringLiteral("action settings open"),
         [](frmMain &form) {
             act(form, QStringLiteral("indent"));
             ModalScript::next(QStringLiteral("frmPowerButton"),
                               [](QDialog &d) { EditorSteps::run(d, QStringLiteral("custom; settings")); });
             ModalScript::next(QStringLiteral("dlgIndent"), [](QDialog &d) {
                 child<QLineEdit>(d, "txtSpaces")->setText(QStringLiteral("3"));
                 waitInDialog();
             });
             QTest::keyClick(form.textEdit(), Qt::Key_F1, Qt::AltModifier | Qt::ShiftModifier);
         }},
        {QStringLiteral("locked folder"), &indentAtALockedFolder},
        {QStringLiteral("search at a locked folder"), &searchAtALockedFolder},
    };
    return steps;
}

// Starts this test program in its child mode with the step, and waits until the child says
// where it waits for the parent (the test fails when it says anything else).
void startChild(QProcess &program, const QString &step, const QString &waiting)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kChildStep), step);
    program.setProcessEnvironment(env);
    program.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(program.waitForStarted());
    QByteArray out;
    while (!out.contains('\n') && program.waitForReadyRead(120000))
        out += program.readAllStandardOutput();
    QCOMPARE(QString::fromUtf8(out), QStringLiteral("waiting in the %1\n").arg(waiting));
}

// Holds the lock of the settings file's folder as another program writing it would, lets the
// child go on to its write (which then waits for the lock), and sends it SIGTERM the given
// number of times, one by one; then waits for its end, the lock still held.
void signalWhileTheFolderIsLocked(QProcess &program, const QString &settingsFile, int terms, int endWithinMs)
{
    const FolderLock other(settingsFile);
    QVERIFY(other.held());
    program.write("go\n");
    QVERIFY(program.waitForBytesWritten());
    for (int i = 0; i < terms; ++i) {
        // The child waits for the lock meanwhile (its wait lasts seconds).
        QTest::qWait(i == 0 ? 300 : 100);
        ::kill(pid_t(program.processId()), SIGTERM);
    }
    QVERIFY(program.waitForFinished(endWithinMs));
}

// The child: the program with the step done once its window is up, waiting for a signal.
int runChild(const QString &step)
{
    StartUpFixture fixture; // the settings folders are the parent's
    fixture.clipboard.setSystemText(kText);
    ModalScript::Scope script;
    QTimer::singleShot(0, [step] {
        frmMain &form = frmMain::instance();
        form.activateWindow();
        if (QTest::qWaitForWindowActive(&form))
            childSteps()[step](form);
        announceWaiting("main window");
    });
    return modMain::Main();
}

} // namespace

class TestShutDown : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void everyWindowSavesAtShutDown_data();
    void everyWindowSavesAtShutDown();
    void unwritableStoreIsSaidOnceAndAtTheEnd();
    void okWritesToDiskAtOnce_data();
    void okWritesToDiskAtOnce();
    void actionSettingsKeepTheUsersOwn_data();
    void actionSettingsKeepTheUsersOwn();
    void signalRunsTheShutDown_data();
    void signalRunsTheShutDown();
    void fullDiskKeepsTheSettingsFile_data();
    void fullDiskKeepsTheSettingsFile();
    void anotherProgramsWritesSurvive_data();
    void anotherProgramsWritesSurvive();
    void startRemovesItsOwnLeftovers();
    void secondSignalEndsAtOnceWhileTheFolderIsLocked();
    void anEndSaysEveryFileItCouldNotWrite();
    void anEndBySignalSaysWhatAWaitingWriteLeft();
    void anotherProgramsValuesOutliveEveryWindow_data();
    void anotherProgramsValuesOutliveEveryWindow();
    void readsAtEachCallTakeAnotherProgramsWrite_data();
    void readsAtEachCallTakeAnotherProgramsWrite();

private:
    // Runs the program (modMain::Main) with the user's steps done once the window is up,
    // then Copy and Close (Alt+D), as a user ends it. The exit code.
    int runProgram(const std::function<void(frmMain &)> &user);
    QString iniFile(const QString &app) const { return m_config + QLatin1Char('/') + app + QStringLiteral(".ini"); }
    // Every value an export lists, and every usage counter, after a run that started on
    // kStoredOnly and opened every window and confirmed it (made once, in a folder of its
    // own), by their keys (see ValueKey).
    const QMap<QString, QString> &everyValue();

    StartUpFixture m_fixture;
    std::unique_ptr<ModalScript::Scope> m_script;
    QString m_config;
};

void TestShutDown::init()
{
    m_fixture.begin();
    m_config = m_fixture.config->path();
    m_script = std::make_unique<ModalScript::Scope>();
    m_fixture.clipboard.setSystemText(kText);
    saveIndentButton();
}

void TestShutDown::cleanup()
{
    WindowRegistry::unloadAll();
    // The words a run left unwritten (another program kept the folder locked) are written
    // now, while the folder is there, so that the end of a later run does not say them.
    WordListFile::writeUnwrittenAtEnd(QStringLiteral("TestShutDown"), QStringLiteral("cleanup"));
    m_script.reset();
    qputenv("MURVANE_CONFIG_DIR", m_fixture.config->path().toLocal8Bit());
    SettingsStore::instance().reload();
}

int TestShutDown::runProgram(const std::function<void(frmMain &)> &user)
{
    QTimer::singleShot(0, [user] {
        frmMain &form = frmMain::instance();
        form.activateWindow();
        if (QTest::qWaitForWindowActive(&form))
            user(form);
        else
            qWarning("the main window did not become active");
        // Copy and Close, also when a step failed, so that the program ends.
        QTest::keyClick(form.textEdit(), Qt::Key_D, Qt::AltModifier);
        if (form.isVisible())
            form.commands().cmdClose_Click();
    });
    return modMain::Main();
}

void TestShutDown::everyWindowSavesAtShutDown_data()
{
    QTest::addColumn<QStringList>("steps");
    for (const QString &name : userSteps().keys())
        QTest::newRow(qPrintable(name)) << QStringList {name};
    // Alt+Shift+F2 leaves the alternative action set (the tools would then run without
    // their dialogs), so the editor comes last.
    QStringList all = userSteps().keys();
    all.removeOne(QStringLiteral("pbeditor"));
    QTest::newRow("every window in one run") << all + QStringList {QStringLiteral("pbeditor")};
}

void TestShutDown::everyWindowSavesAtShutDown()
{
    QFETCH(QStringList, steps);
    const int code = runProgram([&steps](frmMain &form) {
        for (const QString &name : steps) {
            act(form, name);
            if (QTest::currentTestFailed())
                return;
        }
    });
    QCOMPARE(code, 0);
    QCOMPARE(m_fixture.messages.texts().join("\n"), QString());
    QCOMPARE(ModalScript::unscripted(), QStringList());
    QCOMPARE(ModalScript::leftOpen(), QStringList());
    QCOMPARE(ModalScript::pending(), 0);
    QVERIFY(!frmMain::isLoaded());
    QVERIFY(WindowRegistry::loadedWindows().isEmpty());
    QVERIFY(!m_fixture.clipboard.systemText().isEmpty());

    const QString file = iniFile(Settings::appName());
    for (const QString &name : steps)
        verifyOnDisk(file, userSteps()[name].stored);
}

void TestShutDown::unwritableStoreIsSaidOnceAndAtTheEnd()
{
    // The settings folder lies under a file: nothing can be written there, not even by root.
    QFile blocker(m_config + QStringLiteral("/blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = blocker.fileName() + QStringLiteral("/config");
    qputenv("MURVANE_CONFIG_DIR", folder.toLocal8Bit());
    SettingsStore::instance().reload();

    const int code = runProgram([](frmMain &form) {
        act(form, QStringLiteral("options"));
        act(form, QStringLiteral("wordwrap"));
        act(form, QStringLiteral("pbeditor"));
        // The run goes on with what the user set.
        QCOMPARE(Settings::get(QStringLiteral("Preferences"), QStringLiteral("Sounds")), QStringLiteral("0"));
        QVERIFY(!gSounds);
        QCOMPARE(gPowerButtons.Item(2)->Name(), QStringLiteral("Reverse"));
        // The editor's Cancel reads the button back from the store: the saved one.
        ModalScript::next(QStringLiteral("frmPowerButton"), [](QDialog &d) { EditorSteps::run(d, QStringLiteral("cancel")); });
        QTest::keyClick(form.textEdit(), Qt::Key_F2, Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(gPowerButtons.Item(2)->Name(), QStringLiteral("Reverse"));
        QCOMPARE(gPowerButtons.Item(2)->Count(), 1);
    });

    // The shut-down ran to its end: no type mismatch, the text on the clipboard.
    QCOMPARE(code, 0);
    QVERIFY(!frmMain::isLoaded());
    QCOMPARE(m_fixture.clipboard.systemText(), kText);
    // Each file said once when writing it started to fail, and again at the end that loses
    // its changes, in the common form, with the reason.
    const QStringList texts = m_fixture.messages.texts();
    QCOMPARE(texts.size(), 4);
    const QString head = QStringLiteral("Sorry, Veldrake has encountered an error.\r\n\r\nDetails:\r\n"
                                        "Path/File access error (the settings could not be saved to \"%1\": Not a directory) (error 75)\r\n in ");
    for (const QString &app : {Settings::statsAppName(), Settings::appName()}) {
        const QString start = head.arg(QDir::toNativeSeparators(folder + QLatin1Char('/') + app + QStringLiteral(".ini")));
        const auto said = std::count_if(texts.cbegin(), texts.cend(), [&](const QString &t) { return t.startsWith(start); });
        QVERIFY2(said == 2, qPrintable(texts.join("\n")));
    }
    for (const QString &text : texts)
        QVERIFY(!text.contains(QStringLiteral("error 13")));
    // What the user set holds until the program ends.
    QCOMPARE(Settings::get(QStringLiteral("Wordwrap"), QStringLiteral("Width")), QStringLiteral("33"));
    QVERIFY(modMain::readDate(SettingsStore::instance().get(Settings::statsAppName(), QStringLiteral("Usage"),
                                                            QStringLiteral("StartDate")))
                .isValid());
}

void TestShutDown::okWritesToDiskAtOnce_data()
{
    QTest::addColumn<QString>("step");
    for (const QString &name : userSteps().keys())
        QTest::newRow(qPrintable(name)) << name;
}

void TestShutDown::okWritesToDiskAtOnce()
{
    // A lost display or kill -9 unloads nothing: what the user confirmed is on disk before
    // any window unloads.
    QFETCH(QString, step);
    const QString file = iniFile(Settings::appName());
    const int code = runProgram([&](frmMain &form) {
        act(form, step);
        if (!QTest::currentTestFailed())
            verifyOnDisk(file, userSteps()[step].stored);
    });
    QCOMPARE(code, 0);
    QCOMPARE(m_fixture.messages.texts().join("\n"), QString());
}

void TestShutDown::actionSettingsKeepTheUsersOwn_data()
{
    // The user's own step, the PowerButton editor's steps on the empty button 2 (a tool
    // picked, its settings editor, then OK there, the editor cancelled), the settings editor's change, and what the file holds
    // (before the shut-down and after it).
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("indent") << "indent" << "pick foIND; custom; settings; cancel" << "dlgIndent" << "txtSpaces"
                            << QStringList {"Indent/Option=Spaces", "Indent/Spaces=7"};
    QTest::newRow("search") << "search" << "pick edSRC; custom; settings; cancel" << "frmSearch"
                            << "cmbSearchText"
                            << QStringList {"Search/SearchMRU/a=beta", "Search/SearchMRU/b=<missing>", "Search/Tab=1"};
}

void TestShutDown::actionSettingsKeepTheUsersOwn()
{
    QFETCH(QString, own);
    QFETCH(QString, editor);
    QFETCH(QString, dialog);
    QFETCH(QString, change);
    QFETCH(QStringList, stored);
    const QString file = iniFile(Settings::appName());
    const int code = runProgram([&](frmMain &form) {
        act(form, own);
        ModalScript::next(QStringLiteral("frmPowerButton"), [editor](QDialog &d) { EditorSteps::run(d, editor); });
        ModalScript::next(dialog, [change](QDialog &d) {
            if (auto *box = d.findChild<QComboBox *>(change))
                box->setEditText(QStringLiteral("zzz"));
            else
                child<QLineEdit>(d, qPrintable(change))->setText(QStringLiteral("3"));
            QTest::mouseClick(okButton(d), Qt::LeftButton);
        });
        QTest::keyClick(form.textEdit(), Qt::Key_F2, Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(ModalScript::pending(), 0);
        verifyOnDisk(file, stored);
    });
    QCOMPARE(code, 0);
    QCOMPARE(m_fixture.messages.texts().join("\n"), QString());
    verifyOnDisk(file, stored);
}

void TestShutDown::signalRunsTheShutDown_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("waiting"); // where the program is when the signal comes
    QTest::addColumn<QStringList>("stored");
    const QStringList indent = userSteps()[QStringLiteral("indent")].stored;
    QTest::newRow("indent, SIGTERM") << "indent" << SIGTERM << "main window" << indent;
    QTest::newRow("indent, SIGHUP") << "indent" << SIGHUP << "main window" << indent;
    QTest::newRow("indent, SIGINT") << "indent" << SIGINT << "main window" << indent;
    QTest::newRow("search, SIGTERM") << "search" << SIGTERM << "main window"
                                     << userSteps()[QStringLiteral("search")].stored;
    // The dialog unloads as at the end of a run: it writes what it shows.
    QTest::newRow("dialog open, SIGTERM") << "dialog open" << SIGTERM << "dialog"
                                          << QStringList {"Indent/Option=Spaces", "Indent/Spaces=5"};
    // Editing an action's settings, the dialog holds the action's values: the user's own
    // are written.
    QTest::newRow("action settings open, SIGHUP") << "action settings open" << SIGHUP << "dialog" << indent;
    QTest::newRow("message box open, SIGTERM") << "message box open" << SIGTERM << "message box" << indent;
}

void TestShutDown::signalRunsTheShutDown()
{
    QFETCH(QString, step);
    QFETCH(int, signal);
    QFETCH(QString, waiting);
    QFETCH(QStringList, stored);
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    startChild(program, step, waiting);
    if (QTest::currentTestFailed())
        return;

    ::kill(pid_t(program.processId()), signal);
    QVERIFY(program.waitForFinished(120000));
    // Ended by the signal, as its default action ends a program, once the files were written.
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    QCOMPARE(program.exitCode(), signal);
    verifyOnDisk(iniFile(Settings::appName()), stored);
    const QString counted = storedOnDisk(iniFile(Settings::statsAppName()), QStringLiteral("Usage/Count"));
    QCOMPARE(counted, QStringLiteral("1"));
}

void TestShutDown::fullDiskKeepsTheSettingsFile_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<qint64>("limit");
    // Indent and Options write at their OK, the PowerButton editor at Save Changes, and the
    // shut-down tries again.
    for (const char *step : {"indent", "options", "pbeditor"}) {
        QTest::addRow("%s, under 16 KiB", step) << QString::fromLatin1(step) << 1 << qint64(8192);
        QTest::addRow("%s, over 16 KiB", step) << QString::fromLatin1(step) << 2 << qint64(18432);
    }
}

// The settings folder on a disk that fills up: Murvane.ini stays as it was, the failure is
// said when writing it starts to fail and again at the end, and the run goes on with what the
// user set.
void TestShutDown::fullDiskKeepsTheSettingsFile()
{
    QFETCH(QString, step);
    QFETCH(int, buttons);
    QFETCH(qint64, limit);
    FULL_DISK_IN_CHILD(limit);
    const QString file = iniFile(Settings::appName());
    FullDisk::fillSettings(buttons);
    QVERIFY(SettingsStore::instance().sync(Settings::appName()));
    QFile disk(file);
    QVERIFY(disk.open(QIODevice::ReadOnly));
    const QByteArray before = disk.readAll();
    disk.close();
    QVERIFY(before.size() > limit);

    int code = -1;
    {
        FullDisk::Limit full;
        code = runProgram([&](frmMain &form) {
            act(form, step);
            if (step != QLatin1String("indent"))
                QCOMPARE(FullDisk::reportsOf(m_fixture.messages.texts(), file).size(), 1);
        });
    }
    QCOMPARE(code, 0);
    QVERIFY(!frmMain::isLoaded());
    // Said when writing started to fail, and again at the end that loses the changes.
    QCOMPARE(m_fixture.messages.texts().size(), 2);
    QCOMPARE(FullDisk::reportsOf(m_fixture.messages.texts(), file).size(), 2);
    QVERIFY(disk.open(QIODevice::ReadOnly));
    QCOMPARE(disk.readAll(), before);
    disk.close();
    QCOMPARE(QDir(m_config).entryList({QStringLiteral("Murvane.ini*")}, QDir::Files | QDir::Hidden),
             QStringList {"Murvane.ini"});
    // What the user set stays until the program ends.
    for (const QString &entry : userSteps()[step].stored) {
        const QString path = entry.section(QLatin1Char('='), 0, 0);
        const QString value = SettingsStore::instance().get(Settings::appName(), path.section(QLatin1Char('/'), 0, -2),
                                                            path.section(QLatin1Char('/'), -1));
        const QString expected = entry.section(QLatin1Char('='), 1);
        QVERIFY2(expected == QLatin1String("*") ? !value.isEmpty() : value == expected, qPrintable(entry + " " + value));
    }
}

void TestShutDown::anotherProgramsWritesSurvive_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : sharedCases().keys())
        QTest::newRow(qPrintable(name)) << name;
}

// Another program writes the settings while this one runs (a second Murvane, an import):
// what this one merely loaded does not go back over it, its histories keep the other's
// entries below its own new ones, and its counters add to the other's.
void TestShutDown::anotherProgramsWritesSurvive()
{
    QFETCH(QString, name);
    const SharedCase &c = sharedCases()[name];
    if (c.setUp)
        c.setUp();
    const int code = runProgram([&](frmMain &form) {
        c.before(form);
        if (QTest::currentTestFailed())
            return;
        otherProgramWrites(iniFile(c.otherApp), c.otherWrites);
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        c.after(form);
    });
    QCOMPARE(code, 0);
    QCOMPARE(m_fixture.messages.texts().join("\n"), QString());
    QCOMPARE(ModalScript::pending(), 0);
    verifyOnDisk(iniFile(c.app), c.stored);
}

// A kill -9 in the middle of a write of the settings leaves the new bytes' temporary file
// beside it: the next start removes it, and nothing of another program's.
void TestShutDown::startRemovesItsOwnLeftovers()
{
    const QString file = iniFile(Settings::appName());
    // The name under which a write makes the file's new bytes.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    QVERIFY(inotify_add_watch(watch, QFile::encodeName(m_config).constData(), IN_CREATE) >= 0);
    Settings::save(QStringLiteral("Preferences"), QStringLiteral("Sounds"), QStringLiteral("0"));
    QVERIFY(SettingsStore::instance().sync(Settings::appName()));
    QStringList made;
    alignas(inotify_event) char events[4096];
    const ssize_t size = ::read(watch, events, sizeof events);
    for (ssize_t at = 0; at < size;) {
        const auto *event = reinterpret_cast<const inotify_event *>(events + at);
        if (event->len)
            made.append(QFile::decodeName(event->name));
        at += ssize_t(sizeof(inotify_event) + event->len);
    }
    ::close(watch);
    made.removeAll(QStringLiteral("Murvane.ini"));
    QCOMPARE(made.size(), 1);
    const QString leftover = m_config + QLatin1Char('/') + made.first();
    QVERIFY(TestFiles::write(leftover, "[Preferences]\nSounds=0\n"));
    // Files beside it that are not this program's temporaries.
    const QStringList others = {file + QStringLiteral(".bak"), file + QStringLiteral(".lock"),
                                file + QStringLiteral(".Ab12Cd"), m_config + QStringLiteral("/notes.txt")};
    for (const QString &other : others)
        QVERIFY(TestFiles::write(other, "mine"));

    QCOMPARE(runProgram([](frmMain &) {}), 0);
    QVERIFY2(!QFile::exists(leftover), qPrintable(leftover));
    for (const QString &other : others)
        QCOMPARE(TestFiles::read(other), QByteArray("mine"));
}

// While another program holds the settings folder's lock and this one waits for it, a
// second SIGTERM ends this one at once, as a second signal always does.
void TestShutDown::secondSignalEndsAtOnceWhileTheFolderIsLocked()
{
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    startChild(program, QStringLiteral("locked folder"), QStringLiteral("dialog's OK"));
    if (QTest::currentTestFailed())
        return;

    signalWhileTheFolderIsLocked(program, iniFile(Settings::appName()), 2, 3000);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    QCOMPARE(program.exitCode(), SIGTERM);
}

// Another program keeps the settings folder (the data folder too here) locked for the whole
// run: each write that fails is said when writing its file starts to fail, and Copy and Close
// says once more, with the reason, each file whose changes are now lost: the search history,
// the usage counters and a word added to the personal word list.
void TestShutDown::anEndSaysEveryFileItCouldNotWrite()
{
    const FolderLock other(iniFile(Settings::appName()));
    QVERIFY(other.held());
    const QString words = WordListFile::personalWordListPath();
    QVERIFY(TestFiles::write(words, "Naverlin\r\n"));
    const int code = runProgram([](frmMain &form) {
        searchFor(form, QStringLiteral("w2"));
        QVERIFY(!WordListFile::AddWordToDict(WordListFile::personalWordListPath(), QStringLiteral("Qworble")));
    });
    QCOMPARE(code, 0);
    const QStringList texts = m_fixture.messages.texts();
    for (const QString &file : {iniFile(Settings::appName()), iniFile(Settings::statsAppName()), words}) {
        const QStringList reports = FullDisk::reportsOf(texts, file);
        QCOMPARE(reports.size(), 2);
        for (const QString &report : reports)
            QVERIFY2(report.contains(QStringLiteral("\": another program kept the folder locked)")), qPrintable(report));
    }
    QVERIFY2(FullDisk::reportsOf(texts, words).last().contains(QStringLiteral("Qworble")), qPrintable(texts.join("\n")));
    QCOMPARE(storedOnDisk(iniFile(Settings::appName()), QStringLiteral("Search/SearchMRU/a")), QStringLiteral("<missing>"));
    QCOMPARE(TestFiles::read(words), QByteArray("Naverlin\r\n"));
}

// Find Next waits for the lock of the folder that another program keeps, and a SIGTERM
// comes meanwhile: no one is left to answer the failure's message box, so the end says, on
// standard error, that the search history was not written, and why.
void TestShutDown::anEndBySignalSaysWhatAWaitingWriteLeft()
{
    QProcess program;
    startChild(program, QStringLiteral("search at a locked folder"), QStringLiteral("search's Find Next"));
    if (QTest::currentTestFailed())
        return;

    signalWhileTheFolderIsLocked(program, iniFile(Settings::appName()), 1, 120000);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    QCOMPARE(program.exitCode(), SIGTERM);
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    const QString file = QDir::toNativeSeparators(iniFile(Settings::appName()));
    QVERIFY2(said.contains(QStringLiteral("(the settings could not be saved to \"%1\": another program kept the folder locked)")
                               .arg(file)),
             qPrintable(said));
    QCOMPARE(storedOnDisk(iniFile(Settings::appName()), QStringLiteral("Search/SearchMRU/a")), QStringLiteral("<missing>"));
}

const QMap<QString, QString> &TestShutDown::everyValue()
{
    static QMap<QString, QString> values;
    if (!values.isEmpty())
        return values;
    QTemporaryDir folder;
    qputenv("MURVANE_CONFIG_DIR", folder.path().toLocal8Bit());
    SettingsStore::instance().reload();
    saveIndentButton();
    {
        SettingsStore file;
        storeValues(file, valuesOf(kStoredOnly));
    }
    SettingsStore::instance().reload();
    const int code = runProgram([](frmMain &form) { openEveryWindow(form, true); });
    if (code == 0 && !QTest::currentTestFailed()) {
        SettingsStore::instance().reload();
        values = exportedValues();
    }
    qputenv("MURVANE_CONFIG_DIR", m_config.toLocal8Bit());
    SettingsStore::instance().reload();
    m_fixture.messages.clear();
    return values;
}

void TestShutDown::anotherProgramsValuesOutliveEveryWindow_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("openedBefore");
    for (const bool openedBefore : {false, true}) {
        for (const bool stored : {true, false}) {
            for (const bool ok : {true, false}) {
                QTest::addRow("%s, the file holds %s%s", ok ? "OK" : "Cancel", stored ? "every value" : "only PowerButton 1",
                              openedBefore ? ", the windows opened before the write too" : "")
                    << ok << stored << openedBefore;
            }
        }
    }
}

// Another program writes another valid value for every value an export lists, after this
// program started on a file that holds them all (or none); every window that writes
// settings is opened and closed as it is, with OK and with Cancel, and the program ends as
// a user ends it. The file then holds every value as the other program wrote it, but for
// the changes the program makes itself by design.
void TestShutDown::anotherProgramsValuesOutliveEveryWindow()
{
    QFETCH(bool, ok);
    QFETCH(bool, stored);
    QFETCH(bool, openedBefore);
    const QMap<QString, QString> &values = everyValue();
    QVERIFY(!values.isEmpty());
    // The files at the start: every value, or only PowerButton 1 as the editor saved it (the
    // editor opens it).
    QMap<QString, QString> start;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (stored || it.key().startsWith(QLatin1String("PowerButtons\\Button 1\\")))
            start.insert(it.key(), it.value());
    }
    {
        SettingsStore files;
        files.remove(Settings::appName(), QString());
        files.remove(Settings::statsAppName(), QString());
        storeValues(files, start);
    }
    SettingsStore::instance().reload();
    QMap<QString, QString> written;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        written.insert(it.key(), differentValue(it.key(), it.value()));
    QMap<QString, QString> expected = written;
    changesByDesign(expected, ok);

    const int code = runProgram([&](frmMain &form) {
        if (openedBefore) {
            openEveryWindow(form, ok);
            if (QTest::currentTestFailed())
                return;
        }
        {
            SettingsStore other;
            storeValues(other, written);
        }
        openEveryWindow(form, ok);
    });
    QCOMPARE(code, 0);
    QCOMPARE(ModalScript::unscripted(), QStringList());
    QCOMPARE(ModalScript::leftOpen(), QStringList());
    QCOMPARE(ModalScript::pending(), 0);
    // Each spelling check that the quick list's OK starts ends saying so.
    const QStringList complete(ok ? (openedBefore ? 2 : 1) : 0, QStringLiteral("Spelling check complete"));
    QCOMPARE(m_fixture.messages.texts().join("\n"), complete.join("\n"));

    SettingsStore files;
    QStringList lost;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const ValueKey key(it.key());
        const QString now = files.contains(key.app, key.section, key.name) ? files.get(key.app, key.section, key.name)
                                                                           : QStringLiteral("<missing>");
        // A usage counter: this run's uses are added to the other program's count.
        bool count = false;
        const double counted = it.value().toDouble(&count);
        if (count && key.app == Settings::statsAppName() ? now.toDouble() < counted : now != it.value())
            lost << QStringLiteral("%1: \"%2\" where \"%3\" was expected (the other program wrote \"%4\")")
                        .arg(it.key(), now, it.value(), written.value(it.key()));
    }
    QVERIFY2(lost.isEmpty(), qPrintable(QLatin1Char('\n') + lost.join(QLatin1Char('\n'))));
}

void TestShutDown::readsAtEachCallTakeAnotherProgramsWrite_data()
{
    // The values in the file at the start ("Section/name=value"; "Murvane-Stats:" before
    // the usage counters' file), the value another program writes after one call, the call,
    // and what it used before that write and after it.
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    const QString hunspell = QStringLiteral("Spelling/HunLangList=en-gb|English|United Kingdom#en-us|English|United States");
    const QString word = QStringLiteral("Spelling/DictionaryList=English|English (United Kingdom)|2057#English|English (United States)|1033");
    const QString spelling = QStringLiteral("the spelling dialog, language ");
    const QString wordDialog = QStringLiteral("the word processor's dialog, language ");
    QTest::newRow("check: the provider") << QStringList {"Spelling/Provider=1"} << "Spelling/Provider=0" << "Shift+F7"
                                         << spelling + "-1" << wordDialog + "-1";
    QTest::newRow("check: the word processor's own dialog")
        << QStringList {"Spelling/Provider=0", "Spelling/UseWordDialog=False"} << "Spelling/UseWordDialog=True" << "Shift+F7"
        << spelling + "-1" << wordDialog + "-1";
    QTest::newRow("check: the stored language") << QStringList {"Spelling/LangID=2057"} << "Spelling/LangID=1033"
                                                << "Shift+F7" << spelling + "2057" << spelling + "1033";
    // The language chosen in the quick list is the one Shift+F7 takes next, also after
    // another program (a second Murvane on the word processor's list) stored another.
    QTest::newRow("quick list: the language chosen")
        << QStringList {hunspell, "Spelling/HunQuickList=en-gb|en-us", "Spelling/HunLocale=en-gb"} << "Spelling/LangID=1033"
        << "quick list's OK, then Shift+F7" << spelling + "2057" << spelling + "2057";
    QTest::newRow("quick list: the provider")
        << QStringList {"Spelling/Provider=1", hunspell, "Spelling/HunQuickList=en-gb", word, "Spelling/QuickList=1033"}
        << "Spelling/Provider=0" << "quick list" << "Provider: Hunspell: >English - United Kingdom"
        << "Provider: Microsoft Word: >English - English (United States)";
    QTest::newRow("quick list: Hunspell's languages")
        << QStringList {hunspell, "Spelling/HunQuickList=en-gb"}
        << "Spelling/HunLangList=en-gb|English|Britain#en-us|English|United States" << "quick list"
        << "Provider: Hunspell: >English - United Kingdom" << "Provider: Hunspell: >English - Britain";
    QTest::newRow("quick list: Hunspell's quick list")
        << QStringList {hunspell, "Spelling/HunQuickList=en-gb"} << "Spelling/HunQuickList=en-gb|en-us" << "quick list"
        << "Provider: Hunspell: >English - United Kingdom"
        << "Provider: Hunspell: >English - United Kingdom, English - United States";
    QTest::newRow("quick list: Hunspell's language")
        << QStringList {hunspell, "Spelling/HunQuickList=en-gb|en-us", "Spelling/HunLocale=en-gb"} << "Spelling/HunLocale=en-us"
        << "quick list" << "Provider: Hunspell: >English - United Kingdom, English - United States"
        << "Provider: Hunspell: English - United Kingdom, >English - United States";
    QTest::newRow("quick list: the word processor's languages")
        << QStringList {"Spelling/Provider=0", word, "Spelling/QuickList=2057"}
        << "Spelling/DictionaryList=English|British English|2057#English|English (United States)|1033" << "quick list"
        << "Provider: Microsoft Word: >English - English (United Kingdom)"
        << "Provider: Microsoft Word: >English - British English";
    QTest::newRow("quick list: the word processor's quick list")
        << QStringList {"Spelling/Provider=0", word, "Spelling/QuickList=2057"} << "Spelling/QuickList=2057|1033"
        << "quick list" << "Provider: Microsoft Word: >English - English (United Kingdom)"
        << "Provider: Microsoft Word: >English - English (United Kingdom), English - English (United States)";
    QTest::newRow("quick list: the word processor's language")
        << QStringList {"Spelling/Provider=0", word, "Spelling/QuickList=2057|1033", "Spelling/LangID=2057"}
        << "Spelling/LangID=1033" << "quick list"
        << "Provider: Microsoft Word: >English - English (United Kingdom), English - English (United States)"
        << "Provider: Microsoft Word: English - English (United Kingdom), >English - English (United States)";
    QTest::newRow("grammar service: the address") << QStringList {"Spelling/AtDService=http://127.0.0.1:1049"}
                                                  << "Spelling/AtDService=http://127.0.0.1:1050" << "grammar service"
                                                  << "http://127.0.0.1:1049 TEMBU" << "http://127.0.0.1:1050 TEMBU";
    QTest::newRow("grammar service: the key") << QStringList {"Spelling/AtDKey=TEMBU"} << "Spelling/AtDKey=OTHER"
                                              << "grammar service" << "http://127.0.0.1:1049 TEMBU"
                                              << "http://127.0.0.1:1049 OTHER";
    // The end reads the flags of the weekly updater run once: a week after the last check.
    const QStringList weekOld {"Preferences/CheckUpdates=1", "Preferences/AllowStats=1",
                               "Murvane-Stats:Usage/StartDate=2020-01-01 00:00:00"};
    QTest::newRow("the end: the update flag") << weekOld << "Preferences/CheckUpdates=0" << "at the end" << ""
                                              << "Updater /stats /quiet";
    QTest::newRow("the end: the statistics flag") << weekOld << "Preferences/AllowStats=0" << "at the end" << ""
                                                  << "Updater /update /quiet";
}

// A value that the program reads each time a call uses it: after another program wrote it,
// the next call uses what that program wrote.
void TestShutDown::readsAtEachCallTakeAnotherProgramsWrite()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, written);
    QFETCH(QString, call);
    QFETCH(QString, before);
    QFETCH(QString, after);
    {
        SettingsStore files;
        storeValues(files, valuesOf(stored));
    }
    SettingsStore::instance().reload();
    const auto &used = callsThatRead()[call];
    const int code = runProgram([&](frmMain &form) {
        QCOMPARE(used(form), before);
        {
            SettingsStore other;
            storeValues(other, valuesOf({written}));
        }
        // This program's next command.
        QCoreApplication::processEvents();
        if (call != QLatin1String("at the end"))
            QCOMPARE(used(form), after);
    });
    QCOMPARE(code, 0);
    QCOMPARE(ModalScript::unscripted(), QStringList());
    QCOMPARE(ModalScript::pending(), 0);
    if (call == QLatin1String("at the end")) {
        QStringList started;
        for (const RecordingProcessLauncher::Call &program : m_fixture.launcher.calls()) {
            if (program.program == Programs::updater())
                started << program.program + QLatin1Char(' ') + program.arguments.join(QLatin1Char(' '));
        }
        QCOMPARE(started, QStringList {after});
    }
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    const QString step = qEnvironmentVariable(kChildStep);
    if (!step.isEmpty())
        return runChild(step);
    TestShutDown test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_shutdown.moc"
