/*
 * Checks how the settings are written to Zettlbox.ini and read back, and how the start-up reloads
 * the collection named there. A helper builds the file field by field, so a save is compared as
 * raw bytes and a load is fed with well-formed or damaged ones. The tests share the fixture's
 * State, Host and scripted User: they fill State and save, or write a file and load it, then look
 * at State, the folder and the answered boxes. A box must be announced to User before the call
 * that shows it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "format/ReplacingFileWriter.h"
#include "persist/LoadCollection.h"
#include "persist/PersistFixture.h"
#include "persist/SaveCollection.h"
#include "persist/SettingsCommands.h"
#include "platform/MessageBox.h"
#include "support/FifoGuard.h"
#include "support/RowName.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Strings = std::vector<std::string>;

const char* const IoCaption = "Ein-/Ausgabe-Fehler";

// A settings file built field by field.
Bytes SettingsBytes(uint8_t category, uint16_t position, const std::string& fileName,
                    const TFixtureState& settings = TFixtureState{}, std::string_view version = "_01.30_") {
  // The order of the calls is the layout: 8 bytes of name, 7 of version and 3 of "INI" put the
  // 0x1A marker at offset 18, the category at 19 and the position at 20 and 21. Tests below patch
  // or cut the file at these offsets, so a change here moves them too.
  TFileBytes file;
  file.Text("Zettlbox").Text(version).Text("INI").Byte(0x1A).Byte(category).Word(position);
  file.SettingsRecords(settings).Zeros(12).Slot(fileName, 80);
  return file.Bytes;
}

class SettingsCommandsTest : public PersistTest {
 protected:
  std::string ConfigDir() const { return Dir + "/config/zettlbox/"; }
  std::string IniPath() const { return ConfigDir() + "Zettlbox.ini"; }
  // Makes the folder first, because a test may write its settings file before the program has
  // saved anything there.
  void WriteIni(const Bytes& bytes) {
    std::filesystem::create_directories(ConfigDir());
    WriteFileBytes(IniPath(), bytes);
  }
};

// With an empty store and no current file, position 0 and an empty name are expected. The folder
// listing is compared as a whole, so a temporary file left behind by the save would fail the test
// as well.
TEST_F(SettingsCommandsTest, TheFileLivesInTheUsersConfigurationDirectory) {
  EXPECT_EQ(persist::SettingsFilePath(), IniPath());
  State.Category = 5;
  persist::SaveSettings(State, Host);
  EXPECT_EQ(DirectoryEntries(ConfigDir()), Strings{"Zettlbox.ini"});
  EXPECT_EQ(ReadFileBytes(IniPath()), SettingsBytes(5, 0, ""));
}

// A full round trip in which the collection is saved first, because that save sets
// CurrentFileName, which the settings then record. The typed name "hobby" becomes "hobby.zbh", the
// extension that goes with category 4 here.
TEST_F(SettingsCommandsTest, ACollectionComesBackAtTheSameRecordWithTheSameSettings) {
  State.Category = 4;
  FillStore(State.Store, NumberedRecords("Hobby", 40));
  State.Store.MoveTo(FullSet, 17);
  State.Store.SetModified(true);
  const TFixtureState sample = SampleFixtureState(0);
  TakeSettings(State, sample);
  State.FieldNames.Set(4, 2, "Rubrik");
  User.OnDialog(TypeAndConfirm("hobby"));
  persist::SaveCollection(State, Host);
  ASSERT_EQ(State.CurrentFileName, PathOf("hobby.zbh"));
  persist::SaveSettings(State, Host);

  ResetState();
  // Leaves the working directory, so that the collection is found again only if the settings hold
  // its full path.
  std::filesystem::current_path("/");
  ASSERT_TRUE(Session.LoadSettings());
  EXPECT_EQ(State.Category, 4);
  EXPECT_EQ(State.CurrentFileName, PathOf("hobby.zbh"));
  const Strings fields = FirstFields(State.Store);
  ASSERT_EQ(fields.size(), 40u);
  EXPECT_EQ(fields.front(), "Hobby 1");
  EXPECT_EQ(fields.back(), "Hobby 40");
  EXPECT_EQ(State.Store.Current(FullSet), 17);
  EXPECT_EQ(State.Search, sample.Search);
  EXPECT_EQ(State.Sort, sample.Sort);
  EXPECT_EQ(State.Print, sample.Print);
  EXPECT_EQ(State.Table, sample.Table);
  // The sort dialog's data is not compared with a stored copy but rebuilt from the sample's sort
  // settings, so both must agree after loading.
  EXPECT_EQ(State.SortDialog, sort::BuildSortDialogData(sample.Sort));
  EXPECT_EQ(State.FieldNames.Get(4, 2), "Rubrik");
  EXPECT_FALSE(State.Store.Modified());
  EXPECT_FALSE(State.FieldNamesChanged);  // the start-up renews the labels itself
}

// One settings file and whether the load accepts it; a File without a value means that none is
// written.
struct TFilesThatAreNotTakenChangeNothingCase {
  const char* Name;
  std::optional<Bytes> File;
  bool Taken;
};

void PrintTo(const TFilesThatAreNotTakenChangeNothingCase& c, std::ostream* out) { *out << c.Name; }

// The rows vary one valid file with category 2. The version is a lower bound: "_01.31_" and
// "_01.30_" are taken, "_01.29_" is not. The program's name is compared with regard to case, and a
// correct header does not help a file cut to 401 bytes.
std::vector<TFilesThatAreNotTakenChangeNothingCase> FilesThatAreNotTakenChangeNothingRows() {
  Bytes shortFile = SettingsBytes(2, 1, "");
  shortFile.resize(401);
  Bytes wrongMarker = SettingsBytes(2, 1, "");
  // Offset 18 is the 0x1A marker that follows the name, the version and "INI" (8 + 7 + 3 bytes).
  wrongMarker[18] = 0x1B;
  return {
      {"newer version", SettingsBytes(2, 1, "", {}, "_01.31_"), true},
      {"own version", SettingsBytes(2, 1, ""), true},
      {"older version", SettingsBytes(2, 1, "", {}, "_01.29_"), false},
      {"name in other case", [] {
         Bytes b = SettingsBytes(2, 1, "");
         std::memcpy(b.data(), "ZETTLBOX", 8);
         return b;
       }(), false},
      {"marker", wrongMarker, false},
      {"valid header, 401 bytes", shortFile, false},
      {"another program's file", Bytes{'[', 'S', 'e', 't', 't', 'i', 'n', 'g', 's', ']', '\n'}, false},
      {"no file", std::nullopt, false},
  };
}

class FilesThatAreNotTakenChangeNothing
    : public SettingsCommandsTest,
      public ::testing::WithParamInterface<TFilesThatAreNotTakenChangeNothingCase> {};

// Category 6 and the search text "bleibt" are set beforehand as witnesses. A refused file must
// leave both alone, while an accepted one replaces them with its own category 2 and empty search
// text, so a partial load would show.
TEST_P(FilesThatAreNotTakenChangeNothing, Row) {
  const TFilesThatAreNotTakenChangeNothingCase& c = GetParam();
  std::filesystem::remove(IniPath());
  if (c.File) WriteIni(*c.File);
  State.Category = 6;
  std::strcpy(State.Search.Text, "bleibt");
  EXPECT_EQ(persist::LoadSettings(State, Host), c.Taken);
  EXPECT_EQ(State.Category, c.Taken ? 2 : 6);
  EXPECT_EQ(State.Search.Expression(), c.Taken ? "" : "bleibt");
}

// The row names contain spaces and commas, which GoogleTest does not accept in test names, so
// TRowName has to turn them into valid ones.
INSTANTIATE_TEST_SUITE_P(SettingsCommands, FilesThatAreNotTakenChangeNothing,
                         ::testing::ValuesIn(FilesThatAreNotTakenChangeNothingRows()), TRowName());

// Stored values and what the load makes of them. A position is brought into 1 to the number of
// records, so 57 of 40 becomes 40 and 0 becomes 1; without records it is 0. The categories 0 and 9
// fall back to 1.
struct TRangeCase {
  const char* Name;
  uint8_t Category;
  uint16_t Position;
  const char* File;  // in the test's folder; empty: none named
  int ExpectedCategory;
  uint16_t ExpectedPosition;
  uint16_t ExpectedCount;
};

void PrintTo(const TRangeCase& c, std::ostream* out) { *out << c.Name; }

const TRangeCase kRangeCases[] = {
    {"57 of 40 records", 1, 57, "vierzig.zbz", 1, 40, 40},
    {"position 0 with records", 1, 0, "vierzig.zbz", 1, 1, 40},
    {"no file named", 3, 5, "", 3, 0, 0},
    {"category 9", 9, 0, "", 1, 0, 0},
    {"category 0", 0, 0, "", 1, 0, 0},
};

class SettingsCommandsRange : public SettingsCommandsTest, public ::testing::WithParamInterface<TRangeCase> {};

TEST_P(SettingsCommandsRange, TheStoredCategoryAndPositionAreKeptWithinRange) {
  const TRangeCase& c = GetParam();
  WriteFileBytes(PathOf("vierzig.zbz"), CollectionBytes("ZT", NumberedRecords("Satz", 40)));
  // An empty name must stay empty; passed through PathOf it would name a path in the test's folder
  // instead of no collection.
  const std::string file = *c.File ? PathOf(c.File) : "";
  ResetState();
  WriteIni(SettingsBytes(c.Category, c.Position, file));
  ASSERT_TRUE(persist::LoadSettings(State, Host));
  EXPECT_EQ(State.Category, c.ExpectedCategory);
  EXPECT_EQ(State.Store.Current(FullSet), c.ExpectedPosition);
  EXPECT_EQ(State.Store.Count(FullSet), c.ExpectedCount);
  EXPECT_EQ(State.CurrentFileName, file);
}

INSTANTIATE_TEST_SUITE_P(SettingsCommands, SettingsCommandsRange, ::testing::ValuesIn(kRangeCases), TRowName());

// Where the two files disagree, the collection wins: category 3 replaces 1 and position 2 replaces
// 3. Its field labels apply to its own category, so label 1 of category 3 is "Beitrag" while that
// of category 1 is still "Artikel".
TEST_F(SettingsCommandsTest, TheStartupCollectionsStateBlockAndCategory) {
  // Settings say category 1 at position 3; the file is of category 3 and
  // holds position 2 in its state.
  const TFixtureState saved = SampleFixtureState(2);
  WriteFileBytes(PathOf("c.zbc"), CollectionBytes("CM", NumberedRecords("Satz", 4), &saved));
  WriteIni(SettingsBytes(1, 3, PathOf("c.zbc")));
  ASSERT_TRUE(persist::LoadSettings(State, Host));
  EXPECT_EQ(State.Category, 3);
  EXPECT_EQ(State.Store.Current(FullSet), 2);
  EXPECT_EQ(State.Search, saved.Search);
  EXPECT_EQ(State.FieldNames.Get(3, 1), "Beitrag");
  EXPECT_EQ(State.FieldNames.Get(1, 1), "Artikel");
  EXPECT_TRUE(Host.Calls.empty());  // the start-up shows record, labels and title itself
}

// A start-up file that is missing or faulty, the box it leads to, and how many records are in the
// store afterwards.
struct TAStartupCollectionThatCannotBeLoadedCase {
  const char* Name;
  std::optional<Bytes> File;
  TMessageBoxExpectation Message;
  uint16_t Kept;
};

void PrintTo(const TAStartupCollectionThatCannotBeLoadedCase& c, std::ostream* out) { *out << c.Name; }

// The first two rows load nothing. The third declares 7 records but contains 3, and these 3 are
// kept despite the error; the last has 600, of which the first box-worthy limit of 500 is kept.
std::vector<TAStartupCollectionThatCannotBeLoadedCase> AStartupCollectionThatCannotBeLoadedRows() {
  const std::string prefix = "Die in der Konfigurationsdatei\rangegebene Datei ";
  return {
      {"missing", std::nullopt, {prefix + "existiert nicht!", IoCaption, MB_ICONEXCLAMATION, IDOK}, 0},
      {"foreign", Bytes(500, 'x'),
       {prefix + "weist nicht\rkorrektes 'zb*_01.30_Format' auf!", IoCaption, MB_ICONEXCLAMATION, IDOK}, 0},
      {"count beyond the records", CollectionBytes("ZT", NumberedRecords("Satz", 3), nullptr, 7),
       {"Beim Laden der Datei ist\rein Fehler aufgetreten!", IoCaption, MB_ICONEXCLAMATION, IDOK}, 3},
      {"600 records", CollectionBytes("ZT", NumberedRecords("Satz", 600)),
       {"Es wurde die Obergrenze an \rDatensätzen (500) erreicht.\rKeine weitere Aufnahme von\rneuen Daten möglich!",
        "..Datei laden..", MB_ICONINFORMATION, IDOK},
       500},
  };
}

class AStartupCollectionThatCannotBeLoaded
    : public SettingsCommandsTest,
      public ::testing::WithParamInterface<TAStartupCollectionThatCannotBeLoadedCase> {};

// The load as a whole still succeeds, since the settings themselves were good. The stored position
// 5 is limited to what was kept, giving 0, 0, 3 and 5 for the four rows, and the file name is kept
// only if records were.
TEST_P(AStartupCollectionThatCannotBeLoaded, Row) {
  const TAStartupCollectionThatCannotBeLoadedCase& c = GetParam();
  std::filesystem::remove(PathOf("start.zbz"));
  if (c.File) WriteFileBytes(PathOf("start.zbz"), *c.File);
  WriteIni(SettingsBytes(1, 5, PathOf("start.zbz")));
  User.Expect(c.Message);
  ASSERT_TRUE(persist::LoadSettings(State, Host));
  EXPECT_EQ(State.Store.Count(FullSet), c.Kept);
  EXPECT_EQ(State.Store.Current(FullSet), std::min<uint16_t>(5, c.Kept));
  EXPECT_EQ(State.CurrentFileName, c.Kept > 0 ? PathOf("start.zbz") : "");
}

INSTANTIATE_TEST_SUITE_P(SettingsCommands, AStartupCollectionThatCannotBeLoaded,
                         ::testing::ValuesIn(AStartupCollectionThatCannotBeLoadedRows()), TRowName());

// A path that does not fit the 80-byte field leaves it empty, so that an
// older version starts without a collection, and comes back from the file
// beside it as long as the settings file is the one written with it.
TEST_F(SettingsCommandsTest, AStartupCollectionOfALongPathIsRememberedBesideTheSettings) {
  // The parts written here and below add up to 145 bytes without the test folder's own path, well
  // beyond the 80-byte field; the assertion on 150 guards that premise.
  const std::string folder = PathOf(std::string(60, 'o') + "/Presse 2026/Zeitungen und Zeitschriften");
  std::filesystem::create_directories(folder);
  const std::string longPath = folder + "/" + std::string(40, 'z') + ".zbz";
  ASSERT_GE(longPath.size(), 150u);
  WriteFileBytes(longPath, CollectionBytes("ZT", NumberedRecords("Satz", 6)));
  State.CurrentFileName = longPath;
  FillStore(State.Store, NumberedRecords("Satz", 6));
  State.Store.MoveTo(FullSet, 4);
  persist::SaveSettings(State, Host);
  EXPECT_EQ(ReadFileBytes(IniPath()), SettingsBytes(1, 4, ""));
  EXPECT_EQ(DirectoryEntries(ConfigDir()), (Strings{"Zettlbox.ini", "Zettlbox.ini.name"}));

  ResetState();
  ASSERT_TRUE(persist::LoadSettings(State, Host));
  EXPECT_EQ(State.CurrentFileName, longPath);
  EXPECT_EQ(State.Store.Count(FullSet), 6);
  EXPECT_EQ(State.Store.Current(FullSet), 4);

  // An older version wrote its own settings since: the long name is not its.
  ResetState();
  // Only Zettlbox.ini is replaced and the name file stays beside it. Its long path must now be
  // ignored, because the settings no longer match the ones it was written with.
  WriteIni(SettingsBytes(2, 0, ""));
  ASSERT_TRUE(persist::LoadSettings(State, Host));
  EXPECT_EQ(State.CurrentFileName, "");
  EXPECT_EQ(State.Store.Count(FullSet), 0);

  // A short name goes into the field again, and the long one is gone.
  State.CurrentFileName = PathOf("kurz.zbz");
  // Saving a name that fits must also remove the name file, or the folder listing would still show
  // two entries.
  persist::SaveSettings(State, Host);
  EXPECT_EQ(DirectoryEntries(ConfigDir()), Strings{"Zettlbox.ini"});
}

// An older settings file holds the collection's name in code page 1252; a
// name that is not UTF-8 is read so, and its umlauts name the file on disk.
struct TStoredNameCase {
  const char* Name;
  std::string Stored;  // the bytes of the name in the settings file, in the test's folder
  std::string OnDisk;  // UTF-8
};

void PrintTo(const TStoredNameCase& c, std::ostream* out) { *out << c.Name; }

// Some literals are split because a hex escape takes in all hex digits that follow: the "c" after
// \xFC and the "e" after \xDF would become part of the escape. In "K\xF6ln" the "l" is no hex
// digit, so no split is needed.
const TStoredNameCase kStoredNames[] = {
    {"Umlaut",
     "b\xFC"
     "cher.zbz",
     "bücher.zbz"},
    {"UmlautsAndSharpS",
     "Gr\xFC\xDF"
     "e aus K\xF6ln.zbz",
     "Grüße aus Köln.zbz"},
    {"WrittenByThisVersionInUtf8", "bücher.zbz", "bücher.zbz"},
    {"Plain", "plain.zbz", "plain.zbz"},
};

class SettingsCommandsStoredName : public SettingsCommandsTest,
                                   public ::testing::WithParamInterface<TStoredNameCase> {};

// The byte 0xFC alone is not valid UTF-8, so the stored name is read as code page 1252 and becomes
// "bücher.zbz" in UTF-8. The row that already holds UTF-8 must come through unchanged and not be
// converted a second time.
TEST_P(SettingsCommandsStoredName, ANameInCodePage1252StillNamesTheFile) {
  const TStoredNameCase& c = GetParam();
  ResetState();
  WriteFileBytes(PathOf(c.OnDisk), CollectionBytes("ZT", NumberedRecords("Satz", 4)));
  WriteIni(SettingsBytes(1, 2, PathOf(c.Stored)));
  ASSERT_TRUE(persist::LoadSettings(State, Host));
  EXPECT_EQ(State.CurrentFileName, PathOf(c.OnDisk));
  EXPECT_EQ(State.Store.Count(FullSet), 4);
  EXPECT_EQ(State.Store.Current(FullSet), 2);
}

INSTANTIATE_TEST_SUITE_P(SettingsCommands, SettingsCommandsStoredName, ::testing::ValuesIn(kStoredNames), TRowName());

// Opening a FIFO for reading normally blocks until a writer appears, which would hang the
// start-up. The inner block ends the guard before a directory takes the same path, the second kind
// of entry that must be refused.
TEST_F(SettingsCommandsTest, NoSettingsFileThatIsNoFileIsWaitedFor) {
  std::filesystem::create_directories(ConfigDir());
  {
    TFifoGuard fifo(IniPath());
    ASSERT_TRUE(fifo.Made);
    EXPECT_FALSE(persist::LoadSettings(State, Host));
    EXPECT_FALSE(fifo.Rescued());
  }
  std::filesystem::create_directory(IniPath());
  EXPECT_FALSE(persist::LoadSettings(State, Host));
  std::filesystem::remove(IniPath());
}

struct TNotAFileCase {
  const char* Name;
  const char* File;
  const char* What;
};

void PrintTo(const TNotAFileCase& c, std::ostream* out) { *out << c.Name; }

class SettingsCommandsNotAFile : public SettingsCommandsTest, public ::testing::WithParamInterface<TNotAFileCase> {};

// The settings load succeeds, but the collection is refused with the reason as a last line of the
// message. All three entries are created for each row and the row picks one.
TEST_P(SettingsCommandsNotAFile, AStartupCollectionThatIsNoFileIsNotWaitedFor) {
  const TNotAFileCase& c = GetParam();
  std::filesystem::create_directories(ConfigDir());
  std::filesystem::create_directory(PathOf("ordner.zbz"));
  // /dev/zero never reaches an end, so reading it as a collection would not stop. Going through a
  // link shows that the target's kind counts, not that of the link.
  std::filesystem::create_symlink("/dev/zero", PathOf("geraet.zbz"));
  TFifoGuard fifo(PathOf("fifo.zbz"));
  ASSERT_TRUE(fifo.Made);
  ResetState();
  WriteIni(SettingsBytes(1, 5, PathOf(c.File)));
  User.Expect(TMessageBoxExpectation{
      std::string("Die in der Konfigurationsdatei\rangegebene Datei existiert nicht!\r") + c.What, IoCaption,
      MB_ICONEXCLAMATION, IDOK});
  ASSERT_TRUE(persist::LoadSettings(State, Host));
  EXPECT_EQ(State.Store.Count(FullSet), 0);
  EXPECT_EQ(State.CurrentFileName, "");
  EXPECT_FALSE(fifo.Rescued());
}

INSTANTIATE_TEST_SUITE_P(SettingsCommands, SettingsCommandsNotAFile,
                         ::testing::Values(TNotAFileCase{"Fifo", "fifo.zbz", "ist keine gewöhnliche Datei"},
                                           TNotAFileCase{"Folder", "ordner.zbz", "ist ein Verzeichnis"},
                                           TNotAFileCase{"Device", "geraet.zbz", "ist keine gewöhnliche Datei"}),
                         TRowName());

const std::string kSaveFailure = "Konfigurationsdatei kann\rnicht geschrieben werden!\r";
const char* const kSaveCaption = "..Einstellungen sichern..";

class SettingsCommandsFullDisk : public SettingsCommandsTest, public ::testing::WithParamInterface<size_t> {};

// The old file differs from what State would write, so an overwritten or half-written one is
// noticed. The folder listing shows that the failed save leaves no temporary file either.
TEST_P(SettingsCommandsFullDisk, AFailedSaveIsReportedAndLeavesTheOldFile) {
  const size_t limit = GetParam();
  const Bytes old = SettingsBytes(2, 9, "/alt.zbz");
  WriteIni(old);
  TReplacingFileWriter::SimulateDiskFullAfter(limit);
  User.Expect({kSaveFailure + "der Datenträger ist voll", kSaveCaption, MB_ICONEXCLAMATION, IDOK});
  persist::SaveSettings(State, Host);
  // The limit is set on the class and not on one writer, so it is lifted here before it can reach
  // later saves.
  TReplacingFileWriter::SimulateDiskFullAfter(std::nullopt);
  EXPECT_EQ(ReadFileBytes(IniPath()), old);
  EXPECT_EQ(DirectoryEntries(ConfigDir()), Strings{"Zettlbox.ini"});
}

// The disk is full at once, right after the marker at offset 18, or far into the settings, so the
// failure strikes at different stages of writing.
INSTANTIATE_TEST_SUITE_P(SettingsCommands, SettingsCommandsFullDisk, ::testing::Values(0, 19, 401),
                         [](const ::testing::TestParamInfo<size_t>& row) {
                           return "FullAfter" + std::to_string(row.param) + "Bytes";
                         });

TEST_F(SettingsCommandsTest, AConfigurationDirectoryThatCannotBeMadeIsReported) {
  // Directories cannot be created below /proc, not even by root, so the failure does not depend on
  // the rights of the user who runs the test.
  Environment.Set("XDG_CONFIG_HOME", "/proc/self/zettlbox-test");
  User.Expect({kSaveFailure + "der Ordner existiert nicht", kSaveCaption, MB_ICONEXCLAMATION, IDOK});
  persist::SaveSettings(State, Host);
}

// The position and name are on disk before the question is asked, so cancelling it cannot lose
// them. The four records stay in the store, and the name is recorded although the test never
// writes that collection.
TEST_F(SettingsCommandsTest, TheSettingsAreWrittenBeforeTheSaveQuestionCanBeCancelled) {
  FillStore(State.Store, NumberedRecords("Satz", 4));
  State.Store.MoveTo(FullSet, 3);
  State.Store.SetModified(true);
  State.CurrentFileName = PathOf("satz.zbz");
  persist::SaveSettings(State, Host);
  User.Expect("Soll der aktuelle Datenbestand in der\rGesamtmenge zuvor abgespeichert werden?", IDCANCEL);
  EXPECT_TRUE(Session.UpdateCategory(State.Category, TCategoryReason::Switch, nullptr));
  EXPECT_EQ(ReadFileBytes(IniPath()), SettingsBytes(1, 3, PathOf("satz.zbz")));
  EXPECT_EQ(State.Store.Count(FullSet), 4);
}

// The selection's only item is record 2 of the full set and stands at position 1 there. The saved
// position must be 4, the full set's own, not the 1 of the set that is current.
TEST_F(SettingsCommandsTest, TheFullSetsPositionIsStoredWhileTheSelectionIsCurrent) {
  FillStore(State.Store, NumberedRecords("Satz", 4));
  State.Store.MoveTo(FullSet, 4);
  State.Store.Item(1, SelectionSet) = State.Store.RecordAt(FullSet, 2);
  State.Store.MakeSelection(1);
  State.Store.MoveTo(SelectionSet, 1);
  State.Store.MakeCurrent(SelectionSet);
  persist::SaveSettings(State, Host);
  EXPECT_EQ(ReadFileBytes(IniPath()), SettingsBytes(1, 4, ""));
}

}  // namespace
