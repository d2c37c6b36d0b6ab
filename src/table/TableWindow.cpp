/*
 * Draws a range of the store's records as text lines and turns scroll bar messages, keys and
 * commands into a new top row or first column. Handlers mostly write the wished TopRow or
 * FirstColumn unchecked into Table and call PaintTable, which clamps it, draws, and tells the
 * accessible view of a move. A changed layout has to be taken over before the scroll ranges are
 * set, because these are computed from it. Until the first Paint has set TablePainted, size
 * changes and activations update the state without drawing.
 */
#include "table/TableWindow.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "commands/CommandIds.h"
#include "platform/Color.h"
#include "platform/MessageBox.h"
#include "store/RecordStore.h"
#include "store/TextHelpers.h"

namespace {

// The main window's commands that the table answers while it is active.
constexpr uint16_t kTakeMarked = CmdConfirmField;
constexpr uint16_t kClose = CmdDiscardEdits;
constexpr uint16_t kRowUp = CmdPreviousRecord;
constexpr uint16_t kRowDown = CmdNextRecord;
constexpr uint16_t kPageUp = CmdTenRecordsBack;
constexpr uint16_t kPageDown = CmdTenRecordsForward;
constexpr uint16_t kFirstPage = CmdFirstRecord;
constexpr uint16_t kLastPage = CmdLastRecord;

constexpr int kRuleTop = 30;
constexpr int kRuleBottom = 32;

// PaintRow relies on this alignment and text colour and puts back what it changes, so one call
// serves a whole series of rows.
void PrepareDC(TDC& dc) {
  dc.SetTextAlign(TA_LEFT | TA_TOP);
  dc.SetTextColor(platform::GetSysColor(COLOR_WINDOWTEXT));
  dc.SelectObject(SYSTEM_FONT);
  dc.SelectObject(WHITE_BRUSH);
}

const std::string& BlankLine() {
  static const std::string blank(TableLineLength, ' ');
  return blank;
}

}  // namespace

// AccessView refers to the other members, so it is declared after them and is ready when its
// address is handed over here.
TTableWindow::TTableWindow(const TTableContext& context)
    : TWindow(nullptr, ""), Store(context.Store), FieldName(context.FieldName), State(context.State) {
  Attr.X = 17;
  Attr.Y = 22;
  Attr.W = 606;
  Attr.H = 433;
  Attr.Style = WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE;
  SetAccessibleView(&AccessView);
}

// The members are destroyed before the base class is, so the view is taken away first; otherwise
// the base would hold a pointer to a dead AccessView.
TTableWindow::~TTableWindow() { SetAccessibleView(nullptr); }

void TTableWindow::SetupWindow() {
  TWindow::SetupWindow();
  Table.PaintedTop = 0;
  TablePainted = false;
  Opening = true;
  State.TableOpen = true;
  State.TableWnd = this;
  // No size message comes with the creation, so the real client size is
  // taken here.
  const TSize client = ClientSize();
  Table.ClientWidth = client.Width;
  Table.ClientHeight = client.Height;
  Table.FirstColumn = 1;
  // The first painting may come before the first activation.
  if (State.Layout.LayoutChanged) TakeOverLayout();
  SetScrollRanges();
}

void TTableWindow::Destroyed() {
  State.TableOpen = false;
  // Cleared only while it still names this window, so that another window's registration is kept.
  if (State.TableWnd == this) State.TableWnd = nullptr;
  TWindow::Destroyed();
}

// Does not draw or set the bars; the callers go on to SetScrollRanges. The caption is marked stale
// because the new top row can have the same number as the old one, and Space starts again at the
// marked row.
void TTableWindow::TakeOverLayout() {
  Table.TakeOverLayout(State.Layout, Store);
  CaptionStale = true;
  KeyboardMarked = false;
  AccessibleChanged(TAccessibleChange::Reset);
}

