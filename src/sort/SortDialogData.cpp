/*
 * Converts the sort settings to the words of the dialog and back, and the words to bytes and back.
 * Both directions reach the six flags through FlagsOf and the key buttons through Key, so
 * WordIndex alone decides where the word of a key button lies.
 */
#include "sort/SortDialogData.h"

#include "store/Bytes.h"

namespace {

constexpr int FlagWords = 6;
constexpr int FieldRows = 6;

int RowsOf(int column) { return column == 1 ? FieldRows : TSortDialogData::NoFieldRow; }

int WordIndex(int column, int row) {
  if (column < 1 || column > 4 || row < 1 || row > RowsOf(column)) return -1;
  if (column == 1) return FlagWords + row - 1;
  // Column 3, row 2 gives 6 + 6 + 1 * 7 + 2 - 1 = 20, which is word 21.
  return FlagWords + FieldRows + (column - 2) * TSortDialogData::NoFieldRow + row - 1;
}

uint16_t* FlagsOf(TSortSettings& s, int n) {
  uint16_t* const flags[FlagWords] = {&s.UseQuicksort, &s.UseHeapsort, &s.Ascending,
                                      &s.Descending,   &s.MatchCase,   &s.Lexicographic};
  return flags[n];
}

}  // namespace

uint16_t* TSortDialogData::Key(int column, int row) {
  const int index = WordIndex(column, row);
  return index < 0 ? nullptr : &Words[index];
}

const uint16_t* TSortDialogData::Key(int column, int row) const {
  return const_cast<TSortDialogData*>(this)->Key(column, row);
}

void TSortDialogData::Encode(uint8_t* out) const {
  for (int n = 0; n < WordCount; ++n) store::PutWord(out + 2 * n, Words[n]);
}

TSortDialogData TSortDialogData::Decode(const uint8_t* in) {
  TSortDialogData data;
  for (int n = 0; n < WordCount; ++n) data.Words[n] = store::GetWord(in + 2 * n);
  return data;
}

namespace sort {

TSortDialogData BuildSortDialogData(const TSortSettings& settings) {
  TSortDialogData data;
  // FlagsOf hands out writable pointers, so it gets a copy of the const settings.
  TSortSettings flags = settings;
  for (int n = 0; n < FlagWords; ++n) data.Words[n] = *FlagsOf(flags, n);
  for (int column = 1; column <= 4; ++column) {
    const int row = settings.Keys[column - 1];
    uint16_t* word = data.Key(column, row);
    // A stored key 0 or 9 has no button and gives null; the row used instead exists in its column,
    // so word can be written below.
    if (!word) word = data.Key(column, column == 1 ? 1 : TSortDialogData::NoFieldRow);
    *word = 1;
  }
  return data;
}

void ReadSortDialogData(const TSortDialogData& data, TSortSettings& settings) {
  for (int n = 0; n < FlagWords; ++n) *FlagsOf(settings, n) = data.Words[n];
  // The rows stay within RowsOf, so Key is not null here. A checked "kein Feld" is stored as 7.
  for (int column = 1; column <= 4; ++column) {
    uint8_t chosen = 0;
    for (int row = 1; row <= RowsOf(column); ++row)
      if (*data.Key(column, row) != 0) chosen = static_cast<uint8_t>(row);
    settings.Keys[column - 1] = chosen;
  }
}

}  // namespace sort
