#pragma once
// What the fuzz targets share: a private folder for the files they read and
// write (on /dev/shm where there is one, so that a flush costs nothing),
// removed when the run ends, and the main window that does nothing
// (support/QuietHost.h).

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/QuietHost.h"

class TFuzzFolder {
 public:
  explicit TFuzzFolder(std::string_view name) {
    std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::filesystem::temp_directory_path().string();
    std::string pattern = base + "/zb-" + std::string(name) + "-XXXXXX";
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
};

// Stops the run when an invariant breaks; libFuzzer keeps the input.
inline void Require(bool holds) {
  if (!holds) std::abort();
}
