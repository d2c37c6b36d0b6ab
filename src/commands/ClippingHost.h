#pragma once
// The one contract between the main window and the operations below it: what
// the record commands, the search, the sort, the load and save and the
// settings commands need from the window. The main window implements it;
// tests use the recording one of tests/support.

#include <string_view>

class TWindow;

// Why the category update runs; Switch and Load behave alike.
enum class TCategoryReason { Repaint = 0, Switch = 1, Load = 2, Setup = 3 };

class TClippingHost {
 public:
  virtual ~TClippingHost() = default;

  // The owner of the operations' message boxes and dialogs.
  virtual TWindow* Owner() = 0;

  // The display.
  virtual void ShowRecord() = 0;   // current record and position display
  virtual void ShowStatus() = 0;   // position display alone
  virtual void ShowSetName() = 0;  // name of the current set in the set label
  virtual void ShowFieldNames() = 0;  // the current category's names in the labels
  // The highlight moves from the picture of category previous (0: none) to
  // that of current, and the title picture follows.
  virtual void ShowCategoryChange(int previous, int current) = 0;
  virtual void FocusFirstField() = 0;
  virtual void SetCaption(std::string_view text) = 0;

  // The table window.
  virtual bool TableOpen() = 0;
  virtual void ShortenTable() = 0;  // one row fewer, not below 0
  virtual void CloseTableWindow() = 0;

  // Runs the category update for the category now current; true when the
  // user cancelled its save question (the category is then previous again).
  virtual bool UpdateCategory(int previous, TCategoryReason reason) = 0;
  // The save command, as button 110 runs it.
  virtual void SaveCollection() = 0;
};
