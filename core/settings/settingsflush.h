#pragma once

#include <QString>

// Writes the settings files through to disk at the moments the user expects them saved
// (Save Changes, the Options dialog's OK, the end of the run). A file that cannot be written
// is reported in the common form, error 75, naming the file and the reason; once for each
// run of failures: a write of the file that succeeds ends it, and the next failure is
// reported again. The settings stay in memory as the user set them, so the run goes on
// unchanged, and a later write takes them. At the end of the run, each file left unwritten
// is said again.
namespace SettingsFlush {

// Whether a failure is said once for each run of failures of the file, or always (at the
// end of the run, when what could not be written is lost).
enum class Say { OncePerRun, Always };

// Writes the application's settings file ("Murvane", "Murvane-Stats"); false when it
// failed. The report names module and procedure.
bool flush(const QString &app, const QString &module, const QString &procedure, Say say = Say::OncePerRun);

// The end of the run, on every road (Copy and Close, the close box, a signal): both of the
// program's files written; each one that cannot be written is said with its reason, also
// when it was said before, since its changes are lost now.
bool flushAtEnd(const QString &module, const QString &procedure);

// Says, in the common form (error 75), that the file could not be written: "Path/File access
// error (<what> could not be saved to "<file>": <reason>)"; once until the file is written
// again (AtomicFile), or always.
void reportUnwritten(const QString &file, const QString &what, const QString &module, const QString &procedure,
                     const QString &reason = QString(), Say say = Say::OncePerRun);

} // namespace SettingsFlush
