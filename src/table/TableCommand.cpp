/*
 * Carries the table command from dialog to window. ShowTable writes the range texts, lets the
 * dialog edit the data, takes the confirmed values into the settings, and chooses and measures a
 * layout from them. That layout goes into the shared TTableState, where an open window finds it on
 * activation; the remaining functions open, close or shorten the table through the same state.
 */
#include "table/TableCommand.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "base/Charset.h"
#include "platform/DeviceContext.h"
#include "platform/MessageBox.h"
#include "platform/Window.h"
#include "store/RecordStore.h"
#include "store/TextHelpers.h"
#include "table/TableDialog.h"
#include "table/TableWindow.h"

namespace {

std::string Caption() { return base::Ansi("..Datensätze auflisten.."); }

// Without an owner window a 1 by 1 bitmap supplies the device context, which is enough because
// only text extents are asked of it.
void Measure(const TTableContext& c, TTableLayout& layout) {
  if (c.Owner) {
    TDC dc = c.Owner->GetDC();
    table::MeasureTableLayout(c.Settings, c.Store, c.FieldName, dc, layout);
    return;
  }
  TBitmap scratch(1, 1);
  TDC dc(scratch);
  table::MeasureTableLayout(c.Settings, c.Store, c.FieldName, dc, layout);
}

}  // namespace

namespace table {

void PrepareTableRange(TTableSettings& s, TTableDialogData& data) {
  if (s.ToRecord == 0) s.ToRecord = MaxRecords;
  if (s.FromRecord == 0) s.FromRecord = 1;
  data.SetFromText(store::NumText(s.FromRecord));
  data.SetToText(store::NumText(s.ToRecord));
}

void TakeTableDialogData(const TTableDialogData& data, TTableSettings& s) {
  // The end is clamped first because it bounds the start: 600 to 700 becomes 500 to 500, and an
  // unreadable text reads as 0 and so becomes 1.
  const uint32_t to = std::clamp<uint32_t>(store::ReadDialogNumber(data.ToText()), 1, MaxRecords);
  const uint32_t from = std::clamp<uint32_t>(store::ReadDialogNumber(data.FromText()), 1, to);
  s.ToRecord = static_cast<uint16_t>(to);
  s.FromRecord = static_cast<uint16_t>(from);
  s.ShowFieldNames = data.ShowFieldNames();
  s.LineNumbers = data.LineNumbers();
  for (int k = 1; k <= 6; ++k) s.Fields[k - 1] = data.Field(k);
}

void ShowTable(const TTableContext& c) {
  TTableState& state = c.State;
  const TSet set = c.Store.CurrentSet();
  if (c.Store.Count(set) == 0) {
    platform::MessageBox(c.Owner,
                         base::Ansi("In der ") + store::SetName(set) + " sind\r" +
                             base::Ansi("keine Datensätze vorhanden.\r") + base::Ansi("Daher kein Auflisten möglich!"),
                         Caption(), MB_OK | MB_ICONINFORMATION);
    return;
  }
  PrepareTableRange(c.Settings, c.DialogData);
  // Copied after PrepareTableRange, so that a cancelled dialog leaves range texts that match the
  // settings.
  const TTableDialogData kept = c.DialogData;
  if (RunTableDialog(c.Owner, c.DialogData) != IDOK) {
    c.DialogData = kept;
    return;
  }
  TakeTableDialogData(c.DialogData, c.Settings);

  // The table in use stays as it is unless a new one can be measured.
  TTableLayout next;
  // Choosing needs no device context, so a table without columns is refused before measuring; the
  // settings already hold the new choice by then.
  ChooseColumns(c.Settings, next);
  if (next.ColumnCount == 0) {
    platform::MessageBox(c.Owner, base::Ansi("Es wurde kein Feld ausgewählt.\rDaher kein Auflisten möglich!"),
                         Caption(), MB_OK | MB_ICONINFORMATION);
    return;
  }
  Measure(c, next);
  // Measuring does not touch this flag, so it is raised here, before the copy into the state.
  next.LayoutChanged = true;
  state.Layout = next;

  if (state.TableOpen && state.TableWnd) {
    state.TableWnd->ShowNormal();
    state.TableWnd->Reactivate();
  } else {
    OpenTableWindow(c);
  }
}

void OpenTableWindow(const TTableContext& c) {
  if (c.State.TableOpen) return;
  if (TApplication* app = TApplication::Current()) app->CreateWindow(std::make_unique<TTableWindow>(c));
}

void CloseTableWindow(TTableState& state) {
  if (state.TableOpen && state.TableWnd) state.TableWnd->Close();
}

void ShortenTable(TTableState& state) {
  // The count is unsigned: lowering it from 0 would give 65535 rows.
  if (state.Layout.RowCount > 0) --state.Layout.RowCount;
  if (state.TableOpen && state.TableWnd) state.TableWnd->RowsChanged();
}

}  // namespace table

TTableState::~TTableState() {
  if (TableWnd) TableWnd->Destroy();
}
