// Export of the settings to the registry editor's files and their import: byte-exact
// against reference files written by hand, round trips, what an import refuses.
#include "../common/testfiles.h"

#include "core/globals.h"
#include "core/platform/files/atomicfile.h"
#include "core/platform/settings/settingsstore.h"
#include "core/settings/settingnames.h"
#include "core/settings/settingstransfer.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Application name under which every store call in this file reads and writes; importRefuses
// checks that, after an import, no other application appears in the store.
const QString kApp = QStringLiteral("Murvane");
// Root key that exported files name for the settings; test files build their section headers on it
// so that they land inside the program's own settings, and upper-casing it checks that the root
// matches in any case.
const QString kKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Murvane");

// Reads a hand-written reference file from tests/core/data under the source folder given by the
// environment. A file that cannot be opened gives empty bytes, so a missing reference fails the
// comparison instead of stopping the run.
QByteArray reference(const QString &name)
{
    QFile file(qEnvironmentVariable("MURVANE_TEST_SOURCE_DIR") + QStringLiteral("/tests/core/data/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

void save(const QString &section, const QString &name, const QString &value)
{
    SettingsStore::instance().save(kApp, section, name, value);
}

// The "<missing>" default lets a test tell an absent value from a stored empty one, such as an
// action's Details="".
QString get(const QString &section, const QString &name)
{
    return SettingsStore::instance().get(kApp, section, name, QStringLiteral("<missing>"));
}

// The settings that the reference files hold.
void fillReferenceSettings()
{
    // Button 1 gets actions numbered 1, 2 and 10: the gap is part of the reference files, and the
    // round-trip tests remove action 10 and store it as 3 so that the tree imports.
    const QString b1 = QStringLiteral("PowerButtons\\Button 1");
    save(b1, "Name", "Shout");
    save(b1, "FontName", "Arial");
    save(b1, "FontSize", "16");
    save(b1, "Bold", "False");
    save(b1, "Italic", "False");
    save(b1, "Text", "S!");
    save(b1, "X", "0");
    save(b1, "Y", "0");
    save(b1 + "\\1", "Token", "foIND");
    // The trailing spaces of IndentText must survive the export unchanged.
    save(b1 + "\\1", "Details", "Indent=4, IndentText=    ");
    save(b1 + "\\1", "DlgOption", "1");
    save(b1 + "\\2", "Token", "ccUPP");
    save(b1 + "\\2", "Details", "");
    save(b1 + "\\2", "DlgOption", "0");
    save(b1 + "\\10", "Token", "edSRC");
    // A value holding CR LF pairs, which the export must write as escapes inside one quoted line.
    save(b1 + "\\10", "Details", "Find=one\r\ntwo, Mode=1, Replace=three\r\nfour, MatchCase=0");
    save(b1 + "\\10", "DlgOption", "1");
    save("Preferences", "Wordwrap", "0");
    save("Preferences", "FontUseProp", "1");
    save("Preferences", "Prop_FontName", "Liberation Sans");
    // Backslashes and double quotes, which the registry text format must escape.
    save("Preferences", "Path", "C:\\Temp\\\"x\"");
    save("Preferences\\UserFileExtensions", "a", "pdx");
    save("Preferences\\UserFileExtensions", "b", "zz");
    // Non-ASCII text, including one character outside the Basic Multilingual Plane that UTF-16
    // stores as a surrogate pair.
    save("Search", "Find", QStringLiteral("na\u00efve \u2013 \u201cx\u201d \U0001F600"));
}

// Flattens the store into "section|name=value" lines in the order allValues returns them. Several
// tests compare such lists directly, so their expected lists follow that order.
QStringList allValues()
{
    QStringList out;
    for (const SettingsStore::Entry &e : SettingsStore::instance().allValues(kApp))
        out.append(e.section + QLatin1Char('|') + e.name + QLatin1Char('=') + e.value);
    return out;
}

// The store's PowerButton n: its values, then each action's, as "section|name=value".
QStringList tree(int n)
{
    // Matches both the button's own section ("...Button 2|") and its action sections ("...Button
    // 2\..."). The separator keeps "Button 1" from matching a section such as "Button 12".
    const QString section = QStringLiteral("PowerButtons\\Button %1").arg(n);
    QStringList out;
    for (const QString &line : allValues()) {
        if (line.startsWith(section + QLatin1Char('|')) || line.startsWith(section + QLatin1Char('\\')))
            out.append(line);
    }
    return out;
}

// A tree as it stands with only its first `actions` actions.
QStringList firstActions(const QStringList &tree, int n, int actions)
{
    QStringList out;
    const QString button = QStringLiteral("PowerButtons\\Button %1").arg(n);
    for (const QString &line : tree) {
        // The section is everything before the first '|' of a line.
        const QString section = line.left(line.indexOf(QLatin1Char('|')));
        // The button's own lines are always kept. For an action line, mid() takes the number after
        // the button's section and its backslash: "PowerButtons\Button 2\3" with actions = 2 gives
        // 3 > 2, so the line is dropped.
        if (section == button || section.mid(button.size() + 1).toInt() <= actions)
            out.append(line);
    }
    return out;
}

// The number of actions of a stored tree when they are numbered 1 to n and each holds
// Token, Details and DlgOption; -1 otherwise.
int wholeActions(int n)
{
    // Checks the child names in the order childSections returns them. The i-th name must read i +
    // 1 and must hold all three values, or the result is -1. A button with no action sections
    // gives 0.
    const QStringList actions = SettingsStore::instance().childSections(kApp, QStringLiteral("PowerButtons\\Button %1").arg(n));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const QString section = QStringLiteral("PowerButtons\\Button %1\\%2").arg(n).arg(i + 1);
        if (actions.at(i) != QString::number(i + 1))
            return -1;
        for (const char *name : {"Token", "Details", "DlgOption"}) {
            if (!SettingsStore::instance().contains(kApp, section, QLatin1String(name)))
                return -1;
        }
    }
    return int(actions.size());
}

QByteArray iniBytes()
{
    // Syncs first so that the file on disk holds every pending write. Comparing these bytes before
    // and after an import then shows whether the import wrote anything.
    SettingsStore::instance().sync(kApp);
    QFile file(SettingsStore::instance().fileName(kApp));
    // A file that cannot be opened compares as "<no file>", so two checks against a store that has
    // no file still agree.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

// Writes the three values that make an action whole, as wholeActions counts it.
void saveAction(int button, int action, const QString &token, const QString &details, const QString &dlgOption)
{
    const QString section = QStringLiteral("PowerButtons\\Button %1\\%2").arg(button).arg(action);
    save(section, "Token", token);
    save(section, "Details", details);
    save(section, "DlgOption", dlgOption);
}

// Writes the eight values a button holds; Text takes the first two characters of the name, so
// "Three" gives "Th".
void saveButton(int button, const QString &name)
{
    const QString section = QStringLiteral("PowerButtons\\Button %1").arg(button);
    save(section, "Name", name);
    save(section, "FontName", "Arial");
    save(section, "FontSize", "16");
    save(section, "Bold", "False");
    save(section, "Italic", "False");
    save(section, "Text", name.left(2));
    save(section, "X", "0");
    save(section, "Y", "0");
}

// What the exported file holds: PowerButton 2 with three actions (one of them over several
// lines), PowerButton 3 with one, and some preferences.
void fillExported()
{
    // Button 2 gets three actions, the third with CR LF inside its Details; button 3 gets one.
    // Buttons 1 and 4 to 8 are not stored, so the export writes them with the values in effect.
    saveButton(2, "Two");
    saveAction(2, 1, "foIND", "Indent=4, IndentText=    ", "1");
    saveAction(2, 2, "ccUPP", "", "0");
    saveAction(2, 3, "edSRC", "Find=one\r\ntwo, Mode=1, Replace=three\r\nfour, MatchCase=0", "1");
    saveButton(3, "Three");
    saveAction(3, 1, "ccLOW", "", "2");
    save("Preferences", "Sounds", "0");
    save("Preferences", "Wordwrap", "1");
    save("Search", "Find", "x");
}

// What the store holds when the cut files are imported.
void fillCurrent()
{
    // Gives buttons 1 to 3 trees that differ from fillExported's, with Sounds=1 against the file's
    // 0. After a cut import, each tree then shows whether it was replaced or kept.
    saveButton(1, "Kept");
    saveAction(1, 1, "ccUPP", "", "0");
    saveButton(2, "Old two");
    saveAction(2, 1, "soALF", "", "0");
    saveAction(2, 2, "ccLOW", "", "0");
    saveButton(3, "Old three");
    saveAction(3, 1, "foTRM", "", "0");
    saveAction(3, 2, "ccUPP", "", "0");
    save("Preferences", "Sounds", "1");
}

// A reader's names, declared as the program's readers declare theirs.
const SettingNames::Section kReaderSection(QStringLiteral("Preferences"));
// Names built the way the program's readers build them, used at the end of
// namesTakeTheProgramsSpelling to read back the imported values.
const QString kReaderSounds = kReaderSection.value(QStringLiteral("Sounds"));
const QString kReaderWordwrap = kReaderSection.value(QStringLiteral("Wordwrap"));
const SettingNames::Section kReaderHistory(QStringLiteral("Search\\SearchMRU"), SettingNames::Section::Letters);

} // namespace

// QtTest calls the private slots in declaration order, with init() before each test function and,
// for data-driven tests, before each row.
class TestSettingsTransfer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void exportMatchesReference();
    void exportOfAnEmptyStore();
    void exportHoldsTheValuesInEffect_data();
    void exportHoldsTheValuesInEffect();
    void roundTripOfTheWholeSettings();
    void powerButtonsOnlyReplaceTheirTrees();
    void importRefuses_data();
    void importRefuses();
    void namesMatchWithoutRegardToCase();
    void tooManyActionsSkipTheButton();
    void cutFiles_data();
    void cutFiles();
    void powerButtonTrees_data();
    void powerButtonTrees();
    void namesTakeTheProgramsSpelling();
    void textsComeInExactly_data();
    void textsComeInExactly();
    void filesThatCannotBeImported_data();
    void filesThatCannotBeImported();
    void failedImportLeavesTheStoreAsItWas();

private:
    // Temporary folder holding each test's configuration folder and the files written for import;
    // it is removed when the test object is destroyed.
    QTemporaryDir m_dir;
    // The current test's configuration folder; failedImportLeavesTheStoreAsItWas moves it aside
    // and then puts it back.
    QString m_config;
};

void TestSettingsTransfer::initTestCase()
{
    // Runs once before any test: the temporary folder must exist, because every later path is
    // built inside it.
    QVERIFY(m_dir.isValid());
    Globals::buildConstants();
}

void TestSettingsTransfer::init()
{
    // Gives every test a new numbered folder (config1, config2, ...) and points the store's
    // environment variable at it. The reload then makes the shared store start the test from that
    // empty folder, not from the values the previous test stored.
    static int n = 0;
    m_config = m_dir.filePath(QStringLiteral("config%1").arg(++n));
    QDir().mkpath(m_config);
    qputenv("MURVANE_CONFIG_DIR", m_config.toLocal8Bit());
    SettingsStore::instance().reload();
}

void TestSettingsTransfer::exportMatchesReference()
{
    fillReferenceSettings();
    // Byte-exact comparison: first the export of all settings, then the export of the PowerButtons
    // alone, each against its own reference file.
    QCOMPARE(SettingsTransfer::exportBytes(false), reference(QStringLiteral("settings-export.reg")));
    QCOMPARE(SettingsTransfer::exportBytes(true), reference(QStringLiteral("powerbuttons-export.reg")));
}

// A fresh setup stores nothing: its export holds what the program takes in its place.
void TestSettingsTransfer::exportOfAnEmptyStore()
{
    // The expected text lists each key's names in alphabetical order (Bold, FontName, FontSize,
    // ...), and every key ends with an empty line.
    const QString header = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n");
    // The PowerButtons key is written with no values, followed by the eight buttons with the
    // values that are in effect when nothing is stored.
    QString buttons = "[" + kKey + "\\PowerButtons]\r\n\r\n";
    for (int n = 1; n <= 8; ++n) {
        buttons += "[" + kKey + "\\PowerButtons\\Button " + QString::number(n)
                   + "]\r\n\"Bold\"=\"False\"\r\n\"FontName\"=\"\"\r\n\"FontSize\"=\"16\"\r\n\"Italic\"=\"False\"\r\n"
                     "\"Name\"=\"<Enter a name>\"\r\n\"Text\"=\"\"\r\n\"X\"=\"0\"\r\n\"Y\"=\"0\"\r\n\r\n";
    }
    // An empty UserFileExtensions key still appears, so that an import of this file replaces that
    // list with an empty one.
    const QString preferences = "[" + kKey + "\\Preferences]\r\n\"AllowStats\"=\"1\"\r\n\"CheckUpdates\"=\"1\"\r\n"
                                "\"Fixed_FontBold\"=\"False\"\r\n\"Fixed_FontItalic\"=\"False\"\r\n"
                                "\"Fixed_FontName\"=\"Courier New\"\r\n\"Fixed_FontSize\"=\"10\"\r\n\"FontUseProp\"=\"1\"\r\n"
                                "\"Prop_FontBold\"=\"False\"\r\n\"Prop_FontItalic\"=\"False\"\r\n\"Prop_FontName\"=\"Arial\"\r\n"
                                "\"Prop_FontSize\"=\"9.75\"\r\n\"Show Tips at Startup\"=\"1\"\r\n\"Sounds\"=\"1\"\r\n"
                                "\"TLD_Full\"=\"False\"\r\n\"Wordwrap\"=\"0\"\r\n\r\n["
                                + kKey + "\\Preferences\\UserFileExtensions]\r\n\r\n";
    const QString spelling = "[" + kKey + "\\Spelling]\r\n\"Provider\"=\"1\"\r\n\r\n";
    // The whole export starts with the root key; the PowerButtons-only export holds just the
    // header and the buttons.
    QCOMPARE(SettingsTransfer::exportBytes(false),
             TestFiles::utf16(header + "[" + kKey + "]\r\n\r\n" + buttons + preferences + spelling));
    QCOMPARE(SettingsTransfer::exportBytes(true), TestFiles::utf16(header + buttons));
    // Both exports must leave the store empty, because the values in effect are only written to
    // the file.
    QVERIFY(allValues().isEmpty()); // an export writes nothing
}

// The settings that the Options dialog and the PowerButtons show, with the values a fresh
// setup takes for them ("section|name" -> value).
QMap<QString, QString> freshSettings(bool pbOnly)
{
    // Keys are "section|name". QMap keeps them sorted, so later iteration does not depend on
    // insertion order.
    QMap<QString, QString> fresh;
    if (!pbOnly) {
        const QStringList preferences {"AllowStats=1", "CheckUpdates=1", "Fixed_FontBold=False", "Fixed_FontItalic=False",
                                       "Fixed_FontName=Courier New", "Fixed_FontSize=10", "FontUseProp=1", "Prop_FontBold=False",
                                       "Prop_FontItalic=False", "Prop_FontName=Arial", "Prop_FontSize=9.75",
                                       "Show Tips at Startup=1", "Sounds=1", "TLD_Full=False", "Wordwrap=0"};
        for (const QString &p : preferences)
            fresh.insert("Preferences|" + p.section('=', 0, 0), p.section('=', 1));
        fresh.insert("Spelling|Provider", "1");
    }
    for (int n = 1; n <= 8; ++n) {
        const QStringList button {"Bold=False", "FontName=", "FontSize=16", "Italic=False", "Name=<Enter a name>", "Text=", "X=0",
                                  "Y=0"};
        for (const QString &b : button)
            fresh.insert(QStringLiteral("PowerButtons\\Button %1|").arg(n) + b.section('=', 0, 0), b.section('=', 1));
    }
    return fresh;
}

// An export holds the value in effect of every setting the Options dialog and the
// PowerButtons show: the stored one, else the one the program takes when none is stored.
// Imported into settings where every one of them has changed since, it restores them: lists
// and PowerButtons whole.
void TestSettingsTransfer::exportHoldsTheValuesInEffect_data()
{
    QTest::addColumn<bool>("pbOnly");
    QTest::addColumn<QStringList>("stored"); // section|name=value
    // Covers a preference, the Spelling provider, a list entry, a button's name and a whole
    // action, so that each kind of setting is checked both inside and outside a PowerButtons-only
    // export.
    const QStringList some {"Preferences|Sounds=0", "Preferences|Prop_FontName=Liberation Sans", "Spelling|Provider=2",
                            "Preferences\\UserFileExtensions|a=pdx", "PowerButtons\\Button 3|Name=Three",
                            "PowerButtons\\Button 3\\1|Token=ccUPP", "PowerButtons\\Button 3\\1|Details=",
                            "PowerButtons\\Button 3\\1|DlgOption=0"};
    QTest::newRow("fresh setup") << false << QStringList {};
    QTest::newRow("some stored") << false << some;
    QTest::newRow("PowerButtons only, fresh setup") << true << QStringList {};
    QTest::newRow("PowerButtons only, some stored") << true << some;
}

void TestSettingsTransfer::exportHoldsTheValuesInEffect()
{
    QFETCH(bool, pbOnly);
    QFETCH(QStringList, stored);
    QMap<QString, QString> expected = freshSettings(pbOnly);
    for (const QString &item : stored) {
        const QString key = item.section('=', 0, 0);
        // "PowerButtons\Button 3\1|Token=ccUPP" splits into section "PowerButtons\Button 3\1",
        // name "Token" and value "ccUPP".
        save(key.section('|', 0, 0), key.section('|', 1), item.section('=', 1));
        // A PowerButtons-only export holds no preferences, so only stored button values change
        // what it should restore.
        if (!pbOnly || key.startsWith("PowerButtons"))
            expected.insert(key, item.section('=', 1));
    }
    // Exported before anything changes; the rest of the test checks that importing these bytes
    // undoes every change made below.
    const QByteArray exported = SettingsTransfer::exportBytes(pbOnly);

    // Every one of those settings changes; the lists and the PowerButtons gain entries.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        save(it.key().section('|', 0, 0), it.key().section('|', 1), it.value() + "changed");
    // An extension the export never held; a whole-settings import must remove it, because the list
    // is replaced whole.
    save("Preferences\\UserFileExtensions", "b", "added");
    // Each button gains an action 2. For buttons without action 1 this leaves a gap, and every one
    // of them must disappear when the trees are replaced.
    for (int n = 1; n <= 8; ++n)
        saveAction(n, 2, "ccLOW", "", "0");
    RegistryFile::Document document;
    QVERIFY(RegistryFile::read(exported, document));
    const SettingsTransfer::ImportPlan plan = SettingsTransfer::planImport(document);
    QVERIFY(plan.skipped.isEmpty());
    QCOMPARE(plan.buttons, (QList<int> {1, 2, 3, 4, 5, 6, 7, 8}));
    QString reason;
    QVERIFY(SettingsTransfer::applyImport(plan, &reason));

    // What the export covers, as the store holds it and as it should.
    QStringList restored;
    QStringList wanted;
    // Keeps the lines the export covers: the expected keys, any PowerButtons line and, in a whole
    // export, the extension list. Lines the import should have removed, such as the added actions
    // or extension b, appear in restored but not in wanted.
    for (const QString &line : allValues()) {
        const QString key = line.section('=', 0, 0);
        if (!expected.contains(key) && !key.startsWith("PowerButtons")
            && (pbOnly || !key.startsWith("Preferences\\UserFileExtensions")))
            continue;
        restored.append(line);
        // A stored line that freshSettings does not list, such as extension a=pdx, is wanted as it
        // was stored.
        if (expected.contains(key))
            wanted.append(key + '=' + expected.value(key));
        else if (stored.contains(line))
            wanted.append(line);
    }
    QCOMPARE(restored, wanted);
    // The list of extensions too, whole.
    QCOMPARE(get("Preferences\\UserFileExtensions", "a"), stored.isEmpty() ? QStringLiteral("<missing>") : QStringLiteral("pdx"));
    QCOMPARE(get("Preferences\\UserFileExtensions", "b"), pbOnly ? QStringLiteral("added") : QStringLiteral("<missing>"));
    // Exported again, the settings give the same file.
    QCOMPARE(SettingsTransfer::exportBytes(pbOnly), exported);
}

void TestSettingsTransfer::roundTripOfTheWholeSettings()
{
    fillReferenceSettings();
    // The reference's third action is stored as "10"; numbered without a gap, it imports.
    SettingsStore::instance().remove(kApp, "PowerButtons\\Button 1\\10");
    saveAction(1, 3, "edSRC", "Find=one\r\ntwo, Mode=1, Replace=three\r\nfour, MatchCase=0", "1");
    const QByteArray exported = SettingsTransfer::exportBytes(false);
    const QStringList before = allValues();
    const QString file = m_dir.filePath(QStringLiteral("round trip.pref"));
    QString reason;
    // The export is written to a real file so that readImportFile is tested, not only the parser.
    QVERIFY(AtomicFile::replace(file, SettingsTransfer::exportBytes(false), &reason));

    // An empty section name removes every value of the application, as the next check confirms.
    SettingsStore::instance().remove(kApp, QString());
    QVERIFY(allValues().isEmpty());
    SettingsTransfer::ImportPlan plan;
    QVERIFY2(SettingsTransfer::readImportFile(file, plan, &reason), qPrintable(reason));
    QVERIFY(plan.skipped.isEmpty());
    QCOMPARE(plan.buttons, (QList<int> {1, 2, 3, 4, 5, 6, 7, 8}));
    QVERIFY(!plan.mayBeCutShort);
    QVERIFY(SettingsTransfer::applyImport(plan, &reason));
    // Every stored value, and the values in effect of those that were not stored.
    const QStringList after = allValues();
    // Each planned entry becomes exactly one stored value. This count includes the values in
    // effect that had not been stored before the export.
    QCOMPARE(plan.entries.size(), after.size());
    // Checked with contains, not equality, because the import also stores the values that were in
    // effect without being stored.
    for (const QString &line : before)
        QVERIFY2(after.contains(line), qPrintable(line));
    QCOMPARE(SettingsTransfer::exportBytes(false), exported);
}

void TestSettingsTransfer::powerButtonsOnlyReplaceTheirTrees()
{
    fillReferenceSettings();
    SettingsStore::instance().remove(kApp, "PowerButtons\\Button 1\\10");
    // Action 3 with an empty Details still counts as whole.
    saveAction(1, 3, "edSRC", "", "1");
    const QByteArray exported = SettingsTransfer::exportBytes(true);
    // Meanwhile button 1 changes and gains actions; button 2 and the preferences are new.
    save("PowerButtons\\Button 1", "Name", "Changed");
    // A new action 5 holding only a Token and an extra value in action 2: neither is in the
    // export, so replacing the tree must drop both.
    save("PowerButtons\\Button 1\\5", "Token", "foTRM");
    save("PowerButtons\\Button 1\\2", "Extra", "x");
    save("PowerButtons\\Button 2", "Name", "Other");
    save("Preferences", "Sounds", "0");

    RegistryFile::Document document;
    QVERIFY(RegistryFile::read(exported, document));
    QString reason;
    QVERIFY(SettingsTransfer::applyImport(SettingsTransfer::planImport(document), &reason));
    QCOMPARE(get("PowerButtons\\Button 1", "Name"), QStringLiteral("Shout"));
    // Only the file's three actions remain; action 5 is gone.
    QCOMPARE(SettingsStore::instance().childSections(kApp, "PowerButtons\\Button 1"), (QStringList {"1", "2", "3"}));
    QCOMPARE(get("PowerButtons\\Button 1\\2", "Extra"), QStringLiteral("<missing>"));
    // Button 2 was never saved when the export was made: it is again as such a button.
    QCOMPARE(get("PowerButtons\\Button 2", "Name"), QStringLiteral("<Enter a name>"));
    // A PowerButtons-only file holds no preferences, so the change to Sounds stays.
    QCOMPARE(get("Preferences", "Sounds"), QStringLiteral("0"));
}

// What an import takes (entries: section|name=value) and what it says it skips (the start
// of each skipped line, after "line n: ").
void TestSettingsTransfer::importRefuses_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("skipped");
    const QString h = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n");
    // A valid section, so the first row still shows that a refused key does not stop the keys
    // after it.
    const QString own = "[" + kKey + "\\Preferences]\r\n\"Sounds\"=\"0\"\r\n";

    QTest::newRow("another root") << h + "[HKEY_LOCAL_MACHINE\\Software\\VB and VBA Program Settings\\Murvane\\Preferences]\r\n"
                                         "\"Sounds\"=\"0\"\r\n" + own
                                  << QStringList {"Preferences|Sounds=0"}
                                  << QStringList {"[HKEY_LOCAL_MACHINE\\Software\\VB and VBA Program Settings\\Murvane\\Preferences]: "
                                                  "outside the settings of Veldrake"};
    // A key whose name starts with the application's name followed by "-Stats" is a different key,
    // not a child of the settings, and is refused.
    QTest::newRow("the usage counters")
        << h + "[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Murvane-Stats\\Usage]\r\n\"Count\"=\"999\"\r\n"
        << QStringList {}
        << QStringList {"[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Murvane-Stats\\Usage]: outside"};
    QTest::newRow("another program") << h + "[HKEY_CURRENT_USER\\Software\\Elsewhere]\r\n\"a\"=\"1\"\r\n"
                                     << QStringList {} << QStringList {"[HKEY_CURRENT_USER\\Software\\Elsewhere]: outside"};
    QTest::newRow("deleting a key") << h + "[-" + kKey + "\\Preferences]\r\n" << QStringList {}
                                    << QStringList {"[-" + kKey + "\\Preferences]: deleting keys is not imported"};
    // Only string values import. Typed values, value deletions ("=-") and the unnamed value (@)
    // are each reported once, in file order.
    QTest::newRow("values that are no text")
        << h + "[" + kKey + "\\Preferences]\r\n\"d\"=dword:00000001\r\n\"h\"=hex:00\r\n\"e\"=hex(2):41,00,00,00\r\n"
                            "\"gone\"=-\r\n@=\"x\"\r\n\"ok\"=\"1\"\r\n"
        << QStringList {"Preferences|ok=1"}
        << QStringList {"\"d\" in [" + kKey + "\\Preferences]: a dword value; only text values are imported",
                        "\"h\" in [" + kKey + "\\Preferences]: a hex value",
                        "\"e\" in [" + kKey + "\\Preferences]: a hex(2) value",
                        "\"gone\" in [" + kKey + "\\Preferences]: deleting values is not imported",
                        "@ in [" + kKey + "\\Preferences]: the unnamed value is no setting"};
    // The hex(1) text would hold a NUL, so it is skipped; the escaped quote and backslash in q
    // decode to a"b\c.
    QTest::newRow("NUL, quotes and backslashes")
        << h + "[" + kKey + "\\Search]\r\n\"nul\"=hex(1):61,00,00,00,62,00,00,00\r\n\"q\"=\"a\\\"b\\\\c\"\r\n"
        << QStringList {"Search|q=a\"b\\c"}
        << QStringList {"\"nul\" in [" + kKey + "\\Search]: the text holds a NUL character"};
    // A slash, ".." segments, a slash in a name and a tab in a name are all refused, because the
    // store cannot hold them as sections or names.
    QTest::newRow("names the store cannot hold")
        << h + "[" + kKey + "\\Pre/ferences]\r\n\"a\"=\"1\"\r\n[" + kKey + "\\..\\..\\x]\r\n\"a\"=\"1\"\r\n[" + kKey
               + "\\Search]\r\n\"a/b\"=\"1\"\r\n\"tab\there\"=\"1\"\r\n"
        << QStringList {}
        << QStringList {"[" + kKey + "\\Pre/ferences]: no section", "[" + kKey + "\\..\\..\\x]: no section",
                        "\"a/b\" in [" + kKey + "\\Search]: no setting has such a name",
                        "\"tab\there\" in [" + kKey + "\\Search]: no setting has such a name"};
    // The root key and the PowerButtons key hold sections only, so values placed directly in them
    // are refused.
    QTest::newRow("values beside the sections")
        << h + "[" + kKey + "]\r\n\"top\"=\"1\"\r\n[" + kKey + "\\PowerButtons]\r\n\"pb\"=\"1\"\r\n" << QStringList {}
        << QStringList {"\"top\" in [" + kKey + "]: the settings hold no value here",
                        "\"pb\" in [" + kKey + "\\PowerButtons]: the settings hold no value here"};
    // A button number outside 1 to 8, a non-numeric action and a key below an action are each
    // refused by their section header.
    QTest::newRow("PowerButtons other than 1 to 8")
        << h + "[" + kKey + "\\PowerButtons\\Button 9]\r\n\"Name\"=\"n\"\r\n[" + kKey + "\\PowerButtons\\../../x]\r\n\"Name\"=\"n\"\r\n["
               + kKey + "\\PowerButtons\\Button 3\\one]\r\n[" + kKey + "\\PowerButtons\\Button 3\\1\\deeper]\r\n"
        << QStringList {}
        << QStringList {"[" + kKey + "\\PowerButtons\\Button 9]: not a part of PowerButtons 1 to 8",
                        "[" + kKey + "\\PowerButtons\\../../x]: no section",
                        "[" + kKey + "\\PowerButtons\\Button 3\\one]: not a part",
                        "[" + kKey + "\\PowerButtons\\Button 3\\1\\deeper]: not a part"};
    // Section and value names match in any case and take the program's spelling, and action "01"
    // becomes "1"; "../../x" as a value is plain text.
    QTest::newRow("a PowerButton named ../../x is only a name")
        << h + "[" + kKey + "\\powerbuttons\\button 4]\r\n\"name\"=\"../../x\"\r\n[" + kKey + "\\PowerButtons\\Button 4\\01]\r\n"
               "\"TOKEN\"=\"ccUPP\"\r\n\"details\"=\"\"\r\n\"DLGOPTION\"=\"0\"\r\n\r\n"
        << QStringList {"PowerButtons\\Button 4|Name=../../x", "PowerButtons\\Button 4\\1|Token=ccUPP",
                        "PowerButtons\\Button 4\\1|Details=", "PowerButtons\\Button 4\\1|DlgOption=0"}
        << QStringList {};
    // Trailing spaces in a section name and in a value name are kept as they stand.
    QTest::newRow("a section that ends in a space keeps it")
        << h + "[" + kKey + "\\Trail ]\r\n\"a \"=\"1\"\r\n" << QStringList {"Trail |a =1"} << QStringList {};
}

