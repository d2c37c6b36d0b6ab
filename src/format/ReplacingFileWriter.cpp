#include "format/ReplacingFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

std::optional<size_t> gDiskFullAfter;

std::string BaseNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A link is followed, so that the file it names is replaced, not the link.
std::string ResolvedTarget(const std::string& target) {
  struct stat info{};
  if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
  char resolved[PATH_MAX];
  return realpath(target.c_str(), resolved) ? std::string(resolved) : target;
}

mode_t NewFileMode(const std::string& target) {
  struct stat info{};
  if (stat(target.c_str(), &info) == 0) return info.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

void SyncDirectory(const std::string& directory) {
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);  // the rename is done either way; this only hastens it to the disk
  close(fd);
}

}  // namespace

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

void TReplacingFileWriter::SimulateDiskFullAfter(std::optional<size_t> limit) { gDiskFullAfter = limit; }

TReplacingFileWriter::~TReplacingFileWriter() { Abandon(); }

bool TReplacingFileWriter::Open(const std::string& target) {
  Abandon();
  if (target.empty() || target.back() == '/') return false;
  Target = ResolvedTarget(target);
  struct stat info{};
  if (stat(Target.c_str(), &info) == 0 && (!S_ISREG(info.st_mode) || access(Target.c_str(), W_OK) != 0))
    return false;

  std::string pattern = DirectoryOf(Target) + "/." + BaseNameOf(Target) + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) return false;
  NewPath.assign(name.data());
  fchmod(fd, NewFileMode(Target));
  File = fdopen(fd, "wb");
  if (!File) {
    close(fd);
    unlink(NewPath.c_str());
    NewPath.clear();
    return false;
  }
  if (!Buffer) Buffer.reset(new (std::nothrow) char[FileBufferSize]);
  if (Buffer) std::setvbuf(File, Buffer.get(), _IOFBF, FileBufferSize);
  Written = 0;
  Limit = gDiskFullAfter.value_or(SIZE_MAX);
  Failed = false;
  return true;
}

bool TReplacingFileWriter::Write(const uint8_t* data, size_t n) {
  if (!File || Failed) return false;
  const size_t room = Limit - Written;
  const size_t taken = std::min(n, room);
  if (std::fwrite(data, 1, taken, File) != taken || taken < n) Failed = true;
  Written += taken;
  return !Failed;
}

bool TReplacingFileWriter::Commit() {
  if (!File) return false;
  const bool written = !Failed && std::fflush(File) == 0 && !std::ferror(File) && fsync(fileno(File)) == 0;
  const bool closed = std::fclose(File) == 0;
  File = nullptr;
  if (!written || !closed || std::rename(NewPath.c_str(), Target.c_str()) != 0) {
    unlink(NewPath.c_str());
    NewPath.clear();
    return false;
  }
  NewPath.clear();
  SyncDirectory(DirectoryOf(Target));
  return true;
}

void TReplacingFileWriter::Abandon() {
  if (File) std::fclose(File);
  File = nullptr;
  if (!NewPath.empty()) unlink(NewPath.c_str());
  NewPath.clear();
}
