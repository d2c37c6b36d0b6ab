#pragma once
// The moments the program must keep its unsaved work at once, because it is
// about to end without its exit dialog: a termination signal (SIGTERM,
// SIGHUP, SIGINT), the loss of the connection to the display, and the session
// manager's request to save the state; and a steady tick from the message
// loop, so that the work is kept soon after each change as well.

#include <functional>

enum class TSessionEnd { Tick, Signal, DisplayLost, SaveRequest };

namespace platform {

// keep runs in the message loop, also inside modal loops, every tickMs and on
// each of the moments above; it must open no window. After a signal the
// program then ends as that signal ends it. A lost display ends the program
// from inside the window system: keep then runs there, where it may read
// what the windows hold but must ask the display nothing. A second call
// replaces the first.
//
// The signal handler only writes the signal's number into a pipe that the
// message loop watches, which is all a handler may safely do.
void WatchSessionEnd(int tickMs, std::function<void(TSessionEnd)> keep);
// Ends the watch: the signals have their default effect again.
void StopWatchingSessionEnd();

}  // namespace platform
