#include "base/FileIdentity.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "base/FileSystem.h"

namespace base {

namespace {

TFileIdentity FromStat(const struct stat& info) {
  TFileIdentity identity;
  identity.Device = info.st_dev;
  identity.Inode = info.st_ino;
  identity.Size = static_cast<uint64_t>(info.st_size);
  identity.ModifiedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  return identity;
}

// The non-blocking descriptor of a regular file has its bytes at hand; a
// short read only ends at the end of the file or on an error.
std::optional<uint64_t> HashOfFile(int fd) {
  std::vector<uint8_t> buffer(64 * 1024);
  uint64_t hash = HashBytes(nullptr, 0);
  for (;;) {
    const ssize_t n = read(fd, buffer.data(), buffer.size());
    if (n == 0) return hash;
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    hash = HashBytes(buffer.data(), static_cast<size_t>(n), hash);
  }
}

}  // namespace

uint64_t HashBytes(const uint8_t* data, size_t n, uint64_t hash) {
  for (size_t i = 0; i < n; ++i) {
    hash ^= data[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

std::optional<TFileIdentity> StatFile(const std::string& path) {
  struct stat info{};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return FromStat(info);
}

std::optional<TFileIdentity> IdentifyFile(const std::string& path) {
  const TReadableFile file = OpenFileForReading(path);
  if (file.Status != TReadOpen::Opened) return std::nullopt;
  struct stat info{};
  std::optional<TFileIdentity> identity;
  if (fstat(file.Fd, &info) == 0) {
    const std::optional<uint64_t> hash = HashOfFile(file.Fd);
    if (hash) {
      identity = FromStat(info);
      identity->Hash = *hash;
    }
  }
  close(file.Fd);
  return identity;
}

}  // namespace base
