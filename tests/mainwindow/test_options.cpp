// The Options dialog: loading, init, Apply and its round trips through the store, fonts
// through the font picker, the extension list, the domain lists, Cancel, the tabs, and the
// dialog loaded by start-up. Under the offscreen platform with scripted messages, an
// in-memory clipboard, a launcher that starts nothing and a scripted font picker.
#include "core/dialogs/base/modalscript.h"
#include "core/globals.h"
#include "core/system/modfileext.h"
#include "core/platform/services/filedialog.h"
#include "core/platform/services/fontpicker.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/settings/settingsstore.h"
#include "core/platform/vb/vbconvert.h"
#include "core/platform/windows/windowregistry.h"
#include "core/system/tldlists.h"
#include "mainwindow/dialogs/dlgpreferences.h"
#include "mainwindow/window/frmmain.h"
#include "mainwindow/window/modmain.h"
#include "texttools/dialogs/dlgbullet.h"
#include "texttools/dialogs/dlgnumberstyle.h"
#include "texttools/dialogs/dlgnumlines.h"
#include "spelling/dialogs/dlghunspelllanguage.h"
#include "spelling/dialogs/dlgspelllanguage.h"
#include "spelling/engine/spellingoptionshook.h"
#include "startupfixture.h"
#include "../common/testfiles.h"

#include <QCheckBox>
#include <QFile>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Section under which the dialog's display, general and update settings are kept; the pref and
// setPref helpers and most data rows read and write through it.
const QString kPrefs = QStringLiteral("Preferences");
// Section, nested under Preferences by its name, that holds the user's file extensions, one per
// entry, under one-character names such as "a", "b", "c".
const QString kExt = QStringLiteral("Preferences\\UserFileExtensions");

// Reads a Preferences value through Settings, so a check sees what Apply or OK wrote; a key never
// written compares as empty, as the isEmpty checks below rely on.
QString pref(const QString &key)
{
    return Settings::get(kPrefs, key);
}

// Writes a Preferences value; tests call it before start() so that start-up reads it.
void setPref(const QString &key, const QString &value)
{
    Settings::save(kPrefs, key, value);
}

// Collects the entries in row order, so a comparison checks the dialog's sorting as well as its
// contents.
QStringList listEntries(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Reads the extension section straight from the store, not from the dialog, as "name=value"
// strings such as "a=b2", in the order values() gives them.
QStringList storedExtensions()
{
    QStringList out;
    for (const auto &v : SettingsStore::instance().values(Settings::appName(), kExt))
        out << v.first + QLatin1Char('=') + v.second;
    return out;
}

// What a control shows: checked or not, its text, or its list's entries.
QString shownBy(const QWidget *control)
{
    // Buttons are tried first, so check boxes and radio buttons report their state. A name that
    // matches no widget gives a null pointer, and every cast of it fails, so the marker text is
    // returned and the comparison fails instead of crashing.
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    if (const auto *box = qobject_cast<const QLineEdit *>(control))
        return box->text();
    // A list is joined with commas, so a list holding only "new" gives "new".
    if (const auto *list = qobject_cast<const QListWidget *>(control))
        return listEntries(list).join(QLatin1Char(','));
    return QStringLiteral("<no such control>");
}

// The size is set as a double, so fractions such as 12.5 or 9.75 reach the description and
// round-trip checks unchanged.
QFont makeFont(const QString &family, double size, bool bold = false, bool italic = false)
{
    QFont f(family);
    f.setPointSizeF(size);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

} // namespace

// Qt Test runs each private slot in turn, with init before it and cleanup after it; each *_data
// slot supplies the rows for the slot of the same name without that suffix.
class TestOptions : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void captions_data();
    void captions();
    void freshStore();
    void storedValuesLoad_data();
    void storedValuesLoad();
    void badFontSizesReportedOnce_data();
    void badFontSizesReportedOnce();
    void applyRoundTrip_data();
    void applyRoundTrip();
    void fontDescription_data();
    void fontDescription();
    void chooseFont();
    void sameNameSelectsFixedFont();
    void extensionBoxSwallowsDotAndBlank();
    void addAndRemoveExtensions();
    void extensionsReachTheToolsAtOnce();
    void storedExtensionsBadInput();
    void extensionNamesPastZ();
    void wordwrap();
    void cancelEscAndCloseBox_data();
    void cancelEscAndCloseBox();
    void lastCheck_data();
    void lastCheck();
    void spellingTabImages();
    void openedOnSpellingTab();
    void startUpChoosesFontOnTheDialog();
    void programStartLoadsOptionsOnceTheWindowIsPainted();
    void optionsIconAndFontToggle();
    void transferAndProgramButtons_data();
    void transferAndProgramButtons();
    void importReachesTheOpenDialog_data();
    void importReachesTheOpenDialog();
    void okKeepsWhatAnotherProgramWrote_data();
    void okKeepsWhatAnotherProgramWrote();
    void chosenFontIsWrittenWhole();
    void extensionsJoinAnotherProgramsList_data();
    void extensionsJoinAnotherProgramsList();

private:
    // Runs the program's start-up and returns the one dialog instance it loaded. A failed start-up
    // only warns, so the comparisons that follow report the failure. After ShutDown, a second call
    // starts a new run.
    dlgPreferences &start()
    {
        if (!modMain::StartUp())
            qWarning("start-up failed");
        return DialogBase::single<dlgPreferences>();
    }

    // m_fixture is declared before m_messages, and members are initialised in declaration order,
    // so the reference binds to a fixture that already exists.
    StartUpFixture m_fixture;
    ScopedScriptedMessages &m_messages = m_fixture.messages;
    // Each scripted entry answers one font-picker request in turn. std::nullopt answers as a
    // cancel, and requests() records every opening.
    ScopedScriptedFontPicker m_fonts;
};

void TestOptions::init()
{
    // Runs before every test function and every data row, so each row begins with the store and
    // messages the fixture sets up.
    m_fixture.begin();
    // Drops scripted fonts and recorded requests left over from the previous test.
    m_fonts.clear();
}

void TestOptions::cleanup()
{
    // Unloads every window, so the next start() loads a new dialog and frmMain. The extension
    // lookup is emptied, so a later check does not reach a dialog from an ended test.
    WindowRegistry::unloadAll();
    modFileExt::setUserExtensionLookup({});
}

void TestOptions::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // Maps each control's objectName to its expected text. Indexed controls carry names like
    // "optProp(0)", and '&' marks the access key. Two provider buttons are expected to have no
    // text.
    const QList<QPair<const char *, const char *>> rows = {
        {"optProp(0)", "Use &Proportional font"},
        {"optProp(1)", "Use &Fixed font"},
        {"chkWordwrap", "Word wrap (display only)"},
        {"cmdAdd", "A&dd"},
        {"cmdRemove", "&Remove"},
        {"optTLDs(0)", "Use full list of Internet Top Level Domains"},
        {"optTLDs(1)", "Use list of Internet TLDs excluding English words (recommended)"},
        {"chkShowTips", "Show &Tips at startup"},
        {"chkSounds", "Enable &sounds"},
        {"cmdExport", "Export Preferences and PowerButtons..."},
        {"cmdExportPB", "Export PowerButtons only..."},
        {"cmdImport", "Import Preferences..."},
        {"optSpellingProvider(0)", "Microsoft Word"},
        {"optSpellingProvider(1)", "Hunspell"},
        {"optSpellingProvider(2)", ""},
        {"optSpellingProvider(3)", ""},
        {"chkUpdates", "&Check weekly for product updates"},
        {"chkUsageStats", "&Upload usage statistics"},
        {"cmdCheckNow", "Check now"},
        {"cmdViewStats", "View statistics..."},
        {"OKButton", "OK"},
        {"CancelButton", "Cancel"},
        {"cmdApply", "&Apply"},
        {"cmdHelp", "&Help"},
    };
    // The row tag is the control's name, so a failing row names the control.
    for (const auto &row : rows)
        QTest::newRow(row.first) << QString::fromLatin1(row.first) << QString::fromLatin1(row.second);
}

void TestOptions::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    // Each row starts a fresh run, and the title is checked again every time.
    dlgPreferences &d = start();
    QCOMPARE(d.windowTitle(), QStringLiteral("Options"));
    auto *button = d.findChild<QAbstractButton *>(name);
    // QVERIFY2 prints the missing name, not only a null pointer.
    QVERIFY2(button, qPrintable(name));
    QCOMPARE(button->text(), caption);
}

