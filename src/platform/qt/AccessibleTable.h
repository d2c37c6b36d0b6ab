/*
 * Declares how Qt's accessibility framework reads such a table: the overrides answer by row and
 * column, and View() gives const access to the data behind the canvas. Selection is read-only
 * here, so the select and unselect calls return false and change nothing, and columns count as
 * never selected. Handles already given out for cells are remembered by position in Cells.
 */
#pragma once
// Inside the platform layer only: a canvas that paints a table, as a table
// of cells under column headers for a screen reader.

#include <QAccessibleWidget>
#include <QPointer>

#include <map>
#include <utility>

#include "platform/Accessible.h"

class TCanvas;

class TTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit TTableAccessible(TCanvas* canvas);
  ~TTableAccessible() override;

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text t) const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override;
  QList<QAccessibleInterface*> selectedCells() const override;
  QString columnDescription(int column) const override;
  QString rowDescription(int row) const override;
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override;
  int columnCount() const override;
  int rowCount() const override;
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override;
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int row) const override;
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

  // row -1: the column's header.
  QAccessibleInterface* Cell(int row, int column) const;
  const TAccessibleView* View() const;
  // Null once the canvas is destroyed, so callers have to test the result.
  TCanvas* Canvas() const { return Owner; }
  void Changed(TAccessibleChange change);

 private:
  void ForgetCells();
  // Does not own the canvas, and turns null by itself when the canvas dies before this object.
  QPointer<TCanvas> Owner;
  int MarkedSeen = -1;
  // Keyed by row and column. It holds ids rather than pointers, so an entry does not dangle when
  // its interface is deleted. Mutable, so that const lookups can add to it.
  mutable std::map<std::pair<int, int>, QAccessible::Id> Cells;
};
