#pragma once
// Letter case in code page 1252: every capital with its small letter, A to Z
// as much as Ä, Š, Œ, Ž and Ÿ. ß, µ and the signs × and ÷ have no partner
// in the code page and stay as they are.

#include <array>

struct TCaseFold {
  std::array<unsigned char, 256> Lower{};  // a capital's small letter, else the byte
  std::array<unsigned char, 256> Upper{};  // a small letter's capital, else the byte
};

namespace match {

constexpr TCaseFold MakeCaseFold() {
  TCaseFold fold;
  for (int c = 0; c < 256; ++c) fold.Lower[c] = fold.Upper[c] = static_cast<unsigned char>(c);
  auto pair = [&fold](int upper, int lower) {
    fold.Lower[upper] = static_cast<unsigned char>(lower);
    fold.Upper[lower] = static_cast<unsigned char>(upper);
  };
  for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 0x20);
  for (int c = 0xC0; c <= 0xDE; ++c)
    if (c != 0xD7) pair(c, c + 0x20);  // À..Þ without ×
  pair(0x8A, 0x9A);                    // Š š
  pair(0x8C, 0x9C);                    // Œ œ
  pair(0x8E, 0x9E);                    // Ž ž
  pair(0x9F, 0xFF);                    // Ÿ ÿ
  return fold;
}

inline constexpr TCaseFold CaseFold = MakeCaseFold();

constexpr char FoldedCase(char c) { return static_cast<char>(CaseFold.Lower[static_cast<unsigned char>(c)]); }

}  // namespace match
