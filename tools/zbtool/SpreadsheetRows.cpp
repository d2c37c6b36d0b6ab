/*
 * Strips from a CSV what spreadsheets add to it. SepLineOf reads the leading line that names the
 * delimiter; TSpreadsheetRows::Next draws rows from the reader until one is filled or the step is
 * no row. Skipped lines gather in RunFirst and RunLast, and NoteRun writes them as one note when
 * the run ends.
 */
#include "zbtool/SpreadsheetRows.h"

#include "zbtool/AsciiFold.h"
#include "zbtool/ImportFields.h"

namespace zbtool {

std::optional<TSepLine> SepLineOf(std::string_view text) {
  constexpr std::string_view Key = "sep=";
  if (text.size() <= Key.size()) return std::nullopt;
  if (AsciiFolded(text.substr(0, Key.size())) != Key) return std::nullopt;
  const char delimiter = text[Key.size()];
  if (delimiter == '\r' || delimiter == '\n' || delimiter == '"') return std::nullopt;
  size_t end = Key.size() + 1;
  if (end < text.size() && text[end] != '\r' && text[end] != '\n') return std::nullopt;
  if (end < text.size() && text[end] == '\r') ++end;
  if (end < text.size() && text[end] == '\n') ++end;
  return TSepLine{delimiter, end};
}

}  // namespace zbtool

TCsvStep TSpreadsheetRows::Next(TCsvRow& row) {
  for (;;) {
    const TCsvStep step = Reader.Next(row);
    if (step != TCsvStep::Row || row.Filled != 0) {
      NoteRun();
      return step;
    }
    Skipped = true;
    if (RunFirst != 0 && row.Line() == RunLast + 1) {
      RunLast = row.Line();
      continue;
    }
    NoteRun();
    RunFirst = RunLast = row.Line();
  }
}

void TSpreadsheetRows::NoteRun() {
  if (RunFirst == 0) return;
  const std::string lines = RunFirst == RunLast
                                ? zbtool::LineText(RunFirst)
                                : "Zeilen " + std::to_string(RunFirst) + " bis " + std::to_string(RunLast);
  Notes.push_back(lines + ": nur Trennzeichen, übergangen");
  RunFirst = 0;
}
