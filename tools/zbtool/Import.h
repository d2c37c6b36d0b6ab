#pragma once
// A new collection file from the CSV of a script or spreadsheet.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/Article.h"
#include "zbtool/ImportFields.h"
#include "zbtool/TextEncoding.h"

struct TImportOptions {
  std::optional<char> Delimiter;          // from a "sep=" line or the header line when not given
  std::optional<TTextEncoding> Encoding;  // UTF-8 unless given or named by a byte order mark
  bool Header = true;                     // false: the first line is a record (--no-header)
  bool OwnNames = false;                  // the header's names are the fields' names in order (--own-names)
  bool FormulaGuard = true;               // take off the apostrophe the export put before formulas
};

struct [[nodiscard]] TImportResult {
  std::vector<TArticle> Records;       // every slot zero behind its text
  TImportNames Names = zbtool::DefaultImportNames();  // the collection's field names
  int Category = 0;                    // the one the file names (JSON), 0 for none
  std::vector<std::string> Notes;      // what was changed or passed over, by line, in German
  std::string Error;                   // empty on success; else line, field and why, in German
};

namespace zbtool {

// CSV in UTF-8 (a byte order mark is passed over), code page 1252, 850 or
// 437, or UTF-16 with its byte order mark, as spreadsheets write it: a first
// line "sep=;" names the delimiter; the header names the columns (see
// HeaderColumns.h); then up to 500 records whose six fields code page 1252
// can hold (composed as NFC composes them) and that fit their fields (80, 80,
// 40, 60, 60, 60 characters). Empty columns behind the last one and rows of
// nothing but delimiters are passed over, the rows with a note. A line break
// inside a field becomes one blank, since a record field holds one line. The
// apostrophe of the formula guard (FormulaGuard.h) is taken off. The first
// fault ends the reading.
TImportResult ReadImportCsv(std::string_view bytes, const TImportOptions& options = {});

// The file as the program saves it: marker "_01.30_", the field table 6, 80,
// 80, 40, 60, 60, 60, the count and the records as they stand. Without a
// state block when the names are the defaults; else with one that holds them
// beside the default settings and the position of the first record, so that
// the program's load with "Zustand" gives the fields their names. Empty when
// category is not 1..6 or there are more than 65535.
std::vector<uint8_t> CollectionFileBytes(int category, const std::vector<TArticle>& records,
                                         const TImportNames& names = DefaultImportNames());

}  // namespace zbtool
