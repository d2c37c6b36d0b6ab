/*
 * Drives the replacing writer against real files and checks what is on disk afterwards: contents,
 * mode, owner, links and the names left in the folder. A save opens a target, writes bytes and
 * commits, either step by step on a TReplacingFile or through the fixture's Save; until the commit
 * the old contents must stay readable. Tables of cases feed the parameterized tests. The writer's
 * switches and the umask are process-wide, so they are put back: named temporaries by the
 * fixture's TearDown, the disk limit inside its own test, the umask by a scoped object.
 */
#include "base/ReplacingFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "base/ReplacingFileFixture.h"
#include "support/RowName.h"

namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

using ReplacingFileTest = ReplacingFileFixture;

// The two ways the new file is written: without a name until commit, or
// under a hidden name beside the target.
struct TTemporaries {
  const char* Name;
  bool Named;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; without it a failing row would be printed as raw bytes.
void PrintTo(const TTemporaries& t, std::ostream* out) { *out << t.Name; }

const TTemporaries kTemporaries[] = {{"Unnamed", false}, {"Named", true}};

class ReplacingFileEachWay : public ReplacingFileTest, public ::testing::WithParamInterface<TTemporaries> {};

TEST_P(ReplacingFileEachWay, TheTargetChangesOnlyAtCommitAndNothingElseStays) {
  const bool named = GetParam().Named;
  TReplacingFile::UseNamedTemporaries(named);
  Put(PathOf("ziel.zbz"), "alt");
  {
    TReplacingFile file;
    // A bare name reaches the file in Dir only while Dir is the working directory; the checks use
    // the full path and so prove that both mean the same file.
    ASSERT_TRUE(file.Open("ziel.zbz"));
    ASSERT_TRUE(file.Write("neu", 3));
    EXPECT_EQ(Get(PathOf("ziel.zbz")), "alt");
    // The new file is hidden while it is written, or has no name at all.
    const Strings during = Entries(Dir);
    // Named, the target and the hidden file make 2 entries; unnamed, the target alone makes 1.
    EXPECT_EQ(during.size(), named ? 2u : 1u);
    for (const std::string& name : during) EXPECT_TRUE(name == "ziel.zbz" || name.starts_with(".ziel.zbz.")) << name;
    ASSERT_TRUE(file.Commit());
    EXPECT_FALSE(file.IsOpen());
  }
  EXPECT_EQ(Get(PathOf("ziel.zbz")), "neu");
  EXPECT_EQ(Entries(Dir), Strings{"ziel.zbz"});

  {
    // Two ways to end without a commit: given is abandoned by call, dropped is merely destroyed.
    // The block has to close before the folder is checked, since dropped gives up its file in its
    // destructor.
    TReplacingFile given;
    ASSERT_TRUE(given.Open(PathOf("ziel.zbz")));
    ASSERT_TRUE(given.Write("verworfen", 9));
    given.Abandon();
    TReplacingFile dropped;
    ASSERT_TRUE(dropped.Open(PathOf("ziel.zbz")));
    ASSERT_TRUE(dropped.Write("verworfen", 9));
  }
  EXPECT_EQ(Get(PathOf("ziel.zbz")), "neu");
  EXPECT_EQ(Entries(Dir), Strings{"ziel.zbz"});
}

INSTANTIATE_TEST_SUITE_P(Temporaries, ReplacingFileEachWay, ::testing::ValuesIn(kTemporaries), TRowName());

TEST_F(ReplacingFileTest, ADiskThatRunsFullLeavesTheOldFile) {
  Put(PathOf("ziel.zbz"), "alt");
  // The limit is set before Open and lifted right after it, so the writer has to take it over when
  // it opens; the writes below still meet it.
  TReplacingFile::SimulateDiskFullAfter(4);
  TReplacingFile file;
  ASSERT_TRUE(file.Open(PathOf("ziel.zbz")));
  TReplacingFile::SimulateDiskFullAfter(std::nullopt);
  EXPECT_TRUE(file.Write("neu", 3));
  // 3 bytes were accepted and 2 more would make 5, past the limit of 4.
  EXPECT_FALSE(file.Write("er", 2));
  // A failed write is final: even one byte is now refused, and so is the commit, which would
  // otherwise put a truncated file in the target's place.
  EXPECT_FALSE(file.Write("x", 1));
  EXPECT_FALSE(file.Commit());
  EXPECT_EQ(Get(PathOf("ziel.zbz")), "alt");
  EXPECT_EQ(Entries(Dir), Strings{"ziel.zbz"});
}

struct TModeCase {
  const char* Name;
  mode_t Old;
  mode_t New;
};

void PrintTo(const TModeCase& c, std::ostream* out) { *out << c.Name; }

const TModeCase kModeCases[] = {
    {"GroupReads", 0640, 0640},     {"OwnerOnly", 0600, 0600},         {"GroupWrites", 0664, 0664},
    {"SetUserIdDropped", 04755, 0755}, {"SetGroupIdDropped", 02775, 0775}, {"StickyBitDropped", 01777, 0777},
    {"BothIdBitsDropped", 06700, 0700},
};

class ReplacingFileMode : public ReplacingFileTest, public ::testing::WithParamInterface<TModeCase> {};

// The process's umask for one test, put back at its end.
class TScopedUmask {
 public:
  // umask returns the mask it replaces, so one call both sets the new one and saves the old.
  // Copying is deleted because a second destructor would set the old mask again at the wrong time.
  explicit TScopedUmask(mode_t mask) : Old(umask(mask)) {}
  ~TScopedUmask() { umask(Old); }
  TScopedUmask(const TScopedUmask&) = delete;
  TScopedUmask& operator=(const TScopedUmask&) = delete;