void TestSettingsTransfer::importRefuses()
{
    QFETCH(QString, file);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, skipped);
    RegistryFile::Document document;
    QVERIFY(RegistryFile::read(TestFiles::utf16(file), document));
    const SettingsTransfer::ImportPlan plan = SettingsTransfer::planImport(document);
    QStringList got;
    for (const auto &e : plan.entries)
        got.append(e.section + QLatin1Char('|') + e.name + QLatin1Char('=') + e.value);
    QCOMPARE(got, entries);
    QCOMPARE(plan.skipped.size(), skipped.size());
    for (qsizetype i = 0; i < skipped.size(); ++i) {
        const QString line = plan.skipped.at(i);
        QVERIFY2(line.startsWith(QStringLiteral("line ")) && line.mid(line.indexOf(QLatin1String(": ")) + 2).startsWith(skipped.at(i)),
                 qPrintable(line));
    }

    // Nothing outside the program's sections is ever written.
    QString reason;
    QVERIFY(SettingsTransfer::applyImport(plan, &reason));
    // After applying the plan, no application other than the program's own may exist in the store,
    // and the number of stored values must equal the plan's entries, so refused lines wrote
    // nothing.
    QStringList apps = SettingsStore::instance().applications();
    apps.removeAll(kApp);
    QVERIFY2(apps.isEmpty(), qPrintable(apps.join(QLatin1Char(','))));
    QCOMPARE(allValues().size(), entries.size());
}

