#pragma once
// A new collection file from the CSV of a script or spreadsheet.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/Article.h"
#include "zbtool/TextEncoding.h"

struct TImportOptions {
  std::optional<char> Delimiter;          // found from the header line when not given
  std::optional<TTextEncoding> Encoding;  // UTF-8 unless given or named by a byte order mark
};

struct TImportResult {
  std::vector<TArticle> Records;   // every slot zero behind its text
  std::vector<std::string> Notes;  // line breaks made blanks, by line and field, in German
  std::string Error;               // empty on success; else line, field and why, in German
};

// CSV in UTF-8 (a byte order mark is passed over), code page 1252 or UTF-16
// with its byte order mark: a header of six columns (their names are not
// used), then up to 500 records of six fields each that code page 1252 can
// hold and that fit their fields (80, 80, 40, 60, 60, 60 characters). A line
// break inside a field becomes one blank, since a record field holds one
// line. The first fault ends the reading.
TImportResult ReadImportCsv(std::string_view bytes, const TImportOptions& options = {});

// The file as the program saves it without its state: marker "_01.30_", the
// field table 6, 80, 80, 40, 60, 60, 60, the count and the records as they
// stand. Empty when category is not 1..6 or there are more than 65535.
std::vector<uint8_t> CollectionFileBytes(int category, const std::vector<TArticle>& records);
