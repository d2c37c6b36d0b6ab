#include "base/ReplacingFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdio>
#include <string_view>
#include <vector>

#include "base/FileAttributes.h"
#include "base/FileSystem.h"
#include "base/InPlaceWrite.h"
#include "base/WriteAll.h"

namespace {

std::optional<size_t> gDiskFullAfter;
bool gNamedTemporaries = false;

constexpr int MaxLinkHops = 40;  // as the kernel allows
// What a hidden name adds to the target's: ".~zb", the name's hash, '.', the
// writer's process id, '.', a random tail.
constexpr size_t SuffixRoom = 32;
constexpr size_t RandomTailSize = 6;
constexpr std::string_view TailLetters = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

std::vector<std::string> PartsOf(std::string_view path) {
  std::vector<std::string> parts;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (!part.empty()) parts.emplace_back(part);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return parts;
}

std::optional<std::string> LinkText(const std::string& link) {
  std::vector<char> buffer(PATH_MAX);
  const ssize_t n = readlink(link.c_str(), buffer.data(), buffer.size());
  if (n <= 0 || static_cast<size_t>(n) >= buffer.size()) return std::nullopt;
  return std::string(buffer.data(), static_cast<size_t>(n));
}

// The kernel's protected_symlinks rule, whether or not the kernel applies it.
bool MayFollowLink(const std::string& folder, const struct stat& link) {
  struct stat info{};
  if (stat(folder.c_str(), &info) != 0) return false;
  const bool shared = (info.st_mode & S_ISVTX) && (info.st_mode & S_IWOTH);
  return !shared || link.st_uid == geteuid() || link.st_uid == info.st_uid;
}

// The absolute path with every link on the way followed, each only where the
// rule allows it. Nothing, with the fault, when a link may not be followed,
// links loop, or a folder on the way is missing or no folder; the last part
// need not exist.
std::optional<std::string> FollowLinks(const std::string& path, TWriteFault& fault) {
  fault = TWriteFault::Other;
  std::string resolved;  // a folder without links; empty for the root
  if (path.front() != '/') {
    const std::optional<std::string> current = base::CurrentDirectory();
    if (!current) return std::nullopt;
    if (*current != "/") resolved = *current;
  }
  std::vector<std::string> pending = PartsOf(path);
  std::reverse(pending.begin(), pending.end());
  int hops = 0;
  while (!pending.empty()) {
    const std::string part = std::move(pending.back());
    pending.pop_back();
    if (part == ".") continue;
    if (part == "..") {
      resolved.erase(std::min(resolved.size(), resolved.rfind('/')));  // the root stays the root
      continue;
    }
    const std::string candidate = resolved + "/" + part;
    struct stat info{};
    if (lstat(candidate.c_str(), &info) != 0) {
      if (errno == ENOENT && pending.empty()) return candidate;
      fault = base::FaultOfError(errno);
      return std::nullopt;
    }
    if (S_ISLNK(info.st_mode)) {
      if (++hops > MaxLinkHops || !MayFollowLink(resolved.empty() ? "/" : resolved, info)) {
        fault = TWriteFault::LinkRefused;
        return std::nullopt;
      }
      const std::optional<std::string> text = LinkText(candidate);
      if (!text) return std::nullopt;
      if (text->front() == '/') resolved.clear();
      std::vector<std::string> parts = PartsOf(*text);
      pending.insert(pending.end(), parts.rbegin(), parts.rend());
      continue;
    }
    if (!pending.empty() && !S_ISDIR(info.st_mode)) {
      fault = TWriteFault::NotAFolder;
      return std::nullopt;
    }
    resolved = candidate;
  }
  return resolved.empty() ? "/" : resolved;
}

uint32_t NameHash(std::string_view name) {
  uint32_t hash = 2166136261u;  // FNV-1a
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

size_t NameMax(int folderFd) {
  const long max = fpathconf(folderFd, _PC_NAME_MAX);
  return max > static_cast<long>(SuffixRoom) + 1 ? static_cast<size_t>(max) : NAME_MAX;
}

// The start of every hidden name of this target: a dot, the target's name cut
// (at a character's start) to leave room for the rest, and its hash, so that
// two long names alike in their first bytes keep their hidden files apart.
std::string TemporaryPrefix(const std::string& base, size_t nameMax) {
  size_t keep = std::min(base.size(), nameMax - 1 - SuffixRoom);
  while (keep > 0 && keep < base.size() && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80) --keep;
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(NameHash(base)));
  return "." + base.substr(0, keep) + ".~zb" + hex + ".";
}

std::string RandomTail() {
  unsigned char bytes[RandomTailSize];
  if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    static uint64_t counter = 0;
    uint64_t mix = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) + ++counter;
    for (unsigned char& b : bytes) {
      mix = mix * 6364136223846793005u + 1442695040888963407u;
      b = static_cast<unsigned char>(mix >> 56);
    }
  }
  std::string tail;
  for (unsigned char b : bytes) tail += TailLetters[b % TailLetters.size()];
  return tail;
}

std::string TemporaryName(const std::string& prefix) {
  return prefix + std::to_string(getpid()) + "." + RandomTail();
}

