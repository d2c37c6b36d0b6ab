#pragma once
// The operations of other folders that the main window starts. Each is a
// seam: the program binds the real one, a test binds a recording one, and an
// empty one does nothing.

#include <functional>
#include <string>

class TClippingWindow;

struct TShellOperations {
  using TCommand = std::function<void(TClippingWindow&)>;
  using TQuery = std::function<bool(TClippingWindow&)>;
  using TFileCommand = std::function<void(TClippingWindow&, const std::string&)>;

  TCommand LoadCollection;  // button 100; OwnCategoryOnly picks the pattern
  TFileCommand LoadCollectionFile;  // the same for a file given on the command line or dropped
  TCommand SaveCollection;  // button 110 and the save question's Yes
  TCommand PrintRecords;    // button 120
  TCommand OpenManual;      // button 130
  TCommand ShowTable;       // button 145
  TCommand SearchRecords;   // button 380
  TCommand SortRecords;     // button 390

  // Start-up step 7: true when a settings file was read (and its collection
  // loaded); false lets the defaults apply.
  TQuery LoadSettings;
  TCommand SaveSettings;  // from the exit dialog
  // Start-up, after the settings and the dialogs' data: offers the unsaved
  // work an earlier run left, then keeps this run's own in the recovery file
  // until the window goes.
  TCommand KeepWork;

  TQuery TableOpen;
  TCommand ShortenTable;      // one row fewer after a delete
  TCommand CloseTableWindow;  // when the category changes
};

// What the program runs: the operations that exist bound, the others empty.
TShellOperations DefaultShellOperations();
