#pragma once
// Which collection each running instance of the program holds, so that a
// second instance loading the same file is told so. Each instance keeps one
// small record, "running-PID" in the state directory (StateDirectory()):
//
// OFFSET SIZE DESCRIPTION
//      0    8 program name "Zettlbox"
//      8    7 marker "_LAUF1_"
//     15    1 0x1A
//     16    4 process id
//     20    8 the process's start, clock ticks after boot
//     28   64 the machine's name, NUL-terminated
//     92    8 device of the held file
//    100    8 inode of the held file
//    108    2 length P of the held file's path, at most 4096
//    110    P the path, the file system's bytes, no terminator
//
// Nothing is locked: a record whose process is gone (its id no longer
// names a process that started at that moment) means nothing, and the next
// look removes it, so a crash leaves nothing that stands in the way.

#include <cstdint>
#include <optional>
#include <string>

#include "base/FileIdentity.h"
#include "base/ProcessMark.h"

constexpr size_t RunningRecordFixedSize = 110;

namespace persist {
// Records that this instance holds path now (replacing what it held before).
void NoteHeldFile(const std::string& path, const std::optional<TFileIdentity>& identity);
// This instance holds nothing any more; its record goes.
void ForgetHeldFile();

// The process id of another instance, still running, that holds the file at
// path (the same path, or the same device and inode of file, the identity
// of what is at path); nothing when none does.
[[nodiscard]] std::optional<int32_t> OtherHolder(const std::string& path, const std::optional<TFileIdentity>& file);
}  // namespace persist

// The record's bytes, and the mark and file read from them (nothing for bytes
// that are no such record).
struct THeldFile {
  TProcessMark Holder;
  uint64_t Device = 0;
  uint64_t Inode = 0;
  std::string Path;
};

namespace persist {
std::string EncodeRunningRecord(const THeldFile& held);
[[nodiscard]] std::optional<THeldFile> DecodeRunningRecord(const std::string& bytes);
}  // namespace persist

struct TLoadedFile;

namespace persist {
// The collection now belongs to file: it becomes the loaded one and this
// instance's record names it.
void HoldLoadedFile(TLoadedFile& loaded, TLoadedFile file);
}  // namespace persist
