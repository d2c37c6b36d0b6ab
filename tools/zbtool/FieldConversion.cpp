/*
 * Converts a UTF-8 field to code page 1252 one code point at a time, folding combining marks into
 * the letter already written. The first problem met ends the conversion, and the result then
 * carries a message and no text. Length is checked last, on the finished ANSI text, where one byte
 * is one character.
 */
#include "zbtool/FieldConversion.h"

#include <cstdio>

#include "base/Charset.h"
#include "zbtool/Composition.h"

namespace zbtool {

namespace {

// The code point of the UTF-8 sequence at text[i], advancing i; nothing for
// a malformed sequence.
std::optional<char32_t> NextCodePoint(std::string_view text, size_t& i) {
  // Needs i < text.size(). At least this byte is consumed, so the caller's loop moves on.
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t u = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    u = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    u = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    u = lead & 0x07;
  } else {
    return std::nullopt;
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return std::nullopt;
    u = (u << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  constexpr char32_t Shortest[] = {0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms, surrogates and values past the end of Unicode: C0 AF would decode to
  // 0x2F, which is below the 0x80 that a two-byte sequence must reach.
  if (u < Shortest[extra] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return std::nullopt;
  return u;
}

std::string CodePointName(char32_t u) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(u));
  return name;
}

}  // namespace

TFieldConversion ToAnsiField(std::string_view utf8, size_t capacity) {
  TFieldConversion result;
  std::string ansi;
  size_t i = 0;
  while (i < utf8.size()) {
    const size_t start = i;
    const auto u = NextCodePoint(utf8, i);
    if (!u) {
      result.Problem = "keine gültige UTF-8-Folge ab Byte " + std::to_string(start + 1) + " des Feldes";
      result.InvalidUtf8 = true;
      return result;
    }
    if (*u == 0) {
      result.Problem = "enthält ein NUL-Zeichen";
      return result;
    }
    const int byte = base::UnicodeToAnsi(CanonicalCharacter(*u));
    // For o followed by U+0308, the mark has no byte of its own, so the o already in ansi is
    // replaced by ö and the length stays 1. A mark at the start of the field, or one that forms no
    // listed pair, falls through to the refusal below.
    if (byte < 0 && !ansi.empty()) {
      // A combining mark joins the letter before it, as NFC would.
      if (const auto letter = ComposedLetter(base::AnsiToUnicode(static_cast<unsigned char>(ansi.back())), *u)) {
        // The letter is a code point and still has to be mapped to its byte: Š is U+0160, which
        // does not fit in one.
        ansi.back() = static_cast<char>(base::UnicodeToAnsi(*letter));
        continue;
      }
    }
    if (byte < 0) {
      result.Problem = "das Zeichen \"" + std::string(utf8.substr(start, i - start)) + "\" (" + CodePointName(*u) +
                       ") gibt es im Zeichensatz der Sammlungsdateien (Windows-1252) nicht";
      return result;
    }
    ansi += static_cast<char>(byte);
  }
  if (ansi.size() > capacity) {
    result.Problem = std::to_string(ansi.size()) + " Zeichen lang, Platz ist für höchstens " + std::to_string(capacity);
    return result;
  }
  result.Ansi = std::move(ansi);
  return result;
}

}  // namespace zbtool
