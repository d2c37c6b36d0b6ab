/*
 * Keeps the visible part of the table, its top row, first column and visible rows, and derives
 * scroll ranges, tab stops, caption and clicked row from it. TakeOverLayout comes before
 * CountVisibleRows, which needs its heading lines; Clamp then brings the values within the layout.
 */
#include "table/TableView.h"

#include <algorithm>

#include "store/TextHelpers.h"

void TTableView::TakeOverLayout(TTableLayout& layout, const TRecordStore& store) {
  MarkedRecord = store.Current(store.CurrentSet());
  ShownSet = store.CurrentSet();
  // Position 12 in a table that starts at 10 is row 3; a record outside the range gives a row that
  // Clamp corrects.
  TopRow = MarkedRecord - layout.FromRecord + 1;
  ColumnCount = layout.ColumnCount;
  ColumnWidths.assign(layout.ColumnWidths.begin(), layout.ColumnWidths.begin() + ColumnCount);
  HeaderLines = layout.ShowFieldNames ? 2 : 0;
  layout.LayoutChanged = false;
}

void TTableView::CountVisibleRows() { VisibleRows = std::max(0, (ClientHeight - 7) / TableLineHeight - HeaderLines); }

TScrollRange TTableView::HorizontalRange(const TTableLayout& layout) const {
  // Origin 10 and widths 100 and 80 need 11 + 120 + 100 = 231 pixels, so scrolling starts below a
  // client width of 226.
  int needed = layout.Origin + 1;
  for (int width : ColumnWidths) needed += width + 20;
  if (ColumnCount > 1 && ClientWidth < needed - 5) return {1, ColumnCount};
  return {};
}

TScrollRange TTableView::VerticalRange(const TTableLayout& layout) const {
  // With 30 rows and 12 visible the last top row is 19, which puts row 30 at the bottom.
  if (VisibleRows <= layout.RowCount) return {1, layout.RowCount - VisibleRows + 1};
  return {};
}

void TTableView::Clamp(const TTableLayout& layout) {
  const int rows = layout.RowCount;
  // VisibleRows is limited first because the bound of TopRow depends on it; the inner maximum
  // keeps that bound at 1 or more for an empty table.
  VisibleRows = std::min(VisibleRows, rows);
  TopRow = std::clamp(TopRow, 1, std::max(1, rows - VisibleRows + 1));
  FirstColumn = std::clamp(FirstColumn, 1, std::max(1, ColumnCount));
}

bool TTableView::MoveToColumn(int column) {
  if (column < 1 || column > ColumnCount || column == FirstColumn) return false;
  FirstColumn = column;
  return true;
}

std::vector<int> TTableView::TabStops() const {
  std::vector<int> stops;
  int start = 1;
  // Stops are relative to the first shown column: widths 100, 80, 50 with FirstColumn 2 give 1 and
  // 101.
  for (int c = std::max(FirstColumn, 1); c <= ColumnCount; ++c) {
    stops.push_back(start);
    start += ColumnWidths[c - 1] + 20;
  }
  return stops;
}

// With 30 rows, 12 visible and TopRow 10 the caption shows 9 * 100 / 18 = 50 percent.
std::string TTableView::Caption(const TTableLayout& layout) const {
  const int rows = layout.RowCount;
  // Clamp keeps VisibleRows at most RowCount, so the divisor is positive.
  const int32_t percent =
      VisibleRows >= rows ? 100 : static_cast<int32_t>(TopRow - 1) * 100 / static_cast<int32_t>(rows - VisibleRows);
  return "Listenausgabe von Zettlbox v1.3   -   " + std::to_string(TopRow) + "/" + std::to_string(rows) + "  ( " +
         std::to_string(percent) + " % )";
}

int TTableView::RowAt(int y, const TTableLayout& layout) const {
  // A click above the first text line wraps to a huge row, as a 16-bit
  // unsigned distance would.
  const int line = static_cast<uint16_t>(y - 9) / TableLineHeight;
  const int row = TopRow + line - HeaderLines;
  return RowOnScreen(row, layout) ? row : 0;
}

bool TTableView::RowOnScreen(int row, const TTableLayout& layout) const {
  return row >= TopRow && row <= TopRow + VisibleRows - 1 && row <= layout.RowCount;
}

int TTableView::LastClearedLine() const { return std::max(0, ClientHeight - 7) / TableLineHeight; }

namespace table {

std::string TableLineText(const std::vector<std::string_view>& columns) {
  std::string text;
  text.reserve(TableLineLength);
  for (std::string_view column : columns) {
    // The tab counts towards the length, so the test stands before it and the column is cut to
    // what remains after it.
    if (text.size() >= TableLineLength) break;
    text += '\t';
    text.append(column.substr(0, TableLineLength - text.size()));
  }
  text.resize(TableLineLength, ' ');
  return text;
}

}  // namespace table
