/*
 * Builds Zettlbox collection files in memory and gives each zbtool test its own scratch folder to
 * put them in. CollectionBytes lays out header, field table and records; Write saves the bytes
 * under the folder, and Run passes its paths to zbtool inside the test process with string streams
 * for input and output. Capture is the way to outside programs: it goes through a shell, so paths
 * handed to it are wrapped with Quoted first. SetUp must have run before any path is asked for,
 * because the paths all hang on Dir.
 */
#pragma once
// Collection files built byte by byte for the zbtool tests, a scratch folder
// and an in-process run of zbtool.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/FileBytes.h"
#include "zbtool/Commands.h"

// A collection file: header without state (or with a given 417-byte block),
// the field table, the count and the records.
inline std::vector<uint8_t> CollectionBytes(std::string_view code, const std::vector<TArticle>& records,
                                            const std::vector<uint8_t>* stateBlock = nullptr,
                                            size_t announced = SIZE_MAX) {
  TFileBytes file;
  // Name (8 bytes) and version (7) put the code at offset 15, the marker 0x1A at 17 and the state
  // flag at 18. The flag and the block have to agree, or everything behind them is read at the
  // wrong place.
  file.Text("Zettlbox").Text("_01.30_").Text(code).Byte(0x1A).Byte(stateBlock ? 1 : 0);
  if (stateBlock) file.Block(stateBlock->data(), stateBlock->size());
  // Six fields and their capacities: 380 bytes in sum, and with one more byte per field the 386 of
  // a record block.
  file.Byte(6).Byte(80).Byte(80).Byte(40).Byte(60).Byte(60).Byte(60);
  // SIZE_MAX stands for the true count. A larger announced count makes a file cut short, a smaller
  // one leaves bytes behind the last record.
  file.Word(static_cast<uint16_t>(announced == SIZE_MAX ? records.size() : announced));
  for (const TArticle& record : records) file.Block(record.Bytes, 386);
  return file.Bytes;
}

inline std::vector<TArticle> NumberedRecords(size_t n) {
  std::vector<TArticle> records;
  for (size_t i = 1; i <= n; ++i) {
    const std::string title = "Artikel " + std::to_string(i);
    records.push_back(ArticleOf({title, "Thema", "Autor", "Quelle", "", ""}));
  }
  return records;
}

// The bytes in lower-case hex, two digits each, as the reading scripts print them.
inline std::string Hex(const std::string& bytes) {
  std::string hex;
  char digits[3];
  for (char c : bytes) {
    // Without the cast a negative char would be sign-extended: 0xC4 would print as ffffffc4 and be
    // cut to "ff".
    std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(c));
    hex += digits;
  }
  return hex;
}

// For the shell; text must not contain a single quote itself, which would end the quoting.
inline std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Runs a command line and gives its standard output; status gets the exit code.
inline std::string Capture(const std::string& command, int& status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    status = -1;
    return out;
  }
  char chunk[4096];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, got);
  const int raw = pclose(pipe);
  // A command ended by a signal has no exit code and gives -1, like a pipe that could not be
  // opened.
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

struct TRun {
  int Status = -1;
  std::string Out;
  std::string Err;
};

class ToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Names of parameterised tests contain a slash, which would make nested folders, and TearDown
    // would remove just the innermost.
    for (char& c : name)
      if (c == '/') c = '_';
    Dir = std::filesystem::temp_directory_path() / ("zbtool_test_" + std::to_string(getpid()) + "_" + name);
    // A run that broke off may have left a folder with the same process number and test name.
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }

  std::string PathOf(const std::string& name) const { return (Dir / name).string(); }

  std::string Write(const std::string& name, std::string_view bytes) const {
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the path is returned.
    std::ofstream(PathOf(name), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return PathOf(name);
  }
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    return Write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  std::string Read(const std::string& name) const {
    std::ifstream file(PathOf(name), std::ios::binary);
    // A missing file reads as an empty string.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  }
  std::vector<std::string> FilesInDir() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Dir)) names.push_back(entry.path().filename());
    // The directory iterator promises no order; sorting lets tests compare the whole list.
    std::sort(names.begin(), names.end());
    return names;
  }

  TRun Run(const std::vector<std::string>& args, const std::string& input = {}) const {
    std::istringstream in(input);
    std::ostringstream out, err;
    TRun run;
    run.Status = zbtool::RunZbtool(args, in, out, err);
    run.Out = out.str();
    run.Err = err.str();
    return run;
  }

  std::filesystem::path Dir;
};
