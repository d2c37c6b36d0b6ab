#pragma once
// "Zettlbox.ini.name": the start-up collection's path when it does not fit
// the settings file's 80-byte name field. The settings file then holds an
// empty name, which older versions take as "no start-up collection"; this
// file, beside it, is theirs to ignore. It belongs to exactly one settings
// file: a settings file rewritten since (by an older version, say) no longer
// matches its fingerprint, and the name is not used.
//
// OFFSET SIZE DESCRIPTION
//      0    8 "Zettlbox"
//      8    8 fingerprint of the 402 bytes of the settings file written with
//             it: 64-bit FNV-1a, low byte first
//     16    2 path length N, low byte first, 80..4095
//     18    N the path, the file system's bytes, no terminator

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view LongFileNameFileName = "Zettlbox.ini.name";
constexpr size_t LongFileNameHeaderSize = 18;

namespace format {

// N as the header gives it; the header must be LongFileNameHeaderSize bytes.
size_t LongFileNameLength(std::span<const uint8_t> header);

std::vector<uint8_t> EncodeLongFileName(std::span<const uint8_t> settingsBytes, std::string_view path);

// The path, when bytes are such a file and belong to settingsBytes.
[[nodiscard]] std::optional<std::string> DecodeLongFileName(std::span<const uint8_t> bytes,
                                                            std::span<const uint8_t> settingsBytes);

}  // namespace format
