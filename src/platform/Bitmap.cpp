/*
 * Holds a picture as a QImage behind TBitmap's data pointer and gives pixel reading, drawing,
 * counting, PNG saving and loading from the program's resources. An empty bitmap is a null QImage,
 * never a null data pointer, so the methods need no pointer check. Copies share pixels through Qt
 * until one of them is written. Resource pictures may stay in palette format, and Writable turns
 * them into RGB32 before the first drawing.
 */
#include "platform/Bitmap.h"

#include <QHash>
#include <QPainter>

#include <algorithm>

#include "platform/qt/BitmapData.h"
#include "platform/qt/QtBridge.h"

TBitmap::TBitmap() : Image(std::make_unique<TData>()) {}

TBitmap::TBitmap(int width, int height, TColor fill) : Image(std::make_unique<TData>()) {
  if (width <= 0 || height <= 0) return;
  Image->Pixels = QImage(width, height, QImage::Format_RGB32);
  Image->Pixels.fill(QColor(fill.R, fill.G, fill.B));
}

TBitmap::TBitmap(const TBitmap& other) : Image(std::make_unique<TData>(*other.Image)) {}

TBitmap& TBitmap::operator=(const TBitmap& other) {
  if (this != &other) *Image = *other.Image;
  return *this;
}

// The fresh data block goes to the source in the swap, so a moved-from bitmap is an empty one that
// can still be used.
TBitmap::TBitmap(TBitmap&& other) noexcept : Image(std::make_unique<TData>()) { std::swap(Image, other.Image); }

TBitmap& TBitmap::operator=(TBitmap&& other) noexcept {
  std::swap(Image, other.Image);
  return *this;
}

TBitmap::~TBitmap() = default;

bool TBitmap::IsEmpty() const { return Image->Pixels.isNull(); }
int TBitmap::Width() const { return Image->Pixels.width(); }
int TBitmap::Height() const { return Image->Pixels.height(); }

uint32_t TBitmap::Pixel(int x, int y) const {
  if (!Image->Pixels.valid(x, y)) return 0;
  // Qt keeps 0xFF in the top byte of an RGB32 pixel: 0xFFFF0000 becomes 0xFF0000, the form
  // CountPixels compares with.
  return Image->Pixels.pixel(x, y) & 0xFFFFFFu;
}

void TBitmap::SetPixel(int x, int y, TColor color) {
  if (!Image->Pixels.valid(x, y)) return;
  Image->Writable().setPixel(x, y, qRgb(color.R, color.G, color.B));
}

int TBitmap::CountPixels(int left, int top, int right, int bottom, TColor color) const {
  left = std::max(left, 0);
  top = std::max(top, 0);
  // Right and bottom are exclusive: on a 10 x 10 bitmap, (-5, 0, 3, 2) counts over x 0 to 2 and y
  // 0 to 1, six pixels. An empty bitmap gives 0.
  right = std::min(right, Width());
  bottom = std::min(bottom, Height());
  int count = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (Pixel(x, y) == color.Rgb()) ++count;
  return count;
}

bool TBitmap::SavePng(const std::string& path) const {
  if (IsEmpty()) return false;
  return Image->Pixels.save(QString::fromStdString(path), "PNG");
}

QImage& TBitmap::TData::Writable() {
  // In an indexed image setPixel takes a palette index, not a colour, so the format must change
  // before a colour is written.
  if (Pixels.format() == QImage::Format_Indexed8) Pixels = Pixels.convertToFormat(QImage::Format_RGB32);
  return Pixels;
}

namespace platform {

TBitmap BitmapFromImage(const QImage& image) {
  TBitmap bitmap;
  if (!image.isNull()) bitmap.Data().Pixels = image.convertToFormat(QImage::Format_RGB32);
  return bitmap;
}

}  // namespace platform

namespace {

QImage DecodeBitmapResource(const QString& wanted) {
  QImage image = platform::DecodeResource(QStringLiteral(":/bitmaps"), wanted, QStringLiteral(".bmp"), "BMP");
  // Palette pictures stay as they are, at one byte a pixel instead of four.
  if (image.isNull() || image.format() == QImage::Format_Indexed8) return image;
  return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

namespace platform {

// Every window loads the same few pictures: each is decoded once per process
// and then shared; drawing into a loaded bitmap copies its pixels first.
TBitmap LoadBitmap(std::string_view name) {
  static QHash<QString, QImage> decoded;
  const QString wanted = ToQString(name);
  auto found = decoded.constFind(wanted);
  // A name that yields no picture is stored too, as a null image, so it is not looked up again.
  if (found == decoded.constEnd()) found = decoded.insert(wanted, DecodeBitmapResource(wanted));
  TBitmap bitmap;
  bitmap.Data().Pixels = *found;
  return bitmap;
}

// Icons have transparent parts; as a bitmap they stand on the window's white.
TBitmap LoadIcon(std::string_view name) {
  const QImage icon = IconImage(name);
  if (icon.isNull()) return TBitmap();
  QImage flat(icon.size(), QImage::Format_RGB32);
  flat.fill(Qt::white);
  QPainter painter(&flat);
  painter.drawImage(0, 0, icon);
  painter.end();
  return BitmapFromImage(flat);
}

}  // namespace platform
