#pragma once
// What the tests of the one writer share: a scratch folder, small files put
// and read back, a save in one go, and the writer's test switches put back.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/ReplacingFile.h"
#include "support/ScratchFolder.h"

class ReplacingFileFixture : public ScratchFolderTest {
 protected:
  void TearDown() override {
    TReplacingFile::UseNamedTemporaries(false);
    TReplacingFile::OnInPlaceWrite(nullptr);
    ScratchFolderTest::TearDown();
  }

  std::string PathOf(const std::string& name) const { return Dir + "/" + name; }
  static void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  static std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The names in the folder, hidden ones too, sorted; none when it is missing.
  static std::vector<std::string> Entries(const std::string& directory) {
    std::vector<std::string> names;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(directory, missing))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static bool Save(const std::string& target, const std::string& text) {
    TReplacingFile file;
    return file.Open(target) && file.Write(text.data(), text.size()) && file.Commit();
  }
  static mode_t ModeOf(const std::string& path) {
    struct stat info{};
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
  }
};
