/*
 * Turns ANSI text and rule characters into the character set a print target expects.
 * AppendConverted copies text for ANSI files unchanged and sends the rest through ConvertToOem,
 * which works from one shared table. TextCodeOf picks the code in which RuleCharacter gives a
 * rule.
 */
#include "print/PrintText.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "base/Charset.h"
#include "platform/Printer.h"

namespace print {

namespace {

// Looked up once, since every byte of a run passes through it.
const std::array<char, 256>& AnsiToOemBytes() {
  static const std::array<char, 256> table = [] {
    std::array<char, 256> t{};
    for (int c = 0; c < 256; ++c) t[c] = static_cast<char>(base::AnsiCharToOem(static_cast<unsigned char>(c)));
    return t;
  }();
  return table;
}

}  // namespace

void AppendConverted(std::string& out, std::string_view ansi, TPrintTarget target) {
  if (!WritesOem(target)) {
    out.append(ansi);
    return;
  }
  // One byte gives one byte, so the final size is known here. ansi must not view out itself,
  // because the resize can move the buffer.
  const size_t start = out.size();
  out.resize(start + ansi.size());
  ConvertToOem(ansi, out.data() + start);
}

void ConvertToOem(std::string_view ansi, char* out) {
  const std::array<char, 256>& table = AnsiToOemBytes();
  size_t i = 0;
  // Plain ASCII, most of any text, is the same in both sets: eight at a time.
  for (; i + 8 <= ansi.size(); i += 8) {
    uint64_t chunk;
    std::memcpy(&chunk, ansi.data() + i, 8);
    // One byte from 128 up, such as 0xE4, sends its whole block of eight through the table.
    if (chunk & 0x8080808080808080u)
      for (size_t k = i; k < i + 8; ++k) out[k] = table[static_cast<unsigned char>(ansi[k])];
    else
      std::memcpy(out + i, &chunk, 8);
  }
  // The last 0 to 7 bytes: of 19, the blocks take 16 and this loop 3.
  for (; i < ansi.size(); ++i) out[i] = table[static_cast<unsigned char>(ansi[i])];
}

TTextCode TextCodeOf(TPrintTarget target, bool rawPrinter) {
  if (target == TPrintTarget::Printer) return rawPrinter ? TTextCode::Oem : TTextCode::Sheet;
  return WritesOem(target) ? TTextCode::Oem : TTextCode::Ansi;
}

char RuleCharacter(unsigned char oem, TTextCode code) {
  switch (code) {
    case TTextCode::Oem: return static_cast<char>(oem);
    case TTextCode::Ansi: return static_cast<char>(base::OemCharToAnsi(oem));
    // Every code but 205 becomes the single rule.
    case TTextCode::Sheet: return oem == DoubleRule ? SheetDoubleRule : SheetSingleRule;
  }
  return static_cast<char>(oem);
}

}  // namespace print
