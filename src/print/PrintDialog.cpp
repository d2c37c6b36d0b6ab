/*
 * Describes the print dialog as a control template and runs it on the caller's transfer record.
 * The template fixes look and ids, while Bind ties the controls with values to the record, one
 * after another. Nothing stores offsets on this side, so the order and sizes in Bind must agree
 * with the layout in TPrintDialogData. RunPrintDialog joins the two and hands back the button
 * pressed.
 */
#include "print/PrintDialog.h"

#include <array>

#include "platform/Dialog.h"

namespace print {

namespace {

using K = TControlKind;
using D = TPrintDialogData;

constexpr unsigned kNumber = ES_BORDER;
// Scrolls sideways because the title and the init string can be longer than their boxes are wide.
constexpr unsigned kText = ES_AUTOHSCROLL | ES_BORDER;

// In the order of the transfer record, each label before its edit field.
constexpr TControlTemplate kControls[] = {
    {K::DefPushButton, 1, "&Drucken", 156, 34, 50, 13},
    {K::PushButton, 2, "&Abbrechen", 156, 50, 50, 13},
    {K::Static, -1, "&Titelzeile", 9, 6, 50, 9},
    {K::Edit, 100, "", 8, 16, 119, 12, kText},
    {K::GroupBox, -1, "&Layout", 8, 33, 58, 75, CS_GROUP},
    {K::Static, -1, "links", 15, 50, 26, 9},
    {K::Edit, 110, "", 43, 48, 16, 12, kNumber},
    {K::Static, -1, "oben", 15, 64, 26, 9},
    {K::Edit, 120, "", 43, 62, 16, 12, kNumber},
    {K::Static, -1, "Zeilen", 15, 78, 26, 9},
    {K::Edit, 130, "", 43, 76, 16, 12, kNumber},
    {K::Static, -1, "unten", 15, 92, 26, 9},
    {K::Edit, 135, "", 43, 90, 16, 12, kNumber},
    {K::GroupBox, -1, "&Format", 8, 115, 58, 62, CS_GROUP},
    {K::RadioButton, 140, "Listendruck", 13, 129, 50, 10, CS_GROUP},
    {K::RadioButton, 145, "Formular", 13, 140, 50, 10},
    {K::RadioButton, 150, "Etiketten", 13, 151, 50, 10},
    {K::RadioButton, 155, "Serienbrief", 13, 162, 50, 10},
    {K::GroupBox, -1, "Dat&ensatz", 75, 33, 52, 60, CS_GROUP},
    {K::Static, -1, "von", 81, 50, 18, 9},
    {K::Edit, 160, "", 100, 48, 20, 12, kNumber},
    {K::Static, -1, "bis", 81, 64, 18, 9},
    {K::Edit, 170, "", 100, 62, 20, 12, kNumber},
    {K::Static, -1, "Kopien", 81, 78, 26, 9},
    {K::Edit, 175, "", 108, 76, 12, 12, kNumber},
    {K::GroupBox, -1, "Drucken", 75, 99, 52, 78, CS_GROUP},
    {K::CheckBox, 200, " Feld #&1", 83, 113, 41, 9},
    {K::CheckBox, 210, " Feld #&2", 83, 123, 41, 9},
    {K::CheckBox, 220, " Feld #&3", 83, 133, 41, 9},
    {K::CheckBox, 230, " Feld #&4", 83, 143, 41, 9},
    {K::CheckBox, 240, " Feld #&5", 83, 153, 41, 9},
    {K::CheckBox, 250, " Feld #&6", 83, 163, 41, 9},
    {K::GroupBox, -1, "A&usgabe", 136, 68, 70, 46, CS_GROUP},
    {K::RadioButton, 180, "Drucker (PRN)", 142, 80, 60, 10, CS_GROUP},
    {K::RadioButton, 190, "ASCII-Datei", 142, 90, 60, 10},
    {K::RadioButton, 195, "ANSI-Datei", 142, 100, 60, 10},
    {K::GroupBox, -1, "Optionen", 136, 120, 70, 57, CS_GROUP},
    {K::CheckBox, 290, "Feld&namen", 141, 133, 62, 10},
    {K::CheckBox, 300, "&Zeilennummern", 141, 143, 62, 10},
    {K::CheckBox, 310, "&Seitennummern", 141, 153, 62, 10},
    {K::CheckBox, 320, "Einzel&blatt", 141, 163, 62, 10},
    {K::Static, -1, "&Init-String", 137, 6, 50, 9},
    {K::Edit, 400, "", 136, 16, 70, 12, kText},
};

constexpr TDialogTemplate kPrintDialog{"DRUCK_BOX", "Datensätze drucken", 51, 20, 214, 185, DS_SYSMENU, kControls};

// Each call claims the next bytes of the record: an edit its slot size with the NUL, a switch one
// word. The first five edits take 81 + 3 + 3 + 4 + 3 = 94 bytes, which is where FormatWords
// begins. Moving, adding or dropping a call shifts everything behind it.
void Bind(TDialog& dialog) {
  dialog.BindEdit(100, D::Title.Size);
  dialog.BindEdit(110, D::LeftMargin.Size);
  dialog.BindEdit(120, D::TopMargin.Size);
  dialog.BindEdit(130, D::LinesPerPage.Size);
  dialog.BindEdit(135, D::BottomMargin.Size);
  for (int id : {140, 145, 150, 155}) dialog.BindRadio(id);
  dialog.BindEdit(160, D::RangeStart.Size);
  dialog.BindEdit(170, D::RangeEnd.Size);
  dialog.BindEdit(175, D::Copies.Size);
  // Six words from 115 to 126. The ids do not give the order here: the target radios 180 to 195
  // follow at 127, behind these boxes.
  for (int id : {200, 210, 220, 230, 240, 250}) dialog.BindCheck(id);
  for (int id : {180, 190, 195}) dialog.BindRadio(id);
  for (int id : {290, 300, 310, 320}) dialog.BindCheck(id);
  // The last slot starts at 141 and its 51 bytes end the record at 192.
  dialog.BindEdit(400, D::InitString.Size);
}

}  // namespace

int RunPrintDialog(TPrintDialogData& data, TWindow* owner) {
  TDialog dialog(owner, kPrintDialog);
  Bind(dialog);
  // The size passed is that of the whole record and must equal the sum of what Bind claimed.
  dialog.SetTransfer(data.Bytes, sizeof data.Bytes);
  return dialog.Execute();
}

}  // namespace print
