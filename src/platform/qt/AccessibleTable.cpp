/*
 * Presents a view of rows and columns to a screen reader as a table whose cells are objects made
 * on demand. The table registers each cell with Qt and keeps its id by row and column, with row -1
 * for the headers; a cell keeps its place alone and asks the table's view for the rest. Cells
 * point back to their table, which deletes them on a reset and before it goes itself. Changed
 * turns the view's changes into events and remembers the marked row, so that the row losing the
 * mark can be reported too.
 */
#include "platform/qt/AccessibleTable.h"

#include <QAccessible>
#include <QWidget>

#include "platform/qt/AccessibleCanvas.h"
#include "platform/qt/WindowImpl.h"

namespace {

// A cell, or with row -1 the header of a column.
class TCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  TCellAccessible(const TTableAccessible* table, int row, int column) : Table(table), Row(row), Column(column) {}

  // Qt finds the cell side of the object through this cast, and indexOfChild of the table depends
  // on it as well.
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
  }
  bool isValid() const override {
    const TAccessibleView* view = Table->View();
    // A header has row -1, so it stays valid in a table without rows as long as its column exists.
    return view && Row < view->Rows() && Column < view->Columns();
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return Table->window(); }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return const_cast<TTableAccessible*>(Table); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    const TAccessibleView* view = Table->View();
    if (!view || t != QAccessible::Name) return {};
    return platform::AccessibleText(Row < 0 ? view->ColumnHeader(Column) : view->Cell(Row, Column));
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const TAccessibleView* view = Table->View();
    // Headers report no place, so they have an empty rectangle.
    return view && Row >= 0 ? platform::ScreenRect(Table->Canvas(), view->CellPlace(Row, Column)) : QRect();
  }
  QAccessible::Role role() const override { return Row < 0 ? QAccessible::ColumnHeader : QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State state;
    const TAccessibleView* view = Table->View();
    if (!view) {
      state.invalid = true;
      return state;
    }
    state.readOnly = true;
    if (Row < 0) return state;
    state.selectable = true;
    state.focusable = true;
    // Selection follows the marked row and focus the current cell; these can be on different rows.
    // The cell counts as focused only while the table has the focus itself.
    state.selected = view->MarkedRow() == Row;
    state.focused = Table->state().focused && view->CurrentRow() == Row && view->CurrentColumn() == Column;
    state.invisible = view->CellPlace(Row, Column).IsEmpty();
    state.offscreen = state.invisible;
    return state;
  }

  bool isSelected() const override { return state().selected; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {Table->Cell(-1, Column)}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return Column; }
  // It is -1 for a header, which indexOfChild needs to count the headers as the first row of
  // children.
  int rowIndex() const override { return Row; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  // Not owned. The table deletes its cells in its destructor, so the pointer holds for the cell's
  // life.
  const TTableAccessible* Table;
  int Row;
  int Column;
};

}  // namespace

TTableAccessible::TTableAccessible(TCanvas* canvas) : QAccessibleWidget(canvas, QAccessible::Table), Owner(canvas) {
  // The starting mark is noted so that the first Marked change can name the row it leaves.
  if (const TAccessibleView* view = View()) MarkedSeen = view->MarkedRow();
}

TTableAccessible::~TTableAccessible() { ForgetCells(); }

void TTableAccessible::ForgetCells() {
  for (const auto& [place, id] : Cells) QAccessible::deleteAccessibleInterface(id);
  // The ids are dead once their interfaces are deleted; left in the map, they would keep Cell from
  // making new ones.
  Cells.clear();
}

const TAccessibleView* TTableAccessible::View() const { return platform::ViewOf(Owner); }

void* TTableAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TTableAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.readOnly = true;
  state.focusable = true;
  return state;
}

// The table is named as its window, whose title tells the place in the list.
QString TTableAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Name && widget()->window()) return widget()->window()->windowTitle();
  return QAccessibleWidget::text(t);
}

int TTableAccessible::rowCount() const { return View() ? View()->Rows() : 0; }
int TTableAccessible::columnCount() const { return View() ? View()->Columns() : 0; }

// The headers first, then the cells row by row.
int TTableAccessible::childCount() const { return (rowCount() + 1) * columnCount(); }

