#pragma once
// What a screen reader learns of the table window: every row of the table
// (not only those shown) with the chosen fields as columns under their field
// names; the current cell is the first shown row's first shown column, the
// marked record's row is selected.

#include "platform/Accessible.h"
#include "table/TableState.h"
#include "table/TableView.h"

class TRecordStore;

class TTableWindowView : public TAccessibleView {
 public:
  TTableWindowView(const TRecordStore& store, const TTableFieldName& fieldName, const TTableState& state,
                   const TTableView& table)
      : Store(store), FieldName(fieldName), State(state), Table(table) {}

  TAccessibleKind Kind() const override { return TAccessibleKind::Table; }
  int Rows() const override { return State.Layout.RowCount; }
  int Columns() const override { return Table.ColumnCount; }
  std::string ColumnHeader(int column) const override;
  std::string Cell(int row, int column) const override;
  int CurrentRow() const override { return Table.TopRow - 1; }
  int CurrentColumn() const override { return Table.FirstColumn - 1; }
  int MarkedRow() const override;
  TRect CellPlace(int row, int column) const override;

 private:
  const TRecordStore& Store;
  const TTableFieldName& FieldName;
  const TTableState& State;
  const TTableView& Table;
};
