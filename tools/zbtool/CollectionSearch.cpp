/*
 * Turns a search call's arguments into the settings of a search dialog, finds the records they
 * match and renders the hits as text, CSV or JSON lines. SearchRequestOf comes first, ChooseFields
 * may then narrow the fields, and the caller builds the query from those settings.
 * MatchingPositions runs the query over one scan, and THitPrinter::Hits looks the positions up in
 * that same scan. Nothing here writes to a stream: results and German problem texts go back as
 * strings, and an empty problem means success.
 */
#include "zbtool/CollectionSearch.h"

#include "base/Charset.h"
#include "store/Bytes.h"
#include "zbtool/Csv.h"
#include "zbtool/FieldConversion.h"
#include "zbtool/SafeOutput.h"

namespace {

// One byte of the slot stays free, so the longest expression has TextSize - 1 bytes in ANSI.
constexpr size_t ExpressionCapacity = TSearchSettings::TextSize - 1;

void AppendTextLine(std::string& lines, const std::string& shownPath, uint16_t position, const TArticle& record) {
  lines += shownPath;
  lines += ':';
  lines += std::to_string(position);
  lines += ':';
  for (int k = 1; k <= FieldCount; ++k) {
    lines += k == 1 ? " " : " | ";
    zbtool::AppendPrintableAnsi(lines, record.Field(k));
  }
  lines += '\n';
}

std::string JsonLine(const std::string& file, uint16_t position, const TCollectionScan& scan,
                     const std::vector<std::string>& keys, const TArticle& record) {
  return "{\"file\": " + zbtool::JsonString(file) + ", \"position\": " + std::to_string(position) +
         ", \"category\": " + std::to_string(scan.Header.Category) +
         ", \"record\": " + zbtool::JsonRecord(keys, record) + "}\n";
}

std::string CsvLine(const TCsvOptions& csv, const std::string& file, uint16_t position, const TArticle& record) {
  std::vector<std::string> fields = {file, std::to_string(position)};
  for (std::string& text : zbtool::CsvTexts(record, csv.Encoding)) fields.push_back(std::move(text));
  return zbtool::CsvLineOf(fields, csv);
}

}  // namespace

namespace zbtool {

TSearchRequest SearchRequestOf(std::string_view expressionUtf8, bool matchCase, bool wholeWords) {
  TSearchRequest request;
  if (expressionUtf8.empty()) {
    request.Problem = "der Suchausdruck ist leer";
    return request;
  }
  const TFieldConversion expression = ToAnsiField(expressionUtf8, ExpressionCapacity);
  if (!expression.Ansi) {
    request.Problem = "Suchausdruck: " + expression.Problem;
    return request;
  }
  store::SetSlotText(request.Settings.Text, TSearchSettings::TextSize, *expression.Ansi);
  request.Settings.MatchCase = matchCase;
  request.Settings.WholeWords = wholeWords;
  return request;
}

// The choice is gathered in a local array and copied only once the whole list has parsed, so a bad
// list leaves settings as they were. "1,3" ends as 1,0,1,0,0,0. A repeated number does no harm,
// while "", "1," and "1, 3" are refused, because an item must be exactly one digit.
std::string ChooseFields(std::string_view list, TSearchSettings& settings) {
  uint16_t chosen[FieldCount] = {};
  size_t from = 0;
  for (;;) {
    const size_t comma = list.find(',', from);
    // Without a further comma, comma is npos, and substr then takes the rest of the list.
    const std::string_view item = list.substr(from, comma == std::string_view::npos ? comma : comma - from);
    if (item.size() != 1 || item[0] < '1' || item[0] > '6')
      return "--fields: \"" + std::string(item) + "\" ist keine Feldnummer (1 bis 6), etwa --fields 1,3";
    chosen[item[0] - '1'] = 1;
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  for (int k = 0; k < FieldCount; ++k) settings.Fields[k] = chosen[k];
  return {};
}

std::vector<uint16_t> MatchingPositions(const TCollectionScan& scan, const TSearchQuery& query) {
  std::vector<uint16_t> positions;
  // i + 1 fits into 16 bits as long as a scan holds at most 65535 records, the most a collection
  // file can announce.
  for (size_t i = 0; i < scan.Records.size(); ++i)
    if (match::MatchesArticle(query, scan.Records[i])) positions.push_back(static_cast<uint16_t>(i + 1));
  return positions;
}

}  // namespace zbtool

std::string THitPrinter::Header() const {
  if (Format != THitFormat::Csv) return {};
  std::vector<std::string> names = {"Datei", "Position"};
  for (int k = 1; k <= FieldCount; ++k) names.push_back("Feld " + std::to_string(k));
  return zbtool::CsvLineOf(names, Csv);
}


std::string THitPrinter::Hits(const std::string& path, const TCollectionScan& scan,
                              const std::vector<uint16_t>& positions) const {
  if (positions.empty()) return {};
  const std::vector<std::string> keys =
      Format == THitFormat::Json ? zbtool::JsonKeys(scan) : std::vector<std::string>{};
  const std::string file = Format == THitFormat::Text  ? zbtool::PrintableName(path)
                           : Format == THitFormat::Csv ? zbtool::NameForData(path, Csv.Encoding)
                                                       : zbtool::NameForData(path, TTextEncoding::Utf8);
  std::string lines;
  for (uint16_t position : positions) {
    // Positions count from 1, so position 1 is Records[0]; a 0 or a position from another scan
    // could read outside the vector.
    const TArticle& record = scan.Records[position - 1u];
    switch (Format) {
      case THitFormat::Text:
        AppendTextLine(lines, file, position, record);
        break;
      case THitFormat::Csv:
        lines += CsvLine(Csv, file, position, record);
        break;
      case THitFormat::Json:
        lines += JsonLine(file, position, scan, keys, record);
        break;
    }
  }
  return ForTerminal && Format == THitFormat::Csv ? zbtool::TerminalCsv(lines, Csv.Delimiter) : lines;
}
