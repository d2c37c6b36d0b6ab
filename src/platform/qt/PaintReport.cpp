#include "platform/qt/PaintReport.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace platform {

namespace {

int ReportDescriptor() {
  static const int fd = [] {
    const char* value = std::getenv("ZETTLBOX_PAINT_REPORT");
    if (value == nullptr || *value == '\0') return -1;
    char* end = nullptr;
    const long n = std::strtol(value, &end, 10);
    return *end == '\0' && n >= 0 ? static_cast<int>(n) : -1;
  }();
  return fd;
}

void WriteLine(int fd, const char* what, const QWidget* window) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
  const std::string title = window ? window->windowTitle().toStdString() : std::string();
  const std::string line = std::to_string(ns) + ' ' + what + ' ' + title + '\n';
  if (write(fd, line.data(), line.size()) < 0) return;  // nobody listens any more
}

// A round trip to the X server: everything sent before, the drawing of the
// flushed backing store among it, has been carried out when it returns.
void WaitForDisplay() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return;
  free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace

void ReportPainted(QWidget* window) {
  const int fd = ReportDescriptor();
  if (fd < 0 || !window || window->property("zbPaintReported").toBool()) return;
  window->setProperty("zbPaintReported", true);
  // Queued: the paint that calls this is flushed to the display first.
  QPointer<QWidget> painted = window;
  QTimer::singleShot(0, qGuiApp, [painted, fd] {
    WaitForDisplay();
    WriteLine(fd, "painted", painted);
  });
}

void ReportClosed(QWidget* window) {
  const int fd = ReportDescriptor();
  if (fd >= 0) WriteLine(fd, "closed", window);
}

}  // namespace platform