void TestOptions::freshStore()
{
    dlgPreferences &d = start();
    // Start-up has loaded the dialog: the domain list is the short one.
    QVERIFY(d.isLoadedWindow());
    // With TLD_Full unset, start-up has chosen the short list.
    QCOMPARE(gTLDs, TLDs::shortList());
    // Start-up writes the counting period's start date on a first run. Removing it makes init show
    // the "never checked" text below.
    SettingsStore::instance().remove(Settings::statsAppName(), QStringLiteral("Usage"), QStringLiteral("StartDate"));
    d.init();

    // The tab captions in index order; openedOnSpellingTab relies on Spelling being index 3.
    QStringList tabs;
    for (int i = 0; i < d.SSTab1->count(); ++i)
        tabs << d.SSTab1->tabText(i);
    QCOMPARE(tabs, (QStringList{"Display", "Extensions", "General", "Spelling", "Updates"}));
    // With no font settings stored, the defaults are Arial and Courier New at 10 points. The box
    // is read-only, because the font is chosen through the picker.
    QCOMPARE(d.txtFont[0]->text(), QStringLiteral("Arial 10 pt"));
    QCOMPARE(d.txtFont[1]->text(), QStringLiteral("Courier New 10 pt"));
    QVERIFY(d.txtFont[0]->isReadOnly());
    QVERIFY(d.optProp[0]->isChecked());
    QVERIFY(!d.chkWordwrap->isChecked());
    QVERIFY(d.chkShowTips->isChecked());
    QVERIFY(d.chkSounds->isChecked());
    QVERIFY(d.chkUpdates->isChecked());
    QVERIFY(d.chkUsageStats->isChecked());
    // The short domain list and provider 1 are the defaults.
    QVERIFY(d.optTLDs[1]->isChecked());
    QVERIFY(d.optSpellingProvider[1]->isChecked());
    QCOMPARE(d.lstExtensions->count(), 0);
    QVERIFY(!d.cmdRemove->isEnabled());
    QCOMPARE(d.labLastCheck->text(), QStringLiteral("You have never checked for updates"));
    QCOMPARE(d.Image1[0]->toolTip(), QStringLiteral("Choose font"));
    QCOMPARE(d.Image4->toolTip(), QStringLiteral("After the Deadline"));
    QCOMPARE(d.Image5->toolTip(), QStringLiteral("Ginger - Grammar, Spelling and Proofreading"));
    for (QToolButton *image : {d.imgBrowse, d.Image2, d.Image3, d.Image6})
        QCOMPARE(image->toolTip(), QStringLiteral("Configure"));
    // A fresh store has nothing to report.
    QVERIFY(m_messages.shown().isEmpty());

    // Help only shows an information message.
    d.cmdHelp->click();
    QCOMPARE(m_messages.lastText(), QStringLiteral("Help is not implemented yet"));
    QCOMPARE(m_messages.shown().last().icon, Msg::Icon::Information);
}

void TestOptions::storedValuesLoad_data()
{
    // Each row stores one value, names the button whose state shows it, gives the expected checked
    // state, and gives how many messages the run should show.
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("reports");

    // The "0" values uncheck their boxes, the truth values pick the matching domain option, and
    // "0" for FontUseProp selects the fixed font.
    QTest::newRow("tips off") << kPrefs << "Show Tips at Startup" << "0" << "chkShowTips" << false << 0;
    QTest::newRow("sounds off") << kPrefs << "Sounds" << "0" << "chkSounds" << false << 0;
    QTest::newRow("updates off") << kPrefs << "CheckUpdates" << "0" << "chkUpdates" << false << 0;
    QTest::newRow("statistics off") << kPrefs << "AllowStats" << "0" << "chkUsageStats" << false << 0;
    QTest::newRow("full domain list") << kPrefs << "TLD_Full" << "True" << "optTLDs(0)" << true << 0;
    QTest::newRow("short domain list") << kPrefs << "TLD_Full" << "False" << "optTLDs(1)" << true << 0;
    QTest::newRow("word wrap") << kPrefs << "Wordwrap" << "1" << "chkWordwrap" << true << 0;
    QTest::newRow("fixed font in use") << kPrefs << "FontUseProp" << "0" << "optProp(1)" << true << 0;
    QTest::newRow("Word provider") << "Spelling" << "Provider" << "0" << "optSpellingProvider(0)" << true << 0;
    QTest::newRow("Ginger provider") << "Spelling" << "Provider" << "3" << "optSpellingProvider(3)" << true << 0;
    // Values that do not convert: said once, the default shown.
    QTest::newRow("sounds not a number") << kPrefs << "Sounds" << "loud" << "chkSounds" << true << 1;
    // "7" is neither 0 nor 1, so the box falls back to its default, checked.
    QTest::newRow("updates out of range") << kPrefs << "CheckUpdates" << "7" << "chkUpdates" << true << 1;
    QTest::newRow("domain choice not a truth") << kPrefs << "TLD_Full" << "maybe" << "optTLDs(1)" << true << 1;
    // Only indexes 0 to 3 exist, so 7 falls back to the default, provider 1.
    QTest::newRow("provider out of range") << "Spelling" << "Provider" << "7" << "optSpellingProvider(1)" << true << 1;
    QTest::newRow("provider not a number") << "Spelling" << "Provider" << "Word" << "optSpellingProvider(1)" << true << 1;
}

// Three inits, an unload and a reload must together show exactly the row's count of messages, so a
// bad value is reported once per run, not once per loading.
void TestOptions::storedValuesLoad()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, control);
    QFETCH(bool, checked);
    QFETCH(int, reports);
    Settings::save(section, key, stored);
    dlgPreferences &d = start();
    d.init();
    d.init(); // a second opening says nothing again
    // Unloading and loading again also reports nothing more.
    d.unloadWindow();
    d.ensureLoaded();
    d.init();
    auto *button = d.findChild<QAbstractButton *>(control);
    QVERIFY(button);
    QCOMPARE(button->isChecked(), checked);
    QCOMPARE(int(m_messages.shown().size()), reports);
    if (reports)
        QVERIFY(m_messages.lastText().contains(stored));
    // gTLDs follows whichever domain option is checked; a bad TLD_Full leaves the short list in
    // use.
    QCOMPARE(gTLDs, d.optTLDs[0]->isChecked() ? TLDs::fullList() : TLDs::shortList());
    // Loading writes nothing.
    QCOMPARE(Settings::get(section, key), stored);
}

void TestOptions::badFontSizesReportedOnce_data()
{
    // The index picks the font box, 0 proportional and 1 fixed; the description is the default
    // that box should show.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("description");

    // 0 and negative sizes are rejected, as are 99999, a size that is not a number, and a bold
    // value that is not a truth value. Each falls back to the default font.
    QTest::newRow("size 0") << "Prop_FontSize" << "0" << 0 << "Arial 10 pt";
    QTest::newRow("negative size") << "Prop_FontSize" << "-3" << 0 << "Arial 10 pt";
    QTest::newRow("size 99999") << "Fixed_FontSize" << "99999" << 1 << "Courier New 10 pt";
    QTest::newRow("size not a number") << "Fixed_FontSize" << "big" << 1 << "Courier New 10 pt";
    QTest::newRow("bold not a truth") << "Fixed_FontBold" << "heavy" << 1 << "Courier New 10 pt";
}

// Exactly one message, whose text names modMain::Main, so the bad value is reported when start-up
// reads it and init adds nothing. The stored text stays as it was.
void TestOptions::badFontSizesReportedOnce()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(int, index);
    QFETCH(QString, description);
    setPref(key, stored);
    dlgPreferences &d = start();
    d.init();
    QCOMPARE(d.txtFont[size_t(index)]->text(), description);
    QCOMPARE(m_messages.shown().size(), 1);
    QVERIFY(m_messages.lastText().contains(QStringLiteral(" in modMain::Main")));
    QCOMPARE(pref(key), stored);
}

void TestOptions::applyRoundTrip_data()
{
    // Each row sets every control on the dialog to a mix of values, so each setting is checked
    // both on and off across the rows.
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<bool>("tips");
    QTest::addColumn<bool>("sounds");
    QTest::addColumn<bool>("updates");
    QTest::addColumn<bool>("stats");
    QTest::addColumn<int>("provider");
    QTest::addColumn<bool>("fullTlds");

    QTest::newRow("everything off, fixed font, Word, full list") << true << false << false << false << false << 0 << true;
    QTest::newRow("defaults") << false << true << true << true << true << 1 << false;
    QTest::newRow("After the Deadline") << false << false << true << false << true << 2 << false;
    QTest::newRow("Ginger, fixed font") << true << true << false << true << false << 3 << true;
}

