#pragma once
// What the load, save and settings files carry of the program state: the
// collection, its file, the category and its field names, the four settings
// records. The dialogs' working data are the session's.

#include <string>

#include "format/PrintSettings.h"
#include "format/SearchSettings.h"
#include "format/SortSettings.h"
#include "format/TableSettings.h"
#include "persist/LoadedFile.h"
#include "store/Categories.h"
#include "store/RecordStore.h"

struct TCollectionState {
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
  TPrintSettings Print;
  TTableSettings Table;
};
