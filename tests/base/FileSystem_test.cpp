/*
 * Checks the file and folder helpers of base against real files, links and special nodes made in a
 * scratch folder. Where many inputs share a rule, a table holds the rows and a single test body
 * runs for each of them; tests that need the disk build on FileSystemTest. The scratch folder is
 * also the current directory, which the relative names rest on. A thread through the checks is
 * that failure must be told apart from an empty result, by an empty optional or a status.
 */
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
#include "support/RowName.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

class FileSystemTest : public ScratchFolderTest {
 protected:
  // Leaves exactly one byte, 'x', which the test of OpenFileForReading reads back. The temporary
  // stream closes the file at the end of the statement.
  void MakeFile(const std::string& name) { std::ofstream(Dir + "/" + name) << "x"; }
  // Creates missing parent folders too.
  void MakeDirectory(const std::string& name) { fs::create_directories(Dir + "/" + name); }
};

}  // namespace

namespace {

struct TPatternCase {
  const char* Name;
  const char* File;
  const char* Pattern;
  bool Matches;
};

void PrintTo(const TPatternCase& c, std::ostream* out) { *out << c.Name; }

const TPatternCase kPatternCases[] = {
    {"StarTakesAnyLetterCase", "ZEITUNG.ZBZ", "*.zbz", true},
    {"LowerNameUpperPattern", "zeitung.zbz", "*.ZBZ", true},
    {"StarAfterDotTakesMore", "zeitung.zbi", "*.zb*", true},
    {"StarAfterDotTakesNothing", "zeitung.zb", "*.zb*", true},
    {"OtherExtensionMisses", "zeitung.txt", "*.zb*", false},
    {"PatternMustReachTheEnd", "zeitung.zbz.bak", "*.zbz", false},
    {"QuestionMarkOneLetter", "a.zbz", "?.zbz", true},
    {"QuestionMarkNotTwoLetters", "ab.zbz", "?.zbz", false},
    {"QuestionMarkNotNoLetter", ".zbz", "?.zbz", false},
    {"QuestionMarkOneUmlaut", "ä.zbz", "?.zbz", true},
    {"UmlautsIgnoreLetterCase", "ÄRZTE.ZBZ", "ärzte.*", true},
    {"UmlautOnlyName", "Öl", "öl", true},
    {"QuestionMarkOneBadByte", "\xFF.zbz", "?.zbz", true},
    {"SignsAreNotLetters", "x×y", "x÷y", false},
    {"StarDotStarTakesNoDot", "README", "*.*", true},
    {"NoDotMissesAnExtension", "README", "*.txt", false},
    {"DotStarTakesNoExtension", "abc", "abc.*", true},
    {"DotStarNeedsTheWholeStem", "abcd", "abc.*", false},
    {"TwoStarsBacktrack", "xaxxb", "*a*b", true},
    {"TwoStarsMissTheEnd", "xaxxc", "*a*b", false},
    {"StarOverSeveralDots", "archiv.tar.gz", "*.gz", true},
    {"StarTakesAnEmptyName", "", "*", true},
    {"EmptyPatternTakesNothing", "a", "", false},
    {"PlainNameAnyLetterCase", "name", "NAME", true},
    {"StarInTheName", "*stern.zbz", "*.zbz", true},
    {"StarNamedStar", "*", "*", true},
    {"StarQuestionMarkOnTwoStars", "**", "*?", true},
    {"OverlongPatternEmptyName", "", "\xC0\xAA", false},
    {"OverlongPatternMisses", "x.zbz", "\xC0\xAA.zbz", false},
    {"OverlongBytesMatchThemselves", "\xC0\xAA", "\xC0\xAA", true},
    {"TwoBadBytesAreNotOneLetter", "\xC0\xC1", "?", false},
    {"SurrogateBytesEachALetter", "\xED\xA0\x80", "???", true},
    {"BeyondUnicodeEachALetter", "\xF4\x90\x80\x80", "????", true},
};

class FileSystemPatternRow : public ::testing::TestWithParam<TPatternCase> {};

}  // namespace

TEST_P(FileSystemPatternRow, WildcardsAndLetterCase) {
  const TPatternCase& c = GetParam();
  EXPECT_EQ(base::MatchesPattern(c.File, c.Pattern), c.Matches) << c.File << " ~ " << c.Pattern;
}

INSTANTIATE_TEST_SUITE_P(Patterns, FileSystemPatternRow, ::testing::ValuesIn(kPatternCases), TRowName());

