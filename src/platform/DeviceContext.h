#pragma once
// Device contexts: drawing into a window's client area (TWindow::GetDC, the
// paint hook) or into a bitmap. Pixel-exact, without antialiasing.
//
// Coordinates, sizes and pens are logical pixels, a bitmap's own pixels. On
// a display of another scale a window's drawing is its scale-1 picture
// enlarged: every logical pixel covers the device pixels between its edges,
// pictures keep their pixels whole, and text is drawn at the display's size
// in the cell that it has at scale 1.
//
// Every context starts with the black pen, the white brush, the system font,
// black text on an opaque white background and left/top text alignment.
// Texts are ANSI (code page 1252); with OEM_FIXED_FONT selected they are OEM
// (code page 437) bytes.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/Bitmap.h"
#include "platform/Color.h"
#include "platform/Geometry.h"

struct TPen {
  int Width = 1;
  TColor Color{};
  bool Null = false;  // draws nothing
};

struct TBrush {
  TColor Color{255, 255, 255};
  bool Hollow = false;  // fills nothing
};

inline constexpr TPen BLACK_PEN{1, platform::RGB(0, 0, 0)};
inline constexpr TPen WHITE_PEN{1, platform::RGB(255, 255, 255)};
inline constexpr TPen NULL_PEN{1, platform::RGB(0, 0, 0), true};
inline constexpr TBrush WHITE_BRUSH{platform::RGB(255, 255, 255)};
inline constexpr TBrush BLACK_BRUSH{platform::RGB(0, 0, 0)};
inline constexpr TBrush HOLLOW_BRUSH{platform::RGB(0, 0, 0), true};

// SYSTEM_FONT: bold sans serif, 17 pixels line height (16 and the row that
// the dots of its capital umlauts need above), about 8 pixels average width.
// OEM_FIXED_FONT: monospaced, 15 pixels line height, 73 columns in less than
// 580 pixels. A font's height holds every glyph of its character set.
enum class TFont { System, OemFixed };
inline constexpr TFont SYSTEM_FONT = TFont::System;
inline constexpr TFont OEM_FIXED_FONT = TFont::OemFixed;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Text alignment: one horizontal and one vertical flag.
constexpr unsigned TA_LEFT = 0;
constexpr unsigned TA_RIGHT = 2;
constexpr unsigned TA_CENTER = 6;
constexpr unsigned TA_TOP = 0;
constexpr unsigned TA_BOTTOM = 8;
constexpr unsigned TA_BASELINE = 24;

// Raster operations of BitBlt.
constexpr uint32_t SRCCOPY = 0x00CC0020;    // destination = source
constexpr uint32_t SRCAND = 0x008800C6;     // destination AND source
constexpr uint32_t SRCPAINT = 0x00EE0086;   // destination OR source
constexpr uint32_t SRCINVERT = 0x00660046;  // destination XOR source

struct TTextMetric {
  int Height = 0;
  int Ascent = 0;
  int Descent = 0;
  int AveCharWidth = 0;
  int MaxCharWidth = 0;
};

struct TSurface;  // platform use only

class TDC {
 public:
  // Draws into the bitmap, which must outlive the context.
  explicit TDC(TBitmap& target);
  explicit TDC(std::shared_ptr<TSurface> surface);  // platform use only
  TDC(TDC&&) noexcept;
  TDC& operator=(TDC&&) noexcept;
  TDC(const TDC&) = delete;
  TDC& operator=(const TDC&) = delete;
  ~TDC();

  // Each returns the object selected before.
  TPen SelectObject(const TPen& pen);
  TBrush SelectObject(const TBrush& brush);
  TFont SelectObject(TFont font);

  TColor SetTextColor(TColor color);
  TColor SetBkColor(TColor color);
  int SetBkMode(int mode);               // OPAQUE or TRANSPARENT
  unsigned SetTextAlign(unsigned flags);  // TA_* flags

  // The current position for LineTo; returns the previous one.
  TPoint MoveTo(int x, int y);
  // A line from the current position to (x, y), the end point excluded, with
  // the selected pen centred on it; (x, y) becomes the current position.
  void LineTo(int x, int y);

  // Outline with the pen on x = left, x = right - 1, y = top, y = bottom - 1
  // (a pen of width w covers c - w/2 .. c - w/2 + w - 1 around each edge c);
  // the inside is filled with the brush first.
  void Rectangle(int left, int top, int right, int bottom);
  void FillRect(const TRect& rect, const TBrush& brush);
  void SetPixel(int x, int y, TColor color);
  uint32_t GetPixel(int x, int y) const;  // 0xRRGGBB; 0 outside

  // Copies the whole source at its own size to (x, y).
  void BitBlt(int x, int y, const TBitmap& source, uint32_t rop);
  void BitBlt(int x, int y, int width, int height, const TBitmap& source, int sourceX, int sourceY,
              uint32_t rop);

  // Text at (x, y) by the alignment; in OPAQUE mode its cell (extent x font
  // height) is filled with the background colour first.
  void TextOut(int x, int y, std::string_view text);
  // Like TextOut, with '\t' advancing to the next tab stop greater than the
  // current position, both relative to tabOrigin. No stops: every 8 average
  // character widths; one stop: every multiple of it; past the last of several
  // stops a tab counts as one blank. In OPAQUE mode the gaps are filled too.
  // The text is laid out from x and then moved by the alignment (TA_RIGHT:
  // it ends at x). Returns the extent of the drawn text.
  TSize TabbedTextOut(int x, int y, std::string_view text, std::span<const int> tabStops, int tabOrigin);
  TSize GetTextExtent(std::string_view text) const;
  TSize GetTabbedTextExtent(std::string_view text, std::span<const int> tabStops) const;
  TTextMetric GetTextMetrics() const;

  int Width() const;   // of the surface
  int Height() const;

 private:
  struct TState;
  std::shared_ptr<TSurface> Surface;
  std::unique_ptr<TState> State;
};
