#pragma once
// Overwriting a file where it stands, for the one writer
// (base/ReplacingFile.h): the old contents go first to a copy in the
// state folder, which stays there should the write be cut short by a crash.

#include <string>
#include <string_view>

#include "base/WriteFault.h"

namespace base {

// Writes bytes over the file open for writing (and reading) at fd and cuts it
// to their length. copyName names the copy of the old contents in the state
// folder, removed once the new contents are on the disk or, after a failed
// write, the old ones are back. None on success; NoBackup when no copy could
// be made, the file then untouched; else the write's fault, with KeptCopy
// set when the old contents could not be put back. hook, when given, runs
// between the write and the cut.
[[nodiscard]] TWriteFailure WriteInPlace(int fd, const std::string& copyName, std::string_view bytes, void (*hook)());

// Appends the whole contents of the file at fd, read from its start, to bytes;
// false on a read error.
[[nodiscard]] bool ReadWholeFile(int fd, std::string& bytes);

// fsync, where a file system that cannot sync a file (some FUSE ones) counts
// as having done what it can.
[[nodiscard]] bool SyncedToDisk(int fd);

}  // namespace base
