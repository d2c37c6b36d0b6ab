#pragma once
// Which CSV column holds which record field, from the names of the header.
//
// Each name is compared with the category's field names, "Artikel", "Thema",
// "Autor", "Quelle", "Stichworte", "Bemerkung", in any letter case and
// order, blanks around it ignored; the column then holds that field. A name
// that is none of them is the collection's own name of the field at its
// place, as an export of a collection with renamed fields writes it: the
// field of its column must not be named elsewhere in the header. Empty
// columns at the end are no columns. With own names chosen, the six names
// are the fields' names in field order, whatever they say.
//
// Refused, naming the names: a name that is no field's (the field of its
// place is named elsewhere), a field named twice, fields not named, and a
// first line none of whose names is a field name, which is a record rather
// than a header (--no-header reads such a file, --own-names takes the names).

#include <array>
#include <cstddef>
#include <string>

#include "zbtool/Csv.h"
#include "zbtool/ImportFields.h"

struct THeaderColumns {
  std::array<size_t, FieldCount> Columns{};  // the 0-based column of field k at k - 1
  TImportNames Names;                        // the fields' names, ANSI
  std::string Problem;                       // empty when the header is usable; else why not, in German
};

struct THeaderReading {
  char Delimiter;
  bool DelimiterGiven;  // by --delimiter or a "sep=" line
  bool OwnNames;        // --own-names
  bool Utf8WithoutMark;
};

namespace zbtool {

// header is the first row, its fields as the file has them, with the
// formula guard already taken off.
[[nodiscard]] THeaderColumns MatchHeader(const TCsvRow& header, const THeaderReading& reading);

// The columns of a file without a header: field k in column k, the default
// names.
THeaderColumns ColumnsInFieldOrder();

}  // namespace zbtool
