#include "print/ExportFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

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
  return true;
}

bool TExportFile::Drain(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(Fd, bytes.data(), bytes.size());
    if (n > 0) bytes.remove_prefix(static_cast<size_t>(n));
    else if (n < 0 && errno == EINTR) continue;
    else return false;
  }
  return true;
}

bool TExportFile::Close() {
  if (Fd < 0) return true;
  bool good = Flush();
  if (good && ::fchmod(Fd, Mode) != 0) good = false;
  if (::close(Fd) != 0) good = false;
  Fd = -1;
  if (good && ::rename(TempPath.c_str(), Path.c_str()) != 0) good = false;
  if (!good) ::unlink(TempPath.c_str());
  return good;
}
