#pragma once

#include <QString>

// While one lives, another process of the program's that takes a FolderLock for a file of the
// same folder waits: a file read, changed and written back (AtomicFile) keeps what the other
// wrote meanwhile. An advisory lock on the folder itself, so it takes no room on a disk that
// may be full, and it ends with the process (or when its descriptor closes).
//
// The wait ends as soon as the other lets go (it wakes when a descriptor of the folder is
// closed), and at the latest after waitMs. When the lock could not be had, held() is false
// and reason() says why; the caller then does not write. Once a wait for a folder ran out,
// the next ones for it try once without waiting, until the lock is had again: a process that
// keeps it does not make every write of the program wait in turn.
//
// The folder is the one where the file really is: a file reached through symbolic links is
// locked in the folder of the file they lead to (core/platform/files/linktarget.h), where its
// writes are made, so that programs reaching one file through different folders take turns.
// Where::NamedFolder locks the folder the path names instead (a link's own folder).
class FolderLock {
public:
    enum class Where { RealFolder, NamedFolder };
    explicit FolderLock(const QString &file, int waitMs = 5000, Where where = Where::RealFolder);
    ~FolderLock();
    bool held() const { return m_fd >= 0; }
    QString reason() const { return m_reason; }
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

private:
    int m_fd = -1;
    QString m_reason;
};
