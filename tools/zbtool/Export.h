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
  TTextEncoding Encoding = TTextEncoding::Utf8;
};

// A header line of the field names, then one line per record read whole
// (RFC 4180 with the delimiter given).
std::string ExportCsv(const TCollectionScan& scan, const TCsvOptions& options = {});
// The six texts of a record in the encoding of the options, for a CSV line.
std::vector<std::string> CsvTexts(const TArticle& record, TTextEncoding encoding);

// {"category": k, "code": "..", "fields": [six names], "records": [{name:
// text, ...}, ...]}, in UTF-8. The objects are keyed by JsonKeys.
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
