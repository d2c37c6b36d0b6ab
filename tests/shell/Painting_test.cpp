#include <algorithm>

#include "platform/Bitmap.h"
#include "shell/MainWindowFixture.h"

namespace {

constexpr uint32_t Black = 0x000000, Grey = 0x808080, LightGrey = 0xC0C0C0, White = 0xFFFFFF;

// The six pixels from the outside in on the left edge of a picture's frame,
// or on its right edge from the inside out.
constexpr uint32_t Highlight[] = {Black, Grey, LightGrey, White, LightGrey, Grey};

std::vector<uint32_t> Row(const TBitmap& image, int x0, int y, int n) {
  std::vector<uint32_t> pixels;
  for (int x = x0; x < x0 + n; ++x) pixels.push_back(image.Pixel(x, y));
  return pixels;
}

std::vector<uint32_t> Column(const TBitmap& image, int x, int y0, int n) {
  std::vector<uint32_t> pixels;
  for (int y = y0; y < y0 + n; ++y) pixels.push_back(image.Pixel(x, y));
  return pixels;
}

const std::vector<uint32_t> Outside(std::begin(Highlight), std::end(Highlight));
const std::vector<uint32_t> Inside(std::rbegin(Highlight), std::rend(Highlight));

void ExpectHighlighted(const TBitmap& image, int c) {
  const int left = 104 * (c - 1);
  SCOPED_TRACE("category " + std::to_string(c));
  EXPECT_EQ(Row(image, left + 6, 40, 6), Outside);
  EXPECT_EQ(Row(image, left + 105, 40, 6), Inside);
  EXPECT_EQ(Column(image, left + 50, 6, 6), Outside);
  EXPECT_EQ(Column(image, left + 50, 71, 6), Inside);
}

// Neighbouring frames share their outermost column, so only the five inner
// pixels of each side are the picture's own.
void ExpectNotHighlighted(const TBitmap& image, int c) {
  const int left = 104 * (c - 1);
  SCOPED_TRACE("category " + std::to_string(c));
  const std::vector<uint32_t> white(5, White);
  EXPECT_EQ(Row(image, left + 7, 40, 5), white);
  EXPECT_EQ(Row(image, left + 105, 40, 5), white);
  EXPECT_EQ(Column(image, left + 50, 7, 5), white);
  EXPECT_EQ(Column(image, left + 50, 71, 5), white);
}

// Pixels of the area that differ from the bitmap placed at (x, y).
int Mismatches(const TBitmap& image, const TBitmap& picture, int x, int y, int rows) {
  int wrong = 0;
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < picture.Width(); ++col)
      if (image.Pixel(x + col, y + row) != picture.Pixel(col, row)) ++wrong;
  return wrong;
}

// The title picture centred on x = 312 at y = 93, its four bars below; the
// picture is ANDed onto the bars where it covers them.
void ExpectTitle(const TBitmap& image, int c) {
  SCOPED_TRACE("title " + std::to_string(c));
  const TBitmap title = platform::LoadBitmap("titel-" + std::to_string(c));
  ASSERT_FALSE(title.IsEmpty());
  const int x0 = 312 - title.Width() / 2, x1 = x0 + title.Width();
  auto under = [&](int x, int y, uint32_t bar) {
    const bool covered = x >= x0 && x < x1 && y >= 93 && y < 93 + title.Height();
    return covered ? bar & title.Pixel(x - x0, y - 93) : bar;
  };
  EXPECT_EQ(Mismatches(image, title, x0, 93, std::min(title.Height(), 122 - 93)), 0);
  const uint32_t fromLeft[] = {White, Black, Grey, LightGrey, White};
  for (int n = 0; n < 5; ++n) {
    EXPECT_EQ(image.Pixel(x0 - 2 + n, 125), under(x0 - 2 + n, 125, fromLeft[n])) << "left " << n;
    EXPECT_EQ(image.Pixel(x1 + 2 - n, 125), under(x1 + 2 - n, 125, fromLeft[n])) << "right " << n;
  }
  // Bottom to top in the middle: below the bars white, then black, grey,
  // light grey, white, light grey, grey, black.
  const uint32_t fromBottom[] = {White, Black, Grey, LightGrey, White, LightGrey, Grey, Black, White};
  for (int n = 0; n < 9; ++n) EXPECT_EQ(image.Pixel(312, 129 - n), under(312, 129 - n, fromBottom[n])) << n;
}

