#pragma once
// A new collection file from the JSON that the export writes, or a script
// writes in the same shape:
//
//   {"category": 1, "code": "ZT",
//    "fields": ["Artikel", "Thema", "Autor", "Quelle", "Stichworte", "Bemerkung"],
//    "records": [{"Artikel": "...", "Thema": "...", ...}, ...]}
//
// "records" is needed; each record has one text for every field, keyed as
// "fields" says, in any order. Without "fields" the keys are the default
// names in any letter case. "category" (1 to 6) and "code", where given,
// name the category and must agree; other members are passed over.
//
// The names in "fields" are the export's keys: a name that an earlier field
// already has carries its field number, "Titel (4)", which is taken off
// again, so that the collection gets the names it had. (A name that is
// itself "Titel (4)" at field 4 behind a field "Titel" therefore comes back
// as "Titel".)

#include <string_view>

#include "zbtool/Import.h"

namespace zbtool {

// UTF-8, a byte order mark passed over; the texts as in a CSV import (line
// breaks become blanks with a note, code page 1252, the fields' lengths, at
// most 500 records). The first fault ends the reading.
TImportResult ReadImportJson(std::string_view bytes);

}  // namespace zbtool
