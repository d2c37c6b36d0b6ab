#pragma once
// A new collection file from the CSV of a script or spreadsheet.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/Article.h"

struct TImportResult {
  std::vector<TArticle> Records;  // every slot zero behind its text
  std::string Error;              // empty on success; else line, field and why, in German
};

// UTF-8 CSV: a header of six columns (their names are not used), then up to
// 500 records of six fields each that code page 1252 can hold and that fit
// their fields (80, 80, 40, 60, 60, 60 characters). A leading byte order
// mark is passed over. The first fault ends the reading.
TImportResult ReadImportCsv(std::string_view csv);

// The file as the program saves it without its state: marker "_01.30_", the
// field table 6, 80, 80, 40, 60, 60, 60, the count and the records as they
// stand. Empty when category is not 1..6 or there are more than 65535.
std::vector<uint8_t> CollectionFileBytes(int category, const std::vector<TArticle>& records);
