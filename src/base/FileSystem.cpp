/*
 * Wraps the Linux calls for paths, folders and file contents, turning their failures into a
 * status, false or an empty result. Names are matched and sorted through FoldedCharacters, which
 * decodes UTF-8 and folds case; both listings run ForEachVisibleEntry with a filter and a
 * collector. Reads go through OpenFileForReading, which judges the file by stat before opening and
 * by fstat after. Relative paths depend on the current directory, which the whole process shares,
 * so SetCurrentDirectory and LeaveVanishedDirectory change their meaning for every thread.
 */
#include "base/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "base/WriteAll.h"

namespace base {

namespace {

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// The root becomes empty, so that callers can append a part starting with '/' without doubling it:
// "/cfg//" gives "/cfg" and "/" gives "".
std::string WithoutClosingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path == "/" ? std::string() : path;
}

bool IsDirectory(const std::string& path) {
  struct stat info{};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// One character of a UTF-8 name; a byte that starts no valid sequence stands
// for itself, so that every name can be matched.
char32_t NextCharacter(std::string_view text, size_t& i) {
  const unsigned char lead = static_cast<unsigned char>(text[i]);
  // The lead byte's high bits give the length: 0xC3 is 110 in front, so 2. A continuation byte or
  // 0xFF gives 0 and is taken as a lone byte.
  size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > text.size()) {
    ++i;
    return 0x110000u + lead;  // outside Unicode: equal only to the same byte
  }
  // The mask keeps the lead's payload bits, 0x1F for length 2. For "é", C3 A9, that leaves 3, and
  // the loop makes (3 << 6) | 0x29 = 0xE9.
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    const unsigned char next = static_cast<unsigned char>(text[i + k]);
    // Only the lead is used up here, so that the byte that broke the sequence is read afresh and
    // may start a character of its own.
    if ((next & 0xC0) != 0x80) {
      ++i;
      return 0x110000u + lead;
    }
    code = (code << 6) | (next & 0x3F);
  }
  // An overlong form ("\xC0\xAA" for '*') or a code outside Unicode is no
  // character either, lest it pass for a wildcard or a letter.
  constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < Least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    ++i;
    return 0x110000u + lead;
  }
  i += length;
  return code;
}

char32_t FoldCase(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  // The capitals of Latin-1 lie 32 below their small letters, É 0xC9 and é 0xE9. 0xD7 is the
  // multiplication sign, which would otherwise equal the division sign at 0xF7.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

std::u32string FoldedCharacters(std::string_view text) {
  std::u32string characters;
  for (size_t i = 0; i < text.size();) characters.push_back(FoldCase(NextCharacter(text, i)));
  return characters;
}

// Walks both strings once and, on a mismatch, goes back to the latest '*' alone; giving an earlier
// one more characters could gain nothing. For "aab" against "*ab", the star first takes nothing,
// 'b' fails against the second 'a', the star then takes one 'a' and the rest matches.
bool MatchesFolded(const std::u32string& name, const std::u32string& pattern) {
  size_t n = 0, p = 0;
  size_t starAt = std::u32string::npos, resumeAt = 0;
  while (n < name.size()) {
    // A '*' of the pattern is always a wildcard, also against a '*' in the name.
    if (p < pattern.size() && pattern[p] != U'*' && (pattern[p] == U'?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == U'*') {
      starAt = p++;
      resumeAt = n;
    } else if (starAt != std::u32string::npos) {
      // Lets the star take one more character of the name and tries the pattern behind it again
      // from there.
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == U'*') ++p;
  return p == pattern.size();
}

void SortWithoutCase(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::u32string fa = FoldedCharacters(a), fb = FoldedCharacters(b);
    // Names equal but for case, such as "README" and "readme", are ordered by their bytes, so the
    // result does not depend on the order readdir gave.
    return fa != fb ? fa < fb : a < b;
  });
}

struct TDirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

// Calls take(name, type) for every entry that is not hidden and that wanted
// accepts by its name; type is the file type bits (S_IFMT) of what the entry
// names, links followed. False when the directory cannot be read.
template <typename Wanted, typename Take>
bool ForEachVisibleEntry(const std::string& directory, Wanted wanted, Take take) {
  std::unique_ptr<DIR, TDirCloser> dir(opendir(directory.empty() ? "." : directory.c_str()));
  if (!dir) return false;
  const int fd = dirfd(dir.get());
  // readdir returns null both at the end and on an error, and only errno tells them apart. It is
  // cleared here and again after the calls in the loop that may set it, such as an fstatat on a
  // dangling link.
  errno = 0;
  while (dirent* entry = readdir(dir.get())) {
    // The test for a leading dot also drops "." and "..", which is why ListSubdirectories adds its
    // own entry for the parent.
    if (entry->d_name[0] == '.' || !wanted(std::string_view(entry->d_name))) continue;
    // The directory tells the type of all but links, which must be followed.
    mode_t type = DTTOIF(entry->d_type);
    // Some file systems report DT_UNKNOWN for everything, so those entries are asked for like
    // links. Looking names up relative to fd keeps to the directory being read even if its path is
    // renamed meanwhile.
    struct stat info{};
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN)
      type = fstatat(fd, entry->d_name, &info, 0) == 0 ? info.st_mode & S_IFMT : 0;
    // A dangling link or a vanished entry is left out, not a failure.
    if (type != 0) take(std::string(entry->d_name), type);
    errno = 0;
  }
  return errno == 0;
}

