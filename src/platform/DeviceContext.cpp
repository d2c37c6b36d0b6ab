#include "platform/DeviceContext.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "base/Charset.h"
#include "platform/qt/BitmapData.h"
#include "platform/qt/QtBridge.h"
#include "platform/qt/Surface.h"

namespace {

struct TBitmapSurface : TSurface {
  explicit TBitmapSurface(TBitmap& target) : Target(target) {}
  QImage* Image() override {
    QImage& pixels = Target.Data().Pixels;
    return pixels.isNull() ? nullptr : &Target.Data().Writable();
  }
  TBitmap& Target;
};

QRgb ToRgb(TColor c) { return qRgb(c.R, c.G, c.B); }

// Fills columns left..right-1 of rows top..bottom-1, clipped to the image.
void FillPixels(QImage& image, int left, int top, int right, int bottom, QRgb color) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, image.width());
  bottom = std::min(bottom, image.height());
  for (int y = top; y < bottom; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    std::fill(line + left, line + std::max(left, right), color);
  }
}

// Where a drawing's logical coordinates fall in one image of a surface: the
// surface's scale, and where the image begins among the surface's device
// pixels (a copy of some of them begins further in).
struct TPlacement {
  qreal Scale = 1;
  int OriginX = 0;
  int OriginY = 0;
  int X(int x) const { return platform::DeviceEdge(x, Scale) - OriginX; }
  int Y(int y) const { return platform::DeviceEdge(y, Scale) - OriginY; }
  // A painter of the image then takes logical coordinates.
  void Apply(QPainter& painter) const {
    painter.translate(-OriginX, -OriginY);
    if (Scale != 1) painter.scale(Scale, Scale);
  }
};

// Fills the logical columns left..right-1 of rows top..bottom-1.
void FillLogical(QImage& image, const TPlacement& at, int left, int top, int right, int bottom, QRgb color) {
  FillPixels(image, at.X(left), at.Y(top), at.X(right), at.Y(bottom), color);
}

// The square a pen of width w covers around pixel (x, y).
void PenDot(QImage& image, const TPlacement& at, int x, int y, int w, QRgb color) {
  const int from = w / 2;
  FillLogical(image, at, x - from, y - from, x - from + w, y - from + w, color);
}

struct TSegment {
  QString Text;
  int X = 0;      // relative to the start
  int Width = 0;  // text plus the gap of the tab after it
  int TextWidth = 0;
};

// The rows a font's text occupies: its ascent and descent, grown where a
// glyph of the font's character set reaches beyond them (the capital
// umlauts of the system font do by a row), so that opaque text covers all
// that it draws and leaves nothing behind when other text replaces it.
struct TTextCell {
  int Ascent = 0;
  int Descent = 0;
  int Height() const { return Ascent + Descent; }
};

TTextCell MeasureCell(const QFont& font, const QString& characters) {
  const QFontMetrics metrics(font);
  TTextCell cell{metrics.ascent(), metrics.descent()};
  const int baseline = 2 * metrics.height();
  QImage image(metrics.horizontalAdvance(characters) + 2 * metrics.maxWidth(), 4 * metrics.height(),
               QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QPoint(metrics.maxWidth(), baseline), characters);
  painter.end();
  constexpr QRgb white = qRgb(255, 255, 255);
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    if (std::all_of(line, line + image.width(), [](QRgb pixel) { return pixel == white; })) continue;
    cell.Ascent = std::max(cell.Ascent, baseline - y);
    cell.Descent = std::max(cell.Descent, y - baseline + 1);
  }
  return cell;
}

const TTextCell& CellOf(TFont font) {
  auto characters = [](QString (*shown)(std::string_view)) {
    std::string bytes;
    for (int c = 0x20; c <= 0xFF; ++c) bytes += static_cast<char>(c);
    QString printable;
    for (QChar ch : shown(bytes))
      if (ch.isPrint()) printable.append(ch);
    return printable;
  };
  static const TTextCell system = MeasureCell(platform::SystemFont(), characters(platform::ToQString));
  static const TTextCell oem = MeasureCell(platform::OemFixedFont(), characters(platform::OemToQString));
  return font == TFont::OemFixed ? oem : system;
}

