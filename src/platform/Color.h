#pragma once
// Colours and the system colours.

#include <cstdint>

struct TColor {
  uint8_t R = 0;
  uint8_t G = 0;
  uint8_t B = 0;

  // 0xRRGGBB, the form in which a captured image reports its pixels.
  constexpr uint32_t Rgb() const { return (uint32_t(R) << 16) | (uint32_t(G) << 8) | B; }
  friend constexpr bool operator==(const TColor&, const TColor&) = default;
};

// System colour indexes.
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;

namespace platform {

constexpr TColor RGB(uint8_t r, uint8_t g, uint8_t b) { return TColor{r, g, b}; }

// The classic desktop's fixed colours, so that drawings are the same on every
// machine: window white, text black, active caption navy blue. An unknown
// index gives black.
TColor GetSysColor(int index);

}  // namespace platform