void TestSettingsTransfer::namesMatchWithoutRegardToCase()
{
    save("Preferences", "Sounds", "1");
    save("Search\\History", "a", "x");
    RegistryFile::Document document;
    // The REGEDIT4 header and an upper-case root are accepted. Preferences appears twice, and its
    // value "new" is given twice in different case.
    QVERIFY(RegistryFile::read(TestFiles::utf16("REGEDIT4\r\n[" + kKey.toUpper() + "\\PREFERENCES]\r\n\"SOUNDS\"=\"0\"\r\n\"new\"=\"1\"\r\n"
                                     "[" + kKey + "\\search\\HISTORY]\r\n\"A\"=\"y\"\r\n[" + kKey + "\\preferences]\r\n\"NEW\"=\"2\"\r\n"),
                               document));
    QString reason;
    QVERIFY(SettingsTransfer::applyImport(SettingsTransfer::planImport(document), &reason));
    // Existing names keep the store's spelling (Sounds, Search\History, a). The later NEW=2
    // replaces new=1 but keeps the spelling seen first.
    QCOMPARE(allValues(), (QStringList {"Preferences|Sounds=0", "Preferences|new=2", "Search\\History|a=y"}));
}

void TestSettingsTransfer::tooManyActionsSkipTheButton()
{
    save("PowerButtons\\Button 2\\1", "Token", "ccLOW");
    // File lines: 1 is the header, 2 is empty, 3 and 4 hold button 1, and 5 starts button 2, the
    // line the skipped button reports.
    QString file = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n[") + kKey + "\\PowerButtons\\Button 1]\r\n\"Name\"=\"ok\"\r\n";
    file += "[" + kKey + "\\PowerButtons\\Button 2]\r\n\"Name\"=\"Huge\"\r\n";
    // Ten thousand action keys, each holding only a Token; the button is refused for its count
    // alone.
    for (int i = 1; i <= 10000; ++i)
        file += QStringLiteral("[%1\\PowerButtons\\Button 2\\%2]\r\n\"Token\"=\"ccUPP\"\r\n").arg(kKey).arg(i);
    RegistryFile::Document document;
    QVERIFY(RegistryFile::read(TestFiles::utf16(file), document));
    const SettingsTransfer::ImportPlan plan = SettingsTransfer::planImport(document);
    QCOMPARE(plan.buttons, QList<int> {1});
    // A skipped button is reported in skippedButtons, not in the per-line skipped list.
    QVERIFY(plan.skipped.isEmpty());
    QCOMPARE(plan.skippedButtons.size(), 1);
    QCOMPARE(plan.skippedButtons.at(0).button, 2);
    QCOMPARE(plan.skippedButtons.at(0).line, 5);
    QCOMPARE(plan.skippedButtons.at(0).reason, QStringLiteral("it has 10,000 actions, more than the 192 a PowerButton holds"));
    QString reason;
    QVERIFY(SettingsTransfer::applyImport(plan, &reason));
    QCOMPARE(get("PowerButtons\\Button 1", "Name"), QStringLiteral("ok"));
    // Button 2 keeps the action that was already stored, because its tree from the file was
    // skipped whole.
    QCOMPARE(get("PowerButtons\\Button 2\\1", "Token"), QStringLiteral("ccLOW"));
}

