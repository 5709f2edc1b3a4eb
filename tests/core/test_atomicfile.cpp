// The one writer of the program's files: a file is replaced only once all of its new bytes
// reached the disk, keeping its permissions and the link that leads to it; a write that
// cannot be made leaves the file as it was, nothing beside it, and says why; what a write
// cut short by a kill left is told and removed. The lock that keeps two writers of one folder
// apart.
#include "../common/fulldisk.h"
#include "../common/testfiles.h"

#include "core/platform/files/atomicfile.h"
#include "core/platform/files/folderlock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <memory>
#include <thread>

#include <sys/stat.h>

namespace {


// Makes folders ("X/") and symbolic links ("X/Murvane.ini>../Y/Murvane.ini") in root, in order.
bool makeLinks(const QString &root, const QStringList &entries)
{
    const QDir dir(root);
    for (const QString &entry : entries) {
        const qsizetype arrow = entry.indexOf(QLatin1Char('>'));
        const bool made = arrow < 0 ? dir.mkpath(entry)
                                    : QFile::link(entry.mid(arrow + 1), dir.filePath(entry.left(arrow)));
        if (!made) {
            qWarning("could not make %s", qPrintable(entry));
            return false;
        }
    }
    return true;
}

mode_t modeOf(const QString &path)
{
    struct stat s {};
    return ::stat(QFile::encodeName(path).constData(), &s) == 0 ? s.st_mode & 07777 : 0;
}

} // namespace

class TestAtomicFile : public QObject {
    Q_OBJECT
private slots:
    void init();

    void replaces_data();
    void replaces();
    void refuses_data();
    void refuses();
    void fullDisk_data();
    void fullDisk();
    void folderLock();
    void folderLockWaitsNoLongerThanItMust();
    void leftoversOfWritesCutShort();
    void aFileBehindLinksIsLockedAndWrittenWhereItIs_data();
    void aFileBehindLinksIsLockedAndWrittenWhereItIs();
    void leftoversBesideALinkAndItsFile_data();
    void leftoversBesideALinkAndItsFile();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestAtomicFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestAtomicFile::replaces_data()
{
    QTest::addColumn<QByteArray>("old"); // null: no file
    QTest::addColumn<int>("mode");       // of the old file
    QTest::addColumn<bool>("viaLink");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("a new file") << QByteArray() << 0 << false << QByteArray("new\n");
    QTest::newRow("a file, its permissions kept") << QByteArray("old") << 0640 << false << QByteArray("new\n");
    QTest::newRow("a private file stays private") << QByteArray("old") << 0600 << false << QByteArray(20000, 'x');
    QTest::newRow("emptied") << QByteArray("old") << 0644 << false << QByteArray("");
    QTest::newRow("through a link") << QByteArray("old") << 0644 << true << QByteArray("new\n");
    QTest::newRow("through a link to no file yet") << QByteArray() << 0 << true << QByteArray("new\n");
}

void TestAtomicFile::replaces()
{
    QFETCH(QByteArray, old);
    QFETCH(int, mode);
    QFETCH(bool, viaLink);
    QFETCH(QByteArray, bytes);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("real")));
    const QString target = m_dir->filePath(QStringLiteral("real/settings.ini"));
    const QString link = m_dir->filePath(QStringLiteral("settings.ini"));
    if (!old.isNull()) {
        QVERIFY(TestFiles::write(target, old));
        QVERIFY(::chmod(QFile::encodeName(target).constData(), mode_t(mode)) == 0);
    }
    if (viaLink)
        QVERIFY(QFile::link(QStringLiteral("real/settings.ini"), link));

    QString reason;
    QVERIFY2(AtomicFile::replace(viaLink ? link : target, bytes, &reason), qPrintable(reason));
    QCOMPARE(TestFiles::read(target), bytes);
    if (old.isNull()) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        QCOMPARE(modeOf(target), mode_t(0666 & ~mask));
    } else {
        QCOMPARE(modeOf(target), mode_t(mode));
    }
    QCOMPARE(QFileInfo(link).isSymLink(), viaLink);
    QCOMPARE(QDir(m_dir->filePath(QStringLiteral("real"))).entryList(QDir::Files | QDir::Hidden), QStringList {"settings.ini"});
}

void TestAtomicFile::refuses_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("a folder that is a file") << "plain file/settings.pref";
    QTest::newRow("a folder that does not exist") << "no such folder/settings.pref";
    QTest::newRow("a folder's name") << "a folder";
    QTest::newRow("a pipe") << "a pipe";
}

