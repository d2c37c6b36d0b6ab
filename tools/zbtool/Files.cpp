#include "zbtool/Files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "format/ReplacingFileWriter.h"
#include "platform/FileSystem.h"

namespace {

struct TFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

TInput ReadInputFile(const std::string& path, size_t limit) {
  TInput input;
  const TReadableFile opened = OpenFileForReading(path);
  switch (opened.Status) {
    case TReadOpen::Opened: break;
    case TReadOpen::Missing: input.Status = TInputStatus::Missing; return input;
    case TReadOpen::Folder: input.Status = TInputStatus::Folder; return input;
    case TReadOpen::NotAFile: input.Status = TInputStatus::NotAFile; return input;
    case TReadOpen::Failed: return input;
  }
  const std::unique_ptr<std::FILE, TFileCloser> file(fdopen(opened.Fd, "rb"));
  if (!file) {
    close(opened.Fd);
    return input;
  }

  char chunk[64 * 1024];
  struct stat info {};
  if (fstat(opened.Fd, &info) == 0 && info.st_size > 0)
    input.Bytes.reserve(std::min(static_cast<size_t>(info.st_size), limit) + sizeof chunk);
  while (input.Bytes.size() <= limit) {
    const size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
    input.Bytes.append(chunk, got);
    if (got < sizeof chunk) break;
  }
  if (std::ferror(file.get())) return input;
  if (input.Bytes.size() > limit) {
    input.Bytes.resize(limit);
    input.MoreThanLimit = true;
  }
  input.Status = TInputStatus::Read;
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
    input.Bytes.append(chunk, static_cast<size_t>(in.gcount()));
    if (!in) break;
  }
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
  if (!force && lstat(path.c_str(), &info) == 0) return TOutputStatus::Exists;
  TReplacingFileWriter writer;
  if (!writer.Open(path)) return TOutputStatus::Failed;
  if (!writer.Write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) return TOutputStatus::Failed;
  return writer.Commit() ? TOutputStatus::Written : TOutputStatus::Failed;
}

namespace {

bool SameIdentity(int statusA, const struct stat& a, int statusB, const struct stat& b) {
  return statusA == 0 && statusB == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
  struct stat infoA {}, infoB {};
  const int statusA = stat(a.c_str(), &infoA);
  return SameIdentity(statusA, infoA, stat(b.c_str(), &infoB), infoB);
}

bool IsStandardInput(const std::string& path) {
  struct stat input {}, file {};
  const int statusInput = fstat(STDIN_FILENO, &input);
  return S_ISREG(input.st_mode) && SameIdentity(statusInput, input, stat(path.c_str(), &file), file);
}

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
