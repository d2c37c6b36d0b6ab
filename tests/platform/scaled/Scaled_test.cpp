// A window on a display of another scale (QT_SCALE_FACTOR, set for each run
// of these tests) shows what it shows at scale 1, enlarged: the same drawing
// made on a bitmap, at scale 1, and enlarged pixel by pixel is what the
// window's device pixels hold, and text is drawn at the display's size.
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include "../WindowTestSupport.h"
#include "platform/Controls.h"
#include "platform/qt/QtBridge.h"

namespace {

constexpr TColor Red = platform::RGB(255, 0, 0), Blue = platform::RGB(0, 0, 255), Grey = platform::RGB(128, 128, 128),
                 White = platform::RGB(255, 255, 255);
constexpr int Width = 240, Height = 160;

// The window's scale, which must be the one these tests were run at.
qreal Scale(TWindow& window) {
  const qreal scale = platform::WidgetOf(&window)->devicePixelRatio();
  const char* asked = std::getenv("QT_SCALE_FACTOR");
  EXPECT_TRUE(asked != nullptr) << "run with QT_SCALE_FACTOR set";
  if (asked) {
    EXPECT_EQ(scale, std::atof(asked));
  }
  EXPECT_NE(scale, 1);
  return scale;
}

// The logical pixel whose device pixels hold device pixel d: edges lie at
// floor(c * scale + 0.5), as Qt's own fills put them.
int LogicalOf(int d, qreal scale) { return static_cast<int>(std::ceil((d + 0.5) / scale)) - 1; }

// Where the device picture differs from the logical one enlarged: the
// first differing pixel, or an empty text.
std::string EnlargedDiffers(const TBitmap& device, const TBitmap& logical, qreal scale) {
  for (int y = 0; y < device.Height(); ++y)
    for (int x = 0; x < device.Width(); ++x) {
      const uint32_t expected = logical.Pixel(LogicalOf(x, scale), LogicalOf(y, scale));
      if (device.Pixel(x, y) != expected)
        return "device pixel " + std::to_string(x) + "," + std::to_string(y) + " is " +
               std::to_string(device.Pixel(x, y)) + ", the enlarged picture has " + std::to_string(expected);
    }
  return {};
}

struct TDrawing {
  const char* Name;
  std::function<void(TDC&)> Draw;
};

void PrintTo(const TDrawing& drawing, std::ostream* out) { *out << drawing.Name; }

void DrawShapes(TDC& dc) {
  dc.FillRect({3, 3, 11, 9}, TBrush{Red});
  TPen thick{3, Blue};
  dc.SelectObject(thick);
  dc.SelectObject(HOLLOW_BRUSH);
  dc.Rectangle(20, 7, 61, 34);
  dc.SelectObject(TPen{1, Grey});
  dc.SelectObject(TBrush{Red});
  dc.Rectangle(70, 5, 77, 16);
  dc.MoveTo(5, 40);
  dc.LineTo(120, 40);
  dc.LineTo(120, 51);
  dc.MoveTo(130, 5);
  dc.LineTo(170, 31);  // diagonal
  for (int x = 180; x < 200; x += 3) dc.SetPixel(x, 10, Blue);
}

void DrawPictures(TDC& dc) {
  dc.BitBlt(1, 1, platform::LoadBitmap("btn-2"), SRCCOPY);
  dc.FillRect({100, 60, 200, 100}, TBrush{Red});
  dc.BitBlt(97, 63, platform::LoadBitmap("titel-1"), SRCAND);
  dc.BitBlt(120, 5, 40, 20, platform::LoadBitmap("btn-4"), 30, 10, SRCINVERT);
  dc.BitBlt(-20, 120, platform::LoadBitmap("btn-5"), SRCCOPY);  // cut at the left edge
}

const TDrawing kDrawings[] = {{"Shapes", DrawShapes}, {"Pictures", DrawPictures}};

class ScaledDrawingTest : public ::testing::TestWithParam<TDrawing> {};

TEST_P(ScaledDrawingTest, TheWindowShowsTheScale1PictureEnlarged) {
  TTestWindow window(Width, Height);
  window.Painter = GetParam().Draw;
  EXPECT_TRUE(window.Create());
  platform::ProcessPendingMessages();
  const qreal scale = Scale(window);
  TBitmap logical(Width, Height);
  TDC memory(logical);
  GetParam().Draw(memory);

  const TBitmap shown = window.CaptureClient();
  EXPECT_EQ(shown.Width(), static_cast<int>(std::floor(Width * scale + 0.5)));
  EXPECT_EQ(shown.Height(), static_cast<int>(std::floor(Height * scale + 0.5)));
  EXPECT_EQ(EnlargedDiffers(shown, logical, scale), "");
  EXPECT_EQ(window.GetDC().Width(), Width) << "contexts count logical pixels";
  for (int x : {0, 5, 11, 20, 100, 239}) EXPECT_EQ(window.GetDC().GetPixel(x, 7), logical.Pixel(x, 7)) << x;
}

INSTANTIATE_TEST_SUITE_P(Drawings, ScaledDrawingTest, ::testing::ValuesIn(kDrawings),
                         [](const auto& row) { return std::string(row.param.Name); });

// The rectangle holding every pixel of the bitmap other than the colour.
struct TInk {
  int Left = INT32_MAX, Top = INT32_MAX, Right = -1, Bottom = -1;
  int Colours = 0;  // other than background and ink
};

TInk InkOf(const TBitmap& bitmap, TColor background, TColor ink) {
  TInk found;
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) {
      const uint32_t pixel = bitmap.Pixel(x, y);
      if (pixel == background.Rgb()) continue;
      if (pixel != ink.Rgb()) ++found.Colours;
      found.Left = std::min(found.Left, x);
      found.Top = std::min(found.Top, y);
      found.Right = std::max(found.Right, x + 1);
      found.Bottom = std::max(found.Bottom, y + 1);
    }
  return found;
}

