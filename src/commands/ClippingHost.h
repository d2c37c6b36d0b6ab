#pragma once
// What the store's operations need from the main window: the owner of their
// message boxes and the display operations they end with. The main window
// implements it; tests use a recording one.

class TWindow;

class TStoreDisplay {
 public:
  virtual ~TStoreDisplay() = default;
  virtual TWindow* MessageOwner() = 0;
  virtual void ShowRecord() = 0;     // current record and position display
  virtual void ShowStatus() = 0;     // position display alone
  virtual void ShowSetName() = 0;    // name of the current set in the set label
  virtual void FocusFirstField() = 0;
  virtual bool TableOpen() = 0;
  virtual void ShortenTable() = 0;   // one row fewer, not below 0
};
