#pragma once
// The byte stream of a file that replaces another only once it is complete:
// the program's one writer (base/ReplacingFile.h) with a buffer, so that
// a record at a time costs no system call of its own. Until Commit the target
// stays exactly as it was, and a writer given up (Abandon, or destroyed
// before Commit) leaves nothing behind.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "format/ByteStream.h"
#include "base/ReplacingFile.h"

class TReplacingFileWriter : public TByteWriter {
 public:
  TReplacingFileWriter() = default;
  ~TReplacingFileWriter() override = default;
  TReplacingFileWriter(const TReplacingFileWriter&) = delete;
  TReplacingFileWriter& operator=(const TReplacingFileWriter&) = delete;

  // Creates the new file for target. False, creating nothing, when the
  // target cannot be written (see TReplacingFile::Open).
  [[nodiscard]] bool Open(const std::string& target);
  bool IsOpen() const { return File.IsOpen(); }
  [[nodiscard]] bool Write(const uint8_t* data, size_t n) override;
  // True when every byte reached the disk and the new file took the
  // target's place; on false the target is untouched and the new file gone.
  [[nodiscard]] bool Commit();
  void Abandon();
  // Why Open, a write or Commit failed (see TReplacingFile::Failure).
  const TWriteFailure& Failure() const { return File.Failure(); }

  // Tests: every writer opened from now on takes at most limit bytes in all
  // and then fails, like a disk that runs full; nullopt lifts it.
  static void SimulateDiskFullAfter(std::optional<size_t> limit) { TReplacingFile::SimulateDiskFullAfter(limit); }

 private:
  [[nodiscard]] bool Drain();

  TReplacingFile File;
  std::unique_ptr<uint8_t[]> Buffer;
  size_t Used = 0;
  bool Failed = false;
};

namespace format {

// The directory part of a path, without its closing '/' ("/" for the root,
// "." for a name without directory).
std::string DirectoryOf(const std::string& path);

}  // namespace format
