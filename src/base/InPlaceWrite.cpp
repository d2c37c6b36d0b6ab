/*
 * Overwrites an open file through its descriptor, with the old contents kept twice meanwhile.
 * WriteInPlace reads them into memory and has KeepCopy sync them to the state folder before
 * PutOver touches the file; if that fails, PutOver runs again with the old bytes.
 */
#include "base/InPlaceWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "base/FileSystem.h"
#include "base/WriteAll.h"

namespace base {

bool ReadWholeFile(int fd, std::string& bytes) {
  char chunk[64 * 1024];
  for (off_t at = 0;;) {
    const ssize_t got = pread(fd, chunk, sizeof chunk, at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    bytes.append(chunk, static_cast<size_t>(got));
    at += got;
  }
}

bool SyncedToDisk(int fd) { return fsync(fd) == 0 || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP; }

namespace {

// The hook runs once the bytes are written and before the file is cut to them.
bool PutOver(int fd, std::string_view bytes, void (*hook)() = nullptr) {
  if (!WriteAllAt(fd, bytes, 0)) return false;
  if (hook) hook();
  // Cutting last removes the old tail: 60 bytes over 100 leave 40 to drop.
  return ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && SyncedToDisk(fd);
}

// The copy, on the disk with its folder entry; its path, or empty.
std::string KeepCopy(const std::string& copyName, std::string_view old) {
  const std::string folder = StateDirectory();
  if (folder.empty() || !EnsureDirectory(folder.substr(0, folder.size() - 1))) return {};
  const std::string path = folder + copyName;
  // O_EXCL refuses a name already taken, so a copy left by a crash is not overwritten; the write
  // then ends as NoBackup.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return {};
  const bool kept = WriteAll(fd, old) && SyncedToDisk(fd);
  close(fd);
  if (!kept) {
    unlink(path.c_str());
    return {};
  }
  const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    fsync(folderFd);
    close(folderFd);
  }
  return path;
}

}  // namespace

TWriteFailure WriteInPlace(int fd, const std::string& copyName, std::string_view bytes, void (*hook)()) {
  std::string old;
  const std::string copy = ReadWholeFile(fd, old) ? KeepCopy(copyName, old) : std::string();
  if (copy.empty()) return {TWriteFault::NoBackup, errno, {}};
  if (PutOver(fd, bytes, hook)) {
    unlink(copy.c_str());
    return {};
  }
  // Saved first, since putting the old contents back may change errno.
  const int error = errno;
  TWriteFailure failure{FaultOfError(error), error, {}};
  if (PutOver(fd, old))
    unlink(copy.c_str());
  else
    failure.KeptCopy = copy;
  return failure;
}

}  // namespace base
