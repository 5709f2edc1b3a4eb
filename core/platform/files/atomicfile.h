#pragma once

#include <QByteArray>
#include <QString>

// The one way the program writes a file: the new bytes replace the file only once every one
// of them reached the disk. They go to a temporary file beside it (every write checked, short
// writes continued, then its flush to the disk and its close checked), which then takes the
// file's name. On any failure the temporary file is removed, the file stays byte for byte as
// it was, and the reason comes back in words.
//
// A symbolic link is followed: the file it leads to is replaced and the link kept. An
// existing file keeps its permissions; one that cannot be written (read-only) or is not a
// plain file is not replaced. A missing folder is not made.
namespace AtomicFile {

bool replace(const QString &path, const QByteArray &bytes, QString *reason = nullptr);

} // namespace AtomicFile
