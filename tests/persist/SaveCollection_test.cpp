/*
 * Runs persist::SaveCollection against real directories and compares what it leaves behind: the
 * file's bytes, the directory listing, the state and the caption. A test first puts records and
 * settings into State, then queues on User the answers to the boxes and dialogs, and only then
 * calls the save, which asks for them while it runs. The expected bytes come from CollectionBytes,
 * built from the same records and sample settings. Failures are provoked by a simulated byte
 * limit, an abort, a tiny tmpfs or places that refuse writing. Tests that need root or a certain
 * file system skip, or leave out the parts they cannot check.
 */
#include "persist/SaveCollection.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "format/ReplacingFileWriter.h"
#include "persist/PersistFixture.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "support/FuseFat.h"
#include "support/OtherUser.h"
#include "support/RowName.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Strings = std::vector<std::string>;

const char* const KeepQuestion = "Soll der bisherige Dateiname für die zu\rspeichernde Datei beibehalten werden?";
const char* const IoCaption = "Ein-/Ausgabe-Fehler";

// Category 3 shows up in two places in these tests: as the kind "CM" in the expected bytes and as
// the last letter of the extension .zbc.
class SaveCollectionTest : public PersistTest {
 protected:
  // Three modified records of category 3 with settings of their own, at
  // position 2.
  void HoldCollection() {
    State.Category = 3;
    FillStore(State.Store, NumberedRecords("Satz", 3));
    // Position and mark are set after FillStore because they belong to the records just put in.
    // Tests that fill the store a second time set again what they rely on.
    State.Store.MoveTo(FullSet, 2);
    State.Store.SetModified(true);
    const TFixtureState sample = SampleFixtureState(2);
    TakeSettings(State, sample);
    // FieldNames counts from 1 and sample.Names from 0: name 1 comes from Names[0], name 6 from
    // Names[5].
    for (int k = 1; k <= 6; ++k) State.FieldNames.Set(3, k, sample.Names[k - 1]);
  }

  // What the collection must look like on disk.
  Bytes Expected(bool withState, const std::vector<TArticle>& records, uint16_t position = 2) const {
    // The default position 2 is the one HoldCollection moves to, so only a test with another
    // position has to pass one.
    const TFixtureState sample = SampleFixtureState(position);
    return CollectionBytes("CM", records, withState ? &sample : nullptr);
  }
};

TEST_F(SaveCollectionTest, NothingToSave) {
  // No file dialog is queued: with an empty store the save is to end at this box, before it asks
  // for a name.
  User.Expect(TMessageBoxExpectation{"Im Datenbestand sind keine\rDatensätze vorhanden.\rDaher kein Speichern möglich!",
                                     "..Datenbestand speichern..", MB_ICONINFORMATION, IDOK});
  persist::SaveCollection(State, Host);
  EXPECT_EQ(DirectoryEntries(Dir), Strings{});
}

class SaveCollectionState : public SaveCollectionTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SaveCollectionState, ANewNameThroughTheDialogWithAndWithoutTheState) {
  const bool withState = GetParam();
  ResetState();
  HoldCollection();
  // The handler runs inside SaveCollection, when the dialog opens, so it must be queued before the
  // call. It holds withState by reference, which works because that local outlives the call.
  User.OnDialog([&](TDialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Datei speichern als");
    EXPECT_EQ(d.Text(100), "*.zbc");
    d.SetCheck(200, withState);
    // Typed without an extension. The save adds the one of the category, so "neu" becomes neu.zbc.
    d.Type(100, "neu");
    d.Click(1);
  });
  persist::SaveCollection(State, Host);
  EXPECT_EQ(ReadFileBytes(PathOf("neu.zbc")), Expected(withState, NumberedRecords("Satz", 3)));
  // A completed save clears the mark and carries the new name into both the state and the caption.
  // The choice in check box 200 also has to end up in State.IncludeState.
  EXPECT_FALSE(State.Store.Modified());
  EXPECT_EQ(State.CurrentFileName, PathOf("neu.zbc"));
  EXPECT_EQ(Host.Caption, PathOf("neu.zbc"));
  EXPECT_EQ(State.IncludeState, withState);
}

