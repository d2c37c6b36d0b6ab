#pragma once
// A print scheduler that takes every connection and never answers: the
// socket listens, nobody reads. Removed with the object.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <string>

class TSilentScheduler {
 public:
  explicit TSilentScheduler(const std::string& path) : Path(path) {
    Socket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    Listening = Socket >= 0 && bind(Socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                listen(Socket, 8) == 0;
  }
  ~TSilentScheduler() {
    if (Socket >= 0) close(Socket);
    std::error_code error;
    std::filesystem::remove(Path, error);
  }
  TSilentScheduler(const TSilentScheduler&) = delete;
  TSilentScheduler& operator=(const TSilentScheduler&) = delete;

  bool Listening = false;

 private:
  std::string Path;
  int Socket = -1;
};
