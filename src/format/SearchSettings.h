#pragma once
// The settings of the last search. The 76 encoded bytes are at the same time
// the search dialog's transfer record and the stored form in the settings file
// and in a collection's state block.
//
// OFFSET SIZE DESCRIPTION
//      0   56 Text: the search expression, NUL-terminated, at most 55 characters
//     56    2 MatchCase: 1 = upper and lower case must match
//     58    2 WholeWords: 1 = only whole words count
//     60    2 FromStart: 1 = scan from position 1 (radio group with FromCurrent)
//     62    2 FromCurrent: 1 = scan from the current position
//     64   12 Fields[1..6]: 1 = field k is searched

#include <cstddef>
#include <cstdint>
#include <string_view>

struct TSearchSettings {
  static constexpr size_t Size = 76;
  static constexpr size_t TextSize = 56;

  char Text[TextSize] = {};
  uint16_t MatchCase = 0;
  uint16_t WholeWords = 0;
  uint16_t FromStart = 1;
  uint16_t FromCurrent = 0;
  uint16_t Fields[6] = {1, 1, 1, 1, 1, 1};  // Fields[k - 1] for field k

  static TSearchSettings Defaults() { return {}; }
  void Encode(uint8_t* out) const;
  static TSearchSettings Decode(const uint8_t* in);
  std::string_view Expression() const;

  bool operator==(const TSearchSettings&) const = default;
};
