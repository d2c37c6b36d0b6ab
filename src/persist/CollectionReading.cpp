/*
 * Fills positions of the store from an open collection file and turns an early end into a message
 * and a clean-up. ReadRecordsIntoStore only reports how and where the reading ended;
 * FinishRecordRead takes that result, tells the user and hands the position to the caller's
 * endLoad. LoadedCount and ExceedsLimit work out the same sum, one capped, the other compared with
 * the limit.
 */
#include "persist/CollectionReading.h"

#include <algorithm>
#include <vector>

#include "base/Charset.h"
#include "persist/RunningInstances.h"
#include "platform/Abort.h"
#include "platform/MessageBox.h"

namespace persist {

void ApplyStateBlock(TCollectionState& state, const TStateBlock& block) {
  state.Search = block.Search;
  state.Sort = block.Sort;
  state.Print = block.Print;
  state.Table = block.Table;
  block.ApplyFieldNames(state.FieldNames, state.Category);
}

// Records stored as they are in memory come in one read straight into their
// places; the reserve is asked for each before the read and the abort key
// after it for each in turn, so that the outcome is as if they had come one
// by one. Older records are read field by field.
TRecordReadResult ReadRecordsIntoStore(TRecordStore& store, TByteReader& reader, const TCollectionHeader& header,
                                       const TFieldTable& table, uint16_t first, uint16_t last) {
  // When first lies beyond this end, neither loop runs and the result is Complete.
  const uint16_t end = std::min<uint16_t>(last, MaxRecords);
  if (header.Version != VersionMarker) {
    for (uint16_t i = first; i <= end; ++i) {
      TArticle* record =
          store.HasMemoryForRecord() ? store.AllocateRecordAt(i, TRecordStore::TFill::Uncleared) : nullptr;
      if (!record) return {TRecordReadEnd::OutOfMemory, i};
      if (!format::ReadRecordBlock(reader, header.Version, table.Capacities, *record))
        return {TRecordReadEnd::ReadFailed, i};
      // Record i has been read by now, yet it is reported as the failed position, so it counts
      // among those to drop.
      if (platform::AbortRequested()) return {TRecordReadEnd::Aborted, i};
    }
    return {};
  }
  std::vector<uint8_t*> blocks;
  blocks.reserve(end >= first ? end - first + 1u : 0u);
  uint16_t unallocated = first;
  for (; unallocated <= end; ++unallocated) {
    // The reader writes every byte of the record or the record is dropped.
    TArticle* record =
        store.HasMemoryForRecord() ? store.AllocateRecordAt(unallocated, TRecordStore::TFill::Uncleared) : nullptr;
    // No return yet: the records before this position have their places and must still be read,
    // and a fault among them is reported first.
    if (!record) break;
    blocks.push_back(record->Bytes);
  }
  const size_t read = reader.ReadBlocks(blocks.data(), blocks.size(), TArticle::Size);
  for (size_t n = 0; n < blocks.size(); ++n) {
    const auto position = static_cast<uint16_t>(first + n);
    // With first 10 and places for 10 to 14, a read of 3 blocks fails at n = 3, position 13. An
    // abort noticed at 10 to 12 comes before that.
    if (n >= read) return {TRecordReadEnd::ReadFailed, position};
    if (platform::AbortRequested()) return {TRecordReadEnd::Aborted, position};
  }
  // Reached only when all allocated records were read without an abort; only then does the lack of
  // memory count.
  if (unallocated <= end) return {TRecordReadEnd::OutOfMemory, unallocated};
  return {};
}

void KeepWholeIdentity(TLoadedFile& loaded, TFileReader& reader) {
  if (std::optional<TFileIdentity> whole = reader.IdentifyWhole()) loaded.Identity = whole;
}

bool FinishRecordRead(TWindow* owner, const TRecordReadResult& read, const std::function<void(uint16_t)>& endLoad) {
  switch (read.End) {
    case TRecordReadEnd::OutOfMemory:
      platform::MessageBox(owner, base::Ansi("Nicht genügend Speicher verfügbar!"), base::Ansi("..Daten laden.."),
                           MB_ICONEXCLAMATION);
      endLoad(read.FailedAt);
      return false;
    case TRecordReadEnd::ReadFailed:
      // Here endLoad runs before the message; in the other two cases the message comes first, with
      // the failed pass's records still in the store.
      endLoad(read.FailedAt);
      platform::MessageBox(owner, base::Ansi("Beim Laden der Datei ist\rein Fehler aufgetreten!"),
                           base::Ansi("Ein-/Ausgabe-Fehler"), MB_ICONEXCLAMATION);
      return false;
    case TRecordReadEnd::Aborted:
      platform::MessageBox(owner, base::Ansi("Manueller Abbruch des Ladevorgangs!"), base::Ansi("..Datensätze laden.."),
                           MB_ICONINFORMATION);
      endLoad(read.FailedAt);
      return false;
    case TRecordReadEnd::Complete: break;
  }
  return true;
}

std::string NotOpenedLine(TReadOpen status) {
  switch (status) {
    case TReadOpen::Folder: return "\rist ein Verzeichnis";
    case TReadOpen::NotAFile: return "\rist keine gewöhnliche Datei";
    case TReadOpen::Failed: return "\rkann nicht gelesen werden";
    case TReadOpen::Opened:
    case TReadOpen::Missing: break;
  }
  return {};
}

uint16_t LoadedCount(uint16_t first, uint16_t fileCount) {
  // Positions count from 1, so first must be at least 1: first 101 and 50 records in the file give
  // 150. The sum is unsigned, as 16 bits could wrap before the cap.
  const unsigned wanted = static_cast<unsigned>(first) - 1 + fileCount;
  return static_cast<uint16_t>(std::min<unsigned>(wanted, MaxRecords));
}

bool ExceedsLimit(uint16_t first, uint16_t fileCount) {
  // A sum of exactly MaxRecords still fits.
  return static_cast<unsigned>(first) - 1 + fileCount > MaxRecords;
}

void TellOtherHolder(TWindow* owner, const std::string& path, const std::optional<TFileIdentity>& file) {
  const std::optional<int32_t> holder = OtherHolder(path, file);
  // The notice only informs; nothing is returned that could stop the load.
  if (!holder) return;
  platform::MessageBox(
      owner,
      base::Ansi("Diese Datei ist bereits in einem anderen\rZettlbox-Fenster geöffnet (Prozess " +
                 std::to_string(*holder) +
                 ").\rÄnderungen, die dort gespeichert werden,\rersetzt ein Speichern hier nur nach Rückfrage."),
      base::Ansi("..Datei laden.."), MB_ICONINFORMATION);
}

}  // namespace persist
