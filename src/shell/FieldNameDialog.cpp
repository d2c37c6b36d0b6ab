/*
 * Lets the user rename one field of the current category. TFieldNameTransfer::For packs the
 * default name, the current name and the field label into one byte record, which the dialog
 * exchanges with its bound controls. Unless the user cancels, EditFieldName reads the new name
 * back from that record, stores it and updates the label.
 */
#include "shell/FieldNameDialog.h"

#include "platform/MessageBox.h"
#include "shell/ClippingWindow.h"
#include "store/Bytes.h"

namespace {

using enum TControlKind;

constexpr TControlTemplate FieldNameControls[] = {
    {Edit, NewNameEdit, "", 41, 63, 80, 12, ES_BORDER | ES_AUTOHSCROLL},
    {DefPushButton, 1, "Ä&ndern", 72, 7, 50, 14},
    {PushButton, 2, "&Abbrechen", 72, 24, 50, 14},
    {CenteredStatic, -1, "Bitte geben Sie die neue Feld- bezeichnung ein.", 6, 10, 61, 26},
    {RightStatic, FieldNumberText, "&Feld #0", 3, 65, 31, 8},
    {RightStatic, -1, "Original", 3, 49, 31, 8},
    {BlackFrame, -1, "", 41, 47, 80, 12},
    {Static, DefaultNameText, "", 43, 49, 76, 8},
};

// The view points into the record's bytes, so it must not outlive the transfer object.
std::string_view Slot(const std::array<uint8_t, TFieldNameTransfer::Size>& bytes, size_t offset, size_t size) {
  return store::SlotText(reinterpret_cast<const char*>(bytes.data() + offset), size);
}

}  // namespace

const TDialogTemplate FieldNameDialogTemplate{"FELD_BOX", "Feldname ändern", 107, 88, 130, 80, DS_SYSMENU,
                                              FieldNameControls};

TFieldNameTransfer TFieldNameTransfer::For(int f, std::string_view name) {
  TFieldNameTransfer transfer;
  char* bytes = reinterpret_cast<char*>(transfer.Bytes.data());
  store::SetSlotText(bytes + DefaultNameOffset, NameSize, store::DefaultFieldName(f));
  store::SetSlotText(bytes + NewNameOffset, NameSize, name);
  // For f = 3 the label is "&Feld #3", 8 characters, which fits the 11 bytes of its slot.
  store::SetSlotText(bytes + LabelOffset, LabelSize, "&Feld #" + std::to_string(f));
  return transfer;
}

std::string_view TFieldNameTransfer::NewName() const { return Slot(Bytes, NewNameOffset, NameSize); }
std::string_view TFieldNameTransfer::DefaultName() const { return Slot(Bytes, DefaultNameOffset, NameSize); }
std::string_view TFieldNameTransfer::FieldLabel() const { return Slot(Bytes, LabelOffset, LabelSize); }

// Only the names change, never the records; the store stays unmodified.
void TClippingWindow::EditFieldName(int f) {
  if (f < 1 || f > FieldCount) return;
  // Read once before the dialog, so the old name is taken from the same category that gets the new
  // one.
  const int c = State.Category;
  TFieldNameTransfer transfer = TFieldNameTransfer::For(f, State.FieldNames.Get(c, f));
  TDialog dialog(this, FieldNameDialogTemplate);
  // The bind calls must follow the record's layout, not the order of the template: 21 bytes at 0,
  // 21 at 21 and 11 at 42, together 53.
  dialog.BindStatic(DefaultNameText, TFieldNameTransfer::NameSize);
  dialog.BindEdit(NewNameEdit, TFieldNameTransfer::NameSize);
  dialog.BindStatic(FieldNumberText, TFieldNameTransfer::LabelSize);
  dialog.SetTransfer(transfer.Bytes.data(), transfer.Bytes.size());
  if (dialog.Execute() == IDCANCEL) return;
  State.FieldNames.Set(c, f, transfer.NewName());
  ShowFieldName(f, transfer.NewName());
}
