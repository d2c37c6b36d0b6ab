#include "base/FileSystem.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/FifoGuard.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

class FileSystemTest : public ScratchFolderTest {
 protected:
  void MakeFile(const std::string& name) { std::ofstream(Dir + "/" + name) << "x"; }
  void MakeDirectory(const std::string& name) { fs::create_directories(Dir + "/" + name); }
};

}  // namespace

TEST(FileSystemPattern, WildcardsAndLetterCase) {
  struct Case { const char* Name; const char* Pattern; bool Matches; } cases[] = {
      {"ZEITUNG.ZBZ", "*.zbz", true},   {"zeitung.zbz", "*.ZBZ", true},  {"zeitung.zbi", "*.zb*", true},
      {"zeitung.zb", "*.zb*", true},    {"zeitung.txt", "*.zb*", false}, {"zeitung.zbz.bak", "*.zbz", false},
      {"a.zbz", "?.zbz", true},         {"ab.zbz", "?.zbz", false},      {".zbz", "?.zbz", false},
      {"ä.zbz", "?.zbz", true},         {"ÄRZTE.ZBZ", "ärzte.*", true},  {"Öl", "öl", true},
      {"\xFF.zbz", "?.zbz", true},      {"x×y", "x÷y", false},           {"README", "*.*", true},
      {"README", "*.txt", false},       {"abc", "abc.*", true},          {"abcd", "abc.*", false},
      {"xaxxb", "*a*b", true},          {"xaxxc", "*a*b", false},        {"archiv.tar.gz", "*.gz", true},
      {"", "*", true},                  {"a", "", false},                {"name", "NAME", true},
      {"*stern.zbz", "*.zbz", true},    {"*", "*", true},                {"**", "*?", true},
      {"", "\xC0\xAA", false},          {"x.zbz", "\xC0\xAA.zbz", false}, {"\xC0\xAA", "\xC0\xAA", true},
      {"\xC0\xC1", "?", false},          {"\xED\xA0\x80", "???", true},   {"\xF4\x90\x80\x80", "????", true},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesPattern(c.Name, c.Pattern), c.Matches) << c.Name << " ~ " << c.Pattern;
}

TEST_F(FileSystemTest, ListFilesOffersMatchingNormalFilesSorted) {
  for (const char* name : {"ZEITUNG.ZBZ", "aktuell.zbz", "Beta.zbz", "notes.txt", ".hidden.zbz"}) MakeFile(name);
  MakeDirectory("archiv.zbz");
  fs::create_symlink("aktuell.zbz", Dir + "/link.zbz");
  fs::create_symlink("missing.zbz", Dir + "/broken.zbz");

  const auto files = ListFiles(Dir, "*.zbz");
  ASSERT_TRUE(files.has_value());
  EXPECT_EQ(*files, (std::vector<std::string>{"aktuell.zbz", "Beta.zbz", "link.zbz", "ZEITUNG.ZBZ"}));

  const auto relative = ListFiles(".", "*.TXT");
  ASSERT_TRUE(relative.has_value());
  EXPECT_EQ(*relative, std::vector<std::string>{"notes.txt"});
}

TEST_F(FileSystemTest, ReplaceFileWithoutSyncPutsTheBytesInPlaceAndNothingBeside) {
  MakeFile("running-1");
  ASSERT_TRUE(ReplaceFileWithoutSync(Dir + "/running-1", std::string("neu\0er", 6)));
  std::ifstream in(Dir + "/running-1", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string("neu\0er", 6));
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);
}

TEST_F(FileSystemTest, ReplaceFileWithoutSyncThatFailsLeavesWhatWasThere) {
  MakeDirectory("running-2");
  MakeFile("running-2/inhalt");
  EXPECT_FALSE(ReplaceFileWithoutSync(Dir + "/running-2", "neu"));
  EXPECT_TRUE(fs::exists(Dir + "/running-2/inhalt"));
  EXPECT_FALSE(ReplaceFileWithoutSync(Dir + "/fehlt/running-3", "neu"));
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);
}

TEST_F(FileSystemTest, ListSubdirectoriesInBracketsWithParentFirst) {
  for (const char* name : {"Zeta", "alpha", ".git", "archiv.zbz"}) MakeDirectory(name);
  MakeFile("datei.zbz");
  fs::create_symlink(Dir + "/alpha", Dir + "/verweis");

  const auto entries = ListSubdirectories(Dir);
  ASSERT_TRUE(entries.has_value());
  EXPECT_EQ(*entries, (std::vector<std::string>{"[..]", "[alpha]", "[archiv.zbz]", "[verweis]", "[Zeta]"}));

  const auto empty = ListSubdirectories(Dir + "/alpha");
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(*empty, std::vector<std::string>{"[..]"});
}

TEST(FileSystemListing, RootHasNoParentEntry) {
  for (const char* root : {"/", "/tmp/.."}) {
    const auto entries = ListSubdirectories(root);
    ASSERT_TRUE(entries.has_value()) << root;
    EXPECT_EQ(std::count(entries->begin(), entries->end(), "[..]"), 0) << root;
    EXPECT_EQ(std::count(entries->begin(), entries->end(), "[tmp]"), 1) << root;
  }
}

