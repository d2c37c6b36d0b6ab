#include "sort/RecordComparison.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Charset.h"
#include "store/Article.h"

namespace {

TSortSettings Form(bool lexicographic, bool matchCase) {
  TSortSettings settings;
  settings.Lexicographic = lexicographic;
  settings.MatchCase = matchCase;
  return settings;
}

TArticle Article(std::vector<std::string> fields) {
  TArticle record;
  for (size_t k = 0; k < fields.size(); ++k) record.SetField(static_cast<int>(k + 1), fields[k]);
  return record;
}

int Sign(int value) { return (value > 0) - (value < 0); }

TEST(SortKey, JoinsKeyFieldsWithoutSeparator) {
  TSortSettings settings;
  const TArticle record = Article({"Artikel", "Thema", "Autor", "Quelle", "Stich", "Bem"});
  struct Case {
    std::array<uint8_t, 4> keys;
    std::string key;
  } cases[] = {
      {{1, 2, 3, 4}, "ArtikelThemaAutorQuelle"},
      {{3, 7, 7, 7}, "Autor"},
      {{6, 0, 5, 7}, "BemStich"},
      {{2, 2, 9, 2}, "ThemaThemaThema"},
  };
  for (const Case& c : cases) {
    std::copy(c.keys.begin(), c.keys.end(), settings.Keys);
    EXPECT_EQ(sort::SortKey(record, settings), c.key);
  }
}

TEST(SortKey, IsCutAt255Characters) {
  TSortSettings settings;
  settings.Keys[0] = settings.Keys[1] = settings.Keys[2] = settings.Keys[3] = 1;
  const std::string eighty(80, 'x');
  const TArticle record = Article({eighty.substr(0, 79) + "y"});
  const std::string key = sort::SortKey(record, settings);
  ASSERT_EQ(key.size(), MaxSortKeyLength);
  EXPECT_EQ(key.substr(0, 80), eighty.substr(0, 79) + "y");
  EXPECT_EQ(key.substr(240, 15), eighty.substr(0, 15));
}

TEST(CompareRecords, KeysEqualUpToTheCutCompareEqualInEveryForm) {
  TSortSettings settings;  // keys 1, 2, 3, 4: 80 + 80 + 40 + 60 characters
  const std::string a80(80, 'a');
  const TArticle left = Article({a80, a80, std::string(40, 'b'), std::string(54, 'c') + "111111"});
  const TArticle right = Article({a80, a80, std::string(40, 'b'), std::string(54, 'c') + "122222"});
  const TArticle joinedA = Article({"x", "bau", "Meyer"});
  const TArticle joinedB = Article({"y", "au", "Meyerb"});
  for (bool lexicographic : {false, true})
    for (bool matchCase : {false, true}) {
      TSortSettings form = Form(lexicographic, matchCase);
      EXPECT_EQ(sort::CompareRecords(left, right, form), 0);
      std::copy_n(std::array<uint8_t, 4>{3, 2, 7, 7}.begin(), 4, form.Keys);
      EXPECT_EQ(sort::CompareRecords(joinedA, joinedB, form), 0);
      EXPECT_EQ(Sign(sort::CompareRecords(joinedA, Article({"", "bau", "Meyer "}), form)), +1);
    }
  EXPECT_EQ(sort::SortKey(left, settings).size(), 255u);
}

struct TCompareCase {
  const char* a;
  const char* b;
  bool lexicographic;
  bool matchCase;
  int sign;
};

const TCompareCase CompareCases[] = {
    {"Zeit", "auto", false, true, -1},  // capitals before small letters
    {"Zeit", "auto", false, false, +1},
    {"Ärzte", "Zeit", false, false, +1},  // 196 above every plain letter
    {"Ärzte", "Zeit", false, true, +1},
    {"Ärzte", "Zeit", true, false, -1},  // the collator treats Ä as a letter
    {"Ärzte", "Zeit", true, true, -1},
    {"Zeit", "auto", true, true, +1},
    {"Zeit", "auto", true, false, +1},
    {"auto", "AUTO", false, false, 0},
    {"auto", "AUTO", true, false, 0},
    {"auto", "Auto", true, true, -1},
    {"ab", "abc", false, true, -1},  // a prefix sorts first
    {"ab", "abc", true, true, -1},
    {"[", "a", false, false, +1},  // only letters are mapped: '[' 91 > 'A' 65
    {"[", "a", false, true, -1},
    {"ärzte", "ÄRZTE", false, false, +1},
    {"", "", true, false, 0},
    {"Meyer", "Meyer", false, true, 0},
};

TEST(CompareKeys, FourForms) {
  for (const TCompareCase& c : CompareCases)
    EXPECT_EQ(Sign(sort::CompareKeys(base::Ansi(c.a), base::Ansi(c.b), Form(c.lexicographic, c.matchCase))), c.sign)
        << c.a << " / " << c.b << " lexicographic " << c.lexicographic << " case " << c.matchCase;
}

TEST(CompareKeys, PlainFormGivesTheDifferenceOfTheFirstDifferingCodes) {
  EXPECT_EQ(sort::CompareKeys("abc", "abd", Form(false, true)), 'c' - 'd');
  EXPECT_EQ(sort::CompareKeys("ab", "abc", Form(false, true)), -'c');
  EXPECT_EQ(sort::CompareKeys("\xC4", "Z", Form(false, false)), 0xC4 - 'Z');
  EXPECT_EQ(sort::CompareKeys("abc", "ABD", Form(false, false)), 'C' - 'D');
}

TEST(OrderingKey, ByteOrderAgreesWithCompareKeysInEveryForm) {
  std::vector<std::string> words;
  for (const TCompareCase& c : CompareCases) {
    words.push_back(base::Ansi(c.a));
    words.push_back(base::Ansi(c.b));
  }
  for (const char* extra : {"Müller", "Mueller", "muller", "Zeit ", "zeit", "1999", "~", "é", "E", "Œuvre"})
    words.push_back(base::Ansi(extra));
  for (bool lexicographic : {false, true})
    for (bool matchCase : {false, true}) {
      const TSortSettings form = Form(lexicographic, matchCase);
      for (const std::string& a : words)
        for (const std::string& b : words)
          EXPECT_EQ(Sign(sort::OrderingKey(a, form).compare(sort::OrderingKey(b, form))),
                    Sign(sort::CompareKeys(a, b, form)))
              << base::AnsiToUtf8(a) << " / " << base::AnsiToUtf8(b) << " lexicographic " << lexicographic << " case "
              << matchCase;
    }
}

}  // namespace
