#include "platform/qt/KeysInTransit.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <xcb/xcb.h>

#include <array>
#include <cstring>
#include <deque>

#include "platform/qt/QtBridge.h"
#include "platform/qt/WindowSystem.h"

namespace platform {

namespace {

constexpr uint8_t kSentByClient = 0x80;  // the X server's mark on a sent event
constexpr int kLongestWaitMs = 1000;

using TKeyEvent = std::array<char, sizeof(xcb_key_press_event_t)>;

// Whether a key typed now would miss the window meant for it: a dialog or
// box is open that has not got the focus yet, is about to open or has just
// closed (its modal loop not yet over), or the window that had the focus has
// gone from the screen.
bool KeyboardInTransit() {
  const QWindow* focus = QGuiApplication::focusWindow();
  const QWindow* modal = QGuiApplication::modalWindow();
  if (modal && modal->isVisible()) return focus != modal;
  return InModal() || !focus || !focus->isVisible();
}

class TKeysInTransit : public QObject, public QAbstractNativeEventFilter {
 public:
  TKeysInTransit(QObject* owner, xcb_connection_t* connection) : QObject(owner), Connection(connection) {
    Deadline.setSingleShot(true);
    Deadline.setInterval(kLongestWaitMs);
    connect(&Deadline, &QTimer::timeout, this, &TKeysInTransit::GiveUp);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &TKeysInTransit::FocusChanged);
  }

  void ReleaseHeld() {
    if (!Held.empty() && !KeyboardInTransit()) SendHeld();
  }

  void HoldKeyboard(xcb_window_t window) {
    const xcb_grab_keyboard_cookie_t cookie =
        xcb_grab_keyboard(Connection, 1, window, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    xcb_discard_reply(Connection, cookie.sequence);
    Grabbed = true;
    Deadline.start();
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const uint8_t kind = event->response_type & ~kSentByClient;
    if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
    const bool sentAgain = event->response_type & kSentByClient;
    if (sentAgain && InFlight > 0) --InFlight;
    const bool inTransit = KeyboardInTransit();
    if (sentAgain ? !inTransit : InFlight == 0 && Held.empty() && !inTransit) return false;
    // A key sent again is older than every key held meanwhile: it waits
    // before them, when one of the keys before it opened a dialog.
    TKeyEvent copy;
    std::memcpy(copy.data(), message, copy.size());
    if (sentAgain) Held.insert(Held.begin() + static_cast<std::ptrdiff_t>(HeldAgain++), copy);
    else Held.push_back(copy);
    if (!inTransit) SendHeld();
    else if (!Deadline.isActive()) Deadline.start();
    return true;
  }

 private:
  void FocusChanged() {
    if (KeyboardInTransit()) return;
    LetKeyboardGo();
    if (!Held.empty()) SendHeld();
  }

  void LetKeyboardGo() {
    if (!Grabbed) return;
    Grabbed = false;
    xcb_ungrab_keyboard(Connection, XCB_CURRENT_TIME);
    xcb_flush(Connection);
  }

  // To the window that has the focus now; Qt gives a sent key the modifiers
  // it carries, not those held at the moment.
  void SendHeld() {
    QWindow* focus = QGuiApplication::focusWindow();
    if (!focus) {
      Held.clear();
      HeldAgain = 0;
      return;
    }
    const auto window = static_cast<xcb_window_t>(focus->winId());
    for (TKeyEvent& held : Held) {
      auto* key = reinterpret_cast<xcb_key_press_event_t*>(held.data());
      key->event = window;
      key->child = XCB_NONE;
      xcb_send_event(Connection, 0, window, XCB_EVENT_MASK_NO_EVENT, held.data());
      ++InFlight;
    }
    Held.clear();
    HeldAgain = 0;
    xcb_flush(Connection);
    Deadline.start();
  }

  void GiveUp() {
    LetKeyboardGo();
    InFlight = 0;
    if (!Held.empty()) SendHeld();
  }

  xcb_connection_t* Connection;
  std::deque<TKeyEvent> Held;
  size_t HeldAgain = 0;  // at the front of Held: keys that came back to wait again
  int InFlight = 0;      // sent again, not yet back
  bool Grabbed = false;
  QTimer Deadline;
};

QPointer<TKeysInTransit> gFilter;

}  // namespace

void StartKeysInTransit(QObject* owner) {
  xcb_connection_t* connection = X11Connection();
  if (!connection || gFilter) return;
  gFilter = new TKeysInTransit(owner, connection);
  qGuiApp->installNativeEventFilter(gFilter);
  // Each key goes through before the next is looked at: a key that opens a
  // dialog has opened it when the key behind it is weighed.
  QWindowSystemInterface::setSynchronousWindowSystemEvents(true);
}

void StopKeysInTransit() {
  if (!gFilter) return;
  QWindowSystemInterface::setSynchronousWindowSystemEvents(false);
  if (qGuiApp) qGuiApp->removeNativeEventFilter(gFilter);
  delete gFilter.data();
}

void HandKeyboardBack(QWidget* closing) {
  xcb_connection_t* connection = X11Connection();
  if (!connection || !closing || !closing->windowHandle()) return;
  if (QGuiApplication::focusWindow() != closing->windowHandle()) return;
  QWidget* owner = closing->parentWidget() ? closing->parentWidget()->window() : nullptr;
  if (!owner || !owner->isVisible() || owner->isMinimized()) return;
  const auto window = static_cast<xcb_window_t>(owner->winId());
  xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
  // The window manager may pass the focus round its own windows first; held
  // by the program meanwhile, the keyboard reaches it all the same.
  if (gFilter) gFilter->HoldKeyboard(window);
  xcb_flush(connection);
}

void ReleaseHeldKeys() {
  if (gFilter) gFilter->ReleaseHeld();
}

}  // namespace platform
