#pragma once
// What the fuzz targets share: a private folder for the files they read and
// write (in $TMPDIR, else on /dev/shm where there is one, so that a flush
// costs nothing), removed when the run ends or, after a crash, by the next
// run; and the main window that does nothing (support/QuietHost.h).

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/QuietHost.h"

class TFuzzFolder {
 public:
  // "zb-<name>-<process id>-XXXXXX" in $TMPDIR, else /dev/shm, else /tmp.
  // Folders of the same name left by runs that are gone (a crash skips the
  // removal) are removed first.
  explicit TFuzzFolder(std::string_view name) {
    const char* tmpdir = std::getenv("TMPDIR");
    const std::string base = tmpdir && *tmpdir ? tmpdir : access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    const std::string prefix = "zb-" + std::string(name) + "-";
    RemoveLeftBehind(base, prefix);
    std::string pattern = base + "/" + prefix + std::to_string(getpid()) + "-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    Path = pattern;
  }
  ~TFuzzFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
  }

  std::string PathOf(std::string_view name) const { return Path + "/" + std::string(name); }
  // Writes the bytes to the named file (created or emptied); its path.
  std::string Put(std::string_view name, const void* data, size_t size) const {
    const std::string path = PathOf(name);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) std::abort();
    const char* bytes = static_cast<const char*>(data);
    for (size_t done = 0; done < size;) {
      const ssize_t n = write(fd, bytes + done, size - done);
      if (n <= 0) std::abort();
      done += static_cast<size_t>(n);
    }
    close(fd);
    return path;
  }
  // Removes every entry of the folder, hidden ones too.
  void Empty() const {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(Path, ignored))
      std::filesystem::remove_all(entry.path(), ignored);
  }

  std::string Path;

 private:
  static void RemoveLeftBehind(const std::string& base, const std::string& prefix) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(base, ignored)) {
      const std::string name = entry.path().filename().string();
      if (!name.starts_with(prefix)) continue;
      const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
      if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        std::filesystem::remove_all(entry.path(), ignored);
    }
  }
};

// Stops the run when an invariant breaks; libFuzzer keeps the input.
inline void Require(bool holds) {
  if (!holds) std::abort();
}
