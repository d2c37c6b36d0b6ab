#pragma once
// A record store filled in the test.

#include <initializer_list>
#include <string>

#include "platform/Charset.h"
#include "store/RecordStore.h"
#include "support/RecordingHost.h"

// Appends a record to the full set; fields are UTF-8 and stored as ANSI.
inline TArticle* AddRecord(TRecordStore& store, std::initializer_list<const char*> fields) {
  TArticle* record = store.AllocateRecordAt(static_cast<uint16_t>(store.Count[FullSet] + 1));
  int k = 1;
  for (const char* text : fields) record->SetField(k++, Ansi(text));
  ++store.Count[FullSet];
  store.Current[FullSet] = 1;
  return record;
}

// Puts the full set's records at the given positions into the selection set.
inline void Select(TRecordStore& store, std::initializer_list<uint16_t> positions) {
  for (uint16_t position : positions) {
    ++store.Count[SelectionSet];
    store.Item(store.Count[SelectionSet], SelectionSet) = store.Item(position, FullSet);
  }
  store.Current[SelectionSet] = store.Count[SelectionSet] ? 1 : 0;
}
