#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "store/RecordStore.h"
#include "support/RowName.h"
#include "support/StoreFixture.h"

namespace {

class RecordStoreTest : public ::testing::Test {
 protected:
  TRecordStore Store;
};

TEST_F(RecordStoreTest, AccessOutsideTheSetsGivesNothing) {
  FillNumbered(Store, 2);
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

  const TRecordStore empty;  // position 0: no record
  EXPECT_EQ(empty.CurrentRecord(), nullptr);
}

TEST_F(RecordStoreTest, SwapExchangesPositionsOfTheCurrentSetOnly) {
  FillNumbered(Store, 3);
  SelectPositions(Store, {1, 2, 3});
  Store.MakeCurrent(SelectionSet);
  Store.SwapRecords(1, 3);
  Store.SwapRecords(2, 4);  // out of range: nothing
  EXPECT_EQ(FirstFields(Store, SelectionSet), (std::vector<std::string>{"R3", "R2", "R1"}));
  EXPECT_EQ(FirstFields(Store, FullSet), (std::vector<std::string>{"R1", "R2", "R3"}));
}

TEST_F(RecordStoreTest, TruncateDropsTheTailAndItsReferences) {
  FillNumbered(Store, 5);
  SelectPositions(Store, {4, 1, 5});
  Store.MoveTo(FullSet, 5);
  Store.MoveTo(SelectionSet, 3);
  Store.TruncateFullSet(3);
  EXPECT_EQ(FirstFields(Store, FullSet), (std::vector<std::string>{"R1", "R2", "R3"}));
  EXPECT_EQ(Store.Current(FullSet), 3);
  EXPECT_EQ(FirstFields(Store, SelectionSet), std::vector<std::string>{"R1"});
  EXPECT_EQ(Store.Current(SelectionSet), 1);
  EXPECT_EQ(Store.Item(4, FullSet), nullptr);
}

TEST_F(RecordStoreTest, DiscardAllEmptiesBothSets) {
  FillNumbered(Store, 3);
  SelectPositions(Store, {1});
  Store.MakeCurrent(SelectionSet);
  Store.SetModified(true);
  Store.DiscardAll();
  EXPECT_EQ((std::array{Store.Count(FullSet), Store.Count(SelectionSet)}), (std::array<uint16_t, 2>{0, 0}));
  EXPECT_EQ((std::array{Store.Current(FullSet), Store.Current(SelectionSet)}), (std::array<uint16_t, 2>{0, 0}));
  EXPECT_EQ(Store.CurrentSet(), FullSet);
  EXPECT_EQ(Store.Item(1, FullSet), nullptr);
  EXPECT_TRUE(Store.Modified());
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
  store.ResizeFullSet(MaxRecords);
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
  store.ResizeFullSet(3);
  store.TruncateFullSet(0);
  // Had the repeated pointer gone back twice, two positions would now share a record.
  TArticle* a = store.AllocateRecordAt(1);
  TArticle* b = store.AllocateRecordAt(2);
  EXPECT_NE(a, b);
}

struct TMoveToCase {
  const char* Name;
  uint16_t Count, Wanted, Position;
};

void PrintTo(const TMoveToCase& c, std::ostream* out) { *out << c.Name; }

class MoveToKeepsThePositionWithinTheSet : public ::testing::TestWithParam<TMoveToCase> {};

TEST_P(MoveToKeepsThePositionWithinTheSet, Row) {
  const TMoveToCase& c = GetParam();
  TRecordStore store;
  FillNumbered(store, c.Count);
  store.MoveTo(FullSet, c.Wanted);
  EXPECT_EQ(store.Current(FullSet), c.Position);
  EXPECT_EQ(store.Current(SelectionSet), 0) << "the other set stays";
}

INSTANTIATE_TEST_SUITE_P(RecordStore, MoveToKeepsThePositionWithinTheSet,
                         ::testing::Values(TMoveToCase{"inside", 5, 3, 3}, TMoveToCase{"zero becomes the first", 5, 0, 1},
                                           TMoveToCase{"beyond becomes the last", 5, 9, 5},
                                           TMoveToCase{"an empty set stays at zero", 0, 4, 0}),
                         TRowName());

TEST_F(RecordStoreTest, MoveToWithoutASetMovesInTheCurrentOne) {
  FillNumbered(Store, 4);
  SelectPositions(Store, {4, 2});
  Store.MakeCurrent(SelectionSet);
  Store.MoveTo(7);
  EXPECT_EQ(Store.Current(SelectionSet), 2);
  EXPECT_EQ(Store.Current(FullSet), 1);
  EXPECT_EQ(Store.CurrentRecord(), Store.RecordAt(FullSet, 2));
}

TEST_F(RecordStoreTest, ASelectionIsMadeAndClearedWithoutTouchingTheMark) {
  FillNumbered(Store, 4);
  Store.Item(1, SelectionSet) = Store.RecordAt(FullSet, 3);
  Store.Item(2, SelectionSet) = Store.RecordAt(FullSet, 1);
  Store.MakeSelection(2);
  EXPECT_EQ(FirstFields(Store, SelectionSet), (std::vector<std::string>{"R3", "R1"}));
  EXPECT_EQ(Store.Current(SelectionSet), 1);
  EXPECT_EQ(Store.CurrentSet(), FullSet);
  Store.MakeCurrent(SelectionSet);
  Store.ClearSelection();
  EXPECT_EQ(Store.Count(SelectionSet), 0);
  EXPECT_EQ(Store.Current(SelectionSet), 0);
  EXPECT_EQ(Store.CurrentSet(), FullSet);
  EXPECT_FALSE(Store.Modified());
  EXPECT_EQ(Store.Count(FullSet), 4);
}

TEST_F(RecordStoreTest, ResizingTheFullSetGrowsIntoEmptyPositionsOrTruncates) {
  FillNumbered(Store, 3);
  Store.MoveTo(FullSet, 3);
  Store.ResizeFullSet(5);
  EXPECT_EQ(FirstFields(Store), (std::vector<std::string>{"R1", "R2", "R3", "<null>", "<null>"}));
  EXPECT_EQ(Store.Current(FullSet), 3);
  Store.ResizeFullSet(MaxRecords + 1);
  EXPECT_EQ(Store.Count(FullSet), MaxRecords);
  SelectPositions(Store, {2, 3});
  Store.ResizeFullSet(2);
  EXPECT_EQ(FirstFields(Store), (std::vector<std::string>{"R1", "R2"}));
  EXPECT_EQ(Store.Current(FullSet), 2);
  EXPECT_EQ(FirstFields(Store, SelectionSet), std::vector<std::string>{"R2"}) << "the references behind go too";
}

}  // namespace
