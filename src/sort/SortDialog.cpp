/*
 * Builds the controls of the sort dialog at compile time and runs the dialog on an encoded copy of
 * the caller's data. RunSortDialog turns the 33 words into bytes, binds one button per word, lets
 * the dialog work on the buffer and decodes it again. The template and the bindings both take the
 * key button ids from KeyButtonId and the row counts from RowsOf, so that they agree. The bindings
 * name an id but no word, so their order has to be the order of the words.
 */
#include <array>
#include <cstdint>

#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "sort/SortRecords.h"

namespace sort {

namespace {

using K = TControlKind;

constexpr int MethodAndDirectionIds[4] = {510, 520, 530, 540};
constexpr int OptionIds[2] = {550, 560};
// Indexed by the column number itself, so entry 0 is a filler; column 3 stands at x = 69.
constexpr int GridX[5] = {0, 14, 59, 69, 79};

// What a screen reader calls the key buttons: the grid's column and row.
constexpr std::string_view KeyNames[4][7] = {
    {"1. Sortierfeld: Feld #1", "1. Sortierfeld: Feld #2", "1. Sortierfeld: Feld #3",
     "1. Sortierfeld: Feld #4", "1. Sortierfeld: Feld #5", "1. Sortierfeld: Feld #6"},
    {"2. Sortierfeld: Feld #1", "2. Sortierfeld: Feld #2", "2. Sortierfeld: Feld #3",
     "2. Sortierfeld: Feld #4", "2. Sortierfeld: Feld #5", "2. Sortierfeld: Feld #6",
     "2. Sortierfeld: kein Feld"},
    {"3. Sortierfeld: Feld #1", "3. Sortierfeld: Feld #2", "3. Sortierfeld: Feld #3",
     "3. Sortierfeld: Feld #4", "3. Sortierfeld: Feld #5", "3. Sortierfeld: Feld #6",
     "3. Sortierfeld: kein Feld"},
    {"4. Sortierfeld: Feld #1", "4. Sortierfeld: Feld #2", "4. Sortierfeld: Feld #3",
     "4. Sortierfeld: Feld #4", "4. Sortierfeld: Feld #5", "4. Sortierfeld: Feld #6",
     "4. Sortierfeld: kein Feld"},
};

constexpr int RowsOf(int column) { return column == 1 ? 6 : TSortDialogData::NoFieldRow; }

// One key column of the grid: the first labels the field rows, with its text
// left of the button; the others are bare buttons with a "kein Feld" row.
constexpr void AddColumn(std::array<TControlTemplate, 40>& controls, size_t& n, int column) {
  for (int row = 1; row <= RowsOf(column); ++row) {
    // Column 2, row 3 gives id 132 at x = 59, y = 81; row 7 gives id 102 at y = 121, beside the
    // "kein Feld" label.
    TControlTemplate button{K::RadioButton, KeyButtonId(column, row), "", GridX[column], 51 + 10 * row, 9, 9};
    button.Name = KeyNames[column - 1][row - 1];
    if (column == 1) {
      constexpr std::string_view Captions[6] = {"Feld #&1", "Feld #&2", "Feld #&3", "Feld #&4", "Feld #&5", "Feld #&6"};
      button.Text = Captions[row - 1];
      button.W = 42;
      button.Style = BS_LEFTTEXT;
    }
    // Only the first row carries the group style, so the buttons of a column form one set of
    // alternatives.
    if (row == 1) button.Style |= CS_GROUP;
    controls[n++] = button;
  }
}

constexpr std::array<TControlTemplate, 40> SortControls = [] {
  std::array<TControlTemplate, 40> controls{};
  size_t n = 0;
  const TControlTemplate head[] = {
      {K::DefPushButton, 1, "&Sortieren", 112, 9, 48, 13},
      {K::PushButton, 2, "&Abbrechen", 112, 25, 48, 13},
      {K::RadioButton, 510, "&Quicksort", 110, 62, 45, 10, CS_GROUP},
      {K::RadioButton, 520, "&Heapsort", 110, 74, 45, 9},
      {K::RadioButton, 530, "au&fsteigend", 107, 109, 48, 10, CS_GROUP},
      {K::RadioButton, 540, "a&bsteigend", 107, 120, 49, 10},
      {K::CheckBox, 550, "&Groß-/Kleinschreibung", 10, 7, 83, 13},
      {K::CheckBox, 560, "&lexikografisch (Sprache)", 10, 20, 91, 12},
  };
  for (const TControlTemplate& control : head) controls[n++] = control;
  AddColumn(controls, n, 1);
  const TControlTemplate middle[] = {
      {K::Static, 562, "kein Feld", 14, 122, 30, 9},
      {K::GroupBox, -1, "Methode", 102, 48, 57, 40},
      {K::GroupBox, -1, "Richtung", 102, 95, 57, 40},
      {K::GroupBox, -1, "Kriterium", 8, 40, 85, 95},
  };
  for (const TControlTemplate& control : middle) controls[n++] = control;
  for (int column = 2; column <= 4; ++column) AddColumn(controls, n, column);
  controls[n++] = {K::Static, 563, "1.  2.  3.  4.", 50, 50, 37, 8};
  return controls;
}();

constexpr TDialogTemplate SortDialogTemplate = {
    "SORT_BOX", "Datensätze sortieren", 77, 47, 168, 143, DS_SYSMENU, SortControls};

}  // namespace

int RunSortDialog(TWindow* owner, TSortDialogData& data) {
  uint8_t transfer[TSortDialogData::Size];
  data.Encode(transfer);
  TDialog dialog(owner, SortDialogTemplate);
  // Words 1..4, then 5 and 6, then the grid column by column: 4 + 2 + 6 + 3 * 7 = 33 bindings for
  // the 66 bytes.
  for (int id : MethodAndDirectionIds) dialog.BindRadio(id);
  for (int id : OptionIds) dialog.BindCheck(id);
  for (int column = 1; column <= 4; ++column)
    for (int row = 1; row <= RowsOf(column); ++row) dialog.BindRadio(KeyButtonId(column, row));
  dialog.SetTransfer(transfer, sizeof transfer);
  const int result = dialog.Execute();
  // After any other result the buffer is dropped and data keeps its old words.
  if (result == IDOK) data = TSortDialogData::Decode(transfer);
  return result;
}

}  // namespace sort
