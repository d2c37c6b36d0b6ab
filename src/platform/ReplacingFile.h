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
// The new file keeps the old one's permission bits (without set-user-id,
// set-group-id and sticky bit) and, where the user may give them, its owner
// and group; a new target gets 0666 less the umask.
//
// A writer killed part-way leaves at most its hidden file; the next writer
// for the same target removes those it can prove are left by a writer of
// this program for this target that is no longer running.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class TReplacingFile {
 public:
  TReplacingFile() = default;
  ~TReplacingFile();  // gives the new file up unless committed
  TReplacingFile(const TReplacingFile&) = delete;
  TReplacingFile& operator=(const TReplacingFile&) = delete;

  // Makes the new file for target. False, creating nothing, when the target
  // cannot be written: its folder is missing or refuses a file, it exists but
  // is no regular file or may not be written by this user, or a link on the
  // way may not be followed.
  bool Open(const std::string& target);
  bool IsOpen() const { return Fd >= 0; }
  // Writes all n bytes, unbuffered; false when they could not all be written.
  bool Write(const void* data, size_t n);
  // True when every byte reached the disk and the new file took the target's
  // place; on false the target is untouched and the new file gone.
  bool Commit();
  void Abandon();

  // Tests: every file opened from now on takes at most limit bytes in all
  // and then fails, like a disk that runs full; nullopt lifts it.
  static void SimulateDiskFullAfter(std::optional<size_t> limit);
  // Tests: hidden named files even where an unnamed one could be made, as on
  // a file system without O_TMPFILE.
  static void UseNamedTemporaries(bool named);

 private:
  bool CreateNewFile();
  bool GiveNewFileAName();
  bool TakeOldFilesPermissions();

  int Fd = -1;
  int FolderFd = -1;
  bool FolderReadable = false;
  std::string BaseName;  // the target's name inside its folder, links followed
  std::string Prefix;    // what the hidden names of this target begin with
  std::string NewName;   // the hidden name of the new file, once it has one
  bool HadTarget = false;
  mode_t OldMode = 0;
  uid_t OldOwner = 0;
  gid_t OldGroup = 0;
  size_t Written = 0;
  size_t Limit = SIZE_MAX;
  bool Failed = false;
};
