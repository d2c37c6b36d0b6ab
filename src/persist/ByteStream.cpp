/*
 * Reads and writes blocks of bytes over memory or C files behind one interface, where a false
 * result means that the full length was not transferred. The memory classes check their bounds
 * themselves; the file classes own a stream from Open to Close and lend it a larger buffer.
 */
#include "persist/ByteStream.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/FileSystem.h"

namespace {

// The C library keeps its own small buffer unless it is handed one.
void UseBuffer(std::FILE* file, std::unique_ptr<char[]>& buffer) {
  // Kept for later opens. If the allocation fails, the stream simply goes on with the library's
  // buffer.
  if (!buffer) buffer.reset(new (std::nothrow) char[FileBufferSize]);
  // Has to come before the first transfer on the stream, and the buffer has to live until fclose.
  if (buffer) std::setvbuf(file, buffer.get(), _IOFBF, FileBufferSize);
}

}  // namespace

bool TByteReader::Skip(size_t n) {
  uint8_t scratch[512];
  while (n > 0) {
    const size_t piece = std::min(n, sizeof scratch);
    if (!Read(scratch, piece)) return false;
    n -= piece;
  }
  return true;
}

bool TMemoryReader::Read(uint8_t* out, size_t n) {
  // Offset never passes the size, so the subtraction cannot wrap, while Offset + n could. With 10
  // bytes and Offset 8, a read of 3 fails and moves Offset to 10.
  if (n > Bytes.size() - Offset) {
    Offset = Bytes.size();
    return false;
  }
  // An empty source or target may be a null pointer, which memcpy does not allow even for zero
  // bytes.
  if (n > 0) std::memcpy(out, Bytes.data() + Offset, n);
  Offset += n;
  return true;
}

bool TMemoryReader::Skip(size_t n) {
  if (n > Bytes.size() - Offset) {
    Offset = Bytes.size();
    return false;
  }
  Offset += n;
  return true;
}

bool TMemoryWriter::Write(const uint8_t* data, size_t n) {
  // With Limit 10 and 8 bytes held, a write of 5 stores 2 and returns false.
  const size_t room = Limit > Bytes.size() ? Limit - Bytes.size() : 0;
  const size_t taken = std::min(n, room);
  Bytes.insert(Bytes.end(), data, data + taken);
  return taken == n;
}

TFileReader::~TFileReader() { Close(); }

bool TFileReader::Open(const std::string& path) {
  Close();
  const TReadableFile file = OpenFileForReading(path);
  if (file.Status != TReadOpen::Opened) return false;
  File = fdopen(file.Fd, "rb");
  if (!File) {
    // A failed fdopen leaves the descriptor with the caller; after success fclose closes it.
    close(file.Fd);
    return false;
  }
  UseBuffer(File, Buffer);
  return true;
}

void TFileReader::Close() {
  if (File) std::fclose(File);
  File = nullptr;
}

bool TFileReader::Read(uint8_t* out, size_t n) {
  if (!File) return false;
  return std::fread(out, 1, n, File) == n;
}

TFileWriter::~TFileWriter() { Close(); }

bool TFileWriter::Open(const std::string& path) {
  Close();
  File = std::fopen(path.c_str(), "wb");
  if (File) UseBuffer(File, Buffer);
  Failed = false;
  return File != nullptr;
}

bool TFileWriter::Close() {
  if (!File) return false;
  const bool flushed = std::fflush(File) == 0 && !std::ferror(File);
  const bool closed = std::fclose(File) == 0;
  File = nullptr;
  return flushed && closed && !Failed;
}

bool TFileWriter::Write(const uint8_t* data, size_t n) {
  if (!File) return false;
  // One short write makes every later Write and the Close report failure, until the next Open.
  if (std::fwrite(data, 1, n, File) != n) Failed = true;
  return !Failed;
}
