#include "format/SettingsFile.h"

#include <algorithm>
#include <cstring>

#include "format/CollectionFile.h"
#include "format/SettingsRecords.h"
#include "store/Bytes.h"

namespace {

constexpr std::string_view Tag = "INI";
constexpr size_t TagOffset = 15;
constexpr size_t MarkerOffset = 18;
constexpr size_t CategoryOffset = 19;
constexpr size_t PositionOffset = 20;
constexpr size_t RecordsOffset = 22;
// The records take 76 + 16 + 176 + 20 = 288 bytes, so this is 310 and the file name starts at 322.
constexpr size_t ReservedOffset = RecordsOffset + SettingsRecordsSize;
constexpr size_t ReservedSize = 12;
constexpr size_t FileNameOffset = ReservedOffset + ReservedSize;
static_assert(FileNameOffset + FileNameBufferSize == SettingsFileSize);

}  // namespace

std::string_view TSettingsFile::FileName() const {
  const size_t length = strnlen(CurrentFileName.data(), CurrentFileName.size());
  if (length == CurrentFileName.size()) return {};
  return {CurrentFileName.data(), length};
}

bool TSettingsFile::SetFileName(std::string_view path) {
  // Equality is refused too, because the NUL needs a byte: 79 characters fit, 80 do not.
  if (path.size() >= CurrentFileName.size()) return false;
  CurrentFileName.fill('\0');
  std::copy(path.begin(), path.end(), CurrentFileName.begin());
  return true;
}

namespace format {

TSettingsFault CheckSettingsHeader(const uint8_t* header) {
  if (store::ByteText(header, ProgramName.size()) != ProgramName) return TSettingsFault::WrongName;
  if (store::ByteText(header + TagOffset, Tag.size()) != Tag) return TSettingsFault::WrongTag;
  if (!HasStateFlag(store::ByteText(header + ProgramName.size(), VersionSize))) return TSettingsFault::OldVersion;
  if (header[MarkerOffset] != EndOfText) return TSettingsFault::WrongMarker;
  return TSettingsFault::None;
}

TSettingsRead DecodeSettingsFile(std::span<const uint8_t> bytes) {
  TSettingsRead result;
  if (bytes.size() < SettingsHeaderSize) return result;
  result.Fault = CheckSettingsHeader(bytes.data());
  if (result.Fault != TSettingsFault::None) return result;
  if (bytes.size() < SettingsFileSize) {
    result.Fault = TSettingsFault::TooShort;
    return result;
  }
  const uint8_t* in = bytes.data();
  TSettingsFile settings;
  settings.Category = in[CategoryOffset];
  settings.Position = store::GetWord(in + PositionOffset);
  DecodeSettingsRecords(in + RecordsOffset, settings);
  std::memcpy(settings.CurrentFileName.data(), in + FileNameOffset, FileNameBufferSize);
  result.Settings = settings;
  return result;
}

void EncodeSettingsFile(const TSettingsFile& settings, uint8_t* out) {
  std::memcpy(out, ProgramName.data(), ProgramName.size());
  std::memcpy(out + ProgramName.size(), VersionMarker.data(), VersionSize);
  std::memcpy(out + TagOffset, Tag.data(), Tag.size());
  out[MarkerOffset] = EndOfText;
  out[CategoryOffset] = settings.Category;
  store::PutWord(out + PositionOffset, settings.Position);
  EncodeSettingsRecords(settings, out + RecordsOffset);
  std::memset(out + ReservedOffset, 0, ReservedSize);
  std::memcpy(out + FileNameOffset, settings.CurrentFileName.data(), FileNameBufferSize);
}

}  // namespace format
