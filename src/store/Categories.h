#pragma once
// The six categories of publications and the names of the record fields.
// Categories are numbered 1..6; every lookup below answers safely for any
// other number.
//
// One category's field names as stored in a collection's state block:
//
// OFFSET SIZE DESCRIPTION
//      0   21 name of field 1, NUL-terminated, at most 20 characters
//     21   21 field 2
//    ...
//    105   21 field 6

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "store/Article.h"

constexpr int CategoryCount = 6;

// Code k is at characters 2k-1 and 2k, letter k at character k.
inline constexpr std::string_view CategoryCodes = "ZTILCMHFFMLT";
inline constexpr std::string_view CategoryLetters = "zichfl";

constexpr size_t PrintTitleSize = 51;
constexpr size_t FieldNameCapacity = 20;
constexpr size_t FieldNameSize = FieldNameCapacity + 1;
constexpr size_t CategoryFieldNamesSize = FieldCount * FieldNameSize;  // 126

namespace store {

constexpr bool IsCategory(int k) { return k >= 1 && k <= CategoryCount; }

// The two-letter file code of category k; empty outside 1..6.
std::string_view CategoryCode(int k);
// The letter that ends the file extension; '\0' outside 1..6.
char CategoryLetter(int k);
// The category whose code equals code, the first in category order; 0 for none.
int CategoryOfCode(std::string_view code);
// The default title of printed lists; "#D!" stands for the record count.
std::string_view PrintTitle(int k);
// The kind of publications, as the user reads it.
std::string_view PublicationName(int k);

// "Artikel", "Thema", "Autor", "Quelle", "Stichworte", "Bemerkung"; empty
// outside 1..6.
std::string_view DefaultFieldName(int field);

}  // namespace store

// The working field names: 6 categories x 6 fields, each a 21-byte slot.
class TFieldNames {
 public:
  TFieldNames();  // every category with the default names

  // Empty when category or field is outside 1..6. A slot without a NUL ends
  // at its end.
  std::string_view Get(int category, int field) const;
  // At most 20 characters are kept, the rest of the slot is cleared; nothing
  // happens outside 1..6.
  void Set(int category, int field, std::string_view name);

  // The 126 bytes of one category, slots written whole; a category outside
  // 1..6 gives 126 zero bytes.
  void Encode(int category, uint8_t* out) const;
  // Takes 126 bytes as one category's slots; ignored outside 1..6.
  void Decode(int category, const uint8_t* in);

  bool operator==(const TFieldNames&) const = default;

 private:
  std::array<std::array<std::array<char, FieldNameSize>, FieldCount>, CategoryCount> Slots{};
};
