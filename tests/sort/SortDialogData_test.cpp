/*
 * Checks the translation between sort settings and the 33 words that the sort dialog works on. Six
 * words of options come first, then a grid of key buttons with six rows in column 1 and seven in
 * columns 2 to 4, where row 7 means no field. The encoded bytes are compared with words laid out
 * here by hand, and reading must bring back the settings that were built.
 */
#include "sort/SortDialogData.h"

#include <gtest/gtest.h>

#include <vector>

#include "store/Bytes.h"
#include "support/RowName.h"

namespace {

TSortSettings WithKeys(uint8_t k1, uint8_t k2, uint8_t k3, uint8_t k4) {
  TSortSettings settings;
  settings.Keys[0] = k1;
  settings.Keys[1] = k2;
  settings.Keys[2] = k3;
  settings.Keys[3] = k4;
  return settings;
}

// The checked rows of a key column, from the encoded bytes.
std::vector<int> CheckedRows(const uint8_t* bytes, int column) {
  // Words count from 1: column 1 has 7 to 12, column 2 has 13 to 19, column 3 has 20 to 26 and
  // column 4 has 27 to 33. For column 3, row 2 the offset is 2 * (20 - 1 + 2 - 1) = 40, the start
  // of word 21.
  const int firstWord = column == 1 ? 7 : 13 + 7 * (column - 2);
  const int rows = column == 1 ? 6 : 7;
  std::vector<int> checked;
  for (int row = 1; row <= rows; ++row)
    if (store::GetWord(bytes + 2 * (firstWord - 1 + row - 1)) != 0) checked.push_back(row);
  return checked;
}

TEST(SortDialogData, DefaultsGiveTheExpectedBytes) {
  uint8_t expected[TSortDialogData::Size] = {};
  // Words 1, 3 and 6 are options. The rest are the keys 1 to 4, each in the row of its own number:
  // words 7, 14, 22 and 30.
  const int checkedWords[] = {1, 3, 6, 7, 13 + 1, 20 + 2, 27 + 3};
  for (int word : checkedWords) store::PutWord(expected + 2 * (word - 1), 1);
  uint8_t bytes[TSortDialogData::Size];
  sort::BuildSortDialogData(TSortSettings::Defaults()).Encode(bytes);
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + sizeof bytes), std::vector<uint8_t>(expected, expected + sizeof expected));
  EXPECT_EQ(TSortDialogData::Decode(bytes), sort::BuildSortDialogData(TSortSettings::Defaults()));
}

struct TSettingsCase {
  const char* Name;
  TSortSettings Settings;
};

void PrintTo(const TSettingsCase& c, std::ostream* out) { *out << c.Name; }

TSortSettings HeapDescending() {
  TSortSettings heapDescending = WithKeys(6, 6, 1, 7);
  heapDescending.UseQuicksort = 0;
  heapDescending.UseHeapsort = 1;
  heapDescending.Ascending = 0;
  heapDescending.Descending = 1;
  heapDescending.MatchCase = 1;
  heapDescending.Lexicographic = 0;
  return heapDescending;
}

class SortDialogDataRoundTrip : public ::testing::TestWithParam<TSettingsCase> {};

TEST_P(SortDialogDataRoundTrip, BuildThenReadGivesTheSettingsBack) {
  const TSortSettings& settings = GetParam().Settings;
  // Zeros as keys and a 9 as a flag occur in none of the rows, so a value that reading fails to
  // replace would show.
  TSortSettings back = WithKeys(0, 0, 0, 0);
  back.UseQuicksort = 9;
  sort::ReadSortDialogData(sort::BuildSortDialogData(settings), back);
  EXPECT_EQ(back, settings) << int(settings.Keys[0]) << int(settings.Keys[1]);
}

// Only keys with a button of their own come back unchanged. A 0 would be built as row 7 and read
// as 7.
INSTANTIATE_TEST_SUITE_P(Settings, SortDialogDataRoundTrip,
                         ::testing::Values(TSettingsCase{"Defaults", TSortSettings::Defaults()},
                                           TSettingsCase{"OneKey", WithKeys(3, 7, 7, 7)},
                                           TSettingsCase{"OneFieldFourTimes", WithKeys(1, 1, 1, 1)},
                                           TSettingsCase{"HeapsortDescendingWithCase", HeapDescending()}),
                         TRowName());

struct TOutsideCase {
  const char* Name;
  TSortSettings Settings;
  std::vector<std::vector<int>> Rows;  // checked rows of columns 1..4
};

void PrintTo(const TOutsideCase& c, std::ostream* out) { *out << c.Name; }

class SortDialogDataOutside : public ::testing::TestWithParam<TOutsideCase> {};

TEST_P(SortDialogDataOutside, KeysOutsideTheGridCheckOneButtonInsideIt) {
  const TOutsideCase& c = GetParam();
  uint8_t bytes[TSortDialogData::Size + 2];
  // A marker behind the encoded bytes: if it survives, Encode() stopped at Size even for a key of
  // 255.
  store::PutWord(bytes + TSortDialogData::Size, 0xBEEF);
  sort::BuildSortDialogData(c.Settings).Encode(bytes);
  for (int column = 1; column <= 4; ++column) EXPECT_EQ(CheckedRows(bytes, column), c.Rows[column - 1]) << column;
  EXPECT_EQ(store::GetWord(bytes + TSortDialogData::Size), 0xBEEF);
}

// Column 1 has no row 7 and falls back to row 1 for keys 0 and 7, while the other columns show 0,
// 8 and 255 as row 7.
INSTANTIATE_TEST_SUITE_P(
    Keys, SortDialogDataOutside,
    ::testing::Values(TOutsideCase{"NoneAndBeyondTheFields", WithKeys(0, 0, 8, 255), {{1}, {7}, {7}, {7}}},
                      TOutsideCase{"NoneAfterFields", WithKeys(7, 2, 7, 0), {{1}, {2}, {7}, {7}}}),
    TRowName());

// Column 1 has rows 2 and 5 checked and gives 5; column 3 has none and gives 0. The empty options
// are read as 0, over the defaults that settings began with.
TEST(SortDialogData, ReadTakesTheHighestCheckedRowAndZeroForNone) {
  TSortDialogData data;
  *data.Key(1, 2) = 1;
  *data.Key(1, 5) = 1;
  *data.Key(2, 7) = 1;
  *data.Key(4, 3) = 1;
  TSortSettings settings;
  sort::ReadSortDialogData(data, settings);
  EXPECT_EQ(settings.Keys[0], 5);
  EXPECT_EQ(settings.Keys[1], 7);
  EXPECT_EQ(settings.Keys[2], 0);
  EXPECT_EQ(settings.Keys[3], 3);
  EXPECT_EQ(settings.UseQuicksort, 0);
  EXPECT_EQ(settings.Lexicographic, 0);
}

TEST(SortDialogData, KeyGridHasNoNoFieldRowInColumnOne) {
  TSortDialogData data;
  EXPECT_EQ(data.Key(1, 7), nullptr);
  EXPECT_EQ(data.Key(0, 1), nullptr);
  EXPECT_EQ(data.Key(5, 1), nullptr);
  EXPECT_EQ(data.Key(2, 0), nullptr);
  EXPECT_EQ(data.Key(4, 7), &data.Words[32]);
  // An id is 100 + 10 * row + column, but row 7 counts as 0: column 4 gives 100 + 4 = 104.
  EXPECT_EQ(sort::KeyButtonId(1, 1), 111);
  EXPECT_EQ(sort::KeyButtonId(3, 6), 163);
  EXPECT_EQ(sort::KeyButtonId(4, 7), 104);
}

}  // namespace
