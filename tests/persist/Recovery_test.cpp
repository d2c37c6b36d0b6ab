// The recovery file: its layout, what a damaged one gives, the keeper that
// follows the unsaved work, and the start's offer of what a gone run left.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/FileSystem.h"
#include "persist/PersistFixture.h"
#include "persist/Recovery.h"
#include "persist/RecoveryFile.h"
#include "platform/MessageBox.h"
#include "store/Bytes.h"
#include "support/RowName.h"

namespace {

using Bytes = std::vector<uint8_t>;

const char* const Offer =
    "Beim letzten Mal endete Zettlbox, ohne\rdass alle Änderungen gespeichert waren.\rSollen die nicht "
    "gespeicherten Daten\rwiederhergestellt werden?";
const char* const OfferCaption = "..Daten wiederherstellen..";

// Shared ground for the recovery tests: HoldWork fills the state with values that differ from a
// fresh one, Encoded turns an image into bytes, and LeaveImage puts those bytes where the start
// looks for them.
class RecoveryTest : public PersistTest {
 protected:
  // Unsaved work of category 4 with a selection, renamed fields, settings of
  // its own and a file it came from.
  void HoldWork() {
    State.Category = 4;
    FillStore(State.Store, NumberedRecords("Satz", 3));
    TRecordStore& store = State.Store;
    // The entries are the full set's own records, not copies. Taking record 3 before record 1
    // makes the order differ from the full set's, so a selection that is saved or restored in the
    // wrong order shows.
    store.Item(1, SelectionSet) = store.RecordAt(FullSet, 3);
    store.Item(2, SelectionSet) = store.RecordAt(FullSet, 1);
    store.MakeSelection(2);
    // The two sets stand at different positions, 2 and 3, so mixing them up is noticed.
    store.MoveTo(SelectionSet, 2);
    store.MoveTo(FullSet, 3);
    store.MakeCurrent(SelectionSet);
    // The keeper goes by this flag: with it off, Keep writes no file and removes one already
    // there.
    store.SetModified(true);
    const TFixtureState sample = SampleFixtureState(3);
    TakeSettings(State, sample);
    // One name belongs to the current category and one to another, so the image has to carry the
    // names of more than the category in use.
    State.FieldNames.Set(4, 3, "Zuständig");
    State.FieldNames.Set(6, 1, "Werk");
    State.IncludeState = false;
    State.CurrentFileName = PathOf("hobby.zbh");
    // Five different numbers, so the layout test can tell which one landed at which offset.
    State.Loaded = {PathOf("hobby.zbh"), TFileIdentity{7, 8, 9, 10, 11}, true};
  }

  // A path longer than the old 80-byte name fields held.
  std::string LongPath() const {
    // Adds 200 + 1 + 150 + 4 = 355 characters and a slash to the directory, while each component
    // stays below the usual limit of 255. The path serves only as a name; no such file is created.
    return PathOf(std::string(200, 'x') + "/" + std::string(150, 'y') + ".zbh");
  }

  Bytes Encoded(const TRecoveryImage& image) {
    TMemoryWriter writer;
    // EXPECT rather than ASSERT, because an ASSERT cannot return from a function that has a
    // result.
    EXPECT_TRUE(persist::WriteRecoveryImage(writer, image));
    return writer.Bytes;
  }

  // The image as a gone run left it, in the state folder.
  std::string LeaveImage(const TRecoveryImage& image, const std::string& name) {
    // The state folder lies below the fresh StateDir and does not exist yet. Its path ends in a
    // slash, so the name is simply appended.
    EXPECT_TRUE(base::EnsureDirectory(base::StateDirectory()));
    const std::string path = base::StateDirectory() + name;
    WriteFileBytes(path, Encoded(image));
    return path;
  }
};

// Gives the mark of a process that has ended. The child leaves through _exit, so it neither
// flushes output buffers copied from the test nor runs exit handlers. It is waited for before the
// mark is taken, since an unreaped child would still occupy its process number.
TProcessMark GoneRun() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return base::MarkOfProcess(child);
}

