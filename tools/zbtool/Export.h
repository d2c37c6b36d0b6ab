#pragma once
// The records of a collection as UTF-8 text for scripts and spreadsheets.

#include <string>
#include <string_view>

#include "zbtool/CollectionScan.h"

// A header line of the field names, then one line per record (RFC 4180).
std::string ExportCsv(const TCollectionScan& scan);

// {"category": k, "code": "..", "fields": [six names], "records": [[six
// texts], ...]}: arrays rather than objects keyed by name, because two
// fields may carry the same name.
std::string ExportJson(const TCollectionScan& scan);

// A JSON string literal of UTF-8 text.
std::string JsonString(std::string_view utf8);
