// The settings store's files on disk: a write that does not reach the disk whole leaves the
// file as it was and is said once; what the store writes reads back through QSettings as
// it was set, hand-edited values included; another program's changes to the file survive.
#include "../common/fulldisk.h"
#include "../common/heldlock.h"
#include "../common/testfiles.h"

#include "core/platform/files/folderlock.h"
#include "core/platform/messages/messageservice.h"
#include "core/platform/settings/settingsstore.h"
#include "core/settings/rememberedvalues.h"
#include "core/settings/settingsflush.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>
#include <sys/time.h>

class TestSettingsStore : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void fullDiskKeepsTheFile_data();
    void fullDiskKeepsTheFile();
    void bytesAsQSettingsWritesThem_data();
    void bytesAsQSettingsWritesThem();
    void anotherProgramsChangesSurvive();
    void changesThatChangeNothingWriteNothing();
    void aValueMerelyLoadedKeepsANewerOne_data();
    void aValueMerelyLoadedKeepsANewerOne();
    void countersAddToTheFile();
    void readingCopiesNothingToTheTemporaryFolder();
    void eachFailureStreakIsReportedWithItsReason();
    void aLockedFolderIsNotWrittenOver();
    void aFileBehindALinkWaitsForItsFoldersWriter_data();
    void aFileBehindALinkWaitsForItsFoldersWriter();
    void eachReaderIsComparedWithWhatItWasGiven();
    void listsKeepTheOtherProgramsEntries_data();
    void listsKeepTheOtherProgramsEntries();
    void twoStoresCountTogether();
    void readsGiveWhatTheFileHoldsNow_data();
    void readsGiveWhatTheFileHoldsNow();

private:
    QString iniFile() const { return SettingsStore::instance().fileName(Settings::appName()); }

    std::unique_ptr<QTemporaryDir> m_config;
    ScopedScriptedMessages m_messages;
};

void TestSettingsStore::init()
{
    m_config = std::make_unique<QTemporaryDir>();
    qputenv("MURVANE_CONFIG_DIR", m_config->path().toLocal8Bit());
    SettingsStore::instance().reload();
    RememberedValues::resetReported();
    m_messages.clear();
}

void TestSettingsStore::cleanup()
{
    SettingsStore::instance().reload();
}

void TestSettingsStore::fullDiskKeepsTheFile_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<qint64>("limit");
    QTest::newRow("under 16 KiB") << 1 << qint64(8192);
    QTest::newRow("over 16 KiB") << 2 << qint64(18432);
}

void TestSettingsStore::fullDiskKeepsTheFile()
{
    QFETCH(int, buttons);
    QFETCH(qint64, limit);
    FULL_DISK_IN_CHILD(limit);
    SettingsStore &store = SettingsStore::instance();
    const QString app = Settings::appName();
    FullDisk::fillSettings(buttons);
    QVERIFY(store.sync(app));
    const QByteArray before = TestFiles::read(iniFile());
    QVERIFY2(before.size() > limit && (before.size() < 16384) == (buttons == 1), qPrintable(QString::number(before.size())));

    {
        FullDisk::Limit full;
        Settings::save(QStringLiteral("Indent"), QStringLiteral("Spaces"), QStringLiteral("7"));
        QVERIFY(!SettingsFlush::flush(app, QStringLiteral("modMain"), QStringLiteral("Main")));
        QCOMPARE(TestFiles::read(iniFile()), before);
        // Said once, however often the write is tried again.
        Settings::save(QStringLiteral("Indent"), QStringLiteral("Option"), QStringLiteral("Spaces"));
        QVERIFY(!SettingsFlush::flush(app, QStringLiteral("modMain"), QStringLiteral("Main")));
        QCOMPARE(TestFiles::read(iniFile()), before);
    }
    QCOMPARE(FullDisk::reportsOf(m_messages.texts(), iniFile()).size(), 1);
    QCOMPARE(m_messages.texts().size(), 1);
    QVERIFY2(m_messages.lastText().contains(QStringLiteral("Path/File access error (the settings could not be saved to \"%1\": only ")
                                                .arg(QDir::toNativeSeparators(iniFile())))
                 && m_messages.lastText().contains(QStringLiteral(" bytes could be written: File too large) (error 75)")),
             qPrintable(m_messages.lastText()));
    QCOMPARE(QDir(m_config->path()).entryList(QDir::Files | QDir::Hidden), QStringList {"Murvane.ini"});
    // The run goes on with what was set, and the next write that can be made takes it.
    QCOMPARE(Settings::get(QStringLiteral("Indent"), QStringLiteral("Spaces")), QStringLiteral("7"));
    QVERIFY(store.sync(app));
    QSettings disk(iniFile(), QSettings::IniFormat);
    QCOMPARE(disk.value(QStringLiteral("Indent/Option")).toString(), QStringLiteral("Spaces"));
    QCOMPARE(disk.value(QStringLiteral("Preferences/Wordwrap")).toString(), QStringLiteral("0"));
    QCOMPARE(disk.value(QStringLiteral("PowerButtons/Button %1/150/Token").arg(3 + buttons)).toString(), QStringLiteral("foIND"));
}