void TTableWindow::Reactivate() {
  if (State.Layout.LayoutChanged) TakeOverLayout();
  SetScrollRanges();
  if (TablePainted && !IsMinimized()) PaintTable(nullptr, true);
}

void TTableWindow::RowsChanged() {
  AccessibleChanged(TAccessibleChange::Reset);
  SetScrollRanges();
  CaptionStale = true;
  // A full painting, because the rows may have shifted while TopRow stayed the same, and a partial
  // one would then return without drawing.
  if (TablePainted && !IsMinimized()) PaintTable(nullptr, true);
}

void TTableWindow::Paint(TDC& dc) {
  PaintTable(&dc, true);
  TablePainted = true;
}

void TTableWindow::Activate(bool active, bool minimized) {
  // Done on deactivation too, ahead of the return below, so that layout and bars are current
  // whichever way the activation goes.
  if (State.Layout.LayoutChanged) TakeOverLayout();
  SetScrollRanges();
  // Opened, the window is painted and then activated, with nothing changed
  // between; later, the main window may have changed what it shows.
  const bool opening = Opening;
  Opening = false;
  if (!active || minimized || !TablePainted) return;
  if (opening) Table.Clamp(State.Layout);  // the rows the bars were just set for
  else PaintTable(nullptr, true);
}

void TTableWindow::Size(int kind, int width, int height) {
  // Keeps the client size from before the minimizing, so the ranges and visible rows stay as they
  // were.
  if (kind == SIZEICONIC) return;
  Table.ClientWidth = width;
  Table.ClientHeight = height;
  SetScrollRanges();
  // Before the first paint, that paint draws the whole table anyway.
  if (TablePainted) PaintTable(nullptr, true);
  else Table.Clamp(State.Layout);
}

// Showing or hiding a bar changes the client area at once, as the size
// message does that the window system sends in the middle of it; taking the
// new size before the next bar keeps the two bars from chasing each other.
void TTableWindow::SetScrollRanges() {
  // A round in which no bar appears or vanishes ends the loop. For example, the horizontal bar
  // appears and takes height, the second round then needs the vertical bar, which takes width, and
  // the third finds both unchanged. Four rounds are the limit, should the bars keep switching.
  for (int round = 0; round < 4; ++round) {
    // Comes first because the vertical range depends on VisibleRows, which follows from the client
    // height of this round.
    Table.CountVisibleRows();
    bool wasVisible = IsScrollBarVisible(SB_HORZ);
    const TScrollRange horizontal = Table.HorizontalRange(State.Layout);
    SetScrollRange(SB_HORZ, horizontal.Min, horizontal.Max);
    if (TakeClientSizeAfterBarChange(SB_HORZ, wasVisible)) continue;
    wasVisible = IsScrollBarVisible(SB_VERT);
    const TScrollRange vertical = Table.VerticalRange(State.Layout);
    SetScrollRange(SB_VERT, vertical.Min, vertical.Max);
    if (TakeClientSizeAfterBarChange(SB_VERT, wasVisible)) continue;
    return;
  }
}

// Compares the bar with its state before SetScrollRange; on a change it stores the new client size
// and returns true, which makes the caller start a new round.
bool TTableWindow::TakeClientSizeAfterBarChange(int bar, bool wasVisible) {
  if (IsScrollBarVisible(bar) == wasVisible) return false;
  const TSize client = ClientSize();
  Table.ClientWidth = client.Width;
  Table.ClientHeight = client.Height;
  return true;
}

void TTableWindow::PaintTable(TDC* dc, bool full) {
  // Clamping comes before the comparison: a step up from row 1 asks for row 0, is brought back to
  // 1, equals PaintedTop and draws nothing.
  Table.Clamp(State.Layout);
  if (Table.TopRow == Table.PaintedTop && !full) return;
  if (dc) {
    DrawTable(*dc, full);
  } else {
    TDC own = GetDC();
    DrawTable(own, full);
  }
  AnnounceMove();
}

