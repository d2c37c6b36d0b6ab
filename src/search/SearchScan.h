#pragma once
// The scan of the search: examines the current set record by record and
// gathers references to the matching ones in the selection set's items.

#include <cstdint>

#include "match/RecordMatch.h"

class TRecordStore;

struct [[nodiscard]] TScanOutcome {
  uint16_t Found = 0;         // references held in the selection set's items
  uint16_t LastExamined = 0;  // 0 when no record was examined
  bool Aborted = false;
};

namespace search {

// The matching rule applied to the record at position i of the current set.
bool MatchesRecord(const TRecordStore& store, uint16_t i, const TSearchQuery& query);

// Examines positions start..Count of the current set while fewer than
// MaxRecords references are held, asking AbortRequested() before each record.
// The k-th reference is written at position k of the selection set's items,
// k counting on from found; counts, positions and the current set are left
// alone, so that the caller decides what the hits become.
TScanOutcome ScanCurrentSet(TRecordStore& store, const TSearchQuery& query, uint16_t start, uint16_t found);

}  // namespace search