// The order ignores letter case: by byte value, "Beta.zbz" and "ZEITUNG.ZBZ" would come before
// "aktuell.zbz".
TEST_F(FileSystemTest, ListFilesOffersMatchingNormalFilesSorted) {
  for (const char* name : {"ZEITUNG.ZBZ", "aktuell.zbz", "Beta.zbz", "notes.txt", ".hidden.zbz"}) MakeFile(name);
  // A folder whose name fits the pattern must still be left out, as must the name that starts with
  // a dot.
  MakeDirectory("archiv.zbz");
  // Links are judged by what they lead to: the one to a file is listed, the one to nothing is not.
  fs::create_symlink("aktuell.zbz", Dir + "/link.zbz");
  fs::create_symlink("missing.zbz", Dir + "/broken.zbz");

  const auto files = base::ListFiles(Dir, "*.zbz");
  ASSERT_TRUE(files.has_value());
  EXPECT_EQ(*files, (std::vector<std::string>{"aktuell.zbz", "Beta.zbz", "link.zbz", "ZEITUNG.ZBZ"}));

  // "." is resolved against the current directory, which is the scratch folder.
  const auto relative = base::ListFiles(".", "*.TXT");
  ASSERT_TRUE(relative.has_value());
  EXPECT_EQ(*relative, std::vector<std::string>{"notes.txt"});
}

TEST_F(FileSystemTest, ReplaceFileWithoutSyncPutsTheBytesInPlaceAndNothingBeside) {
  MakeFile("running-1");
  // The length is given because the text has a zero byte in the middle; without it the string
  // would end after "neu". It shows that the content is written by length.
  ASSERT_TRUE(base::ReplaceFileWithoutSync(Dir + "/running-1", std::string("neu\0er", 6)));
  std::ifstream in(Dir + "/running-1", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string("neu\0er", 6));
  // One entry means that no temporary file stayed behind next to the target.
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);
}

TEST_F(FileSystemTest, ReplaceFileWithoutSyncThatFailsLeavesWhatWasThere) {
  // A folder that is not empty cannot be replaced by a file, which makes the call fail even for a
  // user with full rights.
  MakeDirectory("running-2");
  MakeFile("running-2/inhalt");
  EXPECT_FALSE(base::ReplaceFileWithoutSync(Dir + "/running-2", "neu"));
  EXPECT_TRUE(fs::exists(Dir + "/running-2/inhalt"));
  // Here the failure comes from the missing parent folder, which must not be created on the way.
  EXPECT_FALSE(base::ReplaceFileWithoutSync(Dir + "/fehlt/running-3", "neu"));
  // "running-2" is the single entry left: neither failed call may leave a temporary file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);
}

TEST_F(FileSystemTest, ListSubdirectoriesInBracketsWithParentFirst) {
  for (const char* name : {"Zeta", "alpha", ".git", "archiv.zbz"}) MakeDirectory(name);
  MakeFile("datei.zbz");
  // A link to a folder counts as a folder, so it is listed under the link's own name.
  fs::create_symlink(Dir + "/alpha", Dir + "/verweis");

  const auto entries = base::ListSubdirectories(Dir);
  ASSERT_TRUE(entries.has_value());
  // The parent comes first, then the names sorted without regard to case, so "Zeta" is last.
  // ".git" is left out as hidden and "datei.zbz" as a file.
  EXPECT_EQ(*entries, (std::vector<std::string>{"[..]", "[alpha]", "[archiv.zbz]", "[verweis]", "[Zeta]"}));

  // A folder without subfolders still gives the way up, not a failure.
  const auto empty = base::ListSubdirectories(Dir + "/alpha");
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(*empty, std::vector<std::string>{"[..]"});
}

namespace {

struct TRootCase {
  const char* Name;
  const char* Root;
};

void PrintTo(const TRootCase& c, std::ostream* out) { *out << c.Name; }

class FileSystemRoot : public ::testing::TestWithParam<TRootCase> {};

}  // namespace

// "/tmp/.." does not look like the root but leads there, so comparing the text with "/" would not
// be enough to drop the parent entry.
TEST_P(FileSystemRoot, HasNoParentEntry) {
  const char* root = GetParam().Root;
  const auto entries = base::ListSubdirectories(root);
  ASSERT_TRUE(entries.has_value()) << root;
  EXPECT_EQ(std::count(entries->begin(), entries->end(), "[..]"), 0) << root;
  // Shows that the listing really is the root's and not merely an empty one.
  EXPECT_EQ(std::count(entries->begin(), entries->end(), "[tmp]"), 1) << root;
}

