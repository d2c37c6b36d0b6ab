/*
 * Gives the print dialog's byte record typed access: texts by slot, switches as words by byte
 * offset. SettingsToDialogData uses it to fill in the texts and switches, and TakeOver in the
 * print command reads them back.
 */
#include "print/PrintDialogData.h"

#include "store/Bytes.h"

std::string_view TPrintDialogData::Text(TDialogTextSlot slot) const {
  return store::SlotText(reinterpret_cast<const char*>(Bytes + slot.Offset), slot.Size);
}

void TPrintDialogData::SetText(TDialogTextSlot slot, std::string_view text) {
  store::SetSlotText(reinterpret_cast<char*>(Bytes + slot.Offset), slot.Size, text);
}

// The offset counts bytes and may be odd, as FieldWords at 115 is, so the word is fetched from a
// byte address.
uint16_t TPrintDialogData::Word(size_t offset) const { return store::GetWord(Bytes + offset); }

void TPrintDialogData::SetWord(size_t offset, uint16_t value) { store::PutWord(Bytes + offset, value); }

namespace print {

void SettingsToDialogData(const TPrintSettings& s, TPrintDialogData& data) {
  data.SetText(TPrintDialogData::Title, s.TitleText());
  data.SetText(TPrintDialogData::InitString, s.InitText());
  // The order in these arrays is the order in the record: targets[2], ANSI, goes to 127 + 4 = 131.
  const uint16_t formats[] = {s.FormatList, s.FormatForm, s.FormatLabels, s.FormatMailMerge};
  const uint16_t targets[] = {s.TargetPrinter, s.TargetAscii, s.TargetAnsi};
  const uint16_t options[] = {s.FieldNames, s.LineNumbers, s.PageNumbers, s.SingleSheet};
  for (size_t k = 0; k < 4; ++k) data.SetWord(TPrintDialogData::FormatWords + 2 * k, formats[k]);
  for (size_t k = 0; k < 3; ++k) data.SetWord(TPrintDialogData::TargetWords + 2 * k, targets[k]);
  for (size_t k = 0; k < 4; ++k) data.SetWord(TPrintDialogData::OptionWords + 2 * k, options[k]);
  for (size_t k = 0; k < 6; ++k) data.SetWord(TPrintDialogData::FieldWords + 2 * k, s.Fields[k]);
}

}  // namespace print
