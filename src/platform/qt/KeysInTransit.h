#pragma once
// Inside the platform layer only: keys typed while the keyboard moves from
// one of the program's windows to another, on X.
//
// A key goes to the window that has the X server's keyboard focus. When a
// dialog or box opens, the window manager gives it the focus a moment
// later; keys typed meanwhile would reach the owner, which the dialog
// blocks, and be lost. When one closes, keys typed behind the closing key
// would reach the closed window. Such keys are held, in their order, until
// the window meant for them has the focus, and then sent there again as the
// X server's own events, which Qt takes in their turn; every key that comes
// in the meantime waits behind them. Keys that find no window within a
// second go where the focus is then, as they did before. Each key is taken
// through Qt before the next is weighed (the window system's events are
// delivered as they come, not queued), so that a key that opens a dialog has
// opened it when the key behind it arrives.

class QObject;
class QWidget;

namespace platform {

// From the application object's start; owner: the lifetime of the filter.
void StartKeysInTransit(QObject* owner);
void StopKeysInTransit();

// Before a dialog or box that has the keyboard leaves the screen: the keyboard
// goes to the window it belongs to at once. Between its going and the window
// manager's choice of another window, keys would reach no window at all.
void HandKeyboardBack(QWidget* closing);

// After the last modal loop has ended: the keys held for the window that is
// active again go there.
void ReleaseHeldKeys();

}  // namespace platform