void TestAtomicFile::refuses()
{
    QFETCH(QString, path);
    QVERIFY(TestFiles::write(m_dir->filePath(QStringLiteral("plain file")), "x"));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("a folder")));
    QVERIFY(::mkfifo(QFile::encodeName(m_dir->filePath(QStringLiteral("a pipe"))).constData(), 0644) == 0);
    const QStringList before = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QString reason;
    QVERIFY(!AtomicFile::replace(m_dir->filePath(path), QByteArray("data"), &reason));
    QVERIFY(!reason.isEmpty());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    QCOMPARE(TestFiles::read(m_dir->filePath(QStringLiteral("plain file"))), QByteArray("x"));
}

void TestAtomicFile::fullDisk_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<qint64>("limit");
    QTest::newRow("under 16 KiB") << 10000 << qint64(4096);
    QTest::newRow("over 16 KiB") << 40000 << qint64(20000);
}

// The disk fills up while the file is written: the old one stays, nothing is left beside it,
// and the reason says how far the write came.
void TestAtomicFile::fullDisk()
{
    QFETCH(int, size);
    QFETCH(qint64, limit);
    FULL_DISK_IN_CHILD(limit);
    const QString path = m_dir->filePath(QStringLiteral("full.pref"));
    QVERIFY(TestFiles::write(path, "old contents"));
    QString reason;
    bool written = true;
    {
        FullDisk::Limit full;
        written = AtomicFile::replace(path, QByteArray(size, 'x'), &reason);
    }
    QVERIFY(!written);
    QCOMPARE(reason, QStringLiteral("only %1 of %2 bytes could be written: File too large")
                         .arg(QLocale().toString(limit), QLocale().toString(size)));
    QCOMPARE(TestFiles::read(path), QByteArray("old contents"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList {"full.pref"});
}

void TestAtomicFile::folderLock()
{
    const QString file = m_dir->filePath(QStringLiteral("Murvane.ini"));
    {
        const FolderLock first(file);
        QVERIFY(first.held());
        // Another writer of the folder waits, and after its wait does not hold it, saying why.
        const FolderLock second(m_dir->filePath(QStringLiteral("Murvane-Stats.ini")), 0);
        QVERIFY(!second.held());
        QCOMPARE(second.reason(), QStringLiteral("another program kept the folder locked"));
    }
    QVERIFY(FolderLock(file, 0).held());
    QVERIFY(!FolderLock(m_dir->filePath(QStringLiteral("no such folder/Murvane.ini")), 0).held());
    // It leaves nothing on the disk.
    QVERIFY(QDir(m_dir->path()).isEmpty());
}

// The wait for the lock ends when the holder lets go, not when its time is up; once a wait
// ran out, the next one for that folder does not wait again until the lock was had.
void TestAtomicFile::folderLockWaitsNoLongerThanItMust()
{
    const QString file = m_dir->filePath(QStringLiteral("Murvane.ini"));
    const int aMinute = 60000;
    auto holder = std::make_unique<FolderLock>(file);
    QVERIFY(holder->held());
    std::thread release([&holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        holder.reset();
    });
    QElapsedTimer waited;
    waited.start();
    const bool got = FolderLock(file, aMinute).held();
    release.join();
    QVERIFY(got);
    QVERIFY2(waited.elapsed() < aMinute / 4, qPrintable(QString::number(waited.elapsed())));

    const FolderLock keeper(file);
    QVERIFY(!FolderLock(file, 50).held());
    waited.restart();
    QVERIFY(!FolderLock(file, aMinute).held());
    QVERIFY2(waited.elapsed() < aMinute / 4, qPrintable(QString::number(waited.elapsed())));
}

// What a write cut short by a kill leaves beside the file is the write's own temporary file,
// and only those are removed: never another program's files, nor those of another file.
void TestAtomicFile::leftoversOfWritesCutShort()
{
    const QString file = m_dir->filePath(QStringLiteral("Murvane.ini"));
    QVERIFY(AtomicFile::replace(file, "[A]\nb=1\n"));
    const QStringList ours = {QStringLiteral("Murvane.ini.murvane-tmp-1a2b3c"), QStringLiteral("Murvane.ini.murvane-tmp-0")};
    const QStringList theirs = {QStringLiteral("Murvane.ini.bak"),           QStringLiteral("Murvane.ini.lock"),
                                QStringLiteral("Murvane.ini.Ab12Cd"),        QStringLiteral("Murvane.ini.murvane-tmp-"),
                                QStringLiteral("Murvane.ini.murvane-tmp-X1"), QStringLiteral("Murvane-Stats.ini.murvane-tmp-1a"),
                                QStringLiteral("Other.murvane-tmp-1a")};
    for (const QString &name : ours + theirs)
        QVERIFY(TestFiles::write(m_dir->filePath(name), "x"));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Murvane.ini.murvane-tmp-2d")));

    AtomicFile::removeLeftovers(file);
    QStringList left = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QStringList expected = theirs + QStringList {QStringLiteral("Murvane.ini"), QStringLiteral("Murvane.ini.murvane-tmp-2d")};
    left.sort();
    expected.sort();
    QCOMPARE(left, expected);
    QCOMPARE(TestFiles::read(file), QByteArray("[A]\nb=1\n"));
}

void TestAtomicFile::aFileBehindLinksIsLockedAndWrittenWhereItIs_data()
{
    // The folders and links made; the file is named X/Murvane.ini and really is
    // Y/Murvane.ini (when it exists).
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<bool>("exists");
    const QStringList folders = {"X/", "Y/", "Z/"};
    QTest::newRow("a link") << folders + QStringList {"X/Murvane.ini>%1/Y/Murvane.ini"} << true;
    QTest::newRow("a relative link") << folders + QStringList {"X/Murvane.ini>../Y/Murvane.ini"} << true;
    QTest::newRow("a link to a link") << folders + QStringList {"X/Murvane.ini>../Z/Murvane.ini", "Z/Murvane.ini>../Y/Murvane.ini"}
                                      << true;
    QTest::newRow("a link to no file yet") << folders + QStringList {"X/Murvane.ini>../Y/Murvane.ini"} << false;
    QTest::newRow("the folder is a link") << QStringList {"Y/", "X>Y"} << true;
}

// Another program that reaches the file in its real folder holds that folder's lock while it
// writes: a write through the link waits for it, and the write's temporary file is made
// there too.
void TestAtomicFile::aFileBehindLinksIsLockedAndWrittenWhereItIs()
{
    QFETCH(QStringList, links);
    QFETCH(bool, exists);
    links.replaceInStrings(QStringLiteral("%1"), m_dir->path());
    QVERIFY(makeLinks(m_dir->path(), links));
    const QString named = m_dir->filePath(QStringLiteral("X/Murvane.ini"));
    const QString real = m_dir->filePath(QStringLiteral("Y/Murvane.ini"));
    if (exists)
        QVERIFY(TestFiles::write(real, "old"));
    {
        const FolderLock other(real);
        QVERIFY(other.held());
        const FolderLock mine(named, 0);
        QVERIFY(!mine.held());
        QCOMPARE(mine.reason(), QStringLiteral("another program kept the folder locked"));
    }
    QVERIFY(FolderLock(named, 0).held());

    QString reason;
    QVERIFY2(AtomicFile::replace(named, "new", &reason), qPrintable(reason));
    QCOMPARE(TestFiles::read(real), QByteArray("new"));
    QCOMPARE(QDir(m_dir->filePath(QStringLiteral("Y"))).entryList(QDir::Files | QDir::Hidden), QStringList {"Murvane.ini"});
    QVERIFY(QFileInfo(named).isSymLink() || QFileInfo(m_dir->filePath(QStringLiteral("X"))).isSymLink());
}

void TestAtomicFile::leftoversBesideALinkAndItsFile_data()
{
    // Which folder another program writes in (holds the lock of) at the start.
    QTest::addColumn<QString>("locked");
    QTest::newRow("nobody writes") << QString();
    QTest::newRow("a write in the file's folder") << "Y";
    QTest::newRow("a write in the link's folder") << "X";
}

// What killed writes left: in the folder where the file is, and beside the link (from when
// its name was a file of its own). Each is removed only while no write of its folder runs.
void TestAtomicFile::leftoversBesideALinkAndItsFile()
{
    QFETCH(QString, locked);
    QVERIFY(makeLinks(m_dir->path(), {"X/", "Y/", "X/Murvane.ini>../Y/real.ini"}));
    const QString inReal = m_dir->filePath(QStringLiteral("Y/real.ini.murvane-tmp-1a"));
    const QString besideLink = m_dir->filePath(QStringLiteral("X/Murvane.ini.murvane-tmp-2b"));
    QVERIFY(TestFiles::write(m_dir->filePath(QStringLiteral("Y/real.ini")), "[A]\nb=1\n"));
    QVERIFY(TestFiles::write(inReal, "x"));
    QVERIFY(TestFiles::write(besideLink, "x"));
    {
        std::unique_ptr<FolderLock> writer;
        if (!locked.isEmpty())
            writer = std::make_unique<FolderLock>(m_dir->filePath(locked + QStringLiteral("/other.ini")));
        AtomicFile::removeLeftovers(m_dir->filePath(QStringLiteral("X/Murvane.ini")));
    }
    QCOMPARE(QFile::exists(inReal), locked == QLatin1String("Y"));
    QCOMPARE(QFile::exists(besideLink), locked == QLatin1String("X"));
    QCOMPARE(TestFiles::read(m_dir->filePath(QStringLiteral("X/Murvane.ini"))), QByteArray("[A]\nb=1\n"));
}

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "test_atomicfile.moc"