// A real export cut after every line, inside every line, at an odd byte of every line and
// between a CR and its LF. A file that ends inside a line is refused and the store keeps
// every byte; otherwise each PowerButton is either left as it was or takes the file's tree
// whole: never an action without its values, never a tree that the end of the file cut.
void TestSettingsTransfer::cutFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("skippedButton");
    QTest::addColumn<QString>("why");

    // The data function builds the export in a folder of its own and empties that folder
    // afterwards, so the folders that init() gives the test rows start empty.
    qputenv("MURVANE_CONFIG_DIR", m_dir.filePath(QStringLiteral("cut source")).toLocal8Bit());
    SettingsStore::instance().reload();
    SettingsStore::instance().remove(kApp, QString());
    fillExported();
    const QByteArray bytes = SettingsTransfer::exportBytes(false);
    SettingsStore::instance().remove(kApp, QString());
    SettingsStore::instance().sync(kApp);

    // CR LF as UTF-16LE, two bytes per character.
    const QByteArray crLf("\r\0\n\0", 4);
    // Finds a text in the export. mid(2) drops the two bytes that the encoding puts before the
    // text, so the search matches inside the file.
    const auto at = [&](const QString &text) { return bytes.indexOf(TestFiles::utf16(text).mid(2)); };
    // -1 means that no button is expected to be reported as skipped.
    QTest::newRow("whole") << bytes << -1 << QString();
    const qsizetype token = at(QStringLiteral("\"Token\"=\"ccUPP\"\r\n"));
    // The first ccUPP is button 2's action 2. Its line is 17 characters, which is 34 bytes, so the
    // cut leaves that action with only its Token and button 2 is skipped.
    QTest::newRow("after the Token line of action 2") << bytes.left(token + 34) << 2
                                                      << "the file ends inside its tree, which may have been cut short";
    const qsizetype dlgOption = at(QStringLiteral("\"DlgOption\"=\"0\""));
    // The 8 characters of "DlgOpti are 16 bytes, so this cut ends inside a line.
    QTest::newRow("inside \"DlgOpti") << bytes.left(dlgOption + 16) << -1 << QString();
    QTest::newRow("at two thirds") << bytes.left(bytes.size() * 2 / 3) << -1 << QString();

    // Starts at byte 2, past the leading bytes that at() also skips.
    qsizetype start = 2;
    int line = 1;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf(crLf, start);
        // In UTF-16LE a real CR LF starts at an even offset; a match at an odd offset spans two
        // characters and is passed over.
        while (end >= 0 && end % 2 != 0)
            end = bytes.indexOf(crLf, end + 1);
        QVERIFY(end >= 0);
        QTest::addRow("after line %d", line) << bytes.left(end + 4) << -1 << QString();
        QTest::addRow("between CR and LF of line %d", line) << bytes.left(end + 2) << -1 << QString();
        if (end > start) {
            // An even offset near the middle of the line. For start 2 and end 40: (38 / 4) * 2 =
            // 18, so middle is 20, and middle + 1 is an odd byte.
            const qsizetype middle = start + (end - start) / 4 * 2;
            QTest::addRow("inside line %d", line) << bytes.left(middle) << -1 << QString();
            QTest::addRow("at an odd byte of line %d", line) << bytes.left(middle + 1) << -1 << QString();
        }
        // The next line starts after the four bytes of CR LF.
        start = end + 4;
        ++line;
    }
}

