#pragma once
// The one way the program writes a file: collections, the settings file and
// export files. The bytes go to a hidden file beside the target (unnamed where
// the file system allows it), which takes the target's place only when it is
// complete and on the disk: data, fsync of the file, rename, fsync of the
// folder. Until then the target stays exactly as it was.
//
// A symbolic link at the target is written through, where following it is
// safe by the kernel's protected_symlinks rule: in a sticky, world-writable
// folder only a link owned by this user or by the folder's owner is followed.
// The new file keeps what the file system attached to the old one (see
// base/FileAttributes.h); a new target gets 0666 less the umask.
//
// Where a new file would lose something, the old one is written in place
// instead: when it has further hard links, when this user may not give a new
// file its owner and group, when the folder takes no new file, or when the
// file system refuses the rename. Then the bytes wait in memory until Commit,
// which first puts a copy of the old contents on the disk in the state
// folder (base/FileSystem.h: StateDirectory), overwrites the file and
// removes the copy once the new contents are on the disk. A writer killed
// during that write leaves the copy there, named after the target.
//
// A writer killed part-way leaves at most its hidden file; the next writer
// for the same target removes those it can prove are left by a writer of
// this program for this target that is no longer running.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "base/WriteFault.h"

class TReplacingFile {
 public:
  TReplacingFile() = default;
  ~TReplacingFile();  // gives the new file up unless committed
  TReplacingFile(const TReplacingFile&) = delete;
  TReplacingFile& operator=(const TReplacingFile&) = delete;

  // Makes the new file for target. False, creating nothing, with Failure()
  // telling why, when the target cannot be written: its folder is missing or
  // refuses a new file that has no old one to take the place of, it exists
  // but is no regular file or may not be written by this user, or a link on
  // the way may not be followed.
  [[nodiscard]] bool Open(const std::string& target);
  bool IsOpen() const { return Fd >= 0 || TargetFd >= 0; }
  // Writes all n bytes, unbuffered; false when they could not all be written.
  [[nodiscard]] bool Write(const void* data, size_t n);
  // True when every byte reached the disk and the new contents took the
  // target's place; on false the target holds its old contents and the new
  // file is gone, or, when a write in place could not put them back,
  // Failure().KeptCopy names the copy that holds them.
  [[nodiscard]] bool Commit();
  void Abandon();
  // Why the last Open, Write or Commit failed; None after success.
  const TWriteFailure& Failure() const { return LastFailure; }

  // Tests: every file opened from now on takes at most limit bytes in all
  // and then fails, like a disk that runs full; nullopt lifts it.
  static void SimulateDiskFullAfter(std::optional<size_t> limit);
  // Tests: hidden named files even where an unnamed one could be made, as on
  // a file system without O_TMPFILE.
  static void UseNamedTemporaries(bool named);
  // Tests: called in a write in place once the copy of the old contents is on
  // the disk and the new bytes are written, before the file is cut to their
  // length; a hook that ends the process shows what a crash there leaves.
  static void OnInPlaceWrite(void (*hook)());

 private:
  [[nodiscard]] bool CreateNewFile();
  [[nodiscard]] bool GiveNewFileAName();
  [[nodiscard]] bool OpenForWritingInPlace();
  [[nodiscard]] bool CommitReplacement();
  [[nodiscard]] bool CommitInPlace();
  [[nodiscard]] bool TakeBackNewBytes();
  [[nodiscard]] bool Fail(TWriteFault fault, int error = 0);

  int Fd = -1;
  int TargetFd = -1;      // in place: the target itself
  bool WritesInPlace = false;
  std::string Pending;    // in place: the new bytes until Commit
  TWriteFailure LastFailure;
  struct stat OldInfo{};
  int FolderFd = -1;
  bool FolderReadable = false;
  std::string BaseName;  // the target's name inside its folder, links followed
  std::string Prefix;    // what the hidden names of this target begin with
  std::string NewName;   // the hidden name of the new file, once it has one
  bool HadTarget = false;
  size_t Written = 0;
  size_t Limit = SIZE_MAX;
  bool Failed = false;
};
