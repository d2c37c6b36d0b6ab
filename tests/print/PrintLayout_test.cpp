// The print settings record and the dialog's transfer record, byte by byte.
#include <gtest/gtest.h>

#include <cstring>

#include "format/PrintSettings.h"
#include "print/PrintDialogData.h"
#include "store/Bytes.h"

namespace {

// Pins the byte offsets of two records: the stored print settings and the data exchanged with the
// print dialog. The settings are encoded into a raw buffer, compared at fixed offsets and decoded
// again. The dialog data is filled through its slots and compared as a whole, and
// SettingsToDialogData is then checked against the offsets this gives. Words are stored low byte
// first in both.
TEST(PrintSettingsLayout, DefaultsEncodeToTheirOffsets) {
  uint8_t bytes[TPrintSettings::Size];
  // Starting from a nonzero fill shows that the zeros expected below were written by Encode and
  // were not there before.
  std::memset(bytes, 0xAA, sizeof bytes);
  TPrintSettings s = TPrintSettings::Defaults();
  store::SetSlotText(s.Title, TPrintSettings::TitleSize, "T #D!");
  store::SetSlotText(s.InitString, TPrintSettings::InitStringSize, "Esc");
  s.LinesPerPage = 0x1234;
  s.Encode(bytes);

  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 6), std::string("T #D!\0", 6));
  const uint8_t margins[] = {5, 1, 1, 1};  // left, top, bottom, copies
  EXPECT_EQ(0, std::memcmp(bytes + 81, margins, 4));
  EXPECT_EQ(bytes[85], 0x34);
  EXPECT_EQ(bytes[86], 0x12);
  EXPECT_EQ(store::GetWord(bytes + 87), 1);  // range start
  EXPECT_EQ(store::GetWord(bytes + 89), 0);  // range end
  // Word k lies at 91 + 2k, so the last one, k = 16, takes bytes 123 and 124 and the init string
  // follows at 125.
  const uint16_t words[] = {0, 1, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  for (size_t k = 0; k < std::size(words); ++k) EXPECT_EQ(store::GetWord(bytes + 91 + 2 * k), words[k]) << k;
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes + 125), 4), std::string("Esc\0", 4));
  EXPECT_EQ(TPrintSettings::Decode(bytes), s);
}

// Form and Printer are switched off first so that the later buttons can count as the first chosen.
// With nothing chosen in a group, the same two come back as defaults.
TEST(PrintSettingsLayout, RadioGroupsGiveTheirFirstChosenButtonOrTheDefault) {
  TPrintSettings s;
  s.FormatForm = 0;
  s.FormatLabels = 1;
  s.TargetPrinter = 0;
  s.TargetAnsi = 1;
  EXPECT_EQ(format::FormatOf(s), TPrintFormat::Labels);
  EXPECT_EQ(format::TargetOf(s), TPrintTarget::AnsiFile);
  s.FormatLabels = 0;
  s.TargetAnsi = 0;
  EXPECT_EQ(format::FormatOf(s), TPrintFormat::Form);
  EXPECT_EQ(format::TargetOf(s), TPrintTarget::Printer);
}

// Each text slot is filled to its limit with its own letter, and each word holds its group in the
// high byte and its index in the low byte, so a swapped or shifted field shows up. The sizes add
// up: 94 for the first five texts, 8 for the formats, 13 for range and copies, 26 for the other
// words and 51 for the init string, 192 in all.
TEST(PrintDialogDataLayout, FieldsFollowTheOrderOfTheControls) {
  using D = TPrintDialogData;
  TPrintDialogData data;
  const TDialogTextSlot texts[] = {D::Title,    D::LeftMargin, D::TopMargin, D::LinesPerPage, D::BottomMargin,
                                   D::RangeStart, D::RangeEnd, D::Copies,    D::InitString};
  for (size_t k = 0; k < std::size(texts); ++k) data.SetText(texts[k], std::string(texts[k].Size - 1, 'a' + k));
  for (size_t k = 0; k < 4; ++k) data.SetWord(D::FormatWords + 2 * k, 0x0100 + k);
  for (size_t k = 0; k < 6; ++k) data.SetWord(D::FieldWords + 2 * k, 0x0200 + k);
  for (size_t k = 0; k < 3; ++k) data.SetWord(D::TargetWords + 2 * k, 0x0300 + k);
  for (size_t k = 0; k < 4; ++k) data.SetWord(D::OptionWords + 2 * k, 0x0400 + k);

  std::string expected;
  auto text = [&](size_t size, char fill) { expected += std::string(size - 1, fill) + '\0'; };
  auto words = [&](int count, int group) {
    for (int k = 0; k < count; ++k) expected += {static_cast<char>(k), static_cast<char>(group)};
  };
  text(81, 'a'), text(3, 'b'), text(3, 'c'), text(4, 'd'), text(3, 'e');
  words(4, 1);
  text(5, 'f'), text(5, 'g'), text(3, 'h');
  words(6, 2), words(3, 3), words(4, 4);
  text(51, 'i');
  ASSERT_EQ(expected.size(), TPrintDialogData::Size);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data.Bytes), TPrintDialogData::Size), expected);
}

// The title takes 81 bytes, so the left margin has bytes 81 to 83: two digits and the closing
// zero. The third digit is dropped.
TEST(PrintDialogDataLayout, TextsKeepToTheirEditLimit) {
  TPrintDialogData data;
  data.SetText(TPrintDialogData::LeftMargin, "123");
  EXPECT_EQ(data.Text(TPrintDialogData::LeftMargin), "12");
  EXPECT_EQ(data.Bytes[83], 0);
  EXPECT_EQ(data.Bytes[84], 0);  // the top margin behind it is untouched
}

TEST(PrintDialogDataLayout, SettingsToDialogDataCopiesTextsAndSwitchesButNotNumbers) {
  TPrintSettings s;
  store::SetSlotText(s.Title, TPrintSettings::TitleSize, "Titel");
  store::SetSlotText(s.InitString, TPrintSettings::InitStringSize, "#27");
  s.FormatForm = 0;
  s.FormatMailMerge = 1;
  s.TargetPrinter = 0;
  s.TargetAscii = 1;
  s.PageNumbers = 0;
  s.Fields[3] = 0;
  TPrintDialogData data;
  // Set beforehand to show that the copy leaves the number fields as they were.
  data.SetText(TPrintDialogData::LeftMargin, "9");
  print::SettingsToDialogData(s, data);

  EXPECT_EQ(data.Text(TPrintDialogData::Title), "Titel");
  EXPECT_EQ(data.Text(TPrintDialogData::InitString), "#27");
  EXPECT_EQ(data.Text(TPrintDialogData::LeftMargin), "9");
  // The offsets follow from the layout above: formats from 94, fields from 115, targets from 127
  // and options from 133. Fields[3], for example, is at 115 + 2 * 3 = 121.
  const struct {
    size_t Offset;
    uint16_t Value;
  } words[] = {{94, 0},  {96, 0},  {98, 0},  {100, 1}, {127, 0}, {129, 1}, {131, 0}, {133, 1}, {135, 1},
               {137, 0}, {139, 1}, {115, 1}, {117, 1}, {119, 1}, {121, 0}, {123, 1}, {125, 1}};
  for (const auto& w : words) EXPECT_EQ(store::GetWord(data.Bytes + w.Offset), w.Value) << w.Offset;
}

}  // namespace
