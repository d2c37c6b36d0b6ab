#pragma once
// The program state that the main window owns for the whole run and that the
// load, save and settings commands read and write.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "commands/ClippingHost.h"
#include "format/PrintSettings.h"
#include "format/SearchSettings.h"
#include "format/SortSettings.h"
#include "format/TableSettings.h"
#include "persist/LoadedFile.h"
#include "print/PrintDialogData.h"
#include "sort/SortDialogData.h"
#include "store/Categories.h"
#include "store/RecordStore.h"
#include "table/TableDialogData.h"

struct TClippingState {
  TRecordStore Store;
  int Category = 1;
  TFieldNames FieldNames;
  bool FieldNamesChanged = false;

  // The current collection's full path; empty when none. Never holds a cut path.
  std::string CurrentFileName;
  bool IncludeState = true;
  bool OwnCategoryOnly = false;
  TLoadedFile Loaded;
  // Set when the program was started to open a file: the settings still
  // apply, but their start-up collection is not loaded.
  bool FileGivenAtStart = false;

  TSearchSettings Search;
  TSortSettings Sort;
  TSortDialogData SortDialog;
  TPrintSettings Print;
  TPrintDialogData PrintDialog;
  TTableSettings Table;
  TTableDialogData TableDialog;

  // Rebuilds the dialogs' working data from the settings records, as after
  // start-up and after a state block took effect.
  void RebuildDialogData();
};