// The widths of texts in one of the two fonts, exactly as the font's own
// layout gives them (QFontMetrics::horizontalAdvance), but mostly from a
// table: the advance of each of the 256 characters of the font's code page,
// measured once, and the kerning of each pair of neighbours, measured when
// the pair first comes. This holds where the layout adds up whole-pixel
// advances and pair kernings, as for the program's hinted fonts. A text
// goes the font's own way when it holds a character without a fixed advance
// (controls, the soft hyphen) or a pair that the table cannot give: one that
// the font joins into a single glyph (the ligature "ff" is measured with
// its neighbours) or whose width is not a whole pixel.
class TTextWidths {
 public:
  TTextWidths(const QFont& font, char32_t (*toUnicode)(unsigned char))
      : Metrics(font), ExactMetrics(font), Font(font), ToUnicode(toUnicode) {
    for (int c = 0; c < 256; ++c) {
      const QChar ch(static_cast<char16_t>(toUnicode(static_cast<unsigned char>(c))));
      const qreal advance = ExactMetrics.horizontalAdvance(ch);
      Advance[c] = ch.isPrint() && ch != QChar(0xAD) && advance == std::round(advance) ? static_cast<int>(advance)
                                                                                         : NoAdvance;
    }
  }

  const QFontMetrics& FontMetrics() const { return Metrics; }

  int Width(std::string_view bytes) {
    int width = 0;
    unsigned char previous = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(bytes[i]);
      if (Advance[c] == NoAdvance) return Measured(bytes);
      width += Advance[c];
      if (i > 0) {
        const int kerning = Kerning(previous, c);
        if (kerning == NoKerning) return Measured(bytes);
        width += kerning;
      }
      previous = c;
    }
    return width;
  }

 private:
  static constexpr int NoAdvance = -1;
  static constexpr int8_t Unknown = INT8_MIN;
  static constexpr int8_t NoKerning = INT8_MIN + 1;

  QString Text(std::string_view bytes) const {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes) text.append(QChar(static_cast<char16_t>(ToUnicode(static_cast<unsigned char>(c)))));
    return text;
  }

  int Measured(std::string_view bytes) const { return Metrics.horizontalAdvance(Text(bytes)); }

  int Kerning(unsigned char a, unsigned char b) {
    if (Pairs.empty()) Pairs.assign(256 * 256, Unknown);
    int8_t& kerning = Pairs[a * 256 + b];
    if (kerning == Unknown) kerning = MeasurePair(a, b);
    return kerning;
  }

  int8_t MeasurePair(unsigned char a, unsigned char b) const {
    const QString pair = Text(std::string_view(reinterpret_cast<const char*>(&a), 1)) +
                         Text(std::string_view(reinterpret_cast<const char*>(&b), 1));
    const qreal width = ExactMetrics.horizontalAdvance(pair);
    const qreal kerning = width - Advance[a] - Advance[b];
    if (kerning != std::round(kerning) || kerning < -100 || kerning > 100) return NoKerning;
    QTextLayout layout(pair, Font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    qsizetype glyphs = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) glyphs += run.glyphIndexes().size();
    return glyphs == 2 ? static_cast<int8_t>(kerning) : NoKerning;
  }

  QFontMetrics Metrics;
  QFontMetricsF ExactMetrics;
  QFont Font;
  char32_t (*ToUnicode)(unsigned char);
  std::array<int, 256> Advance{};
  std::vector<int8_t> Pairs;  // [a * 256 + b], made at the first pair
};

// One table for each font for the whole run.
TTextWidths& WidthsOf(TFont font) {
  if (font == TFont::OemFixed) {
    static TTextWidths oem(platform::OemFixedFont(), base::OemToUnicode);
    return oem;
  }
  static TTextWidths system(platform::SystemFont(), base::AnsiToUnicode);
  return system;
}

// Draws on the surface's image and on each copy of its pixels within bounds
// (logical; TSurface::CopiesIn), each through draw(image, placement); then
// tells the surface that bounds changed. Nothing when the surface is gone.
template <typename TDraw>
void DrawOn(TSurface& surface, const QRect& bounds, TDraw draw) {
  QImage* image = surface.Image();
  if (!image) return;
  const qreal scale = surface.Scale();
  draw(*image, TPlacement{scale, 0, 0});
  std::vector<TSurface::TCopy> copies;
  surface.CopiesIn(platform::CoveringRect(bounds, scale), copies);
  for (const TSurface::TCopy& copy : copies) draw(*copy.Image, TPlacement{scale, copy.Origin.x(), copy.Origin.y()});
  surface.Changed(bounds);
}

