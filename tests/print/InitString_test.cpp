/*
 * Feeds typed printer init strings to print::ConvertInitString and compares the result with bytes
 * written out by hand. A table drives one parameterized test through the token forms: Esc in
 * small, capital or mixed letters, # with a number, and quoted text. Two further tests cover a
 * longer mixed string and the upper limit on the length.
 */
#include "print/InitString.h"

#include <gtest/gtest.h>

#include <string>

#include "support/RowName.h"

namespace {

struct TTokenCase {
  const char* Name;
  const char* Typed;
  // A std::string and not a char pointer, because the expected bytes can include a zero, as for
  // #0.
  std::string Bytes;
};

void PrintTo(const TTokenCase& c, std::ostream* out) { *out << c.Name; }

// A number takes at most three digits: #300 gives 300 - 256 = 44, the comma, while #1234 reads
// 123, the brace, and drops the 4. A quote without its partner yields nothing and reading goes on
// behind it, so 'abc #65 still gives A.
const TTokenCase kTokenCases[] = {
    {"Nothing", "", ""},
    {"Esc", "ESC", "\x1B"},
    {"EscInSmallLetters", "esc", "\x1B"},
    {"EscInMixedLetters", "eSC", "\x1B"},
    {"TwoLettersOfEsc", "ES", ""},
    {"OneLetterOfEsc", "E", ""},
    {"EscAmidLetters", "xESCy", "\x1B"},
    {"EscAndANumber", "Esc#27", "\x1B\x1B"},
    {"EscSpaceAndANumber", "Esc #27", "\x1B\x1B"},
    {"NumberZero", "#0", std::string(1, '\0')},
    {"NumberNine", "#9", "\t"},
    {"Number255", "#255", "\xFF"},
    {"Number256WrapsToZero", "#256", std::string(1, '\0')},
    {"Number300Wraps", "#300", ","},
    {"Number1234Wraps", "#1234", "{"},
    {"HashAlone", "#", "#"},
    {"HashAndALetter", "#x", "#"},
    {"TwoHashes", "##7", "#\x07"},
    {"QuotedEsc", "'ESC'", "ESC"},
    {"DoubleQuotesAroundAnApostrophe", "\"it's\"", "it's"},
    {"SingleQuotesAroundDoubleQuotes", "'say \"hi\"'", "say \"hi\""},
    {"EmptyQuotes", "''", ""},
    {"QuoteNeverClosed", "'abc", ""},
    {"QuoteNeverClosedBeforeANumber", "'abc #65", "A"},
    {"QuotesOfBothKinds", "\"ab'c\" 'd", "ab'c"},
    {"PlainSigns", "a, b; 7 - 9", ""},
    {"AWholeSequence", "Esc 'x1' #27 Esc 'x1' #27",
     "\x1B"
     "x1\x1B\x1B"
     "x1\x1B"},
};

class InitStringToken : public ::testing::TestWithParam<TTokenCase> {};

TEST_P(InitStringToken, ConvertsEveryTokenForm) {
  const TTokenCase& c = GetParam();
  EXPECT_EQ(print::ConvertInitString(c.Typed), c.Bytes) << c.Typed;
}

INSTANTIATE_TEST_SUITE_P(InitString, InitStringToken, ::testing::ValuesIn(kTokenCases), TRowName());

TEST(InitString, WorkedExampleGivesItsSevenBytes) {
  const std::string bytes = print::ConvertInitString("Esc 'x1' #27\"M\" eSc#48");
  const unsigned char expected[] = {0x1B, 0x78, 0x31, 0x1B, 0x4D, 0x1B, 0x30};
  EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(expected), sizeof expected));
}

TEST(InitString, NeverGrowsBeyondItsCap) {
  // The two quoted runs ask for 600 bytes; the result must break off at the cap rather than come
  // back empty.
  const std::string quoted = "'" + std::string(300, 'a') + "'";
  EXPECT_EQ(print::ConvertInitString(quoted + quoted), std::string(MaxInitBytes, 'a'));
}

}  // namespace
