/*
 * Draws shapes and text into a 32-bit image in the sixteen palette colours alone, so that each
 * opaque pixel drawn here can be turned back into a palette index. Apart from the constructors and
 * Erase, the drawing methods set their pixels through Dot, which drops whatever lies outside the
 * image; shapes may therefore run over the edge. Fonts are the one thing left to Qt: Text lets it
 * draw into a separate mask and copies only the shape from there.
 */
#include "PixelCanvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <cmath>

namespace {
constexpr QRgb kPalette[16] = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

// Text and TextWidth both take their font from here, so a measured width matches what is drawn.
QFont PixelFont(const QString& family, int pixelSize, bool bold, int letterSpacing) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
  if (letterSpacing) font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  return font;
}
}  // namespace

// Only the low four bits count: 16 gives Black again, and -1 gives White.
QRgb VgaRgb(int index) { return kPalette[index & 15]; }

// The alpha is forced to opaque before comparing, so a fully transparent pixel (0) is found as
// Black, index 0. Callers that must tell the two apart check the alpha first, as Paste and Outline
// do.
int VgaIndex(QRgb rgb) {
  for (int i = 0; i < 16; ++i)
    if (kPalette[i] == (rgb | 0xFF000000u)) return i;
  return -1;
}

TPixelCanvas::TPixelCanvas(int width, int height, TVga background)
    : Picture(width, height, QImage::Format_ARGB32) {
  Picture.fill(VgaRgb(background));
}

TPixelCanvas::TPixelCanvas(int width, int height)
    : Picture(width, height, QImage::Format_ARGB32) {
  Picture.fill(Qt::transparent);
}

void TPixelCanvas::Dot(int x, int y, TVga c) {
  if (x >= 0 && y >= 0 && x < Width() && y < Height()) Picture.setPixel(x, y, VgaRgb(c));
}

// The palette holds opaque colours only, so Dot cannot make a pixel transparent again; the raw
// value 0 does.
void TPixelCanvas::Erase(int x, int y) {
  if (x >= 0 && y >= 0 && x < Width() && y < Height()) Picture.setPixel(x, y, 0);
}

void TPixelCanvas::Paste(const TPixelCanvas& part, int x, int y) {
  for (int j = 0; j < part.Height(); ++j)
    for (int i = 0; i < part.Width(); ++i) {
      const QRgb rgb = part.Image().pixel(i, j);
      if (qAlpha(rgb) == 255) Dot(x + i, y + j, TVga(VgaIndex(rgb)));
    }
}

void TPixelCanvas::Fill(int x, int y, int w, int h, TVga c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Dot(i, j, c);
}

void TPixelCanvas::Frame(int x, int y, int w, int h, TVga c) {
  HLine(x, x + w - 1, y, c);
  HLine(x, x + w - 1, y + h - 1, c);
  VLine(x, y, y + h - 1, c);
  VLine(x + w - 1, y, y + h - 1, c);
}

void TPixelCanvas::HLine(int x1, int x2, int y, TVga c) {
  for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) Dot(x, y, c);
}

void TPixelCanvas::VLine(int x, int y1, int y2, TVga c) {
  for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) Dot(x, y, c);
}

void TPixelCanvas::Line(int x1, int y1, int x2, int y2, TVga c) {
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  // Bresenham's line in whole numbers; dy is kept negative so that one error term serves both
  // axes. From 0,0 to 3,1: dx = 3, dy = -1, err starts at 2, and the dots are 0,0 then 1,0 then
  // 2,1 then 3,1. Both end points are drawn.
  int err = dx + dy;
  for (;;) {
    Dot(x1, y1, c);
    if (x1 == x2 && y1 == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x1 += sx; }
    if (e2 <= dx) { err += dx; y1 += sy; }
  }
}

// The top right and bottom left corners, where light and dark meet, are left as they were.
void TPixelCanvas::Bevel(int x, int y, int w, int h, TVga light, TVga dark) {
  HLine(x, x + w - 2, y, light);
  VLine(x, y, y + h - 2, light);
  HLine(x + 1, x + w - 1, y + h - 1, dark);
  VLine(x + w - 1, y + 1, y + h - 1, dark);
}

