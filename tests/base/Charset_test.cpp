/*
 * Checks the conversions between UTF-8, Unicode, the ANSI code page and the OEM code page.
 * Converting to ANSI is tested both in the form that substitutes and in the strict form that
 * refuses, and the single-byte mappings are run over whole ranges of codes besides the chosen
 * rows.
 */
#include "base/Charset.h"

#include <gtest/gtest.h>

#include "support/RowName.h"

TEST(Charset, Utf8ToAnsiAndBack) {
  EXPECT_EQ(base::Ansi("Datensätze"), std::string("Datens\xE4tze"));
  EXPECT_EQ(base::Ansi("€"), std::string("\x80"));
  // No ANSI form exists, so Ansi puts '?' here, while the strict conversion below returns nothing.
  EXPECT_EQ(base::Ansi("☺"), "?");
  // The literal is split because 'e' is a hex digit and would be read as part of the \xDF escape.
  EXPECT_EQ(base::AnsiToUtf8("Gr\xF6\xDF" "e \x80"), "Größe €");
  EXPECT_FALSE(base::Utf8ToAnsiStrict("a☺b").has_value());
  // A lead byte without its continuation byte is not valid UTF-8.
  EXPECT_FALSE(base::Utf8ToAnsiStrict("\xC3").has_value());
  EXPECT_EQ(base::Utf8ToAnsiStrict("Ärzte").value(), "\xC4rzte");
}

TEST(Charset, EveryAnsiByteSurvivesTheRoundTripThroughUnicode) {
  // This needs a different Unicode value for each byte; two bytes sharing one could not both come
  // back.
  for (int c = 0; c < 256; ++c) EXPECT_EQ(base::UnicodeToAnsi(base::AnsiToUnicode(static_cast<unsigned char>(c))), c);
}

namespace {

struct TOemCase {
  const char* Name;
  unsigned char Ansi;
  unsigned char Oem;
};

// gtest calls this to show the parameter; without it a failure would print the raw bytes of the
// struct.
void PrintTo(const TOemCase& c, std::ostream* out) { *out << c.Name; }

const TOemCase kOemCases[] = {
    {"SmallA_Umlaut", 0xE4, 0x84},  {"SmallO_Umlaut", 0xF6, 0x94},   {"SmallU_Umlaut", 0xFC, 0x81},
    {"CapitalA_Umlaut", 0xC4, 0x8E}, {"CapitalO_Umlaut", 0xD6, 0x99}, {"CapitalU_Umlaut", 0xDC, 0x9A},
    {"SharpS", 0xDF, 0xE1},         {"SmallE_Acute", 0xE9, 0x82},    {"CapitalA_Grave", 0xC0, 'A'},
    {"CapitalE_Grave", 0xC8, 'E'},  {"SmallO_Tilde", 0xF5, 'o'},     {"Euro", 0x80, 'E'},
    {"LeftGuillemet", 0xAB, 0xAE},  {"RightGuillemet", 0xBB, 0xAF},  {"NoBreakSpace", 0xA0, 0xFF},
    {"PlainLetter", 'a', 'a'},      {"Nul", 0x00, 0x00},
};

class CharsetAnsiToOem : public ::testing::TestWithParam<TOemCase> {};

}  // namespace

TEST_P(CharsetAnsiToOem, KeepsUmlautsAndFindsPlainForms) {
  const TOemCase& c = GetParam();
  EXPECT_EQ(base::AnsiCharToOem(c.Ansi), c.Oem) << int(c.Ansi);
}

INSTANTIATE_TEST_SUITE_P(Characters, CharsetAnsiToOem, ::testing::ValuesIn(kOemCases), TRowName());

TEST(Charset, AnsiToOemFindsAFormForEveryHighByte) {
  // 0 belongs to the Nul character alone; elsewhere it would end a C string early.
  for (int c = 0x80; c < 256; ++c) EXPECT_NE(base::AnsiCharToOem(static_cast<unsigned char>(c)), 0) << c;
}

TEST(Charset, OemToAnsiGivesRulesTheirPlainForms) {
  EXPECT_EQ(base::OemCharToAnsi(205), '=');
  EXPECT_EQ(base::OemCharToAnsi(196), '-');
  EXPECT_EQ(base::OemCharToAnsi(0x84), 0xE4);
  // An OEM byte comes back to itself exactly when its character exists in ANSI. 0x84 becomes 0xE4
  // and returns to 0x84; 205 becomes '=', which does not lead back to 205.
  for (int c = 0x80; c < 256; ++c)
    EXPECT_EQ(base::AnsiCharToOem(base::OemCharToAnsi(static_cast<unsigned char>(c))) == c,
              base::IsAnsiCharacter(base::OemToUnicode(static_cast<unsigned char>(c))))
        << c;
}
