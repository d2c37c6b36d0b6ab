#pragma once
// A record store filled in the test, and the main window that its commands
// report to.

#include <initializer_list>
#include <string>
#include <vector>

#include "base/Charset.h"
#include "store/RecordStore.h"
#include "support/RecordingHost.h"

// Appends a record to the full set; fields are UTF-8 and stored as ANSI.
inline TArticle* AddRecord(TRecordStore& store, std::initializer_list<std::string> fields) {
  TArticle* record = store.AllocateRecordAt(static_cast<uint16_t>(store.Count(FullSet) + 1));
  int k = 1;
  for (const std::string& text : fields) record->SetField(k++, base::Ansi(text));
  store.ResizeFullSet(store.Count(FullSet) + 1);
  store.MoveTo(FullSet, 1);
  return record;
}

// Puts the full set's records at the given positions into the selection set.
inline void Select(TRecordStore& store, std::initializer_list<uint16_t> positions) {
  for (uint16_t position : positions) {
    store.MakeSelection(store.Count(SelectionSet) + 1);
    store.Item(store.Count(SelectionSet), SelectionSet) = store.Item(position, FullSet);
  }
  store.MoveTo(SelectionSet, store.Count(SelectionSet) ? 1 : 0);
}

// n records whose field 1 reads "R1".."Rn", the first one current.
inline void FillNumbered(TRecordStore& store, uint16_t n) {
  for (uint16_t i = 1; i <= n; ++i) store.AllocateRecordAt(i)->SetField(1, "R" + std::to_string(i));
  store.ResizeFullSet(n);
  store.MoveTo(FullSet, n ? 1 : 0);
}

// The selection set made of these full-set positions, the first one current.
inline void SelectPositions(TRecordStore& store, const std::vector<uint16_t>& positions) {
  uint16_t i = 0;
  for (uint16_t p : positions) store.Item(++i, SelectionSet) = store.RecordAt(FullSet, p);
  store.MakeSelection(i);
  store.MoveTo(SelectionSet, i ? 1 : 0);
}

// Field 1 of every record of a set, in order; "<null>" where a record is missing.
inline std::vector<std::string> FirstFields(const TRecordStore& store, TSet set = FullSet) {
  std::vector<std::string> fields;
  for (uint16_t i = 1; i <= store.Count(set); ++i) {
    const TArticle* record = store.RecordAt(set, i);
    fields.push_back(record ? std::string(record->Field(1)) : "<null>");
  }
  return fields;
}

// The references of the current set, positions 1..Count.
inline std::vector<TArticle*> Order(TRecordStore& store) {
  std::vector<TArticle*> order;
  for (uint16_t i = 1; i <= store.Count(store.CurrentSet()); ++i) order.push_back(store.Item(i, store.CurrentSet()));
  return order;
}
