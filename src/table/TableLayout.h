#pragma once
// The measured table: written by the table command from the corrected table
// settings, read by the table window.

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "format/TableSettings.h"

class TDC;
class TRecordStore;

// The name of field 1..6 in the current category, read whenever it is shown.
using TTableFieldName = std::function<std::string_view(int field)>;

struct TTableLayout {
  static constexpr int MaxColumns = 6;

  // Table row r (1-based) shows the record at position FromRecord + r - 1.
  uint16_t RowCount = 0;
  uint8_t ColumnCount = 0;
  std::array<uint8_t, MaxColumns> Columns{};   // field of column c at [c - 1], ascending
  std::array<int, MaxColumns> ColumnWidths{};  // pixels, at [c - 1]
  int Origin = 10;                             // x where the field columns begin
  bool LayoutChanged = false;                  // the window takes it over when next activated

  // What it was measured for, so that a later dialog that ends in a refusal
  // leaves an open table as it was.
  uint16_t FromRecord = 1;
  bool ShowFieldNames = true;
  bool LineNumbers = true;

  // Field and width of column c = 1..ColumnCount; 0 for any other c.
  int Column(int c) const { return InRange(c) ? Columns[c - 1] : 0; }
  int ColumnWidth(int c) const { return InRange(c) ? ColumnWidths[c - 1] : 0; }

 private:
  bool InRange(int c) const { return c >= 1 && c <= ColumnCount && c <= MaxColumns; }
};

namespace table {

// The field numbers whose flag is 1, in field order; the count is 0 when none is.
void ChooseColumns(const TTableSettings& settings, TTableLayout& layout);

// Measures the chosen columns over the range of settings in the current set
// of store, with dc's system font; the range must be corrected (1 <= From <=
// To). A range that begins behind the last record gives 0 rows. Leaves
// LayoutChanged alone.
void MeasureTableLayout(const TTableSettings& settings, const TRecordStore& store, const TTableFieldName& fieldName,
                        TDC& dc, TTableLayout& layout);

}  // namespace table
