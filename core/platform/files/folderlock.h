#pragma once

#include <QString>

// While one lives, another process of the program's that takes a FolderLock for a file of the
// same folder waits: a file read, changed and written back (AtomicFile) keeps what the other
// wrote meanwhile. An advisory lock on the folder itself, so it takes no room on a disk that
// may be full, and it ends with the process. Where the folder cannot be locked, or another
// holds the lock longer than the wait, it goes on without.
class FolderLock {
public:
    explicit FolderLock(const QString &file, int waitMs = 5000);
    ~FolderLock();
    bool held() const { return m_fd >= 0; }
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

private:
    int m_fd = -1;
};
