#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "store/Categories.h"

namespace {

struct TCategoryRow {
  int K;
  const char* Code;
  char Letter;
  const char* Title;
  const char* Publications;
};

TEST(CategoriesTest, TheTableOfTheSixCategories) {
  const std::vector<TCategoryRow> rows = {
      {1, "ZT", 'z', "Zeitungen-Sammlung: #D!", "Zeitungen"},
      {2, "IL", 'i', "Illustrierten-Sammlung: #D!", "Illustrierte"},
      {3, "CM", 'c', "Computer-Magazine: #D!", "Computer-Magazine"},
      {4, "HF", 'h', "Hobby- & Freizeit-Magazine: #D!", "Hobby & Freizeit"},
      {5, "FM", 'f', "sonstige Fachmagazine: #D!", "sonst. Fachmagazine"},
      {6, "LT", 'l', "sonstige Literatur: #D!", "sonst. Literatur"},
  };
  for (const TCategoryRow& row : rows) {
    SCOPED_TRACE(row.K);
    EXPECT_EQ(store::CategoryCode(row.K), row.Code);
    EXPECT_EQ(store::CategoryLetter(row.K), row.Letter);
    EXPECT_EQ(store::CategoryOfCode(row.Code), row.K);
    EXPECT_EQ(store::PrintTitle(row.K), row.Title);
    EXPECT_LT(store::PrintTitle(row.K).size(), PrintTitleSize);
    EXPECT_EQ(store::PublicationName(row.K), row.Publications);
  }
  for (int k : {0, 7, -1}) {
    EXPECT_EQ(store::CategoryCode(k), "");
    EXPECT_EQ(store::CategoryLetter(k), '\0');
    EXPECT_EQ(store::PrintTitle(k), "");
  }
  // Codes are looked up whole, not across the seam of two neighbours.
  for (const char* code : {"TI", "XX", "zt", "Z", "ZTI", ""}) EXPECT_EQ(store::CategoryOfCode(code), 0) << code;
}

TEST(CategoriesTest, FieldNamesStartAsTheDefaultsInEveryCategory) {
  const std::vector<std::string> defaults = {"Artikel", "Thema", "Autor", "Quelle", "Stichworte", "Bemerkung"};
  TFieldNames names;
  for (int c = 1; c <= CategoryCount; ++c)
    for (int f = 1; f <= FieldCount; ++f) EXPECT_EQ(names.Get(c, f), defaults[f - 1]);
  EXPECT_EQ(store::DefaultFieldName(7), "");
  EXPECT_EQ(names.Get(7, 1), "");
  EXPECT_EQ(names.Get(1, 0), "");
}

TEST(CategoriesTest, FieldNamesEncodeAsSixSlotsOf21Bytes) {
  TFieldNames names;
  names.Set(2, 1, "Titel");
  names.Set(2, 6, std::string(30, 'n'));  // cut to 20
  names.Set(7, 1, "ignored");
  uint8_t bytes[CategoryFieldNamesSize];
  std::memset(bytes, 0xEE, sizeof bytes);
  names.Encode(2, bytes);

  uint8_t expected[CategoryFieldNamesSize] = {};
  const char* texts[] = {"Titel", "Thema", "Autor", "Quelle", "Stichworte", "nnnnnnnnnnnnnnnnnnnn"};
  for (size_t f = 0; f < 6; ++f) std::memcpy(expected + 21 * f, texts[f], std::strlen(texts[f]));
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 126), std::vector<uint8_t>(expected, expected + 126));
  EXPECT_EQ(names.Get(1, 1), "Artikel");  // other categories untouched

  names.Encode(0, bytes);
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 126), std::vector<uint8_t>(126, 0));
}

TEST(CategoriesTest, DecodedSlotsStayInsideTheirBytes) {
  uint8_t bytes[CategoryFieldNamesSize];
  std::memset(bytes, 'q', sizeof bytes);  // no NUL anywhere
  std::memcpy(bytes + 21, "Ort\0junk", 8);
  TFieldNames names;
  names.Decode(3, bytes);
  EXPECT_EQ(names.Get(3, 1), std::string(21, 'q'));
  EXPECT_EQ(names.Get(3, 2), "Ort");
  EXPECT_EQ(names.Get(3, 6), std::string(21, 'q'));
  EXPECT_EQ(names.Get(4, 1), "Artikel");

  uint8_t again[CategoryFieldNamesSize];
  names.Encode(3, again);
  EXPECT_EQ(std::memcmp(again, bytes, sizeof bytes), 0);
  names.Decode(0, bytes);  // ignored
  EXPECT_EQ(names, [&] { TFieldNames n; n.Decode(3, bytes); return n; }());
}

}  // namespace
