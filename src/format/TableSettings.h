#pragma once
// The table settings, stored in the settings file and in a collection's state
// block.
//
// OFFSET SIZE DESCRIPTION
//      0    2 FromRecord: first position of the range; 0 is read as 1
//      2    2 ToRecord: last position; 0 is read as 500 (up to the end)
//      4   12 Fields[1..6]: 1 = field k is a column
//     16    2 ShowFieldNames: a header line with the field names
//     18    2 LineNumbers: each record's position before its line

#include <cstddef>
#include <cstdint>

struct TTableSettings {
  static constexpr size_t Size = 20;

  uint16_t FromRecord = 1;
  uint16_t ToRecord = 0;
  uint16_t Fields[6] = {1, 1, 1, 1, 1, 1};  // Fields[k - 1] for field k
  uint16_t ShowFieldNames = 1;
  uint16_t LineNumbers = 1;

  static TTableSettings Defaults() { return {}; }
  void Encode(uint8_t* out) const;
  static TTableSettings Decode(const uint8_t* in);

  bool operator==(const TTableSettings&) const = default;
};
