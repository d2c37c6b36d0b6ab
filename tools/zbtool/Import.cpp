/*
 * Reads CSV bytes into records and field names, and separately turns records and names into the
 * bytes of a collection file. ReadImportCsv decodes the text, settles the delimiter, has the
 * header matched to the fields and then takes one row after the other until the end or the first
 * error. Header and records come from the same reader, so the header has to be read first and each
 * row is seen once. An error at any point leaves a result with its message but no records or
 * notes.
 */
#include "zbtool/Import.h"

#include "format/ByteStream.h"
#include "format/CollectionFile.h"
#include "base/Charset.h"
#include "store/RecordStore.h"
#include "zbtool/Csv.h"
#include "zbtool/FormulaGuard.h"
#include "zbtool/HeaderColumns.h"
#include "zbtool/SpreadsheetRows.h"

namespace zbtool {

namespace {

// More columns than any header of one category's fields has; their names
// are kept for the message that refuses them.
constexpr size_t HeaderKeptFields = 64;

// Has to run before the names or records of the row are looked at, so that the apostrophe is
// neither compared as part of a name nor counted in a field's length.
void TakeOffFormulaGuards(TCsvRow& row) {
  for (size_t n = 0; n < row.Fields.size(); ++n) {
    // UnguardFormula returns either the whole cell or the cell without its first character, so
    // equal sizes mean that there was no guard.
    if (UnguardFormula(row.Fields[n]).size() == row.Fields[n].size()) continue;
    row.Fields[n].erase(0, 1);
    // Goes down together with the text, because a FieldBytes larger than the kept text is the sign
    // of a cut field. "'=1+1" goes from 5 to 4 in both, and a cut field keeps its difference.
    --row.FieldBytes[n];
  }
}

std::string CountProblem(size_t line, size_t count, const char* what) {
  return LineText(line) + ": " + std::to_string(count) + " " + (count == 1 ? "Feld" : "Felder") + " statt " +
         std::to_string(FieldCount) + " " + what;
}

// What stays the same for all rows of one file. Columns and Notes are references, so the header's
// result and the list of notes must outlive the reading.
struct TRowReading {
  const THeaderColumns& Columns;
  bool Utf8WithoutMark;
  std::vector<std::string>& Notes;
};

// The record of one row, or a message in error. Empty columns behind the
// sixth are the spreadsheet's, not the file's.
bool RecordOfRow(const TCsvRow& row, const TRowReading& reading, TArticle& record, std::string& error) {
  // Count takes in empty columns and Filled does not count those at the end, so a row of eight
  // columns whose last two are empty passes, while one with text in the seventh is refused.
  if (row.Count < FieldCount || row.Filled > FieldCount) {
    error = CountProblem(row.Line(), row.Count, row.Count < FieldCount ? "(zu wenige)" : "(zu viele)");
    return false;
  }
  for (int k = 1; k <= FieldCount; ++k) {
    const size_t index = static_cast<size_t>(k - 1);
    const size_t column = reading.Columns.Columns[index];
    // The names are kept in ANSI and the messages are UTF-8, so the name is converted for the
    // label.
    const TFieldPlace place{row.FieldLines[column], FieldLabel(k, base::AnsiToUtf8(reading.Columns.Names[index])),
                            reading.Utf8WithoutMark};
    std::string text;
    if (!RecordFieldText(row.Fields[column], row.FieldBytes[column], k, place, reading.Notes, text, error))
      return false;
    record.SetField(k, text);
  }
  return true;
}

// The delimiter given, else the one of a "sep=" line, else the header's;
// empty problem unless the first two disagree.
std::string ChooseDelimiter(std::string_view text, const TImportOptions& options, const std::optional<TSepLine>& sep,
                            char& delimiter) {
  // Both may be given as long as they name the same delimiter. A contradiction is refused rather
  // than settled by the order of precedence below.
  if (sep && options.Delimiter && *options.Delimiter != sep->Delimiter)
    return "Zeile 1: \"sep=" + std::string(1, sep->Delimiter) + "\" nennt als Trennzeichen " +
           DelimiterName(sep->Delimiter) + ", --delimiter aber " + DelimiterName(*options.Delimiter);
  if (options.Delimiter)
    delimiter = *options.Delimiter;
  else if (sep)
    delimiter = sep->Delimiter;
  else
    delimiter = HeaderDelimiter(text, FieldCount);
  return {};
}

// Reads the header into columns; false with result.Error set when it cannot
// be used.
[[nodiscard]] bool ReadHeader(TSpreadsheetRows& rows, TCsvReader& reader, const THeaderReading& reading,
                              bool formulaGuard, THeaderColumns& columns, TImportResult& result) {
  TCsvRow row;
  switch (rows.Next(row)) {
    case TCsvStep::End:
      // Rows of nothing but delimiters are passed over inside Next, so the end can come before any
      // header even though the file is not empty.
      result.Error = rows.SkippedAny() ? "die Datei enthält nur Zeilen aus Trennzeichen, es fehlt die Kopfzeile"
                                       : "die Datei ist leer, es fehlt die Kopfzeile";
      return false;
    case TCsvStep::Error:
      result.Error = LineText(reader.ErrorLine()) + ": " + reader.ErrorText();
      return false;
    case TCsvStep::Row:
      break;
  }
  if (formulaGuard) TakeOffFormulaGuards(row);
  columns = MatchHeader(row, reading);
  result.Error = columns.Problem;
  return result.Error.empty();
}

void ReadRecords(TSpreadsheetRows& rows, TCsvReader& reader, const TRowReading& reading, bool formulaGuard,
                 TImportResult& result) {
  TCsvRow row;
  for (;;) {
    const TCsvStep step = rows.Next(row);
    if (step == TCsvStep::End) return;
    if (step == TCsvStep::Error) {
      result.Error = LineText(reader.ErrorLine()) + ": " + reader.ErrorText();
      return;
    }
    // Tested only once a further row has arrived, so exactly MaxRecords records are accepted and
    // the next row is the error. Rows of nothing but delimiters behind the last record do not
    // count, since Next does not return them.
    if (result.Records.size() == MaxRecords) {
      result.Error = LineText(row.Line()) + ": mehr als " + std::to_string(MaxRecords) +
                     " Datensätze, mehr nimmt eine Sammlung nicht auf";
      return;
    }
    if (formulaGuard) TakeOffFormulaGuards(row);
    TArticle record;
    if (!RecordOfRow(row, reading, record, result.Error)) return;
    result.Records.push_back(record);
  }
}

}  // namespace

TImportResult ReadImportCsv(std::string_view bytes, const TImportOptions& options) {
  TImportResult result;
  const TDecodedText decoded = DecodeText(bytes, options.Encoding);
  if (!decoded.Problem.empty()) {
    result.Error = decoded.Problem;
    return result;
  }
  // A view into decoded, which the reader goes on using, so decoded has to stay alive until the
  // last row is read.
  const std::string_view text = decoded.Utf8;
  const std::optional<TSepLine> sep = SepLineOf(text);
  char delimiter = ',';
  // The text is handed over without its "sep=" line, which would otherwise be taken for the header
  // when the delimiter is looked for.
  result.Error = ChooseDelimiter(text.substr(sep ? sep->Length : 0), options, sep, delimiter);
  if (!result.Error.empty()) return result;

  // The count tells of the fields beyond, the length of the bytes beyond.
  TCsvReader reader(text, delimiter, options.Header ? HeaderKeptFields : FieldCount, KeptFieldBytes);
  // The reader was given the whole text, so the "sep=" line must be passed over before the first
  // row is asked for, or it would be read as the header or a record.
  if (sep) reader.SkipLine();
  TSpreadsheetRows rows(reader, result.Notes);
  THeaderColumns columns = ColumnsInFieldOrder();
  const THeaderReading headerReading{delimiter, options.Delimiter || sep, options.OwnNames, decoded.Utf8WithoutMark};
  // Without a header ReadHeader is not called at all: columns keeps the field order and the
  // default names, and the first row is read as a record.
  if (!options.Header || ReadHeader(rows, reader, headerReading, options.FormulaGuard, columns, result)) {
    // The wider limit was only for naming surplus columns in the header's message. A header that
    // was accepted uses no column beyond the first FieldCount, so the rows need no more; Count and
    // Filled still tell of further fields.
    reader.KeepFields(FieldCount);
    result.Names = columns.Names;
    ReadRecords(rows, reader, {columns, decoded.Utf8WithoutMark, result.Notes}, options.FormulaGuard, result);
  }
  if (result.Error.empty()) return result;
  // All or nothing: a fault in row 300 also drops the records before it, with their notes and the
  // names from the header, so that no part of a file can be taken for the whole.
  result.Records.clear();
  result.Notes.clear();
  result.Names = DefaultImportNames();
  return result;
}

std::vector<uint8_t> CollectionFileBytes(int category, const std::vector<TArticle>& records,
                                         const TImportNames& names) {
  // The header stores the count in 16 bits, and a larger number would be cut by the cast below.
  // MaxRecords is not checked here; ReadRecords keeps to it.
  if (records.size() > UINT16_MAX) return {};
  std::optional<TStateBlock> state;
  // Default names need no state block, so the file is written without one; a single differing name
  // brings in the block with all of them.
  if (names != DefaultImportNames()) {
    TFieldNames fieldNames;
    for (int k = 1; k <= FieldCount; ++k) fieldNames.Set(category, k, names[static_cast<size_t>(k - 1)]);
    // The position is counted from 1, and 0 stands for a collection without records.
    state = format::MakeStateBlock(records.empty() ? 0 : 1, TSearchSettings::Defaults(), TSortSettings::Defaults(),
                                   TPrintSettings::Defaults(), TTableSettings::Defaults(), fieldNames, category);
  }
  TMemoryWriter writer;
  // Reserves room for the header, with or without the state block, and the records, so that the
  // buffer need not grow again and again.
  writer.Reserve((state ? HeaderSizeWithState : HeaderSizeWithoutState) + records.size() * TArticle::Size);
  if (!format::WriteCollectionHeader(writer, category, state ? &*state : nullptr,
                                     static_cast<uint16_t>(records.size())))
    return {};
  // A failed write gives an empty vector instead of half a file. A written file has at least its
  // header, so callers can take empty as failure.
  for (const TArticle& record : records)
    if (!format::WriteRecordBlock(writer, record)) return {};
  // The move is needed because Bytes is a member of a local object, which a plain return would
  // copy.
  return std::move(writer.Bytes);
}

}  // namespace zbtool
