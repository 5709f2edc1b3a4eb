#include "core/platform/files/folderlock.h"

#include "core/platform/files/linktarget.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Folders whose last wait ran out.
QSet<QByteArray> &givenUp()
{
    static QSet<QByteArray> folders;
    return folders;
}

// One try; false with errno set.
bool tryLock(int fd)
{
    int result = 0;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

// Waits until a descriptor of the folder is closed (the holder letting go, or its process
// ending), or a short while at most: the lock is tried again then.
void waitForAClose(int watch, const QDeadlineTimer &deadline)
{
    const int slice = 100;
    const int ms = int(qMin<qint64>(deadline.remainingTime(), slice));
    if (watch < 0) {
        ::usleep(useconds_t(qMin(ms, 5)) * 1000);
        return;
    }
    pollfd p {watch, POLLIN, 0};
    if (::poll(&p, 1, ms) > 0) {
        char events[4096];
        while (::read(watch, events, sizeof events) > 0) {
        }
    }
}

} // namespace

FolderLock::FolderLock(const QString &file, int waitMs, Where where)
{
    const QString named = where == Where::RealFolder ? LinkTarget::finalPath(file) : file;
    const QByteArray folder = QFile::encodeName(QFileInfo(named).absolutePath());
    m_fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0) {
        m_reason = qt_error_string(errno);
        return;
    }
    bool locked = tryLock(m_fd);
    int error = errno;
    if (!locked && error == EWOULDBLOCK && waitMs > 0 && !givenUp().contains(folder)) {
        const QDeadlineTimer deadline(waitMs);
        // Watched before the next try, so that a release between the two is not missed.
        int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (watch >= 0 && ::inotify_add_watch(watch, folder.constData(), IN_CLOSE_NOWRITE | IN_CLOSE_WRITE) < 0) {
            ::close(watch);
            watch = -1;
        }
        while (!(locked = tryLock(m_fd)) && (error = errno) == EWOULDBLOCK && !deadline.hasExpired())
            waitForAClose(watch, deadline);
        if (watch >= 0)
            ::close(watch);
        if (!locked && error == EWOULDBLOCK)
            givenUp().insert(folder);
    }
    if (locked) {
        givenUp().remove(folder);
        return;
    }
    m_reason = error == EWOULDBLOCK ? QStringLiteral("another program kept the folder locked") : qt_error_string(error);
    ::close(m_fd);
    m_fd = -1;
}

FolderLock::~FolderLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}
