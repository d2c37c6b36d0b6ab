#pragma once
// The settings file "Zettlbox.ini", 402 bytes; numbers are 16-bit, low byte
// first.
//
// OFFSET SIZE DESCRIPTION
//      0    8 program name "Zettlbox", exact letter case, no terminator
//      8    7 version marker, accepted when not below "_01.30_" byte by byte
//     15    3 "INI"
//     18    1 0x1A
//     19    1 Category, 1..6
//     20    2 current position in the full set
//     22   76 search settings
//     98   16 sort settings
//    114  176 print settings
//    290   20 table settings
//    310   12 reserved: written as zeros, ignored when read
//    322   80 CurrentFileName, NUL-terminated, the buffer written whole

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "format/PrintSettings.h"
#include "format/SearchSettings.h"
#include "format/SortSettings.h"
#include "format/TableSettings.h"

inline constexpr std::string_view SettingsFileName = "Zettlbox.ini";
constexpr size_t SettingsFileSize = 402;
constexpr size_t SettingsHeaderSize = 19;
constexpr size_t FileNameBufferSize = 80;

struct TSettingsFile {
  uint8_t Category = 1;  // as stored; the caller turns 0 or 7 and above into 1
  uint16_t Position = 0;
  TSearchSettings Search;
  TSortSettings Sort;
  TPrintSettings Print;
  TTableSettings Table;
  std::array<char, FileNameBufferSize> CurrentFileName{};

  // The stored name; empty when the buffer holds no NUL, since such a name
  // could only be a cut path.
  std::string_view FileName() const;
  // Takes a path of at most 79 bytes and clears the rest of the buffer;
  // false, leaving the buffer, for a longer one.
  [[nodiscard]] bool SetFileName(std::string_view path);
};

enum class [[nodiscard]] TSettingsFault {
  None,
  TooShort,    // less than a header, or a valid header on a file cut before byte 402
  WrongName,   // not "Zettlbox" in exactly this case
  WrongTag,    // no "INI" at offset 15
  OldVersion,  // marker below "_01.30_"
  WrongMarker, // no 0x1A at offset 18
};

namespace format {

// The header test alone, on the first 19 bytes.
TSettingsFault CheckSettingsHeader(const uint8_t* header);

}  // namespace format

struct [[nodiscard]] TSettingsRead {
  TSettingsFault Fault = TSettingsFault::TooShort;
  std::optional<TSettingsFile> Settings;  // set exactly when Fault is None
};

namespace format {

// Decodes a whole file's bytes. A file is taken only when its header passes
// and all 402 bytes are there; bytes behind them are ignored.
TSettingsRead DecodeSettingsFile(std::span<const uint8_t> bytes);
void EncodeSettingsFile(const TSettingsFile& settings, uint8_t* out);  // SettingsFileSize bytes

}  // namespace format
