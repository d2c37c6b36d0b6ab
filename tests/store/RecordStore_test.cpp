#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "store/RecordStore.h"
#include "support/RecordingDisplay.h"
#include "support/ScriptedTest.h"

namespace {

using Calls = std::vector<std::string>;

class RecordStoreTest : public ScriptedTest {
 protected:
  void TearDown() override {
    TRecordStore::SimulateLowMemory(false);
    ScriptedTest::TearDown();
  }

  // n records named "R1".."Rn" in field 1, the first one current.
  void Fill(uint16_t n) {
    for (uint16_t i = 1; i <= n; ++i) Store.AllocateRecordAt(i)->SetField(1, "R" + std::to_string(i));
    Store.Count[FullSet] = n;
    Store.Current[FullSet] = n ? 1 : 0;
  }

  // The selection set made of these full-set positions, the first one current.
  void Select(std::vector<uint16_t> positions) {
    uint16_t i = 0;
    for (uint16_t p : positions) Store.Item(++i, SelectionSet) = Store.RecordAt(FullSet, p);
    Store.Count[SelectionSet] = i;
    Store.Current[SelectionSet] = i ? 1 : 0;
  }

  // Field 1 of every record of a set, in order.
  std::vector<std::string> Names(TSet set) const {
    std::vector<std::string> names;
    for (uint16_t i = 1; i <= Store.Count[set]; ++i) names.emplace_back(Store.RecordAt(set, i)->Field(1));
    return names;
  }

  TRecordStore Store;
  TRecordingDisplay Display;
};

TEST_F(RecordStoreTest, AddAppendsAnEmptyCurrentRecordAtTheEnd) {
  Fill(3);
  Store.Current[FullSet] = 2;
  Store.AddRecord(Display);
  EXPECT_EQ(Store.Count[FullSet], 4);
  EXPECT_EQ(Store.Current[FullSet], 4);
  for (int k = 1; k <= FieldCount; ++k) EXPECT_EQ(Store.CurrentRecord()->Field(k), "");
  EXPECT_EQ(Names(FullSet), (std::vector<std::string>{"R1", "R2", "R3", ""}));
  EXPECT_TRUE(Store.Modified);
  EXPECT_EQ(Display.Calls, (Calls{"ShowRecord", "FocusFirstField"}));
}

TEST_F(RecordStoreTest, AddIsRefusedInTheSelectionSet) {
  Fill(2);
  Select({1});
  Store.CurrentSet = SelectionSet;
  User.Expect({"In die Selektionsmenge kann kein\rneuer Datensatz aufgenommen werden!",
               "..neuen Datensatz aufnehmen..", MB_ICONINFORMATION, IDOK});
  Store.AddRecord(Display);
  EXPECT_EQ(Store.Count[FullSet], 2);
  EXPECT_FALSE(Store.Modified);
  EXPECT_TRUE(Display.Calls.empty());
}

TEST_F(RecordStoreTest, The500thRecordIsAddedAndTheNextRefusedWithTheCount) {
  Fill(499);
  Store.AddRecord(Display);
  EXPECT_EQ(Store.Count[FullSet], 500);
  EXPECT_EQ(Store.Current[FullSet], 500);

  Store.Modified = false;
  User.Expect({"Sie haben die Obergrenze an\rDatensätzen (500) erreicht.\rKeine weiteren Eingaben möglich!",
               "..neuen Datensatz aufnehmen..", MB_ICONINFORMATION, IDOK});
  Store.AddRecord(Display);
  EXPECT_EQ(Store.Count[FullSet], 500);
  EXPECT_FALSE(Store.Modified);
}

TEST_F(RecordStoreTest, AddWithoutMemoryLeavesTheStoreUnchanged) {
  Fill(1);
  TRecordStore::SimulateLowMemory(true);
  EXPECT_FALSE(Store.HasMemoryForRecord());
  User.Expect({"Nicht genügend Speicher verfügbar!", "..neuen Datensatz aufnehmen..", MB_ICONWARNING, IDOK});
  Store.AddRecord(Display);
  EXPECT_EQ(Store.Count[FullSet], 1);
  EXPECT_EQ(Store.Current[FullSet], 1);
  EXPECT_FALSE(Store.Modified);

  TRecordStore::SimulateLowMemory(false);
  EXPECT_TRUE(Store.HasMemoryForRecord());
}

struct TDeleteCase {
  uint16_t Count;
  uint16_t Current;
  std::vector<std::string> Left;
  uint16_t NewCurrent;
};

TEST_F(RecordStoreTest, DeleteClosesTheGapAndKeepsAValidPosition) {
  const std::vector<TDeleteCase> cases = {
      {3, 2, {"R1", "R3"}, 2},  // the follower takes the place
      {3, 3, {"R1", "R2"}, 2},  // the new last record becomes current
      {3, 1, {"R2", "R3"}, 1},
      {1, 1, {}, 0},  // the only record leaves an empty set
  };
  for (const TDeleteCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Count) + "/" + std::to_string(c.Current));
    Store.DiscardAll();
    Fill(c.Count);
    Store.Current[FullSet] = c.Current;
    Display.IsTableOpen = false;
    Display.Calls.clear();
    User.Expect({"Wollen Sie den aktuellen Datensatz\rin der Gesamtmenge wirklich löschen?",
                 "..aktuellen Datensatz löschen..", MB_YESNO | MB_ICONQUESTION, IDYES});
    Store.DeleteCurrentRecord(Display);
    EXPECT_EQ(Names(FullSet), c.Left);
    EXPECT_EQ(Store.Count[FullSet], c.Left.size());
    EXPECT_EQ(Store.Current[FullSet], c.NewCurrent);
    EXPECT_EQ(Display.Calls, Calls{"ShowRecord"});
    EXPECT_EQ(CurrentCursor(), TCursor::Arrow);
  }
}

