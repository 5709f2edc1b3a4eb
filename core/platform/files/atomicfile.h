#pragma once

#include <QByteArray>
#include <QString>

// The one way the program writes a file: the new bytes replace the file only once every one
// of them reached the disk. They go to a temporary file beside it (every write checked, short
// writes continued, then its flush to the disk and its close checked), which then takes the
// file's name. On any failure the temporary file is removed, the file stays byte for byte as
// it was, and the reason comes back in words.
//
// A symbolic link is followed (core/platform/files/linktarget.h): the file it leads to is
// replaced, its temporary file made in that file's folder, and the link kept. An
// existing file keeps its permissions; one that cannot be written (read-only) or is not a
// plain file is not replaced. A missing folder is not made.
//
// The temporary file is named "<file>.murvane-tmp-<random>", a name no other program gives
// its files, so that one left behind by a process killed in the middle of a write can be
// told and removed (removeLeftovers).
namespace AtomicFile {

bool replace(const QString &path, const QByteArray &bytes, QString *reason = nullptr);

// How many times this process replaced the file (path as given to replace) so far.
quint64 replacements(const QString &path);

// Removes the temporary files of writes of path that did not end, for the start of the
// program: in the folder where the file really is, only while no other process holds that
// folder's lock (every writer holds it while its temporary file exists); and, for a path that
// is a symbolic link, those named after the link in its own folder, under that folder's lock.
void removeLeftovers(const QString &path);

// Removes the temporary file of the write now running, if any: for a signal handler that
// ends the process at once (async-signal-safe).
void removeUnfinished() noexcept;

} // namespace AtomicFile
