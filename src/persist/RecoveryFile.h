#pragma once
// The recovery file: the unsaved work of one running instance, kept in the
// state directory as "recovery-PID.zbw" until it is saved or discarded, so
// that the next start can bring it back after a crash, a kill or the end of
// the session. Numbers are little-endian.
//
// OFFSET SIZE DESCRIPTION
//      0    8 program name "Zettlbox"
//      8    7 marker "_WIED1_"
//     15    1 0x1A
//     16    4 process id of the writer
//     20    8 its start, clock ticks after boot
//     28   64 its machine's name, NUL-terminated
//     92    8 time written, seconds since 1970
//    100    1 CurrentSet: 0 full set, 1 selection set
//    101    2 Current[SelectionSet]
//    103    1 IncludeState: 0 or 1
//    104    1 the loaded file: bit 0 one is known, bit 1 it was read whole,
//             bit 2 its identity is known, bit 3 its hash is known (files
//             of older builds, whose hash was of another kind, lack it; a
//             changed stat then counts as a change)
//    105    8 its device
//    113    8 its inode
//    121    8 its size
//    129    8 its modification time, nanoseconds since 1970
//    137    8 its hash (base/FileIdentity.h)
//    145  756 field names of categories 1..6, 126 bytes each as in the
//             state block
//    901    2 count S of the selection set, at most 500
//    903    2 length F of CurrentFileName, at most MaxNameBytes
//    905    2 length P of the loaded file's path, at most MaxNameBytes
//    907   2S the selection set: positions in the full set, 1-based
//   +2S     F CurrentFileName, the file system's bytes, no terminator
//    +F     P the loaded file's path, the same way
//    +P       the full set as a collection file (format/CollectionFile.h)
//             with its state block: the category, Current[FullSet], the four
//             settings records, the category's field names and the records

#include <cstdint>
#include <ctime>
#include <optional>
#include <vector>

#include "base/ProcessMark.h"
#include "format/ByteStream.h"
#include "persist/CollectionState.h"

constexpr size_t RecoveryFixedSize = 907;
constexpr size_t MaxNameBytes = 4096;
constexpr size_t RecoveryTimeOffset = 92;

// Everything the recovery file holds, apart from the store.
struct TRecoveryImage {
  TProcessMark Writer;
  int64_t WrittenAt = 0;
  int Category = 1;
  TSet CurrentSet = FullSet;
  std::array<uint16_t, 2> Current = {0, 0};
  bool IncludeState = true;
  std::string FileName;
  TLoadedFile Loaded;
  TFieldNames FieldNames;
  TSearchSettings Search;
  TSortSettings Sort;
  TPrintSettings Print;
  TTableSettings Table;
  std::vector<TArticle> Records;     // the full set
  std::vector<uint16_t> Selection;  // positions in Records, 1-based
};

namespace persist {
// The state as an image; edited, when given, stands in for the full set's
// record at position editedAt (the text in the fields not yet confirmed).
TRecoveryImage ImageOfState(const TCollectionState& state, uint16_t editedAt = 0, const TArticle* edited = nullptr);

// Puts the image into the state as unsaved work (Modified set).
void RestoreImage(TCollectionState& state, const TRecoveryImage& image);

[[nodiscard]] bool WriteRecoveryImage(TByteWriter& writer, const TRecoveryImage& image);
// Nothing when the bytes are no recovery file of this program or are damaged:
// a count beyond 500, a selection position outside the full set, a record
// part that ends early.
[[nodiscard]] std::optional<TRecoveryImage> ReadRecoveryImage(TByteReader& reader);
}  // namespace persist