TEST_F(RecoveryTest, TheLayoutFieldByField) {
  HoldWork();
  // A copy stands for text typed but not yet taken into the store. The image must hold it in place
  // of record 2 while the store keeps the old record.
  TArticle edited = *State.Store.RecordAt(FullSet, 2);
  edited.SetField(2, "noch nicht bestätigt");
  TRecoveryImage image = persist::ImageOfState(State, 2, &edited);
  // Fixed values replace those of this run, so the bytes can be compared with constants.
  image.Writer = {4242, 99, "rechner"};
  image.WrittenAt = 1700000000;
  const Bytes bytes = Encoded(image);

  const uint8_t* b = bytes.data();
  // The length is given explicitly: 15 characters and the closing 0x1A make 16 bytes, and the
  // writer's process number follows at 16.
  EXPECT_EQ(store::ByteText(b, 16), std::string_view("Zettlbox_WIED1_\x1a", 16));
  EXPECT_EQ(store::GetLong(b + 16), 4242u);
  EXPECT_EQ(store::GetQuad(b + 20), 99u);
  // The host name has 64 bytes, from 28 up to the time at 92.
  EXPECT_STREQ(reinterpret_cast<const char*>(b + 28), "rechner");
  EXPECT_EQ(store::GetQuad(b + 92), 1700000000u);
  EXPECT_EQ(b[100], 1);             // the selection set is current
  EXPECT_EQ(store::GetWord(b + 101), 2);  // at its second entry
  EXPECT_EQ(b[103], 0);             // "Zustand" off
  EXPECT_EQ(b[104], 1 | 2 | 4 | 8);
  EXPECT_EQ(store::GetQuad(b + 105), 7u);
  EXPECT_EQ(store::GetQuad(b + 113), 8u);
  EXPECT_EQ(store::GetQuad(b + 121), 9u);
  EXPECT_EQ(store::GetQuad(b + 129), 10u);
  EXPECT_EQ(store::GetQuad(b + 137), 11u);
  // Names start at 145, with 126 bytes for each category, which is six slots of 21. Category 4,
  // field 3 is therefore at 145 + 378 + 42 = 565, and six categories end at 901, where the
  // selection count follows.
  EXPECT_STREQ(reinterpret_cast<const char*>(b + 145 + 3 * 126 + 2 * 21), "Zuständig");
  EXPECT_STREQ(reinterpret_cast<const char*>(b + 145 + 5 * 126), "Werk");
  const std::string name = PathOf("hobby.zbh");
  EXPECT_EQ(store::GetWord(b + 901), 2);
  // Two name lengths follow the count, then one word for each selection entry holding its position
  // in the full set, here 3 and 1. With two entries the names begin at 907 + 2 * 2 = 911.
  EXPECT_EQ(store::GetWord(b + 903), name.size());
  EXPECT_EQ(store::GetWord(b + 905), name.size());
  EXPECT_EQ(store::GetWord(b + 907), 3);
  EXPECT_EQ(store::GetWord(b + 909), 1);
  EXPECT_EQ(store::ByteText(b + 911, name.size()), name);
  EXPECT_EQ(store::ByteText(b + 911 + name.size(), name.size()), name);
  const size_t collectionAt = 911 + 2 * name.size();

  // Then the full set as the collection file with its state block holds it.
  std::vector<TArticle> records = NumberedRecords("Satz", 3);
  records[1] = edited;
  TFixtureState state = SampleFixtureState(3);
  for (int k = 1; k <= 6; ++k) state.Names[k - 1] = std::string(State.FieldNames.Get(4, k));
  const Bytes collection = CollectionBytes("HF", records, &state);
  // The size has to match before the comparison below, which would otherwise read past the end of
  // a shorter image.
  ASSERT_EQ(bytes.size(), collectionAt + collection.size());
  EXPECT_TRUE(std::equal(collection.begin(), collection.end(), bytes.begin() + static_cast<long>(collectionAt)));
}

TEST_F(RecoveryTest, AFileOfAnOlderBuildKeepsItsIdentityWithoutTheHash) {
  HoldWork();
  Bytes bytes = Encoded(persist::ImageOfState(State));
  // Bit 8 says that the hash is known. Clearing it turns 15 into 7 and leaves the other three
  // flags set.
  bytes[104] &= static_cast<uint8_t>(~8);  // its hash was of another kind
  TMemoryReader reader(bytes);
  const std::optional<TRecoveryImage> image = persist::ReadRecoveryImage(reader);
  ASSERT_TRUE(image);
  ASSERT_TRUE(image->Loaded.Identity);
  EXPECT_FALSE(image->Loaded.Identity->HashKnown);
  TFileIdentity statOnly = *State.Loaded.Identity;
  statOnly.HashKnown = false;
  EXPECT_EQ(*image->Loaded.Identity, statOnly);
}