INSTANTIATE_TEST_SUITE_P(Listing, FileSystemRoot,
                         ::testing::Values(TRootCase{"Slash", "/"}, TRootCase{"UpFromTmp", "/tmp/.."}), TRowName());

namespace {

struct TUnreadableCase {
  const char* Name;
  const char* Path;  // inside the test's folder
};

void PrintTo(const TUnreadableCase& c, std::ostream* out) { *out << c.Name; }

// WithParamInterface adds the parameter to a fixture that already derives from gtest's Test;
// TestWithParam would bring in Test a second time.
class FileSystemUnreadable : public FileSystemTest, public ::testing::WithParamInterface<TUnreadableCase> {};

}  // namespace

// Both listings must return no value at all for a missing folder or a plain file; an empty list
// would look like a folder with nothing in it.
TEST_P(FileSystemUnreadable, DirectoryGivesNothing) {
  MakeFile("datei.zbz");
  const std::string path = Dir + GetParam().Path;
  EXPECT_FALSE(base::ListFiles(path, "*.*").has_value()) << path;
  EXPECT_FALSE(base::ListSubdirectories(path).has_value()) << path;
}

INSTANTIATE_TEST_SUITE_P(Listing, FileSystemUnreadable,
                         ::testing::Values(TUnreadableCase{"Missing", "/fehlt"}, TUnreadableCase{"AFile", "/datei.zbz"}),
                         TRowName());

namespace {

// Where an expanded path starts: the expected text is this folder and then Rest.
enum class TFrom { Folder, Parent, Root };

struct TExpandCase {
  const char* Name;
  const char* Typed;
  TFrom From;
  const char* Rest;
};

void PrintTo(const TExpandCase& c, std::ostream* out) { *out << c.Name; }

// The folders named here are not created, so the results must come from the text alone. A slash at
// the end is kept, but an ending "/." goes together with its slash. Steps up beyond the root stay
// at the root. An empty input gives the current folder itself, without a slash.
const TExpandCase kExpandCases[] = {
    {"PlainName", "zeitung.zbz", TFrom::Folder, "/zeitung.zbz"},
    {"DotAndDotDotFolded", "./neu/../Zeitung.ZBZ", TFrom::Folder, "/Zeitung.ZBZ"},
    {"UpOneFolder", "../x.zbz", TFrom::Parent, "/x.zbz"},
    {"WildcardsKept", "*.zb*", TFrom::Folder, "/*.zb*"},
    {"TrailingSlashKept", "unter/", TFrom::Folder, "/unter/"},
    {"DoubleSlashAndTrailingDot", "unter//tiefer/.", TFrom::Folder, "/unter/tiefer"},
    {"NothingTyped", "", TFrom::Folder, ""},
    {"DotDotAlone", "..", TFrom::Parent, ""},
    {"AbsolutePathFolded", "/usr//lib/./x/..", TFrom::Root, "/usr/lib"},
    {"RootAlone", "/", TFrom::Root, "/"},
    {"AboveTheRootStaysThere", "/../..", TFrom::Root, "/"},
    {"ManyStepsUpEndAtTheRoot", "../../../../../../../../../../..", TFrom::Root, "/"},
};

class FileSystemExpand : public FileSystemTest, public ::testing::WithParamInterface<TExpandCase> {};

}  // namespace

TEST_P(FileSystemExpand, NormalisesByTextAlone) {
  const TExpandCase& c = GetParam();
  const std::string parent = fs::path(Dir).parent_path().string();
  // For Root the start is empty because Rest already holds the whole path with its leading slash.
  const std::string start = c.From == TFrom::Folder ? Dir : c.From == TFrom::Parent ? parent : "";
  EXPECT_EQ(base::ExpandPath(c.Typed), start + c.Rest) << c.Typed;
}

INSTANTIATE_TEST_SUITE_P(Paths, FileSystemExpand, ::testing::ValuesIn(kExpandCases), TRowName());

