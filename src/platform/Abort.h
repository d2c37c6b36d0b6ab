#pragma once

namespace platform {

// The user's way to stop a long operation: Escape or the right mouse button
// held down at the moment of the call. It reads the device state directly and
// takes no message from the queue, so no command can run meanwhile.
bool AbortRequested();

// Whether the Escape key is held down now (never under the offscreen
// platform): a message box that comes while it is must not take the held key
// for its answer.
bool EscapeKeyHeld();

}  // namespace platform
