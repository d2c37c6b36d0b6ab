// The six title pictures: the category's name, bold, with a shadow, on white.
// The program ANDs them onto a white area, so white is "no ink" and the outer
// rows and columns stay white.
#include "PixelCanvas.h"
#include "Pictures.h"

#include <QStringLiteral>

namespace {
struct TTitle {
  const char* Name;
  int Width, Height;
  TVga Ink;
};

const TTitle kTitles[6] = {
    {"Zeitungen", 143, 35, Navy},          {"Illustrierte", 144, 27, Red},
    {"Computer-Magazine", 281, 35, Teal},  {"Hobby & Freizeit", 246, 35, Green},
    {"sonst. Fachmagazine", 285, 35, Purple}, {"sonst. Literatur", 243, 35, Maroon}};

const QString kFamily = QStringLiteral("DejaVu Serif");
constexpr int kSpacing = 1;
constexpr int kShadow = 2;
constexpr int kBaseline = 20;

// One size for all six, the largest at which every name fits its picture.
int TitlePixelSize() {
  TPixelCanvas probe(1, 1, White);
  for (int size = 30; size > 8; --size) {
    bool fits = true;
    for (const TTitle& t : kTitles)
      fits = fits && probe.TextWidth(QString::fromUtf8(t.Name), kFamily, size, true, kSpacing) +
                             kShadow + 4 <= t.Width;
    if (fits) return size;
  }
  return 8;
}
}  // namespace

QImage DrawTitle(int category) {
  const TTitle& t = kTitles[category - 1];
  const QString name = QString::fromUtf8(t.Name);
  const int size = TitlePixelSize();
  TPixelCanvas c(t.Width, t.Height, White);
  const int x = (t.Width - c.TextWidth(name, kFamily, size, true, kSpacing) - kShadow) / 2;
  c.Text(x + kShadow, kBaseline + kShadow, name, kFamily, size, true, Grey, kSpacing);
  c.Text(x + 1, kBaseline + 1, name, kFamily, size, true, Black, kSpacing);
  c.Text(x, kBaseline, name, kFamily, size, true, t.Ink, kSpacing);
  return c.Image();
}