bool IsRoot(const std::string& directory) {
  char resolved[PATH_MAX];
  // Resolving first makes "/usr/.." or an empty name while in "/" count as the root. A path that
  // cannot be resolved does not.
  return realpath(directory.empty() ? "." : directory.c_str(), resolved) != nullptr &&
         std::string_view(resolved) == "/";
}

}  // namespace

std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  if (IsAbsolute(home)) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an account entry gives 0 with found null, so both are checked. pw_dir points
  // into buffer and is copied into the returned string before buffer goes.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      IsAbsolute(found->pw_dir))
    return found->pw_dir;
  return {};
}

TReadableFile OpenFileForReading(const std::string& path) {
  TReadableFile file;
  struct stat info{};
  if (path.empty() || stat(path.c_str(), &info) != 0) {
    // ENOTDIR means that a part on the way is no folder, so the file cannot exist. Other errors,
    // such as a denied search, keep the default Failed.
    if (path.empty() || errno == ENOENT || errno == ENOTDIR) file.Status = TReadOpen::Missing;
    return file;
  }
  if (!S_ISREG(info.st_mode)) {
    file.Status = S_ISDIR(info.st_mode) ? TReadOpen::Folder : TReadOpen::NotAFile;
    return file;
  }
  // The name may have been given to something else since.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) file.Status = TReadOpen::Missing;
    return file;
  }
  // When fstat itself fails, info still holds the regular mode that stat found, which the choice
  // below turns into Failed; a changed type gives Folder or NotAFile.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    file.Status = S_ISREG(info.st_mode) ? TReadOpen::Failed
                  : S_ISDIR(info.st_mode)  ? TReadOpen::Folder
                                           : TReadOpen::NotAFile;
    return file;
  }
  file.Status = TReadOpen::Opened;
  file.Fd = fd;
  file.Identity = IdentityOfStat(info);
  return file;
}

