// Pixel semantics of drawing, read back from a window's backing image.
#include "platform/DeviceContext.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

#include "WindowTestSupport.h"
#include "support/RowName.h"

namespace {

// Colours as TBitmap::Pixel returns them, 0xRRGGBB with nothing above the red byte.
constexpr uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000;

// Gives each test a window whose painting it supplies as a function. Painted leads from that
// function through a real paint to the captured image; the window lives on until the test ends, so
// a test can paint it again or ask it for a device context afterwards.
class DeviceContextTest : public ::testing::Test {
 protected:
  // Paints once through the real deferred paint and returns the image.
  TBitmap Painted(std::function<void(TDC&)> painter) {
    // Set before the window is created, so that its first paint already runs this painter.
    Window.Painter = std::move(painter);
    EXPECT_TRUE(Window.Create());
    // Carries out the pending paint now; the capture on the next line would otherwise depend on
    // when messages are processed.
    Window.UpdateWindow();
    return Window.CaptureBackground();
  }
  // The columns of row y whose pixel is not of that colour.
  static std::vector<int> ColumnsNotOf(const TBitmap& image, int y, uint32_t color) {
    // The columns come out in ascending order, so front() is the leftmost and back() the rightmost
    // differing one. Both need a row that differs somewhere.
    std::vector<int> out;
    for (int x = 0; x < image.Width(); ++x)
      if (image.Pixel(x, y) != color) out.push_back(x);
    return out;
  }
  TTestWindow Window;
};

// Rectangle(10, 20, 30, 40) covers columns 10 to 29 and rows 20 to 39: the right and bottom
// coordinates name the first column and row outside it.
TEST_F(DeviceContextTest, OnePixelRectangleExcludesRightAndBottomEdges) {
  const TBitmap image = Painted([](TDC& dc) {
    dc.SelectObject(TBrush{platform::RGB(0, 0, 255)});
    dc.Rectangle(10, 20, 30, 40);
  });
  EXPECT_EQ(ColumnsNotOf(image, 20, kWhite).front(), 10);
  EXPECT_EQ(ColumnsNotOf(image, 20, kWhite).back(), 29);
  // Each edge is 20 black pixels long with both corners counted, as 30 - 10 and 40 - 20 give.
  for (int y : {20, 39}) EXPECT_EQ(image.CountPixels(10, y, 30, y + 1, platform::RGB(0, 0, 0)), 20) << y;
  for (int x : {10, 29}) EXPECT_EQ(image.CountPixels(x, 20, x + 1, 40, platform::RGB(0, 0, 0)), 20) << x;
  // Inside the one-pixel outline the brush fills columns 11 to 28 and rows 21 to 38, 18 each way.
  EXPECT_EQ(image.CountPixels(11, 21, 29, 39, platform::RGB(0, 0, 255)), 18 * 18);
  EXPECT_EQ(image.Pixel(30, 25), kWhite);
  EXPECT_EQ(image.Pixel(15, 40), kWhite);
}

// An even pen width cannot be centred exactly: of the 6 pixels, 3 lie before the outline's own
// pixel and 2 after it, so an edge at 9 covers 9 - 3 = 6 to 9 + 2 = 11.
TEST_F(DeviceContextTest, WidePenIsCentredOnTheOutline) {
  const TBitmap image = Painted([](TDC& dc) {
    dc.SelectObject(TPen{6, platform::RGB(255, 0, 0)});
    // Without a fill the inside stays white, so row 40 shows the two side edges and nothing
    // between them.
    dc.SelectObject(HOLLOW_BRUSH);
    dc.Rectangle(9, 9, 109, 71);
  });
  // Left edge x = 9 covers 6..11, right edge x = 108 covers 105..110.
  const std::vector<int> row = ColumnsNotOf(image, 40, kWhite);
  const std::vector<int> expected = {6, 7, 8, 9, 10, 11, 105, 106, 107, 108, 109, 110};
  EXPECT_EQ(row, expected);
  // Top edge y = 9 covers 6..11, bottom edge y = 70 covers 67..72.
  for (int y = 0; y < 80; ++y) {
    const bool edge = (y >= 6 && y <= 11) || (y >= 67 && y <= 72);
    // Column 50 lies well between the side edges, so only the top and bottom bands cross it.
    EXPECT_EQ(image.Pixel(50, y), edge ? kRed : kWhite) << y;
  }
}

// The category highlight: six 1-pixel frames around a picture, later erased
// by one 6-pixel white rectangle that must cover every one of them.
TEST_F(DeviceContextTest, SixPixelWhiteFrameErasesTheSixOnePixelFrames) {
  struct Frame {
    int L, T, R, B;
  };
  // Listed out of order, but together they fill a band without gaps: left edges at 6 to 11, right
  // edges at 105 to 110, top edges at 6 to 11 and bottom edges at 71 to 76.
  const Frame frames[] = {{11, 11, 106, 72}, {7, 7, 110, 76}, {10, 10, 107, 73},
                          {8, 8, 109, 75},   {9, 9, 108, 74}, {6, 6, 111, 77}};
  const TBitmap drawn = Painted([&](TDC& dc) {
    dc.SelectObject(HOLLOW_BRUSH);
    for (const Frame& f : frames) dc.Rectangle(f.L, f.T, f.R, f.B);
  });
  // Makes sure the frames are there at all, or the later count of zero would prove nothing. The
  // smallest is 95 by 61 pixels, an outline of 2 * (95 + 61) - 4 = 308, so six of them exceed 6 *
  // 300.
  EXPECT_GT(drawn.CountPixels(0, 0, 120, 90, platform::RGB(0, 0, 0)), 6 * 300);
  // Draws the frames again before the white one, so that a count of zero comes from the covering
  // and not from a fresh background.
  Window.Painter = [&](TDC& dc) {
    dc.SelectObject(HOLLOW_BRUSH);
    for (const Frame& f : frames) dc.Rectangle(f.L, f.T, f.R, f.B);
    dc.SelectObject(TPen{6, platform::RGB(255, 255, 255)});
    // The outline runs at 9 and 108 across and at 9 and 74 down. Six pixels wide, it covers 6 to
    // 11, 105 to 110 and, at the bottom, 71 to 76, which is exactly the band of the frames.
    dc.Rectangle(9, 9, 109, 75);
  };
  // A changed painter shows only after another paint: this asks for one and UpdateWindow carries
  // it out.
  Window.Invalidate();
  Window.UpdateWindow();
  EXPECT_EQ(Window.CaptureBackground().CountPixels(0, 0, 240, 160, platform::RGB(0, 0, 0)), 0);
}

// A line leaves out its end point, yet the current position moves there, so the next LineTo starts
// on the pixel the last one left undrawn.
TEST_F(DeviceContextTest, LineToLeavesOutTheEndPoint) {
  const TBitmap image = Painted([](TDC& dc) {
    dc.MoveTo(5, 5);
    dc.LineTo(15, 5);
    dc.LineTo(15, 12);
    dc.SelectObject(TPen{3, platform::RGB(255, 0, 0)});
    dc.MoveTo(30, 50);
    dc.LineTo(40, 50);
  });
  const std::vector<int> expected = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  EXPECT_EQ(ColumnsNotOf(image, 5, kWhite), expected);  // (15,5) drawn by the second line
  // The second line runs down from row 5 and stops before row 12, which gives rows 5 to 11, 7
  // pixels.
  EXPECT_EQ(image.CountPixels(15, 5, 16, 13, platform::RGB(0, 0, 0)), 7);
  EXPECT_EQ(image.Pixel(15, 12), kWhite);
  // A wide pen is centred across the line and reaches half its width past
  // the start and the excluded end.
  for (int y : {49, 50, 51}) EXPECT_EQ(ColumnsNotOf(image, y, kWhite).front(), 29) << y;
  // Without its end point the line covers 30 to 39; the three-pixel pen adds one pixel at either
  // end, hence 29 to 40.
  for (int y : {49, 50, 51}) EXPECT_EQ(ColumnsNotOf(image, y, kWhite).back(), 40) << y;
  EXPECT_EQ(image.Pixel(30, 48), kWhite);
  EXPECT_EQ(image.Pixel(30, 52), kWhite);
}

TEST_F(DeviceContextTest, BitBltCopiesOrAndsTheSource) {
  // The source holds white, a mixed colour and a black lower row: under SRCAND white keeps the
  // ground, black clears it, and the mixed pixel shows that the bits are combined channel by
  // channel.
  TBitmap source(2, 2, platform::RGB(0, 0, 0));
  source.SetPixel(0, 0, platform::RGB(255, 255, 255));
  source.SetPixel(1, 0, platform::RGB(0x0F, 0xF0, 0x3C));
  const TBitmap image = Painted([&](TDC& dc) {
    dc.FillRect({0, 0, 100, 100}, TBrush{platform::RGB(0xAA, 0x55, 0xFF)});
    dc.BitBlt(10, 10, source, SRCCOPY);
    dc.BitBlt(20, 10, source, SRCAND);
  });
  EXPECT_EQ(image.Pixel(10, 10), 0xFFFFFFu);
  EXPECT_EQ(image.Pixel(11, 10), 0x0FF03Cu);
  EXPECT_EQ(image.Pixel(10, 11), 0x000000u);
  EXPECT_EQ(image.Pixel(12, 10), 0xAA55FFu);  // only the bitmap's own size
  EXPECT_EQ(image.Pixel(20, 10), 0xAA55FFu);
  // 0x0FF03C & 0xAA55FF: 0x0F & 0xAA = 0x0A, 0xF0 & 0x55 = 0x50, 0x3C & 0xFF = 0x3C.
  EXPECT_EQ(image.Pixel(21, 10), 0x0A503Cu);
  EXPECT_EQ(image.Pixel(21, 11), 0x000000u);
}

// The red background makes the text's cell visible. The same word is drawn once in the default
// opaque mode and once transparent, far enough below for the two not to touch.
TEST_F(DeviceContextTest, OpaqueTextFillsItsCellTransparentTextDoesNot) {
  TSize extent;
  const TBitmap image = Painted([&](TDC& dc) {
    dc.SetBkColor(platform::RGB(255, 0, 0));
    extent = dc.GetTextExtent("Hallo");
    dc.TextOut(10, 10, "Hallo");
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(10, 60, "Hallo");
  });
  EXPECT_EQ(extent.Height, 17);  // 16 and the row above for the dots of capital umlauts
  EXPECT_GT(extent.Width, 30);
  EXPECT_EQ(image.Pixel(10, 10), kRed);
  EXPECT_EQ(image.Pixel(10 + extent.Width - 1, 10 + extent.Height - 1), kRed);
  // The fill ends exactly where GetTextExtent says: the first column and the first row beyond the
  // cell are white again.
  EXPECT_EQ(image.Pixel(10 + extent.Width, 10), kWhite);
  EXPECT_EQ(image.Pixel(10, 10 + extent.Height), kWhite);
  EXPECT_GT(image.CountPixels(10, 10, 10 + extent.Width, 26, platform::RGB(0, 0, 0)), 20);
  // The background colour is still red here; the mode alone keeps it from being painted.
  EXPECT_EQ(image.CountPixels(10, 60, 10 + extent.Width, 76, platform::RGB(255, 0, 0)), 0);
  EXPECT_GT(image.CountPixels(10, 60, 10 + extent.Width, 76, platform::RGB(0, 0, 0)), 20);
}

// Trailing blanks count as part of the text: the filled cell, not the last digit, ends at x. As x
// is the excluded edge, the last red column is 99.
TEST_F(DeviceContextTest, RightAlignedTextEndsAtX) {
  const TBitmap image = Painted([](TDC& dc) {
    dc.SetBkColor(platform::RGB(255, 0, 0));
    dc.SetTextAlign(TA_RIGHT | TA_TOP);
    dc.TextOut(100, 10, "  42    ");
  });
  const std::vector<int> row = ColumnsNotOf(image, 12, kWhite);
  ASSERT_FALSE(row.empty());
  EXPECT_EQ(row.back(), 99);
}

// Where the glyphs of a tabbed text start: the first dark column after from.
int FirstInkAfter(const TBitmap& image, int from, int top, int bottom) {
  // Column from is itself looked at, and only pure black counts as ink. When there is none, the -1
  // fails the caller's lower bound.
  for (int x = from; x < image.Width(); ++x)
    if (image.CountPixels(x, top, x + 1, bottom, platform::RGB(0, 0, 0)) > 0) return x;
  return -1;
}

// Stops are measured from the origin, not from where the text starts, and a tab goes to the first
// one beyond the current position. A single stop repeats: with 50 and origin 10, B starts at 60
// and C at 110. Seven W already reach past 30, so their tab goes on to 140.
TEST_F(DeviceContextTest, TabsAdvanceToTheNextStopBeyondThePosition) {
  struct Case {
    const char* Text;
    std::vector<int> Stops;
    int Origin;
    int X;
    int SecondPieceAt;  // absolute x of the text after the last tab
  };
  const std::vector<Case> cases = {
      {"\tB", {1, 60}, 10, 10, 11},          // the table's first column starts at origin + 1
      {"A\tB", {50}, 10, 10, 60},            // one stop: every multiple of it
      {"A\tB\tC", {50}, 10, 10, 110},
      {"WWWWWWW\tB", {30, 140}, 0, 0, 140},  // the first stop lies inside the text
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    TTestWindow window(300, 60);
    window.Painter = [&](TDC& dc) {
      dc.SetBkColor(platform::RGB(255, 0, 0));
      dc.TabbedTextOut(c.X, 20, c.Text, c.Stops, c.Origin);
    };
    EXPECT_TRUE(window.Create());
    window.UpdateWindow();
    const TBitmap image = window.CaptureBackground();
    // The search starts 6 pixels early so that text placed too far left is found and fails. The 3
    // pixels allowed to the right leave room for the blank margin of the glyph.
    const int ink = FirstInkAfter(image, c.SecondPieceAt - 6, 20, 36);
    EXPECT_GE(ink, c.SecondPieceAt) << k;
    EXPECT_LE(ink, c.SecondPieceAt + 3) << k;
    // The gap before the stop is filled with the background too.
    EXPECT_EQ(image.Pixel(c.SecondPieceAt - 1, 21), kRed) << k;
  }
}

TEST_F(DeviceContextTest, TabbedTextReturnsItsExtentAndHonoursRightAlignment) {
  TSize extent;
  const int stops[] = {40};
  const TBitmap image = Painted([&](TDC& dc) {
    dc.SetBkColor(platform::RGB(255, 0, 0));
    extent = dc.TabbedTextOut(10, 10, "A\tB", stops, 10);
    dc.SetTextAlign(TA_RIGHT);
    dc.TabbedTextOut(200, 40, "A\tB", stops, 0);
  });
  TDC probe = Window.GetDC();
  // B starts at the stop, 10 + 40 = 50, which is 40 from the text's start at 10; its own width
  // follows.
  EXPECT_EQ(extent.Width, 40 + probe.GetTextExtent("B").Width);
  EXPECT_EQ(ColumnsNotOf(image, 11, kWhite).back(), 10 + extent.Width - 1);
  // Right alignment applies to the whole tabbed text, gap included, so its last column is the one
  // before x = 200.
  EXPECT_EQ(ColumnsNotOf(image, 41, kWhite).back(), 199);
}

// A fixed-width font whose 73 characters fit into 590 pixels, and whose characters above 127 are
// read as code page 437.
TEST_F(DeviceContextTest, OemFontShowsCodePage437AndFits73Columns) {
  TSize line;
  TTextMetric metric;
  const TBitmap image = Painted([&](TDC& dc) {
    dc.SelectObject(OEM_FIXED_FONT);
    metric = dc.GetTextMetrics();
    line = dc.GetTextExtent(std::string(73, 'M'));
    dc.TextOut(0, 0, "\x84");  // ä in code page 437
  });
  EXPECT_LE(metric.Height, 15);
  EXPECT_LE(line.Width, 590);
  TDC dc = Window.GetDC();
  // The font selected in the painter belonged to that paint's device context, so this one needs it
  // selected again.
  dc.SelectObject(OEM_FIXED_FONT);
  // Equal widths show that the byte is measured as one character of the fixed pitch.
  EXPECT_EQ(dc.GetTextExtent("\x84").Width, dc.GetTextExtent("a").Width);
  EXPECT_GT(image.CountPixels(0, 0, 10, 15, platform::RGB(0, 0, 0)), 5);
}

TEST(BitmapTest, ResourcesAreFoundByTheirNames) {
  EXPECT_EQ(platform::LoadBitmap("btn-1").Width(), 93);
  EXPECT_EQ(platform::LoadBitmap("btn-1").Height(), 59);
  EXPECT_EQ(platform::LoadBitmap("titel-3").Width(), 281);
  EXPECT_FALSE(platform::LoadIcon("QZ_ICON").IsEmpty());
  // The two spellings differ only in letter case and must lead to an icon of the same width.
  EXPECT_EQ(platform::LoadIcon("QZ_ICON").Width(), platform::LoadIcon("Qz_icon").Width());
}

struct TSpelling {
  const char* Name;
  const char* Resource;
};

// GoogleTest finds this overload through the argument's namespace and prints the name in its
// messages instead of the struct's bytes.
void PrintTo(const TSpelling& c, std::ostream* out) { *out << c.Name; }

class BitmapIconName : public ::testing::TestWithParam<TSpelling> {};

// Compares each spelling with the icon loaded as "#Programm": letter case and the leading # must
// make no difference. Equal width and an equal centre pixel stand for the same picture.
TEST_P(BitmapIconName, IsFoundInAnyLetterCase) {
  const TBitmap program = platform::LoadIcon("#Programm");
  ASSERT_FALSE(program.IsEmpty());
  const char* name = GetParam().Resource;
  const TBitmap same = platform::LoadIcon(name);
  ASSERT_EQ(same.Width(), program.Width()) << name;
  EXPECT_EQ(same.Pixel(program.Width() / 2, program.Height() / 2),
            program.Pixel(program.Width() / 2, program.Height() / 2)) << name;
}

INSTANTIATE_TEST_SUITE_P(Spellings, BitmapIconName,
                         ::testing::Values(TSpelling{"SmallWithHash", "#programm"}, TSpelling{"Capitals", "PROGRAMM"},
                                           TSpelling{"WithoutHash", "Programm"}),
                         TRowName());

// Decodes the picture with Qt alone, past the platform's own loader, so that it can serve as an
// independent reference. The image is null if the resource is missing, which callers must check
// before reading pixels.
QImage PictureFile() {
  return QImage(QStringLiteral(":/bitmaps/btn-3.bmp")).convertToFormat(QImage::Format_RGB32);
}

// One raster operation: Ground fills the target beforehand, and Combine takes the source pixel
// first and the ground second and gives the colour expected after the copy.
struct TRopCase {
  const char* Name;
  uint32_t Rop;
  uint32_t Ground;
  uint32_t (*Combine)(uint32_t, uint32_t);
};

void PrintTo(const TRopCase& c, std::ostream* out) { *out << c.Name; }

const TRopCase kRops[] = {
    {"copy", SRCCOPY, 0x123456, [](uint32_t s, uint32_t) { return s; }},
    {"and", SRCAND, 0x5A5AA5, [](uint32_t s, uint32_t d) { return s & d; }},
    {"or", SRCPAINT, 0x5A5AA5, [](uint32_t s, uint32_t d) { return s | d; }},
    {"xor", SRCINVERT, 0x5A5AA5, [](uint32_t s, uint32_t d) { return s ^ d; }},
};

class BitmapRop : public ::testing::TestWithParam<TRopCase> {};

// A picture is kept with its colour table; copied and combined, it gives the
// pixels of its file decoded to 32 bits.
TEST_P(BitmapRop, PicturesPaintAsTheirFilesDecoded) {
  const TRopCase& c = GetParam();
  const QImage file = PictureFile();
  ASSERT_FALSE(file.isNull());
  const TBitmap picture = platform::LoadBitmap("btn-3");
  // Two pixels larger than the picture on every side, so that a copy reaching beyond its size
  // would hit the margin.
  TBitmap target(file.width() + 4, file.height() + 4,
                 platform::RGB(c.Ground >> 16, c.Ground >> 8 & 0xFF, c.Ground & 0xFF));
  {
    TDC dc(target);
    dc.BitBlt(2, 2, picture, c.Rop);
  }
  // Counts the mismatches, so that a wrong picture gives one failure and not one for each pixel.
  // It covers both the loaded picture itself and the result of the copy.
  int wrong = 0;
  for (int y = 0; y < file.height(); ++y)
    for (int x = 0; x < file.width(); ++x) {
      const uint32_t expected = c.Combine(file.pixel(x, y) & 0xFFFFFFu, c.Ground);
      wrong += picture.Pixel(x, y) != (file.pixel(x, y) & 0xFFFFFFu);
      wrong += target.Pixel(x + 2, y + 2) != expected;
    }
  EXPECT_EQ(wrong, 0) << c.Name;
  EXPECT_EQ(target.Pixel(1, 1), c.Ground) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Rops, BitmapRop, ::testing::ValuesIn(kRops), TRowName());

// Drawing into one bitmap of a picture leaves every other as it was.
TEST(BitmapTest, DrawingIntoOneCopyOfAPictureLeavesTheOthers) {
  const QImage file = PictureFile();
  ASSERT_FALSE(file.isNull());
  const TBitmap picture = platform::LoadBitmap("btn-3");
  TBitmap drawnInto = platform::LoadBitmap("btn-3");
  {
    TDC dc(drawnInto);
    dc.SetPixel(10, 10, platform::RGB(1, 2, 3));
  }
  // Writes past the device context as well: both ways of changing a bitmap must leave the other
  // copies alone.
  drawnInto.SetPixel(20, 20, platform::RGB(4, 5, 6));
  EXPECT_EQ(drawnInto.Pixel(10, 10), 0x010203u);
  EXPECT_EQ(drawnInto.Pixel(20, 20), 0x040506u);
  int changed = 0;
  // Loaded only after the drawing, so it would show the change if the drawing had reached a
  // picture kept by the loader.
  const TBitmap again = platform::LoadBitmap("btn-3");
  for (int y = 0; y < file.height(); ++y)
    for (int x = 0; x < file.width(); ++x) {
      changed += again.Pixel(x, y) != (file.pixel(x, y) & 0xFFFFFFu);
      changed += picture.Pixel(x, y) != (file.pixel(x, y) & 0xFFFFFFu);
      // Leaves out just (10, 10) and (20, 20), the two pixels drawn; elsewhere the copy must still
      // match.
      changed += (x != 10 || y != 10) && (x != 20 || y != 20) && drawnInto.Pixel(x, y) != picture.Pixel(x, y);
    }
  EXPECT_EQ(changed, 0);
}

TEST(BitmapTest, DrawingIntoABitmapAndMissingResources) {
  TBitmap bitmap(8, 4, platform::RGB(0, 0, 255));
  {
    TDC dc(bitmap);
    dc.Rectangle(0, 0, 8, 4);
  }
  EXPECT_EQ(bitmap.Pixel(0, 0), 0x000000u);
  // An unset pen and brush draw a black outline and a white filling, so the blue is gone here.
  EXPECT_EQ(bitmap.Pixel(3, 1), 0xFFFFFFu);
  // x = 8 is one past the last column; reading outside the bitmap gives 0.
  EXPECT_EQ(bitmap.Pixel(8, 0), 0u);
  // A missing resource gives an empty bitmap, which callers recognise by IsEmpty.
  EXPECT_TRUE(platform::LoadBitmap("no-such-picture").IsEmpty());
  EXPECT_TRUE(platform::LoadIcon("#no-such-icon").IsEmpty());
  TBitmap empty;
  TDC dc(empty);
  dc.Rectangle(0, 0, 5, 5);  // nothing to draw on, no crash
  // An empty bitmap has nothing to save, so false is the expected answer.
  EXPECT_FALSE(empty.SavePng("/tmp/never-written.png"));
}

struct TAlignedText {
  const char* Name;
  unsigned Align;
  bool Tabbed;      // through TabbedTextOut, else TextOut
  int WidthShare;   // the box starts this many halves of the text's width left of x
  bool FromBottom;  // the box ends at y
  bool FromBaseline;
};

// Takes the window and Painted from the fixture and the row from the parameter interface.
class TextAlignmentTest : public DeviceContextTest, public ::testing::WithParamInterface<TAlignedText> {};

// The background box of the text shows where the alignment put it.
TEST_P(TextAlignmentTest, PlacesTheTextsBoxAgainstThePoint) {
  const TAlignedText& row = GetParam();
  constexpr int x = 150, y = 60;
  TSize extent;
  TTextMetric metric;
  const TBitmap image = Painted([&](TDC& dc) {
    dc.SetBkColor(platform::RGB(255, 0, 0));
    dc.SetTextAlign(row.Align);
    extent = dc.GetTextExtent("MMMM");
    metric = dc.GetTextMetrics();
    // The text holds no tab and the stops are empty, so both functions must place the same box.
    if (row.Tabbed)
      dc.TabbedTextOut(x, y, "MMMM", {}, 0);
    else
      dc.TextOut(x, y, "MMMM");
  });
  // Starts beyond the last column and row, so any red pixel lowers the values; with no red at all
  // they stay there and both checks fail.
  int left = image.Width(), top = image.Height();
  for (int py = 0; py < image.Height(); ++py)
    for (int px = 0; px < image.Width(); ++px)
      if (image.Pixel(px, py) == kRed) {
        left = std::min(left, px);
        top = std::min(top, py);
      }
  // Multiplies before halving: a share of 2 gives the exact width even when it is odd, while a
  // share of 1 rounds down, 41 / 2 = 20.
  EXPECT_EQ(left, x - row.WidthShare * extent.Width / 2);
  // Against the bottom the box rises by the full height, against the baseline only by the ascent,
  // and otherwise y is its top row.
  EXPECT_EQ(top, row.FromBottom ? y - metric.Height : row.FromBaseline ? y - metric.Ascent : y);
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, TextAlignmentTest,
    ::testing::Values(TAlignedText{"LeftTop", TA_LEFT | TA_TOP, false, 0, false, false},
                      TAlignedText{"CenterTop", TA_CENTER | TA_TOP, false, 1, false, false},
                      TAlignedText{"RightBaseline", TA_RIGHT | TA_BASELINE, false, 2, false, true},
                      TAlignedText{"LeftBottom", TA_LEFT | TA_BOTTOM, false, 0, true, false},
                      TAlignedText{"TabbedCenterBaseline", TA_CENTER | TA_BASELINE, true, 1, false, true},
                      TAlignedText{"TabbedRightBottom", TA_RIGHT | TA_BOTTOM, true, 2, true, false}),
    TRowName());

}  // namespace
