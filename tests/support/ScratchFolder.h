#pragma once
// A fresh folder in /tmp for one test, named by its real path (no link on
// the way), and removed with all it holds when the test ends.

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class TScratchFolder {
 public:
  explicit TScratchFolder(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    char resolved[PATH_MAX];
    if (mkdtemp(pattern.data()) && realpath(pattern.c_str(), resolved)) Path = resolved;
  }
  ~TScratchFolder() {
    std::error_code ignored;
    if (!Path.empty()) std::filesystem::remove_all(Path, ignored);
  }
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;

  std::string Path;  // empty when it could not be made
};

// A test whose current folder is a scratch folder of its own while it runs.
class ScratchFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(Scratch.Path.empty());
    Dir = Scratch.Path;
    OldDirectory = std::filesystem::current_path();
    std::filesystem::current_path(Dir);
  }
  void TearDown() override { std::filesystem::current_path(OldDirectory); }

  TScratchFolder Scratch{"zb-test"};
  std::string Dir;
  std::filesystem::path OldDirectory;
};