std::string ReadFileStart(const std::string& path, size_t most) {
  const TReadableFile file = OpenFileForReading(path);
  if (file.Status != TReadOpen::Opened) return {};
  std::string bytes(most, '\0');
  size_t got = 0;
  // One read may return less than asked, so it goes on until the end, an error or most bytes;
  // after an error, what came before is still returned.
  while (got < most) {
    const ssize_t n = read(file.Fd, bytes.data() + got, most - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  close(file.Fd);
  bytes.resize(got);
  return bytes;
}

namespace {

// The base directory that the variable names when it is absolute, else the
// home's default for it; with its closing '/', empty without a home.
std::string BaseDirectoryOf(const char* variable, const char* inHome) {
  const char* xdg = std::getenv(variable);
  if (IsAbsolute(xdg)) return WithoutClosingSlashes(xdg) + "/";
  const std::string home = HomeDirectory();
  if (home.empty()) return {};
  return WithoutClosingSlashes(home) + inHome + "/";
}

std::string ProgramFolderIn(const char* variable, const char* inHome) {
  const std::string base = BaseDirectoryOf(variable, inHome);
  // An empty base stays empty: adding the folder name would make a path relative to the current
  // directory.
  return base.empty() ? base : base + "zettlbox/";
}

}  // namespace

std::string UserConfigDirectory() { return BaseDirectoryOf("XDG_CONFIG_HOME", "/.config"); }

std::string ConfigDirectory() { return ProgramFolderIn("XDG_CONFIG_HOME", "/.config"); }

std::string StateDirectory() { return ProgramFolderIn("XDG_STATE_HOME", "/.local/state"); }

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0 || errno == ENOENT; }

bool ReplaceFileWithoutSync(const std::string& path, std::string_view bytes) {
  // Hidden, so that no listing of the folder by a pattern takes it along.
  const size_t slash = path.rfind('/') + 1;
  // Without a '/', rfind gives npos, and adding 1 wraps to 0, so "b" becomes ".b.new"; "/a/b"
  // becomes "/a/.b.new". Staying in the same folder keeps both names on one file system, as a
  // rename needs.
  const std::string fresh = path.substr(0, slash) + "." + path.substr(slash) + ".new";
  const int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, bytes);
  // close comes first in the test so that the descriptor is closed after a failed write as well.
  if (close(fd) != 0 || !written) {
    unlink(fresh.c_str());
    return false;
  }
  // Swapped with an old file rather than renamed over it, which ext4 would
  // answer by writing the new file out at once, keeping the caller waiting.
  struct stat old{};
  if (lstat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
      renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
    // After the exchange the hidden name holds the old bytes, so this removes the old file.
    unlink(fresh.c_str());
    return true;
  }
  // Reached when there is no regular file to swap with or the file system cannot exchange names.
  if (rename(fresh.c_str(), path.c_str()) == 0) return true;
  unlink(fresh.c_str());
  return false;
}

bool OverwriteFileBytes(const std::string& path, uint64_t offset, std::string_view bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info{};
  const bool written =
      fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && WriteAllAt(fd, bytes, static_cast<off_t>(offset));
  return close(fd) == 0 && written;
}

