// The pictures compiled into the program: present under their resource names,
// at the sizes the window's layout is built on, in the sixteen VGA colours.
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>

#include "support/RowName.h"

namespace {
// Checks the bitmaps and PNG pictures compiled into the program, both as raw file bytes and as
// decoded by Qt. Tables of cases name each picture and its expected size, and parameterised tests
// run once for each row. Buttons and titles share one helper that reads the BMP header and palette
// before it looks at the decoded pixels; titles get a further test of border and ink. Icons are
// judged by their alpha channel, and the busy cursor by the bounding box of its visible pixels.
// The order of this colour table matters: entry i is compared with palette entry i, and entry 15
// serves as white in the title tests.
const QRgb kVga[16] = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

struct TBitmapCase {
  const char* Name;
  int Width, Height;
};

const TBitmapCase kButtons[] = {{"btn-1", 93, 59}, {"btn-2", 93, 59}, {"btn-3", 93, 59},
                                {"btn-4", 93, 59}, {"btn-5", 93, 59}, {"btn-6", 93, 59}};
const TBitmapCase kTitles[] = {{"titel-1", 143, 35}, {"titel-2", 144, 27}, {"titel-3", 281, 35},
                               {"titel-4", 246, 35}, {"titel-5", 285, 35}, {"titel-6", 243, 35}};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; otherwise a failing row is shown as raw bytes.
void PrintTo(const TBitmapCase& c, std::ostream* out) { *out << c.Name; }

QString BitmapPath(const char* name) { return QStringLiteral(":/bitmaps/%1.bmp").arg(name); }

// Reads a little-endian number by starting at its last byte: 28 00 00 00 in hex gives 0x28, or 40.
// The quint8 cast keeps bytes from 0x80 up from being sign-extended into the higher bits. The
// caller must make sure that offset + size lies within the data.
unsigned Le(const QByteArray& bytes, int offset, int size) {
  unsigned value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | quint8(bytes[offset + i]);
  return value;
}

// Alpha is forced to 255 before a pixel is inserted, so that two pixels of equal red, green and
// blue count as one colour.
QSet<QRgb> Colours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y) | 0xFF000000u);
  return colours;
}

// A failed ASSERT leaves only this helper, not the test that called it; code added after the call
// would still run.
void ExpectVgaBitmap(const TBitmapCase& c) {
  SCOPED_TRACE(c.Name);
  QFile file(BitmapPath(c.Name));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // 118 bytes are a 14-byte file header, a 40-byte info header and 16 palette entries of 4 bytes,
  // the least that the reads below need with such a header.
  ASSERT_GE(bytes.size(), 118);
  EXPECT_EQ(bytes.left(2), "BM");
  EXPECT_EQ(Le(bytes, 28, 2), 4u) << "bits per pixel";
  EXPECT_EQ(Le(bytes, 30, 4), 0u) << "compression";
  // The info header starts at byte 14 with its own length, so the palette follows at 14 + 40 = 54
  // for the usual one. Each entry is stored as blue, green, red and a spare byte, hence the
  // offsets 2, 1, 0 for qRgb.
  const unsigned paletteAt = 14 + Le(bytes, 14, 4);
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(qRgb(quint8(bytes[paletteAt + 4 * i + 2]), quint8(bytes[paletteAt + 4 * i + 1]),
                   quint8(bytes[paletteAt + 4 * i])),
              kVga[i])
        << "palette entry " << i;

  const QImage image(BitmapPath(c.Name));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.width(), c.Width);
  EXPECT_EQ(image.height(), c.Height);
  const QSet<QRgb> colours = Colours(image);
  EXPECT_LE(colours.size(), 16);
  // A picture of one or two colours would be a blank or a lost drawing.
  EXPECT_GE(colours.size(), 3);
}


// Two empty fixtures instead of one, because the titles run an extra test that the buttons would
// have to skip.
class ResourcesButton : public ::testing::TestWithParam<TBitmapCase> {};
class ResourcesTitle : public ::testing::TestWithParam<TBitmapCase> {};

// Path is the complete resource path, as the pictures lie in different folders; Name only labels
// the row.
struct TIconCase {
  const char* Name;
  const char* Path;
  int Size;
};

