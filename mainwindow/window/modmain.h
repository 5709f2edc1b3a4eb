#pragma once

#include <QDateTime>
#include <QString>

// The program's start and end. It lives with the main window (not in core) because it
// loads and shows that window and fills it: the call goes from the top library down.
namespace modMain {

// Start-up, the main window shown until the program hides it, shut-down. Returns the exit
// code: 0, or 1 when the start-up failed (the failure has been reported). Meanwhile SIGTERM,
// SIGHUP and SIGINT run the shut-down (every window unloads, both files are written) and end
// the process by the signal.
int Main();

// The pieces of Main, in their order.
// Steps 1 to 14: services, globals, preferences, catalogue, PowerButtons, tips, fonts,
// usage counters, clipboard text, PowerButton faces, first undo entry. False when an error
// stopped it (reported with "modMain"/"Main"); the windows are then still loaded.
// windowFirst (the program's own start): the Options dialog takes the font choice, and the
// usage counters are written through, as soon as the window has been painted; otherwise
// (tests, no window shown) the dialog is loaded at once.
bool StartUp(bool windowFirst = false);
// Step 15: shows the main window and waits until the program hides it.
void ShowModal();
// The weekly updater start, then every loaded window unloads.
void ShutDown();

// After an import has written the settings store: the eight PowerButtons are read again
// and repainted, the display fonts, the font in use (on the Options dialog too), sounds and
// word wrap are taken from the store (the domain list comes with the Options dialog's own
// reload). The main window registers it with SettingsReload.
void ReloadSettings();

// The value of the key in "Preferences" when it is present and not empty, else the default.
QString GetPref(const QString &key, const QString &defaultValue);

// The form of the dates of the usage-counter area.
QString dateFormat();
// A date of the usage-counter area (also ISO forms and a date alone); invalid when the
// text is not a date.
QDateTime readDate(const QString &text);

} // namespace modMain
