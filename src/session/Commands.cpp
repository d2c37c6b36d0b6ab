// The commands of the other folders, each given the parts of the state it
// works on and the window as the owner of its dialogs.

#include "manual/ListerWindow.h"
#include "persist/FileDialogs.h"
#include "print/PrintCommand.h"
#include "search/SearchRecords.h"
#include "session/Session.h"
#include "sort/SortRecords.h"
#include "table/TableCommand.h"
#include "table/TableState.h"

namespace {

TPrintFieldNames CurrentFieldNames(const TClippingState& state) {
  TPrintFieldNames names;
  for (int k = 1; k <= FieldCount; ++k) names[k - 1] = state.FieldNames.Get(state.Category, k);
  return names;
}

}  // namespace

void TSession::PrintRecords() {
  // The export file is chosen in the save dialog, whose check box is the
  // program's one "Zustand" setting.
  auto chooseExportFile = [this](std::string& path) {
    return persist::FileSave(View.Owner(), path, State.IncludeState);
  };
  print::ExecutePrintCommand(State.Store, State.Print, State.PrintDialog, State.PrinterInit,
                             CurrentFieldNames(State), View.Owner(), chooseExportFile, State.CurrentFileName);
}

void TSession::OpenManual(const TPen& captionPen) { manual::OpenManualWindow(Manual, captionPen); }

void TSession::ShowTable() {
  const TTableContext context{State.Store,
                              [this](int field) { return State.FieldNames.Get(State.Category, field); },
                              View.Owner(),
                              *TableWindow,
                              State.Table,
                              State.TableDialog};
  table::ShowTable(context);
}

void TSession::SearchRecords() { search::SearchRecords(State.Store, State.Search, View); }

void TSession::SortRecords() { sort::SortRecords(State.Store, State.Sort, State.SortDialog, View); }

bool TSession::TableOpen() { return TableWindow->TableOpen; }

void TSession::ShortenTable() { table::ShortenTable(*TableWindow); }

void TSession::CloseTableWindow() { table::CloseTableWindow(*TableWindow); }
