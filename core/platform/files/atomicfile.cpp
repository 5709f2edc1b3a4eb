#include "core/platform/files/atomicfile.h"

#include "core/platform/files/folderlock.h"
#include "core/platform/files/linktarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicFile {

namespace {

// What a temporary file's name adds to the target's.
constexpr char kTemporaryMark[] = ".murvane-tmp-";

// The temporary file of the write now running, for removeUnfinished: the name is complete
// whenever the flag is set.
char gUnfinished[PATH_MAX + 1];
volatile std::sig_atomic_t gHasUnfinished = 0;

void noteUnfinished(const QByteArray &name)
{
    gHasUnfinished = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (name.size() > PATH_MAX)
        return;
    std::memcpy(gUnfinished, name.constData(), size_t(name.size()) + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    gHasUnfinished = 1;
}

void forgetUnfinished()
{
    gHasUnfinished = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

QHash<QString, quint64> &replaced()
{
    static QHash<QString, quint64> counts;
    return counts;
}

// Opens a new file of a name not taken, beside the target: "<name>.murvane-tmp-<random>".
// Created with the permissions the process gives new files; -1 with errno set when it cannot
// be made.
int createTemporary(const QByteArray &target, QByteArray &name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + kTemporaryMark + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Removes the temporary files of the writes of the file "file" of folder that did not end.
void removeTemporaries(const QString &folderPath, const QString &file)
{
    const QString mark = file + QLatin1String(kTemporaryMark);
    const QDir folder(folderPath);
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        if (!name.startsWith(mark))
            continue;
        const QStringView random = QStringView(name).sliced(mark.size());
        const bool ours = !random.isEmpty() && std::all_of(random.begin(), random.end(), [](QChar c) {
            return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z');
        });
        struct stat info {};
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        if (ours && ::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode))
            ::unlink(path.constData());
    }
}

bool writeAll(int fd, const QByteArray &bytes, QString &reason)
{
    const char *data = bytes.constData();
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, data + done, size_t(std::min<qint64>(bytes.size() - done, 1 << 30)));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        const QString why = n < 0 ? qt_error_string(errno) : QStringLiteral("nothing more could be written");
        reason = done == 0 ? why
                           : QStringLiteral("only %1 of %2 bytes could be written: %3")
                                 .arg(QLocale().toString(done), QLocale().toString(qint64(bytes.size())), why);
        return false;
    }
    return true;
}

} // namespace

bool replace(const QString &path, const QByteArray &bytes, QString *reason)
{
    QString why;
    const auto fail = [&](const QString &text) {
        if (reason)
            *reason = text;
        return false;
    };

    const QByteArray target = QFile::encodeName(LinkTarget::finalPath(path));
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return fail(QStringLiteral("it is a folder"));
    if (exists && !S_ISREG(old.st_mode))
        return fail(QStringLiteral("it is not a plain file"));
    if (exists && ::access(target.constData(), W_OK) != 0)
        return fail(qt_error_string(errno));

    QByteArray temporary;
    int fd = createTemporary(target, temporary);
    if (fd < 0)
        return fail(qt_error_string(errno));
    noteUnfinished(temporary);

    bool ok = !exists || ::fchmod(fd, old.st_mode & 07777) == 0;
    if (!ok)
        why = qt_error_string(errno);
    ok = ok && writeAll(fd, bytes, why);
    if (ok) {
        int synced = 0;
        do
            synced = ::fsync(fd);
        while (synced != 0 && errno == EINTR);
        if (synced != 0) {
            why = qt_error_string(errno);
            ok = false;
        }
    }
    // Linux releases the descriptor even when close fails; an interrupted close after the
    // flush to the disk has lost nothing.
    if (::close(fd) != 0 && errno != EINTR && ok) {
        why = qt_error_string(errno);
        ok = false;
    }
    forgetUnfinished();
    if (ok && ::rename(temporary.constData(), target.constData()) != 0) {
        why = qt_error_string(errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.constData());
        return fail(why);
    }
    ++replaced()[path];
    return true;
}

quint64 replacements(const QString &path)
{
    return replaced().value(path);
}

void removeLeftovers(const QString &path)
{
    // A write in progress holds its folder's lock: only when nobody does are the temporary
    // files there left over.
    const QFileInfo target(LinkTarget::finalPath(path));
    if (const FolderLock lock(path, 0); lock.held())
        removeTemporaries(target.absolutePath(), target.fileName());
    // Beside a link, under the lock of the link's own folder: what writes left when its name
    // was a file of its own.
    const QFileInfo named(path);
    if (named.isSymLink()) {
        if (const FolderLock lock(path, 0, FolderLock::Where::NamedFolder); lock.held())
            removeTemporaries(named.absolutePath(), named.fileName());
    }
}

void removeUnfinished() noexcept
{
    if (gHasUnfinished)
        ::unlink(gUnfinished);
}

} // namespace AtomicFile
