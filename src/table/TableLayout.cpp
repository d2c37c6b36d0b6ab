/*
 * Turns the corrected settings into columns, a row count and pixel widths, which the table view
 * later scrolls and hit-tests with.
 */
#include "table/TableLayout.h"

#include <algorithm>

#include "platform/DeviceContext.h"
#include "store/RecordStore.h"
#include "store/TextHelpers.h"

namespace table {

void ChooseColumns(const TTableSettings& settings, TTableLayout& layout) {
  layout.ColumnCount = 0;
  layout.Columns = {};
  // Flags 1, 0, 1, 0, 0, 1 give the columns 1, 3, 6 and a count of 3.
  for (int k = 1; k <= TTableLayout::MaxColumns; ++k)
    if (settings.Fields[k - 1] == 1) layout.Columns[layout.ColumnCount++] = static_cast<uint8_t>(k);
}

void MeasureTableLayout(const TTableSettings& settings, const TRecordStore& store, const TTableFieldName& fieldName,
                        TDC& dc, TTableLayout& layout) {
  ChooseColumns(settings, layout);
  const int from = std::max<int>(settings.FromRecord, 1);
  const int last = std::min<int>(settings.ToRecord, store.Count(store.CurrentSet()));
  layout.FromRecord = static_cast<uint16_t>(from);
  // From 480 to 500 with 490 records gives 11 rows; a start behind the last record is raised to 0
  // before the cast could wrap it.
  layout.RowCount = static_cast<uint16_t>(std::max(0, last - from + 1));
  layout.ShowFieldNames = settings.ShowFieldNames == 1;
  layout.LineNumbers = settings.LineNumbers == 1;

  dc.SetTextAlign(TA_LEFT | TA_TOP);
  // Extents depend on the selected font, so it is set before the first one is taken.
  dc.SelectObject(SYSTEM_FONT);
  layout.Origin = 10;
  if (layout.LineNumbers) {
    const int lastPosition = from + layout.RowCount - 1;
    // The last position has the most digits, so its width serves the whole number column.
    layout.Origin += dc.GetTextExtent(store::NumText(static_cast<uint16_t>(lastPosition))).Width + 20;
  }
  layout.ColumnWidths = {};
  for (int c = 1; c <= layout.ColumnCount; ++c) {
    const int field = layout.Column(c);
    // An empty fieldName must not be called; a name counts towards the width even when headings
    // are off.
    int widest = fieldName ? dc.GetTextExtent(fieldName(field)).Width : 0;
    for (int p = from; p < from + layout.RowCount; ++p)
      widest = std::max(widest, dc.GetTextExtent(store.FieldText(static_cast<uint16_t>(p), field)).Width);
    layout.ColumnWidths[c - 1] = widest;
  }
}

}  // namespace table