void TestSettingsTransfer::cutFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, skippedButton);
    QFETCH(QString, why);
    // The trees as the whole file gives them.
    fillExported();
    RegistryFile::Document whole;
    QVERIFY(RegistryFile::read(SettingsTransfer::exportBytes(false), whole));
    SettingsStore::instance().remove(kApp, QString());
    QString reason;
    QVERIFY(SettingsTransfer::applyImport(SettingsTransfer::planImport(whole), &reason));
    QList<QStringList> fileTrees;
    for (int n = 1; n <= 8; ++n)
        fileTrees.append(tree(n));
    SettingsStore::instance().remove(kApp, QString());
    fillCurrent();
    // The store's file as it stands before the import; refused imports must leave these bytes
    // unchanged.
    const QByteArray before = iniBytes();
    QList<QStringList> currentTrees;
    for (int n = 1; n <= 8; ++n)
        currentTrees.append(tree(n));

    const QString file = m_dir.filePath(QStringLiteral("cut.pref"));
    QVERIFY(AtomicFile::replace(file, bytes, &reason));
    SettingsTransfer::ImportPlan plan;
    // Reading fails only when the cut falls inside the first line, so that no registry header is
    // left.
    if (!SettingsTransfer::readImportFile(file, plan, &reason)) {
        // Cut inside its first line: no registry file.
        QVERIFY2(reason.startsWith(QStringLiteral("it is not a registry file")), qPrintable(reason));
        QCOMPARE(iniBytes(), before);
        return;
    }
    // An odd size or a last character other than LF means that the file ends inside a line.
    const bool insideLine = bytes.size() % 2 != 0 || !bytes.endsWith(QByteArray("\n\0", 2));
    if (insideLine) {
        QCOMPARE(plan.refusal, QStringLiteral("The file ends inside a line; it may have been cut short. Nothing was imported."));
        QVERIFY(plan.isEmpty());
        QVERIFY(!SettingsTransfer::applyImport(plan, &reason));
        QCOMPARE(reason, plan.refusal);
        QCOMPARE(iniBytes(), before);
        return;
    }
    QVERIFY(plan.refusal.isEmpty());
    // A file ending in an empty line ends where one key is finished; any other end may have cut
    // the last key short.
    const bool emptyLineAtEnd = bytes.endsWith(QByteArray("\r\0\n\0\r\0\n\0", 8));
    QCOMPARE(plan.mayBeCutShort, !emptyLineAtEnd);
    if (skippedButton > 0) {
        QCOMPARE(plan.skippedButtons.size(), 1);
        QCOMPARE(plan.skippedButtons.at(0).button, skippedButton);
        QCOMPARE(plan.skippedButtons.at(0).reason, why);
    }
    QVERIFY(SettingsTransfer::applyImport(plan, &reason));
    // Every button must be whole afterwards, whatever the cut.
    for (int n = 1; n <= 8; ++n) {
        const QStringList now = tree(n);
        QVERIFY2(wholeActions(n) >= 0, qPrintable(QString::number(n)));
        // A button left out of the plan must be exactly as fillCurrent stored it.
        if (!plan.buttons.contains(n)) {
            QCOMPARE(now, currentTrees.at(n - 1));
        } else if (!emptyLineAtEnd) {
            // When the end may have been cut short, a button that was still imported must be the
            // file's whole tree.
            QCOMPARE(now, fileTrees.at(n - 1));
        } else {
            // Cut where one key ends and the next begins: what is there is whole.
            QCOMPARE(now, firstActions(fileTrees.at(n - 1), n, wholeActions(n)));
            QCOMPARE(plan.buttonActions.value(n), wholeActions(n));
        }
    }
}

