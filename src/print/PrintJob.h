#pragma once
// The measured print job: which records and fields are printed and how wide
// the columns, the line numbers and the whole line are. It is measured before
// anything is written, so that the user can confirm the measures.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "format/PrintSettings.h"
#include "store/Article.h"

// The records a job reads: the current set of the record store, or a test's
// own table. Positions are 1-based, fields 1..6.
class TPrintSource {
 public:
  virtual ~TPrintSource() = default;
  virtual uint16_t Count() const = 0;
  virtual std::string_view FieldText(uint16_t position, int field) const = 0;
};

// The field names of the current category, field 1 first (ANSI).
using TPrintFieldNames = std::array<std::string_view, FieldCount>;

struct TPrintJob {
  uint16_t RangeStart = 1;
  uint16_t RangeEnd = 0;     // never behind the last record of the set
  uint16_t RecordCount = 0;  // 0 when the range is empty
  std::vector<int> Fields;   // the printed field numbers, ascending
  std::array<uint16_t, FieldCount> ColumnWidth{};  // per field number - 1
  uint16_t NameWidth = 0;        // Form: the field-name column
  uint8_t LineNumberWidth = 0;   // digits of RecordCount, 0 without numbers
  uint16_t LineWidth = 0;        // W: the body of a line, without the margin
  std::string TitleLine;         // in the target's character set; List and Form only
  std::string TitleAnsi;         // the same before the conversion, for a printer with a driver
};

namespace print {

// Measures the job; nothing when no field is switched on.
[[nodiscard]] std::optional<TPrintJob> PreparePrintJob(const TPrintSettings& settings, const TPrintSource& records,
                                                       const TPrintFieldNames& fieldNames);

}  // namespace print
