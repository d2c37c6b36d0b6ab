/*
 * Checks what loading a collection file changes in the collection held in memory, and what it
 * leaves alone. A test builds a file with CollectionBytes, may hold records through
 * HoldCollection, and scripts the file dialog and message boxes on User before it calls
 * Session.LoadCollection, since those dialogs run inside that call. Results are read from State
 * and from Host, which lists the calls it received in order. Record texts carry a prefix and a
 * number, so "Alt 2" or "Datei 5" shows which source a record came from and whether the order
 * held.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "persist/LoadCollection.h"
#include "persist/PersistFixture.h"
#include "platform/MessageBox.h"
#include "session/Session.h"
#include "support/FifoGuard.h"
#include "support/RowName.h"

namespace {

using ::testing::Contains;
using Strings = std::vector<std::string>;

const char* const IoCaption = "Ein-/Ausgabe-Fehler";
const char* const AppendQuestion = "Sollen die zu ladenden Daten an den\rbestehenden Datenbestand angehängt werden?";
// Expected box texts include their carriage returns and blanks, here also the blank before the
// first return.
const char* const LimitMessage =
    "Sie haben die Obergrenze an \rDatensätzen (500) erreicht.\rKeine weitere Aufnahme von\rneuen Daten möglich!";

// Both ends are included. With to below from the list is empty, which ABrokenLoad uses:
// Numbered("Neu", 1, 0) is the expectation when no record was kept.
Strings Numbered(std::string_view prefix, int from, int to) {
  Strings texts;
  for (int n = from; n <= to; ++n) texts.push_back(std::string(prefix) + " " + std::to_string(n));
  return texts;
}

// Takes the first list by value, so the caller's list stays as it was while the copy grows and is
// returned.
Strings Joined(Strings a, const Strings& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Shared by the suites below. Held records are named "Alt n" and the files' records differently,
// so a first field is enough to tell kept records from loaded ones.
class LoadCollectionTest : public PersistTest {
 protected:
  // A collection of category 1 in memory, loaded from "alt.zbz".
  void HoldCollection(int count, bool modified = false) {
    // The modified mark is set after filling, so it ends as the test asked whatever filling does
    // to it. It decides whether replacing the records brings up the save question.
    FillStore(State.Store, NumberedRecords("Alt", count));
    State.Store.SetModified(modified);
    // Sets the name alone and writes nothing to disk here.
    State.CurrentFileName = PathOf("alt.zbz");
  }

  // Queues the dialog's answer, so it has to come before the load that opens the dialog.
  void ChooseFile(const std::string& name) { User.OnDialog(TypeAndConfirm(name)); }

  // The caller copies search and names before the load and passes them in; taken afterwards they
  // would be compared with themselves. The modified mark is not covered, so callers check it on
  // their own.
  void ExpectUntouched(int count, const TSearchSettings& search, const TFieldNames& names) {
    EXPECT_EQ(State.Category, 1);
    EXPECT_EQ(FirstFields(State.Store), Numbered("Alt", 1, count));
    EXPECT_EQ(State.CurrentFileName, PathOf("alt.zbz"));
    EXPECT_EQ(State.Search, search);
    EXPECT_EQ(State.FieldNames, names);
    EXPECT_FALSE(State.FieldNamesChanged);
  }
};

// A category 3 file ("CM") is loaded while category 1 is current and empty. The category, records,
// position, settings and field names all have to come from the file, and no message box is
// expected.
TEST_F(LoadCollectionTest, AFileWithItsStateReplacesTheEmptyCollection) {
  const TFixtureState saved = SampleFixtureState(2);
  WriteFileBytes(PathOf("computer.zbc"), CollectionBytes("CM", NumberedRecords("Datei", 3), &saved));
  ChooseFile("computer.zbc");
  Session.LoadCollection();

  EXPECT_EQ(State.Category, 3);
  ASSERT_EQ(FirstFields(State.Store), Numbered("Datei", 1, 3));
  EXPECT_EQ(State.Store.RecordAt(FullSet, 3)->Field(2), "Thema 3");
  EXPECT_EQ(State.Store.Current(FullSet), 2);
  EXPECT_FALSE(State.Store.Modified());
  EXPECT_EQ(State.CurrentFileName, PathOf("computer.zbc"));
  EXPECT_EQ(Host.Caption, PathOf("computer.zbc"));

  EXPECT_EQ(State.Search, saved.Search);
  EXPECT_EQ(State.Sort, saved.Sort);
  // The expected print settings are the saved ones with the range set back to 0. The title in the
  // print dialog's working copy is reset too: below it is the category's default text, not the
  // saved title.
  TPrintSettings print = saved.Print;
  print.RangeStart = 0;  // a replaced collection is printed whole
  print.RangeEnd = 0;
  EXPECT_EQ(State.Print, print);
  EXPECT_EQ(State.Table, saved.Table);
  EXPECT_EQ(State.SortDialog, sort::BuildSortDialogData(saved.Sort));
  EXPECT_EQ(State.PrintDialog.Text(TPrintDialogData::Title), "Computer-Magazine: #D!");
  // The file's field names go into the row of category 3. Category 1 keeps "Artikel", so a load
  // that wrote them to the previously current category would fail here.
  EXPECT_EQ(State.FieldNames.Get(3, 1), "Beitrag");
  EXPECT_EQ(State.FieldNames.Get(3, 6), "Notiz");
  EXPECT_EQ(State.FieldNames.Get(1, 1), "Artikel");
  // The update after the state renewed the labels.
  EXPECT_EQ(Host.Labels[0], "Beitrag");
  // The whole list is compared, so an extra, lacking or moved call fails. UpdateCategory comes
  // twice: first for the change of category, then again once the state is in, which is what brings
  // the loaded names into the labels.
  EXPECT_EQ(Host.Calls, (Strings{"UpdateCategory 1 2", "ShowSetName", "ShowRecord", "UpdateCategory 0 0",
                                 "ShowSetName", "ShowRecord",
                                 "CloseTableWindow", "ShowRecord", "ShowSetName",
                                 "SetCaption " + PathOf("computer.zbc")}));
}

TEST_F(LoadCollectionTest, IntoAnEmptyCollectionOfTheSameCategoryTheStatesPrintTitleStays) {
  // Nothing is discarded then, so nothing resets the print title and range.
  State.Category = 3;
  // RangeEnd 7 differs from the reset value 0 and also lies beyond the file's 3 records, so the
  // test shows that the range is neither reset nor cut to the record count.
  TFixtureState saved = SampleFixtureState(1);
  saved.Print.RangeEnd = 7;
  WriteFileBytes(PathOf("computer.zbc"), CollectionBytes("CM", NumberedRecords("Datei", 3), &saved));
  ChooseFile("computer.zbc");
  Session.LoadCollection();
  EXPECT_EQ(State.PrintDialog.Text(TPrintDialogData::Title), saved.Print.TitleText());
  EXPECT_EQ(State.Print.RangeEnd, 7);
}

// Held records are in memory, InFile records in the file. Appended tells both that the append
// question is expected and that it is answered with yes.
struct TLimitCase {
  const char* Name;
  int Held;
  int InFile;
  bool Appended;
  Strings Expected;
};

// GoogleTest finds PrintTo through the argument's namespace, so it has to stand beside the type.
// Without it a failing row would be shown as raw bytes instead of its name.
void PrintTo(const TLimitCase& c, std::ostream* out) { *out << c.Name; }

class TheUpperLimitOf500Records : public LoadCollectionTest, public ::testing::WithParamInterface<TLimitCase> {};

// Records are taken in file order until 500 are held. With 495 held and 10 in the file, "Datei 1"
// to "Datei 5" fit and the other five are dropped with a message. A collection that is already
// full gets no append question: its 500 records are replaced by the file's 10.
TEST_P(TheUpperLimitOf500Records, KeepsTheFirstRecordsThatFit) {
  const TLimitCase& c = GetParam();
  HoldCollection(c.Held);
  WriteFileBytes(PathOf("datei.zbz"), CollectionBytes("ZT", NumberedRecords("Datei", c.InFile)));
  ChooseFile("datei.zbz");
  if (c.Appended) User.Expect(AppendQuestion, IDYES);
  // Held records count toward the limit only when appending: 495 + 10 = 505 brings the message,
  // while 10 replacing 500 counts as 10 and brings none.
  if ((c.Appended ? c.Held : 0) + c.InFile > 500)
    User.Expect(TMessageBoxExpectation{LimitMessage, "..Datei laden..", MB_ICONINFORMATION, IDOK});
  Session.LoadCollection();
  EXPECT_EQ(FirstFields(State.Store), c.Expected);
  // Appending sets the modified mark. Replacing leaves it clear, even where only 500 of the file's
  // 600 records were taken.
  EXPECT_EQ(State.Store.Modified(), c.Appended);
  EXPECT_EQ(State.Store.Current(FullSet), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Loads, TheUpperLimitOf500Records,
    ::testing::Values(
        TLimitCase{"600 into an empty collection", 0, 600, false, Numbered("Datei", 1, 500)},
        TLimitCase{"10 appended to 495", 495, 10, true, Joined(Numbered("Alt", 1, 495), Numbered("Datei", 1, 5))},
        TLimitCase{"10 into a full collection", 500, 10, false, Numbered("Datei", 1, 10)}),
    TRowName());

// Answer is the input; the fields after it are what the load must leave behind. NamesOf also tells
// whether the file's state was applied at all, with 0 for not.
struct TAppendCase {
  const char* Name;
  int Answer;
  int Category;
  Strings Records;
  int NamesOf;  // the category whose field 1 becomes "Beitrag"; 0 for none
  bool Modified;
  const char* PrintTitle;  // in the print dialog's working copy
  uint16_t RangeEnd;
};

void PrintTo(const TAppendCase& c, std::ostream* out) { *out << c.Name; }

class TheAppendQuestionWithAFileOfAnotherCategory : public LoadCollectionTest,
                                                    public ::testing::WithParamInterface<TAppendCase> {};

// Two records of category 1 are held and the file holds three of category 2 ("IL"). Yes keeps
// category 1 and puts the file's field names into its row, with the saved title and range. No
// switches to category 2 and resets the title and range. Cancel changes nothing.
TEST_P(TheAppendQuestionWithAFileOfAnotherCategory, DecidesWhatIsLoaded) {
  const TAppendCase& c = GetParam();
  TFixtureState saved = SampleFixtureState(1);
  saved.Print.RangeStart = 2;
  saved.Print.RangeEnd = 7;
  WriteFileBytes(PathOf("bild.zbi"), CollectionBytes("IL", NumberedRecords("Bild", 3), &saved));
  HoldCollection(2);
  // The value before the load, 3, differs from the file's 7 and the reset's 0, so the final
  // RangeEnd alone tells which of the three paths was taken.
  State.Print.RangeEnd = 3;
  ChooseFile("bild.zbi");
  User.Expect(TMessageBoxExpectation{AppendQuestion, "..Datei laden..", MB_YESNOCANCEL | MB_ICONQUESTION, c.Answer});
  Session.LoadCollection();
  EXPECT_EQ(State.Category, c.Category);
  EXPECT_EQ(FirstFields(State.Store), c.Records);
  EXPECT_EQ(State.Store.Modified(), c.Modified);
  // Categories count from 1, so NamesOf 0 matches no k and all six rows must still read "Artikel"
  // after cancel.
  for (int k = 1; k <= 6; ++k)
    EXPECT_EQ(State.FieldNames.Get(k, 1), k == c.NamesOf ? "Beitrag" : "Artikel") << k;
  EXPECT_EQ(State.Search, c.NamesOf ? saved.Search : TSearchSettings{});
  EXPECT_EQ(State.PrintDialog.Text(TPrintDialogData::Title), c.PrintTitle);
  EXPECT_EQ(State.Print.RangeEnd, c.RangeEnd);
  // Appending takes over the new file's name as well, although the held records came from
  // "alt.zbz".
  EXPECT_EQ(State.CurrentFileName, c.Answer == IDCANCEL ? PathOf("alt.zbz") : PathOf("bild.zbi"));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TheAppendQuestionWithAFileOfAnotherCategory,
    ::testing::Values(TAppendCase{"yes", IDYES, 1, Joined(Numbered("Alt", 1, 2), Numbered("Bild", 1, 3)), 1, true,
                                  "Meine Liste #D!", 7},
                      TAppendCase{"no", IDNO, 2, Numbered("Bild", 1, 3), 2, false, "Illustrierten-Sammlung: #D!", 0},
                      TAppendCase{"cancel", IDCANCEL, 1, Numbered("Alt", 1, 2), 0, false, "", 3}),
    TRowName());

// Two questions come in turn: no to appending means replacing, and replacing unsaved records
// brings the save question. Cancelling there must undo nothing, because nothing may have been
// changed by then, although the file has already been chosen and carries a state.
TEST_F(LoadCollectionTest, CancelAtTheSaveQuestionLeavesEverything) {
  HoldCollection(2, true);
  const TSearchSettings search = State.Search;
  const TFieldNames names = State.FieldNames;
  const TFixtureState saved = SampleFixtureState(1);
  WriteFileBytes(PathOf("neu.zbz"), CollectionBytes("ZT", NumberedRecords("Neu", 3), &saved));
  ChooseFile("neu.zbz");
  User.Expect(AppendQuestion, IDNO);
  User.Expect("Soll der aktuelle Datenbestand in der\rGesamtmenge zuvor abgespeichert werden?", IDCANCEL);
  Session.LoadCollection();
  ExpectUntouched(2, search, names);
  EXPECT_TRUE(State.Store.Modified());
}

// Saving has to happen while the old records and the old name are still in place. The third box
// confirms that name, so the records go to "alt.zbz" before "neu.zbz" is taken in.
TEST_F(LoadCollectionTest, YesAtTheSaveQuestionSavesTheOldCollectionUnderItsOwnName) {
  HoldCollection(2, true);
  WriteFileBytes(PathOf("neu.zbz"), CollectionBytes("ZT", NumberedRecords("Neu", 3)));
  ChooseFile("neu.zbz");
  User.Expect(AppendQuestion, IDNO);
  User.Expect("Soll der aktuelle Datenbestand in der\rGesamtmenge zuvor abgespeichert werden?", IDYES);
  User.Expect("Soll der bisherige Dateiname für die zu\rspeichernde Datei beibehalten werden?", IDYES);
  Session.LoadCollection();
  EXPECT_EQ(FirstFields(State.Store), Numbered("Neu", 1, 3));
  EXPECT_EQ(State.CurrentFileName, PathOf("neu.zbz"));
  // 445 + 2 * 386 = 1217 bytes. A record takes 386, so this size shows that the two held records
  // were saved and not the three new ones.
  EXPECT_EQ(ReadFileBytes(PathOf("alt.zbz")).size(), 445u + 2 * 386);
  // The file being loaded must not have been overwritten by the save.
  EXPECT_EQ(ReadFileBytes(PathOf("neu.zbz")), CollectionBytes("ZT", NumberedRecords("Neu", 3)));
}

// Bytes without a value means that no file is written; an empty vector means a file of length 0.
// The two bring different messages.
struct TRejectedCase {
  const char* Name;
  std::optional<std::vector<uint8_t>> Bytes;
  const char* Message;
};

void PrintTo(const TRejectedCase& c, std::ostream* out) { *out << c.Name; }

std::vector<TRejectedCase> RejectedFiles() {
  const TFixtureState saved = SampleFixtureState(1);
  std::vector<uint8_t> wrongMarker = CollectionBytes("ZT", NumberedRecords("Neu", 3), &saved);
  // One changed byte is enough for a refusal, even with all records present.
  wrongMarker[17] = 0;
  std::vector<uint8_t> cutInState = CollectionBytes("ZT", NumberedRecords("Neu", 3), &saved);
  // A file cut within its state is refused whole. A cut further on, among the records, is a read
  // error that keeps what was read; see BrokenLoads.
  cutInState.resize(200);
  const char* const missing = "Angegebene Datei existiert nicht!";
  const char* const format = "Angegebene Datei weist nicht\rkorrektes 'zb*_01.30_Format' auf!";
  return {
      {"missing", std::nullopt, missing},
      {"another program's", std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0}, format},
      {"empty", std::vector<uint8_t>{}, format},
      {"wrong marker behind a state block", wrongMarker, format},
      {"cut inside the state block", cutInState, format},
  };
}

class ARejectedFile : public LoadCollectionTest, public ::testing::WithParamInterface<TRejectedCase> {};

// The held records are unsaved, yet only the error box is expected: the file is examined before
// the append and save questions are asked, so a bad file costs the user no answers and no records.
TEST_P(ARejectedFile, ChangesNothing) {
  const TRejectedCase& c = GetParam();
  HoldCollection(2, true);
  const TSearchSettings search = State.Search;
  const TFieldNames names = State.FieldNames;
  std::filesystem::remove(PathOf("neu.zbz"));
  if (c.Bytes) WriteFileBytes(PathOf("neu.zbz"), *c.Bytes);
  ChooseFile("neu.zbz");
  User.Expect(TMessageBoxExpectation{c.Message, IoCaption, MB_ICONEXCLAMATION, IDOK});
  Session.LoadCollection();
  ExpectUntouched(2, search, names);
  EXPECT_TRUE(State.Store.Modified());
}

INSTANTIATE_TEST_SUITE_P(Files, ARejectedFile, ::testing::ValuesIn(RejectedFiles()), TRowName());

struct TNotAFileCase {
  const char* Name;
  const char* File;
  const char* What;
};

void PrintTo(const TNotAFileCase& c, std::ostream* out) { *out << c.Name; }

class LoadCollectionNotAFile : public LoadCollectionTest, public ::testing::WithParamInterface<TNotAFileCase> {};

// Opening a FIFO for reading blocks until a writer appears, and /dev/zero has no end, so the kind
// of file has to be found out before anything is read.
TEST_P(LoadCollectionNotAFile, WhatIsNoRegularFileIsRefusedAtOnceSayingWhatItIs) {
  const TNotAFileCase& c = GetParam();
  TFifoGuard fifo(PathOf("fifo.zbz"));
  // Without the FIFO the row would only test a missing name.
  ASSERT_TRUE(fifo.Made);
  // The device is reached through a link, so what counts is the link's target and not the link
  // itself.
  std::filesystem::create_symlink("/dev/zero", PathOf("geraet.zbz"));
  HoldCollection(2, true);
  const TSearchSettings search = State.Search;
  const TFieldNames names = State.FieldNames;
  ChooseFile(c.File);  // typed, since the dialog lists regular files only
  User.Expect(TMessageBoxExpectation{std::string("Angegebene Datei existiert nicht!\r") + c.What, IoCaption,
                                     MB_ICONEXCLAMATION, IDOK});
  Session.LoadCollection();
  ExpectUntouched(2, search, names);
  EXPECT_FALSE(fifo.Rescued());
}

INSTANTIATE_TEST_SUITE_P(LoadCollection, LoadCollectionNotAFile,
                         ::testing::Values(TNotAFileCase{"Fifo", "fifo.zbz", "ist keine gewöhnliche Datei"},
                                           TNotAFileCase{"Device", "geraet.zbz", "ist keine gewöhnliche Datei"}),
                         TRowName());

// A folder named from outside, as on the command line.
TEST_F(LoadCollectionTest, AFolderNamedFromOutsideIsRefusedSayingWhatItIs) {
  std::filesystem::create_directory(PathOf("ordner.zbz"));
  HoldCollection(2, true);
  const TSearchSettings search = State.Search;
  const TFieldNames names = State.FieldNames;
  User.Expect(TMessageBoxExpectation{"Angegebene Datei existiert nicht!\rist ein Verzeichnis", IoCaption,
                                     MB_ICONEXCLAMATION, IDOK});
  // Takes the path directly, so no file dialog is scripted here.
  Session.LoadCollectionFile(PathOf("ordner.zbz"));
  ExpectUntouched(2, search, names);
}

// AbortFromCall 0 means no abort. Kept is the number of records that must remain, counted from the
// start of the file.
struct TBrokenCase {
  const char* Name;
  std::vector<uint8_t> Bytes;
  int AbortFromCall;
  bool LowMemory;
  TMessageBoxExpectation Message;
  int Kept;
};

void PrintTo(const TBrokenCase& c, std::ostream* out) { *out << c.Name; }

std::vector<TBrokenCase> BrokenLoads() {
  const TMessageBoxExpectation readError{"Beim Laden der Datei ist\rein Fehler aufgetreten!", IoCaption,
                                         MB_ICONEXCLAMATION, IDOK};
  const std::vector<uint8_t> three = CollectionBytes("ZT", NumberedRecords("Neu", 3));
  std::vector<uint8_t> cutInRecord = three;
  // 28 bytes come before the first record and a record takes 386, so the file ends 100 bytes into
  // record 2 and one record is kept.
  cutInRecord.resize(28 + 386 + 100);
  std::vector<uint8_t> noFieldTable = three;
  // 22 bytes end before the first record at 28. The load has begun by then, so this is a read
  // error and not a wrong format.
  noFieldTable.resize(22);
  // The last argument of CollectionBytes is the count the file claims: 5 with 3 records present
  // keeps all 3, and 2 with none keeps none.
  return {
      {"count beyond the records", CollectionBytes("ZT", NumberedRecords("Neu", 3), nullptr, 5), 0, false,
       readError, 3},
      {"cut inside record 2", cutInRecord, 0, false, readError, 1},
      {"count without records", CollectionBytes("ZT", {}, nullptr, 2), 0, false, readError, 0},
      {"cut inside the field table", noFieldTable, 0, false, readError, 0},
      {"abort", three, 3, false,
       {"Manueller Abbruch des Ladevorgangs!", "..Datensätze laden..", MB_ICONINFORMATION, IDOK}, 2},
      {"memory", three, 0, true, {"Nicht genügend Speicher verfügbar!", "..Daten laden..", MB_ICONEXCLAMATION, IDOK}, 0},
  };
}

class ABrokenLoad : public LoadCollectionTest, public ::testing::WithParamInterface<TBrokenCase> {};

// Unlike a rejected file, a load that breaks off midway has already replaced the collection, so
// the new file's name and the records read so far stay.
TEST_P(ABrokenLoad, KeepsTheRecordsReadBeforeIt) {
  const TBrokenCase& c = GetParam();
  WriteFileBytes(PathOf("neu.zbz"), c.Bytes);
  ChooseFile("neu.zbz");
  User.Expect(c.Message);
  // The row counts from this point, so calls made earlier are added. An abort from the third call
  // on leaves two records.
  if (c.AbortFromCall) User.AbortFromCall(User.AbortCalls() + c.AbortFromCall);
  else User.SetAbort(nullptr);
  // The switch is static and outlives this test's store, so it is turned off right after the load,
  // ahead of the checks.
  TRecordStore::SimulateLowMemory(c.LowMemory);
  Session.LoadCollection();
  TRecordStore::SimulateLowMemory(false);
  EXPECT_EQ(FirstFields(State.Store), Numbered("Neu", 1, c.Kept));
  EXPECT_EQ(State.Store.Current(FullSet), c.Kept > 0 ? 1 : 0);
  EXPECT_EQ(State.CurrentFileName, PathOf("neu.zbz"));
  // With no record kept the caption is empty, though CurrentFileName above still names the file.
  EXPECT_EQ(Host.Caption, c.Kept > 0 ? PathOf("neu.zbz") : "");
  EXPECT_THAT(Host.Calls, Contains("ShowRecord"));
}

INSTANTIATE_TEST_SUITE_P(Loads, ABrokenLoad, ::testing::ValuesIn(BrokenLoads()), TRowName());

// The file has 3 records. A stored position of 9 is brought down to 3 and 0 is raised to 1;
// without the state the stored 2 is ignored and record 1 is current.
struct TPositionCase {
  const char* Name;
  uint16_t Stored;
  bool WithState;  // the box stays ticked
  uint16_t Current;
};

void PrintTo(const TPositionCase& c, std::ostream* out) { *out << c.Name; }

class TheStatePositionAndTheStateBox : public LoadCollectionTest,
                                       public ::testing::WithParamInterface<TPositionCase> {};

TEST_P(TheStatePositionAndTheStateBox, ChooseTheCurrentRecordAndTheSettings) {
  const TPositionCase& c = GetParam();
  const TFixtureState saved = SampleFixtureState(c.Stored);
  WriteFileBytes(PathOf("neu.zbz"), CollectionBytes("ZT", NumberedRecords("Neu", 3), &saved));
  User.OnDialog([&](TDialogDriver& d) {
    // The box is set before the click on OK (1), which ends the dialog. The lambda may refer to c
    // because it runs inside LoadCollection, while the test's locals still exist.
    d.SetCheck(200, c.WithState);
    d.Type(100, "neu.zbz");
    d.Click(1);
  });
  Session.LoadCollection();
  EXPECT_EQ(State.Store.Current(FullSet), c.Current);
  EXPECT_EQ(State.IncludeState, c.WithState);
  // The file contains a state in all rows, so with the box cleared it has to be passed over and
  // the defaults must remain.
  EXPECT_EQ(State.Search, c.WithState ? saved.Search : TSearchSettings{});
  EXPECT_EQ(State.FieldNames.Get(1, 1), c.WithState ? "Beitrag" : "Artikel");
}

INSTANTIATE_TEST_SUITE_P(Positions, TheStatePositionAndTheStateBox,
                         ::testing::Values(TPositionCase{"beyond_the_records", 9, true, 3},
                                           TPositionCase{"inside_the_records", 2, true, 2},
                                           TPositionCase{"zero", 0, true, 1},
                                           TPositionCase{"without_the_state", 2, false, 1}),
                         TRowName());

struct TIdentityCase {
  const char* Name;
  bool WithState;
  size_t BytesBehind;  // behind the records, which the load does not take
  bool Appended;       // to two records held
  bool AtStartUp;
};

void PrintTo(const TIdentityCase& c, std::ostream* out) { *out << c.Name; }

class TheLoadedFilesIdentity : public LoadCollectionTest, public ::testing::WithParamInterface<TIdentityCase> {};

// Hashed as the records are read, it is what reading the file whole gives,
// so that a save later tells an unchanged file from a changed one.
TEST_P(TheLoadedFilesIdentity, IsTheFilesWithTheHashOfAllItsBytes) {
  const TIdentityCase& c = GetParam();
  const TFixtureState saved = SampleFixtureState(2);
  std::vector<uint8_t> bytes = CollectionBytes("ZT", NumberedRecords("Datei", 30), c.WithState ? &saved : nullptr);
  // The values run from 0 to 255 and start over, so the 9000 extra bytes are not all alike.
  for (size_t i = 0; i < c.BytesBehind; ++i) bytes.push_back(static_cast<uint8_t>(i));
  WriteFileBytes(PathOf("a.zbz"), bytes);
  // At start-up the path is taken from CurrentFileName and no dialog is involved.
  if (c.AtStartUp) {
    State.CurrentFileName = PathOf("a.zbz");
    persist::LoadStartupCollection(State, Host, 1);
  } else {
    if (c.Appended) HoldCollection(2);
    ChooseFile("a.zbz");
    if (c.Appended)
      User.Expect(TMessageBoxExpectation{AppendQuestion, "..Datei laden..", MB_YESNOCANCEL | MB_ICONQUESTION, IDYES});
    Session.LoadCollection();
  }
  // 2 held + 30 loaded = 32 when appended. The identity below still describes the file alone.
  ASSERT_EQ(State.Store.Count(FullSet), c.Appended ? 32 : 30);
  EXPECT_EQ(State.Loaded.Path, PathOf("a.zbz"));
  EXPECT_TRUE(State.Loaded.Complete);
  // An assertion that stops the test, since the next line dereferences the optional.
  ASSERT_TRUE(State.Loaded.Identity);
  EXPECT_TRUE(State.Loaded.Identity->HashKnown);
  EXPECT_EQ(State.Loaded.Identity, base::IdentifyFile(PathOf("a.zbz")));
}

INSTANTIATE_TEST_SUITE_P(Files, TheLoadedFilesIdentity,
                         ::testing::Values(TIdentityCase{"without_its_state", false, 0, false, false},
                                           TIdentityCase{"with_its_state", true, 0, false, false},
                                           TIdentityCase{"bytes_behind_its_records", false, 9000, false, false},
                                           TIdentityCase{"appended_to_records_held", false, 0, true, false},
                                           TIdentityCase{"at_start_up", true, 0, false, true},
                                           TIdentityCase{"at_start_up_with_bytes_behind", false, 5, false, true}),
                         TRowName());

// The restriction holds for one dialog, even a cancelled one: the first lists "*.zbc" files, the
// second is back to "*.zb*". The files need just one byte because they are listed and not loaded.
// "C.ZBC" must be found despite its capitals.
TEST_F(LoadCollectionTest, OwnCategoryOnlyOffersThatCategorysFilesOnce) {
  for (const char* name : {"a.zbc", "b.zbz", "C.ZBC"}) WriteFileBytes(PathOf(name), {1});
  State.Category = 3;
  State.OwnCategoryOnly = true;
  User.OnDialog([](TDialogDriver& d) {
    EXPECT_EQ(d.Text(100), "*.zbc");
    EXPECT_EQ(d.ListItems(102), (Strings{"a.zbc", "C.ZBC"}));
    d.Click(2);
  });
  Session.LoadCollection();
  EXPECT_FALSE(State.OwnCategoryOnly);
  User.OnDialog([](TDialogDriver& d) {
    EXPECT_EQ(d.Text(100), "*.zb*");
    d.Click(2);
  });
  Session.LoadCollection();
  // Two cancelled dialogs must not have caused a single call to the host.
  EXPECT_TRUE(Host.Calls.empty());
}

}  // namespace
