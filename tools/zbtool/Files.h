#pragma once
// Reading the input whole and putting the output in place only when it is
// complete, as the program saves a collection.

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

enum class [[nodiscard]] TInputStatus { Read, Missing, Folder, NotAFile, Failed };

struct [[nodiscard]] TInput {
  TInputStatus Status = TInputStatus::Failed;
  std::string Bytes;
  bool MoreThanLimit = false;  // the file goes on behind the bytes read
};

namespace zbtool {

// At most limit bytes of the file at path.
TInput ReadInputFile(const std::string& path, size_t limit);
// The same into input, whose buffer is kept for the next file.
void ReadInputFile(const std::string& path, size_t limit, TInput& input);
// At most limit bytes of a stream (standard input).
TInput ReadInputStream(std::istream& in, size_t limit);

}  // namespace zbtool

enum class [[nodiscard]] TOutputStatus { Written, Exists, Failed };

namespace zbtool {

// Writes bytes to a new file beside path and renames it over path once every
// byte is on the disk. An existing path (a dangling link too) is replaced
// only when force is on; on any failure path stays as it was.
[[nodiscard]] TOutputStatus WriteOutputFile(const std::string& path, std::string_view bytes, bool force);

// True when both names lead to one file (the same device and inode, whatever
// the names, links or hard links on the way); false when either is missing.
bool SameFile(const std::string& a, const std::string& b);
// True when standard input is the file at path.
bool IsStandardInput(const std::string& path);

// "Datei nicht gefunden" and its kin, for the messages.
std::string InputProblem(TInputStatus status);

}  // namespace zbtool
