#include "shell/ShellOperations.h"

#include <memory>

#include "manual/ListerWindow.h"
#include "persist/FileDialogs.h"
#include "persist/LoadCollection.h"
#include "persist/SaveCollection.h"
#include "persist/SettingsCommands.h"
#include "print/PrintCommand.h"
#include "search/SearchRecords.h"
#include "shell/ClippingWindow.h"
#include "shell/WorkKeeper.h"
#include "sort/SortRecords.h"
#include "table/TableCommand.h"

namespace {

TPrintFieldNames CurrentFieldNames(const TClippingState& state) {
  TPrintFieldNames names;
  for (int k = 1; k <= FieldCount; ++k) names[k - 1] = state.FieldNames.Get(state.Category, k);
  return names;
}

// The table keeps its own copy of the table settings; the main window's copy
// is the one that the settings file and the collection files carry.
void RunTableCommand(TClippingWindow& w, TTableState& table) {
  table.Settings = w.State.Table;
  table.DialogData = w.State.TableDialog;
  const TTableContext context{
      w.State.Store, [&w](int field) { return w.State.FieldNames.Get(w.State.Category, field); }, &w, table};
  table::ShowTable(context);
  w.State.Table = table.Settings;
  w.State.TableDialog = table.DialogData;
}

}  // namespace

TShellOperations DefaultShellOperations() {
  TShellOperations operations;
  operations.LoadCollection = [](TClippingWindow& w) { ::LoadCollection(w.State, w); };
  operations.LoadCollectionFile = [](TClippingWindow& w, const std::string& path) {
    ::LoadCollectionFile(w.State, w, path);
  };
  operations.SaveCollection = [](TClippingWindow& w) { ::SaveCollection(w.State, w); };
  operations.LoadSettings = [](TClippingWindow& w) { return ::LoadSettings(w.State, w); };
  operations.SaveSettings = [](TClippingWindow& w) { ::SaveSettings(w.State, w); };
  auto keeper = std::make_shared<TWorkKeeper>();
  operations.KeepWork = [keeper](TClippingWindow& w) { keeper->Start(w); };
  operations.PrintRecords = [](TClippingWindow& w) {
    // The export file is chosen in the save dialog, whose check box is the
    // program's one "Zustand" setting.
    auto chooseExportFile = [&w](std::string& path) { return FileSave(&w, path, w.State.IncludeState); };
    print::ExecutePrintCommand(w.State.Store, w.State.Print, w.State.PrintDialog, w.PrinterInit,
                               CurrentFieldNames(w.State), &w, chooseExportFile, w.State.CurrentFileName);
  };
  auto manual = std::make_shared<TManualWindowState>();
  operations.OpenManual = [manual](TClippingWindow& w) { manual::OpenManualWindow(manual, w.Tools().CaptionPen); };
  operations.SearchRecords = [](TClippingWindow& w) { ::search::SearchRecords(w.State.Store, w.State.Search, w); };
  operations.SortRecords = [](TClippingWindow& w) {
    ::sort::SortRecords(w.State.Store, w.State.Sort, w.State.SortDialog, w);
  };
  // Closes an open table window when the last operation that holds it goes,
  // which the main window does before its store.
  auto table = std::make_shared<TTableState>();
  operations.ShowTable = [table](TClippingWindow& w) { RunTableCommand(w, *table); };
  operations.TableOpen = [table](TClippingWindow&) { return table->TableOpen; };
  operations.ShortenTable = [table](TClippingWindow&) { ::table::ShortenTable(*table); };
  operations.CloseTableWindow = [table](TClippingWindow&) { ::table::CloseTableWindow(*table); };
  return operations;
}
