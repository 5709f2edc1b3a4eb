// Export of the settings to the registry editor's files and their import: byte-exact
// against reference files written by hand, round trips, what an import refuses, and writes
// that fail.
#include "core/globals.h"
#include "core/platform/settings/settingsstore.h"
#include "core/settings/settingstransfer.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

const QString kApp = QStringLiteral("Murvane");
const QString kKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Murvane");

QByteArray utf16(const QString &text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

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

QString get(const QString &section, const QString &name)
{
    return SettingsStore::instance().get(kApp, section, name, QStringLiteral("<missing>"));
}

// The settings that the reference files hold.
void fillReferenceSettings()
{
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
    save(b1 + "\\1", "Details", "Indent=4, IndentText=    ");
    save(b1 + "\\1", "DlgOption", "1");
    save(b1 + "\\2", "Token", "ccUPP");
    save(b1 + "\\2", "Details", "");
    save(b1 + "\\2", "DlgOption", "0");
    save(b1 + "\\10", "Token", "edSRC");
    save(b1 + "\\10", "Details", "Find=one\r\ntwo, Mode=1, Replace=three\r\nfour, MatchCase=0");
    save(b1 + "\\10", "DlgOption", "1");
    save("Preferences", "Wordwrap", "0");
    save("Preferences", "FontUseProp", "1");
    save("Preferences", "Prop_FontName", "Liberation Sans");
    save("Preferences", "Path", "C:\\Temp\\\"x\"");
    save("Preferences\\UserFileExtensions", "a", "pdx");
    save("Preferences\\UserFileExtensions", "b", "zz");
    save("Search", "Find", QStringLiteral("na\u00efve \u2013 \u201cx\u201d \U0001F600"));
}

QStringList allValues()
{
    QStringList out;
    for (const SettingsStore::Entry &e : SettingsStore::instance().allValues(kApp))
        out.append(e.section + QLatin1Char('|') + e.name + QLatin1Char('=') + e.value);
    return out;
}

} // namespace

class TestSettingsTransfer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void exportMatchesReference();
    void exportOfAnEmptyStore();
    void roundTripOfTheWholeSettings();
    void powerButtonsOnlyReplaceTheirTrees();
    void importRefuses_data();
    void importRefuses();
    void namesMatchWithoutRegardToCase();
    void tooManyActionsSkipTheButton();
    void filesThatCannotBeImported_data();
    void filesThatCannotBeImported();
    void failedImportLeavesTheStoreAsItWas();
    void writeThatFails_data();
    void writeThatFails();
    void fullDisk();

private:
    QTemporaryDir m_dir;
    QString m_config;
};

void TestSettingsTransfer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    Globals::buildConstants();
}

void TestSettingsTransfer::init()
{
    static int n = 0;
    m_config = m_dir.filePath(QStringLiteral("config%1").arg(++n));
    QDir().mkpath(m_config);
    qputenv("MURVANE_CONFIG_DIR", m_config.toLocal8Bit());
    SettingsStore::instance().reload();
}

void TestSettingsTransfer::exportMatchesReference()
{
    fillReferenceSettings();
    QCOMPARE(SettingsTransfer::exportBytes(false), reference(QStringLiteral("settings-export.reg")));
    QCOMPARE(SettingsTransfer::exportBytes(true), reference(QStringLiteral("powerbuttons-export.reg")));
}

void TestSettingsTransfer::exportOfAnEmptyStore()
{
    const QString header = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n");
    QCOMPARE(SettingsTransfer::exportBytes(false), utf16(header + "[" + kKey + "]\r\n\r\n"));
    QCOMPARE(SettingsTransfer::exportBytes(true), utf16(header + "[" + kKey + "\\PowerButtons]\r\n\r\n"));
}

void TestSettingsTransfer::roundTripOfTheWholeSettings()
{
    fillReferenceSettings();
    const QStringList before = allValues();
    const QString file = m_dir.filePath(QStringLiteral("round trip.pref"));
    QString reason;
    QVERIFY(SettingsTransfer::writeFile(file, SettingsTransfer::exportBytes(false), &reason));

    SettingsStore::instance().remove(kApp, QString());
    QVERIFY(allValues().isEmpty());
    SettingsTransfer::ImportPlan plan;
    QVERIFY2(SettingsTransfer::readImportFile(file, plan, &reason), qPrintable(reason));
    QVERIFY(plan.skipped.isEmpty());
    QCOMPARE(plan.buttons, QList<int> {1});
    QCOMPARE(plan.entries.size(), before.size());
    QVERIFY(SettingsTransfer::applyImport(plan, &reason));
    QCOMPARE(allValues(), before);
    QCOMPARE(SettingsTransfer::exportBytes(false), reference(QStringLiteral("settings-export.reg")));
}

