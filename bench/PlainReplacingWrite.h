#pragma once
// The yardstick of every write that replaces a file: the bytes in one write
// to a new file beside it, its fsync, the rename over the old name and the
// folder's fsync, the least that keeps the old file whole until the new one
// is on the disk.

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

// False when a step failed.
inline bool PlainReplacingWrite(const std::string& target, std::string_view bytes) {
  std::string name = target + ".XXXXXX";
  const int fd = mkstemp(name.data());
  const bool written =
      fd >= 0 && write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && fsync(fd) == 0;
  if (fd >= 0) close(fd);
  if (!written || rename(name.c_str(), target.c_str()) != 0) return false;
  const std::string folder = std::filesystem::path(target).parent_path().string();
  const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return false;
  const bool synced = fsync(dir) == 0;
  close(dir);
  return synced;
}
