#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// What the file system tells of a file without reading it: which file the name leads to (its
// device and inode, after symbolic links), its size and when it was last changed. A file that
// another program writes shows another stamp: a write that replaces the file makes a new inode,
// a write in place a new size or change time. Only a write in place of the same size within
// one tick of the file system's clock keeps the stamp; a stamp taken while its change times are
// that close to now is therefore not trusted (settled() is false), and the file must be read to
// know.
class FileStamp {
public:
    // No file seen yet: equal to no stamp of a file.
    FileStamp() = default;
    // The file's stamp now; a file that is missing or cannot be asked about has the stamp of
    // a missing file.
    static FileStamp of(const QString &path);
    // The same for a path in the file system's encoding (QFile::encodeName).
    static FileStamp of(const QByteArray &encodedPath);

    bool exists() const { return m_exists; }
    // Whether a change since this stamp was taken is sure to show in a stamp taken later.
    bool settled() const { return m_settled; }

    bool operator==(const FileStamp &other) const;
    bool operator!=(const FileStamp &other) const { return !(*this == other); }

private:
    bool m_known = false;
    bool m_exists = false;
    bool m_settled = false;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    off_t m_size = 0;
    long long m_modified[2] = {0, 0};
    long long m_changed[2] = {0, 0};
};