void TestSettingsStore::bytesAsQSettingsWritesThem_data()
{
    QTest::addColumn<QByteArray>("handWritten");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("value");

    const QByteArray none;
    QTest::newRow("plain") << none << "Preferences" << "1";
    QTest::newRow("empty") << none << "Preferences" << "";
    QTest::newRow("blanks around") << none << "Indent" << "  two  ";
    QTest::newRow("a list's form") << none << "Indent" << "a, b";
    QTest::newRow("settings string") << none << "PowerButtons\\Button 3\\10" << "Spaces=4, Text=>>; x";
    QTest::newRow("quotes and backslashes") << none << "Search" << "say \"hi\" to C:\\temp\\";
    QTest::newRow("@ forms as text") << none << "Win" << "@Rect(1 2 3 4)";
    QTest::newRow("@@") << none << "Win" << "@@x";
    QTest::newRow("line breaks and tab") << none << "Search" << "a\r\nb\tc\n";
    QTest::newRow("NUL") << none << "Search" << QString::fromUtf16(u"a\0b", 3);
    QTest::newRow("controls before hex digits") << none << "Search" << QString::fromUtf16(u"\x01" "1f\x1b" "a\0" "9", 8);
    QTest::newRow("DEL and C1") << none << "Search" << QString::fromUtf16(u"\x7f\x85\xa0");
    QTest::newRow("non-ASCII") << none << "Search" << QStringLiteral("Zażółć ü € 😀");
    QTest::newRow("non-ASCII names") << none << "Ünï cödé\\clé €" << "v";
    QTest::newRow("comment signs") << none << "Search" << "#x ;y";
    QTest::newRow("outside any section") << none << "" << "1";
    QTest::newRow("a section named General") << none << "General" << "1";

    // Files as users and other programs left them: the store writes back what QSettings
    // read, as QSettings would.
    QTest::newRow("hand-edited list") << QByteArray("[Indent]\nText=a, b\n") << "Preferences" << "1";
    QTest::newRow("@ values") << QByteArray("[Win]\nPos=@Rect(1 2 3 4)\nSize=@Size(5 6)\nAt=@Point(7 8)\n"
                                            "Data=@ByteArray(\\x1\\x2\xff\x61)\nNone=@Invalid()\nOther=@Unknown(1)\n"
                                            "Map=@Variant(\\0\\0\\0\\b\\0\\0\\0\\x1\\0\\0\\0\\x2\\0k\\0\\0\\0\\n\\0\\0\\0\\0\\x2\\0v)\n")
                              << "Preferences" << "1";
    QTest::newRow("comments, blank lines, any order")
        << QByteArray("; mine\n[Z]\nb=1\n\n a = 2 \n[A]\n# not a comment=3\nk=\"quoted \\t\\x41\"\n") << "Preferences" << "1";
    QTest::newRow("General sections") << QByteArray("[General]\ntop=1\n[%General]\nx=2\n") << "Preferences" << "1";
    QTest::newRow("CR LF and a byte order mark") << QByteArray("\xef\xbb\xbf[S]\r\nv=1\r\nw=\xc3\xa9\r\n") << "S" << "2";
    QTest::newRow("escaped names") << QByteArray("[A%20B]\nc%U00e9=1\nsub\\key=2\n") << "A B" << "3";
    // Names that QSettings reads but the store cannot name: each comes back with its value.
    QTest::newRow("odd names in a section")
        << QByteArray("[Notes]\nNote\\=x\n\\Lead=y\nA\\\\B=z\n=value\nplain=1\n") << "Notes" << "2";
    QTest::newRow("odd names, backslashes doubled")
        << QByteArray("[Notes]\nNote\\\\=x\n\\\\Lead=y\nA\\\\\\\\B=z\n") << "Preferences" << "1";
    QTest::newRow("sections [Notes\\] and []")
        << QByteArray("[Notes\\]\nk=1\n[]\nm=2\n=3\n[Notes\\\\]\nn=4\n[Notes]\nk=5\n") << "Notes" << "6";
}