// The rows of the bitmap from top down.
TBitmap RowsFrom(const TBitmap& bitmap, int top) {
  TBitmap rows(bitmap.Width(), bitmap.Height() - top);
  for (int y = 0; y < rows.Height(); ++y)
    for (int x = 0; x < rows.Width(); ++x) {
      const uint32_t pixel = bitmap.Pixel(x, y + top);
      rows.SetPixel(x, y, platform::RGB(pixel >> 16, (pixel >> 8) & 0xFF, pixel & 0xFF));
    }
  return rows;
}

// Text is drawn at the display's size: sharp (the ink one colour, no
// smoothing), where the enlarged scale-1 text lies within a logical pixel,
// and opaque text fills exactly its enlarged cell, all its ink inside.
TEST(ScaledTextTest, TextIsDrawnSharpWhereTheEnlargedTextLies) {
  const std::string text = "Zettlbox \xC4pfel \xD6l gr\xFC\xDF";  // capital umlauts reach highest
  auto draw = [&](TDC& dc) {
    dc.SetBkColor(Blue);
    dc.SetTextColor(White);
    dc.TextOut(10, 10, text);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(Red);
    const int stops[] = {60};
    dc.TabbedTextOut(10, 60, "Thema\tAutor\tQuelle", stops, 10);
  };
  TTestWindow window(Width, Height);
  window.Painter = draw;
  EXPECT_TRUE(window.Create());
  platform::ProcessPendingMessages();
  const qreal scale = Scale(window);
  TBitmap logical(Width, Height);
  TDC memory(logical);
  draw(memory);
  const TSize cell = memory.GetTextExtent(text);
  const TBitmap shown = window.CaptureBackground();
  auto device = [scale](int c) { return static_cast<int>(std::floor(c * scale + 0.5)); };

  // The opaque cell: blue exactly over the enlarged cell, white text inside.
  int blue = 0;
  for (int y = 0; y < shown.Height(); ++y)
    for (int x = 0; x < shown.Width(); ++x) {
      const bool inCell =
          x >= device(10) && x < device(10 + cell.Width) && y >= device(10) && y < device(10 + cell.Height);
      const uint32_t pixel = shown.Pixel(x, y);
      if (!inCell && y < device(50)) {
        ASSERT_EQ(pixel, White.Rgb()) << "outside the cell at " << x << "," << y;
      } else if (inCell) {
        ASSERT_TRUE(pixel == Blue.Rgb() || pixel == White.Rgb()) << x << "," << y;
      }
      blue += pixel == Blue.Rgb();
    }
  EXPECT_GT(blue, 0);

  // The transparent line: red ink only, sharp, where the enlarged line lies.
  const TBitmap line = RowsFrom(shown, device(50)), logicalLine = RowsFrom(logical, 50);
  const TInk sharp = InkOf(line, White, Red), reference = InkOf(logicalLine, White, Red);
  ASSERT_GE(reference.Right, 0);
  EXPECT_EQ(sharp.Colours, 0) << "text is drawn without smoothing";
  const int tolerance = static_cast<int>(std::ceil(scale)) + 1;
  EXPECT_NEAR(sharp.Left, device(reference.Left), tolerance);
  EXPECT_NEAR(sharp.Right, device(reference.Right), tolerance);
  EXPECT_NEAR(sharp.Top, device(reference.Top), tolerance);
  EXPECT_NEAR(sharp.Bottom, device(reference.Bottom), tolerance);
  // Drawn at the display's size, not enlarged: a glyph's strokes are not
  // all made of whole logical pixels.
  EXPECT_NE(EnlargedDiffers(line, logicalLine, scale), "");
}

