#pragma once
// Pixel-exact drawing in the sixteen colours of the classic VGA palette, for
// pictures that must survive being stored as 4-bit bitmaps without any change.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <initializer_list>
#include <vector>

enum TVga : int {
  Black, Maroon, Green, Olive, Navy, Purple, Teal, Silver,
  Grey, Red, Lime, Yellow, Blue, Magenta, Cyan, White
};

QRgb VgaRgb(int index);
// The palette index of an exact palette colour, or -1.
int VgaIndex(QRgb rgb);

class TPixelCanvas {
 public:
  TPixelCanvas(int width, int height, TVga background);
  // A canvas that starts fully transparent, for icons and cursors.
  TPixelCanvas(int width, int height);

  int Width() const { return Picture.width(); }
  int Height() const { return Picture.height(); }
  const QImage& Image() const { return Picture; }
  QImage& Image() { return Picture; }

  void Dot(int x, int y, TVga c);
  void Erase(int x, int y);
  // Copies the opaque pixels of part to x, y.
  void Paste(const TPixelCanvas& part, int x, int y);
  void Fill(int x, int y, int w, int h, TVga c);
  void Frame(int x, int y, int w, int h, TVga c);
  void HLine(int x1, int x2, int y, TVga c);
  void VLine(int x, int y1, int y2, TVga c);
  void Line(int x1, int y1, int x2, int y2, TVga c);
  // Raised tile: white on the top and left edge, grey on the bottom and right.
  void Bevel(int x, int y, int w, int h, TVga light = White, TVga dark = Grey);
  void Polygon(std::initializer_list<QPoint> points, TVga c);
  void Polygon(const std::vector<QPoint>& points, TVga c);
  void Disc(int cx, int cy, int r, TVga c);
  void Ring(int cx, int cy, int r, TVga c);
  // Text without antialiasing: every pixel is either left or set to c.
  void Text(int x, int baseline, const QString& text, const QString& family, int pixelSize,
            bool bold, TVga c, int letterSpacing = 0);
  int TextWidth(const QString& text, const QString& family, int pixelSize, bool bold,
                int letterSpacing = 0) const;
  // Rings every area of colour inside with one pixel of colour outline.
  void Outline(TVga inside, TVga outline, QRect area);

 private:
  QImage Picture;
};
