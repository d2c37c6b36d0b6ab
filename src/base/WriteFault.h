#pragma once
// Why a file could not be written, for the second line of a message and for
// standard error: the writer's own findings and the system's error numbers
// turned into a few plain German reasons.

#include <string>

enum class [[nodiscard]] TWriteFault {
  None,
  FolderMissing,   // the folder of the file, or one on the way, does not exist
  NotAFolder,      // a part of the path is a file
  IsAFolder,       // the name is a folder
  NotAFile,        // a FIFO, device or socket
  LinkRefused,     // a link in a shared folder that may not be followed
  NoPermission,
  ReadOnly,        // the file system is mounted read-only
  DiskFull,
  NameTooLong,
  NoBackup,        // the old contents could not be kept safe for a write in place
  DeviceError,     // the disk or the server failed
  Other,
};

struct [[nodiscard]] TWriteFailure {
  TWriteFault Fault = TWriteFault::None;
  int Error = 0;         // the system's error number, where one was the cause
  std::string KeptCopy;  // where the old contents are, when the file may be damaged
};

namespace base {

// The fault a system error number stands for when it stops a write.
TWriteFault FaultOfError(int error);

// The reason in German (UTF-8), one line, without a full stop: "der
// Datenträger ist voll". Empty for None.
std::string WriteFailureText(const TWriteFailure& failure);

}  // namespace base
