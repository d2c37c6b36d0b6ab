#pragma once
// What the table command and the table window share with the main window,
// which keeps it for the whole run.

#include "format/TableSettings.h"
#include "table/TableDialogData.h"
#include "table/TableLayout.h"

class TRecordStore;
class TTableWindow;
class TWindow;

struct TTableState {
  TTableState() = default;
  TTableState(const TTableState&) = delete;
  TTableState& operator=(const TTableState&) = delete;
  // Closes an open table window, which must not outlive what it reads.
  ~TTableState();

  TTableLayout Layout;
  bool TableOpen = false;            // a table window exists
  TTableWindow* TableWnd = nullptr;  // that window while TableOpen
};

struct TTableContext {
  TRecordStore& Store;
  TTableFieldName FieldName;  // of the current category
  TWindow* Owner = nullptr;   // the main window: dialog, messages, measuring
  TTableState& State;
  // The main window's own, which the files carry; the command changes them.
  TTableSettings& Settings;
  TTableDialogData& DialogData;
};
