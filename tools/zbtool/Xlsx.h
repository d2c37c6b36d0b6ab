#pragma once
// The records of a collection as a spreadsheet file (XLSX) that opens right
// on a double-click: every cell a text cell, so that leading zeros, dates
// and formulas stay the text they are; the field names bold in a first row
// that stays in view.

#include <string>

#include "zbtool/CollectionScan.h"

struct TXlsxFile {
  std::string Bytes;    // the whole file when written
  std::string Problem;  // otherwise why not, in German
};

namespace zbtool {

// One sheet named after the category: a header row of the field names, then
// a row a record read whole, in file order.
TXlsxFile ExportXlsx(const TCollectionScan& scan);

}  // namespace zbtool
