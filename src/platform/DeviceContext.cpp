#include "platform/DeviceContext.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/qt/BitmapData.h"
#include "platform/qt/QtBridge.h"
#include "platform/qt/WindowImpl.h"

namespace {

struct TBitmapSurface : TSurface {
  explicit TBitmapSurface(TBitmap& target) : Target(target) {}
  QImage* Image() override {
    QImage& pixels = Target.Data().Pixels;
    return pixels.isNull() ? nullptr : &pixels;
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

// The square a pen of width w covers around pixel (x, y).
void PenDot(QImage& image, int x, int y, int w, QRgb color) {
  const int from = w / 2;
  FillPixels(image, x - from, y - from, x - from + w, y - from + w, color);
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
  const QRgb white = qRgb(255, 255, 255);
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    if (std::all_of(line, line + image.width(), [white](QRgb pixel) { return pixel == white; })) continue;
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
  static const TTextCell system = MeasureCell(SystemFont(), characters(ToQString));
  static const TTextCell oem = MeasureCell(OemFixedFont(), characters(OemToQString));
  return font == TFont::OemFixed ? oem : system;
}

}  // namespace

void TWindowSurface::Changed() {
  if (Screen) Screen->update();
}

struct TDC::TState {
  TPen Pen = BLACK_PEN;
  TBrush Brush = WHITE_BRUSH;
  TFont Font = SYSTEM_FONT;
  TColor TextColor = RGB(0, 0, 0);
  TColor BkColor = RGB(255, 255, 255);
  int BkMode = OPAQUE;
  unsigned Align = TA_LEFT | TA_TOP;
  TPoint Position;

