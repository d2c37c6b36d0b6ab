#pragma once
// Comma-separated values as spreadsheets exchange them: fields holding the
// delimiter (a comma unless told otherwise), a quote, CR or LF are quoted,
// quotes inside doubled, records end in CR LF. The reader takes CR LF, LF or
// a lone CR as the end of a record.
//
// A record whose fields are all empty is written with its first field in
// quotes, "",,,,, since spreadsheets write a bare row of delimiters for an
// empty line of the sheet, which the import passes over.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zbtool {

// One field, quoted when it has to be.
std::string CsvField(std::string_view text, char delimiter = ',');
// The fields joined by the delimiter, closed by CR LF; the first in quotes
// when all are empty.
std::string CsvRecord(const std::vector<std::string>& fields, char delimiter = ',');

// The delimiter of the header line (the text up to the first line end outside
// quotes) among comma, semicolon and tab: the one that splits it into wanted
// fields, else the one found most often, else the comma.
char HeaderDelimiter(std::string_view text, size_t wanted);
// "Komma", "Semikolon", "Tabulator", or the character in quotes.
std::string DelimiterName(char delimiter);

}  // namespace zbtool

struct TCsvRow {
  std::vector<std::string> Fields;  // the first ones, as many as the reader keeps
  std::vector<size_t> FieldLines;   // the line each kept field starts on, 1-based
  std::vector<size_t> FieldBytes;   // the length of each kept field, also of bytes not kept
  size_t Count = 0;                 // the fields of the record, also those not kept
  size_t Filled = 0;                // the fields up to the last that holds text or quotes
  size_t Line() const { return FieldLines.empty() ? 0 : FieldLines.front(); }
};

enum class [[nodiscard]] TCsvStep { Row, End, Error };

// Reads records one by one from text that the caller keeps alive. The bytes
// of a field are passed on as they stand; whether they are valid UTF-8 is
// the caller's question. Lines that hold nothing at all are passed over.
class TCsvReader {
 public:
  // A row keeps at most keptFields fields and of each at most keptBytes; the
  // rest are read and counted, so that a row of countless fields, or a field
  // of countless bytes, costs no more memory than a short one.
  explicit TCsvReader(std::string_view text, char delimiter = ',', size_t keptFields = SIZE_MAX,
                      size_t keptBytes = SIZE_MAX);

  // Row: row holds the next record. End: nothing is left. Error: the text is
  // not well-formed; ErrorLine() and ErrorText() tell where and why, and every
  // later call gives Error again.
  TCsvStep Next(TCsvRow& row);
  // Passes over the rest of the current line (a line of its own such as
  // "sep=;", read before the records).
  void SkipLine();
  void KeepFields(size_t keptFields) { KeptFields = keptFields; }
  size_t ErrorLine() const { return FailedLine; }
  const std::string& ErrorText() const { return Failure; }

 private:
  bool AtLineEnd() const;
  void PassLineEnd();
  [[nodiscard]] bool ReadQuoted(std::string& field, size_t& bytes);
  [[nodiscard]] bool ReadPlain(std::string& field, size_t& bytes);
  void Keep(std::string& field, size_t& bytes, std::string_view part) const;
  void Fail(size_t line, std::string text);

  std::string_view Text;
  char Delimiter;
  size_t KeptFields;
  size_t KeptBytes;
  size_t Pos = 0;
  size_t CurrentLine = 1;
  size_t FailedLine = 0;
  std::string Failure;
};