QAccessibleInterface* TTableAccessible::Cell(int row, int column) const {
  if (row < -1 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
  // Looking up a new place inserts the id 0, which means not made yet. The range check comes
  // first, so that places outside the table leave no entry.
  QAccessible::Id& id = Cells[{row, column}];
  if (!id) id = QAccessible::registerAccessibleInterface(new TCellAccessible(this, row, column));
  return QAccessible::accessibleInterface(id);
}

QAccessibleInterface* TTableAccessible::cellAt(int row, int column) const {
  // Row -1 is a convention between this class and its cells; callers of Qt's table interface get
  // no header this way.
  return row < 0 ? nullptr : Cell(row, column);
}

QAccessibleInterface* TTableAccessible::child(int index) const {
  const int columns = columnCount();
  // Without columns the division below would be by zero. An index past the end is turned away by
  // Cell.
  if (columns == 0 || index < 0) return nullptr;
  // With 4 columns, children 0 to 3 are the headers and child 9 is row 9 / 4 - 1 = 1, column 9 % 4
  // = 1. indexOfChild goes back the same way: (1 + 1) * 4 + 1 = 9.
  return Cell(index / columns - 1, index % columns);
}

int TTableAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const auto* cell = child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
  // A cell of another table has row and column numbers too, so the parent must be compared before
  // they are used.
  if (!cell || child->parent() != this) return -1;
  return (cell->rowIndex() + 1) * columnCount() + cell->columnIndex();
}

QAccessibleInterface* TTableAccessible::childAt(int x, int y) const {
  const TAccessibleView* view = View();
  if (!view) return nullptr;
  const int first = view->CurrentRow();
  // The search goes down from the current row and ends at the first row with no cell shown, which
  // spares a long list a walk to its end. It counts on no row above the current one being drawn.
  for (int row = first; row < view->Rows(); ++row) {
    bool shown = false;
    for (int column = 0; column < view->Columns(); ++column) {
      const QRect place = platform::ScreenRect(Owner, view->CellPlace(row, column));
      shown = shown || !place.isEmpty();
      if (place.contains(x, y)) return Cell(row, column);
    }
    if (!shown) break;
  }
  return nullptr;
}

QAccessibleInterface* TTableAccessible::focusChild() const {
  const TAccessibleView* view = View();
  // Null unless the table has the focus, so a Moved change in a table without it raises no event.
  if (!view || !state().focused || view->Rows() == 0) return nullptr;
  return Cell(view->CurrentRow(), view->CurrentColumn());
}

QString TTableAccessible::columnDescription(int column) const {
  return View() && column >= 0 && column < columnCount() ? platform::AccessibleText(View()->ColumnHeader(column))
                                                         : QString();
}

QString TTableAccessible::rowDescription(int row) const {
  // Rows are counted from 1 for the reader: row 0 is described as "1".
  return row >= 0 && row < rowCount() ? QString::number(row + 1) : QString();
}

// A negative marked row means no mark, so a negative row must be refused or it could match that
// and count as selected.
bool TTableAccessible::isRowSelected(int row) const { return View() && row >= 0 && View()->MarkedRow() == row; }
int TTableAccessible::selectedRowCount() const { return View() && View()->MarkedRow() >= 0 ? 1 : 0; }
QList<int> TTableAccessible::selectedRows() const {
  if (!selectedRowCount()) return {};
  return {View()->MarkedRow()};
}
// At most one row is marked, and all its cells count as selected.
int TTableAccessible::selectedCellCount() const { return selectedRowCount() * columnCount(); }
QList<QAccessibleInterface*> TTableAccessible::selectedCells() const {
  QList<QAccessibleInterface*> cells;
  if (!selectedRowCount()) return cells;
  for (int column = 0; column < columnCount(); ++column) cells.append(Cell(View()->MarkedRow(), column));
  return cells;
}

// A move puts the reader onto the current cell; a marked row is a selection.
void TTableAccessible::Changed(TAccessibleChange change) {
  const TAccessibleView* view = View();
  if (!view) return;
  switch (change) {
    case TAccessibleChange::Reset: {
      // The old cells go before the event, so that a reader asking again in answer to it gets new
      // ones.
      ForgetCells();
      QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::ModelReset);
      QAccessible::updateAccessibility(&event);
      MarkedSeen = view->MarkedRow();
      break;
    }
    case TAccessibleChange::Moved:
      if (QAccessibleInterface* cell = focusChild()) {
        QAccessibleEvent event(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
      }
      break;
    case TAccessibleChange::Marked: {
      QAccessible::State selected;
      selected.selected = true;
      // Both the row that had the mark and the one that has it now are reported, in the current
      // column. From row 2 to row 5 gives two events; from row 2 to no mark gives one, as cellAt
      // returns null for a negative row. The flag says that selection changed, and the cell's
      // state() tells which way.
      for (int row : {MarkedSeen, view->MarkedRow()})
        if (QAccessibleInterface* cell = cellAt(row, view->CurrentColumn())) {
          QAccessibleStateChangeEvent event(cell, selected);
          QAccessible::updateAccessibility(&event);
        }
      // Updated after the loop, which still needs the old row.
      MarkedSeen = view->MarkedRow();
      QAccessibleEvent event(this, QAccessible::SelectionWithin);
      QAccessible::updateAccessibility(&event);
      break;
    }
    default:
      break;
  }
}
