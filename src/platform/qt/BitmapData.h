#pragma once
// Inside the platform layer only: the pixels of a TBitmap.

#include <QImage>

#include "platform/Bitmap.h"

struct TBitmap::TData {
  QImage Pixels;  // Format_RGB32, or null when empty
};

namespace platform {

// A bitmap holding a copy of image (converted to 32-bit RGB).
TBitmap BitmapFromImage(const QImage& image);

}  // namespace platform
