/*
 * Derives the three dialogs' data from the settings; PrinterInit is left alone.
 */
#include "session/ClippingState.h"

void TClippingState::RebuildDialogData() {
  SortDialog = sort::BuildSortDialogData(Sort);
  print::SettingsToDialogData(Print, PrintDialog);
  table::BuildTableDialogData(Table, TableDialog);
}
