#include "zbtool/Import.h"

#include "persist/ByteStream.h"
#include "persist/CollectionFile.h"
#include "store/RecordStore.h"
#include "zbtool/Csv.h"
#include "zbtool/FieldConversion.h"

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::string At(size_t line) { return "Zeile " + std::to_string(line); }

std::string FieldLabel(int field, const std::vector<std::string>& header) {
  std::string label = "Feld " + std::to_string(field);
  const std::string& name = header[static_cast<size_t>(field - 1)];
  if (!name.empty() && name.find_first_of("\r\n") == std::string::npos) label += " (" + name + ")";
  return label;
}

std::string CountProblem(size_t line, size_t count, const char* what) {
  return At(line) + ": " + std::to_string(count) + " " + (count == 1 ? "Feld" : "Felder") + " statt " +
         std::to_string(FieldCount) + " " + what;
}

// The record of one row, or a message in error.
bool RecordOfRow(const TCsvRow& row, const std::vector<std::string>& header, TArticle& record, std::string& error) {
  if (row.Count != FieldCount) {
    error = CountProblem(row.Line(), row.Count, row.Count < FieldCount ? "(zu wenige)" : "(zu viele)");
    return false;
  }
  for (int k = 1; k <= FieldCount; ++k) {
    const size_t index = static_cast<size_t>(k - 1);
    const TFieldConversion text = ToAnsiField(row.Fields[index], FieldCapacity[index]);
    if (!text.Ansi) {
      error = At(row.FieldLines[index]) + ", " + FieldLabel(k, header) + ": " + text.Problem;
      return false;
    }
    record.SetField(k, *text.Ansi);
  }
  return true;
}

}  // namespace

TImportResult ReadImportCsv(std::string_view csv) {
  TImportResult result;
  if (csv.starts_with(ByteOrderMark)) csv.remove_prefix(ByteOrderMark.size());
  TCsvReader reader(csv, FieldCount);  // the count tells of the fields beyond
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
    result.Error = CountProblem(row.Line(), row.Count, "in der Kopfzeile");
    return result;
  }
  const std::vector<std::string> header = row.Fields;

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
    if (!RecordOfRow(row, header, record, result.Error)) break;
    result.Records.push_back(record);
  }
  result.Records.clear();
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
