/*
 * Looks up, in two constant tables, which single letter a base and a combining mark join into, and
 * which character replaces a canonical equivalent. The pair table is searched by bisection, so a
 * new entry must go in its place in ascending order of base, then mark; the short table is scanned
 * from the front and may stand in any order. The two lookups are independent, keep no state and
 * report a miss differently: the first returns nothing, the second its own argument.
 */
#include "zbtool/Composition.h"

#include <algorithm>
#include <array>

namespace zbtool {

namespace {

struct TComposition {
  char32_t Base;
  char32_t Mark;
  char32_t Letter;
};

// Every letter of code page 1252 that decomposes, sorted by base and mark.
constexpr std::array<TComposition, 58> Compositions = {{
    {U'A', 0x0300, 0x00C0}, {U'A', 0x0301, 0x00C1}, {U'A', 0x0302, 0x00C2}, {U'A', 0x0303, 0x00C3},
    {U'A', 0x0308, 0x00C4}, {U'A', 0x030A, 0x00C5}, {U'C', 0x0327, 0x00C7}, {U'E', 0x0300, 0x00C8},
    {U'E', 0x0301, 0x00C9}, {U'E', 0x0302, 0x00CA}, {U'E', 0x0308, 0x00CB}, {U'I', 0x0300, 0x00CC},
    {U'I', 0x0301, 0x00CD}, {U'I', 0x0302, 0x00CE}, {U'I', 0x0308, 0x00CF}, {U'N', 0x0303, 0x00D1},
    {U'O', 0x0300, 0x00D2}, {U'O', 0x0301, 0x00D3}, {U'O', 0x0302, 0x00D4}, {U'O', 0x0303, 0x00D5},
    {U'O', 0x0308, 0x00D6}, {U'S', 0x030C, 0x0160}, {U'U', 0x0300, 0x00D9}, {U'U', 0x0301, 0x00DA},
    {U'U', 0x0302, 0x00DB}, {U'U', 0x0308, 0x00DC}, {U'Y', 0x0301, 0x00DD}, {U'Y', 0x0308, 0x0178},
    {U'Z', 0x030C, 0x017D}, {U'a', 0x0300, 0x00E0}, {U'a', 0x0301, 0x00E1}, {U'a', 0x0302, 0x00E2},
    {U'a', 0x0303, 0x00E3}, {U'a', 0x0308, 0x00E4}, {U'a', 0x030A, 0x00E5}, {U'c', 0x0327, 0x00E7},
    {U'e', 0x0300, 0x00E8}, {U'e', 0x0301, 0x00E9}, {U'e', 0x0302, 0x00EA}, {U'e', 0x0308, 0x00EB},
    {U'i', 0x0300, 0x00EC}, {U'i', 0x0301, 0x00ED}, {U'i', 0x0302, 0x00EE}, {U'i', 0x0308, 0x00EF},
    {U'n', 0x0303, 0x00F1}, {U'o', 0x0300, 0x00F2}, {U'o', 0x0301, 0x00F3}, {U'o', 0x0302, 0x00F4},
    {U'o', 0x0303, 0x00F5}, {U'o', 0x0308, 0x00F6}, {U's', 0x030C, 0x0161}, {U'u', 0x0300, 0x00F9},
    {U'u', 0x0301, 0x00FA}, {U'u', 0x0302, 0x00FB}, {U'u', 0x0308, 0x00FC}, {U'y', 0x0301, 0x00FD},
    {U'y', 0x0308, 0x00FF}, {U'z', 0x030C, 0x017E},
}};

struct TSingleton {
  char32_t From;
  char32_t To;
};

// Characters that NFC replaces by one the code page holds.
constexpr std::array<TSingleton, 6> Singletons = {{
    {0x037E, U';'},     // Greek question mark
    {0x0387, 0x00B7},   // Greek ano teleia
    {0x1FEF, U'`'},     // Greek varia
    {0x1FFD, 0x00B4},   // Greek oxia
    {0x212A, U'K'},     // Kelvin sign
    {0x212B, 0x00C5},   // Angstrom sign
}};

}  // namespace

// O with U+0308 gives U+00D6, while Q with U+0308 gives nothing, as no entry has that pair.
std::optional<char32_t> ComposedLetter(char32_t base, char32_t mark) {
  const auto before = [](const TComposition& entry, std::pair<char32_t, char32_t> key) {
    return std::pair(entry.Base, entry.Mark) < key;
  };
  // lower_bound stops at the first entry not below the key, which may be a different pair or the
  // end, so the next line has to compare both parts before the letter is used.
  const auto at = std::lower_bound(Compositions.begin(), Compositions.end(), std::pair(base, mark), before);
  if (at == Compositions.end() || at->Base != base || at->Mark != mark) return std::nullopt;
  return at->Letter;
}

// U+212A comes back as K, and a plain K comes back unchanged, so callers can pass each character
// through without testing it first.
char32_t CanonicalCharacter(char32_t u) {
  for (const TSingleton& singleton : Singletons)
    if (singleton.From == u) return singleton.To;
  return u;
}

}  // namespace zbtool
