#pragma once
// The yardstick of every write that replaces a file: the bytes in one write
// to a new file beside it, its fsync, the rename over the old name and the
// folder's fsync, the least that keeps the old file whole until the new one
// is on the disk.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

// What a file being replaced keeps: its mode and its extended attributes,
// its ACL among them, copied from the old file to the new one.
inline void PlainKeepAttributes(const std::string& old, int fd) {
  struct stat info{};
  if (stat(old.c_str(), &info) != 0) return;
  fchmod(fd, info.st_mode & 07777);
  char names[4096];
  const ssize_t listed = listxattr(old.c_str(), names, sizeof names);
  for (ssize_t at = 0; at < listed; at += static_cast<ssize_t>(std::strlen(names + at)) + 1) {
    char value[4096];
    const ssize_t length = getxattr(old.c_str(), names + at, value, sizeof value);
    if (length >= 0) fsetxattr(fd, names + at, value, static_cast<size_t>(length), 0);
  }
}

// False when a step failed. keepAttributes: the new file takes the old one's
// attributes, as a save does.
inline bool PlainReplacingWrite(const std::string& target, std::string_view bytes, bool keepAttributes = false) {
  std::string name = target + ".XXXXXX";
  const int fd = mkstemp(name.data());
  if (fd >= 0 && keepAttributes) PlainKeepAttributes(target, fd);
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
