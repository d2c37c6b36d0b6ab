#pragma once
// Bitmaps: the program's pictures from its resources, memory images to draw
// into, and what a window's client area looks like (TWindow::CaptureClient).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Color.h"

class TBitmap {
 public:
  TBitmap();  // empty: 0 x 0
  TBitmap(int width, int height, TColor fill = platform::RGB(255, 255, 255));
  TBitmap(const TBitmap& other);
  TBitmap& operator=(const TBitmap& other);
  TBitmap(TBitmap&&) noexcept;
  TBitmap& operator=(TBitmap&&) noexcept;
  ~TBitmap();

  bool IsEmpty() const;
  int Width() const;
  int Height() const;
  // 0xRRGGBB of the pixel; 0 outside the bitmap.
  uint32_t Pixel(int x, int y) const;
  // Ignored outside the bitmap.
  void SetPixel(int x, int y, TColor color);
  // How many pixels of the rectangle l..r-1, t..b-1 (clipped) have this colour.
  int CountPixels(int left, int top, int right, int bottom, TColor color) const;
  // Writes a PNG file; false when it cannot be written or the bitmap is empty.
  [[nodiscard]] bool SavePng(const std::string& path) const;

  struct TData;
  TData& Data() const { return *Image; }  // platform use only

 private:
  std::unique_ptr<TData> Image;
};

namespace platform {

// The bitmap resource "name" (for example "btn-1"); an empty bitmap when the
// resource does not exist.
TBitmap LoadBitmap(std::string_view name);

// The icon resource of that name. Case and a leading '#' are ignored, so
// "#Programm", "#programm" and "PROGRAMM" are the same icon, as are
// "Qz_icon" and "QZ_ICON". Empty when there is no such icon.
TBitmap LoadIcon(std::string_view name);

}  // namespace platform