// Each PowerButton tree is checked before anything is written; a tree that fails is
// skipped whole, the store's button stays as it was, and the rest is imported.
void TestSettingsTransfer::powerButtonTrees_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("replaced");
    QTest::addColumn<QStringList>("skipped");
    const QString b2 = "[" + kKey + "\\PowerButtons\\Button 2]\r\n\"Name\"=\"New\"\r\n";
    // Builds the key of button 2's action n followed by the given value lines.
    const auto action = [](int n, const QString &values) {
        return "[" + kKey + QStringLiteral("\\PowerButtons\\Button 2\\%1]\r\n").arg(n) + values;
    };
    const QString whole = "\"Token\"=\"ccUPP\"\r\n\"Details\"=\"\"\r\n\"DlgOption\"=\"0\"\r\n";

    QTest::newRow("whole") << b2 + action(1, whole) + action(2, whole) << QStringList {"2: 2 actions"} << QStringList {};
    QTest::newRow("no actions") << b2 << QStringList {"2: 0 actions"} << QStringList {};
    QTest::newRow("names in any case")
        << b2 + action(1, "\"TOKEN\"=\"ccUPP\"\r\n\"details\"=\"\"\r\n\"dlgOption\"=\"0\"\r\n") << QStringList {"2: 1 actions"}
        << QStringList {};
    QTest::newRow("an action with its Token only")
        << b2 + action(1, whole) + action(2, "\"Token\"=\"ccUPP\"\r\n") + action(3, whole) << QStringList {}
        << QStringList {"2: its action 2 has no Details and no DlgOption"};
    QTest::newRow("an action with its Details only")
        << b2 + action(1, whole) + action(2, "\"Details\"=\"x\"\r\n") << QStringList {}
        << QStringList {"2: its action 2 has no Token and no DlgOption"};
    QTest::newRow("an action with nothing") << b2 + action(1, QString()) << QStringList {}
                                            << QStringList {"2: its action 1 has no Token, no Details and no DlgOption"};
    QTest::newRow("a value that cannot be read")
        << b2 + action(1, "\"Token\"=\"ccUPP\"\r\n\"Details\"=dword:00000001\r\n\"DlgOption\"=\"0\"\r\n") << QStringList {}
        << QStringList {"2: its action 1 has no Details"};
    // Actions 1, 2 and 4: a tree fails at the first missing number, here 3.
    QTest::newRow("a gap") << b2 + action(1, whole) + action(2, whole) + action(4, whole) << QStringList {}
                           << QStringList {"2: its action 3 is missing"};
    QTest::newRow("no action 1") << b2 + action(2, whole) << QStringList {} << QStringList {"2: its action 1 is missing"};
    // Button 2 is skipped, but button 5 from the same file is still replaced.
    QTest::newRow("another button is still imported")
        << "[" + kKey + "\\PowerButtons\\Button 5]\r\n\"Name\"=\"Five\"\r\n" + b2 + action(2, whole)
        << QStringList {"5: 0 actions"} << QStringList {"2: its action 1 is missing"};
    // Action 1 comes before the button's own key, with another section in between, and is still
    // gathered into one tree.
    QTest::newRow("a tree in two places")
        << action(1, whole) + "[" + kKey + "\\Preferences]\r\n\"Sounds\"=\"0\"\r\n" + b2 << QStringList {"2: 1 actions"}
        << QStringList {};
}