void TTableWindow::AnnounceMove() {
  // Repaintings at the same place stay silent, so a screen reader is not told of a move that did
  // not happen.
  if (Table.TopRow == AnnouncedTop && Table.FirstColumn == AnnouncedColumn) return;
  AnnouncedTop = Table.TopRow;
  AnnouncedColumn = Table.FirstColumn;
  AccessibleChanged(TAccessibleChange::Moved);
}

void TTableWindow::DrawTable(TDC& dc, bool full) {
  const TTableLayout& layout = State.Layout;
  PrepareDC(dc);
  // Scrolling by rows leaves the header as it is, so it is drawn only in full paintings; column
  // changes ask for those.
  if (Table.HeaderLines > 0 && full) {
    std::vector<std::string_view> names;
    // Without a name function an empty text is still added, so the number of tabs matches the
    // number of columns.
    for (int c = Table.FirstColumn; c <= Table.ColumnCount; ++c)
      names.push_back(FieldName ? FieldName(layout.Column(c)) : std::string_view{});
    // The stops are relative to Origin, so Origin is passed again as the point the tabs are
    // measured from.
    dc.TabbedTextOut(layout.Origin, TableTextTop, table::TableLineText(names), Table.TabStops(), layout.Origin);
    dc.SelectObject(BLACK_PEN);
    dc.SelectObject(BLACK_BRUSH);
    dc.Rectangle(0, kRuleTop, Table.ClientWidth, kRuleBottom);
    dc.SelectObject(WHITE_BRUSH);
  }
  for (int i = 0; i < Table.VisibleRows; ++i) PaintRow(dc, i, Table.TopRow + i + layout.FromRecord - 1, true);
  for (int line = Table.FirstClearedLine(); line <= Table.LastClearedLine(); ++line)
    dc.TextOut(0, line * TableLineHeight + TableTextTop, BlankLine());
  // PaintedTop still holds the top row of the previous painting here, which is why it is updated
  // at the very end.
  if (Table.TopRow != Table.PaintedTop || CaptionStale) {
    SetCaption(Table.Caption(layout));
    SetScrollPos(SB_VERT, Table.TopRow);
    CaptionStale = false;
  }
  if (full) SetScrollPos(SB_HORZ, Table.FirstColumn);
  Table.PaintedTop = Table.TopRow;
}

// Draws one line from the set position, counted from 1. With invertingAllowed false even the
// marked record is drawn in normal colours, which ShowRecordOfRow uses to remove the old mark.
void TTableWindow::PaintRow(TDC& dc, int line, int position, bool invertingAllowed) {
  const TTableLayout& layout = State.Layout;
  const int y = Table.RowTop(line);
  // A position the set no longer has is never read; its line stays empty.
  if (position < 1 || position > Store.Count(Store.CurrentSet())) {
    dc.TextOut(0, y, BlankLine());
    return;
  }
  const auto p = static_cast<uint16_t>(position);
  // A MarkedRecord of 0 matches nothing, since positions below 1 have already returned.
  const bool inverted = invertingAllowed && p == Table.MarkedRecord;
  if (inverted) {
    dc.SetBkColor(platform::GetSysColor(COLOR_WINDOWTEXT));
    dc.SetTextColor(platform::GetSysColor(COLOR_WINDOW));
  }
  std::vector<std::string_view> texts;
  for (int c = Table.FirstColumn; c <= Table.ColumnCount; ++c) texts.push_back(Store.FieldText(p, layout.Column(c)));
  dc.TabbedTextOut(layout.Origin, y, table::TableLineText(texts), Table.TabStops(), layout.Origin);
  if (layout.LineNumbers) {
    // A shorter number must not leave digits of a longer one beside it.
    dc.FillRect(TRect{0, y, layout.Origin, y + dc.GetTextMetrics().Height},
                TBrush{platform::GetSysColor(COLOR_WINDOW)});
    // Right alignment makes numbers of different lengths end at the same place; the trailing
    // blanks keep them off the first column.
    dc.SetTextAlign(TA_RIGHT | TA_TOP);
    dc.TextOut(layout.Origin, y, "  " + store::NumText(p) + "    ");
    dc.SetTextAlign(TA_LEFT | TA_TOP);
  }
  // The next row is drawn with the same DC and would otherwise come out inverted too.
  if (inverted) {
    dc.SetBkColor(platform::GetSysColor(COLOR_WINDOW));
    dc.SetTextColor(platform::GetSysColor(COLOR_WINDOWTEXT));
  }
}

