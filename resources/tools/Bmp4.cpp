#include "Bmp4.h"

#include "PixelCanvas.h"

#include <QByteArray>
#include <QSaveFile>

// OFFSET SIZE DESCRIPTION
//      0    2 "BM"
//      2    4 file size
//      6    4 reserved, 0
//     10    4 offset of the pixels: 14 + 40 + 16 * 4 = 118
//     14    4 header size, 40
//     18    4 width
//     22    4 height, positive: rows stored bottom-up
//     26    2 planes, 1
//     28    2 bits per pixel, 4
//     30    4 compression, 0 (none)
//     34    4 size of the pixels
//     38    8 pixels per metre, x and y (96 dpi)
//     46    4 colours used, 16
//     50    4 important colours, 0
//     54   64 palette: 16 entries of blue, green, red, 0
//    118    . rows of two pixels a byte, high nibble first, padded to 4 bytes
namespace {
void PutLe(QByteArray& out, quint32 value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.append(char((value >> (8 * i)) & 0xFF));
}
}  // namespace

bool WriteBmp4(const QImage& picture, const QString& path, QString* error) {
  const int width = picture.width(), height = picture.height();
  const int rowBytes = ((width * 4 + 31) / 32) * 4;
  const quint32 pixelBytes = quint32(rowBytes) * height;
  const quint32 pixelOffset = 14 + 40 + 16 * 4;

  QByteArray out;
  out.append("BM");
  PutLe(out, pixelOffset + pixelBytes, 4);
  PutLe(out, 0, 4);
  PutLe(out, pixelOffset, 4);
  PutLe(out, 40, 4);
  PutLe(out, width, 4);
  PutLe(out, height, 4);
  PutLe(out, 1, 2);
  PutLe(out, 4, 2);
  PutLe(out, 0, 4);
  PutLe(out, pixelBytes, 4);
  PutLe(out, 3780, 4);
  PutLe(out, 3780, 4);
  PutLe(out, 16, 4);
  PutLe(out, 0, 4);
  for (int i = 0; i < 16; ++i) {
    const QRgb rgb = VgaRgb(i);
    out.append(char(qBlue(rgb))).append(char(qGreen(rgb))).append(char(qRed(rgb))).append('\0');
  }
  for (int y = height - 1; y >= 0; --y) {
    QByteArray row(rowBytes, '\0');
    for (int x = 0; x < width; ++x) {
      const int index = VgaIndex(picture.pixel(x, y));
      if (index < 0) {
        *error = QStringLiteral("%1: pixel %2,%3 is no palette colour").arg(path).arg(x).arg(y);
        return false;
      }
      row[x / 2] = char(row[x / 2] | (x % 2 ? index : index << 4));
    }
    out.append(row);
  }

  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
    *error = QStringLiteral("%1: %2").arg(path, file.errorString());
    return false;
  }
  return true;
}