INSTANTIATE_TEST_SUITE_P(SaveCollection, SaveCollectionState, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& row) {
                           // googletest accepts only letters, digits and underscores in these
                           // names, and each must be unique within the suite.
                           return row.param ? "WithTheState" : "WithoutTheState";
                         });

// One answer to the question and the file it must lead to. alt.zbc is only a name in State and not
// yet on disk, so whatever the directory holds afterwards was written by this save.
struct TKeepCase {
  const char* Name;
  int Answer;
  const char* WrittenTo;  // none when nothing is written
};

// googletest finds this overload through the namespace of the argument type. Without it a failing
// row would be shown as raw bytes.
void PrintTo(const TKeepCase& c, std::ostream* out) { *out << c.Name; }

class SaveCollectionKeepName : public SaveCollectionTest, public ::testing::WithParamInterface<TKeepCase> {};

TEST_P(SaveCollectionKeepName, TheQuestionWhetherToKeepTheName) {
  const TKeepCase& c = GetParam();
  ResetState();
  HoldCollection();
  State.CurrentFileName = PathOf("alt.zbc");
  User.Expect(
      TMessageBoxExpectation{KeepQuestion, "..Datenbestand speichern..", MB_YESNOCANCEL | MB_ICONQUESTION, c.Answer});
  // Only No leads on to the file dialog. Yes writes to the name at hand, and Cancel ends the save
  // with the mark and the name unchanged.
  if (c.Answer == IDNO) User.OnDialog(TypeAndConfirm("anders"));
  persist::SaveCollection(State, Host);
  if (!c.WrittenTo) {
    EXPECT_EQ(DirectoryEntries(Dir), Strings{});
    EXPECT_TRUE(State.Store.Modified());
    EXPECT_EQ(State.CurrentFileName, PathOf("alt.zbc"));
    return;
  }
  // Comparing the whole listing also catches a stray file: under No, an alt.zbc beside anders.zbc
  // would fail here.
  EXPECT_EQ(DirectoryEntries(Dir), Strings{c.WrittenTo});
  EXPECT_EQ(ReadFileBytes(PathOf(c.WrittenTo)), Expected(true, NumberedRecords("Satz", 3)));
  EXPECT_EQ(State.CurrentFileName, PathOf(c.WrittenTo));
}

INSTANTIATE_TEST_SUITE_P(SaveCollection, SaveCollectionKeepName,
                         ::testing::Values(TKeepCase{"Yes", IDYES, "alt.zbc"}, TKeepCase{"No", IDNO, "anders.zbc"},
                                           TKeepCase{"Cancel", IDCANCEL, nullptr}),
                         TRowName());

TEST_F(SaveCollectionTest, ANameEndingInAWildcardGetsTheCategorysLetter) {
  HoldCollection();
  // The star stands where the category's letter belongs. With category 3 the save turns
  // bericht.zb* into bericht.zbc before it writes, and the state takes over the completed name.
  State.CurrentFileName = PathOf("bericht.zb*");
  User.Expect(KeepQuestion, IDYES);
  persist::SaveCollection(State, Host);
  EXPECT_EQ(DirectoryEntries(Dir), Strings{"bericht.zbc"});
  EXPECT_EQ(State.CurrentFileName, PathOf("bericht.zbc"));
}

