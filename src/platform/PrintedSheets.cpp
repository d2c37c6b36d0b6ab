/*
 * Turns sheets of OEM text lines into a PDF held in memory, one page for each sheet. A single font
 * size is worked out for the whole document from the line count and the widest line, and each line
 * is then drawn at a fixed pitch. An empty result means that painting could not begin.
 */
#include "platform/qt/PrintedSheets.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

#include "platform/Charset.h"

namespace {

// Clear of the border that no printer reaches.
constexpr double MarginMm = 10;
// Device units of the document: tenths of a point.
constexpr int Resolution = 720;

// 25.4 mm make an inch of 720 units, so the 10 mm margin becomes about 283 units.
double UnitsOf(double mm) { return mm / 25.4 * Resolution; }

QString UnicodeLine(const std::string& oem) {
  QString line;
  line.reserve(static_cast<int>(oem.size()));
  for (unsigned char c : oem) {
    const char32_t u = OemToUnicode(c);
    line += QString::fromUcs4(&u, 1);
  }
  return line;
}

QFont SheetFont(int pixels) {
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setKerning(false);
  font.setPixelSize(std::max(pixels, 1));
  return font;
}

}  // namespace

std::string RenderSheets(const std::vector<TSheetLines>& sheets, int linesPerSheet, int columns,
                         const TSheetSize& size, const std::string& title) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(Resolution);
    writer.setPageSize(QPageSize(QSizeF(size.WidthMm, size.HeightMm), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(QString::fromStdString(AnsiToUtf8(title)));
    writer.setCreator(QStringLiteral("Zettlbox"));

    // UnicodeLine makes one character of each byte, so a line's byte length is its width in
    // columns.
    for (const TSheetLines& sheet : sheets)
      for (const std::string& line : sheet) columns = std::max(columns, static_cast<int>(line.size()));
    const double left = UnitsOf(MarginMm);
    const double top = UnitsOf(MarginMm);
    const double width = UnitsOf(size.WidthMm - 2 * MarginMm);
    const double pitch = UnitsOf(size.HeightMm - 2 * MarginMm) / std::max(linesPerSheet, 1);
    // The font's proportions, measured once at a large size.
    const QFontMetricsF reference(SheetFont(1000), &writer);
    // The pixel size at which the font's height equals the pitch; perWidth is the size at which
    // the columns fill the width. On a 297 mm sheet with 66 lines, the 277 mm between the margins
    // give a pitch of about 119 units. The smaller size is taken and cut to a whole number.
    const double perHeight = pitch / (reference.height() / 1000);
    const double perWidth = width / std::max(columns, 1) / (reference.horizontalAdvance(QLatin1Char('M')) / 1000);
    const QFont font = SheetFont(static_cast<int>(std::min(perHeight, perWidth)));
    const QFontMetricsF metrics(font, &writer);
    // drawText wants the baseline: the font's height is centred in the pitch, then its ascent
    // added.
    const double baseline = (pitch - metrics.height()) / 2 + metrics.ascent();

    QPainter painter;
    if (!painter.begin(&writer)) return {};
    painter.setFont(font);
    for (size_t s = 0; s < sheets.size(); ++s) {
      // Beginning to paint has already opened the first page.
      if (s > 0) writer.newPage();
      for (size_t k = 0; k < sheets[s].size(); ++k)
        painter.drawText(QPointF(left, top + static_cast<double>(k) * pitch + baseline), UnicodeLine(sheets[s][k]));
    }
    painter.end();
  }
  return bytes.toStdString();
}