// The rectangle of columns left..right-1 and rows top..bottom-1.
QRect Span(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

}  // namespace

struct TDC::TState {
  TPen Pen = BLACK_PEN;
  TBrush Brush = WHITE_BRUSH;
  TFont Font = SYSTEM_FONT;
  TColor TextColor = platform::RGB(0, 0, 0);
  TColor BkColor = platform::RGB(255, 255, 255);
  int BkMode = OPAQUE;
  unsigned Align = TA_LEFT | TA_TOP;
  TPoint Position;

  const QFont& QtFont() const { return Font == TFont::OemFixed ? platform::OemFixedFont() : platform::SystemFont(); }
  const TColor* Background() const { return BkMode == OPAQUE ? &BkColor : nullptr; }
  TTextWidths& Widths() const { return WidthsOf(Font); }
  const QFontMetrics& Metrics() const { return Widths().FontMetrics(); }
  const TTextCell& Cell() const { return CellOf(Font); }
  QString Text(std::string_view bytes) const {
    return Font == TFont::OemFixed ? platform::OemToQString(bytes) : platform::ToQString(bytes);
  }
  // The top left of a text of the width that the alignment places against (x, y).
  QPoint TextOrigin(int x, int y, int width) const {
    QPoint origin(x, y);
    const unsigned horizontal = Align & 6u;
    if (horizontal == TA_RIGHT) origin.rx() -= width;
    else if (horizontal == TA_CENTER) origin.rx() -= width / 2;
    const unsigned vertical = Align & 24u;
    if (vertical == TA_BASELINE) origin.ry() -= Cell().Ascent;
    else if (vertical == TA_BOTTOM) origin.ry() -= Cell().Height();
    return origin;
  }
};

TDC::TDC(TBitmap& target) : TDC(std::make_shared<TBitmapSurface>(target)) {}

TDC::TDC(std::shared_ptr<TSurface> surface) : Surface(std::move(surface)), State(std::make_unique<TState>()) {}

TDC::TDC(TDC&&) noexcept = default;
TDC& TDC::operator=(TDC&&) noexcept = default;
TDC::~TDC() = default;

TPen TDC::SelectObject(const TPen& pen) { return std::exchange(State->Pen, pen); }
TBrush TDC::SelectObject(const TBrush& brush) { return std::exchange(State->Brush, brush); }
TFont TDC::SelectObject(TFont font) { return std::exchange(State->Font, font); }
TColor TDC::SetTextColor(TColor color) { return std::exchange(State->TextColor, color); }
TColor TDC::SetBkColor(TColor color) { return std::exchange(State->BkColor, color); }
int TDC::SetBkMode(int mode) { return std::exchange(State->BkMode, mode == TRANSPARENT ? TRANSPARENT : OPAQUE); }
unsigned TDC::SetTextAlign(unsigned flags) { return std::exchange(State->Align, flags); }

TPoint TDC::MoveTo(int x, int y) { return std::exchange(State->Position, TPoint{x, y}); }

void TDC::LineTo(int x, int y) {
  const TPoint from = std::exchange(State->Position, TPoint{x, y});
  if (State->Pen.Null) return;
  const QRgb color = ToRgb(State->Pen.Color);
  const int w = std::max(1, State->Pen.Width), half = w / 2;
  const QRect bounds = Span(std::min(from.X, x) - half, std::min(from.Y, y) - half,
                            std::max(from.X, x) - half + w, std::max(from.Y, y) - half + w);
  DrawOn(*Surface, bounds, [&](QImage& image, const TPlacement& at) {
    if (from.X == x || from.Y == y) {
      // Along a straight line the pen's squares make one rectangle.
      const int stepX = (x > from.X) - (x < from.X), stepY = (y > from.Y) - (y < from.Y);
      if (stepX == 0 && stepY == 0) return;
      const int lastX = x - stepX, lastY = y - stepY;
      FillLogical(image, at, std::min(from.X, lastX) - half, std::min(from.Y, lastY) - half,
                  std::max(from.X, lastX) - half + w, std::max(from.Y, lastY) - half + w, color);
      return;
    }
    // Bresenham from the start up to, not including, the end point.
    int px = from.X, py = from.Y;
    const int dx = std::abs(x - px), dy = -std::abs(y - py);
    const int sx = px < x ? 1 : -1, sy = py < y ? 1 : -1;
    int error = dx + dy;
    while (px != x || py != y) {
      PenDot(image, at, px, py, w, color);
      const int e2 = 2 * error;
      if (e2 >= dy) { error += dy; px += sx; }
      if (e2 <= dx) { error += dx; py += sy; }
    }
  });
}

