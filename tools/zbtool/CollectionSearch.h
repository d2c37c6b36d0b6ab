#pragma once
// zbtool search: the program's own matching rule over the records of
// collection files, and the lines that name the hits.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "format/SearchSettings.h"
#include "match/RecordMatch.h"
#include "zbtool/CollectionScan.h"
#include "zbtool/Export.h"

// The settings the search dialog would hold: the expression (ANSI), the two
// options and every field chosen. Problem is set, in German, when the
// expression is empty, longer than the dialog's 55 characters or holds a
// character that code page 1252 lacks.
struct TSearchRequest {
  TSearchSettings Settings;
  std::string Problem;
};

namespace zbtool {

TSearchRequest SearchRequestOf(std::string_view expressionUtf8, bool matchCase, bool wholeWords);

// Chooses only the fields of a list such as "1,3,5"; a problem in German for
// anything but field numbers 1 to 6 between commas.
std::string ChooseFields(std::string_view list, TSearchSettings& settings);

// The 1-based positions of the matching records among those read whole.
std::vector<uint16_t> MatchingPositions(const TCollectionScan& scan, const TSearchQuery& query);

}  // namespace zbtool

enum class THitFormat { Text, Csv, Json };

// Text: "FILE:POSITION: text | text | ..." with control bytes as \xNN and
// the name as PrintableName shows it. Csv: a header "Datei, Position, Feld 1
// .. Feld 6" once, then a row a hit. Json: one object a line, {"file",
// "position", "category", "record": {name: text}}. In CSV and JSON the name
// is given by NameForData; CSV for a terminal has its fields' control
// characters escaped (TerminalCsv).
struct THitPrinter {
  THitFormat Format = THitFormat::Text;
  TCsvOptions Csv;
  bool ForTerminal = false;

  std::string Header() const;
  std::string Hits(const std::string& path, const TCollectionScan& scan, const std::vector<uint16_t>& positions) const;
};
