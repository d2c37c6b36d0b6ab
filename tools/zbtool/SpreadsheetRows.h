#pragma once
// What spreadsheets put around the records of a CSV: a first line "sep=;"
// that names the delimiter, and rows of nothing but delimiters for the empty
// lines of a sheet.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zbtool/Csv.h"

struct TSepLine {
  char Delimiter;
  size_t Length;  // with its line end
};

namespace zbtool {

// "sep=;" (any letter case) on a line of its own at the start of text.
[[nodiscard]] std::optional<TSepLine> SepLineOf(std::string_view text);

}  // namespace zbtool

// The rows of a reader without those of nothing but delimiters (no text, no
// quotes), which are noted, a run of lines in one note.
class TSpreadsheetRows {
 public:
  TSpreadsheetRows(TCsvReader& reader, std::vector<std::string>& notes) : Reader(reader), Notes(notes) {}

  TCsvStep Next(TCsvRow& row);
  // Whether a row was passed over.
  bool SkippedAny() const { return Skipped; }

 private:
  void NoteRun();

  TCsvReader& Reader;
  std::vector<std::string>& Notes;
  size_t RunFirst = 0, RunLast = 0;
  bool Skipped = false;
};
