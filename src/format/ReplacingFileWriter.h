#pragma once
// A file that replaces another only once it is complete. The bytes go to a
// new hidden file beside the target; Commit flushes it to the disk and renames
// it over the target. Until then the target stays exactly as it was, and a
// writer given up (Abandon, or destroyed before Commit) removes its new file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "format/ByteStream.h"

class TReplacingFileWriter : public TByteWriter {
 public:
  TReplacingFileWriter() = default;
  ~TReplacingFileWriter() override;
  TReplacingFileWriter(const TReplacingFileWriter&) = delete;
  TReplacingFileWriter& operator=(const TReplacingFileWriter&) = delete;

  // Creates the new file for target. False, creating nothing, when the
  // target's directory cannot take a file, or the target exists but is no
  // regular file or may not be written by this user.
  bool Open(const std::string& target);
  bool IsOpen() const { return File != nullptr; }
  bool Write(const uint8_t* data, size_t n) override;
  // True when every byte reached the disk and the new file took the
  // target's place; on false the target is untouched and the new file gone.
  bool Commit();
  void Abandon();

  // Tests: every writer opened from now on takes at most limit bytes in all
  // and then fails, like a disk that runs full; nullopt lifts it.
  static void SimulateDiskFullAfter(std::optional<size_t> limit);

 private:
  std::string Target;
  std::string NewPath;
  std::FILE* File = nullptr;
  std::unique_ptr<char[]> Buffer;
  size_t Written = 0;
  size_t Limit = SIZE_MAX;
  bool Failed = false;
};

// The directory part of a path, without its closing '/' ("/" for the root,
// "." for a name without directory).
std::string DirectoryOf(const std::string& path);
