/*
 * Carries out a test script's actions on a dialog's controls, found by id, and translates between
 * the script's UTF-8 and the bytes the controls hold. The methods that take an id go through Find,
 * directly or by way of ListEntry, and do nothing further when it fails. Failures throw nothing:
 * they collect in one list shared by all drivers until TakeScriptProblems empties it. Setting the
 * focus can run dialog code, so several actions check again that the dialog is open before they go
 * on.
 */
#include "testing/DialogDriver.h"

#include <QWidget>

#include <algorithm>
#include <utility>

#include "base/Charset.h"
#include "platform/Controls.h"
#include "platform/qt/BitmapData.h"
#include "platform/qt/ControlImpl.h"
#include "platform/qt/QtBridge.h"

namespace {

// Controls of file names hold the file system's bytes, UTF-8 already.
bool HoldsFileNames(const TControl& control) {
  // The kind decides which flag is tested, since style bits have different meanings for different
  // kinds of control.
  const unsigned style = control.Impl().Style;
  return control.Kind() == TControlKind::ListBox ? (style & LBS_FILENAMES) != 0 : (style & SS_FILENAME) != 0;
}

std::string Utf8Of(const TControl& control, const std::string& held) {
  return HoldsFileNames(control) ? held : base::AnsiToUtf8(held);
}

std::vector<std::string> gScriptProblems;

void ScriptProblem(std::string text) {
  // Reported first, because the move on the next line gives the text away.
  platform::ReportProblem(text);
  gScriptProblems.push_back(std::move(text));
}

}  // namespace

// Leaves an empty list behind, so the next caller gets only problems that came later.
std::vector<std::string> TakeScriptProblems() { return std::exchange(gScriptProblems, {}); }

// Returns the control, or null after recording the reason. The action is a piece of the message,
// as in: dialog "X": click 5 after the dialog closed.
TControl* TDialogDriver::Find(int id, const char* action) const {
  const std::string where =
      "dialog \"" + base::AnsiToUtf8(Dialog.GetCaption()) + "\": " + action + " " + std::to_string(id);
  if (!Dialog.IsOpen()) {
    ScriptProblem(where + " after the dialog closed");
    return nullptr;
  }
  TControl* control = Dialog.Control(id);
  if (!control) ScriptProblem(where + ": no such control");
  return control;
}

void TDialogDriver::Type(int id, std::string_view utf8) {
  TControl* control = Find(id, "type into");
  if (!control) return;
  // The cast below checks nothing itself, so the kind has to be settled here.
  if (control->Kind() != TControlKind::Edit) {
    ScriptProblem("dialog: control " + std::to_string(id) + " is no edit field");
    return;
  }
  auto* edit = static_cast<TEdit*>(control);
  edit->SetFocus();
  if (!Dialog.IsOpen()) return;
  // With everything selected, the typed text replaces the old content instead of being added to
  // it.
  edit->SelectAll();
  edit->TypeText(utf8);
}

void TDialogDriver::SetCheck(int id, bool checked) {
  TControl* control = Find(id, "check");
  if (!control) return;
  TCheckBox* box = Dialog.CheckBox(id);
  if (!box) {
    ScriptProblem("dialog: control " + std::to_string(id) + " is no check box or radio button");
    return;
  }
  if (box->GetCheck() == checked) return;
  // Clicking a radio button can only switch it on, so switching it off sets the state directly,
  // without focus or click.
  if (box->Kind() == TControlKind::RadioButton && !checked) {
    box->SetCheck(false);
    return;
  }
  box->SetFocus();
  if (Dialog.IsOpen()) box->Click();
}

void TDialogDriver::Click(int id) {
  TControl* control = Find(id, "click");
  if (!control) return;
  // A disabled control ignores the click, as it would a user's, and this is not recorded as a
  // problem.
  if (!control->IsEnabled()) return;
  if (TButton* button = Dialog.Button(id)) {
    button->SetFocus();
    if (Dialog.IsOpen()) button->Click();
  } else if (TCheckBox* box = Dialog.CheckBox(id)) {
    box->SetFocus();
    if (Dialog.IsOpen()) box->Click();
  } else {
    ScriptProblem("dialog: control " + std::to_string(id) + " cannot be clicked");
  }
}

void TDialogDriver::PressEnter() {
  if (!Dialog.IsOpen()) {
    ScriptProblem("dialog: Enter after the dialog closed");
    return;
  }
  Dialog.PressEnter();
}

