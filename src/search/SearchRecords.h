#pragma once
// The search command of the main window: runs the search dialog on the
// settings, scans the current set and makes the hits the selection set.

#include <functional>

#include "format/SearchSettings.h"

class TRecordStore;
class TSessionView;
class TWindow;

// Runs the search dialog modally on the settings and returns the id of the
// closing button (IDOK or IDCANCEL). The settings change only on IDOK.
using TSearchDialog = std::function<int(TWindow* owner, TSearchSettings& settings)>;

namespace search {

// The dialog SUCH_BOX itself.
[[nodiscard]] int RunSearchDialog(TWindow* owner, TSearchSettings& settings);

// The whole command, with its messages and questions, owned by
// display.Owner(). dialog stands in for SUCH_BOX in tests.
void SearchRecords(TRecordStore& store, TSearchSettings& settings, TSessionView& display,
                   const TSearchDialog& dialog = RunSearchDialog);

}  // namespace search
