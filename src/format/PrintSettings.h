#pragma once
// The print settings, stored in the settings file and in a collection's state
// block. Every switch is a word of 0 or 1; in each radio group exactly the
// chosen word is 1.
//
// OFFSET SIZE DESCRIPTION
//      0   81 Title: NUL-terminated, at most 80 characters, may hold "#D!"
//     81    1 LeftMargin (M): blanks before every line
//     82    1 TopMargin (T): blank lines at the top of a page
//     83    1 BottomMargin (B): blank lines at the bottom of a page
//     84    1 Copies
//     85    2 LinesPerPage (P): body lines of a page
//     87    2 RangeStart: first position ("von"), 0 means 1
//     89    2 RangeEnd: last position ("bis"), 0 means all
//     91    8 FormatList, FormatForm, FormatLabels, FormatMailMerge
//     99    6 TargetPrinter, TargetAscii, TargetAnsi
//    105    8 FieldNames, LineNumbers, PageNumbers, SingleSheet
//    113   12 Fields[1..6]: field k printed
//    125   51 InitString: NUL-terminated, at most 50 characters

#include <cstddef>
#include <cstdint>
#include <string_view>

struct TPrintSettings {
  static constexpr size_t Size = 176;
  static constexpr size_t TitleSize = 81;
  static constexpr size_t InitStringSize = 51;

  char Title[TitleSize] = {};
  uint8_t LeftMargin = 5;
  uint8_t TopMargin = 1;
  uint8_t BottomMargin = 1;
  uint8_t Copies = 1;
  uint16_t LinesPerPage = 64;
  uint16_t RangeStart = 1;
  uint16_t RangeEnd = 0;
  uint16_t FormatList = 0;
  uint16_t FormatForm = 1;
  uint16_t FormatLabels = 0;
  uint16_t FormatMailMerge = 0;
  uint16_t TargetPrinter = 1;
  uint16_t TargetAscii = 0;
  uint16_t TargetAnsi = 0;
  uint16_t FieldNames = 1;
  uint16_t LineNumbers = 1;
  uint16_t PageNumbers = 1;
  uint16_t SingleSheet = 1;
  uint16_t Fields[6] = {1, 1, 1, 1, 1, 1};  // Fields[k - 1] for field k
  char InitString[InitStringSize] = {};

  static TPrintSettings Defaults() { return {}; }
  void Encode(uint8_t* out) const;
  static TPrintSettings Decode(const uint8_t* in);
  std::string_view TitleText() const;
  std::string_view InitText() const;

  bool operator==(const TPrintSettings&) const = default;
};

enum class TPrintFormat { List, Form, Labels, MailMerge };
enum class TPrintTarget { Printer, AsciiFile, AnsiFile };

namespace format {

// The chosen button of each radio group: the first word that is on, the
// default when a damaged record has none.
TPrintFormat FormatOf(const TPrintSettings& settings);
TPrintTarget TargetOf(const TPrintSettings& settings);

}  // namespace format
