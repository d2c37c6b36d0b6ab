#pragma once
// The scrolling state of the table window and the rules that keep it in
// range, apart from any drawing. Rows are counted from 1 at the layout's
// FromRecord; lines from 0 at the top of the client area, header included.

#include <cstdint>
#include <string>
#include <vector>

#include "store/RecordStore.h"
#include "table/TableLayout.h"

constexpr int TableLineHeight = 17;
constexpr int TableTextTop = 8;       // text top of line 0
constexpr int TableLineLength = 255;  // characters of every drawn line

struct TScrollRange {
  int Min = 0;
  int Max = 0;
  friend bool operator==(const TScrollRange&, const TScrollRange&) = default;
};

class TTableView {
 public:
  int TopRow = 1;      // row on the first line below the header
  int PaintedTop = 0;  // TopRow when last painted; 0: never
  int ClientWidth = 606;
  int ClientHeight = 433;
  int FirstColumn = 1;  // first shown column
  int ColumnCount = 0;
  std::vector<int> ColumnWidths;  // of columns 1..ColumnCount, at [c - 1]
  int HeaderLines = 0;            // 2 with the field names (header and rule)
  uint16_t MarkedRecord = 0;      // position in the set of the inverted line
  TSet ShownSet = FullSet;
  int VisibleRows = 0;  // whole rows below the header

  // Marks the current record, puts its row on top and copies the columns;
  // clears LayoutChanged.
  void TakeOverLayout(TTableLayout& layout, const TRecordStore& store);

  // VisibleRows from the client height; the bar ranges from it and the
  // layout (an empty range hides the bar).
  void CountVisibleRows();
  TScrollRange HorizontalRange(const TTableLayout& layout) const;
  TScrollRange VerticalRange(const TTableLayout& layout) const;

  // Brings VisibleRows, TopRow and FirstColumn into range for painting.
  void Clamp(const TTableLayout& layout);
  // Moves the first shown column there when that stays within 1..ColumnCount
  // and changes it; whether it did.
  [[nodiscard]] bool MoveToColumn(int column);

  // Tab stops relative to the layout's Origin for the columns from
  // FirstColumn on: the first column starts 1 pixel behind Origin, each next
  // one 20 pixels behind the widest text of the one before.
  std::vector<int> TabStops() const;
  std::string Caption(const TTableLayout& layout) const;
  // Text top of line i below the header.
  int RowTop(int i) const { return (HeaderLines + i) * TableLineHeight + TableTextTop; }
  // The row under client y, or 0 when there is no painted row.
  int RowAt(int y, const TTableLayout& layout) const;
  // Whether row is one of the painted rows.
  bool RowOnScreen(int row, const TTableLayout& layout) const;
  // The line below the header that shows row (only for rows on screen).
  int LineOfRow(int row) const { return row - TopRow; }
  // Lines from the first below the last row to the first that does not fit
  // whole into the client area, both included.
  int FirstClearedLine() const { return HeaderLines + VisibleRows; }
  int LastClearedLine() const;
};

namespace table {

// The text of one drawn line: for each shown column a tab and its text, cut
// or filled with blanks to TableLineLength characters.
std::string TableLineText(const std::vector<std::string_view>& columns);

}  // namespace table