void TestSettingsTransfer::powerButtonTrees()
{
    QFETCH(QString, keys);
    QFETCH(QStringList, replaced);
    QFETCH(QStringList, skipped);
    // Button 2 starts as "Old two" with two actions, so a skipped tree can be told apart from a
    // replaced one.
    fillCurrent();
    const QStringList before = tree(2);
    RegistryFile::Document document;
    // The extra "\r\n" ends the file with an empty line, so the plan must not report that it may
    // be cut short.
    QVERIFY(RegistryFile::read(TestFiles::utf16("Windows Registry Editor Version 5.00\r\n\r\n" + keys + "\r\n"), document));
    const SettingsTransfer::ImportPlan plan = SettingsTransfer::planImport(document);
    QVERIFY(!plan.mayBeCutShort);
    QStringList gotReplaced;
    for (const int n : plan.buttons)
        gotReplaced.append(QStringLiteral("%1: %2 actions").arg(n).arg(plan.buttonActions.value(n)));
    QCOMPARE(gotReplaced, replaced);
    QStringList gotSkipped;
    for (const auto &b : plan.skippedButtons)
        gotSkipped.append(QStringLiteral("%1: %2").arg(b.button).arg(b.reason));
    QCOMPARE(gotSkipped, skipped);

    QString reason;
    QVERIFY(SettingsTransfer::applyImport(plan, &reason));
    // When button 2 is not the first replaced button it must be unchanged; otherwise it holds the
    // file's name.
    if (replaced.isEmpty() || !replaced.at(0).startsWith(QLatin1String("2:")))
        QCOMPARE(tree(2), before);
    else
        QCOMPARE(get("PowerButtons\\Button 2", "Name"), QStringLiteral("New"));
    for (int n = 1; n <= 8; ++n)
        QVERIFY(wholeActions(n) >= 0);
    // Rows that replace button 2 with one action: that action's three values are stored under the
    // program's spelling, whatever case the file used.
    if (replaced.size() == 1 && replaced.at(0) == QLatin1String("2: 1 actions"))
        QCOMPARE(tree(2).filter(QStringLiteral("\\1|")),
                 (QStringList {"PowerButtons\\Button 2\\1|Details=", "PowerButtons\\Button 2\\1|DlgOption=0",
                               "PowerButtons\\Button 2\\1|Token=ccUPP"}));
}

