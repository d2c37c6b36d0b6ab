/*
 * Checks the rule that decides whether a record matches a search, one field at a time and across
 * several fields. Settings builds the search options, TSearchQuery::From turns them into a query,
 * and the query goes with Ansi text to MatchField, or with a callback that delivers fields to
 * MatchesFields. MatchField tells three outcomes apart: Match, NoMatch for an occurrence that
 * whole-word search rejects, and Absent. The MatchesFields cases depend on that difference,
 * because NoMatch ends the walk over the fields while Absent lets it go on.
 */
#include "search/RecordMatch.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Charset.h"
#include "store/Bytes.h"

namespace {

// Fields that are not set here keep their defaults, and the MatchesFields cases count on field 1
// being chosen by default.
TSearchSettings Settings(const char* expressionUtf8, bool matchCase, bool wholeWords) {
  TSearchSettings settings;
  SetSlotText(settings.Text, TSearchSettings::TextSize, Ansi(expressionUtf8));
  settings.MatchCase = matchCase;
  settings.WholeWords = wholeWords;
  return settings;
}

TEST(MatchField, CaseAndWholeWordRules) {
  struct Case {
    const char* expression;
    const char* field;
    bool matchCase;
    bool wholeWords;
    TFieldVerdict verdict;
  } cases[] = {
      {"art", "Kunst-Art", true, true, TFieldVerdict::Absent},
      {"art", "Kunst-Art", false, true, TFieldVerdict::Match},
      {"Art", "Kunst-Art", true, true, TFieldVerdict::Match},
      {"Kunst", "Kunst", false, true, TFieldVerdict::Match},
      {"art", "Karte art", false, true, TFieldVerdict::NoMatch},  // only the first occurrence counts
      {"art", "Karte art", false, false, TFieldVerdict::Match},
      {"art", "Artig", false, true, TFieldVerdict::NoMatch},
      {"art", "«Art»", false, true, TFieldVerdict::Match},
      {"art", "x_art'", false, true, TFieldVerdict::Match},
      {"art", "Bart", false, true, TFieldVerdict::NoMatch},
      {"ärzte", "ÄRZTE", false, false, TFieldVerdict::Absent},  // umlauts are not folded
      {"Arzt", "arzt", false, false, TFieldVerdict::Match},
      {"ARZT", "Der Arzt", false, true, TFieldVerdict::Match},
      {"Arzt", "arzt", true, false, TFieldVerdict::Absent},
      {" ", "a b", false, false, TFieldVerdict::Match},  // a blank is text
      {"a", "", false, false, TFieldVerdict::Absent},
      {"langer Ausdruck", "lang", false, false, TFieldVerdict::Absent},
  };
  for (const Case& c : cases) {
    // Expression and field both pass through Ansi, so the UTF-8 literals of the table are compared
    // in the program's own character set.
    const TSearchQuery query = TSearchQuery::From(Settings(c.expression, c.matchCase, c.wholeWords));
    EXPECT_EQ(MatchField(query, Ansi(c.field)), c.verdict)
        << "'" << c.expression << "' in '" << c.field << "' case " << c.matchCase << " words " << c.wholeWords;
  }
}

TEST(MatchField, EveryDelimiterBoundsAWord) {
  const TSearchQuery query = TSearchQuery::From(Settings("wort", false, true));
  // The delimiter stands on both sides of the word, so one field tests the left and the right
  // boundary together.
  for (char delimiter : WordDelimiters.substr(0, WordDelimiters.size() - 1)) {
    const std::string field = std::string(1, delimiter) + "wort" + delimiter;
    EXPECT_EQ(MatchField(query, field), TFieldVerdict::Match) << int(static_cast<unsigned char>(delimiter));
  }
  // The word starts the field, which is a valid boundary, so only the character behind it can
  // cause the NoMatch.
  for (const char* neighbour : {"#", "1", "\xE4", "@", "%", "$"})
    EXPECT_EQ(MatchField(query, std::string("wort") + neighbour), TFieldVerdict::NoMatch) << neighbour;
}

TEST(MatchField, FoldingLeavesTheTypedExpressionAlone) {
  const TSearchSettings settings = Settings("ArZt", false, false);
  const TSearchQuery query = TSearchQuery::From(settings);
  EXPECT_EQ(query.Expression, "arzt");
  EXPECT_EQ(settings.Expression(), "ArZt");
}

// Field 1 holds "art" first inside "Karte", which is NoMatch for whole words. That settles the
// record, and field 2, which would match, is never asked for.
TEST(MatchesFields, FirstFieldHoldingTheExpressionDecides) {
  TSearchSettings settings = Settings("art", false, true);
  const TSearchQuery query = TSearchQuery::From(settings);
  const std::vector<std::string> fields = {"Karte art", "art", "", "", "", ""};
  std::vector<int> asked;
  const bool matches = MatchesFields(query, [&](int k) {
    asked.push_back(k);
    return std::string_view(fields[k - 1]);
  });
  EXPECT_FALSE(matches);
  EXPECT_EQ(asked, std::vector<int>{1});
}

// Fields 1 and 3 would match but are not chosen. Field 2 is Absent, so the walk goes on to field
// 5, where "die Art" matches.
TEST(MatchesFields, OnlyChosenFieldsAreAskedInAscendingOrder) {
  TSearchSettings settings = Settings("art", false, true);
  for (uint16_t& field : settings.Fields) field = 0;
  // Fields counts from 0 and the callback from 1, so entries 4 and 1 are asked for as fields 5 and
  // 2.
  settings.Fields[4] = 1;
  settings.Fields[1] = 1;
  const TSearchQuery query = TSearchQuery::From(settings);
  const std::vector<std::string> fields = {"art", "nichts", "art", "", "die Art", ""};
  std::vector<int> asked;
  EXPECT_TRUE(MatchesFields(query, [&](int k) {
    asked.push_back(k);
    return std::string_view(fields[k - 1]);
  }));
  EXPECT_EQ(asked, (std::vector<int>{2, 5}));
}

}  // namespace
