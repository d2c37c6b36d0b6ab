#pragma once
// The sort settings, stored in the settings file and in a collection's state
// block.
//
// OFFSET SIZE DESCRIPTION
//      0    2 UseQuicksort (radio group with UseHeapsort)
//      2    2 UseHeapsort: 1 = Heapsort, otherwise Quicksort
//      4    2 Ascending (radio group with Descending)
//      6    2 Descending
//      8    2 MatchCase: upper and lower case are distinguished
//     10    2 Lexicographic: the language's collation instead of byte codes
//     12    1 Keys[1]: field 1..6 of the first key
//     13    3 Keys[2..4]: field 1..6, or NoField (7)

#include <cstddef>
#include <cstdint>

struct TSortSettings {
  static constexpr size_t Size = 16;
  static constexpr uint8_t NoField = 7;

  uint16_t UseQuicksort = 1;
  uint16_t UseHeapsort = 0;
  uint16_t Ascending = 1;
  uint16_t Descending = 0;
  uint16_t MatchCase = 0;
  uint16_t Lexicographic = 1;
  uint8_t Keys[4] = {1, 2, 3, 4};  // Keys[k - 1] for key k

  static TSortSettings Defaults() { return {}; }
  void Encode(uint8_t* out) const;
  static TSortSettings Decode(const uint8_t* in);

  bool operator==(const TSortSettings&) const = default;
};
