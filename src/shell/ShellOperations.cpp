#include "shell/ShellOperations.h"

#include <memory>

#include "manual/ListerWindow.h"
#include "print/PrintCommand.h"
#include "search/SearchRecords.h"
#include "shell/ClippingWindow.h"
#include "sort/SortRecords.h"

namespace {

TPrintFieldNames CurrentFieldNames(const TClippingState& state) {
  TPrintFieldNames names;
  for (int k = 1; k <= FieldCount; ++k) names[k - 1] = state.FieldNames.Get(state.Category, k);
  return names;
}

}  // namespace

TShellOperations DefaultShellOperations() {
  TShellOperations operations;
  operations.PrintRecords = [](TClippingWindow& w) {
    // No export file can be chosen until the file dialogs exist.
    ExecutePrintCommand(w.State.Store, w.State.Print, w.State.PrintDialog, w.PrinterInit,
                        CurrentFieldNames(w.State), &w, TChooseExportFile{});
  };
  auto manual = std::make_shared<TManualWindowState>();
  operations.OpenManual = [manual](TClippingWindow& w) { OpenManualWindow(manual, w.Tools().CaptionPen); };
  operations.SearchRecords = [](TClippingWindow& w) { ::SearchRecords(w.State.Store, w.State.Search, w); };
  operations.SortRecords = [](TClippingWindow& w) {
    ::SortRecords(w.State.Store, w.State.Sort, w.State.SortDialog, w);
  };
  // Load, save, the settings file and the table are bound when they exist.
  return operations;
}