// Into an empty store, names the program reads take its own spelling; a history's letters
// are lower case; names it does not know keep the file's.
void TestSettingsTransfer::namesTakeTheProgramsSpelling()
{
    RegistryFile::Document document;
    // Parent sections, value names and history letters all arrive in the wrong case, together with
    // names and sections the program does not read.
    QVERIFY(RegistryFile::read(TestFiles::utf16("Windows Registry Editor Version 5.00\r\n\r\n[" + kKey + "\\preferences]\r\n"
                                     "\"Sounds\"=\"0\"\r\n\"wordwrap\"=\"1\"\r\n\"NewOne\"=\"x\"\r\n[" + kKey
                                     + "\\SEARCH\\searchmru]\r\n\"A\"=\"first\"\r\n\"b\"=\"second\"\r\n[" + kKey
                                     + "\\search\\Other]\r\n\"A\"=\"y\"\r\n[" + kKey + "\\Unknown\\MiXed]\r\n\"Val\"=\"z\"\r\n\r\n"),
                               document));
    QString reason;
    QVERIFY(SettingsTransfer::applyImport(SettingsTransfer::planImport(document), &reason));
    // Known names take the program's spelling and history letters become lower case; NewOne, Other
    // and Unknown\MiXed keep the file's spelling.
    QCOMPARE(allValues(), (QStringList {"Preferences|NewOne=x", "Preferences|Sounds=0", "Preferences|Wordwrap=1",
                                        "Search\\Other|A=y", "Search\\SearchMRU|a=first", "Search\\SearchMRU|b=second",
                                        "Unknown\\MiXed|Val=z"}));
    QCOMPARE(get(kReaderSection, kReaderSounds), QStringLiteral("0"));
    QCOMPARE(get(kReaderSection, kReaderWordwrap), QStringLiteral("1"));
    // Only the program's spelling of the section reaches the stored file.
    QVERIFY(!iniBytes().contains("[preferences]"));
}

// Texts with line breaks of every kind come back exactly from an export, and come in
// exactly in the form another registry editor writes them ("\r", "\n" in quotes).
void TestSettingsTransfer::textsComeInExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("CR LF") << "line1\r\nline2\r\n" << "line1\\r\\nline2\\r\\n";
    QTest::newRow("LF only") << "a\nb\n\nc" << "a\\nb\\n\\nc";
    QTest::newRow("CR only") << "a\rb\r" << "a\\rb\\r";
    // Literal backslashes before r and n must stay text, while only the real CR LF becomes
    // escapes.
    QTest::newRow("backslashes before r and n") << "C:\\rn\\n\r\n" << "C:\\\\rn\\\\n\\r\\n";
}

void TestSettingsTransfer::textsComeInExactly()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    saveAction(2, 1, "edSRC", "Find=" + text, "1");
    save("Search", "Find", text);
    const QStringList before = allValues();
    const QString file = m_dir.filePath(QStringLiteral("texts.pref"));
    QString reason;
    QVERIFY(AtomicFile::replace(file, SettingsTransfer::exportBytes(false), &reason));
    SettingsStore::instance().remove(kApp, QString());
    SettingsTransfer::ImportPlan plan;
    // Checked with contains, because the export also brings in the values that were in effect.
    QVERIFY(SettingsTransfer::readImportFile(file, plan, &reason));
    QVERIFY(SettingsTransfer::applyImport(plan, &reason));
    const QStringList imported = allValues();
    for (const QString &line : before)
        QVERIFY2(imported.contains(line), qPrintable(line));

    SettingsStore::instance().remove(kApp, QString());
    RegistryFile::Document document;
    // Written the way another editor writes it, with \r and \n inside quotes. Only these two keys
    // are in the file, so the store must come out exactly as before.
    QVERIFY(RegistryFile::read(TestFiles::utf16("Windows Registry Editor Version 5.00\r\n\r\n[" + kKey + "\\PowerButtons\\Button 2\\1]\r\n"
                                     "\"Details\"=\"Find=" + escaped + "\"\r\n\"DlgOption\"=\"1\"\r\n\"Token\"=\"edSRC\"\r\n\r\n["
                                     + kKey + "\\Search]\r\n\"Find\"=\"" + escaped + "\"\r\n\r\n"),
                               document));
    QVERIFY(SettingsTransfer::applyImport(SettingsTransfer::planImport(document), &reason));
    QCOMPARE(allValues(), before);
}

void TestSettingsTransfer::filesThatCannotBeImported_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("reason");
    // Sizes: -1 means no file is made, -2 means a folder is made, 0 means the bytes are written as
    // they are, and a larger size means the file is grown to that size.
    QTest::newRow("50 MB") << "big.pref" << QByteArray() << qint64(50) * 1024 * 1024 << "it is too large for a settings file";
    QTest::newRow("not a registry file") << "text.txt" << QByteArray("just some text\r\n") << qint64(0)
                                         << "it is not a registry file";
    QTest::newRow("missing") << "" << QByteArray() << qint64(-1) << "it is not a file that can be read";
    QTest::newRow("a folder") << "folder" << QByteArray() << qint64(-2) << "it is not a file that can be read";
}

void TestSettingsTransfer::filesThatCannotBeImported()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, size);
    QFETCH(QString, reason);
    const QString path = m_dir.filePath(name.isEmpty() ? QStringLiteral("absent.pref") : name);
    if (size == -2) {
        QDir().mkpath(path);
    } else if (size >= 0) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        if (size > 0)
            QVERIFY(file.resize(size)); // sparse: nothing is written
    }
    SettingsTransfer::ImportPlan plan;
    QString got;
    // Each refusal must start with the expected reason and leave the plan empty.
    QVERIFY(!SettingsTransfer::readImportFile(path, plan, &got));
    QVERIFY2(got.startsWith(reason), qPrintable(got));
    QVERIFY(plan.isEmpty());
}

void TestSettingsTransfer::failedImportLeavesTheStoreAsItWas()
{
    fillReferenceSettings();
    // Syncs so that the file on disk matches the store before its bytes are captured.
    QVERIFY(SettingsStore::instance().sync(kApp));
    const QString iniFile = SettingsStore::instance().fileName(kApp);
    QFile ini(iniFile);
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray onDisk = ini.readAll();
    ini.close();
    const QStringList before = allValues();

    RegistryFile::Document document;
    QVERIFY(RegistryFile::read(TestFiles::utf16("REGEDIT4\r\n[" + kKey + "\\PowerButtons\\Button 1]\r\n\"Name\"=\"New\"\r\n[" + kKey
                                     + "\\Preferences]\r\n\"Wordwrap\"=\"1\"\r\n"),
                               document));
    // A plain file takes the configuration folder's place: the store's file cannot be written.
    const QString away = m_config + QStringLiteral(".away");
    // The folder is moved aside and a plain file takes its path, so writing the store's file
    // fails.
    QVERIFY(QDir().rename(m_config, away));
    QFile blocker(m_config);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString reason;
    const bool applied = SettingsTransfer::applyImport(SettingsTransfer::planImport(document), &reason);
    // The folder is put back before any check, so that a failing check cannot return while the
    // folder is still displaced, and the ini file below can be read.
    QVERIFY(QFile::remove(m_config));
    QVERIFY(QDir().rename(away, m_config));
    QVERIFY(!applied);
    QVERIFY2(reason.contains(QStringLiteral("could not be written")), qPrintable(reason));
    // The store's values in memory are unchanged, and so are the bytes of its file on disk.
    QCOMPARE(allValues(), before);
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QCOMPARE(ini.readAll(), onDisk);
    ini.close();
    // Written again later, the store holds what it held.
    SettingsStore::instance().reload();
    QCOMPARE(allValues(), before);
}

// Builds main() without a GUI application object; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSettingsTransfer)
#include "test_settingstransfer.moc"
