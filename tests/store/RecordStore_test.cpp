/*
 * Checks the two sets of a record store and the reuse of its record memory. A set is a row of
 * pointers with its own count and current position, and the selection points at records of the
 * full set, so changes to one set can reach the other. The first group of tests covers access,
 * swapping, truncating and discarding; the second allocates and frees until the room would run out
 * if records were not given back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "store/RecordStore.h"
#include "support/StoreFixture.h"

namespace {

class RecordStoreTest : public ::testing::Test {
 protected:
  TRecordStore Store;
};

TEST_F(RecordStoreTest, AccessOutsideTheSetsGivesNothing) {
  FillNumbered(Store, 2);
  // Position 2 is the last one filled and fields run from 1 to 6; the calls below step over each
  // of these limits.
  EXPECT_EQ(Store.FieldText(2, 1), "R2");
  EXPECT_EQ(Store.FieldText(2, 7), "");
  EXPECT_EQ(Store.FieldText(2, 0), "");
  EXPECT_EQ(Store.FieldText(3, 1), "");
  EXPECT_EQ(Store.FieldText(0, 1), "");
  EXPECT_EQ(Store.RecordAt(SelectionSet, 1), nullptr);
  EXPECT_EQ(Store.Item(0, FullSet), nullptr);
  EXPECT_EQ(Store.Item(MaxRecords + 1, FullSet), nullptr);
  EXPECT_EQ(Store.AllocateRecordAt(MaxRecords + 1), nullptr);
  // Allocation is bounded by MaxRecords and not by the count, which is still 2 here.
  EXPECT_NE(Store.AllocateRecordAt(MaxRecords), nullptr);

  Store.Current[FullSet] = 0;
  EXPECT_EQ(Store.CurrentRecord(), nullptr);
}

TEST_F(RecordStoreTest, SwapExchangesPositionsOfTheCurrentSetOnly) {
  FillNumbered(Store, 3);
  SelectPositions(Store, {1, 2, 3});
  Store.CurrentSet = SelectionSet;
  // Swapping must move pointers. Swapping contents would also turn the full set round, as both
  // sets share the records.
  Store.SwapRecords(1, 3);
  Store.SwapRecords(2, 4);  // out of range: nothing
  EXPECT_EQ(FirstFields(Store, SelectionSet), (std::vector<std::string>{"R3", "R2", "R1"}));
  EXPECT_EQ(FirstFields(Store, FullSet), (std::vector<std::string>{"R1", "R2", "R3"}));
}

TEST_F(RecordStoreTest, TruncateDropsTheTailAndItsReferences) {
  FillNumbered(Store, 5);
  // Cutting to 3 removes records 4 and 5, so R1 moves up from selection position 2 to 1, and both
  // current positions are pulled back to the new ends.
  SelectPositions(Store, {4, 1, 5});
  Store.Current[FullSet] = 5;
  Store.Current[SelectionSet] = 3;
  Store.TruncateFullSet(3);
  EXPECT_EQ(FirstFields(Store, FullSet), (std::vector<std::string>{"R1", "R2", "R3"}));
  EXPECT_EQ(Store.Current[FullSet], 3);
  EXPECT_EQ(FirstFields(Store, SelectionSet), std::vector<std::string>{"R1"});
  EXPECT_EQ(Store.Current[SelectionSet], 1);
  // The pointer itself is cleared, not just left outside the count.
  EXPECT_EQ(Store.Item(4, FullSet), nullptr);
}

TEST_F(RecordStoreTest, DiscardAllEmptiesBothSets) {
  FillNumbered(Store, 3);
  SelectPositions(Store, {1});
  Store.CurrentSet = SelectionSet;
  // Set beforehand to show that DiscardAll leaves the flag alone.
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
    // Uses positions 1 to 7 in turn, so from round 7 on each call replaces a record.
    TArticle* record = store.AllocateRecordAt(1 + round % 7);
    ASSERT_NE(record, nullptr) << round;
    ASSERT_TRUE(AllZero(*record)) << round;
    // Dirties the record, so that one handed out again without clearing fails the check above.
    std::memset(record->Bytes, 'x', TArticle::Size);
  }
  for (uint16_t i = 1; i <= MaxRecords; ++i) ASSERT_NE(store.AllocateRecordAt(i), nullptr) << i;
  // AllocateRecordAt does not raise the count, so it is set by hand before truncating from it.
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
  // Positions 1 and 2 now hold the same record, and position 3 one that the store never allocated.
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