void TestSettingsTransfer::powerButtonsOnlyReplaceTheirTrees()
{
    fillReferenceSettings();
    const QByteArray exported = SettingsTransfer::exportBytes(true);
    // Meanwhile button 1 changes and gains actions; button 2 and the preferences are new.
    save("PowerButtons\\Button 1", "Name", "Changed");
    save("PowerButtons\\Button 1\\5", "Token", "foTRM");
    save("PowerButtons\\Button 1\\2", "Extra", "x");
    save("PowerButtons\\Button 2", "Name", "Other");
    save("Preferences", "Sounds", "0");

    RegistryFile::Document document;
    QVERIFY(RegistryFile::read(exported, document));
    QString reason;
    QVERIFY(SettingsTransfer::applyImport(SettingsTransfer::planImport(document), &reason));
    QCOMPARE(get("PowerButtons\\Button 1", "Name"), QStringLiteral("Shout"));
    QCOMPARE(SettingsStore::instance().childSections(kApp, "PowerButtons\\Button 1"), (QStringList {"1", "2", "10"}));
    QCOMPARE(get("PowerButtons\\Button 1\\2", "Extra"), QStringLiteral("<missing>"));
    QCOMPARE(get("PowerButtons\\Button 2", "Name"), QStringLiteral("Other"));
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
    const QString own = "[" + kKey + "\\Preferences]\r\n\"Sounds\"=\"0\"\r\n";

    QTest::newRow("another root") << h + "[HKEY_LOCAL_MACHINE\\Software\\VB and VBA Program Settings\\Murvane\\Preferences]\r\n"
                                         "\"Sounds\"=\"0\"\r\n" + own
                                  << QStringList {"Preferences|Sounds=0"}
                                  << QStringList {"[HKEY_LOCAL_MACHINE\\Software\\VB and VBA Program Settings\\Murvane\\Preferences]: "
                                                  "outside the settings of Veldrake"};
    QTest::newRow("the usage counters")
        << h + "[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Murvane-Stats\\Usage]\r\n\"Count\"=\"999\"\r\n"
        << QStringList {}
        << QStringList {"[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Murvane-Stats\\Usage]: outside"};
    QTest::newRow("another program") << h + "[HKEY_CURRENT_USER\\Software\\Elsewhere]\r\n\"a\"=\"1\"\r\n"
                                     << QStringList {} << QStringList {"[HKEY_CURRENT_USER\\Software\\Elsewhere]: outside"};
    QTest::newRow("deleting a key") << h + "[-" + kKey + "\\Preferences]\r\n" << QStringList {}
                                    << QStringList {"[-" + kKey + "\\Preferences]: deleting keys is not imported"};
    QTest::newRow("values that are no text")
        << h + "[" + kKey + "\\Preferences]\r\n\"d\"=dword:00000001\r\n\"h\"=hex:00\r\n\"e\"=hex(2):41,00,00,00\r\n"
                            "\"gone\"=-\r\n@=\"x\"\r\n\"ok\"=\"1\"\r\n"
        << QStringList {"Preferences|ok=1"}
        << QStringList {"\"d\" in [" + kKey + "\\Preferences]: a dword value; only text values are imported",
                        "\"h\" in [" + kKey + "\\Preferences]: a hex value",
                        "\"e\" in [" + kKey + "\\Preferences]: a hex(2) value",
                        "\"gone\" in [" + kKey + "\\Preferences]: deleting values is not imported",
                        "@ in [" + kKey + "\\Preferences]: the unnamed value is no setting"};
    QTest::newRow("NUL, quotes and backslashes")
        << h + "[" + kKey + "\\Search]\r\n\"nul\"=hex(1):61,00,00,00,62,00,00,00\r\n\"q\"=\"a\\\"b\\\\c\"\r\n"
        << QStringList {"Search|q=a\"b\\c"}
        << QStringList {"\"nul\" in [" + kKey + "\\Search]: the text holds a NUL character"};
    QTest::newRow("names the store cannot hold")
        << h + "[" + kKey + "\\Pre/ferences]\r\n\"a\"=\"1\"\r\n[" + kKey + "\\..\\..\\x]\r\n\"a\"=\"1\"\r\n[" + kKey
               + "\\Search]\r\n\"a/b\"=\"1\"\r\n\"tab\there\"=\"1\"\r\n"
        << QStringList {}
        << QStringList {"[" + kKey + "\\Pre/ferences]: no section", "[" + kKey + "\\..\\..\\x]: no section",
                        "\"a/b\" in [" + kKey + "\\Search]: no setting has such a name",
                        "\"tab\there\" in [" + kKey + "\\Search]: no setting has such a name"};
    QTest::newRow("values beside the sections")
        << h + "[" + kKey + "]\r\n\"top\"=\"1\"\r\n[" + kKey + "\\PowerButtons]\r\n\"pb\"=\"1\"\r\n" << QStringList {}
        << QStringList {"\"top\" in [" + kKey + "]: the settings hold no value here",
                        "\"pb\" in [" + kKey + "\\PowerButtons]: the settings hold no value here"};
    QTest::newRow("PowerButtons other than 1 to 8")
        << h + "[" + kKey + "\\PowerButtons\\Button 9]\r\n\"Name\"=\"n\"\r\n[" + kKey + "\\PowerButtons\\../../x]\r\n\"Name\"=\"n\"\r\n["
               + kKey + "\\PowerButtons\\Button 3\\one]\r\n[" + kKey + "\\PowerButtons\\Button 3\\1\\deeper]\r\n"
        << QStringList {}
        << QStringList {"[" + kKey + "\\PowerButtons\\Button 9]: not a part of PowerButtons 1 to 8",
                        "[" + kKey + "\\PowerButtons\\../../x]: no section",
                        "[" + kKey + "\\PowerButtons\\Button 3\\one]: not a part",
                        "[" + kKey + "\\PowerButtons\\Button 3\\1\\deeper]: not a part"};
    QTest::newRow("a PowerButton named ../../x is only a name")
        << h + "[" + kKey + "\\powerbuttons\\button 4]\r\n\"name\"=\"../../x\"\r\n[" + kKey + "\\PowerButtons\\Button 4\\01]\r\n"
               "\"TOKEN\"=\"ccUPP\"\r\n"
        << QStringList {"PowerButtons\\Button 4|Name=../../x", "PowerButtons\\Button 4\\1|Token=ccUPP"} << QStringList {};
}

