/*
 * Reads the bytes of a collection file as far as they go and then judges whether the program would
 * load it. ScanCollection goes through header, field table and records in file order and stops at
 * the first part it cannot read, leaving in the scan how far it came. LoadVerdict and OverLimit
 * work from that alone, so a scan has to be filled before they are asked.
 */
#include "zbtool/CollectionScan.h"

#include <algorithm>
#include <string_view>

#include "store/Categories.h"
#include "store/RecordStore.h"

namespace zbtool {

namespace {

// An empty file is not ours; a file that stops inside the program name may
// still be one of ours that lost its end.
bool BeginsLikeOurs(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return false;
  // Compares only as much of the name as the file has: "Zett" passes, "Zebra" does not.
  const size_t n = std::min(bytes.size(), ProgramName.size());
  return std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n), ProgramName.begin());
}

}  // namespace

TCollectionScan ScanCollection(std::span<const uint8_t> bytes) {
  TCollectionScan scan;
  ScanCollection(bytes, scan);
  return scan;
}

void ScanCollection(std::span<const uint8_t> bytes, TCollectionScan& scan) {
  // The old vector is taken out before the reset and put back emptied, so a caller that scans many
  // files into one scan reuses its memory.
  std::vector<TArticle> records = std::move(scan.Records);
  records.clear();
  scan = TCollectionScan();
  scan.Records = std::move(records);
  scan.StartsLikeOurs = BeginsLikeOurs(bytes);
  constexpr size_t CodeOffset = 15;
  // Copied straight from the bytes so that a report can show a code the header reader refuses. A
  // file of 16 bytes gives one character.
  if (bytes.size() > CodeOffset)
    scan.Code.assign(reinterpret_cast<const char*>(bytes.data()) + CodeOffset,
                     std::min<size_t>(2, bytes.size() - CodeOffset));
  TMemoryReader reader(bytes);
  scan.Header = format::ReadCollectionHeader(reader, true);
  if (!scan.Header.Valid) return;
  scan.HasFieldTable = format::ReadFieldTable(reader, scan.Table);
  if (!scan.HasFieldTable) return;

  scan.Records.reserve(scan.Table.RecordCount);
  // The counter is wider than the 16-bit count, so the loop also ends at 65535.
  for (unsigned i = 1; i <= scan.Table.RecordCount; ++i) {
    // The record is added before it is read; a failed read takes it off again. A file that ends
    // inside its third record leaves two records and CutShortAt 3.
    if (!format::ReadRecordBlock(reader, scan.Header.Version, scan.Table.Capacities, scan.Records.emplace_back())) {
      scan.Records.pop_back();
      scan.CutShortAt = static_cast<uint16_t>(i);
      return;
    }
  }
  scan.TrailingBytes = bytes.size() - reader.Position();
}

TLoadVerdict LoadVerdict(const TCollectionScan& scan) {
  if (!scan.Header.Valid) {
    if (scan.Header.Fault == THeaderFault::WrongName) return TLoadVerdict::NotOurFile;
    // A header that ended too early counts as damaged only if the bytes there are match the
    // program name.
    if (scan.Header.Fault == THeaderFault::ReadFailed && !scan.StartsLikeOurs) return TLoadVerdict::NotOurFile;
    return TLoadVerdict::DamagedHeader;
  }
  if (!scan.HasFieldTable) return TLoadVerdict::DamagedHeader;
  // The program reads no record behind the 500th, so a gap there goes unseen.
  if (scan.CutShortAt != 0 && scan.CutShortAt <= MaxRecords) return TLoadVerdict::CutShort;
  return TLoadVerdict::Loadable;
}

bool OverLimit(const TCollectionScan& scan) { return scan.HasFieldTable && scan.Table.RecordCount > MaxRecords; }

// Fields count from 1. Names stored in the state block win over the defaults.
std::string FieldNameOf(const TCollectionScan& scan, int field) {
  if (scan.Header.State) return std::string(scan.Header.State->FieldName(field));
  return std::string(store::DefaultFieldName(field));
}

}  // namespace zbtool
