// The six category buttons: one kind of publication each, drawn pixel by pixel
// on a raised silver tile.
#include "PixelCanvas.h"
#include "Pictures.h"

#include <QStringLiteral>

#include <cmath>

namespace {
// DrawButton starts a canvas, lets Tile draw the raised border and picks one scene by category
// number. Each scene is a chain of helpers that share nothing but the canvas and paint over one
// another, so the order of calls is the depth: what is drawn later lies in front. Sheet and Cover
// supply the paper that the scenes build on, and PrintLines and SlopedPrint fill it with words of
// random length. The seeds are constants in the calls, so changing one changes the picture.
const QString kSerif = QStringLiteral("DejaVu Serif");
const QString kSans = QStringLiteral("DejaVu Sans");

// A fixed sequence so that every run draws the same "print".
class TDice {
 public:
  explicit TDice(unsigned seed) : State(seed) {}
  // Gives 0 to below - 1; below must not be 0. The state wraps as unsigned arithmetic does, and
  // the upper half is used because the low bits of such a generator repeat after a few steps.
  int Next(int below) {
    State = State * 1103515245u + 12345u;
    return int((State >> 16) % unsigned(below));
  }

 private:
  unsigned State;
};

// Lines of small print: words of a few pixels with one-pixel gaps, the last
// line of a paragraph shorter.
void PrintLines(TPixelCanvas& c, int x, int y, int w, int lines, int step, TVga ink,
                unsigned seed, int paragraph = 5) {
  // Seed 11 gives 54149 in the upper half on its first step; 54149 % 5 is 4, so the first word is
  // 6 pixels long.
  TDice dice(seed);
  for (int line = 0; line < lines; ++line) {
    const int yy = y + line * step;
    int end = x + w - 1;
    // A width of 14 gives w / 3 = 4, so the short line is 5 to 8 pixels long. With a paragraph
    // length other than 0, w must be at least 3, or Next would divide by 0. A paragraph of 0 keeps
    // all lines at full width.
    if (paragraph && line % paragraph == paragraph - 1) end = x + w / 3 + dice.Next(w / 3);
    for (int xx = x; xx <= end;) {
      const int word = 2 + dice.Next(5);
      // The last word is cut at the end of the line, so print stays inside its column.
      c.HLine(xx, std::min(xx + word - 1, end), yy, ink);
      xx += word + 1;
    }
  }
}

void Tile(TPixelCanvas& c) {
  c.Frame(0, 0, kButtonWidth, kButtonHeight, Black);
  c.Bevel(1, 1, kButtonWidth - 2, kButtonHeight - 2);
}

// A sheet with a black edge and a grey shadow to its lower right.
void Sheet(TPixelCanvas& c, int x, int y, int w, int h, TVga paper = White) {
  // The shadow comes first; the paper then covers all of it but two columns on the right and two
  // rows below.
  c.Fill(x + 2, y + 2, w, h, Grey);
  c.Fill(x, y, w, h, paper);
  c.Frame(x, y, w, h, Black);
}

// The paper's inner margins.
constexpr int kPaperLeft = 11, kPaperRight = 76;

void Masthead(TPixelCanvas& c) {
  const int l = kPaperLeft, r = kPaperRight;
  const QString name = QStringLiteral("Zeitung");
  // The boxes at the two ends take columns 11 to 19 and 68 to 76, which leaves 48 between them.
  // The name shrinks until it is at most 44 wide, so that two pixels stay free on each side when
  // it is centred on column 44.
  int nameSize = 13;
  while (c.TextWidth(name, kSerif, nameSize, true) > 44) --nameSize;
  c.Text(44 - c.TextWidth(name, kSerif, nameSize, true) / 2, 15, name, kSerif, nameSize, true, Black);
  c.Frame(l, 7, 9, 9, Grey);
  c.Disc(l + 4, 11, 2, Silver);
  c.Frame(r - 8, 7, 9, 9, Grey);
  c.HLine(r - 6, r - 2, 10, Grey);
  c.HLine(r - 6, r - 3, 12, Grey);
  c.HLine(l, r, 19, Black);
  for (int x = l; x <= r; x += 2) c.Dot(x, 20, Grey);
  c.HLine(l, r, 21, Black);
}

void Headline(TPixelCanvas& c) {
  // Five words and four gaps of two pixels take 53 columns, 11 to 63, inside the right margin.
  const int words[] = {9, 6, 12, 8, 10};
  int x = kPaperLeft;
  for (int word : words) {
    c.Fill(x, 23, word, 3, Black);
    x += word + 2;
  }
}

void StreetPhoto(TPixelCanvas& c) {
  const int l = kPaperLeft;
  c.Fill(l, 29, 31, 11, Silver);
  c.Fill(l, 36, 31, 4, Grey);
  c.Fill(l + 2, 31, 5, 8, Grey);
  c.Fill(l + 8, 33, 6, 6, Black);
  c.Fill(l + 16, 30, 4, 9, Grey);
  c.Fill(l + 21, 32, 7, 7, Black);
  // Lit windows go only into the two black houses.
  for (int wy = 34; wy < 38; wy += 2) {
    c.Dot(l + 10, wy, Silver);
    c.Dot(l + 12, wy, Silver);
    c.Dot(l + 23, wy, Silver);
    c.Dot(l + 26, wy, Silver);
  }
  // The frame comes last because the sky and the street are filled right up to the edge.
  c.Frame(l, 29, 31, 11, Black);
}

void Columns(TPixelCanvas& c) {
  const int l = kPaperLeft, r = kPaperRight;
  // The two short columns lie under the photo and start at row 42, the long ones beside it at row
  // 32; 3 and 8 lines at a step of 2 both end on row 46. Only the long ones reach a fifth line,
  // which is the short one.
  PrintLines(c, l, 42, 14, 3, 2, Grey, 11);
  PrintLines(c, l + 17, 42, 14, 3, 2, Grey, 12);
  c.HLine(l + 34, l + 46, 29, Black);
  c.HLine(l + 34, l + 43, 30, Black);
  PrintLines(c, l + 34, 32, 14, 8, 2, Grey, 13);
  c.HLine(l + 51, r, 29, Black);
  c.HLine(l + 51, r - 3, 30, Black);
  PrintLines(c, l + 51, 32, 15, 8, 2, Grey, 14);
  c.VLine(l + 32, 29, 47, Silver);
  c.VLine(l + 49, 29, 47, Silver);
}

void Newspaper(TPixelCanvas& c) {
  // The folded half underneath shows as a second edge.
  Sheet(c, 11, 7, 72, 46);
  Sheet(c, 8, 4, 72, 46);
  Masthead(c);
  Headline(c);
  StreetPhoto(c);
  Columns(c);
}

void Cover(TPixelCanvas& c, int x, int y, int w, int h, TVga band, TVga bandText,
           const QString& name) {
  Sheet(c, x, y, w, h);
  // The band fills rows y + 1 to y + 9 inside the frame, so pictures on a cover start at y + 10.
  // An empty name leaves the band free for a caller that writes its own title.
  c.Fill(x + 1, y + 1, w - 2, 9, band);
  if (!name.isEmpty()) {
    const int tw = c.TextWidth(name, kSans, 9, true, 1);
    c.Text(x + (w - tw) / 2 + 1, y + 9, name, kSans, 9, true, bandText, 1);
  }
}

void StarBurstCover(TPixelCanvas& c) {
  Cover(c, 5, 9, 30, 42, Blue, White, QString());
  c.Fill(6, 19, 28, 31, Magenta);
  c.Disc(15, 30, 6, Yellow);
  for (int k = 0; k < 8; ++k) {
    const double a = k * M_PI / 4;
    // The rays reach 9 pixels from the centre, past the disc's radius of 6, so their tips show. A
    // diagonal one ends 6 pixels across and 6 down, since 9 * cos 45° is 6.36.
    c.Line(15, 30, 15 + int(std::lround(9 * std::cos(a))), 30 + int(std::lround(9 * std::sin(a))),
           Yellow);
  }
  c.Fill(7, 44, 18, 2, White);
  c.Fill(7, 47, 12, 2, Yellow);
}

void FlowerCover(TPixelCanvas& c) {
  Cover(c, 57, 9, 30, 42, Green, White, QString());
  c.Fill(58, 19, 28, 31, Cyan);
  c.Fill(58, 38, 28, 12, Green);
  const int flowers[][3] = {{66, 33, Red}, {74, 29, Yellow}, {80, 35, Red}, {71, 39, Magenta}};
  for (const auto& f : flowers) {
    // The stem is drawn before the head, and shows only above row 38, where the ground of the same
    // green begins.
    c.VLine(f[0], f[1] + 2, 49, Green);
    c.Disc(f[0], f[1], 2, TVga(f[2]));
    c.Dot(f[0], f[1], Yellow);
  }
}

void Parasol(TPixelCanvas& c, int px, int py) {
  c.VLine(px, py - 6, py + 13, Black);
  for (int dy = -6; dy <= 0; ++dy)
    for (int dx = -9; dx <= 9; ++dx)
      if (dx * dx * 36 + dy * dy * 81 <= 36 * 81) {
        // The half circle is split into five panels, red at both ends. Straight up is 0.5 * 5 =
        // 2.5, panel 2, red. At the far left of the lowest row the angle gives 5, but the maroon
        // rim drawn afterwards covers that row.
        const int panel = int((std::atan2(-dy, dx) / M_PI) * 5);
        c.Dot(px + dx, py + dy, panel % 2 ? White : Red);
      }
  c.HLine(px - 9, px + 9, py, Maroon);
  c.Dot(px, py - 7, Black);
}

void BeachCover(TPixelCanvas& c) {
  const int x = 30, y = 4, w = 34, h = 50;
  Cover(c, x, y, w, h, Red, White, QStringLiteral("ILLU"));
  c.Fill(x + 1, y + 10, w - 2, 21, Cyan);
  c.Disc(x + 24, y + 17, 4, Yellow);
  // The sea overlaps the last rows of the sky and must follow it. The sand below ends at y + 48,
  // one row above the frame.
  c.Fill(x + 1, y + 27, w - 2, 6, Blue);
  for (int wx = x + 3; wx < x + w - 3; wx += 6) c.HLine(wx, wx + 2, y + 29, White);
  c.Fill(x + 1, y + 33, w - 2, h - 34, Yellow);
  Parasol(c, x + 10, y + 25);
  c.Fill(x + 3, y + 40, 20, 2, Red);
  c.Fill(x + 3, y + 43, 14, 2, Black);
  c.Fill(x + 3, y + 46, 24, 1, Maroon);
  c.Disc(x + 27, y + 42, 3, Magenta);
}

void Magazines(TPixelCanvas& c) {
  StarBurstCover(c);
  FlowerCover(c);
  // The beach cover overlaps the inner edges of both others, so it comes last.
  BeachCover(c);
}

void ComputerMagazine(TPixelCanvas& c) {
  Cover(c, 5, 6, 34, 46, Teal, White, QString());
  // The title stands at the left because the monitor, drawn later, hides the cover from column 27
  // on.
  c.Text(8, 14, QStringLiteral("PC"), kSans, 9, true, White, 1);
  PrintLines(c, 8, 19, 20, 4, 2, Grey, 21, 0);
  c.Fill(8, 28, 14, 10, Navy);
  c.Fill(10, 30, 10, 6, Blue);
}

void Monitor(TPixelCanvas& c) {
  const int mx = 27, my = 4, mw = 54, mh = 38;
  c.Fill(mx + 2, my + 2, mw, mh, Grey);
  c.Fill(mx, my, mw, mh, Silver);
  c.Frame(mx, my, mw, mh, Black);
  c.Bevel(mx + 1, my + 1, mw - 2, mh - 2);
  // Four rows of casing stay above the screen and seven below, where the power light sits.
  const int sx = mx + 5, sy = my + 4, sw = mw - 10, sh = mh - 11;
  c.Frame(sx - 1, sy - 1, sw + 2, sh + 2, Grey);
  c.Fill(sx, sy, sw, sh, Navy);
  c.Frame(sx, sy, sw, sh, Black);
  c.Fill(sx + 3, sy + 2, 22, 2, Cyan);
  c.Fill(sx + 3, sy + 4, 22, 10, Silver);
  c.Fill(sx + 5, sy + 6, 18, 7, White);
  PrintLines(c, sx + 6, sy + 7, 16, 3, 2, Grey, 31, 0);
  PrintLines(c, sx + 28, sy + 3, 13, 8, 2, Cyan, 32, 3);
  PrintLines(c, sx + 3, sy + 17, 22, 4, 2, Lime, 33, 3);
  c.Fill(sx + 30, sy + 22, 3, 2, Yellow);
  c.HLine(mx + mw - 6, mx + mw - 5, my + mh - 4, Lime);
  c.Fill(mx + 19, my + mh, 16, 3, Grey);
  c.HLine(mx + 19, mx + 34, my + mh, Black);
}

void Keyboard(TPixelCanvas& c) {
  c.Polygon({{20, 46}, {86, 46}, {89, 55}, {17, 55}}, Black);
  // The smaller silver shape leaves the black one visible as an edge.
  c.Polygon({{21, 47}, {85, 47}, {87, 54}, {19, 54}}, Silver);
  for (int row = 0; row < 3; ++row) {
    const int ky = 48 + row * 2;
    // Rows further back are inset more, so the keys follow the slanting sides.
    const int inset = 2 - row;
    for (int kx = 23 + inset; kx < 83 - inset; kx += 3) c.HLine(kx, kx + 1, ky, Grey);
  }
  c.HLine(40, 64, 54, Grey);
  c.HLine(18, 88, 55, Black);
}

void Computer(TPixelCanvas& c) {
  ComputerMagazine(c);
  Monitor(c);
  Keyboard(c);
}

void SailingCover(TPixelCanvas& c) {
  const int x = 6, y = 4, w = 40, h = 50;
  Cover(c, x, y, w, h, Green, Yellow, QStringLiteral("HOBBY"));
  c.Fill(x + 1, y + 10, w - 2, 24, Cyan);
  c.Disc(x + 31, y + 16, 4, Yellow);
  c.Fill(x + 1, y + 34, w - 2, h - 35, Blue);
  for (int row = 0; row < 4; ++row)
    for (int wx = x + 2 + (row % 2) * 3; wx < x + w - 3; wx += 7)
      c.HLine(wx, wx + 2, y + 37 + row * 3, row < 2 ? Cyan : White);
  c.VLine(x + 17, y + 12, y + 33, Black);
  c.Polygon({{x + 18, y + 12}, {x + 18, y + 31}, {x + 31, y + 31}}, White);
  c.Polygon({{x + 16, y + 16}, {x + 16, y + 31}, {x + 7, y + 31}}, White);
  // The hull spans the waterline at y + 34, so it is drawn after the sea.
  c.Polygon({{x + 5, y + 32}, {x + 33, y + 32}, {x + 29, y + 36}, {x + 9, y + 36}}, Red);
  c.HLine(x + 9, x + 29, y + 36, Maroon);
}

void Camera(TPixelCanvas& c) {
  const int cx = 42, cy = 22, cw = 44, ch = 28;
  c.Fill(cx + 2, cy + 2, cw, ch, Grey);
  c.Fill(cx + 11, cy - 5, 16, 6, Black);
  c.Fill(cx + 12, cy - 4, 14, 5, Silver);
  c.Fill(cx + 15, cy - 3, 8, 2, Grey);
  c.Fill(cx + 33, cy - 3, 6, 4, Black);
  c.Fill(cx + 34, cy - 2, 4, 2, Red);
  c.Fill(cx, cy, cw, ch, Black);
  c.Fill(cx + 1, cy + 1, cw - 2, 6, Silver);
  c.HLine(cx + 1, cx + cw - 2, cy + 1, White);
  c.Fill(cx + 1, cy + 8, cw - 2, ch - 9, Grey);
  for (int gy = cy + 9; gy < cy + ch - 1; gy += 2)
    for (int gx = cx + 2 + (gy / 2) % 2; gx < cx + cw - 2; gx += 2) c.Dot(gx, gy, Black);
  c.Fill(cx + 3, cy + 2, 6, 4, White);
  c.Frame(cx + 3, cy + 2, 6, 4, Grey);
  const int lx = cx + 22, ly = cy + 15;
  // The discs go from large to small, each leaving a ring of the one before; reversed, the largest
  // would hide the rest.
  c.Disc(lx, ly, 11, Black);
  c.Disc(lx, ly, 10, Silver);
  c.Ring(lx, ly, 10, White);
  c.Disc(lx, ly, 8, Grey);
  c.Disc(lx, ly, 7, Black);
  c.Disc(lx, ly, 5, Navy);
  c.Disc(lx, ly, 3, Blue);
  c.Dot(lx - 2, ly - 3, White);
  c.Dot(lx - 3, ly - 2, White);
  c.Dot(lx - 2, ly - 2, Cyan);
}

void Hobby(TPixelCanvas& c) {
  SailingCover(c);
  Camera(c);
}

void Gear(TPixelCanvas& c, int cx, int cy, int outer, int inner, int teeth) {
  std::vector<QPoint> rim;
  for (int t = 0; t < teeth * 4; ++t) {
    // Four points make a tooth: two on the outer radius, two on the inner. With 8 teeth they are
    // 11.25 degrees apart, and the half step puts the middle of a flank at angle 0.
    const double a = (t - 0.5) * M_PI / (2 * teeth);
    const int r = (t % 4 == 1 || t % 4 == 2) ? outer : inner;
    rim.push_back(QPoint(cx + int(std::lround(r * std::cos(a))),
                         cy + int(std::lround(r * std::sin(a)))));
  }
  c.Polygon(rim, Grey);
  // The rectangle is one pixel larger than the gear on every side, leaving room for the black
  // edge: an outer radius of 17 gives 37 pixels.
  c.Outline(Grey, Black, QRect(cx - outer - 1, cy - outer - 1, 2 * outer + 3, 2 * outer + 3));
  // Only the large gear gets a silver plate; the axle's colour is swapped accordingly so that it
  // stands out from what is around it.
  if (inner >= 10) {
    c.Disc(cx, cy, inner - 4, Silver);
    c.Ring(cx, cy, inner - 4, Black);
  }
  const int axle = inner >= 10 ? 3 : 2;
  c.Disc(cx, cy, axle, inner >= 10 ? Grey : Silver);
  c.Ring(cx, cy, axle, Black);
}

void ChartPage(TPixelCanvas& c) {
  const int x = 6, y = 4, w = 48, h = 50;
  Cover(c, x, y, w, h, Purple, White, QString());
  const QString name = QStringLiteral("TECHNIK");
  c.Text(x + (w - c.TextWidth(name, kSans, 8, true)) / 2, y + 8, name, kSans, 8, true, White);
  const int gx = x + 4, gy = y + 13, gw = 40, gh = 22;
  c.Fill(gx, gy, gw, gh, White);
  for (int i = gx; i < gx + gw; i += 5) c.VLine(i, gy, gy + gh - 1, Cyan);
  for (int j = gy; j < gy + gh; j += 5) c.HLine(gx, gx + gw - 1, j, Cyan);
  const int bars[] = {6, 10, 8, 14, 12, 17};
  // The bars stand on row gy + gh - 2, just above the axis, which is drawn after them.
  for (int i = 0; i < 6; ++i) c.Fill(gx + 2 + i * 6, gy + gh - 1 - bars[i], 4, bars[i], Blue);
  const int curve[][2] = {{0, 4}, {7, 9}, {14, 7}, {21, 13}, {28, 12}, {36, 19}};
  for (int i = 0; i + 1 < 6; ++i)
    c.Line(gx + 1 + curve[i][0], gy + gh - 2 - curve[i][1], gx + 1 + curve[i + 1][0],
           gy + gh - 2 - curve[i + 1][1], Red);
  c.VLine(gx, gy, gy + gh - 1, Black);
  c.HLine(gx, gx + gw - 1, gy + gh - 1, Black);
  PrintLines(c, gx, gy + gh + 3, 40, 4, 2, Grey, 51);
}

void TradeJournal(TPixelCanvas& c) {
  ChartPage(c);
  // The centres are 10 across and 24 down, so 26 apart: less than the outer radii together, 27, so
  // the teeth reach into each other's gaps.
  Gear(c, 79, 13, 10, 7, 8);
  Gear(c, 69, 37, 17, 13, 10);
}

// A book lying flat, its spine towards the viewer.
void LyingBook(TPixelCanvas& c, int x, int y, int w, int h, TVga cover, TVga band) {
  c.Fill(x, y, w, h, cover);
  c.Frame(x, y, w, h, Black);
  c.HLine(x + 1, x + w - 2, y + 1, cover == Navy || cover == Maroon ? Purple : Silver);
  c.VLine(x + 6, y + 1, y + h - 2, band);
  c.VLine(x + 8, y + 1, y + h - 2, band);
  c.VLine(x + w - 9, y + 1, y + h - 2, band);
  c.VLine(x + w - 7, y + 1, y + h - 2, band);
  c.HLine(x + 13, x + w - 14, y + h / 2, band);
}

// Lines of print that follow the slope of a page.
void SlopedPrint(TPixelCanvas& c, int from, int to, int y, int slopeOrigin, int slopeSign,
                 TDice& dice) {
  for (int xx = from; xx < to;) {
    const int word = 2 + dice.Next(4);
    // The offset is divided after the sign is applied, so it is never negative here. On the left
    // page column 48 gives 3 / 5 = 0 and column 63 gives 18 / 5 = 3; the right page mirrors this
    // from column 87.
    for (int k = 0; k < word && xx + k < to; ++k)
      c.Dot(xx + k, y + slopeSign * (xx + k - slopeOrigin) / 5, Grey);
    xx += word + 1;
  }
}

void OpenBook(TPixelCanvas& c) {
  c.Polygon({{44, 19}, {66, 23}, {88, 19}, {88, 54}, {66, 56}, {44, 54}}, Maroon);
  c.Polygon({{45, 16}, {66, 20}, {66, 53}, {45, 51}}, White);
  c.Polygon({{66, 20}, {87, 16}, {87, 51}, {66, 53}}, White);
  c.Line(45, 16, 66, 20, Black);
  c.Line(66, 20, 87, 16, Black);
  c.Line(45, 51, 66, 53, Black);
  c.Line(66, 53, 87, 51, Black);
  c.VLine(45, 16, 51, Black);
  c.VLine(87, 16, 51, Black);
  c.VLine(66, 20, 53, Grey);
  c.Line(44, 54, 66, 56, Black);
  c.Line(66, 56, 88, 54, Black);
  for (int row = 0; row < 14; ++row) {
    // Both pages draw from one dice, so the right page continues the sequence and differs from the
    // left.
    TDice dice(61 + row);
    SlopedPrint(c, 48, 64, 22 + row * 2, 45, 1, dice);
    SlopedPrint(c, 69, 85, 22 + row * 2, 87, -1, dice);
  }
  c.VLine(67, 53, 56, Red);
  c.VLine(68, 54, 56, Red);
}

void Books(TPixelCanvas& c) {
  c.Fill(7, 52, 50, 2, Grey);
  // Each book's y plus its height is the y of the one below, as 35 + 8 = 43, so changing a height
  // means moving those above.
  LyingBook(c, 5, 43, 50, 9, Maroon, Yellow);
  LyingBook(c, 9, 35, 44, 8, Navy, Yellow);
  LyingBook(c, 6, 27, 47, 8, Green, Yellow);
  LyingBook(c, 11, 20, 39, 7, Olive, White);
  LyingBook(c, 8, 13, 36, 7, Teal, White);
  OpenBook(c);
}
}  // namespace

QImage DrawButton(int category) {
  TPixelCanvas c(kButtonWidth, kButtonHeight, Silver);
  Tile(c);
  // A number outside 1 to 6 leaves the empty tile.
  switch (category) {
    case 1: Newspaper(c); break;
    case 2: Magazines(c); break;
    case 3: Computer(c); break;
    case 4: Hobby(c); break;
    case 5: TradeJournal(c); break;
    case 6: Books(c); break;
  }
  return c.Image();
}
