#pragma once
// File-system services for the settings file, the save command and the file
// dialogs. Names and paths are the file system's own bytes (UTF-8 on Linux),
// never converted to ANSI; '/' separates directories.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/FileIdentity.h"

enum class [[nodiscard]] TReadOpen { Opened, Missing, Folder, NotAFile, Failed };

struct [[nodiscard]] TReadableFile {
  TReadOpen Status = TReadOpen::Failed;
  int Fd = -1;  // the caller's to close; -1 unless Opened
  TFileIdentity Identity;  // what fstat told of the open file, without its hash
};

namespace base {

// Opens a file for reading without ever waiting: only a regular file (or a
// link to one) is opened; a FIFO, device, socket or folder is refused before
// it is touched (Folder for a folder, NotAFile for the rest). The descriptor stays non-blocking, so that a kernel file that
// only looks regular cannot hold a read either.
TReadableFile OpenFileForReading(const std::string& path);

// The first bytes of a file opened so, at most `most` of them: fewer when the
// file is shorter, none when it cannot be opened or read. Also for files of
// /proc, whose size the file system does not tell.
std::string ReadFileStart(const std::string& path, size_t most);

// The per-user configuration directory of the program with its closing '/':
// $XDG_CONFIG_HOME/zettlbox/ when that is an absolute path, else
// $HOME/.config/zettlbox/ (the home of the user's account when HOME is unset
// or relative). Empty when no home directory can be found. Not created.
std::string ConfigDirectory();

// The user's configuration directory itself, where other programs keep theirs,
// with its closing '/': $XDG_CONFIG_HOME/ or $HOME/.config/ by the same rules.
// Empty when no home directory can be found.
std::string UserConfigDirectory();

// The user's home directory: $HOME when that is an absolute path, else that
// of the user's account; empty when none is known.
std::string HomeDirectory();

// The per-user state directory of the program with its closing '/', where
// copies are kept that must outlive a crash, unsaved work and the marks of
// running instances: $XDG_STATE_HOME/zettlbox/ when that is an absolute path,
// else $HOME/.local/state/zettlbox/. Empty when no home directory can be
// found. Not created.
std::string StateDirectory();

// Removes the file; true when it is gone afterwards (also when it was not there).
[[nodiscard]] bool RemoveFile(const std::string& path);

// Puts bytes in place of the file at path in one step, through a new file
// beside it renamed over it, so that a reader finds the old bytes or the new
// ones, never a part. It does not wait for the disk: for a mark that means
// nothing once the machine stops. False, leaving the old file, when a step
// fails.
[[nodiscard]] bool ReplaceFileWithoutSync(const std::string& path, std::string_view bytes);
// Writes bytes over those at offset of the regular file at path, which keeps
// its length where they fit in it, without waiting for the disk. A reader may
// find a part of them written: only for marks whose readers can take that.
// False when the file is missing or not all bytes could be written.
[[nodiscard]] bool OverwriteFileBytes(const std::string& path, uint64_t offset, std::string_view bytes);

// Creates the directory and its missing parents (new ones only for this user,
// mode 0700). True when it exists as a directory afterwards.
[[nodiscard]] bool EnsureDirectory(const std::string& path);

// Bytes free for this user on the file system that holds the path; nothing
// when it cannot be asked.
[[nodiscard]] std::optional<uint64_t> FreeSpace(const std::string& path);
[[nodiscard]] std::optional<uint64_t> FreeSpaceOfCurrentDirectory();

// The current directory, without a closing '/' ("/" for the root); nothing
// when it no longer exists or cannot be read.
[[nodiscard]] std::optional<std::string> CurrentDirectory();
// Makes the directory current (relative to the current one); false on failure.
[[nodiscard]] bool SetCurrentDirectory(const std::string& path);
// When the current directory no longer exists, makes its nearest parent that
// does the current one (the home directory or the root when none is known);
// true when it moved.
[[nodiscard]] bool LeaveVanishedDirectory();

// The full path of a name relative to the current directory, with "." and
// ".." and doubled '/' taken out by the text alone (the name need not exist;
// letter case and wildcards are kept). A closing '/' of the name is kept.
// Nothing when the name is relative and the current directory is unknown.
[[nodiscard]] std::optional<std::string> ExpandPath(std::string_view name);

// True when the name matches the pattern: '*' stands for any run of
// characters, '?' for one character, letters match without regard to case
// (also À to Þ). A pattern ending in ".*" also takes names without a dot, so
// "*.*" offers every file.
bool MatchesPattern(std::string_view name, std::string_view pattern);

// The names of the normal files (or links to them) in the directory that match
// the pattern, hidden ones (starting with '.') left out, sorted without regard
// to case. Nothing when the directory cannot be read.
std::optional<std::vector<std::string>> ListFiles(const std::string& directory, std::string_view pattern);

// The subdirectories of the directory as the file dialogs show them: "[..]"
// first (except at the root), then "[name]" for each subdirectory (or link to
// one) that is not hidden, sorted without regard to case. Nothing when the
// directory cannot be read.
std::optional<std::vector<std::string>> ListSubdirectories(const std::string& directory);

}  // namespace base
