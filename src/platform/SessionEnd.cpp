#include "platform/SessionEnd.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <memory>

namespace platform {

namespace {

constexpr int WatchedSignals[] = {SIGTERM, SIGHUP, SIGINT};

int gPipe[2] = {-1, -1};
struct sigaction gPrevious[std::size(WatchedSignals)];
bool gHandlersInstalled = false;

void NoteSignal(int signo) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(signo);
  [[maybe_unused]] const ssize_t ignored = write(gPipe[1], &byte, 1);
  errno = saved;
}

struct TWatch {
  std::function<void(TSessionEnd)> Keep;
  std::unique_ptr<QTimer> Timer;
  std::unique_ptr<QSocketNotifier> Notifier;
  QMetaObject::Connection SaveRequest;
};

// Never destroyed: the exit of a lost display may still ask for it after the
// program's statics went.
TWatch* gWatch = nullptr;
bool gAtExitRegistered = false;

void KeepAtExit() {
  if (gWatch && gWatch->Keep) gWatch->Keep(TSessionEnd::DisplayLost);
}

// The Wayland platform ends the program without running the exit's
// functions once its connection broke; it says so first, which is the last
// moment to keep the work. Only on the main thread, which owns the work:
// when the display's reading thread says it, the main thread is given a
// moment to find the broken connection itself before the end.
constexpr unsigned long MainThreadGraceMs = 500;
QtMessageHandler gPreviousHandler = nullptr;
bool gHandlerInstalled = false;

void WatchForBrokenConnection(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QLatin1String("connection broke"))) {
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
      KeepAtExit();
    else
      QThread::msleep(MainThreadGraceMs);
  }
  if (gPreviousHandler) gPreviousHandler(type, context, message);
}

void EndBySignal(int signo) {
  if (gWatch && gWatch->Keep) gWatch->Keep(TSessionEnd::Signal);
  StopWatchingSessionEnd();
  signal(signo, SIG_DFL);
  raise(signo);
}

[[nodiscard]] bool OpenPipe() {
  if (gPipe[0] >= 0) return true;
  return pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) == 0;
}

}  // namespace

void WatchSessionEnd(int tickMs, std::function<void(TSessionEnd)> keep) {
  StopWatchingSessionEnd();
  if (!gWatch) gWatch = new TWatch;
  gWatch->Keep = std::move(keep);
  gWatch->Timer = std::make_unique<QTimer>();
  QObject::connect(gWatch->Timer.get(), &QTimer::timeout, [] {
    if (gWatch && gWatch->Keep) gWatch->Keep(TSessionEnd::Tick);
  });
  gWatch->Timer->start(tickMs);
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    gWatch->SaveRequest = QObject::connect(app, &QGuiApplication::saveStateRequest, gWatch->Timer.get(),
                                           [](QSessionManager&) { gWatch->Keep(TSessionEnd::SaveRequest); });
  if (OpenPipe()) {
    gWatch->Notifier = std::make_unique<QSocketNotifier>(gPipe[0], QSocketNotifier::Read);
    QObject::connect(gWatch->Notifier.get(), &QSocketNotifier::activated, [] {
      unsigned char byte = 0;
      if (read(gPipe[0], &byte, 1) == 1) EndBySignal(byte);
    });
    struct sigaction action{};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // A signal the program was started to ignore (nohup) stays ignored.
    for (size_t i = 0; i < std::size(WatchedSignals); ++i) {
      sigaction(WatchedSignals[i], &action, &gPrevious[i]);
      if (gPrevious[i].sa_handler == SIG_IGN) sigaction(WatchedSignals[i], &gPrevious[i], nullptr);
    }
    gHandlersInstalled = true;
  }
  if (!gAtExitRegistered) gAtExitRegistered = std::atexit(KeepAtExit) == 0;
  if (!gHandlerInstalled) {
    gPreviousHandler = qInstallMessageHandler(WatchForBrokenConnection);
    gHandlerInstalled = true;
  }
}

void StopWatchingSessionEnd() {
  if (!gWatch) return;
  if (gHandlersInstalled)
    for (size_t i = 0; i < std::size(WatchedSignals); ++i) sigaction(WatchedSignals[i], &gPrevious[i], nullptr);
  gHandlersInstalled = false;
  gWatch->Keep = nullptr;
  QObject::disconnect(gWatch->SaveRequest);
  gWatch->Notifier.reset();
  gWatch->Timer.reset();
}

}  // namespace platform
