#include "store/Categories.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/RowName.h"

namespace {

struct TCategoryRow {
  const char* Name;
  int K;
  const char* Code;
  char Letter;
  const char* Title;
  const char* Publications;
};

void PrintTo(const TCategoryRow& row, std::ostream* out) { *out << row.Name; }

const TCategoryRow kCategories[] = {
    {"Zeitungen", 1, "ZT", 'z', "Zeitungen-Sammlung: #D!", "Zeitungen"},
    {"Illustrierte", 2, "IL", 'i', "Illustrierten-Sammlung: #D!", "Illustrierte"},
    {"ComputerMagazine", 3, "CM", 'c', "Computer-Magazine: #D!", "Computer-Magazine"},
    {"HobbyUndFreizeit", 4, "HF", 'h', "Hobby- & Freizeit-Magazine: #D!", "Hobby & Freizeit"},
    {"Fachmagazine", 5, "FM", 'f', "sonstige Fachmagazine: #D!", "sonst. Fachmagazine"},
    {"Literatur", 6, "LT", 'l', "sonstige Literatur: #D!", "sonst. Literatur"},
};

class Category : public ::testing::TestWithParam<TCategoryRow> {};

TEST_P(Category, TheTableOfTheSixCategories) {
  const TCategoryRow& row = GetParam();
  EXPECT_EQ(store::CategoryCode(row.K), row.Code);
  EXPECT_EQ(store::CategoryLetter(row.K), row.Letter);
  EXPECT_EQ(store::CategoryOfCode(row.Code), row.K);
  EXPECT_EQ(store::PrintTitle(row.K), row.Title);
  EXPECT_LT(store::PrintTitle(row.K).size(), PrintTitleSize);
  EXPECT_EQ(store::PublicationName(row.K), row.Publications);
}

INSTANTIATE_TEST_SUITE_P(Categories, Category, ::testing::ValuesIn(kCategories), TRowName());

class NoCategory : public ::testing::TestWithParam<int> {};

TEST_P(NoCategory, HasNoCodeLetterOrTitle) {
  const int k = GetParam();
  EXPECT_EQ(store::CategoryCode(k), "");
  EXPECT_EQ(store::CategoryLetter(k), '\0');
  EXPECT_EQ(store::PrintTitle(k), "");
}

INSTANTIATE_TEST_SUITE_P(Categories, NoCategory, ::testing::Values(0, 7, -1),
                         [](const ::testing::TestParamInfo<int>& row) {
                           return row.param < 0 ? "Minus" + std::to_string(-row.param) : std::to_string(row.param);
                         });

struct TUnknownCode {
  const char* Name;
  const char* Code;
};

void PrintTo(const TUnknownCode& c, std::ostream* out) { *out << c.Name; }

class UnknownCode : public ::testing::TestWithParam<TUnknownCode> {};

// Codes are looked up whole, not across the seam of two neighbours.
TEST_P(UnknownCode, IsNoCategory) { EXPECT_EQ(store::CategoryOfCode(GetParam().Code), 0) << GetParam().Code; }

INSTANTIATE_TEST_SUITE_P(Categories, UnknownCode,
                         ::testing::Values(TUnknownCode{"AcrossTheSeam", "TI"}, TUnknownCode{"Foreign", "XX"},
                                           TUnknownCode{"SmallLetters", "zt"}, TUnknownCode{"OneLetter", "Z"},
                                           TUnknownCode{"ThreeLetters", "ZTI"}, TUnknownCode{"Empty", ""}),
                         TRowName());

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
  // Set keeps 20 characters, which leaves the last of the 21 bytes for the NUL.
  names.Set(2, 6, std::string(30, 'n'));  // cut to 20
  names.Set(7, 1, "ignored");
  uint8_t bytes[CategoryFieldNamesSize];
  // The filler makes any byte that Encode fails to write stand out against the expected zeros.
  std::memset(bytes, 0xEE, sizeof bytes);
  names.Encode(2, bytes);

  uint8_t expected[CategoryFieldNamesSize] = {};
  const char* texts[] = {"Titel", "Thema", "Autor", "Quelle", "Stichworte", "nnnnnnnnnnnnnnnnnnnn"};
  // Slot f starts at 21 * f: "Thema" at 21, the last name at 105.
  for (size_t f = 0; f < 6; ++f) std::memcpy(expected + 21 * f, texts[f], std::strlen(texts[f]));
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 126), std::vector<uint8_t>(expected, expected + 126));
  EXPECT_EQ(names.Get(1, 1), "Artikel");  // other categories untouched

  // A category outside the range still clears the whole buffer, so no names from the call before
  // remain in it.
  names.Encode(0, bytes);
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 126), std::vector<uint8_t>(126, 0));
}

TEST(CategoriesTest, DecodedSlotsStayInsideTheirBytes) {
  uint8_t bytes[CategoryFieldNamesSize];
  std::memset(bytes, 'q', sizeof bytes);  // no NUL anywhere
  // Only the second slot gets a NUL. Its text ends there, although more bytes follow in the slot.
  std::memcpy(bytes + 21, "Ort\0junk", 8);
  TFieldNames names;
  names.Decode(3, bytes);
  // Decode accepts a full slot of 21 characters, one more than Set would store.
  EXPECT_EQ(names.Get(3, 1), std::string(21, 'q'));
  EXPECT_EQ(names.Get(3, 2), "Ort");
  EXPECT_EQ(names.Get(3, 6), std::string(21, 'q'));
  EXPECT_EQ(names.Get(4, 1), "Artikel");

  uint8_t again[CategoryFieldNamesSize];
  names.Encode(3, again);
  // The bytes come back unchanged, even those behind the NUL, so the slots are kept as they were
  // read and not rebuilt from their text.
  EXPECT_EQ(std::memcmp(again, bytes, sizeof bytes), 0);
  names.Decode(0, bytes);  // ignored
  // The expected value is a fresh object that saw only the valid Decode.
  EXPECT_EQ(names, [&] { TFieldNames n; n.Decode(3, bytes); return n; }());
}

}  // namespace