// What the program drew beneath a control comes back, at the display's
// pixels, when the control goes; drawing beneath it meanwhile is kept too.
TEST(ScaledCanvasTest, WhatLiesBeneathAControlComesBackEnlarged) {
  auto stripes = [](TDC& dc) {
    for (int x = 40; x < 100; x += 2) dc.FillRect({x, 40, x + 1, 70}, TBrush{Red});
  };
  TTestWindow window(Width, Height);
  window.Painter = stripes;
  EXPECT_TRUE(window.Create());
  platform::ProcessPendingMessages();
  auto* button = new TButton(&window, 7, "Knopf", 51, 45, 39, 21);
  platform::ProcessPendingMessages();
  window.GetDC().FillRect({61, 50, 62, 60}, TBrush{Blue});  // beneath the button
  button->Show(false);
  platform::ProcessPendingMessages();

  TBitmap logical(Width, Height);
  TDC memory(logical);
  stripes(memory);
  memory.FillRect({61, 50, 62, 60}, TBrush{Blue});
  EXPECT_EQ(EnlargedDiffers(window.CaptureClient(), logical, Scale(window)), "");
}

// A window that grows is painted whole at the new size, none of it left
// to the backing store's first contents.
TEST(ScaledCanvasTest, AGrownWindowIsPaintedWhole) {
  TTestWindow window(Width, Height, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  window.Painter = [](TDC& dc) {
    dc.FillRect({0, 0, dc.Width(), dc.Height()}, TBrush{Grey});
    dc.FillRect({5, 5, dc.Width() - 5, dc.Height() - 5}, TBrush{Red});
  };
  EXPECT_TRUE(window.Create());
  platform::ProcessPendingMessages();
  platform::WidgetOf(&window)->resize(Width + 77, Height + 31);
  platform::ProcessPendingMessages();
  const TSize size = window.ClientSize();
  ASSERT_EQ(size.Width, Width + 77);
  TBitmap logical(size.Width, size.Height);
  TDC memory(logical);
  window.Painter(memory);
  EXPECT_EQ(EnlargedDiffers(window.CaptureClient(), logical, Scale(window)), "");
}

}  // namespace
