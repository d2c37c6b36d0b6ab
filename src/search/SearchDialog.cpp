/*
 * Shows the search dialog and carries its settings in and out through a byte buffer.
 * RunSearchDialog encodes the settings, binds the controls to the buffer, runs the dialog and
 * decodes the buffer again on OK.
 */
#include <array>
#include <cstdint>

#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "search/SearchRecords.h"

namespace search {

namespace {

using K = TControlKind;

// The check boxes of fields 1 to 6 in that order; each id must also stand in the template below.
constexpr int FieldBoxIds[6] = {200, 210, 220, 230, 240, 250};

// The ids 1 and 2 are IDOK and IDCANCEL. The array size must be kept equal to the number of rows,
// since a larger one would add blank entries.
constexpr std::array<TControlTemplate, 18> SearchControls = {{
    {K::Edit, 500, "", 7, 40, 135, 12, ES_AUTOHSCROLL | ES_BORDER},
    {K::PushButton, 2, "&Abbrechen", 98, 21, 44, 13},
    {K::DefPushButton, 1, "&Suchen", 98, 5, 44, 13},
    {K::CheckBox, 510, "&Groß-/Kleinschreibung", 7, 60, 83, 12},
    {K::CheckBox, 520, "nur ganze &Wörter", 7, 74, 73, 10},
    {K::RadioButton, 530, "&Datenanfang", 12, 103, 56, 9, CS_GROUP},
    {K::RadioButton, 540, "aktueller &Position", 12, 115, 69, 10},
    {K::GroupBox, 110, "Suche ab", 7, 90, 78, 40},
    {K::GroupBox, 112, "Suche in ", 95, 56, 47, 74},
    {K::CheckBox, 200, "Feld #&1", 101, 68, 36, 9},
    {K::CheckBox, 210, "Feld #&2", 101, 78, 36, 9},
    {K::CheckBox, 220, "Feld #&3", 101, 88, 36, 9},
    {K::CheckBox, 230, "Feld #&4", 101, 98, 36, 9},
    {K::CheckBox, 240, "Feld #&5", 101, 108, 36, 9},
    {K::CheckBox, 250, "Feld #&6", 101, 118, 36, 9},
    {K::CenteredStatic, 102, "Bitte geben Sie den zu", 6, 7, 84, 9},
    {K::CenteredStatic, 103, "suchenden Ausdruck oder", 6, 16, 84, 9},
    {K::CenteredStatic, -1, "einen &Teil davon ein.", 6, 25, 84, 9},
}};

constexpr TDialogTemplate SearchDialogTemplate = {
    "SUCH_BOX", "Datensätze suchen", 85, 52, 149, 137, DS_SYSMENU, SearchControls};

}  // namespace

int RunSearchDialog(TWindow* owner, TSearchSettings& settings) {
  uint8_t transfer[TSearchSettings::Size];
  settings.Encode(transfer);
  TDialog dialog(owner, SearchDialogTemplate);
  // No Bind call names an offset, so the order of these calls has to follow the layout that Encode
  // writes.
  dialog.BindEdit(500, TSearchSettings::TextSize);
  dialog.BindCheck(510);
  dialog.BindCheck(520);
  dialog.BindRadio(530);
  dialog.BindRadio(540);
  for (int id : FieldBoxIds) dialog.BindCheck(id);
  dialog.SetTransfer(transfer, sizeof transfer);
  const int result = dialog.Execute();
  // On any other result the buffer is dropped and the caller's settings stay as they were.
  if (result == IDOK) settings = TSearchSettings::Decode(transfer);
  return result;
}

}  // namespace search
