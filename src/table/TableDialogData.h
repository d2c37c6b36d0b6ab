#pragma once
// The transfer record of the table dialog, kept by the main window.
//
// OFFSET SIZE DESCRIPTION
//      0    5 FromRecord as decimal text, NUL-terminated (edit 160)
//      5    5 ToRecord as decimal text (edit 170)
//     10   12 Fields[1..6] (check boxes 200..250)
//     22    2 ShowFieldNames (check box 290)
//     24    2 LineNumbers (check box 300)

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "format/TableSettings.h"

struct TTableDialogData {
  static constexpr size_t Size = 26;
  static constexpr size_t RangeTextSize = 5;

  uint8_t Bytes[Size] = {};

  std::string_view FromText() const;
  std::string_view ToText() const;
  void SetFromText(std::string_view text);
  void SetToText(std::string_view text);
  uint16_t Field(int k) const;  // k = 1..6
  void SetField(int k, uint16_t value);
  uint16_t ShowFieldNames() const;
  void SetShowFieldNames(uint16_t value);
  uint16_t LineNumbers() const;
  void SetLineNumbers(uint16_t value);

  bool operator==(const TTableDialogData&) const = default;
};

namespace table {

// Copies Fields, ShowFieldNames and LineNumbers of the settings; the range
// texts are written by the table command before every opening.
void BuildTableDialogData(const TTableSettings& settings, TTableDialogData& data);

}  // namespace table