// Header and rows shift together, so the painting is full. Left at column 1 asks for column 0,
// which Table refuses, and nothing is drawn.
void TTableWindow::MoveToColumn(int column) {
  if (Table.MoveToColumn(column)) PaintTable(nullptr, true);
}

void TTableWindow::VScroll(int code, int pos) {
  switch (code) {
    // The rows move when the thumb is let go; SB_THUMBTRACK falls to the default, unlike in
    // HScroll, where the columns follow the dragging.
    case SB_THUMBPOSITION:
      Table.TopRow = pos;
      PaintTable(nullptr, false);
      break;
    // The steps go through Command, so the bar and the main window's commands share the same row
    // arithmetic.
    case SB_LINEDOWN:
      Command(kRowDown);
      break;
    case SB_PAGEDOWN:
      Command(kPageDown);
      break;
    case SB_LINEUP:
      Command(kRowUp);
      break;
    case SB_PAGEUP:
      Command(kPageUp);
      break;
    case SB_BOTTOM:
      Command(kLastPage);
      break;
    case SB_TOP:
      Command(kFirstPage);
      break;
    default:
      break;
  }
}

void TTableWindow::HScroll(int code, int pos) {
  switch (code) {
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // Set directly, without MoveToColumn's range check; PaintTable clamps it before drawing.
      Table.FirstColumn = pos;
      PaintTable(nullptr, true);
      break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
      MoveToColumn(Table.FirstColumn + 1);
      break;
    case SB_LINEUP:
    case SB_PAGEUP:
      MoveToColumn(Table.FirstColumn - 1);
      break;
    case SB_BOTTOM:
      MoveToColumn(Table.ColumnCount);
      break;
    case SB_TOP:
      MoveToColumn(1);
      break;
    default:
      break;
  }
}

void TTableWindow::KeyDown(uint16_t vk) {
  switch (vk) {
    case VK_LEFT:
      MoveToColumn(Table.FirstColumn - 1);
      break;
    case VK_RIGHT:
      MoveToColumn(Table.FirstColumn + 1);
      break;
    case VK_HOME:
      MoveToColumn(1);
      break;
    case VK_END:
      MoveToColumn(Table.ColumnCount);
      break;
    case VK_SPACE:
      ShowNextRecord();
      break;
    default:
      break;
  }
}

void TTableWindow::DoubleClick(int x, int y) {
  (void)x;
  ShowRecordPopup(y);
}

void TTableWindow::ShowRecordPopup(int y) {
  ShowRecordOfRow(Table.RowAt(y, State.Layout));
}

// The keyboard's double click: the marked row first, then row after row
// (from the last back to the first), each scrolled into view.
void TTableWindow::ShowNextRecord() {
  const TTableLayout& layout = State.Layout;
  // The layout may count more rows than the set still has: with FromRecord 5, RowCount 10 and 12
  // records, 12 - 5 + 1 = 8 rows remain.
  const int rows = std::min<int>(layout.RowCount, Store.Count(Store.CurrentSet()) - layout.FromRecord + 1);
  if (rows < 1 || Table.VisibleRows < 1) return;
  const int marked = Table.MarkedRecord - layout.FromRecord + 1;
  int row = marked >= 1 && marked <= rows ? marked : 1;
  // Goes one row on and wraps at the end: of 8 rows, 3 leads to 4 and 8 leads to 1.
  if (KeyboardMarked) row = row % rows + 1;
  KeyboardMarked = true;
  if (!Table.RowOnScreen(row, layout)) {
    // A row above becomes the top line, a row below the last one: row 15 with 10 visible rows
    // gives TopRow 6, showing 6 to 15.
    Table.TopRow = row < Table.TopRow ? row : row - Table.VisibleRows + 1;
    PaintTable(nullptr, false);
  }
  ShowRecordOfRow(row);
}

