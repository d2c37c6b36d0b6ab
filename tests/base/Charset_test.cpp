#include "base/Charset.h"

#include <gtest/gtest.h>

TEST(Charset, Utf8ToAnsiAndBack) {
  EXPECT_EQ(base::Ansi("Datensätze"), std::string("Datens\xE4tze"));
  EXPECT_EQ(base::Ansi("€"), std::string("\x80"));
  EXPECT_EQ(base::Ansi("☺"), "?");
  EXPECT_EQ(base::AnsiToUtf8("Gr\xF6\xDF" "e \x80"), "Größe €");
  EXPECT_FALSE(base::Utf8ToAnsiStrict("a☺b").has_value());
  EXPECT_FALSE(base::Utf8ToAnsiStrict("\xC3").has_value());
  EXPECT_EQ(base::Utf8ToAnsiStrict("Ärzte").value(), "\xC4rzte");
}

TEST(Charset, EveryAnsiByteSurvivesTheRoundTripThroughUnicode) {
  for (int c = 0; c < 256; ++c) EXPECT_EQ(base::UnicodeToAnsi(base::AnsiToUnicode(static_cast<unsigned char>(c))), c);
}

TEST(Charset, AnsiToOemKeepsUmlautsAndFindsPlainForms) {
  struct Case { unsigned char ansi; unsigned char oem; } cases[] = {
      {0xE4, 0x84}, {0xF6, 0x94}, {0xFC, 0x81}, {0xC4, 0x8E}, {0xD6, 0x99}, {0xDC, 0x9A},
      {0xDF, 0xE1}, {0xE9, 0x82}, {0xC0, 'A'},  {0xC8, 'E'},  {0xF5, 'o'},  {0x80, 'E'},
      {0xAB, 0xAE}, {0xBB, 0xAF}, {0xA0, 0xFF}, {'a', 'a'},   {0x00, 0x00}};
  for (const Case& c : cases) EXPECT_EQ(base::AnsiCharToOem(c.ansi), c.oem) << int(c.ansi);
  for (int c = 0x80; c < 256; ++c) EXPECT_NE(base::AnsiCharToOem(static_cast<unsigned char>(c)), 0) << c;
}

TEST(Charset, OemToAnsiGivesRulesTheirPlainForms) {
  EXPECT_EQ(base::OemCharToAnsi(205), '=');
  EXPECT_EQ(base::OemCharToAnsi(196), '-');
  EXPECT_EQ(base::OemCharToAnsi(0x84), 0xE4);
  for (int c = 0x80; c < 256; ++c)
    EXPECT_EQ(base::AnsiCharToOem(base::OemCharToAnsi(static_cast<unsigned char>(c))) == c,
              base::IsAnsiCharacter(base::OemToUnicode(static_cast<unsigned char>(c))))
        << c;
}
