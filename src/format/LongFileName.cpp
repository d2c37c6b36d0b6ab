#include "format/LongFileName.h"

#include <algorithm>

#include "format/CollectionFile.h"
#include "format/SettingsFile.h"

namespace {

constexpr size_t HeaderSize = LongFileNameHeaderSize;
constexpr size_t LongestPath = 4095;

uint64_t Fingerprint(std::span<const uint8_t> bytes) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  for (uint8_t byte : bytes) hash = (hash ^ byte) * 0x100000001b3ULL;
  return hash;
}

}  // namespace

std::vector<uint8_t> EncodeLongFileName(std::span<const uint8_t> settingsBytes, std::string_view path) {
  std::vector<uint8_t> out(ProgramName.begin(), ProgramName.end());
  const uint64_t print = Fingerprint(settingsBytes);
  for (int shift = 0; shift < 64; shift += 8) out.push_back(static_cast<uint8_t>(print >> shift));
  out.push_back(static_cast<uint8_t>(path.size() & 0xFF));
  out.push_back(static_cast<uint8_t>(path.size() >> 8));
  out.insert(out.end(), path.begin(), path.end());
  return out;
}

size_t LongFileNameLength(std::span<const uint8_t> header) { return header[16] | size_t{header[17]} << 8; }

std::optional<std::string> DecodeLongFileName(std::span<const uint8_t> bytes, std::span<const uint8_t> settingsBytes) {
  if (bytes.size() < HeaderSize || !std::equal(ProgramName.begin(), ProgramName.end(), bytes.begin()))
    return std::nullopt;
  uint64_t print = 0;
  for (int i = 7; i >= 0; --i) print = print << 8 | bytes[8 + i];
  const size_t length = LongFileNameLength(bytes);
  if (print != Fingerprint(settingsBytes) || length < FileNameBufferSize || length > LongestPath ||
      bytes.size() != HeaderSize + length)
    return std::nullopt;
  return std::string(bytes.begin() + HeaderSize, bytes.end());
}
