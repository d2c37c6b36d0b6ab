#pragma once
// The table command of the main window and what the main window does to an
// open table from outside.

#include "table/TableState.h"

namespace table {

// The table button and its key: the dialog, the corrections of what the user
// typed, the measuring, then the table window opened or brought to the front
// with the new layout. Refuses an empty current set and a table without
// columns with a message.
void ShowTable(const TTableContext& context);

// Writes the range texts of the dialog data from the settings, reading a 0
// as 1 for the start and as 500 (the end) for the last record.
void PrepareTableRange(TTableSettings& settings, TTableDialogData& data);
// Takes the confirmed dialog data into the settings: the range read as
// numbers and corrected to 1 <= From <= To <= 500, the fields and options.
void TakeTableDialogData(const TTableDialogData& data, TTableSettings& settings);

// Opens a new table window on context (the command's last step).
void OpenTableWindow(const TTableContext& context);
// A category switch or a load: an open table window closes.
void CloseTableWindow(TTableState& state);
// A record deleted in the main window: the table has one row fewer, not
// below 0, and an open window shows that.
void ShortenTable(TTableState& state);

}  // namespace table
