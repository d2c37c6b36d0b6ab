/*
 * Reads a whole input, from a path or a stream, up to a byte limit, writes an output through a
 * replacing writer, and tells whether two names mean the same file. Both readers take in more than
 * the limit when there is more, since that is how they notice it, and then cut the bytes back and
 * set a flag. Results start out as failed and are marked as read at the very end, so an early
 * return reports a failure.
 */
#include "zbtool/Files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "format/ReplacingFileWriter.h"
#include "base/FileSystem.h"

namespace zbtool {

namespace {

// Closes the descriptor on each way out of the reading function, including the returns after a
// read error.
struct TFdCloser {
  int Fd;
  ~TFdCloser() { close(Fd); }
};

}  // namespace

void ReadInputFile(const std::string& path, size_t limit, TInput& input) {
  input.Status = TInputStatus::Failed;
  input.Bytes.clear();
  input.MoreThanLimit = false;
  const TReadableFile opened = base::OpenFileForReading(path);
  switch (opened.Status) {
    case TReadOpen::Opened: break;
    case TReadOpen::Missing: input.Status = TInputStatus::Missing; return;
    case TReadOpen::Folder: input.Status = TInputStatus::Folder; return;
    case TReadOpen::NotAFile: input.Status = TInputStatus::NotAFile; return;
    case TReadOpen::Failed: return;
  }
  const TFdCloser closer{opened.Fd};
  // Read straight into the buffer, one byte beyond the limit to tell a file
  // that goes on; the size known beforehand makes it one read for most.
  constexpr size_t Chunk = 64 * 1024;
  struct stat info {};
  size_t room = Chunk;
  // The extra byte leaves room after the expected content, so the read that finds the end of the
  // file does not first enlarge the buffer. The size is just a hint: a file that grows is still
  // read on, and a size of 0 falls back to one chunk.
  if (fstat(opened.Fd, &info) == 0 && info.st_size > 0) room = static_cast<size_t>(info.st_size) + 1;
  std::string& bytes = input.Bytes;
  bytes.resize(std::min(room, limit + 1));
  size_t filled = 0;
  while (filled <= limit) {
    // Doubles the buffer, by at least one chunk, but stops at limit + 1. With a limit of 100 and a
    // file of 150 bytes, 101 bytes are read, the loop ends, and the result is cut to 100 with
    // MoreThanLimit set.
    if (filled == bytes.size()) bytes.resize(std::min(filled + std::max(Chunk, filled), limit + 1));
    const ssize_t got = read(opened.Fd, bytes.data() + filled, bytes.size() - filled);
    // A signal interrupted the read before any data came; nothing is lost, so it is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      bytes.clear();
      return;
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  bytes.resize(filled);
  if (filled > limit) {
    bytes.resize(limit);
    input.MoreThanLimit = true;
  }
  input.Status = TInputStatus::Read;
}

TInput ReadInputFile(const std::string& path, size_t limit) {
  TInput input;
  ReadInputFile(path, limit, input);
  return input;
}

TInput ReadInputStream(std::istream& in, size_t limit) {
  TInput input;
  char chunk[64 * 1024];
  while (input.Bytes.size() <= limit) {
    // Grown by doubling, but never past what the limit can take.
    if (input.Bytes.capacity() - input.Bytes.size() < sizeof chunk)
      input.Bytes.reserve(std::min(2 * input.Bytes.capacity() + sizeof chunk, limit + sizeof chunk));
    in.read(chunk, sizeof chunk);
    // The last chunk is usually short, which sets the stream's fail state although gcount() bytes
    // did arrive; they must be appended before the state is tested.
    input.Bytes.append(chunk, static_cast<size_t>(in.gcount()));
    if (!in) break;
  }
  // Reaching the end also stops the loop, so bad() is what tells a real read error from it.
  if (in.bad()) return input;
  if (input.Bytes.size() > limit) {
    input.Bytes.resize(limit);
    input.MoreThanLimit = true;
  }
  input.Status = TInputStatus::Read;
  return input;
}

TOutputStatus WriteOutputFile(const std::string& path, std::string_view bytes, bool force) {
  struct stat info {};
  // lstat looks at the link itself, so a link whose target is gone still counts as existing.
  if (!force && lstat(path.c_str(), &info) == 0) return TOutputStatus::Exists;
  TReplacingFileWriter writer;
  if (!writer.Open(path)) return TOutputStatus::Failed;
  if (!writer.Write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) return TOutputStatus::Failed;
  return writer.Commit() ? TOutputStatus::Written : TOutputStatus::Failed;
}

namespace {

// Both calls must have succeeded, because the structures start zeroed and two missing files would
// otherwise compare equal. The device is needed as well, since inode numbers repeat across file
// systems.
bool SameIdentity(int statusA, const struct stat& a, int statusB, const struct stat& b) {
  return statusA == 0 && statusB == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
  struct stat infoA {}, infoB {};
  const int statusA = stat(a.c_str(), &infoA);
  // infoB is passed by reference and read inside the function, after stat has filled it, so the
  // order in which the arguments are evaluated does not matter.
  return SameIdentity(statusA, infoA, stat(b.c_str(), &infoB), infoB);
}

bool IsStandardInput(const std::string& path) {
  struct stat input {}, file {};
  const int statusInput = fstat(STDIN_FILENO, &input);
  // Terminals, pipes and devices are ruled out, so sharing /dev/null, for example, does not count.
  // If fstat fails, the zeroed mode is no regular file either.
  return S_ISREG(input.st_mode) && SameIdentity(statusInput, input, stat(path.c_str(), &file), file);
}

// Gives an empty text for Read, which is no problem to report.
std::string InputProblem(TInputStatus status) {
  switch (status) {
    case TInputStatus::Missing:
      return "Datei nicht gefunden";
    case TInputStatus::Folder:
      return "ist ein Verzeichnis";
    case TInputStatus::NotAFile:
      return "ist keine gewöhnliche Datei";
    case TInputStatus::Failed:
      return "Datei kann nicht gelesen werden";
    case TInputStatus::Read:
      break;
  }
  return {};
}

}  // namespace zbtool
