#pragma once
// Inside the platform layer only: the abort keys on Wayland.
//
// A Wayland client cannot ask for the state of the keyboard; it learns keys
// and buttons only as events for its own windows. The program keeps a
// keyboard and a pointer of its own on a queue of its own, which it reads
// whenever it is asked, so that the events of every other object, Qt's
// included, stay queued: nothing else runs meanwhile.

class QObject;

namespace platform {

// On Wayland, from the application object's start: follows Escape and the
// right button until StopWaylandInput. owner: the lifetime of the hook that
// keeps the queue short while the program waits for the user.
void StartWaylandInput(QObject* owner);
void StopWaylandInput();

// True while Escape or the right mouse button is held down on one of the
// program's windows; false when not on Wayland.
bool WaylandAbortKeysHeld();
// True while Escape alone is held down there.
bool WaylandEscapeHeld();

}  // namespace platform
