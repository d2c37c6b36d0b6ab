/*
 * Translates between TSettingsFile and its fixed byte image. Encoding and decoding share one table
 * of offsets, so a change to the layout reaches both. Decoding accepts the header first, then the
 * length, and only then reads the fields.
 */
#include "persist/SettingsFile.h"

#include <algorithm>
#include <cstring>

#include "persist/CollectionFile.h"
#include "store/Bytes.h"

namespace {

constexpr std::string_view Tag = "INI";
constexpr size_t TagOffset = 15;
// The three tag bytes fill 15 to 17, which puts the marker at 18. The position is a word at 20 and
// 21, so the search settings begin at 22.
constexpr size_t MarkerOffset = 18;
constexpr size_t CategoryOffset = 19;
constexpr size_t PositionOffset = 20;
constexpr size_t SearchOffset = 22;
// From here each offset is the one before plus that block's size, so a block that grows moves
// everything behind it.
constexpr size_t SortOffset = SearchOffset + TSearchSettings::Size;
constexpr size_t PrintOffset = SortOffset + TSortSettings::Size;
constexpr size_t TableOffset = PrintOffset + TPrintSettings::Size;
constexpr size_t ReservedOffset = TableOffset + TTableSettings::Size;
constexpr size_t ReservedSize = 12;
constexpr size_t FileNameOffset = ReservedOffset + ReservedSize;
// Stops the build when a changed block size no longer adds up to the file size.
static_assert(FileNameOffset + FileNameBufferSize == SettingsFileSize);

std::string_view Chars(const uint8_t* p, size_t n) { return {reinterpret_cast<const char*>(p), n}; }

}  // namespace

// A buffer without a terminating zero counts as no name. The view points into this object and
// holds only while the object lives and its name is unchanged.
std::string_view TSettingsFile::FileName() const {
  const size_t length = strnlen(CurrentFileName.data(), CurrentFileName.size());
  if (length == CurrentFileName.size()) return {};
  return {CurrentFileName.data(), length};
}

bool TSettingsFile::SetFileName(std::string_view path) {
  // One byte stays free for the terminating zero. A refused path leaves the former name in place.
  if (path.size() >= CurrentFileName.size()) return false;
  // Clears the tail of a longer former name, since the whole buffer goes into the file.
  CurrentFileName.fill('\0');
  std::copy(path.begin(), path.end(), CurrentFileName.begin());
  return true;
}

// Reads up to the marker at byte 18 without knowing the length, so the caller must supply a
// complete header. The first test that fails decides the fault reported.
TSettingsFault CheckSettingsHeader(const uint8_t* header) {
  if (Chars(header, ProgramName.size()) != ProgramName) return TSettingsFault::WrongName;
  if (Chars(header + TagOffset, Tag.size()) != Tag) return TSettingsFault::WrongTag;
  if (!HasStateFlag(Chars(header + ProgramName.size(), VersionSize))) return TSettingsFault::OldVersion;
  if (header[MarkerOffset] != EndOfText) return TSettingsFault::WrongMarker;
  return TSettingsFault::None;
}

TSettingsRead DecodeSettingsFile(std::span<const uint8_t> bytes) {
  TSettingsRead result;
  if (bytes.size() < SettingsHeaderSize) return result;
  result.Fault = CheckSettingsHeader(bytes.data());
  if (result.Fault != TSettingsFault::None) return result;
  // Tested after the header, so a short file of another kind is reported by its header fault and
  // not as TooShort.
  if (bytes.size() < SettingsFileSize) {
    result.Fault = TSettingsFault::TooShort;
    return result;
  }
  const uint8_t* in = bytes.data();
  TSettingsFile settings;
  settings.Category = in[CategoryOffset];
  settings.Position = GetWord(in + PositionOffset);
  settings.Search = TSearchSettings::Decode(in + SearchOffset);
  settings.Sort = TSortSettings::Decode(in + SortOffset);
  settings.Print = TPrintSettings::Decode(in + PrintOffset);
  settings.Table = TTableSettings::Decode(in + TableOffset);
  std::memcpy(settings.CurrentFileName.data(), in + FileNameOffset, FileNameBufferSize);
  result.Settings = settings;
  return result;
}

// The caller provides SettingsFileSize bytes at out.
void EncodeSettingsFile(const TSettingsFile& settings, uint8_t* out) {
  std::memcpy(out, ProgramName.data(), ProgramName.size());
  std::memcpy(out + ProgramName.size(), VersionMarker.data(), VersionSize);
  std::memcpy(out + TagOffset, Tag.data(), Tag.size());
  out[MarkerOffset] = EndOfText;
  out[CategoryOffset] = settings.Category;
  PutWord(out + PositionOffset, settings.Position);
  settings.Search.Encode(out + SearchOffset);
  settings.Sort.Encode(out + SortOffset);
  settings.Print.Encode(out + PrintOffset);
  settings.Table.Encode(out + TableOffset);
  // Decoding skips these bytes, so whatever a file held there is zero after the next save.
  std::memset(out + ReservedOffset, 0, ReservedSize);
  std::memcpy(out + FileNameOffset, settings.CurrentFileName.data(), FileNameBufferSize);
}
