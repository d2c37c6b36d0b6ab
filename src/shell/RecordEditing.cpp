// Typing, confirming and discarding the fields of the current record, the
// fetch keys, and the moves through the current set. The record changes only
// when a field is confirmed; everything else just shows it again.

#include "base/Charset.h"
#include "platform/Controls.h"
#include "shell/ClippingWindow.h"
#include "shell/RecordCommands.h"

namespace {
constexpr int NoField = 7;
bool IsField(int k) { return k >= 1 && k <= 6; }
}  // namespace

// The keyboard focus is in the active window: while another window of the
// program is active, its keys that come here find no field.
int TClippingWindow::FocusedField() const {
  if (!IsActive()) return NoField;
  const TControl* focus = FocusedControl();
  for (int k = 1; k <= 6; ++k)
    if (focus == &Edit(k)) return k;
  return NoField;
}

void TClippingWindow::WriteBackField(int k) {
  TArticle* record = State.Store.CurrentRecord();
  if (!IsField(k) || !record) return;
  TEdit& edit = Edit(k);
  record->SetField(k, edit.GetText(edit.TextLength()));
  if (edit.IsModified()) State.Store.SetModified(true);
  ShowUnconfirmed(k);
}

void TClippingWindow::RestoreFields() {
  const TRecordStore& store = State.Store;
  const TSet s = store.CurrentSet();
  if (FocusedField() != NoField && store.Count(s) > 0) {
    if (const TArticle* record = store.CurrentRecord())
      for (int k = 1; k <= 6; ++k) Edit(k).SetText(record->Field(k));
  }
  BrowseIndex = store.Current(s);
  ShowUnconfirmed();
}

void TClippingWindow::ConfirmField() {
  const TRecordStore& store = State.Store;
  BrowseIndex = store.Current(store.CurrentSet());
  const int k = FocusedField();
  const bool hasRecord = store.Current(store.CurrentSet()) != 0;
  if (k <= 5 && hasRecord) {
    WriteBackField(k);
    Edit(k + 1).SetFocus();
  } else if (k == 6 && hasRecord) {
    WriteBackField(6);
    SetFocus();
  } else {
    shell::AddRecord(State.Store, *this);
    Edit(1).SetFocus();
  }
}

void TClippingWindow::FieldBack() {
  const TRecordStore& store = State.Store;
  const int k = FocusedField();
  if (k == 1) return;
  BrowseIndex = store.Current(store.CurrentSet());
  Edit(k == NoField ? 1 : k - 1).SetFocus();
}

void TClippingWindow::ConfirmAndAddRecord() {
  const TRecordStore& store = State.Store;
  const int k = FocusedField();
  if (IsField(k) && store.Current(store.CurrentSet()) != 0) WriteBackField(k);
  shell::AddRecord(State.Store, *this);
}

void TClippingWindow::DiscardEdits() {
  RestoreFields();
  SetFocus();
}

void TClippingWindow::UndoField() {
  const int k = FocusedField();
  if (IsField(k) && Edit(k).CanUndo()) Edit(k).Undo();
}

void TClippingWindow::FetchFromPrevious() {
  const TRecordStore& store = State.Store;
  const int k = FocusedField();
  if (!IsField(k) || store.Count(store.CurrentSet()) == 0) return;
  if (BrowseIndex > 1) {
    --BrowseIndex;
    Edit(k).SetText(store.FieldText(BrowseIndex, k));
  }
}

void TClippingWindow::FetchFromNext() {
  const TRecordStore& store = State.Store;
  const int k = FocusedField();
  if (!IsField(k) || store.Count(store.CurrentSet()) == 0) return;
  if (BrowseIndex < store.Count(store.CurrentSet())) {
    ++BrowseIndex;
    Edit(k).SetText(store.FieldText(BrowseIndex, k));
  }
}

void TClippingWindow::FocusField(int n) {
  const TRecordStore& store = State.Store;
  if (IsField(n) && store.Count(store.CurrentSet()) > 0) Edit(n).SetFocus();
}

void TClippingWindow::UpKey() {
  const int k = FocusedField();
  if (k >= 2 && k <= 6) Edit(k - 1).SetFocus();
  else PreviousRecord();
}

void TClippingWindow::DownKey() {
  const int k = FocusedField();
  if (k >= 1 && k <= 5) Edit(k + 1).SetFocus();
  else NextRecord();
}

// ---- moves through the current set ----

void TClippingWindow::PreviousRecord() {
  TRecordStore& store = State.Store;
  const uint16_t current = store.Current(store.CurrentSet());
  if (store.Count(store.CurrentSet()) <= 1 || current <= 1) return;
  store.MoveTo(current - 1);
  ShowRecord();
}

void TClippingWindow::NextRecord() {
  TRecordStore& store = State.Store;
  const uint16_t current = store.Current(store.CurrentSet());
  if (current >= store.Count(store.CurrentSet())) return;
  store.MoveTo(current + 1);
  ShowRecord();
}

void TClippingWindow::TenRecordsBack() {
  TRecordStore& store = State.Store;
  const uint16_t current = store.Current(store.CurrentSet());
  if (current <= 1) return;
  store.MoveTo(current > 10 ? current - 10 : 1);
  ShowRecord();
}

void TClippingWindow::TenRecordsForward() {
  TRecordStore& store = State.Store;
  const uint16_t current = store.Current(store.CurrentSet());
  const uint16_t count = store.Count(store.CurrentSet());
  if (current >= count) return;
  store.MoveTo(count > 10 && current < count - 10 ? current + 10 : count);
  ShowRecord();
}

void TClippingWindow::FirstRecord() {
  TRecordStore& store = State.Store;
  if (store.Current(store.CurrentSet()) <= 1) return;
  store.MoveTo(1);
  ShowRecord();
}

void TClippingWindow::LastRecord() {
  TRecordStore& store = State.Store;
  const uint16_t count = store.Count(store.CurrentSet());
  if (store.Current(store.CurrentSet()) >= count) return;
  store.MoveTo(count);
  ShowRecord();
}

// The fields cannot be entered while there is no record to edit. Every
// change of a field's text comes here too, and may change its tint.
void TClippingWindow::EditFieldNotified(int k) {
  const TRecordStore& store = State.Store;
  if (store.Count(store.CurrentSet()) == 0) SetFocus();
  ShowUnconfirmed(k);
}

// Text that only the field holds (typed, pasted, fetched) is tinted until it
// is confirmed or dropped, so that nobody takes it for the record. A record
// text longer than the field shows only what the field can hold of it.
void TClippingWindow::ShowUnconfirmed(int k) {
  if (!IsField(k)) return;
  TEdit& edit = Edit(k);
  const TArticle* record = State.Store.CurrentRecord();
  std::string_view stored = record ? record->Field(k) : std::string_view();
  if (edit.TextLength() > 0) stored = stored.substr(0, edit.TextLength() - 1);
  const bool unconfirmed = edit.GetText(edit.TextLength()) != stored;
  if (unconfirmed != edit.IsTinted()) edit.SetAccessibleDescription(unconfirmed ? base::Ansi("nicht bestätigt") : "");
  edit.SetTinted(unconfirmed);
}

void TClippingWindow::ShowUnconfirmed() {
  for (int k = 1; k <= 6; ++k) ShowUnconfirmed(k);
}