// The process that made a hidden name of this prefix; nothing for any other
// name.
std::optional<pid_t> WriterOf(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return std::nullopt;
  name.remove_prefix(prefix.size());
  const size_t dot = name.find('.');
  if (dot == std::string_view::npos || name.size() - dot - 1 != RandomTailSize) return std::nullopt;
  if (name.substr(dot + 1).find_first_not_of(TailLetters) != std::string_view::npos) return std::nullopt;
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + dot, pid);
  if (error != std::errc() || end != name.data() + dot || pid <= 0) return std::nullopt;
  return pid;
}

// Removes a hidden file of this program for this target when it is proved to
// be left by a writer that is gone: its process no longer runs, and nobody
// holds the lock that every writer keeps on its file for its whole life. A
// file of another user, or one that cannot be opened, is left alone.
void RemoveIfLeftBehind(int folderFd, const char* name, pid_t writer) {
  if (writer == getpid() || kill(writer, 0) == 0 || errno != ESRCH) return;
  struct stat named{};
  if (fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) ||
      named.st_uid != geteuid())
    return;
  constexpr int Flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = openat(folderFd, name, O_RDONLY | Flags);
  if (fd < 0) fd = openat(folderFd, name, O_WRONLY | Flags);
  if (fd < 0) return;
  struct stat opened{};
  if (fstat(fd, &opened) == 0 && opened.st_ino == named.st_ino && opened.st_dev == named.st_dev &&
      flock(fd, LOCK_EX | LOCK_NB) == 0)
    unlinkat(folderFd, name, 0);
  close(fd);
}

void RemoveLeftBehind(int folderFd, const std::string& prefix) {
  const int scan = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (scan < 0) return;
  DIR* dir = fdopendir(scan);
  if (!dir) {
    close(scan);
    return;
  }
  while (const dirent* entry = readdir(dir))
    if (const std::optional<pid_t> writer = WriterOf(entry->d_name, prefix))
      RemoveIfLeftBehind(folderFd, entry->d_name, *writer);
  closedir(dir);
}

std::string ProcFdPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// Errors of a rename that a write in place gets around: the folder takes no
// new entry, the file is busy (a server holding it open), or the file
// system knows no rename over a file.
bool InPlaceHelpsWith(int error) {
  return error == EACCES || error == EPERM || error == EBUSY || error == ETXTBSY || error == EXDEV ||
         error == ENOSYS || error == EOPNOTSUPP;
}

void (*gInPlaceHook)() = nullptr;

}  // namespace

void TReplacingFile::SimulateDiskFullAfter(std::optional<size_t> limit) { gDiskFullAfter = limit; }
void TReplacingFile::UseNamedTemporaries(bool named) { gNamedTemporaries = named; }
void TReplacingFile::OnInPlaceWrite(void (*hook)()) { gInPlaceHook = hook; }

TReplacingFile::~TReplacingFile() { Abandon(); }

bool TReplacingFile::Fail(TWriteFault fault, int error) {
  LastFailure = {fault, error, {}};
  Abandon();
  return false;
}

bool TReplacingFile::Open(const std::string& target) {
  Abandon();
  LastFailure = {};
  if (target.empty() || target.back() == '/') return Fail(TWriteFault::IsAFolder);
  TWriteFault fault = TWriteFault::None;
  const std::optional<std::string> resolved = FollowLinks(target, fault);
  if (!resolved) return Fail(fault, errno);
  const size_t slash = resolved->rfind('/');
  BaseName = resolved->substr(slash + 1);
  if (BaseName.empty()) return Fail(TWriteFault::IsAFolder);
  const std::string folder = slash == 0 ? "/" : resolved->substr(0, slash);
  FolderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  FolderReadable = FolderFd >= 0;
  if (!FolderReadable) FolderFd = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (FolderFd < 0) return Fail(base::FaultOfError(errno), errno);

  if (fstatat(FolderFd, BaseName.c_str(), &OldInfo, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISDIR(OldInfo.st_mode)) return Fail(TWriteFault::IsAFolder);
    if (!S_ISREG(OldInfo.st_mode)) return Fail(TWriteFault::NotAFile);
    if (faccessat(FolderFd, BaseName.c_str(), W_OK, AT_EACCESS) != 0) return Fail(base::FaultOfError(errno), errno);
    HadTarget = true;
  } else if (errno != ENOENT) {
    return Fail(base::FaultOfError(errno), errno);
  }
  Prefix = TemporaryPrefix(BaseName, NameMax(FolderFd));
  if (FolderReadable) RemoveLeftBehind(FolderFd, Prefix);
  Written = 0;
  Limit = gDiskFullAfter.value_or(SIZE_MAX);
  Failed = false;
  // A new file would lose a hard link, or an owner or group this user cannot give.
  if (HadTarget && (OldInfo.st_nlink > 1 || !base::MayGiveOwnerAndGroup(OldInfo))) return OpenForWritingInPlace();
  if (CreateNewFile()) return true;
  const int error = errno;
  if (HadTarget && InPlaceHelpsWith(error)) return OpenForWritingInPlace();
  return Fail(base::FaultOfError(error), error);
}

