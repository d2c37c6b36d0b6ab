#include "persist/CollectionReading.h"

#include <algorithm>

#include "platform/Abort.h"
#include "platform/Charset.h"
#include "platform/MessageBox.h"

void ApplyStateBlock(TClippingState& state, const TStateBlock& block) {
  state.Search = block.Search;
  state.Sort = block.Sort;
  state.Print = block.Print;
  state.Table = block.Table;
  block.ApplyFieldNames(state.FieldNames, state.Category);
  state.RebuildDialogData();
}

TRecordReadResult ReadRecordsIntoStore(TRecordStore& store, TByteReader& reader, const TCollectionHeader& header,
                                       const TFieldTable& table, uint16_t first, uint16_t last) {
  for (uint16_t i = first; i <= last && i <= MaxRecords; ++i) {
    // The reader writes every byte of the record or the record is dropped.
    TArticle* record =
        store.HasMemoryForRecord() ? store.AllocateRecordAt(i, TRecordStore::TFill::Uncleared) : nullptr;
    if (!record) return {TRecordReadEnd::OutOfMemory, i};
    if (!ReadRecordBlock(reader, header.Version, table.Capacities, *record)) return {TRecordReadEnd::ReadFailed, i};
    if (AbortRequested()) return {TRecordReadEnd::Aborted, i};
  }
  return {};
}

bool FinishRecordRead(TWindow* owner, const TRecordReadResult& read, const std::function<void(uint16_t)>& endLoad) {
  switch (read.End) {
    case TRecordReadEnd::OutOfMemory:
      MessageBox(owner, Ansi("Nicht genügend Speicher verfügbar!"), Ansi("..Daten laden.."), MB_ICONEXCLAMATION);
      endLoad(read.FailedAt);
      return false;
    case TRecordReadEnd::ReadFailed:
      endLoad(read.FailedAt);
      MessageBox(owner, Ansi("Beim Laden der Datei ist\rein Fehler aufgetreten!"), Ansi("Ein-/Ausgabe-Fehler"),
                 MB_ICONEXCLAMATION);
      return false;
    case TRecordReadEnd::Aborted:
      MessageBox(owner, Ansi("Manueller Abbruch des Ladevorgangs!"), Ansi("..Datensätze laden.."), MB_ICONINFORMATION);
      endLoad(read.FailedAt);
      return false;
    case TRecordReadEnd::Complete: break;
  }
  return true;
}

uint16_t LoadedCount(uint16_t first, uint16_t fileCount) {
  const unsigned wanted = static_cast<unsigned>(first) - 1 + fileCount;
  return static_cast<uint16_t>(std::min<unsigned>(wanted, MaxRecords));
}

bool ExceedsLimit(uint16_t first, uint16_t fileCount) {
  return static_cast<unsigned>(first) - 1 + fileCount > MaxRecords;
}
