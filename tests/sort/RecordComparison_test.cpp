/*
 * Checks how records are ordered: the key fields are joined into one sort key, cut at 255
 * characters, and keys are compared in four forms, by character codes or by the collator, each
 * with or without regard to case. Records whose joined keys are alike compare equal, wherever the
 * borders between the fields lie. OrderingKey() turns a key into bytes whose plain order must
 * agree with CompareKeys(), and the words of the comparison table serve that check as well.
 */
#include "sort/RecordComparison.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/Charset.h"
#include "store/Article.h"
#include "support/RowName.h"

namespace {

TSortSettings Form(bool lexicographic, bool matchCase) {
  TSortSettings settings;
  settings.Lexicographic = lexicographic;
  settings.MatchCase = matchCase;
  return settings;
}

// Fields are numbered from 1, so fields[0] goes to field 1. Fields beyond the list stay as a new
// record has them.
TArticle Article(std::vector<std::string> fields) {
  TArticle record;
  for (size_t k = 0; k < fields.size(); ++k) record.SetField(static_cast<int>(k + 1), fields[k]);
  return record;
}

// The tables give only a direction, while a comparison may return any size: 106 becomes 1 - 0 = 1,
// and -99 becomes 0 - 1 = -1.
int Sign(int value) { return (value > 0) - (value < 0); }

// The four forms of comparison.
struct TForm {
  const char* Name;
  bool Lexicographic;
  bool MatchCase;
};

void PrintTo(const TForm& form, std::ostream* out) { *out << form.Name; }

const TForm kForms[] = {
    {"Codes", false, false},
    {"CodesWithCase", false, true},
    {"Collated", true, false},
    {"CollatedWithCase", true, true},
};

struct TJoinCase {
  const char* Name;
  std::array<uint8_t, 4> Keys;
  std::string Key;
};

void PrintTo(const TJoinCase& c, std::ostream* out) { *out << c.Name; }

class SortKeyJoin : public ::testing::TestWithParam<TJoinCase> {};

TEST_P(SortKeyJoin, JoinsKeyFieldsWithoutSeparator) {
  const TJoinCase& c = GetParam();
  TSortSettings settings;
  const TArticle record = Article({"Artikel", "Thema", "Autor", "Quelle", "Stich", "Bem"});
  std::copy(c.Keys.begin(), c.Keys.end(), settings.Keys);
  EXPECT_EQ(sort::SortKey(record, settings), c.Key);
}

// Numbers 1 to 6 pick a field and the others used here add nothing: {6, 0, 5, 7} joins "Bem" and
// "Stich". Such a number does not end the joining either, as 9 in third place shows, where the
// field after it is still added.
INSTANTIATE_TEST_SUITE_P(Keys, SortKeyJoin,
                         ::testing::Values(TJoinCase{"FourFields", {1, 2, 3, 4}, "ArtikelThemaAutorQuelle"},
                                           TJoinCase{"OneFieldAndNoneBehind", {3, 7, 7, 7}, "Autor"},
                                           TJoinCase{"NoneBetween", {6, 0, 5, 7}, "BemStich"},
                                           TJoinCase{"AFieldRepeatedAndOneBeyond", {2, 2, 9, 2}, "ThemaThemaThema"}),
                         TRowName());

TEST(SortKey, IsCutAt255Characters) {
  TSortSettings settings;
  // Four times 80 characters make 320; the cut at 255 leaves three whole copies and 15 characters
  // of the fourth. The y marks the end of a copy.
  settings.Keys[0] = settings.Keys[1] = settings.Keys[2] = settings.Keys[3] = 1;
  const std::string eighty(80, 'x');
  const TArticle record = Article({eighty.substr(0, 79) + "y"});
  const std::string key = sort::SortKey(record, settings);
  ASSERT_EQ(key.size(), MaxSortKeyLength);
  EXPECT_EQ(key.substr(0, 80), eighty.substr(0, 79) + "y");
  EXPECT_EQ(key.substr(240, 15), eighty.substr(0, 15));
}

class CompareRecordsForm : public ::testing::TestWithParam<TForm> {};

// The first pair has 80 + 80 + 40 + 60 = 260 characters. The cut leaves 55 of field 4, the 54
// letters c and one digit 1, so the digits that differ are gone. The second pair joins fields 3
// and 2 to "Meyerbau" both times, from "Meyer" + "bau" and from "Meyerb" + "au".
TEST_P(CompareRecordsForm, KeysEqualUpToTheCutCompareEqual) {
  const std::string a80(80, 'a');
  const TArticle left = Article({a80, a80, std::string(40, 'b'), std::string(54, 'c') + "111111"});
  const TArticle right = Article({a80, a80, std::string(40, 'b'), std::string(54, 'c') + "122222"});
  const TArticle joinedA = Article({"x", "bau", "Meyer"});
  const TArticle joinedB = Article({"y", "au", "Meyerb"});
  TSortSettings form = Form(GetParam().Lexicographic, GetParam().MatchCase);
  EXPECT_EQ(sort::CompareRecords(left, right, form), 0);
  std::copy_n(std::array<uint8_t, 4>{3, 2, 7, 7}.begin(), 4, form.Keys);
  EXPECT_EQ(sort::CompareRecords(joinedA, joinedB, form), 0);
  // Here "Meyerbau" meets "Meyer bau", and a blank comes before b in all four forms.
  EXPECT_EQ(Sign(sort::CompareRecords(joinedA, Article({"", "bau", "Meyer "}), form)), +1);
}

INSTANTIATE_TEST_SUITE_P(Forms, CompareRecordsForm, ::testing::ValuesIn(kForms), TRowName());

TEST(CompareRecords, TheKeysOfTheFirstFourFieldsAreCutAt255) {
  TSortSettings settings;  // keys 1, 2, 3, 4: 80 + 80 + 40 + 60 characters
  const std::string a80(80, 'a');
  const TArticle left = Article({a80, a80, std::string(40, 'b'), std::string(54, 'c') + "111111"});
  EXPECT_EQ(sort::SortKey(left, settings).size(), 255u);
}

struct TCompareCase {
  const char* Name;
  const char* a;
  const char* b;
  bool lexicographic;
  bool matchCase;
  int sign;
};

// Without regard to case, the code forms map only a to z to capitals. So "auto" equals "AUTO", but
// ä stays 228 and lies above Ä with 196.
const TCompareCase CompareCases[] = {
    {"CapitalsBeforeSmallLetters", "Zeit", "auto", false, true, -1},  // capitals before small letters
    {"CodesIgnoringCaseGoByLetter", "Zeit", "auto", false, false, +1},
    {"UmlautAbovePlainLetters", "Ärzte", "Zeit", false, false, +1},  // 196 above every plain letter
    {"UmlautAbovePlainLettersWithCase", "Ärzte", "Zeit", false, true, +1},
    {"CollatorTakesUmlautAsALetter", "Ärzte", "Zeit", true, false, -1},  // the collator treats Ä as a letter
    {"CollatorTakesUmlautAsALetterWithCase", "Ärzte", "Zeit", true, true, -1},
    {"CollatedWithCaseGoByLetter", "Zeit", "auto", true, true, +1},
    {"CollatedGoByLetter", "Zeit", "auto", true, false, +1},
    {"SameWordInCapitalsByCode", "auto", "AUTO", false, false, 0},
    {"SameWordInCapitalsCollated", "auto", "AUTO", true, false, 0},
    {"CollatedSmallBeforeCapital", "auto", "Auto", true, true, -1},
    {"PrefixFirstByCode", "ab", "abc", false, true, -1},  // a prefix sorts first
    {"PrefixFirstCollated", "ab", "abc", true, true, -1},
    {"BracketAfterLettersIgnoringCase", "[", "a", false, false, +1},  // only letters are mapped: '[' 91 > 'A' 65
    {"BracketBeforeSmallLettersWithCase", "[", "a", false, true, -1},
    {"SmallUmlautAfterCapitalByCode", "ärzte", "ÄRZTE", false, false, +1},
    {"EmptyTexts", "", "", true, false, 0},
    {"SameTexts", "Meyer", "Meyer", false, true, 0},
};

void PrintTo(const TCompareCase& c, std::ostream* out) { *out << c.Name; }

class CompareKeysCase : public ::testing::TestWithParam<TCompareCase> {};

TEST_P(CompareKeysCase, FourForms) {
  const TCompareCase& c = GetParam();
  EXPECT_EQ(Sign(sort::CompareKeys(base::Ansi(c.a), base::Ansi(c.b), Form(c.lexicographic, c.matchCase))), c.sign)
      << c.a << " / " << c.b << " lexicographic " << c.lexicographic << " case " << c.matchCase;
}

INSTANTIATE_TEST_SUITE_P(Keys, CompareKeysCase, ::testing::ValuesIn(CompareCases), TRowName());

TEST(CompareKeys, PlainFormGivesTheDifferenceOfTheFirstDifferingCodes) {
  EXPECT_EQ(sort::CompareKeys("abc", "abd", Form(false, true)), 'c' - 'd');
  // The end of the shorter key counts as code 0, which gives 0 - 99.
  EXPECT_EQ(sort::CompareKeys("ab", "abc", Form(false, true)), -'c');
  // Codes count as unsigned, 196 - 90 = 106. As a signed char the Ä would be -60 and come before
  // Z.
  EXPECT_EQ(sort::CompareKeys("\xC4", "Z", Form(false, false)), 0xC4 - 'Z');
  EXPECT_EQ(sort::CompareKeys("abc", "ABD", Form(false, false)), 'C' - 'D');
}

class OrderingKeyForm : public ::testing::TestWithParam<TForm> {};

TEST_P(OrderingKeyForm, ByteOrderAgreesWithCompareKeys) {
  std::vector<std::string> words;
  for (const TCompareCase& c : CompareCases) {
    words.push_back(base::Ansi(c.a));
    words.push_back(base::Ansi(c.b));
  }
  for (const char* extra : {"Müller", "Mueller", "muller", "Zeit ", "zeit", "1999", "~", "é", "E", "Œuvre"})
    words.push_back(base::Ansi(extra));
  const bool lexicographic = GetParam().Lexicographic, matchCase = GetParam().MatchCase;
  const TSortSettings form = Form(lexicographic, matchCase);
  // Each word meets every word, itself included: 36 from the table and 10 more make 2116 pairs in
  // each form. Equal keys must give equal bytes. std::string compares its characters as unsigned
  // values, so codes above 127 come after the plain letters.
  for (const std::string& a : words)
    for (const std::string& b : words)
      EXPECT_EQ(Sign(sort::OrderingKey(a, form).compare(sort::OrderingKey(b, form))),
                Sign(sort::CompareKeys(a, b, form)))
          << base::AnsiToUtf8(a) << " / " << base::AnsiToUtf8(b) << " lexicographic " << lexicographic << " case "
          << matchCase;
}

INSTANTIATE_TEST_SUITE_P(Forms, OrderingKeyForm, ::testing::ValuesIn(kForms), TRowName());

}  // namespace
