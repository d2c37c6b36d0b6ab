/*
 * Walks the current set from a start position, puts each record through the matching rule and
 * hands back an outcome that tells how many hits there are and how far it got.
 */
#include "search/SearchScan.h"

#include "platform/Abort.h"
#include "store/RecordStore.h"

namespace search {

bool MatchesRecord(const TRecordStore& store, uint16_t i, const TSearchQuery& query) {
  const TArticle* record = store.RecordAt(store.CurrentSet(), i);
  return record && match::MatchesArticle(query, *record);
}

TScanOutcome ScanCurrentSet(TRecordStore& store, const TSearchQuery& query, uint16_t start, uint16_t found) {
  TScanOutcome outcome;
  outcome.Found = found;
  const TSet set = store.CurrentSet();
  const uint16_t count = store.Count(set);
  // Position 0 would name no record; the scan then begins at the first.
  for (uint16_t i = start == 0 ? 1 : start; i <= count && outcome.Found < MaxRecords; ++i) {
    if (platform::AbortRequested()) {
      outcome.Aborted = true;
      return outcome;
    }
    // Set only after the abort check: a scan begun at 1 and aborted before record 7 leaves 6.
    outcome.LastExamined = i;
    if (MatchesRecord(store, i, query)) {
      // Raised before the write because positions count from 1.
      ++outcome.Found;
      store.Item(outcome.Found, SelectionSet) = store.Item(i, set);
    }
  }
  return outcome;
}

}  // namespace search
