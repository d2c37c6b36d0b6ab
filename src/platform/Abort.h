#pragma once
// The user's way to stop a long operation: Escape or the right mouse button
// held down at the moment of the call. It reads the device state directly and
// takes no message from the queue, so no command can run meanwhile.
bool AbortRequested();
