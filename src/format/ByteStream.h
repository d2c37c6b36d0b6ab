#pragma once
// The byte streams that the file formats read and write: a file on disk or a
// block of memory. Tests and fuzzers use memory; a writer can be told to fail
// part-way, as a full disk would.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/FileIdentity.h"
#include "base/FileSystem.h"

class TByteReader {
 public:
  virtual ~TByteReader() = default;
  // Reads exactly n bytes into out; false when fewer are there or reading
  // failed. After a failure the content of out and the stream are undefined.
  [[nodiscard]] virtual bool Read(uint8_t* out, size_t n) = 0;
  // Passes over n bytes; false as Read.
  [[nodiscard]] virtual bool Skip(size_t n);
  // Reads count blocks of size bytes that follow one another in the stream
  // into blocks[0], blocks[1], ...; the number of blocks read in full. When
  // that is fewer than count, the rest of the blocks and the stream are
  // undefined.
  [[nodiscard]] virtual size_t ReadBlocks(uint8_t* const* blocks, size_t count, size_t size);
};

class TByteWriter {
 public:
  virtual ~TByteWriter() = default;
  // Writes all n bytes; false when they could not all be written.
  [[nodiscard]] virtual bool Write(const uint8_t* data, size_t n) = 0;
};

// Reads from bytes that the caller keeps alive.
class TMemoryReader : public TByteReader {
 public:
  explicit TMemoryReader(std::span<const uint8_t> bytes) : Bytes(bytes) {}
  [[nodiscard]] bool Read(uint8_t* out, size_t n) override;
  [[nodiscard]] bool Skip(size_t n) override;
  size_t Position() const { return Offset; }

 private:
  std::span<const uint8_t> Bytes;
  size_t Offset = 0;
};

class TMemoryWriter : public TByteWriter {
 public:
  [[nodiscard]] bool Write(const uint8_t* data, size_t n) override;
  // From now on at most limit bytes in all are taken; the write that crosses
  // the limit stores what fits and fails, like a disk that runs full.
  void FailAfter(size_t limit) { Limit = limit; }
  // Room for n bytes in all, for a writer that knows the size beforehand.
  void Reserve(size_t n) { Bytes.reserve(n); }

  std::vector<uint8_t> Bytes;

 private:
  size_t Limit = SIZE_MAX;
};

// Both file streams buffer this much, so that a record at a time costs no
// system call of its own. A reader takes blocks of records past its buffer,
// which therefore reads ahead no more than the header of a collection needs.
constexpr size_t FileBufferSize = 64 * 1024;
constexpr size_t ReaderBufferSize = 4 * 1024;

// A byte file opened for reading; Open reports whether it could be opened,
// and refuses at once anything but a regular file (see OpenFileForReading).
// It hashes what it reads as it goes, so that the file's identity costs no
// second pass over its bytes.
class TFileReader : public TByteReader {
 public:
  TFileReader() = default;
  ~TFileReader() override;
  TFileReader(const TFileReader&) = delete;
  TFileReader& operator=(const TFileReader&) = delete;

  [[nodiscard]] bool Open(const std::string& path);
  // What the last Open found: Opened, or why the file could not be opened.
  TReadOpen OpenStatus() const { return Opened; }
  bool IsOpen() const { return Fd >= 0; }
  void Close();
  [[nodiscard]] bool Read(uint8_t* out, size_t n) override;
  // What the buffer holds, then straight from the file into the blocks.
  [[nodiscard]] size_t ReadBlocks(uint8_t* const* blocks, size_t count, size_t size) override;

  // The open file as the file system told at Open, without its hash;
  // nothing when it could not tell.
  const std::optional<TFileIdentity>& OpenedFile() const { return Identity; }
  // The same with the hash of all the file's bytes: those read so far and
  // the rest, which this reads. Nothing when a read failed.
  [[nodiscard]] std::optional<TFileIdentity> IdentifyWhole();

 private:
  void Hash(const uint8_t* data, size_t n, bool complete);
  ssize_t ReadAhead(uint8_t* out, size_t n);
  size_t TakeBuffered(uint8_t* out, size_t n);

  int Fd = -1;
  std::unique_ptr<uint8_t[]> Buffer;
  size_t BufferAt = 0, BufferEnd = 0;  // the bytes of the buffer not yet taken
  uint64_t Offset = 0;                 // of the file, behind what was read from it
  TReadOpen Opened = TReadOpen::Failed;
  std::optional<TFileIdentity> Identity;
  TContentHash Hashed;
  uint64_t Consumed = 0;
  bool HashBroken = false;  // a read failed, so the hash misses bytes
};

// A byte file created (or emptied) for writing. Close reports whether every
// byte reached the file.
class TFileWriter : public TByteWriter {
 public:
  TFileWriter() = default;
  ~TFileWriter() override;
  TFileWriter(const TFileWriter&) = delete;
  TFileWriter& operator=(const TFileWriter&) = delete;

  [[nodiscard]] bool Open(const std::string& path);
  bool IsOpen() const { return File != nullptr; }
  [[nodiscard]] bool Close();
  [[nodiscard]] bool Write(const uint8_t* data, size_t n) override;

 private:
  std::FILE* File = nullptr;
  std::unique_ptr<char[]> Buffer;
  bool Failed = false;
};
