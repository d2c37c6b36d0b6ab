#pragma once
// A FIFO for tests of readers that must never wait on one. Should a reader
// open it and wait for a writer all the same, the guard comes as the writer
// after a few seconds, so that the test fails instead of hanging.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class TFifoGuard {
 public:
  explicit TFifoGuard(std::string path) : Path(std::move(path)) {
    Made = mkfifo(Path.c_str(), 0600) == 0;
    if (Made) Rescuer = std::thread([this] { Watch(); });
  }
  ~TFifoGuard() {
    {
      std::lock_guard<std::mutex> lock(Mutex);
      Done = true;
    }
    Wake.notify_all();
    if (Rescuer.joinable()) Rescuer.join();
    if (Made) unlink(Path.c_str());
  }
  TFifoGuard(const TFifoGuard&) = delete;
  TFifoGuard& operator=(const TFifoGuard&) = delete;

  bool Made = false;
  // True when a reader had to be freed: it waited on the FIFO.
  bool Rescued() {
    std::lock_guard<std::mutex> lock(Mutex);
    return HadToRescue;
  }

 private:
  void Watch() {
    std::unique_lock<std::mutex> lock(Mutex);
    while (!Done) {
      if (Wake.wait_for(lock, std::chrono::seconds(3), [this] { return Done; })) return;
      // Succeeds only while a reader holds the FIFO open, and frees it.
      const int fd = open(Path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        HadToRescue = true;
        close(fd);
      }
    }
  }

  std::string Path;
  std::thread Rescuer;
  std::mutex Mutex;
  std::condition_variable Wake;
  bool Done = false;
  bool HadToRescue = false;
};
