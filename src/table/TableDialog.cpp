#include "table/TableDialog.h"

#include "platform/MessageBox.h"

namespace table {

namespace {

using K = TControlKind;
// Four digits fit the field; it does not scroll.
constexpr unsigned kEditStyle = ES_BORDER;

// In the order of the resource; the field boxes stand in field order from
// top to bottom, their order here only gives the tab order. No button is the
// default one; Enter still confirms with 1.
constexpr TControlTemplate kControls[] = {
    {K::PushButton, 1, "&Tabelle", 146, 7, 52, 14},
    {K::PushButton, 2, "&Abbrechen", 146, 24, 52, 14},
    {K::Static, 116, "&von", 149, 63, 16, 9},
    {K::Edit, 160, "", 169, 61, 25, 12, kEditStyle},
    {K::Static, 117, "&bis", 149, 77, 16, 9},
    {K::Edit, 170, "", 169, 75, 25, 12, kEditStyle},
    {K::GroupBox, 118, "Datensatz", 143, 46, 58, 46},
    {K::CheckBox, 300, "&Zeilennummern", 12, 15, 63, 12},
    {K::CheckBox, 290, "Feld&namen", 12, 26, 63, 12},
    {K::CheckBox, 200, "Feld #&1", 94, 15, 37, 11},
    {K::CheckBox, 220, "Feld #&3", 94, 40, 37, 11},
    {K::CheckBox, 210, "Feld #&2", 94, 28, 37, 11},
    {K::CheckBox, 230, "Feld #&4", 94, 53, 37, 11},
    {K::CheckBox, 250, "Feld #&6", 94, 78, 37, 11},
    {K::CheckBox, 240, "Feld #&5", 94, 66, 37, 11},
    {K::GroupBox, 119, "Optionen", 7, 3, 73, 37},
    {K::GroupBox, 120, "Liste", 87, 3, 48, 89},
    {K::Static, -1, "PageUp/PageDown", 12, 64, 63, 8},
    {K::Static, -1, "Up/Down, Left/Right", 12, 72, 64, 8},
    {K::Static, -1, "(Alt-) Home/End", 12, 80, 52, 8},
    {K::GroupBox, 103, "Tasten", 7, 44, 73, 48},
    {K::Static, -1, "Escape, Enter", 12, 56, 52, 8},
};

constexpr TDialogTemplate kListBox{"LIST_BOX", "Listen-Ausgabe", 53, 79, 208, 98, DS_SYSMENU, kControls};

}  // namespace

const TDialogTemplate& TableDialogTemplate() { return kListBox; }

int RunTableDialog(TWindow* owner, TTableDialogData& data) {
  TDialog dialog(owner, kListBox);
  dialog.BindEdit(160, TTableDialogData::RangeTextSize);
  dialog.BindEdit(170, TTableDialogData::RangeTextSize);
  for (int id = 200; id <= 250; id += 10) dialog.BindCheck(id);
  dialog.BindCheck(290);
  dialog.BindCheck(300);
  dialog.SetTransfer(data.Bytes, TTableDialogData::Size);
  return dialog.Execute() == IDOK ? IDOK : IDCANCEL;
}

}  // namespace table