TEST_F(FileSystemTest, CurrentDirectoryFollowsSetCurrentDirectory) {
  MakeDirectory("Unter");
  EXPECT_EQ(base::CurrentDirectory(), Dir);
  // A relative name is enough and is resolved against the current directory.
  ASSERT_TRUE(base::SetCurrentDirectory("Unter"));
  EXPECT_EQ(base::CurrentDirectory(), Dir + "/Unter");
  EXPECT_EQ(base::ExpandPath("a.zbz"), Dir + "/Unter/a.zbz");
  // A missing folder and an empty name are both refused, and the check after them shows that the
  // current directory did not move.
  EXPECT_FALSE(base::SetCurrentDirectory("fehlt"));
  EXPECT_FALSE(base::SetCurrentDirectory(""));
  EXPECT_EQ(base::CurrentDirectory(), Dir + "/Unter");
}

TEST_F(FileSystemTest, RemovedCurrentDirectoryIsReportedNotGuessed) {
  MakeDirectory("weg");
  ASSERT_TRUE(base::SetCurrentDirectory("weg"));
  // Linux allows removing the directory that a process is in, provided it is empty. The process
  // then has a current directory without a path.
  ASSERT_EQ(rmdir((Dir + "/weg").c_str()), 0);
  EXPECT_FALSE(base::CurrentDirectory().has_value());
  // A relative name has nothing to start from now, so there is no result, while the absolute path
  // below needs no current directory and still expands.
  EXPECT_FALSE(base::ExpandPath("a.zbz").has_value());
  EXPECT_EQ(base::ExpandPath("/abs/a.zbz"), "/abs/a.zbz");
}

namespace {

// A null Xdg stands for a variable that is not set, as distinct from one set to the empty string.
struct TFolderCase {
  const char* Name;
  const char* Xdg;
  const char* Home;
  const char* Directory;
};

void PrintTo(const TFolderCase& c, std::ostream* out) { *out << c.Name; }

// An empty or relative XDG_CONFIG_HOME counts as not set, as the XDG convention asks, and HOME
// with "/.config" takes its place. Slashes at the end are folded into one: "/x/cfg//" gives
// "/x/cfg/zettlbox/", and "/" gives "/zettlbox/", not "//zettlbox/".
const TFolderCase kConfigCases[] = {
    {"XdgSet", "/x/cfg", "/home/u", "/x/cfg/zettlbox/"},
    {"XdgTrailingSlashes", "/x/cfg//", "/home/u", "/x/cfg/zettlbox/"},
    {"XdgEmpty", "", "/home/u", "/home/u/.config/zettlbox/"},
    {"XdgRelativeIgnored", "relativ/cfg", "/home/u/", "/home/u/.config/zettlbox/"},
    {"XdgUnset", nullptr, "/home/u", "/home/u/.config/zettlbox/"},
    {"XdgRoot", "/", "/home/u", "/zettlbox/"},
};

// Same rule with another variable and another fallback, "/.local/state".
const TFolderCase kStateCases[] = {
    {"XdgSet", "/x/state/", "/home/u", "/x/state/zettlbox/"},
    {"XdgRelativeIgnored", "relativ", "/home/u/", "/home/u/.local/state/zettlbox/"},
    {"XdgUnset", nullptr, "/home/u", "/home/u/.local/state/zettlbox/"},
};

class FileSystemConfigFolder : public ::testing::TestWithParam<TFolderCase> {};
class FileSystemStateFolder : public ::testing::TestWithParam<TFolderCase> {};

}  // namespace

TEST_P(FileSystemConfigFolder, XdgThenHome) {
  const TFolderCase& c = GetParam();
  TScopedEnvironment environment;
  environment.Set("XDG_CONFIG_HOME", c.Xdg);
  environment.Set("HOME", c.Home);
  // A null pointer must not be streamed as text, so "-" stands for an unset variable in the
  // message.
  EXPECT_EQ(base::ConfigDirectory(), c.Directory) << (c.Xdg ? c.Xdg : "-") << " " << c.Home;
}

INSTANTIATE_TEST_SUITE_P(Config, FileSystemConfigFolder, ::testing::ValuesIn(kConfigCases), TRowName());

TEST(FileSystemConfig, TheUsersConfigurationDirectoryHoldsTheProgramsFolder) {
  TScopedEnvironment environment;
  environment.Set("HOME", "/home/u");
  environment.Set("XDG_CONFIG_HOME", "/x/cfg//");
  EXPECT_EQ(base::UserConfigDirectory(), "/x/cfg/");
  // UserConfigDirectory ends with a slash, so the program's folder name can be appended directly,
  // both with the XDG variable and with the fallback.
  EXPECT_EQ(base::ConfigDirectory(), base::UserConfigDirectory() + "zettlbox/");
  environment.Set("XDG_CONFIG_HOME", "relativ/cfg");
  EXPECT_EQ(base::UserConfigDirectory(), "/home/u/.config/");
  EXPECT_EQ(base::ConfigDirectory(), base::UserConfigDirectory() + "zettlbox/");
}