TEST_F(RecordStoreTest, DeleteAnsweredNoChangesNothing) {
  Fill(2);
  User.Expect("Wollen Sie den aktuellen Datensatz\rin der Gesamtmenge wirklich löschen?", IDNO);
  Store.DeleteCurrentRecord(Display);
  EXPECT_EQ(Names(FullSet), (std::vector<std::string>{"R1", "R2"}));
  EXPECT_FALSE(Store.Modified);
  EXPECT_TRUE(Display.Calls.empty());
}

TEST_F(RecordStoreTest, DeleteInAnEmptySetIsRefused) {
  User.Expect({"Im Datenbestand sind keine\rDatensätze vorhanden.\rDaher kein Löschen möglich!",
               "..Datensatz löschen..", MB_ICONINFORMATION, IDOK});
  Store.DeleteCurrentRecord(Display);
  EXPECT_FALSE(Store.Modified);
}

TEST_F(RecordStoreTest, DeletingAFullSetRecordRemovesEveryReferenceToIt) {
  Fill(4);
  Select({2, 1, 2, 3, 2, 4});
  Store.Current[SelectionSet] = 6;
  Store.Current[FullSet] = 2;
  User.Answer(IDYES);
  Store.DeleteCurrentRecord(Display);
  EXPECT_EQ(Names(FullSet), (std::vector<std::string>{"R1", "R3", "R4"}));
  EXPECT_EQ(Names(SelectionSet), (std::vector<std::string>{"R1", "R3", "R4"}));
  EXPECT_EQ(Store.Current[SelectionSet], 3);
  EXPECT_EQ(Store.CurrentSet, FullSet);
}

TEST_F(RecordStoreTest, DeletingInTheSelectionSetKeepsTheRecord) {
  Fill(3);
  Select({2, 3, 2});
  Store.CurrentSet = SelectionSet;
  User.Expect("Wollen Sie den aktuellen Datensatz\rin der Selektionsmenge wirklich löschen?", IDYES);
  Store.DeleteCurrentRecord(Display);
  EXPECT_EQ(Names(FullSet), (std::vector<std::string>{"R1", "R2", "R3"}));
  EXPECT_EQ(Names(SelectionSet), (std::vector<std::string>{"R3", "R2"}));
  EXPECT_EQ(Store.CurrentSet, SelectionSet);
  EXPECT_TRUE(Store.Modified);
  EXPECT_EQ(Display.Calls, Calls{"ShowRecord"});
}

