#pragma once
// The transfer record of the sort dialog: one word per button, 1 when it is
// checked. It lives beside the sort settings and keeps what the dialog last
// returned; it is rebuilt from the settings only after they were set or read.
//
// WORDS (16-bit little-endian, 66 bytes)
//      1..6  buttons 510, 520, 530, 540, 550, 560: method, direction, case,
//            lexicographic, in the order of the first six settings words
//      7..12 key column 1: field rows 1..6 (ids 111, 121, ..., 161)
//     13..19 key column 2: field rows 1..6, then "kein Feld" (112..162, 102)
//     20..26 key column 3 (113..163, 103)
//     27..33 key column 4 (114..164, 104)

#include <cstddef>
#include <cstdint>

#include "format/SortSettings.h"

struct TSortDialogData {
  static constexpr int WordCount = 33;
  static constexpr size_t Size = 2 * WordCount;
  static constexpr int NoFieldRow = 7;

  uint16_t Words[WordCount] = {};  // Words[n - 1] for word n

  // The word of the key button in column 1..4, row 1..6 (row 7, "kein
  // Feld", in columns 2..4 only); null outside the grid.
  uint16_t* Key(int column, int row);
  const uint16_t* Key(int column, int row) const;

  void Encode(uint8_t* out) const;
  static TSortDialogData Decode(const uint8_t* in);

  bool operator==(const TSortDialogData&) const = default;
};

namespace sort {

// The id of the key button in column c and row r of the grid.
constexpr int KeyButtonId(int column, int row) {
  return row == TSortDialogData::NoFieldRow ? 100 + column : 100 + 10 * row + column;
}

// Fills the dialog data from the settings. A key that names no button of its
// column (only a file can hold one) checks field 1 in column 1 and "kein
// Feld" in the others, so that every group shows one choice.
TSortDialogData BuildSortDialogData(const TSortSettings& settings);

// Takes the confirmed dialog data back into the settings; the highest checked
// row of a column wins, 0 when none is checked.
void ReadSortDialogData(const TSortDialogData& data, TSortSettings& settings);

}  // namespace sort
