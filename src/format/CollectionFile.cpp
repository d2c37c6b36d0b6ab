/*
 * Converts between the bytes of a collection file and the structs the program works with, over any
 * reader or writer. Reading goes strictly forward: ReadCollectionHeader stops behind the field
 * count, ReadFieldTable takes the capacities and the record count, and ReadRecordBlock then needs
 * that version and those capacities for each record. Writing mirrors this with
 * WriteCollectionHeader and one WriteRecordBlock per record. The state block is built and decoded
 * apart from the stream, so reading it changes no settings.
 */
#include "format/CollectionFile.h"

#include <algorithm>
#include <cstring>

#include "format/SettingsRecords.h"
#include "store/Bytes.h"

namespace {

constexpr size_t NameSize = 8;
constexpr size_t CodeSize = 2;
constexpr size_t FixedHeaderSize = NameSize + VersionSize + CodeSize + 1;  // up to the 0x1A
// These describe the raw records that WriteRecordBlock puts out: with one more byte per field, 81
// + 81 + 41 + 61 + 61 + 61 = 386.
constexpr std::array<uint8_t, FieldCount> WrittenCapacities = {80, 80, 40, 60, 60, 60};

// Offsets inside the state block.
constexpr size_t StatePosition = 0;
constexpr size_t StateRecords = 2;
// Relative to the block, not the file: 2 + 288 = 290, which is file offset 309 because the block
// starts at 19.
constexpr size_t StateNameCapacity = StateRecords + SettingsRecordsSize;
constexpr size_t StateNames = StateNameCapacity + 1;
static_assert(StateNames + CategoryFieldNamesSize == StateBlockSize);

// The order of the tests decides which fault is reported when several apply.
THeaderFault FirstFault(const uint8_t* fixed, uint8_t fieldCount) {
  if (store::ByteText(fixed, NameSize) != ProgramName) return THeaderFault::WrongName;
  if (store::CategoryOfCode(store::ByteText(fixed + NameSize + VersionSize, CodeSize)) == 0)
    return THeaderFault::UnknownCode;
  if (fixed[FixedHeaderSize - 1] != EndOfText) return THeaderFault::WrongMarker;
  if (fieldCount != FieldCount) return THeaderFault::WrongFieldCount;
  return THeaderFault::None;
}

}  // namespace

namespace format {

// "_01.29_" gives false, "_01.30_" and "_01.31_" give true. Without the unsigned cast, bytes from
// 0x80 up could sort below the ASCII ones.
bool HasStateFlag(std::string_view version) {
  const std::string_view own = VersionMarker;
  // Unsigned byte order, as the marker is compared as raw text.
  return !std::lexicographical_compare(version.begin(), version.end(), own.begin(), own.end(),
                                       [](char a, char b) { return static_cast<uint8_t>(a) < static_cast<uint8_t>(b); });
}

}  // namespace format

std::string_view TStateBlock::FieldName(int k) const {
  if (k < 1 || k > FieldCount) return {};
  // Slots lie back to back, so field 3 starts at byte 2 * 21 = 42.
  return store::SlotText(reinterpret_cast<const char*>(FieldNames.data()) + (k - 1) * FieldNameSize, FieldNameSize);
}

void TStateBlock::ApplyFieldNames(TFieldNames& names, int category) const { names.Decode(category, FieldNames.data()); }

