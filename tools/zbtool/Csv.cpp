/*
 * Writes fields as delimited records, guesses the delimiter of a header line, and reads records
 * back from a text in one forward pass. The reader's methods share a position and a line number:
 * Next collects one record field by field, choosing the quoted or the plain reader by the first
 * byte, and both leave the position on the delimiter, a line end or the end of the text. Line ends
 * are passed in a single place, which keeps the line number right inside quotes too. The first
 * error is stored and ends the reading for good.
 */
#include "zbtool/Csv.h"

#include <iterator>
#include <utility>

namespace zbtool {

std::string CsvField(std::string_view text, char delimiter) {
  // The array has no terminating NUL, so its size is passed along; otherwise the search would run
  // past its end.
  const char special[] = {delimiter, '"', '\r', '\n'};
  if (text.find_first_of(std::string_view(special, sizeof special)) == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string CsvRecord(const std::vector<std::string>& fields, char delimiter) {
  std::string line;
  for (size_t k = 0; k < fields.size(); ++k) {
    if (k > 0) line += delimiter;
    line += CsvField(fields[k], delimiter);
  }
  // With n fields there are n - 1 delimiters, so this holds just when all fields are empty: six
  // empty fields give five delimiters, and 5 + 1 == 6. A single empty field gives 0 + 1 == 1 and
  // is written as two quotes; an empty list gives no match and a bare CR LF.
  if (line.size() + 1 == fields.size()) line.insert(0, "\"\"");
  line += "\r\n";
  return line;
}

// For wanted = 6, a header with five semicolons and seven commas gives the semicolon, since an
// exact match goes before the highest count.
char HeaderDelimiter(std::string_view text, size_t wanted) {
  constexpr char Candidates[] = {',', ';', '\t'};
  size_t counts[std::size(Candidates)] = {};
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;  // a doubled quote turns twice
    if (quoted) continue;
    if (c == '\r' || c == '\n') break;
    for (size_t n = 0; n < std::size(Candidates); ++n) counts[n] += c == Candidates[n];
  }
  for (size_t n = 0; n < std::size(Candidates); ++n)
    if (counts[n] + 1 == wanted) return Candidates[n];
  size_t most = 0;
  // Strictly greater, so that a tie keeps the earlier candidate, and a line without a delimiter
  // gives the comma.
  for (size_t n = 1; n < std::size(Candidates); ++n)
    if (counts[n] > counts[most]) most = n;
  return Candidates[most];
}

std::string DelimiterName(char delimiter) {
  switch (delimiter) {
    case ',':
      return "Komma";
    case ';':
      return "Semikolon";
    case '\t':
      return "Tabulator";
    default:
      return "\"" + std::string(1, delimiter) + "\"";
  }
}

}  // namespace zbtool

TCsvReader::TCsvReader(std::string_view text, char delimiter, size_t keptFields, size_t keptBytes)
    : Text(text), Delimiter(delimiter), KeptFields(keptFields), KeptBytes(keptBytes) {}

// Counts the part in full but stores what still fits: with KeptBytes 10 and 8 bytes in field, a
// part of 5 adds 2 bytes to field and 5 to bytes.
void TCsvReader::Keep(std::string& field, size_t& bytes, std::string_view part) const {
  if (field.size() < KeptBytes) field.append(part.substr(0, KeptBytes - field.size()));
  bytes += part.size();
}

bool TCsvReader::AtLineEnd() const { return Pos < Text.size() && (Text[Pos] == '\r' || Text[Pos] == '\n'); }

void TCsvReader::SkipLine() {
  while (Pos < Text.size() && !AtLineEnd()) ++Pos;
  if (AtLineEnd()) PassLineEnd();
}

// Must be called with Pos on a CR or LF. CR LF is passed as a pair and counts as one line.
void TCsvReader::PassLineEnd() {
  if (Text[Pos] == '\r' && Pos + 1 < Text.size() && Text[Pos + 1] == '\n') ++Pos;
  ++Pos;
  ++CurrentLine;
}

void TCsvReader::Fail(size_t line, std::string text) {
  FailedLine = line;
  Failure = std::move(text);
}

// Starts on the opening quote. On success Pos is behind the closing quote; a failure reports the
// line of the stray text, or the line where the field began when the quote is never closed.
bool TCsvReader::ReadQuoted(std::string& field, size_t& bytes) {
  const size_t startLine = CurrentLine;
  ++Pos;
  while (Pos < Text.size()) {
    const char c = Text[Pos];
    if (c == '"') {
      ++Pos;
      // Two quotes in a row stand for one in the text, and the field goes on; a single one closes
      // it.
      if (Pos < Text.size() && Text[Pos] == '"') {
        Keep(field, bytes, "\"");
        ++Pos;
        continue;
      }
      if (Pos < Text.size() && Text[Pos] != Delimiter && !AtLineEnd()) {
        Fail(CurrentLine, "nach dem schließenden Anführungszeichen folgt weder das Trennzeichen (" +
                              zbtool::DelimiterName(Delimiter) + ") noch das Zeilenende");
        return false;
      }
      return true;
    }
    if (c == '\r' || c == '\n') {
      // A line break inside quotes belongs to the field, byte for byte.
      const size_t from = Pos;
      PassLineEnd();
      Keep(field, bytes, Text.substr(from, Pos - from));
      continue;
    }
    const size_t from = Pos;
    while (Pos < Text.size() && Text[Pos] != '"' && Text[Pos] != '\r' && Text[Pos] != '\n') ++Pos;
    Keep(field, bytes, Text.substr(from, Pos - from));
  }
  Fail(startLine, "das Anführungszeichen am Anfang des Feldes wird nie geschlossen");
  return false;
}

bool TCsvReader::ReadPlain(std::string& field, size_t& bytes) {
  const size_t from = Pos;
  while (Pos < Text.size() && Text[Pos] != Delimiter && !AtLineEnd()) {
    if (Text[Pos] == '"') {
      Fail(CurrentLine, "Anführungszeichen mitten in einem Feld, das nicht in Anführungszeichen steht");
      return false;
    }
    ++Pos;
  }
  Keep(field, bytes, Text.substr(from, Pos - from));
  return true;
}

TCsvStep TCsvReader::Next(TCsvRow& row) {
  if (!Failure.empty()) return TCsvStep::Error;
  while (AtLineEnd()) PassLineEnd();
  if (Pos >= Text.size()) return TCsvStep::End;

  row.Fields.clear();
  row.FieldLines.clear();
  row.FieldBytes.clear();
  row.Count = 0;
  row.Filled = 0;
  for (;;) {
    std::string field;
    size_t bytes = 0;
    const size_t line = CurrentLine;
    const bool quoted = Pos < Text.size() && Text[Pos] == '"';
    const bool read = quoted ? ReadQuoted(field, bytes) : ReadPlain(field, bytes);
    if (!read) return TCsvStep::Error;
    // Quotes count as content even around nothing: the record a,,"", has Count 4 and Filled 3.
    if (quoted || bytes > 0) row.Filled = row.Count + 1;
    if (++row.Count <= KeptFields) {
      row.FieldLines.push_back(line);
      row.FieldBytes.push_back(bytes);
      row.Fields.push_back(std::move(field));
    }
    // A delimiter promises another field, even at the end of the text: "a," goes round once more
    // and yields a second, empty field.
    if (Pos < Text.size() && Text[Pos] == Delimiter) {
      ++Pos;
      continue;
    }
    if (AtLineEnd()) PassLineEnd();
    return TCsvStep::Row;
  }
}