void PrintTo(const TIconCase& c, std::ostream* out) { *out << c.Name; }

const TIconCase kIcons[] = {
    {"Programm", ":/icons/Programm.png", 32},      {"Qz_icon", ":/icons/Qz_icon.png", 32},
    {"zettlbox_48", ":/icons/zettlbox-48.png", 48},   {"zettlbox_64", ":/icons/zettlbox-64.png", 64},
    {"zettlbox_128", ":/icons/zettlbox-128.png", 128}, {"BusyCursor", ":/cursors/Busy.png", 32}};

class ResourcesIcon : public ::testing::TestWithParam<TIconCase> {};
}  // namespace

TEST_P(ResourcesButton, IsASixteenColourBitmapOfItsSize) { ExpectVgaBitmap(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Category, ResourcesButton, ::testing::ValuesIn(kButtons), TRowName());

TEST_P(ResourcesTitle, IsASixteenColourBitmapOfItsSize) { ExpectVgaBitmap(GetParam()); }

// The title is ANDed onto white: its border must be white so that the area
// around the name stays as the window drew it.
TEST_P(ResourcesTitle, HasAWhiteBorderAndInkInside) {
  const TBitmapCase& c = GetParam();
  const QImage image(BitmapPath(c.Name));
  ASSERT_FALSE(image.isNull());
  const int w = image.width(), h = image.height();
  // Both loops include the corners, so a wrong corner pixel is reported twice.
  for (int x = 0; x < w; ++x) {
    EXPECT_EQ(image.pixel(x, 0) | 0xFF000000u, kVga[15]) << x << ",0";
    EXPECT_EQ(image.pixel(x, h - 1) | 0xFF000000u, kVga[15]) << x << "," << h - 1;
  }
  for (int y = 0; y < h; ++y) {
    EXPECT_EQ(image.pixel(0, y) | 0xFF000000u, kVga[15]) << "0," << y;
    EXPECT_EQ(image.pixel(w - 1, y) | 0xFF000000u, kVga[15]) << w - 1 << "," << y;
  }
  int ink = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ink += (image.pixel(x, y) | 0xFF000000u) != kVga[15];
  // For a title of 143 by 35 the limit is 5005 / 10 = 500, so at least 501 pixels must differ from
  // white.
  EXPECT_GT(ink, w * h / 10) << "the name should cover a good part of the picture";
}

INSTANTIATE_TEST_SUITE_P(Category, ResourcesTitle, ::testing::ValuesIn(kTitles), TRowName());

TEST_P(ResourcesIcon, HasItsSizeAndATransparentSurrounding) {
  const TIconCase& icon = GetParam();
  const QImage image(QString::fromLatin1(icon.Path));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(icon.Size, icon.Size));
  EXPECT_TRUE(image.hasAlphaChannel());
  // Half-transparent edge pixels count in neither sum. A 32-pixel icon needs more than 1024 / 4 =
  // 256 fully opaque ones.
  int transparent = 0, opaque = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const int alpha = qAlpha(image.pixel(x, y));
      transparent += alpha == 0;
      opaque += alpha == 255;
    }
  EXPECT_GT(transparent, 0);
  EXPECT_GT(opaque, image.width() * image.height() / 4);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ResourcesIcon, ::testing::ValuesIn(kIcons), TRowName());

TEST(Resources, BusyCursorIsCentredOnItsHotSpot) {
  const QImage image(QStringLiteral(":/cursors/Busy.png"));
  ASSERT_FALSE(image.isNull());
  // The box starts inside out, so that the first visible pixel sets all four sides. If no pixel is
  // visible, right stays -1 and the ASSERT_GE below stops the test.
  int left = image.width(), right = -1, top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, left);
  // Dividing by 2.0 keeps the half: columns 0 to 31 have their centre at 15.5, which the tolerance
  // of 1 accepts.
  EXPECT_NEAR((left + right) / 2.0, 15, 1);
  EXPECT_NEAR((top + bottom) / 2.0, 15, 1);
  EXPECT_EQ(qAlpha(image.pixel(15, 15)), 255);
}
