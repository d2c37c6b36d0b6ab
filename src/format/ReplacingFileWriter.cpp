#include "format/ReplacingFileWriter.h"

#include <cstring>
#include <new>

namespace format {

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace format

bool TReplacingFileWriter::Open(const std::string& target) {
  Used = 0;
  Failed = false;
  if (!Buffer) Buffer.reset(new (std::nothrow) uint8_t[FileBufferSize]);
  return Buffer && File.Open(target);
}

bool TReplacingFileWriter::Drain() {
  if (Used > 0 && !File.Write(Buffer.get(), Used)) Failed = true;
  Used = 0;
  return !Failed;
}

bool TReplacingFileWriter::Write(const uint8_t* data, size_t n) {
  if (!File.IsOpen() || Failed) return false;
  // Used never exceeds FileBufferSize, so this subtraction cannot wrap, whereas Used + n could.
  if (n > FileBufferSize - Used) {
    if (!Drain()) return false;
    // The buffer has just been emptied, so writing directly keeps the bytes in order.
    if (n >= FileBufferSize) {
      if (!File.Write(data, n)) Failed = true;
      return !Failed;
    }
  }
  std::memcpy(Buffer.get() + Used, data, n);
  Used += n;
  return true;
}

bool TReplacingFileWriter::Commit() {
  if (!File.IsOpen()) return false;
  if (!Drain()) {
    File.Abandon();
    return false;
  }
  return File.Commit();
}

void TReplacingFileWriter::Abandon() {
  Used = 0;
  File.Abandon();
}
