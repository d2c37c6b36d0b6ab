#pragma once
// What a screen reader learns of what a window paints. Controls speak for
// themselves; a window that paints what the user reads (pictures, a table,
// a page of text) hands the platform a view of it (TWindow::SetAccessibleView).
// The platform asks the view whenever a reader asks, so every answer is the
// program's state of that moment. Texts are ANSI; rows, columns and lines
// count from 0.

#include <string>
#include <vector>

#include "platform/Geometry.h"

enum class TAccessibleKind {
  Parts,  // painted parts beside the controls
  Table,  // rows of cells under named columns
  Text,   // lines of read-only text
};

enum class TAccessibleRole { Label, Button, PageTab };

// A painted part of a window: a picture, a box of text.
struct TAccessiblePart {
  TAccessibleRole Role = TAccessibleRole::Label;
  std::string Name;
  std::string Description;
  TRect Place;            // client pixels
  bool Selected = false;  // the current one of its page tabs
};

class TAccessibleView {
 public:
  virtual ~TAccessibleView() = default;
  virtual TAccessibleKind Kind() const = 0;

  // Parts, in reading order, and the name of the client area itself, which
  // a reader says when the area has the focus (empty: none).
  virtual std::vector<TAccessiblePart> Parts() const { return {}; }
  virtual std::string Name() const { return {}; }

  // Table. The current cell is where reading goes on (the first row shown);
  // the marked row, -1 for none, is selected.
  virtual int Rows() const { return 0; }
  virtual int Columns() const { return 0; }
  virtual std::string ColumnHeader(int column) const { (void)column; return {}; }
  virtual std::string Cell(int row, int column) const { (void)row; (void)column; return {}; }
  virtual int CurrentRow() const { return 0; }
  virtual int CurrentColumn() const { return 0; }
  virtual int MarkedRow() const { return -1; }
  // Where a cell is painted; empty while it is not shown.
  virtual TRect CellPlace(int row, int column) const { (void)row; (void)column; return {}; }

  // Text. The current line is where reading goes on (the first line shown).
  virtual int Lines() const { return 0; }
  virtual std::string Line(int line) const { (void)line; return {}; }
  virtual int CurrentLine() const { return 0; }
  virtual int ShownLines() const { return 0; }
};

// What changed, for the event a reader announces.
enum class TAccessibleChange {
  Named,     // the name of a part (index: the part) and of the area
  Selected,  // a page tab became the current one or ceased to be (index)
  Moved,     // the current cell or line
  Marked,    // the marked row
  Reset,     // rows, columns, headers or lines
};