void TDC::Rectangle(int left, int top, int right, int bottom) {
  if (right <= left || bottom <= top) return;
  const TPen& pen = State->Pen;
  const int w = std::max(1, pen.Width), from = w / 2;
  const int l = left - from, t = top - from, r = right - 1 - from + w, b = bottom - 1 - from + w;
  const QRect bounds = pen.Null ? Span(left, top, right, bottom) : Span(l, t, r, b) | Span(left, top, right, bottom);
  DrawOn(*Surface, bounds, [&](QImage& image, const TPlacement& at) {
    if (!State->Brush.Hollow) {
      const int inset = pen.Null ? 1 : 0;
      FillLogical(image, at, left, top, right - inset, bottom - inset, ToRgb(State->Brush.Color));
    }
    if (pen.Null) return;
    const QRgb color = ToRgb(pen.Color);
    FillLogical(image, at, l, t, r, t + w, color);                 // top
    FillLogical(image, at, l, bottom - 1 - from, r, b, color);     // bottom
    FillLogical(image, at, l, t, l + w, b, color);                 // left
    FillLogical(image, at, right - 1 - from, t, r, b, color);      // right
  });
}

void TDC::FillRect(const TRect& rect, const TBrush& brush) {
  if (brush.Hollow) return;
  DrawOn(*Surface, Span(rect.Left, rect.Top, rect.Right, rect.Bottom), [&](QImage& image, const TPlacement& at) {
    FillLogical(image, at, rect.Left, rect.Top, rect.Right, rect.Bottom, ToRgb(brush.Color));
  });
}

void TDC::SetPixel(int x, int y, TColor color) {
  DrawOn(*Surface, QRect(x, y, 1, 1), [&](QImage& image, const TPlacement& at) {
    FillLogical(image, at, x, y, x + 1, y + 1, ToRgb(color));
  });
}

uint32_t TDC::GetPixel(int x, int y) const { return Surface->PixelAt(x, y); }

void TDC::BitBlt(int x, int y, const TBitmap& source, uint32_t rop) {
  BitBlt(x, y, source.Width(), source.Height(), source, 0, 0, rop);
}

namespace {

// dst = op(src, dst) over n pixels; the result is always opaque.
template <typename TOp>
void CombineRow(QRgb* target, const QRgb* source, int n, TOp op) {
  for (int i = 0; i < n; ++i) target[i] = 0xFF000000u | op(source[i], target[i]);
}

// A block of a bitmap: its pixel (column, row) comes from (sourceX + column,
// sourceY + row) and goes to the logical pixel (x + column, y + row).
struct TBlock {
  int X, Y, Width, Height, SourceX, SourceY;
};

// The rows of a bitmap as 32-bit pixels; those of a picture kept with a
// colour table are looked up into one row at a time.
class TSourceRows {
 public:
  explicit TSourceRows(const QImage& image) : Image(image) {
    if (image.format() != QImage::Format_Indexed8) return;
    Table = image.colorTable();
    Table.resize(256, qRgb(0, 0, 0));
    Row.resize(static_cast<size_t>(image.width()));
  }
  const QRgb* operator[](int y) {
    if (Row.empty()) return reinterpret_cast<const QRgb*>(Image.constScanLine(y));
    const uchar* indices = Image.constScanLine(y);
    for (size_t x = 0; x < Row.size(); ++x) Row[x] = Table[indices[x]];
    return Row.data();
  }