void TestOptions::applyRoundTrip()
{
    QFETCH(bool, fixed);
    QFETCH(bool, tips);
    QFETCH(bool, sounds);
    QFETCH(bool, updates);
    QFETCH(bool, stats);
    QFETCH(int, provider);
    QFETCH(bool, fullTlds);

    dlgPreferences &d = start();
    d.init();
    // The first scripted font answers the first click (proportional, index 0) and the second
    // answers the second (fixed), so the order of the clicks matters.
    m_fonts.script({makeFont(QStringLiteral("Liberation Serif"), 12.5, true, false),
                    makeFont(QStringLiteral("Liberation Mono"), 11, false, true)});
    d.Image1[0]->click();
    d.Image1[1]->click();
    d.optProp[fixed ? 1 : 0]->setChecked(true);
    d.chkShowTips->setChecked(tips);
    d.chkSounds->setChecked(sounds);
    d.chkUpdates->setChecked(updates);
    d.chkUsageStats->setChecked(stats);
    d.optSpellingProvider[size_t(provider)]->setChecked(true);
    d.optTLDs[fullTlds ? 0 : 1]->setChecked(true);
    // Apply writes every setting and hands the values on without closing the dialog.
    d.cmdApply->click();

    // Sizes keep their fraction only when they have one, so 12.5 is written as "12.5" and 11 as
    // "11". Bold and italic are written as "True" and "False".
    QCOMPARE(pref("Prop_FontName"), QStringLiteral("Liberation Serif"));
    QCOMPARE(pref("Prop_FontBold"), QStringLiteral("True"));
    QCOMPARE(pref("Prop_FontItalic"), QStringLiteral("False"));
    QCOMPARE(pref("Prop_FontSize"), QStringLiteral("12.5"));
    QCOMPARE(pref("Fixed_FontName"), QStringLiteral("Liberation Mono"));
    QCOMPARE(pref("Fixed_FontBold"), QStringLiteral("False"));
    QCOMPARE(pref("Fixed_FontItalic"), QStringLiteral("True"));
    QCOMPARE(pref("Fixed_FontSize"), QStringLiteral("11"));
    // FontUseProp is "1" for the proportional font, so choosing the fixed font writes "0". Check
    // boxes are written as "1" and "0", while TLD_Full uses "True" and "False".
    QCOMPARE(pref("FontUseProp"), fixed ? QStringLiteral("0") : QStringLiteral("1"));
    QCOMPARE(pref("Show Tips at Startup"), tips ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(pref("Sounds"), sounds ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(pref("CheckUpdates"), updates ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(pref("AllowStats"), stats ? QStringLiteral("1") : QStringLiteral("0"));
    // The provider is stored as its button index, under the Spelling section.
    QCOMPARE(Settings::get(QStringLiteral("Spelling"), QStringLiteral("Provider")), QString::number(provider));
    QCOMPARE(pref("TLD_Full"), fullTlds ? QStringLiteral("True") : QStringLiteral("False"));

    // The globals, the text view and the previews take the new values at once.
    const QFont &inUse = gFonts[fixed ? 1 : 0];
    // Both global fonts take the chosen fonts, whichever of the two is in use.
    QCOMPARE(gFonts[0].family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(gFonts[1].family(), QStringLiteral("Liberation Mono"));
    // The text view takes only the font in use.
    QCOMPARE(frmMain::instance().textEdit()->font().family(), inUse.family());
    QCOMPARE(frmMain::instance().textFont().pointSizeF(), inUse.pointSizeF());
    // The previews show the font at 10 points.
    for (const QPlainTextEdit *sample : {dlgBullet::instance().txtSample, dlgNumberStyle::instance().txtSample,
                                         dlgNumLines::instance().txtSample}) {
        // The previews take the family and italic of the font in use, but not its size.
        QCOMPARE(sample->font().family(), inUse.family());
        QCOMPARE(sample->font().italic(), inUse.italic());
        QCOMPARE(sample->font().pointSizeF(), 10.0);
    }
    // gSounds and gTLDs change at once, without a restart.
    QCOMPARE(gSounds, sounds);
    QCOMPARE(gTLDs, fullTlds ? TLDs::fullList() : TLDs::shortList());

    // The next run reads back what was applied.
    modMain::ShutDown();
    // After ShutDown, start() begins a new run that reads only what was stored.
    dlgPreferences &again = start();
    again.init();
    // The stored 12.5 is described as 12, because a half rounds to the even number (see
    // fontDescription).
    QCOMPARE(again.txtFont[0]->text(), QStringLiteral("Liberation Serif Bold 12 pt"));
    QCOMPARE(again.txtFont[1]->text(), QStringLiteral("Liberation Mono Italic 11 pt"));
    QVERIFY(again.optProp[fixed ? 1 : 0]->isChecked());
    QCOMPARE(again.chkShowTips->isChecked(), tips);
    QCOMPARE(again.chkSounds->isChecked(), sounds);
    QCOMPARE(again.chkUpdates->isChecked(), updates);
    QCOMPARE(again.chkUsageStats->isChecked(), stats);
    QVERIFY(again.optSpellingProvider[size_t(provider)]->isChecked());
    QVERIFY(again.optTLDs[fullTlds ? 0 : 1]->isChecked());
    QCOMPARE(frmMain::instance().textFont().family(), inUse.family());
    // The whole round trip, both runs included, shows no message.
    QVERIFY(m_messages.shown().isEmpty());
}

// The description is the family, then "Bold" and "Italic" when set, then the size rounded to a
// whole number and "pt".
void TestOptions::fontDescription_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("description");
    QTest::newRow("Courier New 10") << makeFont("Courier New", 10) << "Courier New 10 pt";
    QTest::newRow("bold") << makeFont("Arial", 12, true) << "Arial Bold 12 pt";
    QTest::newRow("italic") << makeFont("Arial", 12, false, true) << "Arial Italic 12 pt";
    QTest::newRow("bold italic") << makeFont("Arial", 8, true, true) << "Arial Bold Italic 8 pt";
    // 9.75 rounds to 10. A half goes to the even neighbour, so 10.5 gives 10 but 11.5 gives 12.
    QTest::newRow("9.75 rounds up") << makeFont("Arial", 9.75) << "Arial 10 pt";
    QTest::newRow("10.5 to the even 10") << makeFont("Arial", 10.5) << "Arial 10 pt";
    QTest::newRow("11.5 to the even 12") << makeFont("Arial", 11.5) << "Arial 12 pt";
}

// FontDescription is static, so no dialog or start-up is needed.
void TestOptions::fontDescription()
{
    QFETCH(QFont, font);
    QFETCH(QString, description);
    QCOMPARE(dlgPreferences::FontDescription(font), description);
}

void TestOptions::chooseFont()
{
    dlgPreferences &d = start();
    d.init();
    // Cancelled: nothing changes. The fixed font is chosen among fixed-pitch fonts.
    m_fonts.script({std::nullopt});
    d.Image1[1]->click();
    QCOMPARE(d.txtFont[1]->text(), QStringLiteral("Courier New 10 pt"));
    // The picker opens on the working font, here Courier New at 10 points.
    QCOMPARE(m_fonts.requests().size(), 1);
    QVERIFY(m_fonts.requests().at(0).monospacedOnly);
    QCOMPARE(m_fonts.requests().at(0).initial.family(), QStringLiteral("Courier New"));
    QCOMPARE(m_fonts.requests().at(0).initial.pointSizeF(), 10.0);

    // The second opening is for the proportional box, with no fixed-pitch restriction;
    // requests().at(1) is that opening.
    m_fonts.script({makeFont(QStringLiteral("Liberation Sans"), 14, true, true)});
    d.Image1[0]->click();
    QVERIFY(!m_fonts.requests().at(1).monospacedOnly);
    QCOMPARE(d.txtFont[0]->text(), QStringLiteral("Liberation Sans Bold Italic 14 pt"));
    // Only Apply hands it on.
    QCOMPARE(gFonts[0].family(), QStringLiteral("Arial"));
    QVERIFY(pref("Prop_FontName").isEmpty());

    // Cancel leaves the working fonts to the next init, which renews them.
    d.CancelButton->click();
    d.init();
    QCOMPARE(d.txtFont[0]->text(), QStringLiteral("Arial 10 pt"));
    // workingFont is the font the dialog holds for a box, separate from gFonts.
    QCOMPARE(d.workingFont(0).family(), QStringLiteral("Arial"));
}

void TestOptions::sameNameSelectsFixedFont()
{
    // The stored fixed font name is made the same as the default proportional family, Arial.
    setPref(QStringLiteral("Fixed_FontName"), QStringLiteral("Arial"));
    dlgPreferences &d = start();
    QVERIFY(d.optProp[0]->isChecked()); // as start-up set it
    d.init();
    // init selects the fixed option when the two names match, unlike start-up, which left the
    // proportional option checked.
    QVERIFY(d.optProp[1]->isChecked());
}

void TestOptions::extensionBoxSwallowsDotAndBlank()
{
    dlgPreferences &d = start();
    // While the scope lives, a modal dialog whose objectName matches a queued script runs that
    // script instead of waiting for input.
    ModalScript::Scope script;
    QString typed, selected;
    bool focused = false;
    ModalScript::next(d.objectName(), [&](QDialog &dialog) {
        auto &p = static_cast<dlgPreferences &>(dialog);
        // Opened on the Extensions tab, the focus goes to the box.
        focused = p.focusWidget() == p.txtExt;
        // Dots and spaces are dropped as they are typed, so ". a.b c." leaves "abc".
        QTest::keyClicks(p.txtExt, QStringLiteral(". a.b c."));
        typed = p.txtExt->text();
        // Ctrl+A selects the whole box, so the selected text equals the whole text.
        QTest::keyClick(p.txtExt, Qt::Key_A, Qt::ControlModifier);
        selected = p.txtExt->selectedText();
        p.CancelButton->click();
    });
    // showOnTab shows the dialog modally on the Extensions tab and returns once the script has
    // pressed Cancel.
    d.showOnTab(dlgPreferences::TabExtensions);
    QVERIFY(focused);
    QCOMPARE(typed, QStringLiteral("abc"));
    QCOMPARE(selected, QStringLiteral("abc"));
}

void TestOptions::addAndRemoveExtensions()
{
    dlgPreferences &d = start();
    d.init();
    // The entries are added out of order, and one starts with an upper-case letter, so the checks
    // show sorting that ignores case.
    for (const char *ext : {"nep", "Abc", "xyz", "b2"}) {
        d.txtExt->setText(QString::fromLatin1(ext));
        d.cmdAdd->click();
    }
    // Case-free order; the entry added last is selected and the box emptied.
    QCOMPARE(listEntries(d.lstExtensions), (QStringList{"Abc", "b2", "nep", "xyz"}));
    // "b2" is current because it was added last, though it sorts second.
    QCOMPARE(d.lstExtensions->currentItem()->text(), QStringLiteral("b2"));
    QVERIFY(d.txtExt->text().isEmpty());
    QVERIFY(d.cmdRemove->isEnabled());
    QVERIFY(m_messages.shown().isEmpty());

    // Listed already (without regard to case), a file type of the system, or empty.
    d.txtExt->setText(QStringLiteral("ABC"));
    d.cmdAdd->click();
    // The message quotes the text as it was typed.
    QCOMPARE(m_messages.lastText(), QStringLiteral("File extension 'ABC' is in the list already"));
    QCOMPARE(m_messages.shown().last().icon, Msg::Icon::Information);
    d.txtExt->setText(QStringLiteral("pdf"));
    d.cmdAdd->click();
    QCOMPARE(m_messages.lastText(), QStringLiteral("File extension 'pdf' is a registered file type on this PC.\r\n"
                                                   "You do not need to add it here"));
    // An empty box is ignored without a message, so the count stays at the two shown above.
    d.txtExt->clear();
    d.cmdAdd->click();
    QCOMPARE(m_messages.shown().size(), 2);
    QCOMPARE(d.lstExtensions->count(), 4);

    // Typing selects the first entry that begins with the text, case-sensitively.
    d.lstExtensions->setCurrentRow(-1);
    // "n" matches "nep" at row 2.
    d.txtExt->setText(QStringLiteral("n"));
    QCOMPARE(d.lstExtensions->currentRow(), 2);
    // "a" matches no entry case-sensitively, because "Abc" starts with an upper-case letter, so
    // row 2 stays current.
    d.txtExt->setText(QStringLiteral("a"));
    QCOMPARE(d.lstExtensions->currentRow(), 2);

    // Remove moves the entry into the box.
    d.lstExtensions->setCurrentRow(0);
    d.cmdRemove->click();
    QCOMPARE(d.txtExt->text(), QStringLiteral("Abc"));
    // The removed text is put back selected, so typing replaces it.
    QCOMPARE(d.txtExt->selectedText(), QStringLiteral("Abc"));
    QCOMPARE(listEntries(d.lstExtensions), (QStringList{"b2", "nep", "xyz"}));
    QVERIFY(!d.cmdRemove->isEnabled());
    // hasExtension ignores case: "abc" would have matched "Abc".
    QVERIFY(!d.hasExtension(QStringLiteral("abc")));

    // Apply names the entries in list order.
    d.cmdApply->click();
    // The names are given again from "a" in list order, so the removed entry leaves no gap.
    QCOMPARE(storedExtensions(), (QStringList{"a=b2", "b=nep", "c=xyz"}));
}

void TestOptions::extensionsReachTheToolsAtOnce()
{
    dlgPreferences &d = start();
    // isKnownExtension gives 0 for an unknown extension, 1 for an entry in the user's list, and 2
    // for "txt", which is not in that list.
    QCOMPARE(int(modFileExt::isKnownExtension(QStringLiteral("qqz"))), 0);
    d.txtExt->setText(QStringLiteral("QQZ"));
    d.cmdAdd->click();
    // Add takes effect at once, without Apply; the lookup ignores case ("QQZ" added, "qqz" asked).
    QCOMPARE(int(modFileExt::isKnownExtension(QStringLiteral("qqz"))), 1);
    QCOMPARE(int(modFileExt::isKnownExtension(QStringLiteral("txt"))), 2);
    // Cancel drops the added extension, also when nothing was stored before.
    d.CancelButton->click();
    QCOMPARE(int(modFileExt::isKnownExtension(QStringLiteral("qqz"))), 0);
    QCOMPARE(d.lstExtensions->count(), 0);
    // Asking loads the dialog when it is not loaded.
    d.txtExt->setText(QStringLiteral("qqz"));
    d.cmdAdd->click();
    d.cmdApply->click();
    d.unloadWindow();
    QVERIFY(!d.isLoadedWindow());
    // Asking about an extension reloads the dialog from the store and finds the stored entry, with
    // the case again ignored.
    QCOMPARE(int(modFileExt::isKnownExtension(QStringLiteral("QQZ"))), 1);
    QVERIFY(d.isLoadedWindow());
}

void TestOptions::storedExtensionsBadInput()
{
    SettingsStore &store = SettingsStore::instance();
    const QString app = Settings::appName();
    // Gaps, repeats in other cases, a registered type, an empty value, names that are not
    // entries, and 10,000 entries.
    store.save(app, kExt, QStringLiteral("a"), QStringLiteral("zeta"));
    store.save(app, kExt, QStringLiteral("c"), QStringLiteral("Alpha"));
    store.save(app, kExt, QStringLiteral("e"), QStringLiteral("ALPHA"));
    store.save(app, kExt, QStringLiteral("f"), QStringLiteral("docx"));
    store.save(app, kExt, QStringLiteral("g"), QString());
    // "name" is longer than one character, so it is not treated as an entry.
    store.save(app, kExt, QStringLiteral("name"), QStringLiteral("other"));
    // The names are single characters counting up from 'h', far past 'z'. The values are
    // zero-padded, x00000 to x09999, so their text order is their numeric order.
    for (int i = 0; i < 10000; ++i)
        store.save(app, kExt, QString(QChar(u'h' + i)), QStringLiteral("x%1").arg(i, 5, 10, QLatin1Char('0')));
    // A snapshot taken to show that loading changes nothing.
    const QStringList before = storedExtensions();

    dlgPreferences &d = start();
    // Of zeta, Alpha, ALPHA, docx, the empty value, "other" and the 10,000 x values, the repeat,
    // the registered type, the empty value and the non-entry are dropped: 2 + 10,000 remain.
    QCOMPARE(d.lstExtensions->count(), 2 + 10000);
    // Sorted ignoring case: "Alpha" comes first, the x values follow, and "zeta" is last at index
    // 10001. Of the two spellings, "Alpha" is the one listed.
    QCOMPARE(d.lstExtensions->item(0)->text(), QStringLiteral("Alpha"));
    QCOMPARE(d.lstExtensions->item(1)->text(), QStringLiteral("x00000"));
    QCOMPARE(d.lstExtensions->item(10001)->text(), QStringLiteral("zeta"));
    QVERIFY(d.hasExtension(QStringLiteral("x09999")));
    QVERIFY(!d.hasExtension(QStringLiteral("docx")));
    QVERIFY(!d.hasExtension(QStringLiteral("other")));
    QVERIFY(m_messages.shown().isEmpty());
    QCOMPARE(storedExtensions(), before); // loading writes nothing
}

void TestOptions::extensionNamesPastZ()
{
    dlgPreferences &d = start();
    // 27 entries, e00 to e26, one more than the letters a to z.
    for (int i = 0; i < 27; ++i) {
        d.txtExt->setText(QStringLiteral("e%1").arg(i, 2, 10, QLatin1Char('0')));
        d.cmdAdd->click();
    }
    d.OKButton->click();
    // The 26th entry is under "z", and the 27th under the next character after 'z', which is '{'.
    QCOMPARE(Settings::get(kExt, QStringLiteral("z")), QStringLiteral("e25"));
    QCOMPARE(Settings::get(kExt, QStringLiteral("{")), QStringLiteral("e26"));
    // Read back whole after a new run.
    modMain::ShutDown();
    // A new run reads all 27 entries back, including the one under '{'.
    QCOMPARE(start().lstExtensions->count(), 27);
}

void TestOptions::wordwrap()
{
    dlgPreferences &d = start();
    frmMain &form = frmMain::instance();
    // Apply with word wrap unchanged does not swap the views.
    form.setStatus(QString());
    d.cmdApply->click();
    QCOMPARE(form.status(), QString());
    // txtText1 is the view without wrapping; txtTextWW, checked below, is the wrapping view that
    // replaces it.
    QCOMPARE(form.textEdit()->objectName(), QStringLiteral("txtText1"));
    // Apply before any init hands on the display fonts as they are.
    QCOMPARE(gFonts[0].family(), QStringLiteral("Arial"));
    QCOMPARE(gFonts[1].family(), QStringLiteral("Courier New"));

    // Turning wrap on swaps the views, sets gWordWrap, stores "1" and reports it in the status.
    d.chkWordwrap->setChecked(true);
    d.cmdApply->click();
    QVERIFY(gWordWrap);
    QCOMPARE(form.textEdit()->objectName(), QStringLiteral("txtTextWW"));
    QCOMPARE(pref("Wordwrap"), QStringLiteral("1"));
    QCOMPARE(form.status(), QStringLiteral("Word wrap now ON"));

    // The window's toggle sets the dialog's box.
    form.imgWordwrap_Click();
    QVERIFY(!gWordWrap);
    QVERIFY(!d.chkWordwrap->isChecked());
    // With the dialog unloaded, the toggle loads it again and checks the box.
    d.unloadWindow();
    form.imgWordwrap_Click();
    QVERIFY(d.isLoadedWindow());
    QVERIFY(d.chkWordwrap->isChecked());
}

void TestOptions::cancelEscAndCloseBox_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("close box") << "close";
}

void TestOptions::cancelEscAndCloseBox()
{
    QFETCH(QString, how);
    // Sounds is stored as off, so the check after closing shows that the script's change was
    // dropped.
    setPref(QStringLiteral("Sounds"), QStringLiteral("0"));
    dlgPreferences &d = start();
    ModalScript::Scope script;
    // The script changes controls on several tabs and adds an extension, then closes the dialog in
    // the row's way.
    ModalScript::next(d.objectName(), [how](QDialog &dialog) {
        auto &p = static_cast<dlgPreferences &>(dialog);
        p.chkSounds->setChecked(true);
        p.chkShowTips->setChecked(false);
        p.optTLDs[0]->setChecked(true);
        p.txtExt->setText(QStringLiteral("newext"));
        p.cmdAdd->click();
        if (how == QLatin1String("cancel"))
            p.CancelButton->click();
        else if (how == QLatin1String("esc"))
            QTest::keyClick(&p, Qt::Key_Escape);
        else
            p.close();
    });
    d.showOnTab(dlgPreferences::TabGeneral);
    // Nothing was left open, so the script's own close ended the modal loop.
    QVERIFY(ModalScript::leftOpen().isEmpty());
    // All three ways of closing count as a cancel.
    QVERIFY(d.mflgCancel);
    QVERIFY(!d.isVisible());
    // After loading again, the controls show the stored values, and neither the Sounds setting nor
    // the domain choice was written.
    d.ensureLoaded();
    QVERIFY(!d.chkSounds->isChecked());
    QVERIFY(d.chkShowTips->isChecked());
    QVERIFY(d.optTLDs[1]->isChecked());
    QCOMPARE(d.lstExtensions->count(), 0);
    QCOMPARE(pref("Sounds"), QStringLiteral("0"));
    QVERIFY(pref("TLD_Full").isEmpty());
}

void TestOptions::lastCheck_data()
{
    // StartDate and FirstUseDate are saved to the stats store, and the label text and the message
    // count are checked.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("firstUse");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("reports");
    // Dates use the program's own format, so the reading side can parse them.
    const QString now = QDateTime::currentDateTime().toString(modMain::dateFormat());
    // The extra minute puts the date just over three full days back.
    const QString threeDays = QDateTime::currentDateTime().addDays(-3).addSecs(-60).toString(modMain::dateFormat());
    const QString tenDays = QDateTime::currentDateTime().addDays(-10).toString(modMain::dateFormat());
    const QString never = QStringLiteral("You have never checked for updates");
    QTest::newRow("never") << QString() << QString() << never << 0;
    QTest::newRow("three days") << threeDays << tenDays << "You last checked for updates 3 days ago" << 0;
    // A missing first-use date still lets the last check be shown.
    QTest::newRow("first use not recorded") << threeDays << QString() << "You last checked for updates 3 days ago" << 0;
    // A StartDate that does not parse shows "never" and one message.
    QTest::newRow("not a date") << "last week" << tenDays << never << 1;
    // Start-up writes both dates on the first run; a check would start a new counting period.
    QTest::newRow("first run, no check since") << now << now << never << 0;
    // Equal dates mean no check since the first run, however old the dates are.
    QTest::newRow("three days of use, no check since") << threeDays << threeDays << never << 0;
}

void TestOptions::lastCheck()
{
    QFETCH(QString, stored);
    QFETCH(QString, firstUse);
    QFETCH(QString, text);
    QFETCH(int, reports);
    dlgPreferences &d = start();
    // Written after start-up, so they replace the dates start-up recorded.
    SettingsStore::instance().save(Settings::statsAppName(), QStringLiteral("Usage"), QStringLiteral("StartDate"), stored);
    SettingsStore::instance().save(Settings::statsAppName(), QStringLiteral("Registration"), QStringLiteral("FirstUseDate"),
                                   firstUse);
    d.init();
    // A second init reports nothing more.
    d.init();
    QCOMPARE(d.labLastCheck->text(), text);
    QCOMPARE(int(m_messages.shown().size()), reports);
    if (reports)
        QVERIFY(m_messages.lastText().contains(QStringLiteral(" in dlgPreferences::init")));
}

void TestOptions::spellingTabImages()
{
    dlgPreferences &d = start();
    d.init();
    // Image4 and Image5 select providers 2 and 3.
    d.Image4->click();
    QVERIFY(d.optSpellingProvider[2]->isChecked());
    d.Image5->click();
    QVERIFY(d.optSpellingProvider[3]->isChecked());
    // Image3 and Image6 leave the provider as it was.
    d.Image3->click();
    d.Image6->click();
    QVERIFY(d.optSpellingProvider[3]->isChecked());

    ModalScript::Scope script;
    int rows = -1;
    // imgBrowse opens dlgSpellLanguage, and the script counts its dictionaries before cancelling.
    ModalScript::next(QStringLiteral("dlgSpellLanguage"), [&rows](QDialog &dialog) {
        rows = static_cast<dlgSpellLanguage &>(dialog).lvwDictionaries->topLevelItemCount();
        static_cast<dlgSpellLanguage &>(dialog).CancelButton->click();
    });
    // Image2 opens dlgHunspellLanguage, which is closed with its OK button.
    ModalScript::next(QStringLiteral("dlgHunspellLanguage"), [](QDialog &dialog) {
        static_cast<dlgHunspellLanguage &>(dialog).cmdOK->click();
    });
    d.imgBrowse->click();
    QCOMPARE(rows, 1); // init ran before the showing
    d.Image2->click();
    // Both scripts were used, and no modal dialog appeared without one.
    QCOMPARE(ModalScript::pending(), 0);
    QVERIFY(ModalScript::unscripted().isEmpty());
    QVERIFY(m_messages.shown().isEmpty());
}

void TestOptions::openedOnSpellingTab()
{
    // Provider 0 is stored, so the check in the script shows the dialog reading it.
    Settings::save(QStringLiteral("Spelling"), QStringLiteral("Provider"), QStringLiteral("0"));
    dlgPreferences &d = start();
    ModalScript::Scope script;
    int tab = -1;
    bool wordSelected = false;
    ModalScript::next(d.objectName(), [&](QDialog &dialog) {
        auto &p = static_cast<dlgPreferences &>(dialog);
        tab = p.SSTab1->currentIndex();
        wordSelected = p.optSpellingProvider[0]->isChecked();
        p.optSpellingProvider[1]->setChecked(true);
        p.OKButton->click();
    });
    // The way the dictionary quick list's "Change" link takes, registered at start-up.
    QVERIFY(SpellingOptionsHook::openSpellingTab());
    // Index 3 is the Spelling tab.
    QCOMPARE(tab, 3);
    QVERIFY(wordSelected);
    QVERIFY(!d.mflgCancel);
    // OK writes the provider chosen in the script.
    QCOMPARE(Settings::get(QStringLiteral("Spelling"), QStringLiteral("Provider")), QStringLiteral("1"));
}

void TestOptions::startUpChoosesFontOnTheDialog()
{
    setPref(QStringLiteral("FontUseProp"), QStringLiteral("0"));
    setPref(QStringLiteral("TLD_Full"), QStringLiteral("True"));
    Settings::save(kExt, QStringLiteral("a"), QStringLiteral("mine"));
    // start-up alone, with no init, puts the stored choices into effect.
    dlgPreferences &d = start();
    QVERIFY(d.optProp[1]->isChecked());
    QCOMPARE(frmMain::instance().textFont().family(), QStringLiteral("Courier New"));
    QCOMPARE(gTLDs, TLDs::fullList());
    // The stored "mine" is known at once and matched ignoring case.
    QCOMPARE(int(modFileExt::isKnownExtension(QStringLiteral("MINE"))), 1);
    QVERIFY(m_messages.shown().isEmpty());
}

// The program's own start shows its window first: the Options dialog takes the font choice
// (and fills the domain list), and the usage counters are written through, right after the
// window's first paint.
void TestOptions::programStartLoadsOptionsOnceTheWindowIsPainted()
{
    setPref(QStringLiteral("FontUseProp"), QStringLiteral("0"));
    setPref(QStringLiteral("TLD_Full"), QStringLiteral("True"));
    // Emptied, so the checks show which step fills it.
    gTLDs.clear();
    // Here the text font already follows FontUseProp, but the domain list stays empty until the
    // first paint.
    QVERIFY(modMain::StartUp(true));
    QCOMPARE(frmMain::instance().textFont().family(), QStringLiteral("Courier New"));
    QVERIFY(gTLDs.isEmpty());
    const QString statsFile = SettingsStore::instance().fileName(Settings::statsAppName());
    frmMain &form = frmMain::instance();
    form.show();
    // grab renders the window, which makes its first paint.
    form.grab(); // the first paint
    // Runs the jobs the paint queued, which load the dialog and write the stats file.
    QCoreApplication::processEvents(); // the jobs it queued
    QCOMPARE(gTLDs, TLDs::fullList());
    QVERIFY(DialogBase::single<dlgPreferences>().optProp[1]->isChecked());
    QVERIFY(QFile::exists(statsFile));
    QFile file(statsFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The usage count written for this start.
    QVERIFY(file.readAll().contains("Count=1"));
    form.hide();
    QVERIFY(m_messages.shown().isEmpty());
}

void TestOptions::optionsIconAndFontToggle()
{
    dlgPreferences &d = start();
    frmMain &form = frmMain::instance();
    auto *icon = form.findChild<QLabel *>(QStringLiteral("imgOptions"));
    QVERIFY(icon);
    ModalScript::Scope script;
    // The icon: init, then the dialog on the tab it was left on. (A counting period that
    // began after the first use means that an update check was made.)
    SettingsStore::instance().save(Settings::statsAppName(), QStringLiteral("Registration"), QStringLiteral("FirstUseDate"),
                                   QDateTime::currentDateTime().addDays(-10).toString(modMain::dateFormat()));
    // The tab is set before the dialog is opened, and the icon keeps it.
    d.SSTab1->setCurrentIndex(dlgPreferences::TabUpdates);
    int tab = -1;
    QString lastCheck;
    ModalScript::next(d.objectName(), [&](QDialog &dialog) {
        auto &p = static_cast<dlgPreferences &>(dialog);
        tab = p.SSTab1->currentIndex();
        lastCheck = p.labLastCheck->text();
        p.CancelButton->click();
    });
    // A left click runs init and then shows the dialog modally; the script cancels it.
    QTest::mouseClick(icon, Qt::LeftButton);
    QCOMPARE(tab, int(dlgPreferences::TabUpdates));
    QVERIFY(lastCheck.startsWith(QStringLiteral("You last checked for updates")));
    QVERIFY(ModalScript::unscripted().isEmpty());

    // A right click switches the font through the dialog's option, and the previews follow.
    QTest::mouseClick(icon, Qt::RightButton);
    QVERIFY(d.optProp[1]->isChecked());
    QCOMPARE(form.textFont().family(), QStringLiteral("Courier New"));
    QCOMPARE(dlgNumLines::instance().txtSample->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(pref("FontUseProp"), QStringLiteral("0"));
    QTest::mouseClick(icon, Qt::RightButton);
    QVERIFY(d.optProp[0]->isChecked());
    QCOMPARE(form.textFont().family(), QStringLiteral("Arial"));
    QCOMPARE(dlgBullet::instance().txtSample->font().family(), QStringLiteral("Arial"));
    QCOMPARE(pref("FontUseProp"), QStringLiteral("1"));
    QVERIFY(m_messages.shown().isEmpty());
}


// The buttons of the export and import group and of the updates group reach their actions.
void TestOptions::transferAndProgramButtons_data()
{
    // A button's objectName, the caption of the file dialog it should open, and the program it
    // should start.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("fileDialogCaption"); // empty: no file dialog
    QTest::addColumn<QString>("program");           // empty: nothing started
    // The export and import buttons each open one file dialog, export with "Save As" and import
    // with "Open"; the other two each start one program.
    QTest::newRow("Export") << "cmdExport" << "Save As" << "";
    QTest::newRow("Export PowerButtons") << "cmdExportPB" << "Save As" << "";
    QTest::newRow("Import") << "cmdImport" << "Open" << "";
    QTest::newRow("Check now") << "cmdCheckNow" << "" << "Updater";
    QTest::newRow("View statistics") << "cmdViewStats" << "" << "naverlin";
}

void TestOptions::transferAndProgramButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, fileDialogCaption);
    QFETCH(QString, program);
    // Left unscripted, every file dialog is cancelled, so nothing is written or read.
    ScopedScriptedFileDialog files; // every file dialog is cancelled
    dlgPreferences &d = start();
    // Cleared after start-up, so only this click's calls and messages are counted.
    m_fixture.launcher.clear();
    m_messages.clear();
    d.findChild<QPushButton *>(button)->click();
    QCOMPARE(files.requests().size(), fileDialogCaption.isEmpty() ? 0 : 1);
    if (!fileDialogCaption.isEmpty())
        QCOMPARE(files.requests().first().caption, fileDialogCaption);
    QCOMPARE(m_fixture.launcher.calls().size(), program.isEmpty() ? 0 : 1);
    if (!program.isEmpty())
        QCOMPARE(m_fixture.launcher.calls().first().program, program);
}

// An import made from the open dialog reaches every control of every tab that shows a
// setting: the control shows the imported value, and OK keeps it.
void TestOptions::importReachesTheOpenDialog_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QStringList>("stored");   // name=value, before the dialog opens
    QTest::addColumn<QStringList>("imported"); // name=value, in the file
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("kept"); // the section's values after OK

    const QString spelling = QStringLiteral("Spelling");
    // Each row gives the values stored before the dialog opens, those in the imported file, the
    // control, its expected shown text, and the section's values after OK.
    QTest::newRow("proportional font") << kPrefs << QStringList {} << QStringList {"Prop_FontName=Liberation Serif"}
                                       << "txtFont(0)" << "Liberation Serif 10 pt"
                                       << QStringList {"Prop_FontName=Liberation Serif"};
    // The stored size 10 is replaced, and bold is added, so the box reads "Courier New Bold 12
    // pt".
    QTest::newRow("fixed font") << kPrefs << QStringList {"Fixed_FontSize=10"}
                                << QStringList {"Fixed_FontSize=12", "Fixed_FontBold=True"} << "txtFont(1)"
                                << "Courier New Bold 12 pt" << QStringList {"Fixed_FontBold=True", "Fixed_FontSize=12"};
    QTest::newRow("font in use") << kPrefs << QStringList {"FontUseProp=1"} << QStringList {"FontUseProp=0"} << "optProp(1)"
                                 << "checked" << QStringList {"FontUseProp=0"};
    QTest::newRow("word wrap") << kPrefs << QStringList {"Wordwrap=0"} << QStringList {"Wordwrap=1"} << "chkWordwrap"
                               << "checked" << QStringList {"Wordwrap=1"};
    // The import replaces the whole list: "b=two" is gone after OK.
    QTest::newRow("extensions") << kExt << QStringList {"a=old", "b=two"} << QStringList {"a=new"} << "lstExtensions"
                                << "new" << QStringList {"a=new"};
    QTest::newRow("full domain list") << kPrefs << QStringList {"TLD_Full=False"} << QStringList {"TLD_Full=True"}
                                      << "optTLDs(0)" << "checked" << QStringList {"TLD_Full=True"};
    QTest::newRow("tips") << kPrefs << QStringList {"Show Tips at Startup=1"} << QStringList {"Show Tips at Startup=0"}
                          << "chkShowTips" << "unchecked" << QStringList {"Show Tips at Startup=0"};
    QTest::newRow("sounds") << kPrefs << QStringList {"Sounds=1"} << QStringList {"Sounds=0"} << "chkSounds" << "unchecked"
                            << QStringList {"Sounds=0"};
    QTest::newRow("Word provider") << spelling << QStringList {"Provider=1"} << QStringList {"Provider=0"}
                                   << "optSpellingProvider(0)" << "checked" << QStringList {"Provider=0"};
    QTest::newRow("Ginger provider") << spelling << QStringList {} << QStringList {"Provider=3"}
                                     << "optSpellingProvider(3)" << "checked" << QStringList {"Provider=3"};
    QTest::newRow("update check") << kPrefs << QStringList {"CheckUpdates=1"} << QStringList {"CheckUpdates=0"}
                                  << "chkUpdates" << "unchecked" << QStringList {"CheckUpdates=0"};
    QTest::newRow("statistics") << kPrefs << QStringList {"AllowStats=1"} << QStringList {"AllowStats=0"}
                                << "chkUsageStats" << "unchecked" << QStringList {"AllowStats=0"};
}

void TestOptions::importReachesTheOpenDialog()
{
    QFETCH(QString, section);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, imported);
    QFETCH(QString, control);
    QFETCH(QString, shown);
    QFETCH(QStringList, kept);
    // Splits at the first '=', so a key with spaces such as "Show Tips at Startup=1" gives the
    // whole key and "1".
    const auto split = [](const QString &item) {
        const qsizetype cut = item.indexOf(QLatin1Char('='));
        return std::make_pair(item.left(cut), item.mid(cut + 1));
    };
    for (const QString &item : stored)
        Settings::save(section, split(item).first, split(item).second);
    // The import file has a header, a section line, then one quoted name="value" line per imported
    // entry.
    QString file = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\"
                                  "VB and VBA Program Settings\\Murvane\\")
                   + section + QStringLiteral("]\r\n");
    for (const QString &item : imported)
        file += QLatin1Char('"') + split(item).first + QStringLiteral("\"=\"") + split(item).second + QStringLiteral("\"\r\n");
    const QString path = m_fixture.config->filePath(QStringLiteral("import.pref"));
    // Written as UTF-16 into the fixture's config folder, with a blank line at the end.
    QVERIFY(TestFiles::write(path, TestFiles::utf16(file + QStringLiteral("\r\n"))));

    dlgPreferences &d = start();
    // The open dialog answers with the file, and the question before the import is answered Yes.
    ScopedScriptedFileDialog files;
    files.script({path});
    m_messages.script({Msg::Answer::Yes});
    ModalScript::Scope script;
    QString before, after;
    ModalScript::next(d.objectName(), [&](QDialog &dialog) {
        auto &p = static_cast<dlgPreferences &>(dialog);
        // The text before the import must differ from the expected text, so the test shows that
        // the import changed the control.
        before = shownBy(p.findChild<QWidget *>(control));
        p.cmdImport->click();
        after = shownBy(p.findChild<QWidget *>(control));
        p.OKButton->click();
    });
    d.showOnTab(dlgPreferences::TabGeneral);
    QVERIFY(ModalScript::leftOpen().isEmpty());
    // The two messages are the question and the report.
    QCOMPARE(m_messages.shown().size(), 2); // the question and the report
    QVERIFY2(before != shown, qPrintable(before));
    QCOMPARE(after, shown);

    // OK has written what the dialog shows: the imported values, on disk.
    SettingsStore::instance().reload();
    QStringList values;
    for (const auto &v : SettingsStore::instance().values(Settings::appName(), section)) {
        // Only the kept values of other sections are compared, but every extension entry is, so a
        // leftover "b=two" would fail.
        if (kept.contains(v.first + QLatin1Char('=') + v.second) || section == kExt)
            values.append(v.first + QLatin1Char('=') + v.second);
    }
    QCOMPARE(values, kept);
}