bool TReplacingFile::OpenForWritingInPlace() {
  constexpr int Flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  TargetFd = openat(FolderFd, BaseName.c_str(), O_RDWR | Flags);
  if (TargetFd < 0) return Fail(errno == EACCES ? TWriteFault::NoBackup : base::FaultOfError(errno), errno);
  struct stat opened{};
  if (fstat(TargetFd, &opened) != 0 || opened.st_ino != OldInfo.st_ino || opened.st_dev != OldInfo.st_dev ||
      !S_ISREG(opened.st_mode))
    return Fail(TWriteFault::NotAFile);
  WritesInPlace = true;
  return true;
}

// Unnamed where the file system and /proc allow it, so that a writer killed
// while it writes leaves nothing at all; else under a hidden name. Either way
// the file is locked for as long as this writer has it. Readable, so that its
// bytes can still go in place should the rename be refused.
bool TReplacingFile::CreateNewFile() {
  if (!gNamedTemporaries) {
    Fd = openat(FolderFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (Fd >= 0 && access(ProcFdPath(Fd).c_str(), F_OK) == 0) {
      flock(Fd, LOCK_EX | LOCK_NB);
      return true;
    }
    if (Fd >= 0) close(Fd);  // it could never be given a name
    Fd = -1;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = TemporaryName(Prefix);
    Fd = openat(FolderFd, name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (Fd >= 0) {
      NewName = name;
      flock(Fd, LOCK_EX | LOCK_NB);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool TReplacingFile::GiveNewFileAName() {
  if (!NewName.empty()) return true;
  const std::string source = ProcFdPath(Fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = TemporaryName(Prefix);
    if (linkat(AT_FDCWD, source.c_str(), FolderFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      NewName = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool TReplacingFile::Write(const void* data, size_t n) {
  if ((Fd < 0 && TargetFd < 0) || Failed) return false;
  const size_t taken = std::min(n, Limit - Written);
  const char* bytes = static_cast<const char*>(data);
  if (WritesInPlace) {
    Pending.append(bytes, taken);
  } else if (!base::WriteAll(Fd, std::string_view(bytes, taken))) {
    LastFailure = {base::FaultOfError(errno), errno, {}};
    Failed = true;
    return false;
  }
  Written += taken;
  if (taken < n) {
    LastFailure = {TWriteFault::DiskFull, ENOSPC, {}};
    Failed = true;
  }
  return !Failed;
}

bool TReplacingFile::Commit() {
  if (Fd < 0 && TargetFd < 0) return false;
  if (Failed) {
    const TWriteFailure failure = LastFailure;
    Abandon();
    LastFailure = failure;
    return false;
  }
  return WritesInPlace ? CommitInPlace() : CommitReplacement();
}

bool TReplacingFile::CommitReplacement() {
  const std::string old = HadTarget ? ProcFdPath(FolderFd) + "/" + BaseName : std::string();
  base::CopyFileAttributes(HadTarget ? &OldInfo : nullptr, old, Fd);
  if (!base::SyncedToDisk(Fd)) return Fail(base::FaultOfError(errno), errno);
  if (!GiveNewFileAName()) return Fail(base::FaultOfError(errno), errno);
  if (renameat(FolderFd, NewName.c_str(), FolderFd, BaseName.c_str()) != 0) {
    const int error = errno;
    if (!HadTarget || !InPlaceHelpsWith(error)) return Fail(base::FaultOfError(error), error);
    if (!TakeBackNewBytes() || !OpenForWritingInPlace()) return false;
    return CommitInPlace();
  }
  NewName.clear();
  // The rename is done either way; this only hastens it to the disk.
  if (FolderReadable) fsync(FolderFd);
  Abandon();
  return true;
}

// The new file's bytes, for a write in place after all; the new file goes.
bool TReplacingFile::TakeBackNewBytes() {
  Pending.clear();
  if (!base::ReadWholeFile(Fd, Pending)) return Fail(base::FaultOfError(errno), errno);
  unlinkat(FolderFd, NewName.c_str(), 0);
  NewName.clear();
  close(Fd);
  Fd = -1;
  return true;
}

bool TReplacingFile::CommitInPlace() {
  std::string bytes = std::move(Pending);
  Pending.clear();
  const TWriteFailure failure = base::WriteInPlace(TargetFd, TemporaryName(Prefix.substr(1)), bytes, gInPlaceHook);
  Abandon();
  LastFailure = failure;
  return failure.Fault == TWriteFault::None;
}

void TReplacingFile::Abandon() {
  if (Fd >= 0) {
    if (!NewName.empty()) unlinkat(FolderFd, NewName.c_str(), 0);  // while it is still locked
    close(Fd);
  }
  if (TargetFd >= 0) close(TargetFd);
  if (FolderFd >= 0) close(FolderFd);
  Fd = TargetFd = FolderFd = -1;
  FolderReadable = false;
  WritesInPlace = false;
  Pending.clear();
  NewName.clear();
  HadTarget = false;
}