  const QFont& QtFont() const { return Font == TFont::OemFixed ? OemFixedFont() : SystemFont(); }
  const TTextCell& Cell() const { return CellOf(Font); }
  QString Text(std::string_view bytes) const {
    return Font == TFont::OemFixed ? OemToQString(bytes) : ToQString(bytes);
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
  QImage* image = Surface->Image();
  if (!image || State->Pen.Null) return;
  const QRgb color = ToRgb(State->Pen.Color);
  const int w = std::max(1, State->Pen.Width);
  if (from.X == x || from.Y == y) {
    // Along a straight line the pen's squares make one rectangle.
    const int stepX = (x > from.X) - (x < from.X), stepY = (y > from.Y) - (y < from.Y);
    if (stepX != 0 || stepY != 0) {
      const int lastX = x - stepX, lastY = y - stepY, half = w / 2;
      FillPixels(*image, std::min(from.X, lastX) - half, std::min(from.Y, lastY) - half,
                 std::max(from.X, lastX) - half + w, std::max(from.Y, lastY) - half + w, color);
    }
    Surface->Changed();
    return;
  }
  // Bresenham from the start up to, not including, the end point.
  int px = from.X, py = from.Y;
  const int dx = std::abs(x - px), dy = -std::abs(y - py);
  const int sx = px < x ? 1 : -1, sy = py < y ? 1 : -1;
  int error = dx + dy;
  while (px != x || py != y) {
    PenDot(*image, px, py, w, color);
    const int e2 = 2 * error;
    if (e2 >= dy) { error += dy; px += sx; }
    if (e2 <= dx) { error += dx; py += sy; }
  }
  Surface->Changed();
}

void TDC::Rectangle(int left, int top, int right, int bottom) {
  QImage* image = Surface->Image();
  if (!image || right <= left || bottom <= top) return;
  const TPen& pen = State->Pen;
  if (!State->Brush.Hollow) {
    const int inset = pen.Null ? 1 : 0;
    FillPixels(*image, left, top, right - inset, bottom - inset, ToRgb(State->Brush.Color));
  }
  if (!pen.Null) {
    const QRgb color = ToRgb(pen.Color);
    const int w = std::max(1, pen.Width), from = w / 2;
    const int l = left - from, t = top - from, r = right - 1 - from + w, b = bottom - 1 - from + w;
    FillPixels(*image, l, t, r, t + w, color);                // top
    FillPixels(*image, l, bottom - 1 - from, r, b, color);    // bottom
    FillPixels(*image, l, t, l + w, b, color);                // left
    FillPixels(*image, right - 1 - from, t, r, b, color);     // right
  }
  Surface->Changed();
}

void TDC::FillRect(const TRect& rect, const TBrush& brush) {
  QImage* image = Surface->Image();
  if (!image || brush.Hollow) return;
  FillPixels(*image, rect.Left, rect.Top, rect.Right, rect.Bottom, ToRgb(brush.Color));
  Surface->Changed();
}

void TDC::SetPixel(int x, int y, TColor color) {
  QImage* image = Surface->Image();
  if (!image || !image->valid(x, y)) return;
  image->setPixel(x, y, ToRgb(color));
  Surface->Changed();
}

uint32_t TDC::GetPixel(int x, int y) const {
  QImage* image = Surface->Image();
  if (!image || !image->valid(x, y)) return 0;
  return image->pixel(x, y) & 0xFFFFFFu;
}

void TDC::BitBlt(int x, int y, const TBitmap& source, uint32_t rop) {
  BitBlt(x, y, source.Width(), source.Height(), source, 0, 0, rop);
}

namespace {

// dst = op(src, dst) over n pixels; the result is always opaque.
template <typename TOp>
void CombineRow(QRgb* target, const QRgb* source, int n, TOp op) {
  for (int i = 0; i < n; ++i) target[i] = 0xFF000000u | op(source[i], target[i]);
}

}  // namespace

void TDC::BitBlt(int x, int y, int width, int height, const TBitmap& source, int sourceX, int sourceY,
                 uint32_t rop) {
  QImage* image = Surface->Image();
  const QImage& from = source.Data().Pixels;
  if (!image || from.isNull()) return;
  // The offsets into the block that stay inside both images.
  const int firstCol = std::max({0, -x, -sourceX});
  const int endCol = std::min({width, image->width() - x, from.width() - sourceX});
  const int firstRow = std::max({0, -y, -sourceY});
  const int endRow = std::min({height, image->height() - y, from.height() - sourceY});
  const int n = endCol - firstCol;
  for (int row = firstRow; row < endRow && n > 0; ++row) {
    auto* target = reinterpret_cast<QRgb*>(image->scanLine(y + row)) + x + firstCol;
    const auto* pixels = reinterpret_cast<const QRgb*>(from.constScanLine(sourceY + row)) + sourceX + firstCol;
    switch (rop) {
      case SRCAND: CombineRow(target, pixels, n, [](QRgb s, QRgb d) { return s & d; }); break;
      case SRCPAINT: CombineRow(target, pixels, n, [](QRgb s, QRgb d) { return s | d; }); break;
      case SRCINVERT: CombineRow(target, pixels, n, [](QRgb s, QRgb d) { return s ^ d; }); break;
      default: CombineRow(target, pixels, n, [](QRgb s, QRgb) { return s; }); break;
    }
  }
  Surface->Changed();
}

namespace {

// Splits text at its tabs and places the pieces; x positions relative to the
// start, which lies at startOffset from the tab origin.
std::vector<TSegment> LayOut(const QFontMetrics& metrics, const std::vector<QString>& pieces,
                             std::span<const int> stops, int startOffset) {
  std::vector<TSegment> segments;
  int x = 0;
  const int defaultStep = 8 * std::max(1, metrics.averageCharWidth());
  for (size_t k = 0; k < pieces.size(); ++k) {
    TSegment segment;
    segment.Text = pieces[k];
    segment.X = x;
    segment.TextWidth = metrics.horizontalAdvance(pieces[k]);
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
  const QFontMetrics metrics(font);
  std::vector<QString> pieces;
  for (std::string_view part : SplitTabs(text)) pieces.push_back(State->Text(part));

  // The text is laid out from x; alignment then moves it as a whole.
  const std::vector<TSegment> segments = LayOut(metrics, pieces, tabStops, x - tabOrigin);
  const int totalWidth = segments.empty() ? 0 : segments.back().X + segments.back().Width;
  int left = x;
  const unsigned horizontal = State->Align & 6u;
  if (horizontal == TA_RIGHT) left = x - totalWidth;
  else if (horizontal == TA_CENTER) left = x - totalWidth / 2;

  const TTextCell& cell = State->Cell();
  int top = y;
  const unsigned vertical = State->Align & 24u;
  if (vertical == TA_BASELINE) top = y - cell.Ascent;
  else if (vertical == TA_BOTTOM) top = y - cell.Height();

  QImage* image = Surface->Image();
  if (!image) return {totalWidth, cell.Height()};
  if (State->BkMode == OPAQUE)
    FillPixels(*image, left, top, left + totalWidth, top + cell.Height(), ToRgb(State->BkColor));
  QPainter painter(image);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setFont(font);
  painter.setPen(QColor(State->TextColor.R, State->TextColor.G, State->TextColor.B));
  for (const TSegment& segment : segments)
    if (!segment.Text.isEmpty()) painter.drawText(QPoint(left + segment.X, top + cell.Ascent), segment.Text);
  painter.end();
  Surface->Changed();
  return {totalWidth, cell.Height()};
}

void TDC::TextOut(int x, int y, std::string_view text) {
  // A tab is a character of its own here; only TabbedTextOut expands it.
  const QFont& font = State->QtFont();
  const QFontMetrics metrics(font);
  const QString shown = State->Text(text);
  const int width = metrics.horizontalAdvance(shown);
  int left = x, top = y;
  const unsigned horizontal = State->Align & 6u;
  if (horizontal == TA_RIGHT) left = x - width;
  else if (horizontal == TA_CENTER) left = x - width / 2;
  const TTextCell& cell = State->Cell();
  const unsigned vertical = State->Align & 24u;
  if (vertical == TA_BASELINE) top = y - cell.Ascent;
  else if (vertical == TA_BOTTOM) top = y - cell.Height();
  QImage* image = Surface->Image();
  if (!image) return;
  if (State->BkMode == OPAQUE) FillPixels(*image, left, top, left + width, top + cell.Height(), ToRgb(State->BkColor));
  QPainter painter(image);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setFont(font);
  painter.setPen(QColor(State->TextColor.R, State->TextColor.G, State->TextColor.B));
  painter.drawText(QPoint(left, top + cell.Ascent), shown);
  painter.end();
  Surface->Changed();
}

TSize TDC::GetTextExtent(std::string_view text) const {
  const QFontMetrics metrics(State->QtFont());
  return {metrics.horizontalAdvance(State->Text(text)), State->Cell().Height()};
}

TSize TDC::GetTabbedTextExtent(std::string_view text, std::span<const int> tabStops) const {
  const QFontMetrics metrics(State->QtFont());
  std::vector<QString> pieces;
  for (std::string_view part : SplitTabs(text)) pieces.push_back(State->Text(part));
  const std::vector<TSegment> segments = LayOut(metrics, pieces, tabStops, 0);
  return {segments.empty() ? 0 : segments.back().X + segments.back().Width, State->Cell().Height()};
}

TTextMetric TDC::GetTextMetrics() const {
  const QFontMetrics metrics(State->QtFont());
  const TTextCell& cell = State->Cell();
  return {cell.Height(), cell.Ascent, cell.Descent, metrics.averageCharWidth(), metrics.maxWidth()};
}

int TDC::Width() const {
  QImage* image = Surface->Image();
  return image ? image->width() : 0;
}

int TDC::Height() const {
  QImage* image = Surface->Image();
  return image ? image->height() : 0;
}
