#pragma once
// Inside the platform layer only: the pixels of a TBitmap.

#include <QImage>

#include "platform/Bitmap.h"

struct TBitmap::TData {
  // Format_RGB32; a picture of the resources keeps its colour table
  // (Format_Indexed8, a quarter of the bytes) until something draws into it.
  // Null when empty.
  QImage Pixels;
  // The pixels to draw into, in Format_RGB32 from then on.
  QImage& Writable();
};

namespace platform {

// A bitmap holding a copy of image (converted to 32-bit RGB).
TBitmap BitmapFromImage(const QImage& image);

}  // namespace platform
