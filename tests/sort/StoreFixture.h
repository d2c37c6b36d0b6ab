#pragma once
// A record store filled in the test.

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Charset.h"
#include "store/RecordStore.h"
#include "support/RecordingHost.h"

// Appends a record to the full set; fields are UTF-8 and stored as ANSI.
inline TArticle* AddRecord(TRecordStore& store, std::initializer_list<std::string> fields) {
  TArticle* record = store.AllocateRecordAt(static_cast<uint16_t>(store.Count[FullSet] + 1));
  int k = 1;
  for (const std::string& text : fields) record->SetField(k++, Ansi(text));
  ++store.Count[FullSet];
  store.Current[FullSet] = 1;
  return record;
}

// The references of the current set, positions 1..Count.
inline std::vector<TArticle*> Order(TRecordStore& store) {
  std::vector<TArticle*> order;
  for (uint16_t i = 1; i <= store.Count[store.CurrentSet]; ++i) order.push_back(store.Item(i, store.CurrentSet));
  return order;
}
