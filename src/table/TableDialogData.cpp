/*
 * Gives access by name to the raw bytes that the table dialog transfers, so that callers handle
 * texts and words, not offsets. The accessors share the offsets below, whose order is also the
 * order in which RunTableDialog binds its controls.
 */
#include "table/TableDialogData.h"

#include "store/Bytes.h"

namespace {
// Each offset is the previous one plus its size: two texts of 5 bytes end at 10, six words of 2
// bytes at 22. A change here must be matched in Size and in the dialog's bindings.
constexpr size_t kFromOffset = 0;
constexpr size_t kToOffset = 5;
constexpr size_t kFieldsOffset = 10;
constexpr size_t kShowFieldNamesOffset = 22;
constexpr size_t kLineNumbersOffset = 24;
}  // namespace

std::string_view TTableDialogData::FromText() const {
  return store::SlotText(reinterpret_cast<const char*>(Bytes + kFromOffset), RangeTextSize);
}

std::string_view TTableDialogData::ToText() const {
  return store::SlotText(reinterpret_cast<const char*>(Bytes + kToOffset), RangeTextSize);
}

void TTableDialogData::SetFromText(std::string_view text) {
  store::SetSlotText(reinterpret_cast<char*>(Bytes + kFromOffset), RangeTextSize, text);
}

void TTableDialogData::SetToText(std::string_view text) {
  store::SetSlotText(reinterpret_cast<char*>(Bytes + kToOffset), RangeTextSize, text);
}

uint16_t TTableDialogData::Field(int k) const {
  // Field 3 lies at 10 + 2 * 2 = 14; a k outside 1..6 reads as 0 instead of touching neighbouring
  // bytes.
  return k >= 1 && k <= 6 ? store::GetWord(Bytes + kFieldsOffset + 2 * (k - 1)) : 0;
}

void TTableDialogData::SetField(int k, uint16_t value) {
  if (k >= 1 && k <= 6) store::PutWord(Bytes + kFieldsOffset + 2 * (k - 1), value);
}

uint16_t TTableDialogData::ShowFieldNames() const { return store::GetWord(Bytes + kShowFieldNamesOffset); }
void TTableDialogData::SetShowFieldNames(uint16_t value) { store::PutWord(Bytes + kShowFieldNamesOffset, value); }
uint16_t TTableDialogData::LineNumbers() const { return store::GetWord(Bytes + kLineNumbersOffset); }
void TTableDialogData::SetLineNumbers(uint16_t value) { store::PutWord(Bytes + kLineNumbersOffset, value); }

namespace table {

void BuildTableDialogData(const TTableSettings& settings, TTableDialogData& data) {
  for (int k = 1; k <= 6; ++k) data.SetField(k, settings.Fields[k - 1]);
  data.SetShowFieldNames(settings.ShowFieldNames);
  data.SetLineNumbers(settings.LineNumbers);
}

}  // namespace table
