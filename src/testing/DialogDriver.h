#pragma once
// The test driver's hand on an open dialog: it works on the dialog's real
// controls and runs the same code as the user's actions.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Dialog.h"

// What went wrong while test scripts drove dialogs, taken out in the order it
// happened; a test fixture reports them as failures.
[[nodiscard]] std::vector<std::string> TakeScriptProblems();

// What a test script does with an open dialog. Texts are UTF-8.
class TDialogDriver {
 public:
  explicit TDialogDriver(TDialog& dialog) : Dialog(dialog) {}

  // Replaces the text of edit field id as the user would (modification mark,
  // EN_CHANGE); characters code page 1252 lacks are dropped.
  void Type(int id, std::string_view utf8);
  // A click that leaves the box or radio button in that state (radio groups
  // included); nothing when it already is.
  void SetCheck(int id, bool checked);
  // Presses push button id as the user would, Ok and Cancel logic included.
  void Click(int id);
  void PressEnter();
  void PressEscape();
  void SelectListItem(int id, std::string_view utf8);
  // A click of the mouse on the entry, the way the mouse takes.
  void ClickListItem(int id, std::string_view utf8);
  void DoubleClickListItem(int id, std::string_view utf8);
  // A key pressed and let go at the focused control, with FSHIFT, FCONTROL,
  // FALT; what the control leaves goes on to the dialog (Alt and an
  // underlined letter, for example).
  void PressKey(uint16_t vk, uint8_t modifiers = 0);
  void Focus(int id);

  std::string Text(int id) const;
  bool IsChecked(int id) const;
  bool IsEnabled(int id) const;
  std::vector<std::string> ListItems(int id) const;
  std::string SelectedListItem(int id) const;
  int FocusedId() const;  // 0 when no control has the focus
  std::string Caption() const;
  bool IsOpen() const;
  // What the dialog looks like, frame excluded.
  TBitmap Capture() const;

  // A call that cannot be carried out (no control of that id or kind, no such
  // list entry, the dialog already closed) does nothing and is recorded for
  // TakeScriptProblems.

 private:
  TControl* Find(int id, const char* action) const;
  // The index of the entry showing utf8 in list box id, or -1 (reported).
  int ListEntry(int id, std::string_view utf8, const char* action) const;
  TDialog& Dialog;
};