void TPixelCanvas::Polygon(std::initializer_list<QPoint> points, TVga c) {
  Polygon(std::vector<QPoint>(points), c);
}

void TPixelCanvas::Polygon(const std::vector<QPoint>& points, TVga c) {
  // Scan conversion by pixel centres keeps the edges free of stray dots.
  int top = Height(), bottom = -1;
  for (const QPoint& p : points) { top = std::min(top, p.y()); bottom = std::max(bottom, p.y()); }
  const size_t n = points.size();
  for (int y = std::max(top, 0); y <= std::min(bottom, Height() - 1); ++y) {
    // Points have whole coordinates, so a row's centre never falls on one. Each edge is either
    // crossed or not, and level edges are skipped below before their height of 0 could be divided
    // by.
    const double cy = y + 0.5;
    std::vector<double> xs;
    for (size_t i = 0; i < n; ++i) {
      const QPoint a = points[i], b = points[(i + 1) % n];
      if ((a.y() <= cy) == (b.y() <= cy)) continue;
      xs.push_back(a.x() + (cy - a.y()) * (b.x() - a.x()) / double(b.y() - a.y()));
    }
    // Sorted crossings pair up as entry and exit. The square 0,0 to 4,4 has crossings 0 and 4 in
    // row 0 and fills x = 0..3; row 4 has none, so the right and bottom edges stay outside.
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = int(std::ceil(xs[i] - 0.5)); x + 0.5 <= xs[i + 1]; ++x) Dot(x, y, c);
  }
}

// The limit r * r + r stands for (r + 0.5) squared in whole numbers. For r = 2 it is 6: the point
// 2,1 (5) is inside, 2,2 (8) is not.
void TPixelCanvas::Disc(int cx, int cy, int r, TVga c) {
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x)
      if (x * x + y * y <= r * r + r) Dot(cx + x, cy + y, c);
}

void TPixelCanvas::Ring(int cx, int cy, int r, TVga c) {
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x) {
      const int d = x * x + y * y;
      // The lower bound is Disc's limit for r - 1, so a ring fits around the next smaller disc
      // without gap or overlap.
      if (d <= r * r + r && d > (r - 1) * (r - 1) + (r - 1)) Dot(cx + x, cy + y, c);
    }
}

void TPixelCanvas::Text(int x, int baseline, const QString& text, const QString& family,
                        int pixelSize, bool bold, TVga c, int letterSpacing) {
  QImage mask(Width(), Height(), QImage::Format_ARGB32);
  mask.fill(Qt::transparent);
  {
    // The painter's scope ends before the mask is read, so that painting is finished by then.
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(PixelFont(family, pixelSize, bold, letterSpacing));
    painter.setPen(Qt::black);
    painter.drawText(x, baseline, text);
  }
  for (int j = 0; j < Height(); ++j)
    for (int i = 0; i < Width(); ++i)
      if (qAlpha(mask.pixel(i, j)) >= 128) Dot(i, j, c);
}

int TPixelCanvas::TextWidth(const QString& text, const QString& family, int pixelSize, bool bold,
                            int letterSpacing) const {
  return QFontMetrics(PixelFont(family, pixelSize, bold, letterSpacing)).horizontalAdvance(text);
}

void TPixelCanvas::Outline(TVga inside, TVga outline, QRect area) {
  // Neighbours are judged on the picture as it was; otherwise, with both colours equal, fresh
  // outline dots would count as inside and the outline would spread. Diagonal neighbours do not
  // count, so a single dot gets four dots around it and no corners.
  const QImage before = Picture;
  auto is = [&](int x, int y) {
    return area.contains(x, y) && x >= 0 && y >= 0 && x < Width() && y < Height() &&
           qAlpha(before.pixel(x, y)) == 255 && VgaIndex(before.pixel(x, y)) == inside;
  };
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (!is(x, y) && (is(x - 1, y) || is(x + 1, y) || is(x, y - 1) || is(x, y + 1)))
        Dot(x, y, outline);
}
