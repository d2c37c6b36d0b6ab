#pragma once
// The program state that the session owns for the whole run: what the files
// carry, and the dialogs' working data built from it.

#include <string>

#include "persist/CollectionState.h"
#include "print/PrintDialogData.h"
#include "sort/SortDialogData.h"
#include "table/TableDialogData.h"

struct TClippingState : TCollectionState {
  TSortDialogData SortDialog;
  TPrintDialogData PrintDialog;
  TTableDialogData TableDialog;
  std::string PrinterInit;  // the bytes of the last confirmed print dialog

  // Rebuilds the dialogs' working data from the settings records, as after
  // start-up and after a state block took effect.
  void RebuildDialogData();
};
