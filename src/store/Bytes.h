#pragma once
// Little-endian byte access for the fixed file and record layouts. Layouts
// are always built byte by byte, never by copying a struct.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace store {

inline uint16_t GetWord(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

inline void PutWord(uint8_t* p, uint16_t value) {
  p[0] = static_cast<uint8_t>(value & 0xFF);
  p[1] = static_cast<uint8_t>(value >> 8);
}

inline uint32_t GetLong(const uint8_t* p) { return GetWord(p) | (static_cast<uint32_t>(GetWord(p + 2)) << 16); }
inline uint64_t GetQuad(const uint8_t* p) { return GetLong(p) | (static_cast<uint64_t>(GetLong(p + 4)) << 32); }

inline void PutLong(uint8_t* p, uint32_t value) {
  PutWord(p, static_cast<uint16_t>(value & 0xFFFF));
  PutWord(p + 2, static_cast<uint16_t>(value >> 16));
}

inline void PutQuad(uint8_t* p, uint64_t value) {
  PutLong(p, static_cast<uint32_t>(value & 0xFFFFFFFF));
  PutLong(p + 4, static_cast<uint32_t>(value >> 32));
}

// n raw bytes seen as text, for comparing fixed markers of a layout.
inline std::string_view ByteText(const uint8_t* p, size_t n) { return {reinterpret_cast<const char*>(p), n}; }

// The text of a NUL-terminated slot of the given size; a slot without a NUL
// ends at its last byte, so nothing is ever read behind it.
inline std::string_view SlotText(const char* slot, size_t size) {
  return std::string_view(slot, strnlen(slot, size));
}

// Puts text into a slot of the given size: at most size - 1 bytes and a NUL.
// The bytes behind the NUL are left as they were.
inline void SetSlotText(char* slot, size_t size, std::string_view text) {
  const size_t n = text.size() < size ? text.size() : size - 1;
  std::memcpy(slot, text.data(), n);
  slot[n] = '\0';
}

}  // namespace store