TEST_F(SaveCollectionTest, TheSelectionSetIsSavedAloneInItsOrder) {
  HoldCollection();
  TRecordStore& store = State.Store;
  // The selection lists record 3 first and record 1 second and leaves out record 2, so a save in
  // the order of the full set, or of all three records, gives other bytes.
  store.Item(1, SelectionSet) = store.RecordAt(FullSet, 3);
  store.Item(2, SelectionSet) = store.RecordAt(FullSet, 1);
  store.MakeSelection(2);
  store.MoveTo(SelectionSet, 2);
  store.MakeCurrent(SelectionSet);
  User.OnDialog(TypeAndConfirm("auswahl"));
  persist::SaveCollection(State, Host);
  // This vector counts from 0: all[2] is record 3 and all[0] is record 1, in the order of the
  // selection.
  const std::vector<TArticle> all = NumberedRecords("Satz", 3);
  // The state block keeps the full set's position.
  EXPECT_EQ(ReadFileBytes(PathOf("auswahl.zbc")), Expected(true, {all[2], all[0]}, 2));
}

// A row uses one of two ways to fail: DiskFullAfter limits the bytes the writer accepts, with
// nullopt for no limit, and AbortFromCall tells from which abort query on the user aborts, with 0
// for never.
struct TFailedSaveCase {
  const char* Name;
  std::optional<size_t> DiskFullAfter;
  int AbortFromCall;
  TMessageBoxExpectation Message;
};

void PrintTo(const TFailedSaveCase& c, std::ostream* out) { *out << c.Name; }

// Must stay above kFailedSaves, which copies it. Objects of one source file that are set up at
// program start are set up in the order of their definitions.
const TMessageBoxExpectation kWriteError{
    "Beim Speichern der Datei\rist ein Fehler aufgetreten!\rder Datenträger ist voll", IoCaption, MB_ICONEXCLAMATION,
    IDOK};

// The file is a header of 445 bytes and 386 bytes for each record. 445 + 386 + 10 = 841 therefore
// stops ten bytes into record 2, and 445 + 3 * 386 - 1 = 1602 is one byte short of the full 1603.
// The last row aborts when all three records are through, which must still discard the new file.
const TFailedSaveCase kFailedSaves[] = {
    {"full in the header", 100, 0, kWriteError},
    {"full in record 2", 445 + 386 + 10, 0, kWriteError},
    {"full at the last byte", 445 + 3 * 386 - 1, 0, kWriteError},
    {"abort after record 1",
     std::nullopt,
     1,
     {"Manueller Abbruch des Schreibvorgangs!", "..Datensätze speichern..", MB_ICONINFORMATION, IDOK}},
    {"abort after the last record",
     std::nullopt,
     3,
     {"Manueller Abbruch des Schreibvorgangs!", "..Datensätze speichern..", MB_ICONINFORMATION, IDOK}},
};

class SaveCollectionFailure : public SaveCollectionTest, public ::testing::WithParamInterface<TFailedSaveCase> {};

TEST_P(SaveCollectionFailure, AFailedSaveLeavesTheOldFileTheNameAndTheMark) {
  const TFailedSaveCase& c = GetParam();
  const Bytes old = CollectionBytes("CM", NumberedRecords("Alt", 2));
  ResetState();
  HoldCollection();
  WriteFileBytes(PathOf("alt.zbc"), old);
  // The current name differs from the target alt.zbc on purpose: a save that took over the new
  // name before it had succeeded would show up in the check of CurrentFileName.
  State.CurrentFileName = PathOf("vorher.zbc");
  User.Expect(KeepQuestion, IDNO);
  User.OnDialog(TypeAndConfirm("alt"));
  User.Expect(c.Message);
  // The limit is static and not tied to one writer, so it is lifted right after the save.
  // Otherwise later saves in this process would hit it too.
  TReplacingFileWriter::SimulateDiskFullAfter(c.DiskFullAfter);
  // The abort is counted from the queries already made: after 4 earlier ones, the row with 1
  // aborts from query 5 on.
  if (c.AbortFromCall)
    User.AbortFromCall(User.AbortCalls() + c.AbortFromCall);
  else
    User.SetAbort(nullptr);
  persist::SaveCollection(State, Host);
  TReplacingFileWriter::SimulateDiskFullAfter(std::nullopt);
  EXPECT_EQ(ReadFileBytes(PathOf("alt.zbc")), old);
  EXPECT_EQ(DirectoryEntries(Dir), Strings{"alt.zbc"});  // no new file left behind
  EXPECT_EQ(State.CurrentFileName, PathOf("vorher.zbc"));
  EXPECT_TRUE(State.Store.Modified());
  // The caption is still empty because only a successful save sets it.
  EXPECT_EQ(Host.Caption, "");
  User.SetAbort(nullptr);
}