TEST_F(RecoveryTest, TheWorkComesBackAsItWas) {
  HoldWork();
  State.CurrentFileName = LongPath();
  const Bytes bytes = Encoded(persist::ImageOfState(State));
  TMemoryReader reader(bytes);
  const std::optional<TRecoveryImage> image = persist::ReadRecoveryImage(reader);
  ASSERT_TRUE(image);
  // Starts as a fresh state, so what matches below came out of the image.
  TCollectionState back;
  persist::RestoreImage(back, *image);
  EXPECT_EQ(FirstFields(back.Store, FullSet), (std::vector<std::string>{"Satz 1", "Satz 2", "Satz 3"}));
  EXPECT_EQ(FirstFields(back.Store, SelectionSet), (std::vector<std::string>{"Satz 3", "Satz 1"}));
  EXPECT_EQ(back.Store.CurrentSet(), SelectionSet);
  EXPECT_EQ(back.Store.Current(FullSet), State.Store.Current(FullSet));
  EXPECT_EQ(back.Store.Current(SelectionSet), State.Store.Current(SelectionSet));
  EXPECT_TRUE(back.Store.Modified());
  EXPECT_EQ(back.Category, 4);
  EXPECT_EQ(back.FieldNames, State.FieldNames);
  EXPECT_EQ(std::memcmp(&back.Search, &State.Search, sizeof back.Search), 0);
  EXPECT_EQ(back.CurrentFileName, State.CurrentFileName);
  EXPECT_EQ(back.IncludeState, false);
  EXPECT_EQ(back.Loaded, State.Loaded);
}

struct TADamagedFileGivesNothingCase {
  const char* Name;
  size_t Offset;
  std::vector<uint8_t> Put;
  // 1 is special: it takes ten bytes off the end, wherever that lies. Larger values are the size
  // to keep.
  size_t CutTo;  // 0: not cut
};

// GoogleTest finds this by argument lookup and prints the row's name instead of its raw bytes.
void PrintTo(const TADamagedFileGivesNothingCase& c, std::ostream* out) { *out << c.Name; }

// Words are little-endian, so each value sits just past its limit: F5 01 is 501, 01 10 is 4097,
// and position 4 is one more than the three records HoldWork stores. The cut at 920 leaves nine
// bytes of the first file name, which starts at 911.
std::vector<TADamagedFileGivesNothingCase> ADamagedFileGivesNothingRows() {
  return {
      {"another marker", 9, {'X'}, 0},
      {"a current set that is neither", 100, {2}, 0},
      {"a selection beyond 500", 901, {0xF5, 0x01}, 0},
      {"a file name beyond 4096 bytes", 903, {0x01, 0x10}, 0},
      {"a selection position beyond the full set", 907, {4, 0}, 0},
      {"a selection position 0", 907, {0, 0}, 0},
      {"the names cut", 0, {}, 920},
      {"the last record cut", 0, {}, 0 + 1},
  };
}

class ADamagedFileGivesNothing
    : public RecoveryTest,
      public ::testing::WithParamInterface<TADamagedFileGivesNothingCase> {};

TEST_P(ADamagedFileGivesNothing, Row) {
  const TADamagedFileGivesNothingCase& c = GetParam();
  HoldWork();
  const Bytes good = Encoded(persist::ImageOfState(State));
  Bytes bytes = good;
  // Each row damages an otherwise intact image in one spot; rows without bytes to put leave it as
  // it is here and only shorten it below.
  std::copy(c.Put.begin(), c.Put.end(), bytes.begin() + static_cast<long>(c.Offset));
  if (c.CutTo == 1) bytes.resize(bytes.size() - 10);
  else if (c.CutTo) bytes.resize(c.CutTo);
  TMemoryReader reader(bytes);
  EXPECT_FALSE(persist::ReadRecoveryImage(reader));
}

INSTANTIATE_TEST_SUITE_P(Recovery, ADamagedFileGivesNothing,
                         ::testing::ValuesIn(ADamagedFileGivesNothingRows()), TRowName());

