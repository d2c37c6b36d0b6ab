/*
 * Picks Qt's platform by trying a real connection to each display server and closing it again.
 */
#include "platform/qt/WindowSystem.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

#include "platform/qt/WaylandLibrary.h"

namespace platform {

namespace {

bool XServerAnswers() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return false;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  // xcb_connect gives a connection object even on failure, so the error is asked for, and the
  // object is freed either way.
  const bool answers = !xcb_connection_has_error(connection);
  xcb_disconnect(connection);
  return answers;
}

bool WaylandAnswers() {
  // A socket handed down by the compositor serves one connection only: the
  // window system's own.
  if (std::getenv("WAYLAND_SOCKET")) return true;
  const TWaylandLibrary* wl = WaylandLibrary();
  wl_display* display = wl ? wl->wl_display_connect(nullptr) : nullptr;
  if (!display) return false;
  wl->wl_display_disconnect(display);
  return true;
}

}  // namespace

// X is tried first, so a Wayland session that also offers an X server runs the program on X. Qt
// reads the variable when its application object is made.
void ChooseWindowSystem() {
  if (std::getenv("QT_QPA_PLATFORM")) return;
  if (XServerAnswers()) setenv("QT_QPA_PLATFORM", "xcb", 1);
  else if (WaylandAnswers()) setenv("QT_QPA_PLATFORM", "wayland", 1);
}

xcb_connection_t* X11Connection() {
  if (!qGuiApp) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

}  // namespace platform
