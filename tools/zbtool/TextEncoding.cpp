/*
 * Turns the raw bytes of a file into UTF-8 and converts ANSI text the other way for output.
 * Decoding looks for a byte order mark first; a mark settles the encoding, and a chosen encoding
 * that differs from it ends in a message. UTF-16 is decoded here unit by unit, while code page
 * 1252 goes through AnsiToUtf8. Failures come back in Problem with no text beside them.
 */
#include "zbtool/TextEncoding.h"

#include <array>
#include <cctype>

#include "platform/Charset.h"

namespace {

struct TByteOrderMark {
  // The four-byte marks hold zero bytes, so they need their length given; a plain literal would
  // end at the first zero.
  std::string_view Bytes;
  std::string_view Name;
};

// UTF-32 before UTF-16, whose little-endian mark begins UTF-32's.
constexpr std::array<TByteOrderMark, 5> Marks = {{
    {{"\xFF\xFE\0\0", 4}, "UTF-32LE"},
    {{"\0\0\xFE\xFF", 4}, "UTF-32BE"},
    {"\xEF\xBB\xBF", "UTF-8"},
    {"\xFF\xFE", "UTF-16LE"},
    {"\xFE\xFF", "UTF-16BE"},
}};

const TByteOrderMark* MarkOf(std::string_view bytes) {
  for (const TByteOrderMark& mark : Marks)
    if (bytes.starts_with(mark.Bytes)) return &mark;
  return nullptr;
}

std::string_view NameOf(TTextEncoding encoding) { return encoding == TTextEncoding::Utf8 ? "UTF-8" : "Windows-1252"; }

// UTF-16 behind its mark; offsets in messages count from the file's start.
TDecodedText DecodeUtf16(std::string_view units, bool bigEndian, std::string_view name) {
  TDecodedText text;
  const auto problem = [&](size_t at, const std::string& what) {
    text.Utf8.clear();
    // Counted from 1 and past the two mark bytes: the first unit, at 0, is reported as byte 3.
    text.Problem = std::string(name) + ": " + what + " bei Byte " + std::to_string(at + 3);
    return text;
  };
  // Reads the bytes at i and i + 1, so callers check the length first.
  const auto unit = [&](size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(units[i]), b = static_cast<unsigned char>(units[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  text.Utf8.reserve(units.size() / 2);
  for (size_t i = 0; i < units.size(); i += 2) {
    if (i + 1 >= units.size()) return problem(i, "die Datei endet mitten in einem Zeichen");
    char32_t u = unit(i);
    if (u >= 0xDC00 && u <= 0xDFFF) return problem(i, "zweite Hälfte eines Ersatzpaars ohne die erste");
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 3 >= units.size()) return problem(i, "erste Hälfte eines Ersatzpaars ohne die zweite");
      const char32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return problem(i, "erste Hälfte eines Ersatzpaars ohne die zweite");
      // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
      // Steps over the second half, which the loop would otherwise report as unpaired.
      i += 2;
    }
    AppendUtf8(text.Utf8, u);
  }
  return text;
}

}  // namespace

std::optional<TTextEncoding> EncodingOfName(std::string_view name) {
  std::string folded;
  // tolower is undefined for negative values, which a signed char gives for bytes above 127.
  for (char c : name) folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (folded == "utf-8" || folded == "utf8") return TTextEncoding::Utf8;
  if (folded == "cp1252" || folded == "windows-1252") return TTextEncoding::Cp1252;
  return std::nullopt;
}

TDecodedText DecodeText(std::string_view bytes, std::optional<TTextEncoding> chosen) {
  TDecodedText text;
  if (const TByteOrderMark* mark = MarkOf(bytes)) {
    const bool utf8 = mark->Name == "UTF-8";
    // UTF-8 is the one mark a choice can agree with; beside a UTF-16 mark either choice is
    // refused.
    if (chosen && !(utf8 && *chosen == TTextEncoding::Utf8)) {
      text.Problem = "die Datei beginnt mit der Byte-Order-Markierung von " + std::string(mark->Name) +
                     ", nicht in " + std::string(NameOf(*chosen)) + " wie mit --encoding angegeben";
      return text;
    }
    const std::string_view rest = bytes.substr(mark->Bytes.size());
    if (utf8) {
      text.Utf8 = rest;
      return text;
    }
    if (mark->Name.starts_with("UTF-16")) return DecodeUtf16(rest, mark->Name == "UTF-16BE", mark->Name);
    text.Problem = "die Datei ist in " + std::string(mark->Name) +
                   " geschrieben; gelesen werden UTF-8, Windows-1252 und UTF-16";
    return text;
  }
  // An empty choice compares unequal, so it falls through to UTF-8.
  if (chosen == TTextEncoding::Cp1252) {
    text.Utf8 = AnsiToUtf8(bytes);
    return text;
  }
  text.Utf8 = bytes;
  text.Utf8WithoutMark = true;
  return text;
}

std::string EncodeAnsi(std::string_view ansi, TTextEncoding encoding) {
  return encoding == TTextEncoding::Cp1252 ? std::string(ansi) : AnsiToUtf8(ansi);
}
