#include "print/ExportFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <vector>

namespace {

constexpr size_t kBufferSize = 64 * 1024;

unsigned CreationMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

TExportFile::TExportFile(std::string path) : Path(std::move(path)) {}

TExportFile::~TExportFile() {
  if (Fd >= 0) {
    ::close(Fd);
    ::unlink(TempPath.c_str());
  }
}

bool TExportFile::Open() {
  if (Path.empty() || Fd >= 0) return false;
  struct stat existing {};
  if (::stat(Path.c_str(), &existing) == 0) {
    // Only a plain file that the user may write is replaced.
    if (!S_ISREG(existing.st_mode) || ::access(Path.c_str(), W_OK) != 0) return false;
    Mode = existing.st_mode & 07777;
  } else if (errno != ENOENT) {
    return false;
  } else {
    Mode = CreationMode();
  }
  std::string pattern = Path + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  Fd = ::mkstemp(name.data());
  if (Fd < 0) return false;
  TempPath = name.data();
  if (!Buffer) Buffer = std::make_unique<char[]>(kBufferSize);
  Buffered = 0;
  Failed = false;
  return true;
}

void TExportFile::Write(std::string_view bytes) {
  if (Fd < 0 || Failed) return;
  if (bytes.size() <= kBufferSize - Buffered) {
    std::memcpy(Buffer.get() + Buffered, bytes.data(), bytes.size());
    Buffered += bytes.size();
    return;
  }
  while (!bytes.empty() && !Failed) {
    if (Buffered == kBufferSize) Flush();
    const size_t n = std::min(bytes.size(), kBufferSize - Buffered);
    std::memcpy(Buffer.get() + Buffered, bytes.data(), n);
    Buffered += n;
    bytes.remove_prefix(n);
  }
}

void TExportFile::Flush() {
  size_t done = 0;
  while (!Failed && done < Buffered) {
    const ssize_t n = ::write(Fd, Buffer.get() + done, Buffered - done);
    if (n > 0) done += static_cast<size_t>(n);
    else if (n < 0 && errno == EINTR) continue;
    else Failed = true;
  }
  Buffered = 0;
}

bool TExportFile::Close() {
  if (Fd < 0) return true;
  Flush();
  if (!Failed && ::fchmod(Fd, Mode) != 0) Failed = true;
  if (::close(Fd) != 0) Failed = true;
  Fd = -1;
  if (!Failed && ::rename(TempPath.c_str(), Path.c_str()) != 0) Failed = true;
  if (Failed) ::unlink(TempPath.c_str());
  return !Failed;
}
