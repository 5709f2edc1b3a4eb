#pragma once

#include <QString>

// Writes the settings files through to disk at the moments the user expects them saved
// (Save Changes, the Options dialog's OK, the end of the run). A file that cannot be written
// is reported once a run in the common form, error 75, naming the file; the settings stay in
// memory as the user set them, so the run goes on unchanged, and a later write takes them.
namespace SettingsFlush {

// Writes the application's settings file ("Murvane", "Murvane-Stats"); false when it
// failed. The report names module and procedure.
bool flush(const QString &app, const QString &module, const QString &procedure);

// Both of the program's files.
bool flushAll(const QString &module, const QString &procedure);

// Says once a run for each file, in the common form (error 75), that it could not be written:
// "Path/File access error (<what> could not be saved to "<file>")".
void reportUnwritten(const QString &file, const QString &what, const QString &module, const QString &procedure);

} // namespace SettingsFlush