 private:
  const QImage& Image;
  QList<QRgb> Table;
  std::vector<QRgb> Row;
};

// Copies the block through op; at a scale other than 1 each of its pixels
// covers the device pixels of its logical pixel (the picture enlarged, its
// pixels kept whole).
template <typename TOp>
void Blit(QImage& image, const TPlacement& at, const TBlock& block, const QImage& from, TOp op) {
  TSourceRows rows(from);
  // The offsets into the block that stay inside the source.
  const int firstCol = std::max(0, -block.SourceX), endCol = std::min(block.Width, from.width() - block.SourceX);
  const int firstRow = std::max(0, -block.SourceY), endRow = std::min(block.Height, from.height() - block.SourceY);
  if (at.Scale == 1) {
    const int tx = at.X(block.X), ty = at.Y(block.Y);
    const int left = std::max(firstCol, -tx), right = std::min(endCol, image.width() - tx);
    for (int row = std::max(firstRow, -ty); row < std::min(endRow, image.height() - ty) && left < right; ++row)
      CombineRow(reinterpret_cast<QRgb*>(image.scanLine(ty + row)) + tx + left,
                 rows[block.SourceY + row] + block.SourceX + left, right - left, op);
    return;
  }
  // The source column of each device column from the first one inside.
  const int deviceLeft = std::max(0, at.X(block.X + firstCol));
  std::vector<int> columns;
  for (int col = firstCol; col < endCol; ++col)
    for (int d = std::max(deviceLeft, at.X(block.X + col)); d < std::min(image.width(), at.X(block.X + col + 1)); ++d)
      columns.push_back(block.SourceX + col);
  const int n = static_cast<int>(columns.size());
  for (int row = firstRow; row < endRow && n > 0; ++row) {
    const QRgb* pixels = rows[block.SourceY + row];
    for (int d = std::max(0, at.Y(block.Y + row)); d < std::min(image.height(), at.Y(block.Y + row + 1)); ++d) {
      auto* target = reinterpret_cast<QRgb*>(image.scanLine(d)) + deviceLeft;
      for (int i = 0; i < n; ++i) target[i] = 0xFF000000u | op(pixels[columns[i]], target[i]);
    }
  }
}

}  // namespace

void TDC::BitBlt(int x, int y, int width, int height, const TBitmap& source, int sourceX, int sourceY,
                 uint32_t rop) {
  const QImage& from = source.Data().Pixels;
  if (from.isNull()) return;
  const TBlock block{x, y, width, height, sourceX, sourceY};
  DrawOn(*Surface, QRect(x, y, width, height), [&](QImage& image, const TPlacement& at) {
    switch (rop) {
      case SRCAND: Blit(image, at, block, from, [](QRgb s, QRgb d) { return s & d; }); break;
      case SRCPAINT: Blit(image, at, block, from, [](QRgb s, QRgb d) { return s | d; }); break;
      case SRCINVERT: Blit(image, at, block, from, [](QRgb s, QRgb d) { return s ^ d; }); break;
      default: Blit(image, at, block, from, [](QRgb s, QRgb) { return s; }); break;
    }
  });
}

