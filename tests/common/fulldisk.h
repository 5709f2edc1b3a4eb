#pragma once

#include "core/platform/settings/settingsstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

// A disk that fills up while a file is written, without filling a disk: a test function runs
// again in a child process of the test program, whose files stop growing at a limit once
// the test sets it (the file size limit of the process, with SIGXFSZ ignored, so that a
// write past it fails as on a full disk). The limit stays in the child.
//
//     QFETCH(qint64, limit);
//     FULL_DISK_IN_CHILD(limit);
//     ... what the test needs on disk ...
//     { FullDisk::Limit full; ...the write that fails... }
namespace FullDisk {

inline constexpr char kLimitVariable[] = "MURVANE_TEST_FILE_SIZE_LIMIT";

// Whether this process is the child that runs the test with the limit.
inline bool inChild()
{
    return qEnvironmentVariableIsSet(kLimitVariable);
}

// Runs the current test function and data row in a child; true when it passed there. The
// child's output is shown when it did not.
inline bool runInChild(qint64 limit)
{
    QString test = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        test += QLatin1Char(':') + QString::fromLocal8Bit(QTest::currentDataTag());
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kLimitVariable), QString::number(limit));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {test});
    if (!child.waitForFinished(240000)) {
        child.kill();
        child.waitForFinished();
    }
    const bool passed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    if (!passed)
        qWarning("%s in a child process:\n%s", qPrintable(test), child.readAll().constData());
    return passed;
}

// While one lives (in the child), no file of the process grows past the limit.
class Limit {
public:
    Limit()
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = rlim_t(qEnvironmentVariableIntValue(kLimitVariable));
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~Limit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }
    Limit(const Limit &) = delete;
    Limit &operator=(const Limit &) = delete;

private:
    rlimit m_old {};
    void (*m_handler)(int) = nullptr;
};

// Murvane.ini as a user's grows: PowerButtons 4 onwards with 150 actions each (one about
// 11 KB, under Qt's 16 KiB write buffer; two about 22 KB, over it), then [Preferences].
inline void fillSettings(int buttons)
{
    SettingsStore &store = SettingsStore::instance();
    const QString app = Settings::appName();
    for (int n = 4; n < 4 + buttons; ++n) {
        const QString button = QStringLiteral("PowerButtons\\Button %1").arg(n);
        store.save(app, button, QStringLiteral("Name"), QStringLiteral("Long"));
        for (int i = 1; i <= 150; ++i) {
            const QString action = button + QStringLiteral("\\%1").arg(i);
            store.save(app, action, QStringLiteral("Token"), QStringLiteral("foIND"));
            store.save(app, action, QStringLiteral("Details"), QString());
            store.save(app, action, QStringLiteral("DlgOption"), QStringLiteral("0"));
        }
    }
    store.save(app, QStringLiteral("Preferences"), QStringLiteral("Sounds"), QStringLiteral("1"));
    store.save(app, QStringLiteral("Preferences"), QStringLiteral("Wordwrap"), QStringLiteral("0"));
}

// The reports among texts (message boxes) that say, in the error 75 form, that the file
// could not be written.
inline QStringList reportsOf(const QStringList &texts, const QString &file)
{
    QStringList reports;
    for (const QString &text : texts) {
        if (text.contains(QStringLiteral("Path/File access error")) && text.contains(QStringLiteral("(error 75)"))
            && text.contains(QDir::toNativeSeparators(file)))
            reports.append(text);
    }
    return reports;
}

} // namespace FullDisk

// In the test process: runs the test function in a child with the limit, and returns. In
// the child: goes on.
#define FULL_DISK_IN_CHILD(limit)                                                                        \
    do {                                                                                                 \
        if (!FullDisk::inChild()) {                                                                      \
            QVERIFY(FullDisk::runInChild(limit));                                                        \
            return;                                                                                      \
        }                                                                                                \
    } while (false)
