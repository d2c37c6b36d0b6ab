/*
 * Derives the sort, print and table dialogs' data from their settings.
 */
#include "persist/ClippingState.h"

void TClippingState::RebuildDialogData() {
  SortDialog = sort::BuildSortDialogData(Sort);
  SettingsToDialogData(Print, PrintDialog);
  BuildTableDialogData(Table, TableDialog);
}