// The store's file for one value set, against QSettings' own for the same: the same bytes,
// and QSettings reads the value back as set.
void TestSettingsStore::bytesAsQSettingsWritesThem()
{
    QFETCH(QByteArray, handWritten);
    QFETCH(QString, section);
    QFETCH(QString, value);
    const QString theirs = m_config->filePath(QStringLiteral("theirs.ini"));
    if (!handWritten.isNull()) {
        QVERIFY(TestFiles::write(iniFile(), handWritten));
        QVERIFY(TestFiles::write(theirs, handWritten));
    }
    SettingsStore &store = SettingsStore::instance();
    store.reload();
    store.save(Settings::appName(), section, QStringLiteral("Value"), value);
    QVERIFY(store.sync(Settings::appName()));
    {
        QSettings qt(theirs, QSettings::IniFormat);
        qt.setValue(QString(section).replace(QLatin1Char('\\'), QLatin1Char('/')) + QStringLiteral("/Value"), value);
        qt.sync();
        QVERIFY(qt.status() != QSettings::AccessError);
    }
    QCOMPARE(TestFiles::read(iniFile()), TestFiles::read(theirs));

    const QString copy = m_config->filePath(QStringLiteral("copy.ini"));
    QVERIFY(QFile::copy(iniFile(), copy));
    QSettings back(copy, QSettings::IniFormat);
    QCOMPARE(back.value(QString(section).replace(QLatin1Char('\\'), QLatin1Char('/')) + QStringLiteral("/Value")), QVariant(value));
}

// Murvane and Naverlin, or two Murvanes counting usage, share the files: a change another
// program wrote since this one read the file is kept when this one writes its own.
void TestSettingsStore::anotherProgramsChangesSurvive()
{
    SettingsStore &store = SettingsStore::instance();
    const QString stats = Settings::statsAppName();
    store.save(stats, QStringLiteral("Usage"), QStringLiteral("foIND"), QStringLiteral("1"));
    store.save(stats, QStringLiteral("Usage"), QStringLiteral("ccUPP"), QStringLiteral("1"));
    QVERIFY(store.sync(stats));
    const QString file = store.fileName(stats);

    store.save(stats, QStringLiteral("Usage"), QStringLiteral("foIND"), QStringLiteral("2"));
    store.remove(stats, QStringLiteral("Usage"), QStringLiteral("ccUPP"));
    // The other program's write, of the same size as the file it replaces.
    QVERIFY(TestFiles::write(file, "[Usage]\nccUPP=1\nfoWRP=9\n"));
    QVERIFY(store.sync(stats));
    QCOMPARE(store.values(stats, QStringLiteral("Usage")),
             (QVector<QPair<QString, QString>> {{"foIND", "2"}, {"foWRP", "9"}}));
    QCOMPARE(TestFiles::read(file), QByteArray("[Usage]\nfoIND=2\nfoWRP=9\n"));

    // A refresh reads what the other program wrote since.
    QVERIFY(TestFiles::write(file, "[Usage]\nfoIND=2\nfoWRP=8\n"));
    store.reload();
    QCOMPARE(store.get(stats, QStringLiteral("Usage"), QStringLiteral("foWRP")), QStringLiteral("8"));
}

