#include "format/LongFileName.h"

#include <algorithm>

#include "format/CollectionFile.h"
#include "format/SettingsFile.h"
#include "store/Bytes.h"

namespace format {

namespace {

constexpr size_t HeaderSize = LongFileNameHeaderSize;
constexpr size_t LongestPath = 4095;

// FNV-1a, as the names already written carry it.
uint64_t Fingerprint(std::span<const uint8_t> bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (const uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

}  // namespace

std::vector<uint8_t> EncodeLongFileName(std::span<const uint8_t> settingsBytes, std::string_view path) {
  std::vector<uint8_t> out(HeaderSize + path.size());
  std::copy(ProgramName.begin(), ProgramName.end(), out.begin());
  store::PutQuad(out.data() + 8, Fingerprint(settingsBytes));
  store::PutWord(out.data() + 16, static_cast<uint16_t>(path.size()));
  std::copy(path.begin(), path.end(), out.begin() + HeaderSize);
  return out;
}

size_t LongFileNameLength(std::span<const uint8_t> header) { return store::GetWord(header.data() + 16); }

std::optional<std::string> DecodeLongFileName(std::span<const uint8_t> bytes, std::span<const uint8_t> settingsBytes) {
  if (bytes.size() < HeaderSize || !std::equal(ProgramName.begin(), ProgramName.end(), bytes.begin()))
    return std::nullopt;
  const uint64_t print = store::GetQuad(bytes.data() + 8);
  const size_t length = LongFileNameLength(bytes);
  if (print != Fingerprint(settingsBytes) || length < FileNameBufferSize || length > LongestPath ||
      bytes.size() != HeaderSize + length)
    return std::nullopt;
  return std::string(bytes.begin() + HeaderSize, bytes.end());
}

}  // namespace format