namespace {

// Splits text at its tabs and places the pieces; x positions relative to the
// start, which lies at startOffset from the tab origin.
std::vector<TSegment> LayOut(TTextWidths& widths, const std::vector<std::string_view>& pieces,
                             std::span<const int> stops, int startOffset) {
  const QFontMetrics& metrics = widths.FontMetrics();
  std::vector<TSegment> segments;
  int x = 0;
  const int defaultStep = 8 * std::max(1, metrics.averageCharWidth());
  for (size_t k = 0; k < pieces.size(); ++k) {
    TSegment segment;
    segment.X = x;
    segment.TextWidth = widths.Width(pieces[k]);
    int end = x + segment.TextWidth;
    if (k + 1 < pieces.size()) {
      const int position = end + startOffset;
      int next = -1;
      if (stops.empty() || stops.size() == 1) {
        const int step = stops.empty() ? defaultStep : std::max(1, stops[0]);
        next = (position / step + 1) * step;
        if (position < 0) next = 0;
      } else {
        for (int stop : stops)
          if (stop > position) {
            next = stop;
            break;
          }
        if (next < 0) next = position + metrics.horizontalAdvance(QLatin1Char(' '));
      }
      end = next - startOffset;
    }
    segment.Width = end - x;
    x = end;
    segments.push_back(std::move(segment));
  }
  return segments;
}

// Where the ink of a text whose cell begins at (left, top) may fall: a glyph
// may reach a little beyond its advance and its line's cell.
QRect InkBounds(int left, int top, int width, const QFontMetrics& metrics) {
  const int overhang = metrics.maxWidth(), above = metrics.height() / 2;
  return QRect(left - overhang, top - above, width + 2 * overhang, metrics.height() + 2 * above);
}

// Readies a painter of the image for text whose cell is the logical
// rectangle: the background filled there unless it is null, the font, the
// colour, logical coordinates. The glyphs are drawn at the display's own
// size, so sharp at every scale; there opaque text is kept inside its cell,
// which holds every glyph at scale 1, so that it leaves nothing behind
// where other text replaces it.
void StartText(QPainter& painter, const TPlacement& at, const QRect& cell, const QFont& font, TColor text,
               const TColor* background) {
  if (background) {
    const QRect device(QPoint(at.X(cell.left()), at.Y(cell.top())),
                       QPoint(at.X(cell.left() + cell.width()) - 1, at.Y(cell.top() + cell.height()) - 1));
    FillPixels(*static_cast<QImage*>(painter.device()), device.left(), device.top(), device.right() + 1,
               device.bottom() + 1, ToRgb(*background));
    if (at.Scale != 1) painter.setClipRect(device);
  }
  at.Apply(painter);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setFont(font);
  painter.setPen(QColor(text.R, text.G, text.B));
}

std::vector<std::string_view> SplitTabs(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t tab = text.find('\t', start);
    parts.push_back(text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return parts;
}

}  // namespace

TSize TDC::TabbedTextOut(int x, int y, std::string_view text, std::span<const int> tabStops, int tabOrigin) {
  const QFont& font = State->QtFont();
  const QFontMetrics& metrics = State->Metrics();
  const std::vector<std::string_view> pieces = SplitTabs(text);

  // The text is laid out from x; alignment then moves it as a whole.
  std::vector<TSegment> segments = LayOut(State->Widths(), pieces, tabStops, x - tabOrigin);
  for (size_t k = 0; k < segments.size(); ++k) segments[k].Text = State->Text(pieces[k]);
  const int totalWidth = segments.empty() ? 0 : segments.back().X + segments.back().Width;
  const QPoint origin = State->TextOrigin(x, y, totalWidth);
  const int left = origin.x(), top = origin.y();
  const TTextCell& cell = State->Cell();

  DrawOn(*Surface, InkBounds(left, top, totalWidth, metrics), [&](QImage& image, const TPlacement& at) {
    QPainter painter(&image);
    StartText(painter, at, QRect(left, top, totalWidth, cell.Height()), font, State->TextColor, State->Background());
    for (const TSegment& segment : segments)
      if (!segment.Text.isEmpty()) painter.drawText(QPoint(left + segment.X, top + cell.Ascent), segment.Text);
  });
  return {totalWidth, cell.Height()};
}

void TDC::TextOut(int x, int y, std::string_view text) {
  // A tab is a character of its own here; only TabbedTextOut expands it.
  const QFont& font = State->QtFont();
  const QFontMetrics& metrics = State->Metrics();
  const QString shown = State->Text(text);
  const int width = State->Widths().Width(text);
  const QPoint origin = State->TextOrigin(x, y, width);
  const int left = origin.x(), top = origin.y();
  const TTextCell& cell = State->Cell();
  DrawOn(*Surface, InkBounds(left, top, width, metrics), [&](QImage& image, const TPlacement& at) {
    QPainter painter(&image);
    StartText(painter, at, QRect(left, top, width, cell.Height()), font, State->TextColor, State->Background());
    painter.drawText(QPoint(left, top + cell.Ascent), shown);
  });
}

TSize TDC::GetTextExtent(std::string_view text) const {
  return {State->Widths().Width(text), State->Cell().Height()};
}

TSize TDC::GetTabbedTextExtent(std::string_view text, std::span<const int> tabStops) const {
  const std::vector<TSegment> segments = LayOut(State->Widths(), SplitTabs(text), tabStops, 0);
  return {segments.empty() ? 0 : segments.back().X + segments.back().Width, State->Cell().Height()};
}

TTextMetric TDC::GetTextMetrics() const {
  const QFontMetrics& metrics = State->Metrics();
  const TTextCell& cell = State->Cell();
  return {cell.Height(), cell.Ascent, cell.Descent, metrics.averageCharWidth(), metrics.maxWidth()};
}

int TDC::Width() const { return Surface->Size().width(); }

int TDC::Height() const { return Surface->Size().height(); }