TEST_F(RecoveryTest, TheFileFollowsTheUnsavedWork) {
  TRecoveryKeeper keeper;
  ASSERT_EQ(keeper.Path(), StateDir + "/zettlbox/recovery-" + std::to_string(getpid()) + ".zbw");
  State.CurrentFileName.clear();
  keeper.Keep(State);
  EXPECT_FALSE(FileExists(keeper.Path())) << "nothing unsaved, nothing kept";

  HoldWork();
  keeper.Keep(State);
  ASSERT_TRUE(FileExists(keeper.Path()));
  struct stat first{};
  stat(keeper.Path().c_str(), &first);
  keeper.Keep(State);
  struct stat again{};
  stat(keeper.Path().c_str(), &again);
  // This relies on a write putting a new file in place of the old one. A file overwritten in place
  // would keep its inode number.
  EXPECT_EQ(again.st_ino, first.st_ino) << "unchanged work is not written again";

  TArticle edited = *State.Store.RecordAt(FullSet, 1);
  edited.SetField(1, "getippt");
  // The store has not changed since the last call; only the edited copy differs, and that alone
  // must lead to a new file.
  keeper.Keep(State, 1, &edited);
  TFileReader reader;
  ASSERT_TRUE(reader.Open(keeper.Path()));
  const std::optional<TRecoveryImage> image = persist::ReadRecoveryImage(reader);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Records[0].Field(1), "getippt");

  State.Store.SetModified(false);  // saved
  keeper.Keep(State);
  EXPECT_FALSE(FileExists(keeper.Path()));
}

class RecoveryAnswer : public RecoveryTest, public ::testing::WithParamInterface<int> {};

TEST_P(RecoveryAnswer, TheStartOffersWhatAGoneRunLeft) {
  const int answer = GetParam();
  ResetState();
  HoldWork();
  TRecoveryImage image = persist::ImageOfState(State);
  image.Writer = GoneRun();
  const std::string left = LeaveImage(image, "recovery-" + std::to_string(image.Writer.Pid) + ".zbw");
  // Wipes the work from memory, so records found after a Yes can only come from the file left
  // behind.
  ResetState();
  TRecoveryKeeper keeper;

  // The answer must be lined up before OfferRecovery runs, since the question is asked inside that
  // call.
  User.Expect(TMessageBoxExpectation{Offer, OfferCaption, MB_YESNO | MB_ICONQUESTION, answer});
  EXPECT_EQ(persist::OfferRecovery(State, Host, keeper), answer == IDYES);
  // The old file goes with either answer, so the same work is not offered again at the next start.
  EXPECT_FALSE(FileExists(left));
  if (answer == IDYES) {
    EXPECT_EQ(FirstFields(State.Store, FullSet), (std::vector<std::string>{"Satz 1", "Satz 2", "Satz 3"}));
    EXPECT_TRUE(State.Store.Modified());
    EXPECT_EQ(State.CurrentFileName, PathOf("hobby.zbh"));
    EXPECT_TRUE(FileExists(keeper.Path())) << "the work is kept by this run now";
  } else {
    EXPECT_EQ(State.Store.Count(FullSet), 0);
    EXPECT_FALSE(FileExists(keeper.Path()));
  }
  keeper.Remove();
}

INSTANTIATE_TEST_SUITE_P(Recovery, RecoveryAnswer, ::testing::Values(IDYES, IDNO),
                         [](const ::testing::TestParamInfo<int>& row) { return row.param == IDYES ? "Ja" : "Nein"; });

TEST_F(RecoveryTest, TheWorkOfARunningInstanceIsNotOffered) {
  HoldWork();
  TRecoveryImage image = persist::ImageOfState(State);
  // The parent process is alive while the test runs, so its mark stands for a running instance.
  image.Writer = base::MarkOfProcess(static_cast<int32_t>(getppid()));
  const std::string running = LeaveImage(image, "recovery-" + std::to_string(image.Writer.Pid) + ".zbw");
  image.Writer = GoneRun();
  // Makes the gone run's file the older one. A choice by newest time alone would then fall on the
  // running instance's file and fail the test.
  image.WrittenAt -= 100;
  const std::string older = LeaveImage(image, "recovery-" + std::to_string(image.Writer.Pid) + ".zbw");
  EXPECT_EQ(persist::LeftRecoveryFile(), older);
  ASSERT_TRUE(base::RemoveFile(older));
  // With the gone run's file removed, the running instance's file is still there but must not be
  // returned.
  EXPECT_EQ(persist::LeftRecoveryFile(), std::nullopt);
  EXPECT_TRUE(FileExists(running));
}

}  // namespace