// Moves the mark to row and shows its record in a message box. The row has to be on screen
// already, because its line is drawn without scrolling; row 0 is RowAt's answer for no row.
void TTableWindow::ShowRecordOfRow(int row) {
  const TTableLayout& layout = State.Layout;
  if (row == 0) return;
  const int position = row + layout.FromRecord - 1;
  if (position > Store.Count(Store.CurrentSet())) return;  // an empty line: no record there
  {
    TDC dc = GetDC();
    PrepareDC(dc);
    const int markedRow = Table.MarkedRecord - layout.FromRecord + 1;
    // The old line is redrawn before MarkedRecord changes, and only if it is on screen; elsewhere
    // there is nothing to restore.
    if (Table.RowOnScreen(markedRow, layout)) PaintRow(dc, Table.LineOfRow(markedRow), Table.MarkedRecord, false);
    Table.MarkedRecord = static_cast<uint16_t>(position);
    PaintRow(dc, Table.LineOfRow(row), position, true);
  }
  AccessibleChanged(TAccessibleChange::Marked);
  std::string text;
  // Lists the fields from 1 to FieldCount, not just the columns of the table, one per line as "(1)
  // text".
  for (int f = 1; f <= FieldCount; ++f) {
    if (f > 1) text += '\r';
    text += "(" + std::to_string(f) + ")  ";
    text += Store.FieldText(Table.MarkedRecord, f);
  }
  if (text.size() > TableLineLength) text.resize(TableLineLength);
  const std::string caption = "Eintrag " + std::to_string(row) + " von " + std::to_string(layout.RowCount);
  platform::MessageBox(this, text, caption, MB_OK);
}

void TTableWindow::TakeMarkedRecord() {
  // The mark is a position in ShownSet, so that set goes with it rather than the store's current
  // one.
  Store.MoveTo(Table.ShownSet, Table.MarkedRecord);
}

void TTableWindow::Command(uint16_t id) {
  switch (id) {
    case kRowUp:
      Table.TopRow -= 1;
      break;
    case kRowDown:
      Table.TopRow += 1;
      break;
    case kPageUp:
      // A page is one row short of the visible rows, so one row stays in view: with 20 visible
      // rows the step is 19.
      Table.TopRow -= Table.VisibleRows - 1;
      break;
    case kPageDown:
      Table.TopRow += Table.VisibleRows - 1;
      break;
    case kFirstPage:
      Table.TopRow = 1;
      break;
    case kLastPage:
      // With 100 rows and 20 visible this gives 81. A table shorter than the window gives a value
      // below 1, which PaintTable clamps.
      Table.TopRow = State.Layout.RowCount - Table.VisibleRows + 1;
      break;
    case kTakeMarked:
      TakeMarkedRecord();
      Close();
      // Returns instead of breaking, so that a closing window is not painted.
      return;
    case kClose:
      Close();
      return;
    default:
      return;
  }
  PaintTable(nullptr, false);
}

bool TTableWindow::AnswersCommand(uint16_t id) const {
  // Has to list the same ids as the switch in Command: an id missing here is reported as not
  // answered although Command handles it.
  constexpr uint16_t answered[] = {kTakeMarked, kClose, kRowUp, kRowDown, kPageUp, kPageDown, kFirstPage, kLastPage};
  return std::find(std::begin(answered), std::end(answered), id) != std::end(answered);
}
