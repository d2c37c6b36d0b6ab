// Text extents come from a table of character advances and pair kernings;
// they must be exactly what the font's own layout gives, for every text.
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"
#include "platform/qt/QtBridge.h"
#include "support/RowName.h"

namespace {

struct TFontCase {
  const char* Name;
  TFont Font;
  const QFont& (*QtFont)();
  QString (*Shown)(std::string_view);
};

QString AnsiShown(std::string_view text) { return platform::ToQString(text); }

void PrintTo(const TFontCase& c, std::ostream* out) { *out << c.Name; }

const TFontCase Fonts[] = {{"SystemFont", SYSTEM_FONT, platform::SystemFont, AnsiShown},
                           {"OemFixedFont", OEM_FIXED_FONT, platform::OemFixedFont, platform::OemToQString}};

// Words with the pairs a font kerns (AV, Wa, To, r.) and joins (ff, fi, fl),
// umlauts, and every byte of the code page.
std::vector<std::string> Texts() {
  std::vector<std::string> texts = {"",        "A",          "AVATAR",  "Wahl Tower", "To Yo LT",  "Schiff fährt",
                                    "Kaffee",  "offizielle", "Affe, f.", "r. P. Y.",   "\xC4rzte \xDF", "a\tb",
                                    "\xAD-x",  "\x80\x81\x9F", "x  y"};
  std::string all;
  for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
  texts.push_back(all);
  const std::string letters = "aAbBcfFiIlLoOrRtTvVwWyY .,-'\xE4\xC4\xF6\xDF\x84\x94";
  std::mt19937 random(5);
  for (int n = 0; n < 3000; ++n) {
    std::string text(1 + random() % 40, ' ');
    for (char& c : text) c = n % 3 == 0 ? static_cast<char>(random() % 256) : letters[random() % letters.size()];
    texts.push_back(text);
  }
  return texts;
}

class TextWidthFont : public ::testing::TestWithParam<TFontCase> {};

TEST_P(TextWidthFont, ExtentsAreWhatTheFontLaysOut) {
  const TFontCase& font = GetParam();
  const std::vector<std::string> texts = Texts();
  TBitmap scratch(1, 1);
  TDC dc(scratch);
  dc.SelectObject(font.Font);
  const QFontMetrics metrics(font.QtFont());
  // Twice: the kerning of each pair is measured the first time it comes.
  for (int pass = 0; pass < 2; ++pass)
    for (const std::string& text : texts)
      ASSERT_EQ(dc.GetTextExtent(text).Width, metrics.horizontalAdvance(font.Shown(text)))
          << "font " << static_cast<int>(font.Font) << " pass " << pass << " text of " << text.size();
}

INSTANTIATE_TEST_SUITE_P(Fonts, TextWidthFont, ::testing::ValuesIn(Fonts), TRowName());

}  // namespace
