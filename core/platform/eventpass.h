#pragma once

#include <QtGlobal>

// Which pass of the main thread's event loop is running: a number that changes each time the
// loop wakes to handle what came (a key, a click, a timer), so that work can be done once per
// event's handling rather than once per call. 0 where no pass can be told apart (no
// application or event loop yet, or another thread): there every call counts as its own pass.
namespace EventPass {

quint64 current();

} // namespace EventPass
