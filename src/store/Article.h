#pragma once
// One record: a fixed block of six NUL-terminated text fields, the same bytes
// in memory and in a collection file.
//
// OFFSET SIZE DESCRIPTION
//      0   81 field 1 (default name "Artikel"), at most 80 characters
//     81   81 field 2 ("Thema"), 80
//    162   41 field 3 ("Autor"), 40
//    203   61 field 4 ("Quelle"), 60
//    264   61 field 5 ("Stichworte"), 60
//    325   61 field 6 ("Bemerkung"), 60

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr int FieldCount = 6;
constexpr std::array<size_t, FieldCount> FieldCapacity = {80, 80, 40, 60, 60, 60};
constexpr std::array<size_t, FieldCount> FieldOffset = {0, 81, 162, 203, 264, 325};

struct TArticle {
  static constexpr size_t Size = 386;
  uint8_t Bytes[Size] = {};

  // Field k = 1..6; k outside gives an empty text. A field without a NUL ends
  // at the end of its slot.
  std::string_view Field(int k) const;
  // The whole slot of field k, capacity + 1 bytes: its text, then a NUL and
  // whatever follows it (or no NUL at all). For reading a field in one pass
  // that stops at the NUL; empty for k outside 1..6.
  std::string_view FieldSlotText(int k) const;
  // Sets field k to at most its capacity of text; the rest of the slot is left.
  void SetField(int k, std::string_view text);
  // The start of field k's slot of capacity + 1 bytes; null for k outside 1..6.
  char* FieldSlot(int k);
};