void TDialogDriver::PressEscape() {
  if (!Dialog.IsOpen()) {
    ScriptProblem("dialog: Esc after the dialog closed");
    return;
  }
  Dialog.Cancel();
}

void TDialogDriver::SelectListItem(int id, std::string_view utf8) {
  const int index = ListEntry(id, utf8, "select in");
  // ListEntry has already recorded the problem.
  if (index < 0) return;
  Dialog.ListBox(id)->SetFocus();
  if (Dialog.IsOpen()) Dialog.ListBox(id)->UserSelect(index);
}

void TDialogDriver::ClickListItem(int id, std::string_view utf8) {
  const int index = ListEntry(id, utf8, "click in");
  // Unlike the two neighbouring methods, this sets no focus first; UserClick is left to do all
  // that a mouse click does.
  if (index >= 0) Dialog.ListBox(id)->UserClick(index);
}

void TDialogDriver::DoubleClickListItem(int id, std::string_view utf8) {
  const int index = ListEntry(id, utf8, "double-click in");
  if (index < 0) return;
  Dialog.ListBox(id)->SetFocus();
  if (Dialog.IsOpen()) Dialog.ListBox(id)->UserDoubleClick(index);
}

int TDialogDriver::ListEntry(int id, std::string_view utf8, const char* action) const {
  TControl* control = Find(id, action);
  if (!control) return -1;
  TListBox* list = Dialog.ListBox(id);
  // The wanted text is brought into the encoding of the list, so that the comparison is made on
  // the bytes held there.
  const std::string wanted = HoldsFileNames(*control) ? std::string(utf8) : base::Ansi(utf8);
  // A control that is no list box counts as an empty list and ends in the same message as a
  // missing entry.
  const std::vector<std::string> items = list ? list->Strings() : std::vector<std::string>{};
  // Of equal entries the first one is found.
  const auto found = std::find(items.begin(), items.end(), wanted);
  if (!list || found == items.end()) {
    ScriptProblem("dialog: no entry \"" + std::string(utf8) + "\" in list " + std::to_string(id));
    return -1;
  }
  return static_cast<int>(found - items.begin());
}

void TDialogDriver::PressKey(uint16_t vk, uint8_t modifiers) {
  if (!Dialog.IsOpen()) {
    ScriptProblem("dialog: a key after the dialog closed");
    return;
  }
  QWidget* box = platform::DialogWidget(Dialog);
  // With no focused control inside the dialog, the key goes to the dialog itself.
  platform::SimulateKeyAt(box->focusWidget() ? box->focusWidget() : box, vk, modifiers);
}

void TDialogDriver::Focus(int id) {
  if (TControl* control = Find(id, "focus")) control->SetFocus();
}

std::string TDialogDriver::Text(int id) const {
  TControl* control = Find(id, "read");
  return control ? Utf8Of(*control, control->GetText()) : std::string();
}

bool TDialogDriver::IsChecked(int id) const {
  if (!Find(id, "read the check of")) return false;
  TCheckBox* box = Dialog.CheckBox(id);
  // A control that is neither check box nor radio button reads as unchecked, without a recorded
  // problem.
  return box && box->GetCheck();
}

bool TDialogDriver::IsEnabled(int id) const {
  TControl* control = Find(id, "read the state of");
  return control && control->IsEnabled();
}

std::vector<std::string> TDialogDriver::ListItems(int id) const {
  std::vector<std::string> out;
  TControl* control = Find(id, "read the list");
  if (!control) return out;
  // For a control of another kind the result stays empty, and no problem is recorded.
  if (TListBox* list = Dialog.ListBox(id))
    for (const std::string& item : list->Strings()) out.push_back(Utf8Of(*control, item));
  return out;
}

std::string TDialogDriver::SelectedListItem(int id) const {
  TControl* control = Find(id, "read the selection of");
  if (!control) return {};
  TListBox* list = Dialog.ListBox(id);
  return list ? Utf8Of(*control, list->GetSelString()) : std::string();
}

int TDialogDriver::FocusedId() const { return Dialog.FocusedId(); }
std::string TDialogDriver::Caption() const { return base::AnsiToUtf8(Dialog.GetCaption()); }
bool TDialogDriver::IsOpen() const { return Dialog.IsOpen(); }

TBitmap TDialogDriver::Capture() const {
  QWidget* widget = platform::DialogWidget(Dialog);
  // Without a widget there is nothing to draw, and the bitmap is an empty one.
  return widget ? platform::BitmapFromImage(widget->grab().toImage()) : TBitmap();
}
