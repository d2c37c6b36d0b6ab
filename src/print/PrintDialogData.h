#pragma once
// The transfer record of the print dialog, kept by the main window between two
// openings. Its fields follow the order in which the dialog binds its
// controls; a text field is the edit limit plus its NUL, a switch is a word.
//
// OFFSET SIZE DESCRIPTION
//      0   81 title text (edit 100)
//     81    3 left margin text (edit 110)
//     84    3 top margin text (edit 120)
//     87    4 lines per page text (edit 130)
//     91    3 bottom margin text (edit 135)
//     94    8 format words List, Form, Labels, Mail-merge (radios 140..155)
//    102    5 range start text (edit 160)
//    107    5 range end text (edit 170)
//    112    3 copies text (edit 175)
//    115   12 field words 1..6 (check boxes 200..250)
//    127    6 target words printer, ASCII, ANSI (radios 180, 190, 195)
//    133    8 option words field names, line numbers, page numbers, single
//             sheet (check boxes 290..320)
//    141   51 init string text (edit 400)

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "format/PrintSettings.h"

struct TDialogTextSlot {
  size_t Offset;
  size_t Size;  // edit limit + 1
};

struct TPrintDialogData {
  static constexpr size_t Size = 192;

  static constexpr TDialogTextSlot Title{0, 81};
  static constexpr TDialogTextSlot LeftMargin{81, 3};
  static constexpr TDialogTextSlot TopMargin{84, 3};
  static constexpr TDialogTextSlot LinesPerPage{87, 4};
  static constexpr TDialogTextSlot BottomMargin{91, 3};
  static constexpr TDialogTextSlot RangeStart{102, 5};
  static constexpr TDialogTextSlot RangeEnd{107, 5};
  static constexpr TDialogTextSlot Copies{112, 3};
  static constexpr TDialogTextSlot InitString{141, 51};
  // The first word of each group; the group's words follow one another.
  static constexpr size_t FormatWords = 94;
  static constexpr size_t FieldWords = 115;
  static constexpr size_t TargetWords = 127;
  static constexpr size_t OptionWords = 133;

  uint8_t Bytes[Size] = {};

  std::string_view Text(TDialogTextSlot slot) const;
  // Keeps at most the slot's limit of text.
  void SetText(TDialogTextSlot slot, std::string_view text);
  uint16_t Word(size_t offset) const;
  void SetWord(size_t offset, uint16_t value);

  bool operator==(const TPrintDialogData&) const = default;
};

namespace print {

// Copies the texts and switches of the settings into the dialog data. The
// numbers are left alone: the print command renders them at every opening.
void SettingsToDialogData(const TPrintSettings& settings, TPrintDialogData& data);

}  // namespace print
