// The program's icon (a card box full of clippings), the second icon (scissors
// cutting out a clipping) and the busy cursor (an hourglass).
#include "PixelCanvas.h"
#include "Pictures.h"

#include <QPainter>

#include <cmath>

namespace {
// Where the icon's boxes go: pixels of an image or rectangles of an SVG file.
class TIconTarget {
 public:
  virtual ~TIconTarget() = default;
  virtual void Fill(const QRectF& box, QColor colour) = 0;
};

class TImageTarget : public TIconTarget {
 public:
  TImageTarget(QImage& image, double scale) : Painter(&image) {
    Painter.setRenderHint(QPainter::Antialiasing, std::fmod(scale, 1.0) != 0);
    Painter.scale(scale, scale);
  }
  void Fill(const QRectF& box, QColor colour) override { Painter.fillRect(box, colour); }

 private:
  QPainter Painter;
};

class TSvgTarget : public TIconTarget {
 public:
  void Fill(const QRectF& box, QColor colour) override {
    Body += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
                .arg(box.x())
                .arg(box.y())
                .arg(box.width())
                .arg(box.height())
                .arg(colour.name());
  }
  QString Body;
};

// Draws in a 32-unit square at any size; edges and lines stay whole pixels
// thick so that the small icon is crisp and the large ones are not clumsy.
class TUnitPainter {
 public:
  // scale: pixels per unit; line: the width of edges and lines, in units.
  TUnitPainter(TIconTarget& target, double scale, double line) : Target(target), Scale(scale), Line(line) {}
  double Px() const { return Line; }
  void Fill(double x, double y, double w, double h, TVga c) { Target.Fill(QRectF(x, y, w, h), QColor(VgaRgb(c))); }
  void Box(double x, double y, double w, double h, TVga fill, TVga edge = Black) {
    Fill(x, y, w, h, edge);
    Fill(x + Line, y + Line, w - 2 * Line, h - 2 * Line, fill);
  }
  // Lines of small print, one unit apart at 32 pixels, denser when larger.
  void Print(double x, double y, double w, double h, TVga ink, unsigned seed) {
    const double step = Scale >= 2 ? 1.5 : 2;
    unsigned state = seed;
    for (double yy = y; yy + Line <= y + h; yy += step) {
      state = state * 1103515245u + 12345u;
      const double cut = (state >> 16) % 4;
      Fill(x, yy, w - cut, Line, ink);
    }
  }

 private:
  TIconTarget& Target;
  double Scale;
  double Line;
};

void DrawProgramIcon(TUnitPainter& p) {
  const double t = p.Px();
  // The back wall of the box, seen over the front.
  p.Box(3, 11, 26, 6, Maroon);
  // Cards and clippings standing in the box, back to front.
  p.Box(17, 3, 12, 13, Yellow);
  p.Print(19, 6, 8, 8, Olive, 3);
  p.Box(7, 1, 15, 16, White);
  p.Fill(9, 3, 11, 2, Black);
  p.Fill(9, 6, 5, 4, Grey);
  p.Print(9, 11, 5, 5, Grey, 5);
  p.Print(15, 6, 5, 10, Grey, 7);
  p.Box(3, 6, 11, 11, Cyan);
  p.Box(3, 4, 5, 3, Red);
  p.Print(5, 9, 7, 6, Teal, 9);
  // The front of the box, with a label holder and a finger pull.
  p.Box(1, 15, 30, 15, Olive);
  p.Fill(1 + t, 15 + t, 30 - 2 * t, t, Yellow);
  p.Fill(1 + t, 15 + t, t, 15 - 2 * t, Yellow);
  p.Fill(1 + t, 30 - 2 * t, 30 - 2 * t, t, Maroon);
  p.Fill(31 - 2 * t, 15 + 2 * t, t, 15 - 3 * t, Maroon);
  p.Box(9, 18, 14, 7, Silver);
  p.Box(10, 19, 12, 5, White, Grey);
  p.Fill(12, 21, 8, t, Black);
  p.Fill(13, 26, 6, 2, Black);
  p.Fill(13 + t, 26 + t, 6 - 2 * t, 2 - t, Maroon);
}

}  // namespace