bool EnsureDirectory(const std::string& path) {
  if (path.empty()) return false;
  // Starts behind the leading '/': "/a/b/c" makes "/a" and "/a/b" here and the last one below.
  // EEXIST is also the answer for a plain file of that name, hence the check at the end.
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    const std::string parent = path.substr(0, slash);
    if (mkdir(parent.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return IsDirectory(path);
}

std::optional<uint64_t> FreeSpace(const std::string& path) {
  struct statvfs info{};
  if (statvfs(path.empty() ? "." : path.c_str(), &info) != 0) return std::nullopt;
  // f_bavail leaves out blocks reserved for root and counts in units of f_frsize: 1000 blocks of
  // 4096 give 4096000 bytes.
  return static_cast<uint64_t>(info.f_bavail) * static_cast<uint64_t>(info.f_frsize);
}

std::optional<uint64_t> FreeSpaceOfCurrentDirectory() { return FreeSpace("."); }

std::optional<std::string> CurrentDirectory() {
  std::vector<char> buffer(256);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    // The buffer doubles from 256 bytes while the path does not fit, the last try being at 2 MiB.
    if (errno != ERANGE || buffer.size() > (1u << 20)) return std::nullopt;
    buffer.resize(buffer.size() * 2);
  }
  // Linux marks a current directory outside the process's root this way.
  if (buffer[0] != '/') return std::nullopt;
  return std::string(buffer.data());
}

bool SetCurrentDirectory(const std::string& path) { return !path.empty() && chdir(path.c_str()) == 0; }

bool LeaveVanishedDirectory() {
  if (CurrentDirectory()) return false;
  // Linux still names a removed current directory, with a mark behind it.
  std::string path;
  std::vector<char> buffer(PATH_MAX + 1);
  const ssize_t length = readlink("/proc/self/cwd", buffer.data(), buffer.size() - 1);
  if (length > 0) path.assign(buffer.data(), static_cast<size_t>(length));
  constexpr std::string_view mark = " (deleted)";
  if (path.size() > mark.size() && path.compare(path.size() - mark.size(), mark.size(), mark) == 0)
    path.resize(path.size() - mark.size());
  // For a removed "/a/b/c" this tries that path, since a new folder may bear the name, then
  // "/a/b", "/a" and "/".
  while (!path.empty() && path.front() == '/') {
    if (chdir(path.c_str()) == 0 && CurrentDirectory()) return true;
    if (path == "/") break;
    const size_t slash = path.rfind('/');
    // Keeps the '/' itself when it is the only one left, so that the root is tried before the loop
    // ends.
    path.resize(slash == 0 ? 1 : slash);
  }
  const std::string home = HomeDirectory();
  return (!home.empty() && chdir(home.c_str()) == 0) || chdir("/") == 0;
}

std::optional<std::string> ExpandPath(std::string_view name) {
  std::string full;
  if (name.empty() || name.front() != '/') {
    const std::optional<std::string> current = CurrentDirectory();
    if (!current) return std::nullopt;
    full = *current + "/";
  }
  full.append(name);

  // The parts are views into full, which must stay unchanged until they are joined. In "/home/u",
  // the name "../x//y/" drops "u" at the ".." and gives "/home/x/y/"; a ".." at the root is
  // ignored.
  std::vector<std::string_view> parts;
  std::string_view rest(full);
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string expanded;
  for (std::string_view part : parts) expanded.append("/").append(part);
  // Returns before the closing '/' is added, which would turn the root into "//".
  if (expanded.empty()) return std::string("/");
  if (!name.empty() && name.back() == '/') expanded.push_back('/');
  return expanded;
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  const std::u32string folded = FoldedCharacters(name);
  if (MatchesFolded(folded, FoldedCharacters(pattern))) return true;
  const bool anyExtension = pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*";
  // "notes" fails "*.*" for want of a dot and is tried again against "*". Names with a dot get no
  // second try.
  return anyExtension && name.find('.') == std::string_view::npos &&
         MatchesFolded(folded, FoldedCharacters(pattern.substr(0, pattern.size() - 2)));
}

std::optional<std::vector<std::string>> ListFiles(const std::string& directory, std::string_view pattern) {
  std::vector<std::string> names;
  const bool read = ForEachVisibleEntry(
      directory, [&](std::string_view name) { return MatchesPattern(name, pattern); },
      [&](std::string name, mode_t type) {
        if (S_ISREG(type)) names.push_back(std::move(name));
      });
  // A listing that broke off midway is dropped whole, so an empty list means that nothing matched.
  if (!read) return std::nullopt;
  SortWithoutCase(names);
  return names;
}

std::optional<std::vector<std::string>> ListSubdirectories(const std::string& directory) {
  std::vector<std::string> names;
  const bool read = ForEachVisibleEntry(
      directory, [](std::string_view) { return true; },
      [&](std::string name, mode_t type) {
        if (S_ISDIR(type)) names.push_back(std::move(name));
      });
  if (!read) return std::nullopt;
  SortWithoutCase(names);
  // Brackets go on after sorting, as ']' would otherwise take part in it and put "[a b]" before
  // "[a]".
  std::vector<std::string> entries;
  if (!IsRoot(directory)) entries.push_back("[..]");
  for (const std::string& name : names) entries.push_back("[" + name + "]");
  return entries;
}

}  // namespace base
