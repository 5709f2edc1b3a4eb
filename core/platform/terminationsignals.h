#pragma once

#include <functional>

// The signals that end the program from outside: SIGTERM (a logout, a system shut-down,
// kill), SIGHUP (the terminal or the session went away) and SIGINT (Ctrl+C). They arrive as
// a call on the Qt event loop: the handler only writes the signal's number to a socket pair,
// and a QSocketNotifier on its other end makes the call, from whichever event loop runs
// then (a modal dialog's or a message box's too).
namespace TerminationSignals {

// Catches the three signals until restoreDefaults(); onSignal runs on the event loop with
// the signal's number, once. A second signal ends the process at once, as its default action
// does, wherever the program is then (handing the first over, or waiting for a lock or a
// disk), and removes the temporary file of a write it cuts short (AtomicFile). Needs the
// application object. When the socket pair cannot be made, the signals keep their default
// action.
void install(std::function<void(int signal)> onSignal);

// Gives the three signals their default action back. A signal that was caught and not yet
// handed to onSignal ends the process now (endBy).
void restoreDefaults();

// Ends the process as the signal's default action does, so that the parent (a shell, the
// session) sees it ended by that signal.
[[noreturn]] void endBy(int signal);

} // namespace TerminationSignals
