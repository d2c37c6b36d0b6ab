#pragma once
// A collection file read whole through the program's own reader, and what
// the program's load would make of it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "format/CollectionFile.h"
#include "store/Article.h"

// The largest file that can hold meaning: the state block and 65535 records.
constexpr size_t MaxCollectionBytes = HeaderSizeWithState + 65535 * TArticle::Size;

struct TCollectionScan {
  TCollectionHeader Header;     // read with the state block decoded
  std::string Code;             // the bytes at the code's place, as far as there
  bool StartsLikeOurs = false;  // the file begins with (a part of) the program name
  bool HasFieldTable = false;   // capacities and record count were there
  TFieldTable Table;
  std::vector<TArticle> Records;  // the records read whole, in file order
  uint16_t CutShortAt = 0;        // the first record not there whole; 0 when all are
  size_t TrailingBytes = 0;       // behind the last record, never read by the program
};

namespace zbtool {

// Reads header, field table and every record the count announces.
[[nodiscard]] TCollectionScan ScanCollection(std::span<const uint8_t> bytes);
// The same into scan, whose room for records is kept for the next file.
void ScanCollection(std::span<const uint8_t> bytes, TCollectionScan& scan);

}  // namespace zbtool

enum class [[nodiscard]] TLoadVerdict {
  Loadable,       // perhaps only the first 500 records: see OverLimit
  NotOurFile,     // not a collection file at all
  DamagedHeader,  // a collection file whose header the program refuses
  CutShort,       // the program stops with a read error at CutShortAt
};

namespace zbtool {

TLoadVerdict LoadVerdict(const TCollectionScan& scan);
// More records in the file than the program takes in (it loads the first 500).
bool OverLimit(const TCollectionScan& scan);

// The field names that go with the records: the state block's, else the
// defaults. ANSI.
std::string FieldNameOf(const TCollectionScan& scan, int field);

}  // namespace zbtool
