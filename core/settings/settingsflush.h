#pragma once

#include <QString>

// Writes the settings files through to disk at the moments the user expects them saved
// (Save Changes, the Options dialog's OK, the end of the run). A file that cannot be written
// is reported in the common form, error 75, naming the file and the reason; once for each
// run of failures: a write of the file that succeeds ends it, and the next failure is
// reported again. The settings stay in memory as the user set them, so the run goes on
// unchanged, and a later write takes them.
namespace SettingsFlush {

// Writes the application's settings file ("Murvane", "Murvane-Stats"); false when it
// failed. The report names module and procedure.
bool flush(const QString &app, const QString &module, const QString &procedure);

// Both of the program's files.
bool flushAll(const QString &module, const QString &procedure);

// Says, in the common form (error 75), that the file could not be written: "Path/File access
// error (<what> could not be saved to "<file>": <reason>)"; once until the file is written
// again (AtomicFile).
void reportUnwritten(const QString &file, const QString &what, const QString &module, const QString &procedure,
                     const QString &reason = QString());

} // namespace SettingsFlush
