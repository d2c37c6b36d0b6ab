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
  // The buffer is kept for the next Open. It must be handed over before the first read or write,
  // and must outlive the stream, which is why the destructors close first.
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
  // Compared with what is left, as Offset + n could overflow; Offset never passes the size.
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
  if (!Buffer) Buffer.reset(new (std::nothrow) uint8_t[ReaderBufferSize]);
  if (!Buffer) {
    close(file.Fd);
    Opened = TReadOpen::Failed;
    return false;
  }
  Fd = file.Fd;
  Offset = 0;
  BufferAt = BufferEnd = 0;
  Identity = file.Identity;
  Hashed = TContentHash();
  Consumed = 0;
  HashBroken = false;
  return true;
}

void TFileReader::Close() {
  if (Fd >= 0) close(Fd);
  Fd = -1;
  BufferAt = BufferEnd = 0;
}

void TFileReader::Hash(const uint8_t* data, size_t n, bool complete) {
  if (!complete) HashBroken = true;
  if (HashBroken || n == 0) return;
  Hashed.Add(data, n);
  Consumed += n;
}

// At most n bytes at the reading place, which moves behind them; 0 at the
// end of the file, -1 on an error.
ssize_t TFileReader::ReadAhead(uint8_t* out, size_t n) {
  for (;;) {
    const ssize_t got = pread(Fd, out, n, static_cast<off_t>(Offset));
    if (got < 0 && errno == EINTR) continue;
    if (got > 0) Offset += static_cast<uint64_t>(got);
    return got;
  }
}

size_t TFileReader::TakeBuffered(uint8_t* out, size_t n) {
  const size_t taken = std::min(n, BufferEnd - BufferAt);
  if (taken > 0) std::memcpy(out, Buffer.get() + BufferAt, taken);
  BufferAt += taken;
  return taken;
}

bool TFileReader::Read(uint8_t* out, size_t n) {
  if (Fd < 0) return false;
  size_t done = TakeBuffered(out, n);
  while (done < n) {
    // A piece as large as the buffer goes straight to its place.
    const bool direct = n - done >= ReaderBufferSize;
    const ssize_t got = direct ? ReadAhead(out + done, n - done) : ReadAhead(Buffer.get(), ReaderBufferSize);
    if (got <= 0) break;
    if (direct) {
      done += static_cast<size_t>(got);
    } else {
      BufferAt = 0;
      BufferEnd = static_cast<size_t>(got);
      done += TakeBuffered(out + done, n - done);
    }
  }
  Hash(out, n, done == n);
  return done == n;
}

std::optional<TFileIdentity> TFileReader::IdentifyWhole() {
  if (Fd < 0 || !Identity) return std::nullopt;
  if (Consumed < Identity->Size) {
    Hash(Buffer.get() + BufferAt, BufferEnd - BufferAt, true);
    BufferAt = BufferEnd = 0;
    for (ssize_t got; !HashBroken && (got = ReadAhead(Buffer.get(), ReaderBufferSize)) != 0;)
      Hash(Buffer.get(), got > 0 ? static_cast<size_t>(got) : 0, got > 0);
  }
  if (HashBroken) return std::nullopt;
  TFileIdentity whole = *Identity;
  whole.Hash = Hashed.Value();
  whole.HashKnown = true;
  return whole;
}

// What the buffer holds goes into the first blocks; the rest is read with as
// few system calls as the vectors allow, blocks that lie one behind the other
// in memory as one piece.
size_t TFileReader::ReadBlocks(uint8_t* const* blocks, size_t count, size_t size) {
  if (Fd < 0) return 0;
  if (size == 0) return TByteReader::ReadBlocks(blocks, count, size);
  size_t done = 0;  // bytes
  while (done < count * size && BufferAt < BufferEnd)
    done += TakeBuffered(blocks[done / size] + done % size, size - done % size);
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
    const ssize_t got = preadv(Fd, pieces, n, static_cast<off_t>(Offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    Offset += static_cast<uint64_t>(got);
    done += static_cast<size_t>(got);
  }
  const size_t whole = done / size;
  // Blocks that lie one behind the other are hashed as one run.
  for (size_t k = 0; k < whole;) {
    size_t run = size;
    for (++k; k < whole && blocks[k] == blocks[k - 1] + size; ++k) run += size;
    Hash(blocks[k - 1] + size - run, run, true);
  }
  Hash(nullptr, 0, whole == count);
  return whole;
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
  // Buffered bytes may fail only when flushed, so success is known only here; an earlier failed
  // Write also counts through Failed.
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
