#pragma once
// The table window: the measured range of the current set as lines of
// tab-separated columns, scrolled by rows and by columns, a double click
// showing a whole record, Enter making the marked record current. A
// top-level window beside the main window; at most one exists.

#include <cstdint>
#include <string>

#include "platform/Window.h"
#include "table/TableState.h"
#include "table/TableView.h"
#include "table/TableWindowView.h"

class TTableWindow : public TWindow {
 public:
  // Reads the store, the names and state.Layout of context, which outlive it.
  explicit TTableWindow(const TTableContext& context);
  ~TTableWindow() override;

  const TTableView& View() const { return Table; }

  // What an activation does, for a table command that finds the window open:
  // takes over a changed layout, sets the bars and paints everything.
  void Reactivate();
  // After the layout lost a row: bars, caption and lines are brought up to date.
  void RowsChanged();

  void SetupWindow() override;
  void Destroyed() override;
  void Paint(TDC& dc) override;
  void Activate(bool active, bool minimized) override;
  void Size(int kind, int width, int height) override;
  void VScroll(int code, int pos) override;
  void HScroll(int code, int pos) override;
  void KeyDown(uint16_t vk) override;
  void DoubleClick(int x, int y) override;
  void Command(uint16_t id) override;
  bool AnswersCommand(uint16_t id) const override;

 private:
  void TakeOverLayout();
  void SetScrollRanges();
  [[nodiscard]] bool TakeClientSizeAfterBarChange(int bar, bool wasVisible);
  // full: header and horizontal position too; otherwise only the rows, and
  // nothing at all when the top row did not move. dc null: the window's own.
  void PaintTable(TDC* dc, bool full);
  void DrawTable(TDC& dc, bool full);
  void PaintRow(TDC& dc, int line, int position, bool invertingAllowed);
  void MoveToColumn(int column);
  void ShowRecordPopup(int y);
  void ShowRecordOfRow(int row);
  void ShowNextRecord();
  // A screen reader hears of a new first row or column.
  void AnnounceMove();
  void TakeMarkedRecord();

  TRecordStore& Store;
  TTableFieldName FieldName;
  TTableState& State;
  TTableView Table;
  bool TablePainted = false;
  // Until the first activation: the window's first paint has drawn all that
  // it would draw again.
  bool Opening = true;
  // The caption is written again at the next painting although the top row
  // stayed: the row count or the visible rows may have changed.
  bool CaptionStale = false;
  TTableWindowView AccessView{Store, FieldName, State, Table};
  int AnnouncedTop = 0;
  int AnnouncedColumn = 0;
  bool KeyboardMarked = false;  // Space has marked a row since the layout was taken over
};