void TestSettingsTransfer::importRefuses()
{
    QFETCH(QString, file);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, skipped);
    RegistryFile::Document document;
    QVERIFY(RegistryFile::read(utf16(file), document));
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
    QVERIFY(RegistryFile::read(utf16("REGEDIT4\r\n[" + kKey.toUpper() + "\\PREFERENCES]\r\n\"SOUNDS\"=\"0\"\r\n\"new\"=\"1\"\r\n"
                                     "[" + kKey + "\\search\\HISTORY]\r\n\"A\"=\"y\"\r\n[" + kKey + "\\preferences]\r\n\"NEW\"=\"2\"\r\n"),
                               document));
    QString reason;
    QVERIFY(SettingsTransfer::applyImport(SettingsTransfer::planImport(document), &reason));
    QCOMPARE(allValues(), (QStringList {"Preferences|Sounds=0", "Preferences|new=2", "Search\\History|a=y"}));
}

void TestSettingsTransfer::tooManyActionsSkipTheButton()
{
    save("PowerButtons\\Button 2\\1", "Token", "ccLOW");
    QString file = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n[") + kKey + "\\PowerButtons\\Button 1]\r\n\"Name\"=\"ok\"\r\n";
    file += "[" + kKey + "\\PowerButtons\\Button 2]\r\n\"Name\"=\"Huge\"\r\n";
    for (int i = 1; i <= 10000; ++i)
        file += QStringLiteral("[%1\\PowerButtons\\Button 2\\%2]\r\n\"Token\"=\"ccUPP\"\r\n").arg(kKey).arg(i);
    RegistryFile::Document document;
    QVERIFY(RegistryFile::read(utf16(file), document));
    const SettingsTransfer::ImportPlan plan = SettingsTransfer::planImport(document);
    QCOMPARE(plan.buttons, QList<int> {1});
    QCOMPARE(plan.skipped.size(), 1);
    QVERIFY2(plan.skipped.at(0).contains(QStringLiteral("PowerButton 2 has 10,000 actions, more than the 192")),
             qPrintable(plan.skipped.at(0)));
    QString reason;
    QVERIFY(SettingsTransfer::applyImport(plan, &reason));
    QCOMPARE(get("PowerButtons\\Button 1", "Name"), QStringLiteral("ok"));
    QCOMPARE(get("PowerButtons\\Button 2\\1", "Token"), QStringLiteral("ccLOW"));
}