// Another program writes a value that Options' OK writes (a hand edit after this program
// started, or an import by a second Murvane while the dialog is open). OK with nothing
// changed in the dialog, and the end of the run after it, keep the other program's value,
// also where this program had read the value in another form than it writes it.
void TestOptions::okKeepsWhatAnotherProgramWrote_data()
{
    // Each entry is written as section/name=value; a row stores some entries at the start, and
    // another program writes one more, either after start-up or while the dialog is open.
    QTest::addColumn<QStringList>("stored"); // section/name=value, in the file at the start
    QTest::addColumn<QString>("written");    // section/name=value, by the other program
    QTest::addColumn<bool>("whileOpen");

    // The extension section with '/' separators, matching the way parts() splits an entry.
    const QString ext = QStringLiteral("Preferences/UserFileExtensions/");
    const QList<std::tuple<const char *, QStringList, QString>> rows = {
        {"proportional font name", {}, "Preferences/Prop_FontName=Serif"},
        {"proportional font bold", {}, "Preferences/Prop_FontBold=True"},
        {"proportional font italic", {}, "Preferences/Prop_FontItalic=True"},
        {"proportional font size", {}, "Preferences/Prop_FontSize=14"},
        {"fixed font name", {}, "Preferences/Fixed_FontName=Serif"},
        {"fixed font bold", {}, "Preferences/Fixed_FontBold=True"},
        {"fixed font italic", {}, "Preferences/Fixed_FontItalic=True"},
        {"fixed font size", {}, "Preferences/Fixed_FontSize=14"},
        {"font names stored", {"Preferences/Prop_FontName=Liberation Sans", "Preferences/Fixed_FontName=Liberation Mono"},
         "Preferences/Prop_FontName=Serif"},
        {"size stored in another form", {"Preferences/Prop_FontSize=10.50"}, "Preferences/Prop_FontSize=14"},
        {"bold stored in lower case", {"Preferences/Fixed_FontBold=true"}, "Preferences/Fixed_FontBold=False"},
        {"font in use", {}, "Preferences/FontUseProp=0"},
        {"word wrap", {}, "Preferences/Wordwrap=1"},
        {"tips", {}, "Preferences/Show Tips at Startup=0"},
        {"sounds", {}, "Preferences/Sounds=0"},
        {"update check", {}, "Preferences/CheckUpdates=0"},
        {"statistics", {}, "Preferences/AllowStats=0"},
        {"domain list", {}, "Preferences/TLD_Full=True"},
        {"provider", {}, "Spelling/Provider=3"},
        {"extensions", {}, ext + "a=xyz"},
        {"extensions stored out of order", {ext + "a=qqb", ext + "b=qqa"}, ext + "c=xyz"},
    };
    // Each row runs twice: the other program writes before the dialog opens, or while it is open.
    for (const bool whileOpen : {false, true}) {
        for (const auto &[name, stored, written] : rows) {
            QTest::newRow(qPrintable(QString::fromLatin1(name) + (whileOpen ? QStringLiteral(", while open")
                                                                            : QStringLiteral(", after the start"))))
                << stored << written << whileOpen;
        }
    }
}

