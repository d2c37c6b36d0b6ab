#include "zbtool/Export.h"

#include <cstdio>
#include <vector>

#include "platform/Charset.h"
#include "store/Categories.h"
#include "zbtool/Csv.h"

namespace {

std::vector<std::string> FieldNames(const TCollectionScan& scan) {
  std::vector<std::string> names;
  for (int k = 1; k <= FieldCount; ++k) names.push_back(AnsiToUtf8(FieldNameOf(scan, k)));
  return names;
}

std::vector<std::string> Texts(const TArticle& record) {
  std::vector<std::string> texts;
  for (int k = 1; k <= FieldCount; ++k) texts.push_back(AnsiToUtf8(record.Field(k)));
  return texts;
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

std::string ExportCsv(const TCollectionScan& scan) {
  std::string csv = CsvRecord(FieldNames(scan));
  for (const TArticle& record : scan.Records) csv += CsvRecord(Texts(record));
  return csv;
}

std::string ExportJson(const TCollectionScan& scan) {
  const int category = scan.Header.Category;
  std::string json = "{\n";
  json += "  \"category\": " + std::to_string(category) + ",\n";
  json += "  \"code\": " + JsonString(CategoryCode(category)) + ",\n";
  json += "  \"fields\": " + JsonArray(FieldNames(scan)) + ",\n";
  json += "  \"records\": [";
  for (size_t i = 0; i < scan.Records.size(); ++i) {
    json += i == 0 ? "\n    " : ",\n    ";
    json += JsonArray(Texts(scan.Records[i]));
  }
  json += scan.Records.empty() ? "]\n" : "\n  ]\n";
  return json + "}\n";
}

std::string JsonString(std::string_view utf8) {
  std::string literal = "\"";
  for (char c : utf8) {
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
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          literal += escaped;
        } else {
          literal += c;
        }
    }
  }
  return literal + "\"";
}
