#include "store/TextHelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/RowName.h"

namespace {

TEST(TextHelpersTest, NumbersBlanksAndCase) {
  EXPECT_EQ(store::NumText(0), "0");
  EXPECT_EQ(store::NumText(500), "500");
  EXPECT_EQ(store::NumCString(65535), "65535");
  EXPECT_EQ(store::Blanks(3), "   ");
  EXPECT_EQ(store::Blanks(-1), "");
  EXPECT_EQ(store::Blanks(300).size(), 255u);
  EXPECT_EQ(store::CharRun(4, '\xC4'), "\xC4\xC4\xC4\xC4");
  EXPECT_EQ(store::CharRun(256, '=').size(), 255u);
  // Umlauts (ANSI ä = E4) and every non-letter stay as they are.
  EXPECT_EQ(store::UpperText("abz \xE4\xF6\xFC\xDF 1-x"), "ABZ \xE4\xF6\xFC\xDF 1-X");
  EXPECT_EQ(store::ToCString("Text"), "Text");
}

struct TNumberCase {
  const char* Name;
  const char* Text;
  uint32_t Magnitude;
  uint16_t Word;
  uint8_t Byte;
};

void PrintTo(const TNumberCase& c, std::ostream* out) { *out << c.Name; }

const TNumberCase kNumberCases[] = {
    {"Plain", "12", 12, 12, 12},
    {"LeadingBlanks", "   7", 7, 7, 7},
    {"LeadingTab", "\t7", 7, 7, 7},
    {"MinusDropped", "-12", 12, 12, 12},
    {"PlusAndFractionCut", "+3.99", 3, 3, 3},
    {"FractionWithExponent", "2.5e1", 25, 25, 25},
    {"NegativeExponentCapitalE", "25E-1", 2, 2, 2},
    {"FractionAlone", ".5", 0, 0, 0},
    {"TrailingDot", "5.", 5, 5, 5},
    {"ExponentBeyondAByte", "1e3", 1000, 1000, 232},
    {"BeyondAWord", "65536", 65536, 0, 0},
    {"WrapsAsWordAndByte", "70000", 70000, 4464, 112},
    {"WrapsAsByte", "300", 300, 300, 44},
    {"BeyondTheMagnitude", "4294967296", UINT32_MAX, 0, 0},
    {"HugeExponent", "1e30", UINT32_MAX, 0, 0},                // 10^30 is a multiple of 65536
    {"EnormousExponent", "1e999999999999", UINT32_MAX, 0, 0},  // no overflow however large
    {"EnormousNegativeExponent", "1e-999999999999", 0, 0, 0},
    {"LongDigitsWithNegativeExponent", "123456789012e-2", 1234567890, 722, 210},  // 1234567890 mod 65536 = 722
    {"Empty", "", 0, 0, 0},
    {"BlanksAlone", "   ", 0, 0, 0},
    {"TrailingBlank", "12 ", 0, 0, 0},  // nothing may follow
    {"Comma", "1,5", 0, 0, 0},
    {"Letters", "abc", 0, 0, 0},
    {"TrailingLetter", "12a", 0, 0, 0},
    {"MinusAlone", "-", 0, 0, 0},
    {"DotAlone", ".", 0, 0, 0},
    {"ExponentWithoutDigits", "1e", 0, 0, 0},
    {"ExponentSignWithoutDigits", "1e+", 0, 0, 0},
    {"TwoMinuses", "--1", 0, 0, 0},
    {"Hex", "0x10", 0, 0, 0},
};

class DialogNumber : public ::testing::TestWithParam<TNumberCase> {};

TEST_P(DialogNumber, DialogNumbersFollowOneReadingRule) {
  const TNumberCase& c = GetParam();
  SCOPED_TRACE(std::string("\"") + c.Text + "\"");
  EXPECT_EQ(store::ReadDialogNumber(c.Text), c.Magnitude);
  EXPECT_EQ(store::ReadDialogWord(c.Text), c.Word);
  EXPECT_EQ(store::ReadDialogByte(c.Text), c.Byte);
  EXPECT_EQ(store::CStringToNum(c.Text), c.Word);
}

INSTANTIATE_TEST_SUITE_P(TextHelpers, DialogNumber, ::testing::ValuesIn(kNumberCases), TRowName());

}  // namespace