INSTANTIATE_TEST_SUITE_P(SaveCollection, SaveCollectionFailure, ::testing::ValuesIn(kFailedSaves), TRowName());

// A small file system of its own, mounted for one test where the machine lets
// the test mount one (as root).
class TSmallFileSystem {
 public:
  // Mounted becomes true only for root and only if mount succeeds; the test must look at it before
  // it relies on the size limit. Without a mount, Path is an ordinary directory.
  TSmallFileSystem(std::string path, const char* size) : Path(std::move(path)) {
    std::filesystem::create_directory(Path);
    const std::string options = std::string("size=") + size;
    Mounted = geteuid() == 0 && mount("tmpfs", Path.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  // Runs when the local object of the test goes out of scope, which is before googletest tears the
  // fixture down, so the directory is no longer a mount point by then.
  ~TSmallFileSystem() {
    if (Mounted) umount(Path.c_str());
  }
  bool Mounted = false;
  std::string Path;
};

TEST_F(SaveCollectionTest, AFullFileSystemLeavesTheOldFile) {
  // 8 KB hold the old file of two records, but not the 100 * 386 = 38600 bytes of new records as
  // well.
  TSmallFileSystem small(PathOf("klein"), "8k");
  if (!small.Mounted) {
    GTEST_SKIP() << "mounting a small file system needs root";
  }
  const std::string target = small.Path + "/alt.zbc";
  const Bytes old = CollectionBytes("CM", NumberedRecords("Alt", 2));
  WriteFileBytes(target, old);
  HoldCollection();
  FillStore(State.Store, NumberedRecords("Neu", 100));  // 38 KB: more than is free
  State.Store.SetModified(true);
  State.CurrentFileName = target;
  User.Expect(KeepQuestion, IDYES);
  User.Expect(TMessageBoxExpectation{"Beim Speichern der Datei\rist ein Fehler aufgetreten!\rder Datenträger ist voll",
                                     IoCaption, MB_ICONEXCLAMATION, IDOK});
  persist::SaveCollection(State, Host);
  EXPECT_EQ(ReadFileBytes(target), old);
  EXPECT_EQ(DirectoryEntries(small.Path), Strings{"alt.zbc"});
  EXPECT_TRUE(State.Store.Modified());
}

TEST_F(SaveCollectionTest, PlacesThatCannotTakeTheFile) {
  // Root may write into a directory without write permission; the kernel's
  // own directories refuse everyone.
  const std::string locked = PathOf("gesperrt");
  std::filesystem::create_directory(locked);
  chmod(locked.c_str(), 0555);
  // For root, access reports a directory as writable whatever its mode bits say. lockHolds is then
  // false, and the test turns to /proc/self, where the expected reason is a different one. The
  // read-only file below gets the same probe, and its row is left out when the mode does not bind.
  const bool lockHolds = access(locked.c_str(), W_OK) != 0;
  const std::string readOnlyDirectory = lockHolds ? locked : "/proc/self";
  std::filesystem::create_directory(PathOf("ordner.zbc"));
  WriteFileBytes(PathOf("schreibgeschuetzt.zbc"), {7});
  chmod(PathOf("schreibgeschuetzt.zbc").c_str(), 0444);
  const bool fileLockHolds = access(PathOf("schreibgeschuetzt.zbc").c_str(), W_OK) != 0;

  // A link that another user planted in a shared folder is not followed.
  const std::string shared = PathOf("geteilt");
  std::filesystem::create_directory(shared);
  WriteFileBytes(PathOf("fremd.zbc"), {1, 2, 3});
  std::filesystem::create_symlink(PathOf("fremd.zbc"), shared + "/ziel.zbc");
  // Linux can refuse to follow a link in a sticky folder that everyone may write to if the link
  // belongs neither to the user following it nor to the owner of the folder. Hence two different
  // owners, 4401 and 4402, with root as the third. lchown changes the link itself, where chown
  // would change fremd.zbc.
  const bool planted = geteuid() == 0 && chown(shared.c_str(), 4401, 4401) == 0 && chmod(shared.c_str(), 01777) == 0 &&
                       lchown((shared + "/ziel.zbc").c_str(), 4402, 4402) == 0;

  // Each with the reason on its second line; the kernel's folder has no room.
  std::vector<std::pair<std::string, std::string>> targets = {
      {readOnlyDirectory + "/neu.zbc", lockHolds ? "keine Schreibberechtigung" : "der Datenträger ist voll"},
      {PathOf("ordner.zbc"), "ist ein Verzeichnis"},
      {PathOf("fehlt/neu.zbc"), "der Ordner existiert nicht"}};
  if (fileLockHolds) targets.emplace_back(PathOf("schreibgeschuetzt.zbc"), "keine Schreibberechtigung");
  if (planted) targets.emplace_back(shared + "/ziel.zbc", "dem Link darf in diesem Ordner nicht gefolgt werden");
  for (const auto& [target, reason] : targets) {
    SCOPED_TRACE(target);
    // Each target starts from a fresh state, so the mark and name checked at the end of a round
    // cannot stem from the one before.
    ResetState();
    HoldCollection();
    State.CurrentFileName = target;
    User.Expect(KeepQuestion, IDYES);
    User.Expect(TMessageBoxExpectation{"Angegebene Datei kann\rnicht geschrieben werden!\r" + reason, IoCaption,
                                       MB_ICONEXCLAMATION, IDOK});
    persist::SaveCollection(State, Host);
    EXPECT_TRUE(State.Store.Modified());
    EXPECT_EQ(State.CurrentFileName, target);
  }
  if (lockHolds) {
    EXPECT_EQ(DirectoryEntries(locked), Strings{});
  }
  EXPECT_EQ(ReadFileBytes(PathOf("schreibgeschuetzt.zbc")), Bytes{7});
  EXPECT_EQ(ReadFileBytes(PathOf("fremd.zbc")), (Bytes{1, 2, 3}));
  EXPECT_EQ(DirectoryEntries(shared), Strings{"ziel.zbc"});
  chmod(locked.c_str(), 0755);
}

TEST_F(SaveCollectionTest, AnExistingFileIsReplacedWithItsPermissionsAndThroughItsLink) {
  HoldCollection();
  WriteFileBytes(PathOf("ziel.zbc"), {1, 2, 3});
  chmod(PathOf("ziel.zbc").c_str(), 0640);
  // The link's target is relative and is resolved from the link's own directory. Renaming a new
  // file onto verweis.zbc would replace the link and leave ziel.zbc with its old three bytes.
  std::filesystem::create_symlink("ziel.zbc", PathOf("verweis.zbc"));
  State.CurrentFileName = PathOf("verweis.zbc");
  User.Expect(KeepQuestion, IDYES);
  persist::SaveCollection(State, Host);
  EXPECT_TRUE(std::filesystem::is_symlink(PathOf("verweis.zbc")));
  EXPECT_EQ(ReadFileBytes(PathOf("ziel.zbc")), Expected(true, NumberedRecords("Satz", 3)));
  struct stat info{};
  ASSERT_EQ(stat(PathOf("ziel.zbc").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(DirectoryEntries(Dir), (Strings{"verweis.zbc", "ziel.zbc"}));
}

class SaveCollectionCursor : public SaveCollectionTest, public ::testing::WithParamInterface<TCursor> {};

TEST_P(SaveCollectionCursor, TheArrowComesBackOnlyWhenItWasThere) {
  const TCursor before = GetParam();
  ResetState();
  HoldCollection();
  // The cursor is global, so the test sets it explicitly and puts the arrow back at the end. When
  // it was busy before the save, an outer operation is still running and the save must not show
  // the arrow.
  platform::SetCursor(before);
  User.OnDialog(TypeAndConfirm("neu"));
  persist::SaveCollection(State, Host);
  EXPECT_EQ(platform::CurrentCursor(), before);
  platform::SetCursor(TCursor::Arrow);
}

INSTANTIATE_TEST_SUITE_P(SaveCollection, SaveCollectionCursor, ::testing::Values(TCursor::Arrow, TCursor::Busy),
                         [](const ::testing::TestParamInfo<TCursor>& row) {
                           return row.param == TCursor::Arrow ? "FromTheArrow" : "FromTheBusyCursor";
                         });

}  // namespace

namespace {

// The text a command prints, or nothing when it could not run or failed.
std::optional<std::string> Output(const std::string& line) {
  FILE* pipe = popen((line + " 2>/dev/null").c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string text;
  char chunk[512];
  for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) text.append(chunk, got);
  // pclose returns the command's wait status, which is also nonzero when the shell cannot find the
  // command. A command that succeeds silently, as setfacl does, gives an empty string and not
  // nullopt, so has_value tells whether it worked.
  if (pclose(pipe) != 0) return std::nullopt;
  return text;
}

// A collection shared as files are on a server: a second hard link, an ACL
// entry for another user, an extended attribute. The save keeps each of them,
// as far as the file system has them.
TEST_F(SaveCollectionTest, ASaveKeepsHardLinksTheAccessControlListAndExtendedAttributes) {
  const std::string target = PathOf("geteilt.zbc");
  WriteFileBytes(target, {1, 2, 3});
  chmod(target.c_str(), 0640);
  // Each feature is tried out first and checked later only if it took. The test skips only when
  // all three are missing.
  const bool linked = link(target.c_str(), PathOf("zweiter-name.zbc").c_str()) == 0;
  const bool shared = Output("setfacl -m u:65534:rw " + target).has_value();
  const bool marked = setxattr(target.c_str(), "user.herkunft", "Archiv", 6, 0) == 0;
  if (!linked && !shared && !marked)
    GTEST_SKIP() << "this file system has no hard links, no ACLs and no user extended attributes";
  // Read after setfacl, so that it includes the added entry. It serves as the reference for the
  // listing after the save.
  const std::optional<std::string> aclBefore = Output("getfacl -cpn " + target);
  HoldCollection();
  State.CurrentFileName = target;
  User.Expect(KeepQuestion, IDYES);
  persist::SaveCollection(State, Host);
  EXPECT_FALSE(State.Store.Modified());
  EXPECT_EQ(ReadFileBytes(target), Expected(true, NumberedRecords("Satz", 3)));
  if (linked) {
    // Both names must still lead to one file. Had the save put a new file under the first name,
    // the second would keep the bytes 1, 2, 3.
    EXPECT_EQ(ReadFileBytes(PathOf("zweiter-name.zbc")), ReadFileBytes(target));
  } else {
    std::printf("no hard links on this file system: that part is not checked\n");
  }
  if (shared) {
    EXPECT_EQ(Output("getfacl -cpn " + target), aclBefore);
  } else {
    std::printf("no ACLs here (setfacl missing or refused): that part is not checked\n");
  }
  if (marked) {
    // getxattr returns the length, 6, and adds no terminator. The zeroed buffer supplies it for
    // the string comparison.
    char value[16] = {};
    EXPECT_EQ(getxattr(target.c_str(), "user.herkunft", value, sizeof value), 6);
    EXPECT_STREQ(value, "Archiv");
  } else {
    std::printf("no user extended attributes on this file system: that part is not checked\n");
  }
  // The copy of the old contents is gone; what stays is this instance's mark.
  EXPECT_EQ(DirectoryEntries(StateDir + "/zettlbox"), Strings{"running-" + std::to_string(getpid())});
}

TEST_F(SaveCollectionTest, ASaveOnFatThroughFuse) {
  TFuseFat fat(PathOf("stick"));
  ZB_SKIP_WITHOUT_FUSE_FAT(fat);
  const std::string target = fat.Path + "/SAMMLUNG.ZBC";
  // Round 1 creates the file and round 2 replaces it. The records differ, "Erst" and then "Dann",
  // so the old contents cannot pass for the new.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    ResetState();
    HoldCollection();
    FillStore(State.Store, NumberedRecords(round == 1 ? "Erst" : "Dann", 3));
    State.Store.MoveTo(FullSet, 2);
    State.Store.SetModified(true);
    State.CurrentFileName = target;
    User.Expect(KeepQuestion, IDYES);
    persist::SaveCollection(State, Host);
    EXPECT_FALSE(State.Store.Modified());
    EXPECT_EQ(ReadFileBytes(target), Expected(true, NumberedRecords(round == 1 ? "Erst" : "Dann", 3)));
  }
  EXPECT_EQ(DirectoryEntries(fat.Path), Strings{"SAMMLUNG.ZBC"});
}

// A shared folder: the user may write the file but not the folder. Root may
// write anywhere, so the save runs as the user nobody.
TEST_F(SaveCollectionTest, AFileInAFolderTheUserCannotWriteIsSavedInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "the test takes the place of another user, which needs root";
  const std::string folder = PathOf("geteilt");
  std::filesystem::create_directories(folder);
  // The user nobody must be able to pass through Dir to reach the file, and needs to own StateDir
  // because the save keeps files of its own there. The folder itself stays with root.
  chmod(Dir.c_str(), 0755);
  ASSERT_EQ(chown(StateDir.c_str(), NobodyUser, NobodyUser), 0);
  const std::string target = folder + "/sammlung.zbc";
  WriteFileBytes(target, {1, 2, 3});
  ASSERT_EQ(chown(target.c_str(), NobodyUser, NobodyUser), 0);
  HoldCollection();
  State.CurrentFileName = target;
  // The verdict comes back as the lambda's return value, and the checks after it look only at the
  // status and the disk.
  const int status = RunAsNobody([&] {
    // If this user could write to the folder, the save would not be forced to write in place and
    // the test would prove nothing.
    if (access(folder.c_str(), W_OK) == 0) return false;  // the folder must refuse this user
    User.Expect(KeepQuestion, IDYES);
    persist::SaveCollection(State, Host);
    return !State.Store.Modified() && User.Problems().empty();
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadFileBytes(target), Expected(true, NumberedRecords("Satz", 3)));
  EXPECT_EQ(DirectoryEntries(folder), Strings{"sammlung.zbc"});
}

TEST_F(SaveCollectionTest, TheReasonOfAFailedSaveAlsoGoesToStandardError) {
  HoldCollection();
  State.CurrentFileName = PathOf("fehlt/neu.zbc");
  User.Expect(KeepQuestion, IDYES);
  User.Expect(TMessageBoxExpectation{"Angegebene Datei kann\rnicht geschrieben werden!\rder Ordner existiert nicht",
                                     IoCaption, MB_ICONEXCLAMATION, IDOK});
  // Capturing starts right before the save, so only its own output is compared. The exact match
  // also demands that the reason is printed once.
  testing::internal::CaptureStderr();
  persist::SaveCollection(State, Host);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "zettlbox: " + PathOf("fehlt/neu.zbc") + ": der Ordner existiert nicht\n");
}

}  // namespace