TEST_P(FileSystemStateFolder, ByTheSameRule) {
  const TFolderCase& c = GetParam();
  TScopedEnvironment environment;
  environment.Set("XDG_STATE_HOME", c.Xdg);
  environment.Set("HOME", c.Home);
  EXPECT_EQ(base::StateDirectory(), c.Directory) << (c.Xdg ? c.Xdg : "-") << " " << c.Home;
}

INSTANTIATE_TEST_SUITE_P(Config, FileSystemStateFolder, ::testing::ValuesIn(kStateCases), TRowName());

TEST(FileSystemConfig, WithoutHomeTheAccountsHomeServes) {
  TScopedEnvironment environment;
  environment.Set("XDG_CONFIG_HOME", nullptr);
  environment.Set("HOME", nullptr);
  const std::string directory = base::ConfigDirectory();
  ASSERT_FALSE(directory.empty());
  // The account's home differs between machines, so just the leading slash and the fixed ending
  // are checked.
  EXPECT_EQ(directory.front(), '/');
  EXPECT_TRUE(directory.ends_with("/.config/zettlbox/")) << directory;
}

TEST_F(FileSystemTest, EnsureDirectoryCreatesTheConfigDirectory) {
  TScopedEnvironment environment;
  // Neither "neu" nor "cfg" exists yet, so EnsureDirectory has three levels to create. The path it
  // gets ends with a slash.
  environment.Set("XDG_CONFIG_HOME", (Dir + "/neu/cfg").c_str());
  const std::string config = base::ConfigDirectory();
  ASSERT_TRUE(base::EnsureDirectory(config));
  EXPECT_TRUE(fs::is_directory(Dir + "/neu/cfg/zettlbox"));
  EXPECT_TRUE(base::EnsureDirectory(config)) << "an existing directory is fine";

  MakeFile("datei");
  // A file in the way is a failure, both where the folder itself should be and further up the
  // path. An existing path alone is therefore not enough for success.
  EXPECT_FALSE(base::EnsureDirectory(Dir + "/datei"));
  EXPECT_FALSE(base::EnsureDirectory(Dir + "/datei/unter"));
  EXPECT_FALSE(base::EnsureDirectory(""));
}

TEST_F(FileSystemTest, FreeSpaceOfExistingPathsOnly) {
  EXPECT_TRUE(base::FreeSpace(Dir).has_value());
  EXPECT_TRUE(base::FreeSpaceOfCurrentDirectory().has_value());
  // The path must exist; its nearest existing parent is not asked instead.
  EXPECT_FALSE(base::FreeSpace(Dir + "/fehlt/x").has_value());
  ASSERT_TRUE(base::SetCurrentDirectory("/proc"));
  // /proc has no free space: the current directory's file system is asked, not the program's.
  EXPECT_EQ(base::FreeSpaceOfCurrentDirectory(), std::optional<uint64_t>(0));
}

namespace {

struct TOpenCase {
  const char* Name;
  const char* Path;
  TReadOpen Status;
};

void PrintTo(const TOpenCase& c, std::ostream* out) { *out << c.Name; }

// Links are followed, so a link gets the status of its target, and a dangling one is Missing. A
// path that goes on below a plain file is Missing too, not an error of its own. Folders have their
// own status, while FIFOs, sockets and devices share NotAFile. The relative names rely on the
// current directory being the scratch folder.
const TOpenCase kOpenCases[] = {
    {"RegularFile", "datei.zbz", TReadOpen::Opened},
    {"LinkToAFile", "verweis.zbz", TReadOpen::Opened},
    {"MissingFile", "fehlt.zbz", TReadOpen::Missing},
    {"DanglingLink", "verwaist.zbz", TReadOpen::Missing},
    {"BelowAFile", "datei.zbz/unter", TReadOpen::Missing},
    {"NoName", "", TReadOpen::Missing},
    {"Fifo", "fifo.zbz", TReadOpen::NotAFile},
    {"LinkToAFifo", "verweis-fifo.zbz", TReadOpen::NotAFile},
    {"Folder", "ordner.zbz", TReadOpen::Folder},
    {"Socket", "socket.zbz", TReadOpen::NotAFile},
    {"NullDevice", "/dev/null", TReadOpen::NotAFile},
    {"Terminal", "/dev/tty", TReadOpen::NotAFile},
};

class FileSystemOpen : public FileSystemTest, public ::testing::WithParamInterface<TOpenCase> {};

}  // namespace

