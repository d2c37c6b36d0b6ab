#pragma once
// The records of a collection as text for scripts and spreadsheets.

#include <string>
#include <string_view>
#include <vector>

#include "store/Article.h"
#include "zbtool/CollectionScan.h"
#include "zbtool/TextEncoding.h"

struct TCsvOptions {
  char Delimiter = ',';
  TTextEncoding Encoding = TTextEncoding::Utf8;  // UTF-8 or 1252
  bool FormulaGuard = true;                      // an apostrophe before texts a spreadsheet would run
};

namespace zbtool {

// A header line of the field names, then one line per record read whole
// (RFC 4180 with the delimiter given), every cell that a spreadsheet would
// take for a formula guarded (FormulaGuard.h) unless the options say not to.
std::string ExportCsv(const TCollectionScan& scan, const TCsvOptions& options = {});
// Whether none of the collection's field names is a default one, so that
// the CSV import takes its header for a record unless told --own-names.
bool HasOnlyOwnNames(const TCollectionScan& scan);
// The six texts of a record in the encoding of the options, for a CSV line.
std::vector<std::string> CsvTexts(const TArticle& record, TTextEncoding encoding);
// One CSV line of texts in the options' encoding: guarded, quoted, joined.
std::string CsvLineOf(const std::vector<std::string>& texts, const TCsvOptions& options);

// {"category": k, "code": "..", "fields": [six keys], "records": [{key:
// text, ...}, ...]}, in UTF-8. The keys are JsonKeys, the same in "fields"
// and in every record, so that record[fields[i]] is field i + 1.
std::string ExportJson(const TCollectionScan& scan);

// The field names as keys of a JSON object, in UTF-8: a name that an earlier
// field already has gets its field number appended, "Titel (4)", so that
// every key is unique.
std::vector<std::string> JsonKeys(const TCollectionScan& scan);
// {"key": "text", ...} of one record, on one line.
std::string JsonRecord(const std::vector<std::string>& keys, const TArticle& record);

// A JSON string literal of UTF-8 text; control characters (C0, DEL and C1)
// are written as \uXXXX, so that the literal is safe on a terminal too.
std::string JsonString(std::string_view utf8);

}  // namespace zbtool
