#pragma once
// What info and check tell about a collection file, in German.

#include <cstddef>
#include <string>

#include "zbtool/CollectionScan.h"

namespace zbtool {

// "1 Datensatz", "3 Datensätze".
std::string RecordCountText(size_t n);

// Why the program would not load the file; empty when it would.
std::string RefusalReason(const TCollectionScan& scan);

// The lines of `check`: the verdict, then notes (more than 500 records, bytes
// behind the records). moreBytes: the file went on behind what was read.
std::string CheckReport(const std::string& path, const TCollectionScan& scan, bool moreBytes);

// The lines of `info` for a file whose header the program accepts.
std::string InfoReport(const std::string& path, const TCollectionScan& scan, bool moreBytes);

}  // namespace zbtool
