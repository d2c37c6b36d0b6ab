#include "zbtool/Import.h"

#include "format/ByteStream.h"
#include "format/CollectionFile.h"
#include "store/RecordStore.h"
#include "zbtool/Csv.h"
#include "zbtool/FieldConversion.h"

namespace {

// More than a field of 80 characters can take in UTF-8, each one of them a
// line break or a character of three bytes.
constexpr size_t KeptFieldBytes = 1024;

std::string At(size_t line) { return "Zeile " + std::to_string(line); }

// "Feld 2 (Thema)": the header's name where it is whole and fits a line.
std::string FieldLabel(int field, const TCsvRow& header) {
  std::string label = "Feld " + std::to_string(field);
  const auto index = static_cast<size_t>(field - 1);
  const std::string& name = header.Fields[index];
  const bool showable = header.FieldBytes[index] == name.size() && name.find_first_of("\r\n") == std::string::npos &&
                        !ToAnsiField(name, name.size()).InvalidUtf8;
  if (!name.empty() && showable) label += " (" + name + ")";
  return label;
}

std::string CountProblem(size_t line, size_t count, const char* what) {
  return At(line) + ": " + std::to_string(count) + " " + (count == 1 ? "Feld" : "Felder") + " statt " +
         std::to_string(FieldCount) + " " + what;
}

std::string HeaderProblem(const TCsvRow& row, char delimiter, bool given) {
  std::string problem =
      CountProblem(row.Line(), row.Count, "in der Kopfzeile") + ", getrennt durch " + DelimiterName(delimiter);
  if (given) return problem + " (--delimiter)";
  return problem + " (erkannt werden Komma, Semikolon und Tabulator; ein anderes Trennzeichen nennt --delimiter)";
}

// Each CR LF, LF or lone CR of the field made one blank; breaks counts them.
std::string OneLine(std::string_view text, size_t& breaks) {
  std::string joined;
  breaks = 0;
  for (size_t n = 0; n < text.size(); ++n) {
    if (text[n] != '\r' && text[n] != '\n') {
      joined += text[n];
      continue;
    }
    if (text[n] == '\r' && n + 1 < text.size() && text[n + 1] == '\n') ++n;
    joined += ' ';
    ++breaks;
  }
  return joined;
}

// One note for the breaks of a field, naming the lines they end.
std::string BreakNote(size_t firstLine, size_t breaks, const std::string& label) {
  if (breaks == 1) return At(firstLine) + ", " + label + ": Zeilenumbruch durch ein Leerzeichen ersetzt";
  return "Zeilen " + std::to_string(firstLine) + " bis " + std::to_string(firstLine + breaks - 1) + ", " + label +
         ": " + std::to_string(breaks) + " Zeilenumbrüche durch Leerzeichen ersetzt";
}

struct TRowReading {
  std::vector<std::string> Labels;
  bool Utf8WithoutMark;
  std::vector<std::string>& Notes;
};

// The record of one row, or a message in error. A field longer than any that
// could fit is refused by its length before it is looked at.
bool RecordOfRow(const TCsvRow& row, const TRowReading& reading, TArticle& record, std::string& error) {
  if (row.Count != FieldCount) {
    error = CountProblem(row.Line(), row.Count, row.Count < FieldCount ? "(zu wenige)" : "(zu viele)");
    return false;
  }
  std::vector<std::string> notes;
  for (int k = 1; k <= FieldCount; ++k) {
    const size_t index = static_cast<size_t>(k - 1);
    const std::string& label = reading.Labels[index];
    const std::string where = At(row.FieldLines[index]) + ", " + label + ": ";
    if (row.FieldBytes[index] > row.Fields[index].size()) {
      error = where + std::to_string(row.FieldBytes[index]) + " Bytes lang, Platz ist für höchstens " +
              std::to_string(FieldCapacity[index]) + " Zeichen";
      return false;
    }
    size_t breaks = 0;
    const std::string line = OneLine(row.Fields[index], breaks);
    const TFieldConversion text = ToAnsiField(line, FieldCapacity[index]);
    if (!text.Ansi) {
      error = where + text.Problem;
      if (text.InvalidUtf8 && reading.Utf8WithoutMark)
        error += " (ist die Datei in Windows-1252, liest sie --encoding cp1252)";
      return false;
    }
    if (breaks > 0) notes.push_back(BreakNote(row.FieldLines[index], breaks, label));
    record.SetField(k, *text.Ansi);
  }
  reading.Notes.insert(reading.Notes.end(), notes.begin(), notes.end());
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
  // The count tells of the fields beyond, the length of the bytes beyond.
  TCsvReader reader(decoded.Utf8, delimiter, FieldCount, KeptFieldBytes);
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
  TRowReading reading{{}, decoded.Utf8WithoutMark, result.Notes};
  for (int k = 1; k <= FieldCount; ++k) reading.Labels.push_back(FieldLabel(k, row));

  for (;;) {
    const TCsvStep step = reader.Next(row);
    if (step == TCsvStep::End) return result;
    if (step == TCsvStep::Error) {
      result.Error = readError();
      break;
    }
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

std::vector<uint8_t> CollectionFileBytes(int category, const std::vector<TArticle>& records) {
  if (records.size() > UINT16_MAX) return {};
  TMemoryWriter writer;
  writer.Reserve(HeaderSizeWithoutState + records.size() * TArticle::Size);
  if (!WriteCollectionHeader(writer, category, nullptr, static_cast<uint16_t>(records.size()))) return {};
  for (const TArticle& record : records)
    if (!WriteRecordBlock(writer, record)) return {};
  return std::move(writer.Bytes);
}