void TestSettingsTransfer::filesThatCannotBeImported_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("reason");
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
    QVERIFY(!SettingsTransfer::readImportFile(path, plan, &got));
    QVERIFY2(got.startsWith(reason), qPrintable(got));
    QVERIFY(plan.isEmpty());
}

void TestSettingsTransfer::failedImportLeavesTheStoreAsItWas()
{
    fillReferenceSettings();
    QVERIFY(SettingsStore::instance().sync(kApp));
    const QString iniFile = SettingsStore::instance().fileName(kApp);
    QFile ini(iniFile);
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray onDisk = ini.readAll();
    ini.close();
    const QStringList before = allValues();

    RegistryFile::Document document;
    QVERIFY(RegistryFile::read(utf16("REGEDIT4\r\n[" + kKey + "\\PowerButtons\\Button 1]\r\n\"Name\"=\"New\"\r\n[" + kKey
                                     + "\\Preferences]\r\n\"Wordwrap\"=\"1\"\r\n"),
                               document));
    // A plain file takes the configuration folder's place: the store's file cannot be written.
    const QString away = m_config + QStringLiteral(".away");
    QVERIFY(QDir().rename(m_config, away));
    QFile blocker(m_config);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString reason;
    const bool applied = SettingsTransfer::applyImport(SettingsTransfer::planImport(document), &reason);
    QVERIFY(QFile::remove(m_config));
    QVERIFY(QDir().rename(away, m_config));
    QVERIFY(!applied);
    QVERIFY2(reason.contains(QStringLiteral("could not be written")), qPrintable(reason));
    QCOMPARE(allValues(), before);
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QCOMPARE(ini.readAll(), onDisk);
    ini.close();
    // Written again later, the store holds what it held.
    SettingsStore::instance().reload();
    QCOMPARE(allValues(), before);
}

void TestSettingsTransfer::writeThatFails_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("a folder that is a file") << "plain file/settings.pref";
    QTest::newRow("a folder that does not exist") << "no such folder/settings.pref";
    QTest::newRow("a folder's name") << "a folder";
}

void TestSettingsTransfer::writeThatFails()
{
    QFETCH(QString, path);
    QFile plain(m_dir.filePath(QStringLiteral("plain file")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QDir().mkpath(m_dir.filePath(QStringLiteral("a folder")));
    QString reason;
    QVERIFY(!SettingsTransfer::writeFile(m_dir.filePath(path), QByteArray("data"), &reason));
    QVERIFY(!reason.isEmpty());
}

// A disk that fills up while the file is written: the file size limit of the process stops
// the write part-way, as a full disk would. The file written before stays as it was.
void TestSettingsTransfer::fullDisk()
{
    fillReferenceSettings();
    const QString path = m_dir.filePath(QStringLiteral("full.pref"));
    QString reason;
    QVERIFY(SettingsTransfer::writeFile(path, QByteArray("old contents"), &reason));

    rlimit old {};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &old) == 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old;
    limit.rlim_cur = 512;
    QVERIFY(setrlimit(RLIMIT_FSIZE, &limit) == 0);
    const QByteArray bytes = SettingsTransfer::exportBytes(false);
    const bool written = SettingsTransfer::writeFile(path, bytes, &reason);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!written);
    QCOMPARE(reason, QStringLiteral("only 512 of %1 bytes could be written; the disk may be full").arg(QLocale().toString(bytes.size())));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old contents"));
    QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("full.pref*")}, QDir::Files), QStringList {"full.pref"});
}

QTEST_GUILESS_MAIN(TestSettingsTransfer)
#include "test_settingstransfer.moc"