void TestOptions::okKeepsWhatAnotherProgramWrote()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, written);
    QFETCH(bool, whileOpen);
    const QString app = Settings::appName();
    // An entry's section, name and value.
    const auto parts = [](const QString &entry) {
        // The section is everything before the last '/', the name what follows it, and the value
        // what follows the first '='. For example, "Preferences/UserFileExtensions/a=xyz" gives
        // "Preferences/UserFileExtensions", "a", "xyz".
        const QString path = entry.section(QLatin1Char('='), 0, 0);
        return std::make_tuple(path.section(QLatin1Char('/'), 0, -2), path.section(QLatin1Char('/'), -1),
                               entry.section(QLatin1Char('='), 1));
    };
    // Writes through its own SettingsStore, not the program's instance, with Write::Always, then
    // syncs it to the file.
    const auto write = [&](const QStringList &entries) {
        SettingsStore other;
        for (const QString &entry : entries) {
            const auto [section, name, value] = parts(entry);
            other.save(app, section, name, value, SettingsStore::Write::Always);
        }
        QVERIFY(other.sync(app));
    };
    write(stored);
    // What the file holds at the end: the stored values with the other program's over them.
    const QString writtenPath = written.section(QLatin1Char('='), 0, 0);
    // Any stored entry with the written path is replaced. For example, stored
    // "Preferences/Prop_FontSize=10.50" and written "...=14" give just
    // "Preferences/Prop_FontSize=14".
    QStringList expected = stored;
    expected.removeIf([&](const QString &entry) { return entry.section(QLatin1Char('='), 0, 0) == writtenPath; });
    expected << written;
    // Those values as the file holds them.
    const auto onDisk = [&] {
        SettingsStore file;
        QStringList values;
        for (const QString &entry : std::as_const(expected)) {
            const auto [section, name, value] = parts(entry);
            values << entry.section(QLatin1Char('='), 0, 0) + QLatin1Char('=') + file.get(app, section, name);
        }
        return values;
    };

    dlgPreferences &d = start();
    // Written after start-up but before the dialog opens.
    if (!whileOpen)
        write({written});
    ModalScript::Scope script;
    ModalScript::next(d.objectName(), [&](QDialog &dialog) {
        // Written inside the modal dialog, just before OK.
        if (whileOpen)
            write({written});
        static_cast<dlgPreferences &>(dialog).OKButton->click();
    });
    d.showOnTab(dlgPreferences::TabDisplay);
    QVERIFY(ModalScript::leftOpen().isEmpty());
    QVERIFY(!d.mflgCancel);
    // Checked right after OK, and again after the end of the run.
    QCOMPARE(onDisk(), expected);
    // Copy and Close: the windows unload and the files are written.
    modMain::ShutDown();
    QCOMPARE(onDisk(), expected);
    QVERIFY(m_messages.shown().isEmpty());
}