TEST_F(FileSystemTest, UnreadableDirectoryGivesNothing) {
  MakeFile("datei.zbz");
  for (const std::string& path : {Dir + "/fehlt", Dir + "/datei.zbz"}) {
    EXPECT_FALSE(ListFiles(path, "*.*").has_value()) << path;
    EXPECT_FALSE(ListSubdirectories(path).has_value()) << path;
  }
}

TEST_F(FileSystemTest, ExpandPathNormalisesByTextAlone) {
  const std::string parent = fs::path(Dir).parent_path().string();
  struct Case { std::string Name; std::string Full; } cases[] = {
      {"zeitung.zbz", Dir + "/zeitung.zbz"},
      {"./neu/../Zeitung.ZBZ", Dir + "/Zeitung.ZBZ"},
      {"../x.zbz", parent + "/x.zbz"},
      {"*.zb*", Dir + "/*.zb*"},
      {"unter/", Dir + "/unter/"},
      {"unter//tiefer/.", Dir + "/unter/tiefer"},
      {"", Dir},
      {"..", parent},
      {"/usr//lib/./x/..", "/usr/lib"},
      {"/", "/"},
      {"/../..", "/"},
      {"../../../../../../../../../../..", "/"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandPath(c.Name), c.Full) << c.Name;
}

TEST_F(FileSystemTest, CurrentDirectoryFollowsSetCurrentDirectory) {
  MakeDirectory("Unter");
  EXPECT_EQ(CurrentDirectory(), Dir);
  ASSERT_TRUE(SetCurrentDirectory("Unter"));
  EXPECT_EQ(CurrentDirectory(), Dir + "/Unter");
  EXPECT_EQ(ExpandPath("a.zbz"), Dir + "/Unter/a.zbz");
  EXPECT_FALSE(SetCurrentDirectory("fehlt"));
  EXPECT_FALSE(SetCurrentDirectory(""));
  EXPECT_EQ(CurrentDirectory(), Dir + "/Unter");
}

TEST_F(FileSystemTest, RemovedCurrentDirectoryIsReportedNotGuessed) {
  MakeDirectory("weg");
  ASSERT_TRUE(SetCurrentDirectory("weg"));
  ASSERT_EQ(rmdir((Dir + "/weg").c_str()), 0);
  EXPECT_FALSE(CurrentDirectory().has_value());
  EXPECT_FALSE(ExpandPath("a.zbz").has_value());
  EXPECT_EQ(ExpandPath("/abs/a.zbz"), "/abs/a.zbz");
}

TEST(FileSystemConfig, XdgThenHome) {
  struct Case { const char* Xdg; const char* Home; const char* Directory; } cases[] = {
      {"/x/cfg", "/home/u", "/x/cfg/zettlbox/"},
      {"/x/cfg//", "/home/u", "/x/cfg/zettlbox/"},
      {"", "/home/u", "/home/u/.config/zettlbox/"},
      {"relativ/cfg", "/home/u/", "/home/u/.config/zettlbox/"},
      {nullptr, "/home/u", "/home/u/.config/zettlbox/"},
      {"/", "/home/u", "/zettlbox/"},
  };
  for (const Case& c : cases) {
    TScopedEnvironment environment;
    environment.Set("XDG_CONFIG_HOME", c.Xdg);
    environment.Set("HOME", c.Home);
    EXPECT_EQ(ConfigDirectory(), c.Directory) << (c.Xdg ? c.Xdg : "-") << " " << c.Home;
  }
}

TEST(FileSystemConfig, TheUsersConfigurationDirectoryHoldsTheProgramsFolder) {
  TScopedEnvironment environment;
  environment.Set("HOME", "/home/u");
  environment.Set("XDG_CONFIG_HOME", "/x/cfg//");
  EXPECT_EQ(UserConfigDirectory(), "/x/cfg/");
  EXPECT_EQ(ConfigDirectory(), UserConfigDirectory() + "zettlbox/");
  environment.Set("XDG_CONFIG_HOME", "relativ/cfg");
  EXPECT_EQ(UserConfigDirectory(), "/home/u/.config/");
  EXPECT_EQ(ConfigDirectory(), UserConfigDirectory() + "zettlbox/");
}

TEST(FileSystemConfig, TheStateFolderByTheSameRule) {
  struct Case { const char* Xdg; const char* Home; const char* Directory; } cases[] = {
      {"/x/state/", "/home/u", "/x/state/zettlbox/"},
      {"relativ", "/home/u/", "/home/u/.local/state/zettlbox/"},
      {nullptr, "/home/u", "/home/u/.local/state/zettlbox/"},
  };
  for (const Case& c : cases) {
    TScopedEnvironment environment;
    environment.Set("XDG_STATE_HOME", c.Xdg);
    environment.Set("HOME", c.Home);
    EXPECT_EQ(StateDirectory(), c.Directory) << (c.Xdg ? c.Xdg : "-") << " " << c.Home;
  }
}

TEST(FileSystemConfig, WithoutHomeTheAccountsHomeServes) {
  TScopedEnvironment environment;
  environment.Set("XDG_CONFIG_HOME", nullptr);
  environment.Set("HOME", nullptr);
  const std::string directory = ConfigDirectory();
  ASSERT_FALSE(directory.empty());
  EXPECT_EQ(directory.front(), '/');
  EXPECT_TRUE(directory.ends_with("/.config/zettlbox/")) << directory;
}

TEST_F(FileSystemTest, EnsureDirectoryCreatesTheConfigDirectory) {
  TScopedEnvironment environment;
  environment.Set("XDG_CONFIG_HOME", (Dir + "/neu/cfg").c_str());
  const std::string config = ConfigDirectory();
  ASSERT_TRUE(EnsureDirectory(config));
  EXPECT_TRUE(fs::is_directory(Dir + "/neu/cfg/zettlbox"));
  EXPECT_TRUE(EnsureDirectory(config)) << "an existing directory is fine";

  MakeFile("datei");
  EXPECT_FALSE(EnsureDirectory(Dir + "/datei"));
  EXPECT_FALSE(EnsureDirectory(Dir + "/datei/unter"));
  EXPECT_FALSE(EnsureDirectory(""));
}

TEST_F(FileSystemTest, FreeSpaceOfExistingPathsOnly) {
  EXPECT_TRUE(FreeSpace(Dir).has_value());
  EXPECT_TRUE(FreeSpaceOfCurrentDirectory().has_value());
  EXPECT_FALSE(FreeSpace(Dir + "/fehlt/x").has_value());
  ASSERT_TRUE(SetCurrentDirectory("/proc"));
  // /proc has no free space: the current directory's file system is asked, not the program's.
  EXPECT_EQ(FreeSpaceOfCurrentDirectory(), std::optional<uint64_t>(0));
}

TEST_F(FileSystemTest, OnlyRegularFilesAreOpenedForReadingAndNothingWaits) {
  MakeFile("datei.zbz");
  MakeDirectory("ordner.zbz");
  TFifoGuard fifo(Dir + "/fifo.zbz");
  ASSERT_TRUE(fifo.Made);
  const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = Dir + "/socket.zbz";
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
  ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  fs::create_symlink("datei.zbz", Dir + "/verweis.zbz");
  fs::create_symlink("fifo.zbz", Dir + "/verweis-fifo.zbz");
  fs::create_symlink("fehlt.zbz", Dir + "/verwaist.zbz");

  struct Case { std::string Path; TReadOpen Status; } cases[] = {
      {"datei.zbz", TReadOpen::Opened},          {"verweis.zbz", TReadOpen::Opened},
      {"fehlt.zbz", TReadOpen::Missing},         {"verwaist.zbz", TReadOpen::Missing},
      {"datei.zbz/unter", TReadOpen::Missing},   {"", TReadOpen::Missing},
      {"fifo.zbz", TReadOpen::NotAFile},         {"verweis-fifo.zbz", TReadOpen::NotAFile},
      {"ordner.zbz", TReadOpen::Folder},         {"socket.zbz", TReadOpen::NotAFile},
      {"/dev/null", TReadOpen::NotAFile},        {"/dev/tty", TReadOpen::NotAFile},
  };
  for (const Case& c : cases) {
    const TReadableFile file = OpenFileForReading(c.Path);
    EXPECT_EQ(file.Status, c.Status) << c.Path;
    EXPECT_EQ(file.Fd >= 0, c.Status == TReadOpen::Opened) << c.Path;
    if (file.Fd >= 0) {
      char byte = 0;
      EXPECT_EQ(read(file.Fd, &byte, 1), 1) << c.Path;
      EXPECT_EQ(byte, 'x') << c.Path;
      close(file.Fd);
    }
  }
  EXPECT_FALSE(fifo.Rescued());
  close(socketFd);
}

TEST_F(FileSystemTest, TheStartOfAFileIsReadUpToTheLimit) {
  std::ofstream(Dir + "/kurz") << "Zettlbox";
  TFifoGuard fifo(Dir + "/fifo");
  ASSERT_TRUE(fifo.Made);
  MakeDirectory("ordner");
  struct Case { std::string Path; size_t Most; std::string Expected; } cases[] = {
      {Dir + "/kurz", 100, "Zettlbox"},  {Dir + "/kurz", 5, "Zettl"},  {Dir + "/kurz", 0, ""},
      {Dir + "/fehlt", 100, ""},         {Dir + "/fifo", 100, ""},     {Dir + "/ordner", 100, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadFileStart(c.Path, c.Most), c.Expected) << c.Path << " " << c.Most;
  EXPECT_FALSE(fifo.Rescued());
  // The kernel's files tell no size, yet have their text.
  EXPECT_EQ(ReadFileStart("/proc/self/stat", 4096).rfind(std::to_string(getpid()) + " (", 0), 0u);
}
