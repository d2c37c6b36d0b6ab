#pragma once
// The field-name dialog "FELD_BOX": a new name for one field of the current
// category.
//
// Transfer record, in the order of the bound controls:
//
// OFFSET SIZE DESCRIPTION
//      0   21 default name of the field (static 100), NUL-terminated
//     21   21 new name (edit 120): at most 20 characters
//     42   11 field number label "&Feld #f" (static 110)

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/Dialog.h"

extern const TDialogTemplate FieldNameDialogTemplate;

constexpr int DefaultNameText = 100;
constexpr int FieldNumberText = 110;
constexpr int NewNameEdit = 120;

struct TFieldNameTransfer {
  static constexpr size_t NameSize = 21;
  static constexpr size_t LabelSize = 11;
  static constexpr size_t DefaultNameOffset = 0;
  static constexpr size_t NewNameOffset = 21;
  static constexpr size_t LabelOffset = 42;
  static constexpr size_t Size = 53;

  std::array<uint8_t, Size> Bytes{};

  // For field f of a category whose current name is name.
  static TFieldNameTransfer For(int f, std::string_view name);
  std::string_view NewName() const;
  std::string_view DefaultName() const;
  std::string_view FieldLabel() const;
};