 private:
  mode_t Old;
};

TEST_P(ReplacingFileMode, PermissionsAreKeptWithoutTheSpecialBits) {
  const TModeCase& c = GetParam();
  // With 022 a plainly created file could not be group-writable, so the row 0664 shows that the
  // old mode is carried over and not filtered by the umask.
  const TScopedUmask mask(022);
  Put(PathOf("ziel.zbz"), "alt");
  ASSERT_EQ(chmod(PathOf("ziel.zbz").c_str(), c.Old), 0);
  ASSERT_TRUE(Save(PathOf("ziel.zbz"), "neu")) << std::oct << c.Old;
  EXPECT_EQ(ModeOf(PathOf("ziel.zbz")), c.New) << std::oct << c.Old;
}

INSTANTIATE_TEST_SUITE_P(Modes, ReplacingFileMode, ::testing::ValuesIn(kModeCases), TRowName());

TEST_F(ReplacingFileTest, ANewFileTakesTheUmask) {
  const TScopedUmask mask(022);
  ASSERT_TRUE(Save(PathOf("frisch.zbz"), "neu"));
  EXPECT_EQ(ModeOf(PathOf("frisch.zbz")), 0644u);
  // Set directly, yet the scoped object still restores the mask from before the test, which it
  // saved first. A new file starts from 0666: less 022 that is 0644, less 077 it is 0600.
  umask(077);
  ASSERT_TRUE(Save(PathOf("privat.zbz"), "neu"));
  EXPECT_EQ(ModeOf(PathOf("privat.zbz")), 0600u);
}

TEST_F(ReplacingFileTest, RootGivesTheNewFileTheOldOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a file away needs root";
  Put(PathOf("ziel.zbz"), "alt");
  ASSERT_EQ(chown(PathOf("ziel.zbz").c_str(), 4321, 4322), 0);
  // The mode is set after the owner because chown can clear the set-id bits, and the old file must
  // really carry them for the check of 0660 to mean something.
  ASSERT_EQ(chmod(PathOf("ziel.zbz").c_str(), 06660), 0);
  ASSERT_TRUE(Save(PathOf("ziel.zbz"), "neu"));
  struct stat info{};
  ASSERT_EQ(stat(PathOf("ziel.zbz").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 4321u);
  EXPECT_EQ(info.st_gid, 4322u);
  EXPECT_EQ(info.st_mode & 07777, 0660u);
  EXPECT_EQ(Get(PathOf("ziel.zbz")), "neu");
}

struct TRefusedCase {
  const char* Name;
  const char* Target;  // inside the test's folder unless it starts with '/'
};

void PrintTo(const TRefusedCase& c, std::ostream* out) { *out << c.Name; }

const TRefusedCase kRefusedCases[] = {
    {"AFolder", "ordner.zbz"},        {"InAMissingFolder", "fehlt/neu.zbz"}, {"BelowAFile", "datei/neu.zbz"},
    {"ALinkLoop", "schleife-a"},      {"ADevice", "/dev/null"},              {"TheFolderItself", "/"},
    {"NoName", nullptr},
};

class ReplacingFileRefused : public ReplacingFileTest, public ::testing::WithParamInterface<TRefusedCase> {};

TEST_P(ReplacingFileRefused, WhatCannotBeWrittenIsRefusedAndLeftAlone) {
  fs::create_directory(PathOf("ordner.zbz"));
  Put(PathOf("datei"), "x");
  fs::create_symlink("schleife-b", PathOf("schleife-a"));
  fs::create_symlink("schleife-a", PathOf("schleife-b"));
  const char* given = GetParam().Target;
  // The order of the cases matters: null must be caught before a string is built from it, and "/"
  // before the general test for a leading slash, which it would pass too. So "/" becomes the
  // scratch folder with a slash behind it, "/dev/null" stays as it is, and "datei/neu.zbz" is put
  // below Dir.
  const std::string target = !given                        ? std::string()
                             : std::string(given) == "/"   ? Dir + "/"
                             : given[0] == '/'             ? std::string(given)
                                                           : PathOf(given);
  TReplacingFile file;
  EXPECT_FALSE(file.Open(target)) << target;
  EXPECT_FALSE(file.IsOpen()) << target;
  // The same four names as before the attempt: the missing folder "fehlt" was not made, and no
  // temporary is left even though the writer still exists.
  EXPECT_EQ(Entries(Dir), (Strings{"datei", "ordner.zbz", "schleife-a", "schleife-b"}));
}

INSTANTIATE_TEST_SUITE_P(Targets, ReplacingFileRefused, ::testing::ValuesIn(kRefusedCases), TRowName());

TEST_F(ReplacingFileTest, LinksAreWrittenThroughAndStay) {
  fs::create_directories(PathOf("echt/tief"));
  Put(PathOf("echt/tief/ziel.zbz"), "alt");
  fs::create_directory_symlink("echt", PathOf("ordner-verweis"));
  fs::create_symlink("tief/ziel.zbz", PathOf("echt/verweis.zbz"));
  // The chain has two steps: kette.zbz leads to echt/verweis.zbz, whose relative target counts
  // from its own folder and so leads to echt/tief/ziel.zbz.
  fs::create_symlink(PathOf("echt/verweis.zbz"), PathOf("kette.zbz"));
  fs::create_symlink("echt/tief/neu.zbz", PathOf("verwaist.zbz"));

  ASSERT_TRUE(Save("kette.zbz", "eins"));
  EXPECT_EQ(Get(PathOf("echt/tief/ziel.zbz")), "eins");
  // Through the folder link this is echt/tief/../verweis.zbz, thus echt/verweis.zbz, and that link
  // ends at the same ziel.zbz.
  ASSERT_TRUE(Save(PathOf("ordner-verweis/tief/../verweis.zbz"), "zwei"));
  EXPECT_EQ(Get(PathOf("echt/tief/ziel.zbz")), "zwei");
  // A dangling link names the file to make, as when the kernel opens it.
  ASSERT_TRUE(Save(PathOf("verwaist.zbz"), "drei"));
  EXPECT_EQ(Get(PathOf("echt/tief/neu.zbz")), "drei");

  for (const char* link : {"kette.zbz", "ordner-verweis", "echt/verweis.zbz", "verwaist.zbz"})
    EXPECT_TRUE(fs::is_symlink(PathOf(link))) << link;
  EXPECT_EQ(Entries(PathOf("echt/tief")), (Strings{"neu.zbz", "ziel.zbz"}));
  EXPECT_EQ(Entries(PathOf("echt")), (Strings{"tief", "verweis.zbz"}));
}

constexpr uid_t FolderOwner = 4401, Stranger = 4402;

struct TSharedCase {
  const char* Name;
  mode_t FolderMode;
  uid_t LinkOwner;
  bool Followed;
};

void PrintTo(const TSharedCase& c, std::ostream* out) { *out << c.Name; }

// The saver is root, user 0. Only the first row has all that refusal takes: sticky,
// world-writable, and a link of neither root nor the folder's owner. The others each lift one
// condition; 01775, for instance, is sticky but not writable for all.
const TSharedCase kSharedCases[] = {
    {"fremd-geteilt", 01777, Stranger, false},      {"eigen-geteilt", 01777, 0, true},
    {"besitzer-geteilt", 01777, FolderOwner, true}, {"fremd-ohne-sticky", 0777, Stranger, true},
    {"fremd-nicht-fuer-alle", 01775, Stranger, true},
};

class ReplacingFileSharedFolder : public ReplacingFileTest, public ::testing::WithParamInterface<TSharedCase> {};

// The kernel's protected_symlinks rule: in a sticky, world-writable folder a
// link is followed only when it belongs to the saving user or to the folder's
// owner.
TEST_P(ReplacingFileSharedFolder, LinksAreFollowedOnlyWhenTheRuleAllows) {
  if (geteuid() != 0) GTEST_SKIP() << "links of other users need root";
  const TSharedCase& c = GetParam();
  fs::create_directory(PathOf("anderswo"));
  const std::string shared = PathOf(c.Name);
  fs::create_directory(shared);
  ASSERT_EQ(chown(shared.c_str(), FolderOwner, FolderOwner), 0);
  ASSERT_EQ(chmod(shared.c_str(), c.FolderMode), 0);
  const std::string victim = PathOf("anderswo/" + std::string(c.Name));
  Put(victim, "alt");
  const std::string link = shared + "/ziel.zbz";
  fs::create_symlink(victim, link);
  // lchown changes the link itself; chown would follow it and give away the victim instead.
  ASSERT_EQ(lchown(link.c_str(), c.LinkOwner, c.LinkOwner), 0);
  // A link to a folder on the way counts as much as one at the last name.
  const std::string folderLink = shared + "/ordner";
  fs::create_directory_symlink(PathOf("anderswo"), folderLink);
  ASSERT_EQ(lchown(folderLink.c_str(), c.LinkOwner, c.LinkOwner), 0);

  EXPECT_EQ(Save(link, "neu"), c.Followed);
  EXPECT_EQ(Get(victim), c.Followed ? "neu" : "alt");
  // This name does not exist yet in anderswo, so its presence afterwards tells whether the folder
  // link was followed.
  const std::string throughFolder = std::string(c.Name) + "-durch-ordner";
  EXPECT_EQ(Save(folderLink + "/" + throughFolder, "neu"), c.Followed);
  EXPECT_EQ(fs::exists(PathOf("anderswo/" + throughFolder)), c.Followed);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Entries(shared), (Strings{"ordner", "ziel.zbz"}));
}

INSTANTIATE_TEST_SUITE_P(Links, ReplacingFileSharedFolder, ::testing::ValuesIn(kSharedCases), TRowName());

TEST_F(ReplacingFileTest, ALiveWritersFileIsNeverTakenAway) {
  TReplacingFile::UseNamedTemporaries(true);
  TReplacingFile first;
  ASSERT_TRUE(first.Open(PathOf("ziel.zbz")));
  ASSERT_TRUE(first.Write("erst", 4));
  TReplacingFile second;
  ASSERT_TRUE(second.Open(PathOf("ziel.zbz")));
  ASSERT_TRUE(second.Write("zweit", 5));
  // The target was not put there first, so the two entries are the two hidden files: the second
  // Open neither reused nor removed the first one's. Both commits then succeed, and the later one
  // decides the contents.
  EXPECT_EQ(Entries(Dir).size(), 2u);
  ASSERT_TRUE(first.Commit());
  EXPECT_EQ(Get(PathOf("ziel.zbz")), "erst");
  ASSERT_TRUE(second.Commit());
  EXPECT_EQ(Get(PathOf("ziel.zbz")), "zweit");
  EXPECT_EQ(Entries(Dir), Strings{"ziel.zbz"});
}

// A name of several bytes a character is cut only between characters.
enum class TLetters { Ascii, Umlauts };

using TNameRow = std::tuple<TTemporaries, size_t, TLetters>;

class ReplacingFileLongName : public ReplacingFileTest, public ::testing::WithParamInterface<TNameRow> {};

// Makes names such as Unnamed_247_Ascii. GoogleTest wants them unique and without blanks or
// hyphens, hence the underscores.
std::string LongNameRow(const ::testing::TestParamInfo<TNameRow>& row) {
  const auto& [temporaries, length, letters] = row.param;
  return std::string(temporaries.Name) + "_" + std::to_string(length) +
         (letters == TLetters::Ascii ? "_Ascii" : "_Umlauts");
}

TEST_P(ReplacingFileLongName, NamesUpToTheFileSystemsLimit) {
  const auto& [temporaries, length, letters] = GetParam();
  TReplacingFile::UseNamedTemporaries(temporaries.Named);
  std::string base;
  if (letters == TLetters::Ascii) {
    // The 4 bytes of ".zbz" count towards the length. The umlauts take 2 bytes each, so an odd
    // length is missed by one: 255 gives 127 letters in 254 bytes.
    base = std::string(length - 4, 'a') + ".zbz";
  } else {
    while (base.size() + 2 <= length) base += "\xC3\xA4";
  }
  TReplacingFile file;
  ASSERT_TRUE(file.Open(PathOf(base)));
  ASSERT_TRUE(file.Write("neu", 3));
  // The limit of 255 bytes holds for the hidden name too, so with a target this long it cannot be
  // the whole name with something added.
  for (const std::string& entry : Entries(Dir)) EXPECT_LE(entry.size(), 255u);
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(Get(PathOf(base)), "neu");
  fs::remove(PathOf(base));
  EXPECT_EQ(Entries(Dir), Strings{});
}

INSTANTIATE_TEST_SUITE_P(Lengths, ReplacingFileLongName,
                         ::testing::Combine(::testing::ValuesIn(kTemporaries), ::testing::Values(247u, 248u, 254u, 255u),
                                            ::testing::Values(TLetters::Ascii, TLetters::Umlauts)),
                         LongNameRow);

}  // namespace