TEST_F(RecordStoreTest, DeletingTheLastSelectedRecordShowsTheFullSet) {
  Fill(2);
  Select({2});
  Store.CurrentSet = SelectionSet;
  Display.IsTableOpen = true;
  Display.TableRows = 1;
  User.Answer(IDYES);
  Store.DeleteCurrentRecord(Display);
  EXPECT_EQ(Store.Count[SelectionSet], 0);
  EXPECT_EQ(Store.Current[SelectionSet], 0);
  EXPECT_EQ(Store.CurrentSet, FullSet);
  EXPECT_EQ(Store.Count[FullSet], 2);
  EXPECT_EQ(Display.Calls, (Calls{"ShowSetName", "ShowRecord", "ShortenTable"}));
  EXPECT_EQ(Display.TableRows, 0);
}

TEST_F(RecordStoreTest, SelectingRunsThroughTheFullSetAndStopsOnTheLast) {
  Fill(2);
  Store.SelectCurrentRecord(Display);
  EXPECT_EQ(Store.Current[FullSet], 2);
  Store.SelectCurrentRecord(Display);
  EXPECT_EQ(Store.Current[FullSet], 2);
  Store.SelectCurrentRecord(Display);  // the same record a second time
  EXPECT_EQ(Names(SelectionSet), (std::vector<std::string>{"R1", "R2", "R2"}));
  EXPECT_EQ(Store.Current[SelectionSet], 1);
  EXPECT_EQ(Store.CurrentSet, FullSet);
  EXPECT_TRUE(Store.Modified);
  EXPECT_EQ(Display.Calls, (Calls{"ShowRecord", "ShowStatus", "ShowStatus"}));
}

TEST_F(RecordStoreTest, SelectingIsRefusedInTheSelectionSetAndWhenItIsFull) {
  Fill(1);
  Select(std::vector<uint16_t>(MaxRecords, 1));
  User.Expect({"Sie haben die Obergrenze an\rDatensätzen erreicht. Kein\rweiteres Selektieren möglich!",
               "..Datensatz selektieren..", MB_ICONINFORMATION, IDOK});
  Store.SelectCurrentRecord(Display);
  EXPECT_EQ(Store.Count[SelectionSet], MaxRecords);

  Store.CurrentSet = SelectionSet;
  User.Expect({"Direktes Selektieren von ein-\rzelnen Datensätzen ist in der\rSelektionsmenge nicht möglich!",
               "..Datensatz selektieren..", MB_ICONINFORMATION, IDOK});
  Store.SelectCurrentRecord(Display);
  EXPECT_FALSE(Store.Modified);
  EXPECT_TRUE(Display.Calls.empty());
}

TEST_F(RecordStoreTest, SelectingWithAnEmptyFullSetIsIgnored) {
  Store.SelectCurrentRecord(Display);
  EXPECT_EQ(Store.Count[SelectionSet], 0);
  EXPECT_EQ(Store.Current[SelectionSet], 0);
  EXPECT_FALSE(Store.Modified);
  EXPECT_TRUE(Display.Calls.empty());
}

TEST_F(RecordStoreTest, SwitchSetNeedsASelectionToLeaveTheFullSet) {
  Fill(3);
  Store.SwitchSet(Display);
  EXPECT_EQ(Store.CurrentSet, FullSet);
  EXPECT_TRUE(Display.Calls.empty());

  Select({3, 1});
  Store.Current[FullSet] = 2;
  Store.Current[SelectionSet] = 2;
  Store.SwitchSet(Display);
  EXPECT_EQ(Store.CurrentSet, SelectionSet);
  EXPECT_EQ(Store.CurrentRecord()->Field(1), "R1");
  Store.SwitchSet(Display);
  EXPECT_EQ(Store.CurrentSet, FullSet);
  EXPECT_EQ(Store.CurrentRecord()->Field(1), "R2");
  EXPECT_EQ(Display.Calls, (Calls{"ShowRecord", "ShowSetName", "ShowRecord", "ShowSetName"}));
}

TEST_F(RecordStoreTest, AccessOutsideTheSetsGivesNothing) {
  Fill(2);
  EXPECT_EQ(Store.FieldText(2, 1), "R2");
  EXPECT_EQ(Store.FieldText(2, 7), "");
  EXPECT_EQ(Store.FieldText(2, 0), "");
  EXPECT_EQ(Store.FieldText(3, 1), "");
  EXPECT_EQ(Store.FieldText(0, 1), "");
  EXPECT_EQ(Store.RecordAt(SelectionSet, 1), nullptr);
  EXPECT_EQ(Store.Item(0, FullSet), nullptr);
  EXPECT_EQ(Store.Item(MaxRecords + 1, FullSet), nullptr);
  EXPECT_EQ(Store.AllocateRecordAt(MaxRecords + 1), nullptr);
  EXPECT_NE(Store.AllocateRecordAt(MaxRecords), nullptr);

  Store.Current[FullSet] = 0;
  EXPECT_EQ(Store.CurrentRecord(), nullptr);
}