void TestOptions::extensionsJoinAnotherProgramsList_data()
{
    QTest::addColumn<QStringList>("stored");  // the list when the program starts
    QTest::addColumn<QStringList>("theirs");  // the list another program writes
    QTest::addColumn<bool>("whileOpen");      // written while Options is open, else before
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<QStringList>("expected"); // the file's list at the end
    // Each case runs twice, with the other program's list written before opening or while open.
    for (const bool whileOpen : {false, true}) {
        const QString when = whileOpen ? QStringLiteral(", while open") : QStringLiteral(", after the start");
        // The other program adds "xyz", and the user adds "abc": both are kept, named in sorted
        // order.
        QTest::newRow(qPrintable("one added" + when))
            << QStringList() << QStringList {"xyz"} << whileOpen << QStringList {"abc"} << QStringList()
            << QStringList {"a=abc", "b=xyz"};
        // The other program adds "xyz", and the user removes "ghi": the file ends with "def" and
        // "xyz".
        QTest::newRow(qPrintable("one removed" + when))
            << QStringList {"def", "ghi"} << QStringList {"def", "ghi", "xyz"} << whileOpen << QStringList()
            << QStringList {"ghi"} << QStringList {"a=def", "b=xyz"};
        // The other program drops "def", and the user adds "abc": "def" stays gone.
        QTest::newRow(qPrintable("the other removed one" + when))
            << QStringList {"def", "ghi"} << QStringList {"ghi"} << whileOpen << QStringList {"abc"} << QStringList()
            << QStringList {"a=abc", "b=ghi"};
    }
    // The same extension in another case is kept once, with the other program's spelling.
    QTest::newRow("both added the same, in another case, while open")
        << QStringList() << QStringList {"ABC"} << true << QStringList {"abc"} << QStringList() << QStringList {"a=ABC"};
}

