#pragma once
// The collection file: the records of one category, optionally with the
// program's state when it was saved. Numbers are 16-bit, low byte first.
//
// Header:
// OFFSET SIZE DESCRIPTION
//      0    8 program name "Zettlbox", no terminator
//      8    7 version marker "_01.30_", no terminator
//     15    2 category code "ZT", "IL", "CM", "HF", "FM" or "LT"
//     17    1 0x1A, so that a text listing stops after the header
//     18    1 state flag, 0 = no state block; only in files whose marker is
//             not below "_01.30_"
//
// State block, 417 bytes, behind the flag when it is not 0:
// OFFSET SIZE DESCRIPTION
//     19    2 current position in the full set
//     21   76 search settings
//     97   16 sort settings
//    113  176 print settings
//    289   20 table settings
//    309    1 capacity of a field name: 20
//    310  126 the category's six field names, 21 bytes each
//
// Record part, at 19 (436 with a state block, 18 before "_01.30_"):
// OFFSET SIZE DESCRIPTION
//     +0    1 number of fields: 6
//     +1    6 capacities of fields 1..6: 80, 80, 40, 60, 60, 60
//     +7    2 record count N
//     +9 386N the records; with any marker other than "_01.30_" each record
//             is six pieces of (capacity + 1) bytes from the table above
//
// Written files: marker "_01.30_", the table above, whole 386-byte records;
// 28 + 386 N bytes long, or 445 + 386 N with the state block.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "format/ByteStream.h"
#include "format/PrintSettings.h"
#include "format/SearchSettings.h"
#include "format/SortSettings.h"
#include "format/TableSettings.h"
#include "store/Article.h"
#include "store/Categories.h"

inline constexpr std::string_view ProgramName = "Zettlbox";
inline constexpr std::string_view VersionMarker = "_01.30_";
constexpr size_t VersionSize = 7;
constexpr uint8_t EndOfText = 0x1A;
constexpr size_t StateBlockSize = 417;
constexpr size_t HeaderSizeWithoutState = 28;  // header and record part for N = 0
constexpr size_t HeaderSizeWithState = HeaderSizeWithoutState + StateBlockSize;

namespace format {

// Whether a marker, compared byte by byte, is not below "_01.30_".
bool HasStateFlag(std::string_view version);

}  // namespace format

// The state saved with a collection. Nothing here takes effect by reading it;
// the load applies it once the load is certain.
struct TStateBlock {
  uint16_t Position = 0;  // Current[FullSet] when saved
  TSearchSettings Search;
  TSortSettings Sort;
  TPrintSettings Print;
  TTableSettings Table;
  std::array<uint8_t, CategoryFieldNamesSize> FieldNames{};  // 6 slots of 21 bytes

  // The name of field k (1..6); a slot without NUL ends at its end.
  std::string_view FieldName(int k) const;
  // Stores the six names as those of category (ignored outside 1..6).
  void ApplyFieldNames(TFieldNames& names, int category) const;
};

namespace format {

// The block as it is written: position, the four settings records, the byte
// 20 and the field names of category.
TStateBlock MakeStateBlock(uint16_t position, const TSearchSettings& search, const TSortSettings& sort,
                           const TPrintSettings& print, const TTableSettings& table, const TFieldNames& names,
                           int category);
void EncodeStateBlock(const TStateBlock& state, uint8_t* out);  // StateBlockSize bytes
TStateBlock DecodeStateBlock(const uint8_t* in);                // the capacity byte is ignored

}  // namespace format

enum class [[nodiscard]] THeaderFault {
  None,
  ReadFailed,       // the file ended inside the header or could not be read
  WrongName,        // not "Zettlbox": not our file
  UnknownCode,      // no category has this code
  WrongMarker,      // no 0x1A at offset 17
  WrongFieldCount,  // not 6 fields
};

struct [[nodiscard]] TCollectionHeader {
  bool Valid = false;
  THeaderFault Fault = THeaderFault::ReadFailed;
  int Category = 0;     // 1..6 from the code; 0 when unknown
  std::string Version;  // the 7 marker bytes
  uint8_t StateFlag = 0;
  // The block, when the flag announced one and the caller asked for it.
  std::optional<TStateBlock> State;
  uint16_t HeldBackPosition = 0;  // State->Position, 0 without a state
};

namespace format {

// Reads everything up to and including the number of fields. A state block
// is decoded when readState is on, else passed over. Faults are reported in
// file order: a failed read first, then name, code, marker, field count.
[[nodiscard]] TCollectionHeader ReadCollectionHeader(TByteReader& reader, bool readState);

}  // namespace format

struct TFieldTable {
  std::array<uint8_t, FieldCount> Capacities{};
  uint16_t RecordCount = 0;
};

namespace format {

// Reads the six capacities and the record count behind a valid header.
[[nodiscard]] bool ReadFieldTable(TByteReader& reader, TFieldTable& table);

// Reads the next record. With marker "_01.30_" one 386-byte block; otherwise
// six pieces of capacity + 1 bytes, each put at the start of its field, the
// rest of the field cleared; a piece longer than the field is cut to the
// field's capacity. False when the file ends or reading fails; the record
// then holds no meaningful text.
[[nodiscard]] bool ReadRecordBlock(TByteReader& reader, std::string_view version,
                                   const std::array<uint8_t, FieldCount>& capacities, TArticle& record);

// Writes the header, the state block when state is given, the field table
// and the count. False when a write failed or category is not 1..6.
[[nodiscard]] bool WriteCollectionHeader(TByteWriter& writer, int category, const TStateBlock* state,
                                         uint16_t recordCount);
[[nodiscard]] bool WriteRecordBlock(TByteWriter& writer, const TArticle& record);

}  // namespace format
