#include "session/ClippingState.h"

void TClippingState::RebuildDialogData() {
  SortDialog = BuildSortDialogData(Sort);
  SettingsToDialogData(Print, PrintDialog);
  BuildTableDialogData(Table, TableDialog);
}
