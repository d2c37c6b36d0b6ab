/*
 * Answers a screen reader's questions from the state the window itself draws with, so nothing has
 * to be kept in step. Rows and columns count from 0 here but from 1 in the layout and TTableView,
 * and the methods convert between the two. Places outside the table yield empty results.
 */
#include "table/TableWindowView.h"

#include "store/RecordStore.h"

std::string TTableWindowView::ColumnHeader(int column) const {
  if (!FieldName || column < 0 || column >= Columns()) return {};
  return std::string(FieldName(State.Layout.Column(column + 1)));
}

// A row whose record the set no longer has is empty, as its line is.
std::string TTableWindowView::Cell(int row, int column) const {
  // Row 0 is the record at FromRecord: with FromRecord 5, row 2 is position 7.
  const int position = row + State.Layout.FromRecord;
  if (row < 0 || row >= Rows() || column < 0 || column >= Columns() || position > Store.Count(Store.CurrentSet()))
    return {};
  return std::string(Store.FieldText(static_cast<uint16_t>(position), State.Layout.Column(column + 1)));
}

int TTableWindowView::MarkedRow() const {
  const int row = Table.MarkedRecord - State.Layout.FromRecord;
  return Table.MarkedRecord != 0 && row >= 0 && row < Rows() ? row : -1;
}

TRect TTableWindowView::CellPlace(int row, int column) const {
  // Index among the shown columns; negative when the column is scrolled off to the left.
  const int shown = column - (Table.FirstColumn - 1);
  if (!Table.RowOnScreen(row + 1, State.Layout) || shown < 0) return {};
  const std::vector<int> stops = Table.TabStops();
  if (shown >= static_cast<int>(stops.size())) return {};
  const int origin = State.Layout.Origin;
  const int left = origin + stops[static_cast<size_t>(shown)];
  // A cell reaches to the next tab stop, the last one to the window's edge.
  const int right = shown + 1 < static_cast<int>(stops.size()) ? origin + stops[static_cast<size_t>(shown) + 1]
                                                               : Table.ClientWidth;
  if (left >= Table.ClientWidth) return {};
  const int top = Table.RowTop(Table.LineOfRow(row + 1));
  return {left, top, std::min(right, Table.ClientWidth), top + TableLineHeight};
}
