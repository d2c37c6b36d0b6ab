/*
 * Turns the bytes of a CSV file into records and records into the bytes of a collection file.
 * ReadImportCsv decodes the text, settles the delimiter, checks the header row and then passes
 * each further row to RecordOfRow, which joins lines, converts and stores field by field. The
 * first error ends the import and empties records and notes, so a result holds either everything
 * or just the message. CollectionFileBytes is a separate second step for the records obtained.
 */
#include "zbtool/Import.h"

#include "format/ByteStream.h"
#include "format/CollectionFile.h"
#include "store/RecordStore.h"
#include "zbtool/Csv.h"
#include "zbtool/FieldConversion.h"

namespace {

std::string At(size_t line) { return "Zeile " + std::to_string(line); }

// field counts from 1, and header needs an entry for it. The name is left out when it would break
// the message: with a line break inside or malformed UTF-8. Its own size serves as capacity, so
// length is no obstacle.
std::string FieldLabel(int field, const std::vector<std::string>& header) {
  std::string label = "Feld " + std::to_string(field);
  const std::string& name = header[static_cast<size_t>(field - 1)];
  const bool showable = name.find_first_of("\r\n") == std::string::npos && !ToAnsiField(name, name.size()).InvalidUtf8;
  if (!name.empty() && showable) label += " (" + name + ")";
  return label;
}

std::string CountProblem(size_t line, size_t count, const char* what) {
  return At(line) + ": " + std::to_string(count) + " " + (count == 1 ? "Feld" : "Felder") + " statt " +
         std::to_string(FieldCount) + " " + what;
}

// given tells whether the user chose the delimiter; if not, the message explains which ones are
// detected.
std::string HeaderProblem(const TCsvRow& row, char delimiter, bool given) {
  std::string problem =
      CountProblem(row.Line(), row.Count, "in der Kopfzeile") + ", getrennt durch " + DelimiterName(delimiter);
  if (given) return problem + " (--delimiter)";
  return problem + " (erkannt werden Komma, Semikolon und Tabulator; ein anderes Trennzeichen nennt --delimiter)";
}

// Each CR LF, LF or lone CR of the field made one blank, with a note naming
// the line it ends.
std::string OneLine(std::string_view text, size_t line, const std::string& label, std::vector<std::string>& notes) {
  std::string joined;
  for (size_t n = 0; n < text.size(); ++n) {
    if (text[n] != '\r' && text[n] != '\n') {
      joined += text[n];
      continue;
    }
    if (text[n] == '\r' && n + 1 < text.size() && text[n + 1] == '\n') ++n;
    joined += ' ';
    notes.push_back(At(line++) + ", " + label + ": Zeilenumbruch durch ein Leerzeichen ersetzt");
  }
  return joined;
}

// Holds references, so header and notes must outlive it.
struct TRowReading {
  const std::vector<std::string>& Header;
  bool Utf8WithoutMark;
  std::vector<std::string>& Notes;
};

// The record of one row, or a message in error.
bool RecordOfRow(const TCsvRow& row, const TRowReading& reading, TArticle& record, std::string& error) {
  // Has to come first: the reader keeps no more fields than the row has, and the loop indexes all
  // FieldCount of them.
  if (row.Count != FieldCount) {
    error = CountProblem(row.Line(), row.Count, row.Count < FieldCount ? "(zu wenige)" : "(zu viele)");
    return false;
  }
  for (int k = 1; k <= FieldCount; ++k) {
    const size_t index = static_cast<size_t>(k - 1);
    const std::string label = FieldLabel(k, reading.Header);
    const std::string line = OneLine(row.Fields[index], row.FieldLines[index], label, reading.Notes);
    // Checked after the joining, so a CR LF takes one place of the capacity, not two.
    const TFieldConversion text = ToAnsiField(line, FieldCapacity[index]);
    if (!text.Ansi) {
      error = At(row.FieldLines[index]) + ", " + label + ": " + text.Problem;
      if (text.InvalidUtf8 && reading.Utf8WithoutMark)
        error += " (ist die Datei in Windows-1252, liest sie --encoding cp1252)";
      return false;
    }
    record.SetField(k, *text.Ansi);
  }
  return true;
}

}  // namespace

TImportResult ReadImportCsv(std::string_view bytes, const TImportOptions& options) {
  TImportResult result;
  const TDecodedText decoded = DecodeText(bytes, options.Encoding);
  if (!decoded.Problem.empty()) {
    result.Error = decoded.Problem;
    return result;
  }
  const char delimiter = options.Delimiter.value_or(HeaderDelimiter(decoded.Utf8, FieldCount));
  // The reader looks into decoded.Utf8 without copying it, so decoded must stay alive and
  // unchanged until the last Next.
  TCsvReader reader(decoded.Utf8, delimiter, FieldCount);  // the count tells of the fields beyond
  TCsvRow row;
  auto readError = [&] { return At(reader.ErrorLine()) + ": " + reader.ErrorText(); };

  switch (reader.Next(row)) {
    case TCsvStep::End:
      result.Error = "die Datei ist leer, es fehlt die Kopfzeile";
      return result;
    case TCsvStep::Error:
      result.Error = readError();
      return result;
    case TCsvStep::Row:
      break;
  }
  if (row.Count != FieldCount) {
    result.Error = HeaderProblem(row, delimiter, options.Delimiter.has_value());
    return result;
  }
  // A copy, because the next call of Next clears row while the labels still need the names.
  const std::vector<std::string> header = row.Fields;
  const TRowReading reading{header, decoded.Utf8WithoutMark, result.Notes};

  for (;;) {
    const TCsvStep step = reader.Next(row);
    if (step == TCsvStep::End) return result;
    if (step == TCsvStep::Error) {
      result.Error = readError();
      break;
    }
    // Tested only once a further row has been read: exactly MaxRecords records pass, and the
    // message can name the line of the first one too many.
    if (result.Records.size() == MaxRecords) {
      result.Error = At(row.Line()) + ": mehr als " + std::to_string(MaxRecords) +
                     " Datensätze, mehr nimmt eine Sammlung nicht auf";
      break;
    }
    TArticle record;
    if (!RecordOfRow(row, reading, record, result.Error)) break;
    result.Records.push_back(record);
  }
  result.Records.clear();
  result.Notes.clear();
  return result;
}

// An empty result means failure, since a written file has at least its header. The count is stored
// in 16 bits, so more than 65535 records are turned away before the cast could cut it.
std::vector<uint8_t> CollectionFileBytes(int category, const std::vector<TArticle>& records) {
  if (records.size() > UINT16_MAX) return {};
  TMemoryWriter writer;
  writer.Reserve(HeaderSizeWithoutState + records.size() * TArticle::Size);
  if (!WriteCollectionHeader(writer, category, nullptr, static_cast<uint16_t>(records.size()))) return {};
  for (const TArticle& record : records)
    if (!WriteRecordBlock(writer, record)) return {};
  // A member is not moved implicitly on return; without std::move the whole buffer would be
  // copied.
  return std::move(writer.Bytes);
}
