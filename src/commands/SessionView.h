#pragma once
// The one contract between the main window and the operations below it: what
// the session, the record commands, the search and the sort show through the
// window. The main window implements it; tests use the recording one of
// tests/support.

#include <string>
#include <string_view>

class TDC;
class TWindow;

class TSessionView {
 public:
  virtual ~TSessionView() = default;

  // The owner of the operations' message boxes and dialogs.
  virtual TWindow* Owner() = 0;

  // The display.
  virtual void ShowRecord() = 0;   // current record and position display
  virtual void ShowStatus() = 0;   // position display alone
  virtual void ShowSetName() = 0;  // name of the current set in the set label
  virtual void ShowFieldNames() = 0;  // the current category's names in the labels
  // The highlight moves from the picture of category previous (0: none) to
  // that of current, and the title picture follows. dc: the paint's context,
  // or null to draw on the window.
  virtual void ShowCategoryChange(int previous, int current, TDC* dc) = 0;
  virtual void FocusFirstField() = 0;
  virtual void SetCaption(std::string_view text) = 0;
  // Field k's text as it stands, typed but perhaps not confirmed.
  virtual std::string FieldText(int k) const = 0;

  // The table window.
  virtual bool TableOpen() = 0;
  virtual void ShortenTable() = 0;  // one row fewer, not below 0
  virtual void CloseTableWindow() = 0;
};