// The user's changes to the extension list are applied to the list the file holds when it is
// written: what another program added or removed meanwhile stays so. Opened after the other
// program's write, the dialog shows its list.
void TestOptions::extensionsJoinAnotherProgramsList()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, theirs);
    QFETCH(bool, whileOpen);
    QFETCH(QStringList, added);
    QFETCH(QStringList, removed);
    QFETCH(QStringList, expected);
    const QString app = Settings::appName();
    // Replaces the whole section, naming the entries a, b, c by position.
    const auto write = [&](SettingsStore &store, const QStringList &list) {
        store.remove(app, kExt);
        for (int i = 0; i < list.size(); ++i)
            store.save(app, kExt, QString(QChar(u'a' + i)), list.at(i), SettingsStore::Write::Always);
        QVERIFY(store.sync(app));
    };
    // The program's own instance, before start-up, so the dialog loads this list.
    write(SettingsStore::instance(), stored);
    dlgPreferences &d = start();
    QCOMPARE(listEntries(d.lstExtensions), stored);
    SettingsStore other;
    if (!whileOpen)
        write(other, theirs);
    QStringList shown;
    ModalScript::Scope script;
    // The script uses d directly, the same object the dialog parameter refers to.
    ModalScript::next(d.objectName(), [&](QDialog &) {
        shown = listEntries(d.lstExtensions);
        if (whileOpen)
            write(other, theirs);
        for (const QString &ext : added) {
            d.txtExt->setText(ext);
            d.cmdAdd->click();
        }
        for (const QString &ext : removed) {
            // Selects the entry's row by its text, then removes it.
            d.lstExtensions->setCurrentRow(int(listEntries(d.lstExtensions).indexOf(ext)));
            d.cmdRemove->click();
        }
        d.OKButton->click();
    });
    d.showOnTab(dlgPreferences::TabExtensions);
    QVERIFY(ModalScript::leftOpen().isEmpty());
    // When the other program wrote before opening, the dialog shows its list, so showing reads the
    // stored list again.
    QCOMPARE(shown, whileOpen ? stored : theirs);
    QCOMPARE(storedExtensions(), expected);
    // After the end of the run and a reload, the file still holds the joined list.
    modMain::ShutDown();
    SettingsStore::instance().reload();
    QCOMPARE(storedExtensions(), expected);
    QVERIFY(m_messages.shown().isEmpty());
}

