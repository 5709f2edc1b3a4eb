#include "core/platform/files/filestamp.h"

#include <QFile>

#include <algorithm>

#include <sys/stat.h>
#include <time.h>

namespace {

// How close to now a change time must be for a later write to share it: file systems stamp
// with a coarse clock (a few milliseconds on Linux, up to two seconds on some), so anything
// within two seconds may still be the same tick.
constexpr long long kTickNanoseconds = 2'000'000'000LL;

long long nanoseconds(long long seconds, long long nanos)
{
    return seconds * 1'000'000'000LL + nanos;
}

} // namespace

FileStamp FileStamp::of(const QString &path)
{
    return of(QFile::encodeName(path));
}

FileStamp FileStamp::of(const QByteArray &encodedPath)
{
    FileStamp stamp;
    stamp.m_known = true;
    struct stat info {};
    if (::stat(encodedPath.constData(), &info) != 0) {
        // A missing file stays missing until a write makes it, which shows.
        stamp.m_settled = true;
        return stamp;
    }
    stamp.m_exists = true;
    stamp.m_device = info.st_dev;
    stamp.m_inode = info.st_ino;
    stamp.m_size = info.st_size;
    stamp.m_modified[0] = info.st_mtim.tv_sec;
    stamp.m_modified[1] = info.st_mtim.tv_nsec;
    stamp.m_changed[0] = info.st_ctim.tv_sec;
    stamp.m_changed[1] = info.st_ctim.tv_nsec;

    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const long long latest = std::max(nanoseconds(info.st_mtim.tv_sec, info.st_mtim.tv_nsec),
                                      nanoseconds(info.st_ctim.tv_sec, info.st_ctim.tv_nsec));
    // A change time ahead of the clock (another machine's) is never settled.
    const long long age = nanoseconds(now.tv_sec, now.tv_nsec) - latest;
    stamp.m_settled = age >= kTickNanoseconds;
    return stamp;
}

bool FileStamp::operator==(const FileStamp &other) const
{
    if (!m_known || !other.m_known || m_exists != other.m_exists)
        return false;
    if (!m_exists)
        return true;
    return m_device == other.m_device && m_inode == other.m_inode && m_size == other.m_size
        && m_modified[0] == other.m_modified[0] && m_modified[1] == other.m_modified[1]
        && m_changed[0] == other.m_changed[0] && m_changed[1] == other.m_changed[1];
}
