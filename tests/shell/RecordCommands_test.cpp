/*
 * Runs the add, delete, select and switch commands directly against a record store and a display
 * that only records its calls, with no main window involved. A test fills the store with records
 * whose first field reads R1, R2 and so on, sets the position in the full set or the selection
 * set, scripts the answer to the message box, and then runs the command. The scripting has to come
 * first, because the box is answered while the command runs. Checked afterwards are the records,
 * the positions, the modified mark and the exact order of the display calls.
 */
#include "shell/RecordCommands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "store/RecordStore.h"
#include "support/RecordingHost.h"
#include "support/RowName.h"
#include "support/ScriptedTest.h"
#include "support/StoreFixture.h"

namespace {

using Calls = std::vector<std::string>;

class RecordStoreTest : public ScriptedTest {
 protected:
  void TearDown() override {
    // The switch is static and so outlives the store of one test; left on, it would make later
    // tests run out of memory too.
    TRecordStore::SimulateLowMemory(false);
    ScriptedTest::TearDown();
  }

  TRecordStore Store;
  TRecordingHost Display;
};

TEST_F(RecordStoreTest, AddAppendsAnEmptyCurrentRecordAtTheEnd) {
  FillNumbered(Store, 3);
  // Starting from the middle tells appending apart from inserting: a record put in after the
  // current one would stand third, not fourth.
  Store.MoveTo(FullSet, 2);
  shell::AddRecord(Store, Display);
  EXPECT_EQ(Store.Count(FullSet), 4);
  EXPECT_EQ(Store.Current(FullSet), 4);
  for (int k = 1; k <= FieldCount; ++k) EXPECT_EQ(Store.CurrentRecord()->Field(k), "");
  EXPECT_EQ(FirstFields(Store, FullSet), (std::vector<std::string>{"R1", "R2", "R3", ""}));
  EXPECT_TRUE(Store.Modified());
  EXPECT_EQ(Display.Calls, (Calls{"ShowRecord", "FocusFirstField"}));
}

TEST_F(RecordStoreTest, AddIsRefusedInTheSelectionSet) {
  FillNumbered(Store, 2);
  SelectPositions(Store, {1});
  Store.MakeCurrent(SelectionSet);
  User.Expect({"In die Selektionsmenge kann kein\rneuer Datensatz aufgenommen werden!",
               "..neuen Datensatz aufnehmen..", MB_ICONINFORMATION, IDOK});
  shell::AddRecord(Store, Display);
  EXPECT_EQ(Store.Count(FullSet), 2);
  EXPECT_FALSE(Store.Modified());
  EXPECT_TRUE(Display.Calls.empty());
}

TEST_F(RecordStoreTest, The500thRecordIsAddedAndTheNextRefusedWithTheCount) {
  FillNumbered(Store, 499);
  shell::AddRecord(Store, Display);
  EXPECT_EQ(Store.Count(FullSet), 500);
  EXPECT_EQ(Store.Current(FullSet), 500);

  // Adding the 500th record set the mark; clearing it here lets the check below show that a
  // refused add does not set it again.
  Store.SetModified(false);
  User.Expect({"Sie haben die Obergrenze an\rDatensätzen (500) erreicht.\rKeine weiteren Eingaben möglich!",
               "..neuen Datensatz aufnehmen..", MB_ICONINFORMATION, IDOK});
  shell::AddRecord(Store, Display);
  EXPECT_EQ(Store.Count(FullSet), 500);
  EXPECT_FALSE(Store.Modified());
}

TEST_F(RecordStoreTest, AddWithoutMemoryLeavesTheStoreUnchanged) {
  FillNumbered(Store, 1);
  TRecordStore::SimulateLowMemory(true);
  EXPECT_FALSE(Store.HasMemoryForRecord());
  User.Expect({"Nicht genügend Speicher verfügbar!", "..neuen Datensatz aufnehmen..", MB_ICONEXCLAMATION, IDOK});
  shell::AddRecord(Store, Display);
  EXPECT_EQ(Store.Count(FullSet), 1);
  EXPECT_EQ(Store.Current(FullSet), 1);
  EXPECT_FALSE(Store.Modified());

  TRecordStore::SimulateLowMemory(false);
  EXPECT_TRUE(Store.HasMemoryForRecord());
}

struct TDeleteCase {
  const char* Name;
  uint16_t Count;
  uint16_t Current;
  // First fields of the records that remain, in order.
  std::vector<std::string> Left;
  // Positions count from 1; 0 stands for an empty set.
  uint16_t NewCurrent;
};

void PrintTo(const TDeleteCase& c, std::ostream* out) { *out << c.Name; }

// The new position is the old one, limited to the records left. Deleting 2 of 3 stays at 2, where
// R3 has moved up; deleting 3 of 3 falls back to 2; deleting 1 of 1 gives 0.
const TDeleteCase kDeleteCases[] = {
    {"TheFollowerTakesThePlace", 3, 2, {"R1", "R3"}, 2},
    {"TheNewLastRecordBecomesCurrent", 3, 3, {"R1", "R2"}, 2},
    {"TheFirstRecord", 3, 1, {"R2", "R3"}, 1},
    {"TheOnlyRecordLeavesAnEmptySet", 1, 1, {}, 0},
};

class RecordStoreDelete : public RecordStoreTest, public ::testing::WithParamInterface<TDeleteCase> {};

TEST_P(RecordStoreDelete, DeleteClosesTheGapAndKeepsAValidPosition) {
  const TDeleteCase& c = GetParam();
  Store.DiscardAll();
  FillNumbered(Store, c.Count);
  Store.MoveTo(FullSet, c.Current);
  Display.IsTableOpen = false;
  Display.Calls.clear();
  User.Expect({"Wollen Sie den aktuellen Datensatz\rin der Gesamtmenge wirklich löschen?",
               "..aktuellen Datensatz löschen..", MB_YESNO | MB_ICONQUESTION, IDYES});
  shell::DeleteCurrentRecord(Store, Display);
  EXPECT_EQ(FirstFields(Store, FullSet), c.Left);
  EXPECT_EQ(Store.Count(FullSet), c.Left.size());
  EXPECT_EQ(Store.Current(FullSet), c.NewCurrent);
  // The table is closed, so the list must hold no ShortenTable call.
  EXPECT_EQ(Display.Calls, Calls{"ShowRecord"});
  EXPECT_EQ(platform::CurrentCursor(), TCursor::Arrow);
}

INSTANTIATE_TEST_SUITE_P(RecordStore, RecordStoreDelete, ::testing::ValuesIn(kDeleteCases), TRowName());

TEST_F(RecordStoreTest, DeleteAnsweredNoChangesNothing) {
  FillNumbered(Store, 2);
  User.Expect("Wollen Sie den aktuellen Datensatz\rin der Gesamtmenge wirklich löschen?", IDNO);
  shell::DeleteCurrentRecord(Store, Display);
  EXPECT_EQ(FirstFields(Store, FullSet), (std::vector<std::string>{"R1", "R2"}));
  EXPECT_FALSE(Store.Modified());
  EXPECT_TRUE(Display.Calls.empty());
}

TEST_F(RecordStoreTest, DeleteInAnEmptySetIsRefused) {
  User.Expect({"Im Datenbestand sind keine\rDatensätze vorhanden.\rDaher kein Löschen möglich!",
               "..Datensatz löschen..", MB_ICONINFORMATION, IDOK});
  shell::DeleteCurrentRecord(Store, Display);
  EXPECT_FALSE(Store.Modified());
}

TEST_F(RecordStoreTest, DeletingAFullSetRecordRemovesEveryReferenceToIt) {
  FillNumbered(Store, 4);
  // Record 2 is selected three times among six entries, so its deletion has to take out entries 1,
  // 3 and 5. The selection position goes from 6 to 3, which is still R4 and also the new last
  // entry.
  SelectPositions(Store, {2, 1, 2, 3, 2, 4});
  Store.MoveTo(SelectionSet, 6);
  Store.MoveTo(FullSet, 2);
  User.Answer(IDYES);
  shell::DeleteCurrentRecord(Store, Display);
  EXPECT_EQ(FirstFields(Store, FullSet), (std::vector<std::string>{"R1", "R3", "R4"}));
  EXPECT_EQ(FirstFields(Store, SelectionSet), (std::vector<std::string>{"R1", "R3", "R4"}));
  EXPECT_EQ(Store.Current(SelectionSet), 3);
  EXPECT_EQ(Store.CurrentSet(), FullSet);
}

TEST_F(RecordStoreTest, DeletingInTheSelectionSetKeepsTheRecord) {
  FillNumbered(Store, 3);
  // The selection holds references, and record 2 is in it twice. Deleting the first entry leaves
  // R3 and R2: the other reference to the same record survives, and the full set keeps all three
  // records.
  SelectPositions(Store, {2, 3, 2});
  Store.MakeCurrent(SelectionSet);
  User.Expect("Wollen Sie den aktuellen Datensatz\rin der Selektionsmenge wirklich löschen?", IDYES);
  shell::DeleteCurrentRecord(Store, Display);
  EXPECT_EQ(FirstFields(Store, FullSet), (std::vector<std::string>{"R1", "R2", "R3"}));
  EXPECT_EQ(FirstFields(Store, SelectionSet), (std::vector<std::string>{"R3", "R2"}));
  EXPECT_EQ(Store.CurrentSet(), SelectionSet);
  EXPECT_TRUE(Store.Modified());
  EXPECT_EQ(Display.Calls, Calls{"ShowRecord"});
}

TEST_F(RecordStoreTest, DeletingTheLastSelectedRecordShowsTheFullSet) {
  FillNumbered(Store, 2);
  SelectPositions(Store, {2});
  Store.MakeCurrent(SelectionSet);
  // The open table has a single row for the only selected record; the command has to take that row
  // away as well, bringing the count to 0.
  Display.IsTableOpen = true;
  Display.TableRows = 1;
  User.Answer(IDYES);
  shell::DeleteCurrentRecord(Store, Display);
  EXPECT_EQ(Store.Count(SelectionSet), 0);
  EXPECT_EQ(Store.Current(SelectionSet), 0);
  EXPECT_EQ(Store.CurrentSet(), FullSet);
  EXPECT_EQ(Store.Count(FullSet), 2);
  // The selection is empty now, so the display first names the full set, then shows its record,
  // and shortens the table last.
  EXPECT_EQ(Display.Calls, (Calls{"ShowSetName", "ShowRecord", "ShortenTable"}));
  EXPECT_EQ(Display.TableRows, 0);
}

TEST_F(RecordStoreTest, SelectingRunsThroughTheFullSetAndStopsOnTheLast) {
  FillNumbered(Store, 2);
  // Selecting moves on by one record, here from 1 to 2. On the last record there is nowhere to go,
  // so the two later calls refresh only the status and not the record.
  shell::SelectCurrentRecord(Store, Display);
  EXPECT_EQ(Store.Current(FullSet), 2);
  shell::SelectCurrentRecord(Store, Display);
  EXPECT_EQ(Store.Current(FullSet), 2);
  shell::SelectCurrentRecord(Store, Display);  // the same record a second time
  EXPECT_EQ(FirstFields(Store, SelectionSet), (std::vector<std::string>{"R1", "R2", "R2"}));
  EXPECT_EQ(Store.Current(SelectionSet), 1);
  EXPECT_EQ(Store.CurrentSet(), FullSet);
  EXPECT_TRUE(Store.Modified());
  EXPECT_EQ(Display.Calls, (Calls{"ShowRecord", "ShowStatus", "ShowStatus"}));
}

TEST_F(RecordStoreTest, SelectingIsRefusedInTheSelectionSetAndWhenItIsFull) {
  FillNumbered(Store, 1);
  // A record may be selected repeatedly, so one record is enough to fill the selection to its
  // limit.
  SelectPositions(Store, std::vector<uint16_t>(MaxRecords, 1));
  User.Expect({"Sie haben die Obergrenze an\rDatensätzen erreicht. Kein\rweiteres Selektieren möglich!",
               "..Datensatz selektieren..", MB_ICONINFORMATION, IDOK});
  shell::SelectCurrentRecord(Store, Display);
  EXPECT_EQ(Store.Count(SelectionSet), MaxRecords);

  Store.MakeCurrent(SelectionSet);
  User.Expect({"Direktes Selektieren von ein-\rzelnen Datensätzen ist in der\rSelektionsmenge nicht möglich!",
               "..Datensatz selektieren..", MB_ICONINFORMATION, IDOK});
  shell::SelectCurrentRecord(Store, Display);
  EXPECT_FALSE(Store.Modified());
  EXPECT_TRUE(Display.Calls.empty());
}

TEST_F(RecordStoreTest, SelectingWithAnEmptyFullSetIsIgnored) {
  // No message is scripted here: unlike deleting from an empty set, selecting from one is ignored
  // in silence.
  shell::SelectCurrentRecord(Store, Display);
  EXPECT_EQ(Store.Count(SelectionSet), 0);
  EXPECT_EQ(Store.Current(SelectionSet), 0);
  EXPECT_FALSE(Store.Modified());
  EXPECT_TRUE(Display.Calls.empty());
}

TEST_F(RecordStoreTest, SwitchSetNeedsASelectionToLeaveTheFullSet) {
  FillNumbered(Store, 3);
  shell::SwitchSet(Store, Display);
  EXPECT_EQ(Store.CurrentSet(), FullSet);
  EXPECT_TRUE(Display.Calls.empty());

  SelectPositions(Store, {3, 1});
  // Each set keeps its own position. Entry 2 of the selection refers to record 1, so the switch
  // shows R1, and switching back finds the full set still at R2.
  Store.MoveTo(FullSet, 2);
  Store.MoveTo(SelectionSet, 2);
  shell::SwitchSet(Store, Display);
  EXPECT_EQ(Store.CurrentSet(), SelectionSet);
  EXPECT_EQ(Store.CurrentRecord()->Field(1), "R1");
  shell::SwitchSet(Store, Display);
  EXPECT_EQ(Store.CurrentSet(), FullSet);
  EXPECT_EQ(Store.CurrentRecord()->Field(1), "R2");
  EXPECT_EQ(Display.Calls, (Calls{"ShowRecord", "ShowSetName", "ShowRecord", "ShowSetName"}));
}

}  // namespace
