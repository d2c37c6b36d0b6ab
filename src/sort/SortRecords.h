#pragma once
// The sort command of the main window: runs the sort dialog on its working
// data, takes it into the settings and reorders the current set.

#include <functional>

#include "format/SortSettings.h"
#include "sort/SortDialogData.h"

class TRecordStore;
class TSessionView;
class TWindow;

// Runs the sort dialog modally on its data and returns the id of the closing
// button (IDOK or IDCANCEL). The data change only on IDOK.
using TSortDialog = std::function<int(TWindow* owner, TSortDialogData& data)>;

namespace sort {

// The dialog SORT_BOX itself.
[[nodiscard]] int RunSortDialog(TWindow* owner, TSortDialogData& data);

// The whole command with its messages, owned by display.Owner(). The
// collection counts as changed after every sort, also an aborted one; the
// current position keeps its number. dialog stands in for SORT_BOX in tests.
void SortRecords(TRecordStore& store, TSortSettings& settings, TSortDialogData& dialogData,
                 TSessionView& display, const TSortDialog& dialog = RunSortDialog);

}  // namespace sort
