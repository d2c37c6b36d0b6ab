#include "format/PrintSettings.h"

#include <cstring>

#include "store/Bytes.h"

namespace {
// The words from offset 91 on, in file order.
constexpr int kWordCount = 17;
}  // namespace

void TPrintSettings::Encode(uint8_t* out) const {
  std::memcpy(out, Title, TitleSize);
  out[81] = LeftMargin;
  out[82] = TopMargin;
  out[83] = BottomMargin;
  out[84] = Copies;
  store::PutWord(out + 85, LinesPerPage);
  store::PutWord(out + 87, RangeStart);
  store::PutWord(out + 89, RangeEnd);
  const uint16_t words[kWordCount] = {FormatList,  FormatForm,  FormatLabels, FormatMailMerge, TargetPrinter,
                                      TargetAscii, TargetAnsi,  FieldNames,   LineNumbers,     PageNumbers,
                                      SingleSheet, Fields[0],   Fields[1],    Fields[2],       Fields[3],
                                      Fields[4],   Fields[5]};
  for (int k = 0; k < kWordCount; ++k) store::PutWord(out + 91 + 2 * k, words[k]);
  std::memcpy(out + 125, InitString, InitStringSize);
}

TPrintSettings TPrintSettings::Decode(const uint8_t* in) {
  TPrintSettings s;
  std::memcpy(s.Title, in, TitleSize);
  s.LeftMargin = in[81];
  s.TopMargin = in[82];
  s.BottomMargin = in[83];
  s.Copies = in[84];
  s.LinesPerPage = store::GetWord(in + 85);
  s.RangeStart = store::GetWord(in + 87);
  s.RangeEnd = store::GetWord(in + 89);
  uint16_t* words[kWordCount] = {&s.FormatList,  &s.FormatForm, &s.FormatLabels, &s.FormatMailMerge,
                                 &s.TargetPrinter, &s.TargetAscii, &s.TargetAnsi, &s.FieldNames,
                                 &s.LineNumbers, &s.PageNumbers, &s.SingleSheet, &s.Fields[0],
                                 &s.Fields[1],   &s.Fields[2],   &s.Fields[3],   &s.Fields[4],
                                 &s.Fields[5]};
  for (int k = 0; k < kWordCount; ++k) *words[k] = store::GetWord(in + 91 + 2 * k);
  std::memcpy(s.InitString, in + 125, InitStringSize);
  return s;
}

std::string_view TPrintSettings::TitleText() const { return store::SlotText(Title, TitleSize); }
std::string_view TPrintSettings::InitText() const { return store::SlotText(InitString, InitStringSize); }

namespace format {

// Any nonzero word counts as on, and the order of the tests settles a conflict: FormatForm and
// FormatMailMerge both on give Form.
TPrintFormat FormatOf(const TPrintSettings& s) {
  if (s.FormatList) return TPrintFormat::List;
  if (s.FormatForm) return TPrintFormat::Form;
  if (s.FormatLabels) return TPrintFormat::Labels;
  if (s.FormatMailMerge) return TPrintFormat::MailMerge;
  return TPrintFormat::Form;
}

TPrintTarget TargetOf(const TPrintSettings& s) {
  if (s.TargetPrinter) return TPrintTarget::Printer;
  if (s.TargetAscii) return TPrintTarget::AsciiFile;
  if (s.TargetAnsi) return TPrintTarget::AnsiFile;
  return TPrintTarget::Printer;
}

}  // namespace format
