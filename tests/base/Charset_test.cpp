#include "base/Charset.h"

#include <gtest/gtest.h>

TEST(Charset, Utf8ToAnsiAndBack) {
  EXPECT_EQ(Ansi("Datensätze"), std::string("Datens\xE4tze"));
  EXPECT_EQ(Ansi("€"), std::string("\x80"));
  EXPECT_EQ(Ansi("☺"), "?");
  EXPECT_EQ(AnsiToUtf8("Gr\xF6\xDF" "e \x80"), "Größe €");
  EXPECT_FALSE(Utf8ToAnsiStrict("a☺b").has_value());
  EXPECT_FALSE(Utf8ToAnsiStrict("\xC3").has_value());
  EXPECT_EQ(Utf8ToAnsiStrict("Ärzte").value(), "\xC4rzte");
}

TEST(Charset, EveryAnsiByteSurvivesTheRoundTripThroughUnicode) {
  for (int c = 0; c < 256; ++c) EXPECT_EQ(UnicodeToAnsi(AnsiToUnicode(static_cast<unsigned char>(c))), c);
}

TEST(Charset, AnsiToOemKeepsUmlautsAndFindsPlainForms) {
  struct Case { unsigned char ansi; unsigned char oem; } cases[] = {
      {0xE4, 0x84}, {0xF6, 0x94}, {0xFC, 0x81}, {0xC4, 0x8E}, {0xD6, 0x99}, {0xDC, 0x9A},
      {0xDF, 0xE1}, {0xE9, 0x82}, {0xC0, 'A'},  {0xC8, 'E'},  {0xF5, 'o'},  {0x80, 'E'},
      {0xAB, 0xAE}, {0xBB, 0xAF}, {0xA0, 0xFF}, {'a', 'a'},   {0x00, 0x00}};
  for (const Case& c : cases) EXPECT_EQ(AnsiCharToOem(c.ansi), c.oem) << int(c.ansi);
  for (int c = 0x80; c < 256; ++c) EXPECT_NE(AnsiCharToOem(static_cast<unsigned char>(c)), 0) << c;
}

TEST(Charset, OemToAnsiGivesRulesTheirPlainForms) {
  EXPECT_EQ(OemCharToAnsi(205), '=');
  EXPECT_EQ(OemCharToAnsi(196), '-');
  EXPECT_EQ(OemCharToAnsi(0x84), 0xE4);
  for (int c = 0x80; c < 256; ++c) EXPECT_EQ(AnsiCharToOem(OemCharToAnsi(static_cast<unsigned char>(c))) == c,
                                             IsAnsiCharacter(OemToUnicode(static_cast<unsigned char>(c))))
                                       << c;
}
