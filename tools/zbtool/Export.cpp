/*
 * Turns a scanned collection into CSV or JSON text held in memory. Both formats begin with the
 * field names and then go through the records in their stored order, with fields numbered from 1
 * to FieldCount. For CSV, texts are first converted to the chosen encoding, then guarded against
 * being run as formulas, then quoted and joined. For JSON, names and texts become UTF-8, names are
 * made unique, and strings go through one escaping function.
 */
#include "zbtool/Export.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/Charset.h"
#include "store/Categories.h"
#include "zbtool/Csv.h"
#include "zbtool/FormulaGuard.h"
#include "zbtool/ImportFields.h"

namespace zbtool {

namespace {

std::vector<std::string> FieldNames(const TCollectionScan& scan, TTextEncoding encoding) {
  std::vector<std::string> names;
  for (int k = 1; k <= FieldCount; ++k) names.push_back(EncodeAnsi(FieldNameOf(scan, k), encoding));
  return names;
}

std::string JsonArray(const std::vector<std::string>& texts) {
  std::string array = "[";
  for (size_t k = 0; k < texts.size(); ++k) {
    if (k > 0) array += ", ";
    array += JsonString(texts[k]);
  }
  return array + "]";
}

}  // namespace

std::vector<std::string> CsvTexts(const TArticle& record, TTextEncoding encoding) {
  std::vector<std::string> texts;
  for (int k = 1; k <= FieldCount; ++k) texts.push_back(EncodeAnsi(record.Field(k), encoding));
  return texts;
}

// One field name that is known as a default is enough for false.
bool HasOnlyOwnNames(const TCollectionScan& scan) {
  for (int k = 1; k <= FieldCount; ++k)
    if (DefaultFieldNamed(base::AnsiToUtf8(FieldNameOf(scan, k))) != 0) return false;
  return true;
}

// The guard has to come before the quoting: its apostrophe then stands inside the quotes as part
// of the cell, and CsvRecord still sees the final text when it decides whether to quote.
std::string CsvLineOf(const std::vector<std::string>& texts, const TCsvOptions& options) {
  if (!options.FormulaGuard) return CsvRecord(texts, options.Delimiter);
  std::vector<std::string> cells;
  cells.reserve(texts.size());
  for (const std::string& text : texts) cells.push_back(GuardFormula(text));
  return CsvRecord(cells, options.Delimiter);
}

std::string ExportCsv(const TCollectionScan& scan, const TCsvOptions& options) {
  std::string csv = CsvLineOf(FieldNames(scan, options.Encoding), options);
  for (const TArticle& record : scan.Records) csv += CsvLineOf(CsvTexts(record, options.Encoding), options);
  return csv;
}

// The number is appended until the key is free, because the longer name may be taken as well:
// after "A" and "A (3)", a third field "A" first becomes "A (3)" and then "A (3) (3)".
std::vector<std::string> JsonKeys(const TCollectionScan& scan) {
  std::vector<std::string> keys;
  for (int k = 1; k <= FieldCount; ++k) {
    std::string key = base::AnsiToUtf8(FieldNameOf(scan, k));
    while (std::find(keys.begin(), keys.end(), key) != keys.end()) key += " (" + std::to_string(k) + ")";
    keys.push_back(std::move(key));
  }
  return keys;
}

// Needs FieldCount keys in field order, as JsonKeys returns them: the key of field k is at index k
// - 1.
std::string JsonRecord(const std::vector<std::string>& keys, const TArticle& record) {
  std::string object = "{";
  for (int k = 1; k <= FieldCount; ++k) {
    if (k > 1) object += ", ";
    object += JsonString(keys[static_cast<size_t>(k - 1)]) + ": " + JsonString(base::AnsiToUtf8(record.Field(k)));
  }
  return object + "}";
}

std::string ExportJson(const TCollectionScan& scan) {
  const int category = scan.Header.Category;
  const std::vector<std::string> keys = JsonKeys(scan);
  std::string json = "{\n";
  json += "  \"category\": " + std::to_string(category) + ",\n";
  json += "  \"code\": " + JsonString(store::CategoryCode(category)) + ",\n";
  json += "  \"fields\": " + JsonArray(keys) + ",\n";
  json += "  \"records\": [";
  for (size_t i = 0; i < scan.Records.size(); ++i) {
    // The comma goes before each record but the first, so none is left behind the last one, which
    // JSON would not allow.
    json += i == 0 ? "\n    " : ",\n    ";
    json += JsonRecord(keys, scan.Records[i]);
  }
  // Without records the bracket closes on the same line, giving "records": [].
  json += scan.Records.empty() ? "]\n" : "\n  ]\n";
  return json + "}\n";
}

// Works byte by byte; the bytes of longer UTF-8 sequences are copied as they are, apart from C1
// controls. The input is not checked for valid UTF-8.
std::string JsonString(std::string_view utf8) {
  std::string literal = "\"";
  for (size_t n = 0; n < utf8.size(); ++n) {
    const char c = utf8[n];
    switch (c) {
      case '"':
        literal += "\\\"";
        break;
      case '\\':
        literal += "\\\\";
        break;
      case '\n':
        literal += "\\n";
        break;
      case '\r':
        literal += "\\r";
        break;
      case '\t':
        literal += "\\t";
        break;
      default:
        // The cast matters where char is signed: bytes from 0x80 up would be negative there, count
        // as less than 0x20 and be escaped one by one.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
          char escaped[8];
          // The escape takes six characters and a NUL, which fits the eight bytes.
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          literal += escaped;
        } else if (c == '\xC2' && n + 1 < utf8.size() && static_cast<unsigned char>(utf8[n + 1]) < 0xA0 &&
                   static_cast<unsigned char>(utf8[n + 1]) >= 0x80) {
          // A C1 control, which a terminal may take as the start of a command.
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(utf8[++n]));
          literal += escaped;
        } else {
          literal += c;
        }
    }
  }
  return literal + "\"";
}

}  // namespace zbtool
