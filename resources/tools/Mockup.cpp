// The top band of the main window, painted the way the program paints it:
// buttons copied, highlight frames, the title area with its bars and the title
// ANDed onto white.
#include "PixelCanvas.h"
#include "Pictures.h"

namespace {
// An outline in the manner of the window system: right and bottom excluded.
void WinRect(TPixelCanvas& c, int left, int top, int right, int bottom, TVga pen) {
  c.Frame(left, top, right - left, bottom - top, pen);
}

void Copy(TPixelCanvas& c, const QImage& picture, int x, int y) {
  for (int j = 0; j < picture.height(); ++j)
    for (int i = 0; i < picture.width(); ++i)
      c.Image().setPixel(x + i, y + j, picture.pixel(i, j));
}

void And(TPixelCanvas& c, const QImage& picture, int x, int y) {
  for (int j = 0; j < picture.height(); ++j)
    for (int i = 0; i < picture.width(); ++i)
      c.Image().setPixel(x + i, y + j, c.Image().pixel(x + i, y + j) & picture.pixel(i, j));
}
}  // namespace

QImage DrawMockup(int category) {
  TPixelCanvas c(640, 135, White);
  for (int k = 1; k <= 6; ++k) Copy(c, DrawButton(k), 104 * (k - 1) + 12, 12);
  const int k = category;
  WinRect(c, 104 * (k - 1) + 11, 11, 104 * k + 2, 72, Grey);
  WinRect(c, 104 * (k - 1) + 7, 7, 104 * k + 6, 76, Grey);
  WinRect(c, 104 * (k - 1) + 10, 10, 104 * k + 3, 73, Silver);
  WinRect(c, 104 * (k - 1) + 8, 8, 104 * k + 5, 75, Silver);
  WinRect(c, 104 * (k - 1) + 9, 9, 104 * k + 4, 74, White);
  WinRect(c, 104 * (k - 1) + 6, 6, 104 * k + 7, 77, Black);

  const QImage title = DrawTitle(category);
  c.Fill(160, 91, 465 - 160, 131 - 91, White);
  const int x0 = 312 - title.width() / 2, x1 = x0 + title.width();
  const TVga bars[4] = {Black, Grey, Silver, White};
  for (int j = 1; j <= 4; ++j) WinRect(c, x0 + j - 2, 121 + j, x1 + 3 - j, 130 - j, bars[j - 1]);
  And(c, title, x0, 93);
  return c.Image();
}
