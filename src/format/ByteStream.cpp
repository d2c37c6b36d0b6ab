#include "format/ByteStream.h"

#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "base/FileSystem.h"

namespace {

// The C library keeps its own small buffer unless it is handed one.
void UseBuffer(std::FILE* file, std::unique_ptr<char[]>& buffer, size_t size) {
  if (!buffer) buffer.reset(new (std::nothrow) char[size]);
  if (buffer) std::setvbuf(file, buffer.get(), _IOFBF, size);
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

size_t TByteReader::ReadBlocks(uint8_t* const* blocks, size_t count, size_t size) {
  for (size_t k = 0; k < count; ++k)
    if (!Read(blocks[k], size)) return k;
  return count;
}

bool TMemoryReader::Read(uint8_t* out, size_t n) {
  if (n > Bytes.size() - Offset) {
    Offset = Bytes.size();
    return false;
  }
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
  const size_t room = Limit > Bytes.size() ? Limit - Bytes.size() : 0;
  const size_t taken = std::min(n, room);
  Bytes.insert(Bytes.end(), data, data + taken);
  return taken == n;
}

TFileReader::~TFileReader() { Close(); }

bool TFileReader::Open(const std::string& path) {
  Close();
  const TReadableFile file = base::OpenFileForReading(path);
  Opened = file.Status;
  if (file.Status != TReadOpen::Opened) return false;
  File = fdopen(file.Fd, "rb");
  if (!File) {
    close(file.Fd);
    Opened = TReadOpen::Failed;
    return false;
  }
  UseBuffer(File, Buffer, ReaderBufferSize);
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

// The blocks are read at the stream's position with as few system calls as
// the vectors allow, blocks that lie one behind the other in memory as one
// piece; the C library's stream then goes on behind them.
size_t TFileReader::ReadBlocks(uint8_t* const* blocks, size_t count, size_t size) {
  if (!File) return 0;
  const off_t start = ftello(File);
  if (start < 0 || size == 0) return TByteReader::ReadBlocks(blocks, count, size);
  size_t done = 0;  // bytes
  while (done < count * size) {
    iovec pieces[64];
    int n = 0;
    size_t k = done / size;
    for (size_t skip = done % size; k < count && n < 64; skip = 0) {
      uint8_t* place = blocks[k] + skip;
      size_t length = size - skip;
      for (++k; k < count && blocks[k] == place + length; ++k) length += size;
      pieces[n++] = {place, length};
    }
    const ssize_t got = preadv(fileno(File), pieces, n, start + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  if (fseeko(File, start + static_cast<off_t>(done), SEEK_SET) != 0) return 0;
  return done / size;
}

// A writer left open was given up: whoever needs its bytes closes it and looks.
TFileWriter::~TFileWriter() { static_cast<void>(Close()); }

bool TFileWriter::Open(const std::string& path) {
  static_cast<void>(Close());  // a file still open is given up for the new one
  File = std::fopen(path.c_str(), "wb");
  if (File) UseBuffer(File, Buffer, FileBufferSize);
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
  if (std::fwrite(data, 1, n, File) != n) Failed = true;
  return !Failed;
}
