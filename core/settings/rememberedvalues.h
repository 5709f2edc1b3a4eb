#pragma once

#include <QString>

// The remembered values of the program's windows, read from the "Murvane" settings with a
// default. A value meant as a number or a truth value that does not convert, or lies outside
// the range its control allows, is reported once per run in the common form (the window as
// module, "Form_Load" as procedure, naming the value) and its default is used, so a
// hand-edited settings file never keeps a window from loading.
namespace RememberedValues {

// The text as stored, or the default when the value is missing.
QString text(const QString &section, const QString &key, const QString &defaultValue);

// A whole number converted strictly (halves to even), within low..high.
qint32 number(const QString &window, const QString &section, const QString &key, qint32 defaultValue,
              qint32 low, qint32 high);

// "True"/"False" in any case, or a number (0 is false).
bool boolean(const QString &window, const QString &section, const QString &key, bool defaultValue);

// Reports a stored value that cannot be used (once per section, key and value in a run).
void reportUnusable(const QString &window, const QString &section, const QString &key, const QString &stored,
                    const QString &defaultText, int number);
// The same from another procedure than a window's load handler (the start procedure reads
// preferences that the Options dialog also loads: whichever reads first reports).
void reportUnusable(const QString &module, const QString &procedure, const QString &section, const QString &key,
                    const QString &stored, const QString &defaultText, int number);

// Reports an error in the common form, once a run for the key (say, a stored value and
// what is wrong with it): later reports under the same key are dropped.
void reportOnce(const QString &key, const QString &module, const QString &procedure, const QString &description,
                int number);

// Records the key as reported; false when it was reported before in this run (the caller
// then stays silent).
bool firstReport(const QString &key);

// Forgets which values were reported (tests).
void resetReported();

} // namespace RememberedValues