QImage DrawProgramIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  const double scale = size / 32.0;
  TImageTarget target(image, scale);
  TUnitPainter p(target, scale, std::max(1.0, std::round(size / 64.0)) / scale);
  DrawProgramIcon(p);
  return image;
}

// The same boxes as the 128-pixel icon, as rectangles of a 32-unit square.
QString ProgramIconSvg() {
  TSvgTarget target;
  TUnitPainter p(target, 4, 0.5);
  DrawProgramIcon(p);
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"128\" viewBox=\"0 0 32 32\">\n"
             "  <title>Zettlbox</title>\n") +
         target.Body + QStringLiteral("</svg>\n");
}

namespace {
// Open scissors pointing to the upper left: two blades crossing at the pivot,
// two rings to hold.
TPixelCanvas Scissors() {
  TPixelCanvas s(32, 32);
  const QRect all(0, 0, 32, 32);
  for (int d = 0; d < 3; ++d) {
    s.Line(2, 9 + d, 17, 17 + d, Silver);
    s.Line(9 + d, 2, 17 + d, 17, Silver);
  }
  s.Outline(Silver, Black, all);
  s.Line(3, 9, 17, 16, White);
  s.Line(10, 3, 17, 15, White);
  const QPoint rings[2] = {QPoint(25, 19), QPoint(19, 25)};
  for (const QPoint& ring : rings) {
    for (int d = 0; d < 2; ++d) s.Line(18 + d, 18, ring.x() + d, ring.y(), Red);
    s.Disc(ring.x(), ring.y(), 4, Red);
  }
  for (const QPoint& ring : rings)
    for (int y = -2; y <= 2; ++y)
      for (int x = -2; x <= 2; ++x)
        if (x * x + y * y <= 5) s.Erase(ring.x() + x, ring.y() + y);
  s.Outline(Red, Black, all);
  for (const QPoint& ring : rings) s.Dot(ring.x() - 3, ring.y() - 1, White);
  s.Fill(17, 17, 2, 2, Black);
  return s;
}
}  // namespace

QImage DrawClippingIcon() {
  TPixelCanvas c(32, 32);
  // The clipping, half cut out along its dashed line.
  c.Fill(10, 1, 21, 19, White);
  c.Frame(10, 1, 21, 19, Black);
  c.Fill(13, 3, 15, 2, Black);
  c.Fill(13, 7, 5, 5, Grey);
  for (int y = 7; y < 12; y += 2) c.HLine(19, 27, y, Grey);
  for (int y = 13; y < 17; y += 2) c.HLine(13, y == 15 ? 22 : 27, y, Grey);
  for (int x = 11; x < 30; x += 3) c.HLine(x, x + 1, 18, Red);
  c.Paste(Scissors(), 0, 0);
  return c.Image();
}

QImage DrawBusyCursor() {
  TPixelCanvas c(32, 32);
  // Frame bars at top and bottom, the glass between them.
  c.Fill(7, 3, 17, 3, Black);
  c.Fill(8, 4, 15, 1, Maroon);
  c.Fill(7, 25, 17, 3, Black);
  c.Fill(8, 26, 15, 1, Maroon);
  for (int y = 6; y <= 24; ++y) {
    const int half = std::max(1, std::abs(y - 15) * 6 / 9);
    c.HLine(15 - half, 15 + half, y, White);
    c.Dot(15 - half - 1, y, Black);
    c.Dot(15 + half + 1, y, Black);
  }
  // Sand: a little left above, a heap below, a thin stream between.
  for (int y = 10; y <= 13; ++y) {
    const int half = std::max(0, std::abs(y - 15) * 6 / 9 - 1);
    c.HLine(15 - half, 15 + half, y, Yellow);
  }
  c.VLine(15, 14, 21, Yellow);
  for (int y = 19; y <= 24; ++y) {
    const int half = std::min(std::abs(y - 15) * 6 / 9, (y - 18) * 2);
    c.HLine(15 - half, 15 + half, y, Yellow);
  }
  c.HLine(13, 17, 24, Olive);
  return c.Image();
}