TEST_F(RecordStoreTest, SwapExchangesPositionsOfTheCurrentSetOnly) {
  Fill(3);
  Select({1, 2, 3});
  Store.CurrentSet = SelectionSet;
  Store.SwapRecords(1, 3);
  Store.SwapRecords(2, 4);  // out of range: nothing
  EXPECT_EQ(Names(SelectionSet), (std::vector<std::string>{"R3", "R2", "R1"}));
  EXPECT_EQ(Names(FullSet), (std::vector<std::string>{"R1", "R2", "R3"}));
}

TEST_F(RecordStoreTest, TruncateDropsTheTailAndItsReferences) {
  Fill(5);
  Select({4, 1, 5});
  Store.Current[FullSet] = 5;
  Store.Current[SelectionSet] = 3;
  Store.TruncateFullSet(3);
  EXPECT_EQ(Names(FullSet), (std::vector<std::string>{"R1", "R2", "R3"}));
  EXPECT_EQ(Store.Current[FullSet], 3);
  EXPECT_EQ(Names(SelectionSet), std::vector<std::string>{"R1"});
  EXPECT_EQ(Store.Current[SelectionSet], 1);
  EXPECT_EQ(Store.Item(4, FullSet), nullptr);
}

TEST_F(RecordStoreTest, DiscardAllEmptiesBothSets) {
  Fill(3);
  Select({1});
  Store.CurrentSet = SelectionSet;
  Store.Modified = true;
  Store.DiscardAll();
  EXPECT_EQ(Store.Count, (std::array<uint16_t, 2>{0, 0}));
  EXPECT_EQ(Store.Current, (std::array<uint16_t, 2>{0, 0}));
  EXPECT_EQ(Store.CurrentSet, FullSet);
  EXPECT_EQ(Store.Item(1, FullSet), nullptr);
  EXPECT_TRUE(Store.Modified);
}

}  // namespace

namespace {

bool AllZero(const TArticle& article) {
  for (uint8_t b : article.Bytes)
    if (b != 0) return false;
  return true;
}

TEST(RecordPoolTest, RecordsComeCleanAndGoBackEveryTime) {
  TRecordStore store;
  // Replacing a record frees the old one, so the room never runs out.
  for (int round = 0; round < 3 * MaxRecords; ++round) {
    TArticle* record = store.AllocateRecordAt(1 + round % 7);
    ASSERT_NE(record, nullptr) << round;
    ASSERT_TRUE(AllZero(*record)) << round;
    std::memset(record->Bytes, 'x', TArticle::Size);
  }
  for (uint16_t i = 1; i <= MaxRecords; ++i) ASSERT_NE(store.AllocateRecordAt(i), nullptr) << i;
  store.Count[FullSet] = MaxRecords;
  store.TruncateFullSet(10);
  for (uint16_t i = 11; i <= MaxRecords; ++i) {
    TArticle* record = store.AllocateRecordAt(i);
    ASSERT_NE(record, nullptr) << i;
    ASSERT_TRUE(AllZero(*record)) << i;
  }
  store.DiscardAll();
  for (uint16_t i = 1; i <= MaxRecords; ++i) ASSERT_TRUE(AllZero(*store.AllocateRecordAt(i))) << i;
}

TEST(RecordPoolTest, AStrayOrRepeatedPointerIsNeverFreedTwice) {
  TRecordStore store;
  TArticle outside;
  store.AllocateRecordAt(1);
  store.Item(2, FullSet) = store.Item(1, FullSet);
  store.Item(3, FullSet) = &outside;
  store.Count[FullSet] = 3;
  store.TruncateFullSet(0);
  // Had the repeated pointer gone back twice, two positions would now share a record.
  TArticle* a = store.AllocateRecordAt(1);
  TArticle* b = store.AllocateRecordAt(2);
  EXPECT_NE(a, b);
}

}  // namespace