// A font the user chooses is written with its four values, over what another program
// stored for them meanwhile, also where a value is the default this program started with.
void TestOptions::chosenFontIsWrittenWhole()
{
    const QString app = Settings::appName();
    dlgPreferences &d = start();
    d.init();
    {
        // Written after init, through a separate store that is destroyed before the font is
        // chosen.
        SettingsStore other;
        other.save(app, kPrefs, QStringLiteral("Prop_FontName"), QStringLiteral("Serif"));
        other.save(app, kPrefs, QStringLiteral("Prop_FontItalic"), QStringLiteral("True"));
        QVERIFY(other.sync(app));
    }
    // Arial and not italic are the values the program started with, yet they must still replace
    // the other program's Serif and True.
    m_fonts.script({makeFont(QStringLiteral("Arial"), 12, true, false)});
    d.Image1[0]->click();
    d.OKButton->click();
    // A new store reads the file as it is after OK.
    SettingsStore file;
    QStringList values;
    for (const char *name : {"Prop_FontName", "Prop_FontBold", "Prop_FontItalic", "Prop_FontSize"})
        values << file.get(app, kPrefs, QLatin1String(name));
    QCOMPARE(values, (QStringList {"Arial", "True", "False", "12"}));
    // The fixed font, not chosen, is not written.
    QVERIFY(!file.contains(app, kPrefs, QStringLiteral("Fixed_FontName")));
}

// QTEST_MAIN creates the application and runs the slots. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestOptions)
#include "test_options.moc"