// A dialog confirmed with the values it had saves them again: the file is not written again
// (it keeps its inode, where a write replaces it), and a real change still is.
void TestSettingsStore::changesThatChangeNothingWriteNothing()
{
    SettingsStore &store = SettingsStore::instance();
    const QString app = Settings::appName();
    const auto inode = [this] {
        struct stat info {};
        return ::stat(QFile::encodeName(iniFile()).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    store.save(app, QStringLiteral("Indent"), QStringLiteral("Spaces"), QStringLiteral("7"));
    store.save(app, QStringLiteral("Indent"), QStringLiteral("Text"), QStringLiteral("> "));
    QVERIFY(store.sync(app));
    const ino_t written = inode();
    QVERIFY(written != 0);

    store.save(app, QStringLiteral("Indent"), QStringLiteral("Spaces"), QStringLiteral("7"));
    store.save(app, QStringLiteral("Indent"), QStringLiteral("Text"), QStringLiteral("> "));
    QVERIFY(store.sync(app));
    QCOMPARE(inode(), written);

    store.save(app, QStringLiteral("Indent"), QStringLiteral("Spaces"), QStringLiteral("3"));
    QVERIFY(store.sync(app));
    QVERIFY(inode() != written);
    QVERIFY(TestFiles::read(iniFile()).contains("Spaces=3"));

    // Another program wrote the file in its own order; a value saved as the file holds it
    // (by code that was given nothing for it) leaves the file as that program wrote it.
    const QByteArray theirs("[Indent]\nText=>>\nSpaces=5\n");
    QVERIFY(TestFiles::write(iniFile(), theirs));
    const SettingsStore::Reader fresh(this);
    store.save(app, QStringLiteral("Indent"), QStringLiteral("Spaces"), QStringLiteral("5"));
    QVERIFY(store.sync(app));
    QCOMPARE(TestFiles::read(iniFile()), theirs);
}

void TestSettingsStore::aValueMerelyLoadedKeepsANewerOne_data()
{
    // The file when this program reads it, what this program saves before another program
    // writes Spaces=7, whether it reads the file again then, what it saves last (a dialog's
    // unload) and what the file holds after its write.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QStringList>("savedBefore");
    QTest::addColumn<bool>("readsAgain");
    QTest::addColumn<QString>("savedLast");
    QTest::addColumn<QString>("expected");
    const QByteArray four("[Indent]\nSpaces=4\n");
    QTest::newRow("loaded, saved unchanged") << four << QStringList() << false << "4" << "7";
    QTest::newRow("missing, its default saved") << QByteArray() << QStringList() << false << "4" << "7";
    QTest::newRow("changed here") << four << QStringList() << false << "5" << "5";
    QTest::newRow("read again, then changed back") << four << QStringList() << true << "4" << "4";
    QTest::newRow("set, then set back") << four << QStringList {"5"} << false << "4" << "4";
}

// Two programs share the file: what this one saves as it was given (a dialog unloaded
// unchanged) is no change, and the other program's newer value stays; what this one changed
// is written.
void TestSettingsStore::aValueMerelyLoadedKeepsANewerOne()
{
    QFETCH(QByteArray, before);
    QFETCH(QStringList, savedBefore);
    QFETCH(bool, readsAgain);
    QFETCH(QString, savedLast);
    QFETCH(QString, expected);
    SettingsStore &store = SettingsStore::instance();
    const QString app = Settings::appName();
    const QString section = QStringLiteral("Indent");
    const QString key = QStringLiteral("Spaces");
    if (!before.isNull())
        QVERIFY(TestFiles::write(iniFile(), before));
    store.reload();
    QCOMPARE(Settings::get(section, key, QStringLiteral("4")), QStringLiteral("4"));
    for (const QString &value : savedBefore)
        Settings::save(section, key, value);

    QVERIFY(TestFiles::write(iniFile(), "[Indent]\nSpaces=7\n[Other]\nx=1\n"));
    if (readsAgain) {
        QVERIFY(store.sync(app));
        QCOMPARE(Settings::get(section, key, QStringLiteral("4")), QStringLiteral("7"));
    }
    Settings::save(section, key, savedLast);
    QVERIFY(store.sync(app));
    const QByteArray after = TestFiles::read(iniFile());
    QVERIFY2(after.contains("Spaces=" + expected.toLatin1() + '\n') && after.contains("[Other]\nx=1\n"), after.constData());
    QCOMPARE(Settings::get(section, key), expected);
}

// Two programs count usage at once: each run adds to the count in the file, not to the
// count this program read.
void TestSettingsStore::countersAddToTheFile()
{
    SettingsStore &store = SettingsStore::instance();
    const QString stats = Settings::statsAppName();
    const QString file = store.fileName(stats);
    QVERIFY(TestFiles::write(file, "[Usage]\nccUPP=1\n"));
    store.reload();
    QCOMPARE(store.get(stats, QStringLiteral("Usage"), QStringLiteral("ccUPP")), QStringLiteral("1"));

    // The other program counted three runs meanwhile.
    QVERIFY(TestFiles::write(file, "[Usage]\nccUPP=4\n"));
    Settings::incrementCounter(QStringLiteral("Usage"), QStringLiteral("ccUPP"));
    QCOMPARE(TestFiles::read(file), QByteArray("[Usage]\nccUPP=5\n"));

    QVERIFY(TestFiles::write(file, "[TotUsage]\nccUPP=10\n[Usage]\nccUPP=7\n"));
    {
        const Settings::CounterBatch batch;
        Settings::incrementCounter(QStringLiteral("Usage"), QStringLiteral("ccUPP"));
        Settings::incrementCounter(QStringLiteral("Usage"), QStringLiteral("ccUPP"));
        Settings::incrementCounter(QStringLiteral("TotUsage"), QStringLiteral("ccUPP"));
    }
    QCOMPARE(TestFiles::read(file), QByteArray("[TotUsage]\nccUPP=11\n\n[Usage]\nccUPP=9\n"));
    QCOMPARE(store.get(stats, QStringLiteral("Usage"), QStringLiteral("ccUPP")), QStringLiteral("9"));
}

// Reading the settings leaves nothing in the shared temporary folder, not even for a moment
// (a kill then would leave a copy of the settings there).
void TestSettingsStore::readingCopiesNothingToTheTemporaryFolder()
{
    QTemporaryDir shared;
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", shared.path().toLocal8Bit());
    const timeval never[2] = {{0, 0}, {0, 0}};
    QVERIFY(::utimes(QFile::encodeName(shared.path()).constData(), never) == 0);

    QVERIFY(TestFiles::write(iniFile(), "[Preferences]\nSounds=0\n"));
    SettingsStore::instance().reload();
    const QString sounds = Settings::get(QStringLiteral("Preferences"), QStringLiteral("Sounds"));
    qputenv("TMPDIR", oldTmp);
    QCOMPARE(sounds, QStringLiteral("0"));
    struct stat info {};
    QVERIFY(::stat(QFile::encodeName(shared.path()).constData(), &info) == 0);
    QCOMPARE(qint64(info.st_mtime), qint64(0));
    QCOMPARE(QDir(shared.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// A write that fails is said with its reason; one that fails again after a write that
// succeeded is said again (space freed, then the disk full once more).
void TestSettingsStore::eachFailureStreakIsReportedWithItsReason()
{
    FULL_DISK_IN_CHILD(8192);
    SettingsStore &store = SettingsStore::instance();
    const QString app = Settings::appName();
    FullDisk::fillSettings(1);
    QVERIFY(store.sync(app));
    const QString module = QStringLiteral("modMain");
    const QString procedure = QStringLiteral("Main");
    const auto failTwice = [&](const QString &value) {
        FullDisk::Limit full;
        Settings::save(QStringLiteral("Preferences"), QStringLiteral("Sounds"), value);
        QVERIFY(!SettingsFlush::flush(app, module, procedure));
        Settings::save(QStringLiteral("Preferences"), QStringLiteral("Wordwrap"), value);
        QVERIFY(!SettingsFlush::flush(app, module, procedure));
    };
    failTwice(QStringLiteral("0"));
    QCOMPARE(FullDisk::reportsOf(m_messages.texts(), iniFile()).size(), 1);
    // Space freed: the next write succeeds and takes what was set.
    QVERIFY(SettingsFlush::flush(app, module, procedure));
    QVERIFY(TestFiles::read(iniFile()).contains("Sounds=0"));
    failTwice(QStringLiteral("1"));
    const QStringList reports = FullDisk::reportsOf(m_messages.texts(), iniFile());
    QCOMPARE(reports.size(), 2);
    for (const QString &report : reports) {
        QVERIFY2(report.contains(QStringLiteral("(the settings could not be saved to \"%1\": only 8")
                                     .arg(QDir::toNativeSeparators(iniFile())))
                     && report.contains(QStringLiteral("bytes could be written: File too large) (error 75)")),
                 qPrintable(report));
    }
    QVERIFY(TestFiles::read(iniFile()).contains("Sounds=0"));
}

// While another program holds the settings folder's lock, this one does not write the file
// over it: the write fails, saying why, the changes stay, and a later write takes them.
void TestSettingsStore::aLockedFolderIsNotWrittenOver()
{
    SettingsStore &store = SettingsStore::instance();
    const QString app = Settings::appName();
    Settings::save(QStringLiteral("Indent"), QStringLiteral("Spaces"), QStringLiteral("4"));
    QVERIFY(store.sync(app));
    {
        const FolderLock other(iniFile());
        QVERIFY(other.held());
        Settings::save(QStringLiteral("Indent"), QStringLiteral("Spaces"), QStringLiteral("7"));
        QString reason;
        QVERIFY(!store.sync(app, &reason));
        QVERIFY2(reason.contains(QStringLiteral("locked")), qPrintable(reason));
        QCOMPARE(TestFiles::read(iniFile()), QByteArray("[Indent]\nSpaces=4\n"));
        QCOMPARE(Settings::get(QStringLiteral("Indent"), QStringLiteral("Spaces")), QStringLiteral("7"));
    }
    QVERIFY(store.sync(app));
    QCOMPARE(TestFiles::read(iniFile()), QByteArray("[Indent]\nSpaces=7\n"));
}

void TestSettingsStore::aFileBehindALinkWaitsForItsFoldersWriter_data()
{
    QTest::addColumn<QString>("app");
    QTest::newRow("settings") << Settings::appName();
    QTest::newRow("usage counters") << Settings::statsAppName();
}

// The settings folder holds a link to a file of another folder, which a second program
// using that folder writes: this program's write waits for that folder's lock, not its own
// folder's, and goes over what the other wrote.
void TestSettingsStore::aFileBehindALinkWaitsForItsFoldersWriter()
{
    QFETCH(QString, app);
    SettingsStore &store = SettingsStore::instance();
    QVERIFY(QDir(m_config->path()).mkdir(QStringLiteral("other")));
    const QString real = m_config->filePath(QStringLiteral("other/") + app + QStringLiteral(".ini"));
    QVERIFY(TestFiles::write(real, "[Usage]\nccUPP=1\n"));
    QVERIFY(QFile::link(QStringLiteral("other/") + app + QStringLiteral(".ini"), store.fileName(app)));
    store.reload();
    if (app == Settings::appName())
        Settings::save(QStringLiteral("Preferences"), QStringLiteral("Sounds"), QStringLiteral("0"));
    else
        store.increment(app, QStringLiteral("Usage"), QStringLiteral("ccUPP"));

    HeldLock other(real, 300);
    QVERIFY(other.held());
    QString reason;
    QVERIFY2(store.sync(app, &reason), qPrintable(reason));
    QCOMPARE(other.atRelease(), QByteArray("[Usage]\nccUPP=1\n"));
    QVERIFY(TestFiles::read(real) != "[Usage]\nccUPP=1\n");
    QVERIFY(QFileInfo(store.fileName(app)).isSymLink());
    QCOMPARE(QDir(m_config->filePath(QStringLiteral("other"))).entryList(QDir::Files | QDir::Hidden),
             QStringList {app + QStringLiteral(".ini")});
}

// Two windows of one program read the same value at different times: what each saves back
// as it was given it is no change; a window that was given nothing for it is compared with
// what the program's own code was given; after a change that one of them made, what the
// others were given is old, and their saves are changes.
void TestSettingsStore::eachReaderIsComparedWithWhatItWasGiven()
{
    SettingsStore &store = SettingsStore::instance();
    const QString app = Settings::appName();
    const QString prefs = QStringLiteral("Preferences");
    const QString sounds = QStringLiteral("Sounds");
    QVERIFY(TestFiles::write(iniFile(), "[Preferences]\nSounds=1\n"));
    store.reload();
    const int options = 0, other = 0, late = 0;
    {
        const SettingsStore::Reader reader(&options);
        QCOMPARE(store.get(app, prefs, sounds), QStringLiteral("1"));
    }
    QVERIFY(TestFiles::write(iniFile(), "[Preferences]\nSounds=0\n"));
    QVERIFY(store.sync(app));
    QCOMPARE(store.get(app, prefs, sounds), QStringLiteral("0"));
    {
        const SettingsStore::Reader reader(&other);
        QCOMPARE(store.get(app, prefs, sounds), QStringLiteral("0"));
    }
    // The first window unloads as it loaded; one that read nothing saves what the program had.
    {
        const SettingsStore::Reader reader(&options);
        store.save(app, prefs, sounds, QStringLiteral("1"));
    }
    {
        const SettingsStore::Reader reader(&late);
        store.save(app, prefs, sounds, QStringLiteral("0"));
    }
    QVERIFY(store.sync(app));
    QCOMPARE(TestFiles::read(iniFile()), QByteArray("[Preferences]\nSounds=0\n"));
    // The other window's user turns sounds on: a change.
    {
        const SettingsStore::Reader reader(&other);
        store.save(app, prefs, sounds, QStringLiteral("1"));
    }
    QVERIFY(store.sync(app));
    QCOMPARE(TestFiles::read(iniFile()), QByteArray("[Preferences]\nSounds=1\n"));
    // The program's own code was given 0 before that change: its 0 now is the user's.
    store.save(app, prefs, sounds, QStringLiteral("0"));
    QVERIFY(store.sync(app));
    QCOMPARE(TestFiles::read(iniFile()), QByteArray("[Preferences]\nSounds=0\n"));
}

void TestSettingsStore::listsKeepTheOtherProgramsEntries_data()
{
    // The list this program read, the other program's list written since, this program's
    // list saved, the file's list after the write.
    QTest::addColumn<QStringList>("read");
    QTest::addColumn<QStringList>("theirs");
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<QStringList>("expected");
    const QStringList xy {"x", "y"};
    QTest::newRow("nothing new") << xy << QStringList {"alpha", "x", "y"} << xy << QStringList {"alpha", "x", "y"};
    QTest::newRow("a new entry") << xy << QStringList {"alpha", "x", "y"} << QStringList {"beta", "x", "y"}
                                 << QStringList {"beta", "alpha", "x", "y"};
    QTest::newRow("an old entry used again") << xy << QStringList {"alpha", "x", "y"} << QStringList {"y", "x"}
                                             << QStringList {"y", "alpha", "x"};
    QTest::newRow("the same new entry") << xy << QStringList {"beta", "x", "y"} << QStringList {"beta", "x", "y"}
                                        << QStringList {"beta", "x", "y"};
    QTest::newRow("the other cleared it") << xy << QStringList() << QStringList {"beta", "x", "y"}
                                          << QStringList {"beta"};
    QTest::newRow("cut to the length") << QStringList {"a1", "a2", "a3"} << QStringList {"o1", "o2", "a1", "a2", "a3"}
                                       << QStringList {"n", "a1", "a2", "a3"} << QStringList {"n", "o1", "o2", "a1"};
    QTest::newRow("nothing read here") << QStringList() << QStringList {"alpha"} << QStringList {"beta", "alpha"}
                                       << QStringList {"beta", "alpha"};
}

// A history shared by two programs (two stores here): this program's new entries go on top
// of the entries the file holds when it writes, without the same text twice.
void TestSettingsStore::listsKeepTheOtherProgramsEntries()
{
    QFETCH(QStringList, read);
    QFETCH(QStringList, theirs);
    QFETCH(QStringList, saved);
    QFETCH(QStringList, expected);
    const QString app = Settings::appName();
    const QString history = QStringLiteral("Search\\SearchMRU");
    const int length = 4;
    const auto list = [&](const SettingsStore &store) {
        QStringList out;
        for (const auto &entry : store.values(app, history))
            out.append(entry.second);
        return out;
    };
    SettingsStore &mine = SettingsStore::instance();
    if (!read.isEmpty()) {
        mine.saveList(app, history, read, length);
        QVERIFY(mine.sync(app));
        mine.reload();
        QCOMPARE(list(mine), read);
    }
    SettingsStore other;
    other.remove(app, history);
    other.saveList(app, history, theirs, length);
    QVERIFY(other.sync(app));

    mine.saveList(app, history, saved, length);
    QVERIFY(mine.sync(app));
    QCOMPARE(list(mine), expected);
    QCOMPARE(list(SettingsStore()), expected);
}

// Two programs count into one file: every run of each is in it.
void TestSettingsStore::twoStoresCountTogether()
{
    const QString stats = Settings::statsAppName();
    const QString usage = QStringLiteral("Usage");
    const QString token = QStringLiteral("ccUPP");
    SettingsStore a;
    SettingsStore b;
    QCOMPARE(b.get(stats, usage, token, QStringLiteral("0")), QStringLiteral("0"));
    for (int i = 0; i < 3; ++i) {
        QVERIFY(a.increment(stats, usage, token));
        QVERIFY(a.sync(stats));
    }
    QVERIFY(b.increment(stats, usage, token));
    // The count in the file now, with this program's increase not yet written.
    QCOMPARE(b.get(stats, usage, token), QStringLiteral("4"));
    QVERIFY(b.sync(stats));
    QCOMPARE(b.get(stats, usage, token), QStringLiteral("4"));
    QCOMPARE(TestFiles::read(SettingsStore::instance().fileName(stats)), QByteArray("[Usage]\nccUPP=4\n"));
    // A count that is not a number counts from 0 again.
    QVERIFY(TestFiles::write(SettingsStore::instance().fileName(stats), "[Usage]\nccUPP=many\n"));
    QVERIFY(a.sync(stats));
    QVERIFY(!a.increment(stats, usage, token));
    QVERIFY(a.sync(stats));
    QCOMPARE(a.get(stats, usage, token), QStringLiteral("1"));
}

void TestSettingsStore::readsGiveWhatTheFileHoldsNow_data()
{
    // How the other program writes: through a store of its own (a new file renamed into
    // place), or in place (a hand edit) with a text of the same size at once; what this
    // program changed before (not written yet); the values this program reads after.
    QTest::addColumn<bool>("inPlace");
    QTest::addColumn<QString>("pendingKey");
    QTest::addColumn<QString>("expectedLangID");
    QTest::addColumn<QString>("expectedHunLocale");
    QTest::addColumn<bool>("linked"); // the settings file is a link to a file of another folder
    QTest::newRow("another store") << false << QString() << "2057" << "en-gb" << false;
    QTest::newRow("in place, same size") << true << QString() << "2057" << "en-gb" << false;
    QTest::newRow("another store, ours unwritten") << false << "LangID" << "1036" << "en-gb" << false;
    QTest::newRow("in place, ours unwritten") << true << "HunLocale" << "2057" << "fr-fr" << false;
    QTest::newRow("another store, behind a link") << false << QString() << "2057" << "en-gb" << true;
    QTest::newRow("in place, behind a link") << true << QString() << "2057" << "en-gb" << true;
}

// A running program reads what another program wrote since it last read the file, with its
// own unwritten changes over it; a window can tell that the file changed.
void TestSettingsStore::readsGiveWhatTheFileHoldsNow()
{
    QFETCH(bool, inPlace);
    QFETCH(QString, pendingKey);
    QFETCH(QString, expectedLangID);
    QFETCH(QString, expectedHunLocale);
    QFETCH(bool, linked);
    const QString app = Settings::appName();
    const QString spelling = QStringLiteral("Spelling");
    QTemporaryDir elsewhere;
    if (linked)
        QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("Murvane.ini")), iniFile()));
    QVERIFY(TestFiles::write(iniFile(), "[Spelling]\nLangID=1033\nHunLocale=en-us\nProvider=1\n"));
    SettingsStore &mine = SettingsStore::instance();
    mine.reload();
    QCOMPARE(Settings::get(spelling, QStringLiteral("LangID")), QStringLiteral("1033"));
    const quint64 readAt = mine.outsideChanges(app);
    QCOMPARE(mine.outsideChanges(app), readAt);
    if (pendingKey == QLatin1String("LangID"))
        Settings::save(spelling, pendingKey, QStringLiteral("1036"));
    else if (!pendingKey.isEmpty())
        Settings::save(spelling, pendingKey, QStringLiteral("fr-fr"));

    if (inPlace) {
        QVERIFY(TestFiles::write(iniFile(), "[Spelling]\nLangID=2057\nHunLocale=en-gb\nProvider=1\n"));
    } else {
        SettingsStore other;
        other.save(app, spelling, QStringLiteral("LangID"), QStringLiteral("2057"));
        other.save(app, spelling, QStringLiteral("HunLocale"), QStringLiteral("en-gb"));
        QVERIFY(other.sync(app));
    }
    // This program's next command.
    QCoreApplication::processEvents();
    QCOMPARE(Settings::get(spelling, QStringLiteral("LangID")), expectedLangID);
    QCOMPARE(Settings::get(spelling, QStringLiteral("HunLocale")), expectedHunLocale);
    QVERIFY(mine.outsideChanges(app) != readAt);

    // Written, this program's change goes over the other's, and the rest stays theirs.
    QVERIFY(mine.sync(app));
    const QByteArray after = TestFiles::read(iniFile());
    QVERIFY2(after.contains("LangID=" + expectedLangID.toLatin1()) && after.contains("HunLocale=" + expectedHunLocale.toLatin1()),
             after.constData());
    // The link stays a link.
    QCOMPARE(QFileInfo(iniFile()).isSymLink(), linked);
    // The other program removes the file: nothing is read from it any more.
    QVERIFY(QFile::remove(linked ? elsewhere.filePath(QStringLiteral("Murvane.ini")) : iniFile()));
    QCoreApplication::processEvents();
    QCOMPARE(Settings::get(spelling, QStringLiteral("LangID"), QStringLiteral("-1")), QStringLiteral("-1"));
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "test_settingsstore.moc"
