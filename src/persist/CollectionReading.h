#pragma once
// What the load at start-up and the load command share: putting a state
// block into effect and reading the records of an open collection file into
// the full set.

#include <cstdint>
#include <functional>
#include <string>

#include "format/ByteStream.h"
#include "format/CollectionFile.h"
#include "persist/CollectionState.h"

class TWindow;

namespace persist {
// The four settings records and the field names of the category current now.
void ApplyStateBlock(TCollectionState& state, const TStateBlock& block);
}  // namespace persist

enum class [[nodiscard]] TRecordReadEnd { Complete, OutOfMemory, ReadFailed, Aborted };

struct [[nodiscard]] TRecordReadResult {
  TRecordReadEnd End = TRecordReadEnd::Complete;
  uint16_t FailedAt = 0;  // the position whose pass ended the reading
};

namespace persist {
// Reads positions first..last of the full set from the file, asking the
// reserve rule before each record and the abort key after each. The caller
// has set Count[FullSet] to last; on a failure the records of the failed pass
// and beyond are still there for the caller to drop.
TRecordReadResult ReadRecordsIntoStore(TRecordStore& store, TByteReader& reader, const TCollectionHeader& header,
                                       const TFieldTable& table, uint16_t first, uint16_t last);

// The loaded file's identity with the hash of all its bytes, once its records
// are read; when the rest cannot be read, what stat told stays.
void KeepWholeIdentity(TLoadedFile& loaded, TFileReader& reader);

// Tells the user why a reading ended early, and lets the load end there:
// endLoad(FailedAt) drops what the failed pass left. False when the reading
// ended early; true, doing nothing, when it is complete.
[[nodiscard]] bool FinishRecordRead(TWindow* owner, const TRecordReadResult& read,
                                    const std::function<void(uint16_t)>& endLoad);

// Tells the user when another running instance holds the file at path, whose
// identity is file.
void TellOtherHolder(TWindow* owner, const std::string& path, const std::optional<TFileIdentity>& file);

// The line that follows "… existiert nicht!" when the name is there but is
// no file to read: "\rist ein Verzeichnis", "\rist keine gewöhnliche Datei",
// "\rkann nicht gelesen werden"; empty when nothing has the name.
std::string NotOpenedLine(TReadOpen status);

// The count of records a load ends with, never above MaxRecords.
uint16_t LoadedCount(uint16_t first, uint16_t fileCount);
bool ExceedsLimit(uint16_t first, uint16_t fileCount);
}  // namespace persist