// The whole set of nodes is built anew for each row, though a row opens just one of them.
TEST_P(FileSystemOpen, OnlyRegularFilesAreOpenedForReadingAndNothingWaits) {
  MakeFile("datei.zbz");
  MakeDirectory("ordner.zbz");
  // Opening a FIFO for reading in the ordinary way waits until a writer comes, so a careless open
  // would hang here. The check of Rescued() at the end of the test belongs to this guard.
  TFifoGuard fifo(Dir + "/fifo.zbz");
  ASSERT_TRUE(fifo.Made);
  const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = Dir + "/socket.zbz";
  // sun_path is a short fixed array. The strict comparison leaves room for the closing zero, which
  // is already there because address was zeroed.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
  // Binding is what creates the socket's node in the folder; nobody has to listen for the test.
  ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Relative link targets are resolved from the folder that holds the link.
  fs::create_symlink("datei.zbz", Dir + "/verweis.zbz");
  fs::create_symlink("fifo.zbz", Dir + "/verweis-fifo.zbz");
  fs::create_symlink("fehlt.zbz", Dir + "/verwaist.zbz");

  const TOpenCase& c = GetParam();
  const TReadableFile file = base::OpenFileForReading(c.Path);
  EXPECT_EQ(file.Status, c.Status) << c.Path;
  // A descriptor is handed out exactly when the status is Opened. It then belongs to the caller,
  // who closes it, as below.
  EXPECT_EQ(file.Fd >= 0, c.Status == TReadOpen::Opened) << c.Path;
  if (file.Fd >= 0) {
    char byte = 0;
    // Getting the file's one byte shows that the descriptor is readable and stands at the start.
    EXPECT_EQ(read(file.Fd, &byte, 1), 1) << c.Path;
    EXPECT_EQ(byte, 'x') << c.Path;
    close(file.Fd);
  }
  EXPECT_FALSE(fifo.Rescued());
  close(socketFd);
}

INSTANTIATE_TEST_SUITE_P(Files, FileSystemOpen, ::testing::ValuesIn(kOpenCases), TRowName());

struct TStartCase {
  const char* Name;
  const char* File;  // in the test's folder
  size_t Most;
  std::string Expected;
};

void PrintTo(const TStartCase& c, std::ostream* out) { *out << c.Name; }

// ReadFileStart returns plain text without a status, so a missing file, a FIFO, a folder and a
// limit of 0 all look alike: empty. With "Zettlbox" in the file, a limit of 5 gives "Zettl", and a
// limit beyond the end gives the 8 characters there are.
const TStartCase kStartCases[] = {
    {"WholeFile", "kurz", 100, "Zettlbox"}, {"CutAtTheLimit", "kurz", 5, "Zettl"}, {"NoRoom", "kurz", 0, ""},
    {"Missing", "fehlt", 100, ""},          {"Fifo", "fifo", 100, ""},             {"Folder", "ordner", 100, ""},
};

class FileSystemStart : public FileSystemTest, public ::testing::WithParamInterface<TStartCase> {};

TEST_P(FileSystemStart, TheStartOfAFileIsReadUpToTheLimit) {
  const TStartCase& c = GetParam();
  std::ofstream(Dir + "/kurz") << "Zettlbox";
  TFifoGuard fifo(Dir + "/fifo");
  ASSERT_TRUE(fifo.Made);
  MakeDirectory("ordner");
  const std::string path = Dir + "/" + c.File;
  EXPECT_EQ(base::ReadFileStart(path, c.Most), c.Expected) << path << " " << c.Most;
  // As in the test of opening, a FIFO must be turned away without waiting for a writer.
  EXPECT_FALSE(fifo.Rescued());
}

INSTANTIATE_TEST_SUITE_P(Files, FileSystemStart, ::testing::ValuesIn(kStartCases), TRowName());

// The kernel's files tell no size, yet have their text.
TEST(FileSystemStartOfAFile, AKernelFileIsReadThoughItTellsNoSize) {
  // The line starts with the process number and the program's name in parentheses. rfind from
  // position 0 can match only at the very start, so this is a test of the prefix. Files under
  // /proc report size 0, so a reader that trusted the size would return nothing.
  EXPECT_EQ(base::ReadFileStart("/proc/self/stat", 4096).rfind(std::to_string(getpid()) + " (", 0), 0u);
}

