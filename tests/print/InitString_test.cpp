#include "print/InitString.h"

#include <gtest/gtest.h>

namespace {

TEST(InitString, ConvertsEveryTokenForm) {
  struct Case {
    const char* Typed;
    std::string Bytes;
  } cases[] = {
      {"", ""},
      {"ESC", "\x1B"},
      {"esc", "\x1B"},
      {"eSC", "\x1B"},
      {"ES", ""},
      {"E", ""},
      {"xESCy", "\x1B"},
      {"Esc#27", "\x1B\x1B"},
      {"Esc #27", "\x1B\x1B"},
      {"#0", std::string(1, '\0')},
      {"#9", "\t"},
      {"#255", "\xFF"},
      {"#256", std::string(1, '\0')},
      {"#300", ","},
      {"#1234", "{"},
      {"#", "#"},
      {"#x", "#"},
      {"##7", "#\x07"},
      {"'ESC'", "ESC"},
      {"\"it's\"", "it's"},
      {"'say \"hi\"'", "say \"hi\""},
      {"''", ""},
      {"'abc", ""},
      {"'abc #65", "A"},
      {"\"ab'c\" 'd", "ab'c"},
      {"a, b; 7 - 9", ""},
      {"Esc 'x1' #27 Esc 'x1' #27", "\x1B" "x1\x1B\x1B" "x1\x1B"},
  };
  for (const Case& c : cases) EXPECT_EQ(print::ConvertInitString(c.Typed), c.Bytes) << c.Typed;
}

TEST(InitString, WorkedExampleGivesItsSevenBytes) {
  const std::string bytes = print::ConvertInitString("Esc 'x1' #27\"M\" eSc#48");
  const unsigned char expected[] = {0x1B, 0x78, 0x31, 0x1B, 0x4D, 0x1B, 0x30};
  EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(expected), sizeof expected));
}

TEST(InitString, NeverGrowsBeyondItsCap) {
  const std::string quoted = "'" + std::string(300, 'a') + "'";
  EXPECT_EQ(print::ConvertInitString(quoted + quoted), std::string(MaxInitBytes, 'a'));
}

}  // namespace
