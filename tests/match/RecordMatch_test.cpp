/*
 * Checks the matcher from three sides: the shared tables of cases, a second plain implementation
 * of the rule that random fields are compared against, and record slots with old bytes behind the
 * text. Settings builds the search options, TSearchQuery::From turns them into a query, and
 * MatchField, MatchesArticle or MatchesFields answers it. The matcher works on bytes of the code
 * page, so UTF-8 literals go through base::Ansi first. The last tests record which fields
 * MatchesFields asks for, and in which order.
 */
#include "match/RecordMatch.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>
#include <vector>

#include "base/Charset.h"
#include "match/CaseFold.h"
#include "match/MatchCases.h"
#include "store/Bytes.h"
#include "support/RowName.h"

namespace {

// Leaves Fields as the default constructor made them. The record cases rely on that default
// choosing every field: one of them matches in field 6 alone.
TSearchSettings Settings(const char* expressionUtf8, bool matchCase, bool wholeWords) {
  TSearchSettings settings;
  store::SetSlotText(settings.Text, TSearchSettings::TextSize, base::Ansi(expressionUtf8));
  settings.MatchCase = matchCase;
  settings.WholeWords = wholeWords;
  return settings;
}

class MatchFieldCase : public ::testing::TestWithParam<TMatchCase> {};

TEST_P(MatchFieldCase, GivesTheVerdict) {
  const TMatchCase& c = GetParam();
  const TSearchQuery query = TSearchQuery::From(Settings(c.expression, c.matchCase, c.wholeWords));
  EXPECT_EQ(match::MatchField(query, base::Ansi(c.field)), c.verdict)
      << "'" << c.expression << "' in '" << c.field << "' case " << c.matchCase << " words " << c.wholeWords;
}

INSTANTIATE_TEST_SUITE_P(MatchCases, MatchFieldCase, ::testing::ValuesIn(MatchCases),
                         [](const auto& row) { return std::string(row.param.name); });

class RecordMatchCase : public ::testing::TestWithParam<TRecordMatchCase> {};

TEST_P(RecordMatchCase, MatchesWhenAnyChosenFieldDoes) {
  const TRecordMatchCase& c = GetParam();
  TArticle record;
  // Fields are numbered from 1, the array from 0, hence k - 1.
  for (int k = 1; k <= FieldCount; ++k) record.SetField(k, base::Ansi(c.fields[static_cast<size_t>(k - 1)]));
  EXPECT_EQ(match::MatchesArticle(TSearchQuery::From(Settings(c.expression, false, c.wholeWords)), record), c.matches);
}

INSTANTIATE_TEST_SUITE_P(RecordMatchCases, RecordMatchCase, ::testing::ValuesIn(RecordMatchCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(MatchField, EveryDelimiterBoundsAWord) {
  const TSearchQuery query = TSearchQuery::From(Settings("wort", false, true));
  // The last entry of WordDelimiters is left out of this loop. The delimiter stands on both sides
  // of the word, so it is tested as the byte before and as the byte behind.
  for (char delimiter : WordDelimiters.substr(0, WordDelimiters.size() - 1)) {
    const std::string field = std::string(1, delimiter) + "wort" + delimiter;
    // The delimiter is printed as a number, through unsigned char so that bytes above 127 do not
    // come out negative.
    EXPECT_EQ(match::MatchField(query, field), TFieldVerdict::Match) << int(static_cast<unsigned char>(delimiter));
  }
}

// Text holds bytes of the code page already and is not converted: "\xE4" is the small a umlaut
// there. Name is separate because a sign such as '#' cannot be part of a test name.
struct TNeighbour {
  const char* Name;
  const char* Text;
};

// GoogleTest finds this overload by the argument's type and prints the name where it would
// otherwise dump the struct's bytes.
void PrintTo(const TNeighbour& n, std::ostream* out) { *out << n.Name; }

class MatchFieldNeighbour : public ::testing::TestWithParam<TNeighbour> {};

TEST_P(MatchFieldNeighbour, IsNoWordDelimiter) {
  const TSearchQuery query = TSearchQuery::From(Settings("wort", false, true));
  const char* neighbour = GetParam().Text;
  // The word starts at the field's start, which bounds it, so the byte behind it alone decides.
  // The text is found, so the verdict is NoMatch and not Absent.
  EXPECT_EQ(match::MatchField(query, std::string("wort") + neighbour), TFieldVerdict::NoMatch) << neighbour;
}

INSTANTIATE_TEST_SUITE_P(Neighbours, MatchFieldNeighbour,
                         ::testing::Values(TNeighbour{"Hash", "#"}, TNeighbour{"Digit", "1"},
                                           TNeighbour{"Umlaut", "\xE4"}, TNeighbour{"At", "@"},
                                           TNeighbour{"Percent", "%"}, TNeighbour{"Dollar", "$"}),
                         TRowName());

TEST(MatchField, FoldingLeavesTheTypedExpressionAlone) {
  const TSearchSettings settings = Settings("ArZt", false, false);
  const TSearchQuery query = TSearchQuery::From(settings);
  // The query holds its own folded copy; the settings keep what the user typed.
  EXPECT_EQ(query.Expression, "arzt");
  EXPECT_EQ(settings.Expression(), "ArZt");
}

// Small letters by the code page's lists of capitals and their small letters.
std::string PlainFolded(std::string text) {
  // Both lists must have the same length and order, since a capital at position n becomes the
  // small letter at position n: 'Š' and 'š' both stand at 26. Converting them first makes each
  // letter one byte; in UTF-8 the positions would drift. Bytes missing from the capitals, such as
  // 'ß' or '×', stay as they are.
  static const std::string capitals = base::Ansi("ABCDEFGHIJKLMNOPQRSTUVWXYZŠŒŽŸÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ");
  static const std::string smalls = base::Ansi("abcdefghijklmnopqrstuvwxyzšœžÿàáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ");
  for (char& c : text)
    if (const size_t n = capitals.find(c); n != std::string::npos) c = smalls[n];
  return text;
}

// The rule written out plainly: fold copies, find every occurrence, test its
// neighbours.
TFieldVerdict PlainVerdict(std::string expression, std::string field, bool matchCase, bool wholeWords) {
  if (!matchCase) {
    expression = PlainFolded(expression);
    field = PlainFolded(field);
  }
  size_t at = field.find(expression);
  if (at == std::string::npos) return TFieldVerdict::Absent;
  if (!wholeWords) return TFieldVerdict::Match;
  // Goes on one byte further, not behind the occurrence, because occurrences can overlap. For "a
  // a" in "xa a a", position 1 fails on the 'x', and position 3, which shares an 'a' with it, is
  // the whole word.
  for (; at != std::string::npos; at = field.find(expression, at + 1)) {
    const size_t behind = at + expression.size();
    // The test for position 0 comes first and keeps at - 1 from wrapping around; the next line
    // guards the field's end in the same way.
    const bool before = at == 0 || WordDelimiters.find(field[at - 1]) != std::string_view::npos;
    const bool after = behind == field.size() || WordDelimiters.find(field[behind]) != std::string_view::npos;
    if (before && after) return TFieldVerdict::Match;
  }
  return TFieldVerdict::NoMatch;
}

TEST(CaseFold, PairsTheCodePagesCapitalsAndSmallLetters) {
  // The counter is an int, because a char could never reach 256 and the loop would not end.
  for (int c = 0; c < 256; ++c) {
    const std::string folded = PlainFolded(std::string(1, static_cast<char>(c)));
    EXPECT_EQ(match::FoldedCase(static_cast<char>(c)), folded[0]) << c;
  }
}

TEST(MatchField, LongFieldsAgreeWithThePlainRuleWhereverTheExpressionStands) {
  // Holds signs that a careless fold mixes up: '@', '[', '`' and '{' border the letter ranges, '×'
  // and '÷' differ by the same bit as a capital and its small letter without being a pair, and 'Ÿ'
  // and 'ÿ' are a pair that does not differ by that bit.
  const std::string alphabet = base::Ansi("aAbBäÄšŠÿŸ×÷@`[{ -.1ªº");
  const char* expressions[] = {"ab", "Ab", "aB", "bA a", "ä", "Äb", "@a", "`A", "[b", "{B", "a", "b-1", "BBB",
                               "Š", "ÿ", "×a", "ª", "a a"};
  // The seed is fixed and the generator's sequence is set by the standard, so a failing field
  // comes back on the next run.
  std::mt19937 random(11);
  for (int round = 0; round < 400; ++round) {
    std::string field;
    // Gives lengths from 15 to 80 bytes.
    const size_t length = 15 + random() % 66;
    while (field.size() < length) field += alphabet[random() % alphabet.size()];
    for (const char* utf8 : expressions) {
      const std::string expression = base::Ansi(utf8);
      // Even rounds leave occurrences to chance. Rounds 1, 5, 9 and so on plant the expression at
      // the very end, rounds 3, 7, 11 at a random place; the + 1 lets that place be the end too.
      // What earlier expressions planted stays in the field unless it is overwritten.
      if (round % 2 && expression.size() <= field.size())  // plant it, at the end on some rounds
        field.replace(round % 4 == 1 ? field.size() - expression.size() : random() % (field.size() - expression.size() + 1),
                      expression.size(), expression);
      for (bool matchCase : {false, true})
        for (bool wholeWords : {false, true}) {
          TSearchSettings settings = Settings("", matchCase, wholeWords);
          // The expression is in the code page already, so it is written directly; passing it
          // through Settings would convert it a second time.
          store::SetSlotText(settings.Text, TSearchSettings::TextSize, expression);
          // ASSERT ends the test at the first difference; 400 rounds, 18 expressions and 4 option
          // pairs make 28800 comparisons.
          ASSERT_EQ(match::MatchField(TSearchQuery::From(settings), field),
                    PlainVerdict(expression, field, matchCase, wholeWords))
              << "'" << base::AnsiToUtf8(expression) << "' in '" << base::AnsiToUtf8(field) << "' case " << matchCase
              << " words " << wholeWords;
        }
    }
  }
}

// A record's slot of 81 bytes: the text, its NUL, and old bytes behind it
// that hold the expression.
std::string Slot(const std::string& text) {
  // For a text of 76 bytes the NUL is byte 76 and the first "Wort" fills bytes 77 to 80, so it
  // just fits. A longer text would cut it, and a matcher reading past the NUL could go unnoticed.
  std::string slot = text + '\0' + "Wort Wort";
  slot.resize(81, 'W');
  return slot;
}

using TFormRow = std::tuple<bool, bool>;  // match case, whole words

class MatchFieldForm : public ::testing::TestWithParam<TFormRow> {};

std::string FormRowName(const ::testing::TestParamInfo<TFormRow>& row) {
  return std::string(std::get<0>(row.param) ? "MatchCase" : "AnyCase") +
         (std::get<1>(row.param) ? "_WholeWords" : "_AnyPart");
}

// The NUL ends the field wherever it stands, and bounds a word there.
TEST_P(MatchFieldForm, TheFirstNulEndsTheField) {
  const auto [matchCase, wholeWords] = GetParam();
  const TSearchQuery query = TSearchQuery::From(Settings("Wort", matchCase, wholeWords));
  // 76 is the longest text that leaves a whole "Wort" behind the NUL, see Slot.
  for (size_t length = 0; length <= 76; ++length) {
    EXPECT_EQ(match::MatchField(query, Slot(std::string(length, 'x'))), TFieldVerdict::Absent) << length;
    if (length < 5) continue;
    // The five bytes of "xWort" or " Wort" follow, so the text is exactly length bytes long and
    // the expression ends right at the NUL.
    const std::string before(length - 5, 'x');
    EXPECT_EQ(match::MatchField(query, Slot(before + "xWort")),
              wholeWords ? TFieldVerdict::NoMatch : TFieldVerdict::Match)
        << length;
    EXPECT_EQ(match::MatchField(query, Slot(before + " Wort")), TFieldVerdict::Match) << length;
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, MatchFieldForm, ::testing::Combine(::testing::Bool(), ::testing::Bool()), FormRowName);

TEST(MatchesFields, FieldsAreAskedUntilOneMatches) {
  TSearchSettings settings = Settings("art", false, true);
  const TSearchQuery query = TSearchQuery::From(settings);
  const std::vector<std::string> fields = {"Karte", "Bart", "", "art", "art", ""};
  std::vector<int> asked;
  // The callback gets field numbers from 1. The views it returns point into fields, which outlives
  // the call.
  const bool matches = match::MatchesFields(query, [&](int k) {
    asked.push_back(k);
    return std::string_view(fields[k - 1]);
  });
  EXPECT_TRUE(matches);
  // "Karte" and "Bart" hold the expression only inside a word and field 3 is empty, so the search
  // goes on; field 4 matches and field 5, which would match too, is not asked.
  EXPECT_EQ(asked, (std::vector<int>{1, 2, 3, 4}));
}

TEST(MatchesFields, OnlyChosenFieldsAreAskedInAscendingOrder) {
  TSearchSettings settings = Settings("art", false, true);
  for (uint16_t& field : settings.Fields) field = 0;
  // Index 4 chooses field 5 and index 1 field 2. They are set in falling order, yet asked in
  // rising order.
  settings.Fields[4] = 1;
  settings.Fields[1] = 1;
  const TSearchQuery query = TSearchQuery::From(settings);
  // Fields 1 and 3 would match but are not chosen, so asking them would show in the list and end
  // the search too early.
  const std::vector<std::string> fields = {"art", "nichts", "art", "", "die Art", ""};
  std::vector<int> asked;
  EXPECT_TRUE(match::MatchesFields(query, [&](int k) {
    asked.push_back(k);
    return std::string_view(fields[k - 1]);
  }));
  EXPECT_EQ(asked, (std::vector<int>{2, 5}));
}

}  // namespace
