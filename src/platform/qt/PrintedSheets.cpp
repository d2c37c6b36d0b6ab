/*
 * Lays out program pages of text on paper and paints them. PlanSheets chooses orientation, pages
 * per sheet and type size; FitPlan plans again when a line proves too long; PaintSheets then draws
 * by that plan, and RenderSheets has it draw into a PDF held in memory. A plan is kept in inches
 * and points, so the same one serves devices of different resolution.
 */
#include "platform/qt/PrintedSheets.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

#include "base/Charset.h"

namespace platform {

namespace {

// Clear of the border that no printer reaches.
constexpr double MarginMm = 10;
constexpr double MmPerInch = 25.4;
// The dot-matrix label: 10 characters and 6 lines an inch.
constexpr double LabelPitch = 1.0 / 6;
constexpr double LabelAdvance = 1.0 / 10;

// The pixel size is cut down to a whole number, so the type does not outgrow the plan, and is at
// least 1 because Qt refuses a size of zero.
QFont SheetFont(double pixels) {
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setKerning(false);
  // Set outright, so that nothing of the application's bold font is taken.
  font.setWeight(QFont::Normal);
  font.setStyle(QFont::StyleNormal);
  font.setPixelSize(std::max(static_cast<int>(pixels), 1));
  return font;
}

// The font's line height and advance per em, measured once at a large size.
struct TFontShape {
  double Height = 1.17;
  double Advance = 0.6;
};

const TFontShape& FontShape() {
  static const TFontShape shape = [] {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(720);
    // A font of 1000 pixels keeps rounding small; dividing by 1000 gives the shape for a type size
    // of one.
    const QFontMetricsF metrics(SheetFont(1000), &writer);
    return TFontShape{metrics.height() / 1000, metrics.horizontalAdvance(QLatin1Char('M')) / 1000};
  }();
  return shape;
}

// The largest type, in points, for lines at this pitch with this advance (inches).
double TypeFor(double pitchInches, double advanceInches) {
  const TFontShape& shape = FontShape();
  // The tighter of height and width decides. With a height of 1.17 and an advance of 0.6, a pitch
  // of 1/6 inch and an advance of 1/10 give min(0.1425, 0.1667) * 720 = 102.6, cut to 102, so 10.2
  // points. Rounding down to a tenth keeps the line within its space.
  return std::floor(std::min(pitchInches / shape.Height, advanceInches / shape.Advance) * 720) / 10;
}

struct TPrintable {
  double Width, Height;  // inches
};

TPrintable PrintableArea(const TSheetSize& paper, bool landscape) {
  // The margin comes off both sides: A4, 210 by 297 mm, leaves about 7.48 by 10.91 inches. The
  // paper is given upright, so landscape only swaps the two.
  const double w = (paper.WidthMm - 2 * MarginMm) / MmPerInch;
  const double h = (paper.HeightMm - 2 * MarginMm) / MmPerInch;
  return landscape ? TPrintable{h, w} : TPrintable{w, h};
}

// A program page filling the printable area.
TSheetPlan WholePage(TSheetPlan plan, bool landscape) {
  const TPrintable area = PrintableArea(plan.Paper, landscape);
  plan.Landscape = landscape;
  plan.Across = plan.Down = 1;
  // Lines and Columns divide here, so they must be at least 1, which PlanSheets sees to.
  plan.PitchInches = area.Height / plan.Lines;
  plan.PointSize = TypeFor(plan.PitchInches, area.Width / plan.Columns);
  return plan;
}

TSheetPlan TiledLabels(TSheetPlan plan, bool landscape) {
  const TPrintable area = PrintableArea(plan.Paper, landscape);
  plan.Landscape = landscape;
  // Cutting to a whole number keeps labels unsplit. On upright A4 a label of 35 columns and 12
  // lines takes 3.5 by 2 inches, so 2 fit across and 5 down. A label larger than the area gives 0,
  // and PlanSheets then discards this plan.
  plan.Across = static_cast<int>(area.Width / (plan.Columns * LabelAdvance));
  plan.Down = static_cast<int>(area.Height / (plan.Lines * LabelPitch));
  plan.PitchInches = LabelPitch;
  plan.PointSize = TypeFor(LabelPitch, LabelAdvance);
  return plan;
}

QString UnicodeLine(const std::string& line, bool oem) {
  QString text;
  text.reserve(static_cast<int>(line.size()));
  for (char byte : line) {
    const unsigned char c = static_cast<unsigned char>(byte);
    // Each byte becomes one character, so columns stay aligned. The two rule bytes stand for
    // box-drawing lines in ANSI text only; in OEM text they keep their code page meaning.
    char32_t u = oem ? base::OemToUnicode(c) : base::AnsiToUnicode(c);
    if (!oem && byte == SheetDoubleRule) u = U'\u2550';
    if (!oem && byte == SheetSingleRule) u = U'\u2500';
    text += QString::fromUcs4(&u, 1);
  }
  return text;
}

}  // namespace

TSheetPlan PlanSheets(const TPrinterPages& pages, const TSheetSize& paper, bool oem) {
  TSheetPlan plan;
  plan.Paper = paper;
  plan.Oem = oem;
  plan.Lines = std::max(pages.LinesPerSheet, 1);
  plan.Columns = std::max(pages.Columns, 1);
  if (pages.Labels) {
    // Sheets of labels stand upright; across only where upright takes one.
    for (bool landscape : {false, true})
      if (const TSheetPlan tiled = TiledLabels(plan, landscape); tiled.Across * tiled.Down >= 2) return tiled;
  }
  const TSheetPlan portrait = WholePage(plan, false);
  const TSheetPlan landscape = WholePage(plan, true);
  // On a tie the sheet stays upright.
  return landscape.PointSize > portrait.PointSize ? landscape : portrait;
}

// Rounds up: 21 labels at 10 a sheet need 3 sheets, and no pages need none. The pages are counted
// as one run, while PaintSheets starts each job on a new sheet, so several jobs have to be counted
// one by one.
int SheetCount(const TSheetPlan& plan, size_t pages) {
  const size_t perSheet = static_cast<size_t>(std::max(plan.Across * plan.Down, 1));
  return static_cast<int>((pages + perSheet - 1) / perSheet);
}

TSheetPlan FitPlan(const TSheetPlan& plan, const TPrinterPages& pages, const std::vector<TSheetJob>& jobs) {
  size_t widest = 0;
  for (const TSheetJob& job : jobs)
    for (const TSheetLines& page : job)
      for (const std::string& line : page) widest = std::max(widest, line.size());
  // Length in bytes is length in columns, as both character sets use one byte a character. A wider
  // plan may change orientation or tiling as well as type size, so sheets must be counted from the
  // plan returned here.
  if (static_cast<int>(widest) <= plan.Columns) return plan;
  TPrinterPages wider = pages;
  wider.Columns = static_cast<int>(widest);
  return PlanSheets(wider, plan.Paper, plan.Oem);
}

bool PaintSheets(QPagedPaintDevice& device, const std::vector<TSheetJob>& jobs, const TSheetPlan& plan) {
  const QPageLayout layout(QPageSize(QSizeF(plan.Paper.WidthMm, plan.Paper.HeightMm), QPageSize::Millimeter),
                           plan.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
  // The layout has to be set before the painter begins, since that opens the first page. Its
  // margins are zero because the margin is added to each position below.
  device.setPageLayout(layout);
  QPainter painter;
  if (!painter.begin(&device)) return false;
  // Device units per inch.
  const double dpi = device.logicalDpiY();
  const double margin = MarginMm / MmPerInch * dpi;
  const double pitch = plan.PitchInches * dpi;
  const QFont font = SheetFont(plan.PointSize / 72 * dpi);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QFontMetricsF metrics(font, &device);
  // Centres the font's height within the line pitch, then goes down by the ascent, because
  // drawText places text by its baseline.
  const double baseline = (pitch - metrics.height()) / 2 + metrics.ascent();
  const double cellWidth = plan.Columns * LabelAdvance * dpi;
  const double cellHeight = plan.Lines * pitch;
  // Used as a divisor below, so Across and Down must both be at least 1.
  const size_t perSheet = static_cast<size_t>(plan.Across * plan.Down);
  bool first = true;
  for (const TSheetJob& pages : jobs)
    for (size_t p = 0; p < pages.size(); ++p) {
      const size_t cell = p % perSheet;
      // Cell 0 comes round at the start of each job and after each full sheet. The very first page
      // needs no newPage, as begin has already opened it, and an empty job adds no sheet.
      if (cell == 0 && !first) device.newPage();
      first = false;
      // Cells run left to right, then down: with 2 across, cell 3 is column 1 of row 1, counted
      // from 0. With one page a sheet both are 0, so the cell width has no effect.
      const double left = margin + static_cast<double>(cell % plan.Across) * cellWidth;
      const double top = margin + static_cast<double>(cell / plan.Across) * cellHeight;
      for (size_t k = 0; k < pages[p].size(); ++k)
        painter.drawText(QPointF(left, top + static_cast<double>(k) * pitch + baseline),
                         UnicodeLine(pages[p][k], plan.Oem));
    }
  return painter.end();
}

std::string RenderSheets(const TSheetJob& pages, const TSheetPlan& plan, const std::string& title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // The writer lives in a block of its own so that it is finished and gone before the bytes are
    // read.
    QPdfWriter writer(&buffer);
    writer.setResolution(720);
    writer.setTitle(QString::fromStdString(base::AnsiToUtf8(title)));
    writer.setCreator(QStringLiteral("Zettlbox"));
    if (!PaintSheets(writer, {pages}, plan)) return {};
  }
  return bytes.toStdString();
}

}  // namespace platform