TEST_F(MainWindowTest, FirstPaintDrawsPicturesHighlightTitleAndFrames) {
  Start();
  const TBitmap image = Window->CaptureBackground();
  for (int c = 1; c <= 6; ++c) {
    const TBitmap picture = platform::LoadBitmap("btn-" + std::to_string(c));
    ASSERT_EQ(picture.Width(), 93);
    EXPECT_EQ(Mismatches(image, picture, 104 * (c - 1) + 12, 12, 59), 0) << "picture " << c;
  }
  ExpectHighlighted(image, 1);
  for (int c = 2; c <= 6; ++c) ExpectNotHighlighted(image, c);
  ExpectTitle(image, 1);

  // The position box: black frame, light grey inner line, grey and light grey shadow.
  EXPECT_EQ(Row(image, 11, 100, 3), (std::vector<uint32_t>{White, Black, LightGrey}));
  EXPECT_EQ(Row(image, 143, 100, 5), (std::vector<uint32_t>{LightGrey, Black, Grey, LightGrey, White}));
  EXPECT_EQ(Column(image, 50, 85, 3), (std::vector<uint32_t>{White, Black, LightGrey}));
  EXPECT_EQ(Column(image, 50, 128, 5), (std::vector<uint32_t>{LightGrey, Black, Grey, LightGrey, White}));
  EXPECT_EQ(image.Pixel(12, 130), White);  // the shadow starts one pixel in
  EXPECT_EQ(image.Pixel(145, 86), White);
  // The shadow of every edit field.
  for (int k = 1; k <= 6; ++k) {
    const int y = 145 + 36 * (k - 1);
    SCOPED_TRACE("edit " + std::to_string(k));
    EXPECT_EQ(Column(image, 300, y + 25, 3), (std::vector<uint32_t>{Grey, LightGrey, White}));
    EXPECT_EQ(Row(image, 525, y + 10, 3), (std::vector<uint32_t>{Grey, LightGrey, White}));
    EXPECT_EQ(image.Pixel(150, y + 25), White);
    EXPECT_EQ(image.Pixel(525, y), White);
  }
  EXPECT_TRUE(Window->Painted);
}

TEST_F(MainWindowTest, HighlightAndTitleMoveToTheNewCategory) {
  Start();
  Key(VK_F2);
  TBitmap image = Window->CaptureBackground();
  ExpectNotHighlighted(image, 1);
  ExpectHighlighted(image, 2);
  ExpectTitle(image, 2);
  // The wider title of category 3 replaces the narrower one without leftovers.
  Key(VK_F3);
  image = Window->CaptureBackground();
  ExpectNotHighlighted(image, 2);
  ExpectHighlighted(image, 3);
  ExpectTitle(image, 3);
  // Back to the narrower title: the bars of the wider one are cleared away.
  Key(VK_F1);
  image = Window->CaptureBackground();
  ExpectTitle(image, 1);
  const std::vector<uint32_t> white(60, White);
  for (int y : {122, 125, 128}) {
    EXPECT_EQ(Row(image, 165, y, 60), white) << y;
    EXPECT_EQ(Row(image, 400, y, 60), white) << y;
  }
}

TEST_F(MainWindowTest, RepaintDrawsTheSameImageAndKeepsTheRecord) {
  Start();
  Fill(3, 2);
  Key(VK_F4);  // nothing modified: no question
  Fill(3, 2);
  const TBitmap before = Window->CaptureBackground();
  Window->Invalidate();
  platform::ProcessPendingMessages();
  const TBitmap after = Window->CaptureBackground();
  ASSERT_EQ(after.Width(), before.Width());
  EXPECT_EQ(after.CountPixels(0, 0, after.Width(), after.Height(), platform::RGB(255, 255, 255)),
            before.CountPixels(0, 0, before.Width(), before.Height(), platform::RGB(255, 255, 255)));
  int changed = 0;
  for (int y = 0; y < before.Height(); ++y)
    for (int x = 0; x < before.Width(); ++x)
      if (before.Pixel(x, y) != after.Pixel(x, y)) ++changed;
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(Store().Count(FullSet), 3);
  EXPECT_EQ(EditText(1), Text(2, 1));
  EXPECT_EQ(Window->State.Category, 4);
}

}  // namespace