namespace format {

TStateBlock MakeStateBlock(uint16_t position, const TSearchSettings& search, const TSortSettings& sort,
                           const TPrintSettings& print, const TTableSettings& table, const TFieldNames& names,
                           int category) {
  TStateBlock state;
  state.Position = position;
  state.Search = search;
  state.Sort = sort;
  state.Print = print;
  state.Table = table;
  names.Encode(category, state.FieldNames.data());
  return state;
}

void EncodeStateBlock(const TStateBlock& state, uint8_t* out) {
  store::PutWord(out + StatePosition, state.Position);
  EncodeSettingsRecords(state, out + StateRecords);
  out[StateNameCapacity] = static_cast<uint8_t>(FieldNameCapacity);
  std::memcpy(out + StateNames, state.FieldNames.data(), CategoryFieldNamesSize);
}

TStateBlock DecodeStateBlock(const uint8_t* in) {
  TStateBlock state;
  state.Position = store::GetWord(in + StatePosition);
  DecodeSettingsRecords(in + StateRecords, state);
  std::memcpy(state.FieldNames.data(), in + StateNames, CategoryFieldNamesSize);
  return state;
}

TCollectionHeader ReadCollectionHeader(TByteReader& reader, bool readState) {
  TCollectionHeader header;
  uint8_t fixed[FixedHeaderSize];
  // Each early return leaves Valid false and Fault at ReadFailed, even if Version and Category are
  // already filled in.
  if (!reader.Read(fixed, sizeof fixed)) return header;
  header.Version.assign(store::ByteText(fixed + NameSize, VersionSize));
  header.Category = store::CategoryOfCode(store::ByteText(fixed + NameSize + VersionSize, CodeSize));

  // The flag is looked for before the name is checked, so a foreign file that ends too soon
  // reports ReadFailed, not WrongName.
  if (HasStateFlag(header.Version)) {
    if (!reader.Read(&header.StateFlag, 1)) return header;
    if (header.StateFlag != 0) {
      if (readState) {
        uint8_t block[StateBlockSize];
        if (!reader.Read(block, sizeof block)) return header;
        header.State = DecodeStateBlock(block);
        header.HeldBackPosition = header.State->Position;
      } else if (!reader.Skip(StateBlockSize)) {
        // A block passed over leaves State empty and HeldBackPosition 0, while StateFlag still
        // tells that the file has one.
        return header;
      }
    }
  }

  uint8_t fieldCount = 0;
  if (!reader.Read(&fieldCount, 1)) return header;
  header.Fault = FirstFault(fixed, fieldCount);
  header.Valid = header.Fault == THeaderFault::None;
  return header;
}

bool ReadFieldTable(TByteReader& reader, TFieldTable& table) {
  uint8_t bytes[FieldCount + 2];
  if (!reader.Read(bytes, sizeof bytes)) return false;
  std::copy_n(bytes, FieldCount, table.Capacities.begin());
  table.RecordCount = store::GetWord(bytes + FieldCount);
  return true;
}

bool ReadRecordBlock(TByteReader& reader, std::string_view version,
                     const std::array<uint8_t, FieldCount>& capacities, TArticle& record) {
  if (version == VersionMarker) return reader.Read(record.Bytes, TArticle::Size);

  // The largest capacity byte, 255, needs exactly these 256 bytes.
  uint8_t piece[256];  // a capacity byte + 1
  for (int k = 1; k <= FieldCount; ++k) {
    const size_t pieceSize = static_cast<size_t>(capacities[k - 1]) + 1;
    // The whole piece is consumed even when it is cut below, otherwise the next field would start
    // in the wrong place.
    if (!reader.Read(piece, pieceSize)) return false;
    const size_t slotSize = FieldCapacity[k - 1] + 1;
    char* slot = record.FieldSlot(k);
    std::memset(slot, 0, slotSize);
    if (pieceSize <= slotSize) {
      std::memcpy(slot, piece, pieceSize);
    } else {
      // For a slot of 41 bytes, a capacity of 50 gives a piece of 51 bytes, of which the first 40
      // are kept.
      std::memcpy(slot, piece, slotSize - 1);  // the last byte stays the NUL
    }
  }
  return true;
}

bool WriteCollectionHeader(TByteWriter& writer, int category, const TStateBlock* state, uint16_t recordCount) {
  if (!store::IsCategory(category)) return false;
  // Large enough for the longest case: 18 + 1 + 417 + 1 + 6 + 2 = 445 bytes; without a state 28
  // are used.
  uint8_t bytes[HeaderSizeWithState];
  size_t n = 0;
  auto put = [&](std::string_view text) {
    std::memcpy(bytes + n, text.data(), text.size());
    n += text.size();
  };
  put(ProgramName);
  put(VersionMarker);
  put(store::CategoryCode(category));
  bytes[n++] = EndOfText;
  bytes[n++] = state ? 1 : 0;
  if (state) {
    EncodeStateBlock(*state, bytes + n);
    n += StateBlockSize;
  }
  bytes[n++] = FieldCount;
  std::copy(WrittenCapacities.begin(), WrittenCapacities.end(), bytes + n);
  n += FieldCount;
  store::PutWord(bytes + n, recordCount);
  n += 2;
  // A single write for the whole header; an invalid category has returned before anything reaches
  // the writer.
  return writer.Write(bytes, n);
}

bool WriteRecordBlock(TByteWriter& writer, const TArticle& record) { return writer.Write(record.Bytes, TArticle::Size); }

}  // namespace format
