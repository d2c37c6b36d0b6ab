/*
 * Turns the bytes of a CSV file into UTF-8 and ANSI text into the encoding of an output file.
 * DecodeText looks for a byte order mark first, then goes by the chosen encoding, and takes the
 * bytes as UTF-8 when neither is there. Failures come back as a message in Problem with Utf8 left
 * empty. The Names table serves both the lookup of an option and the names in messages.
 */
#include "zbtool/TextEncoding.h"

#include <algorithm>
#include <array>

#include "base/Charset.h"
#include "zbtool/AsciiFold.h"
#include "zbtool/OemCodePage.h"

namespace zbtool {

namespace {

struct TByteOrderMark {
  // Marks that hold NUL bytes are given with their length, since a plain literal would end at the
  // first NUL.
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

struct TEncodingName {
  TTextEncoding Encoding;
  std::string_view Shown;
  std::string_view Option;  // as --encoding takes it
  std::string_view Aliases[2];
};

constexpr std::array<TEncodingName, 4> Names = {{
    {TTextEncoding::Utf8, "UTF-8", "utf-8", {"utf8", ""}},
    {TTextEncoding::Cp1252, "Windows-1252", "cp1252", {"windows-1252", ""}},
    {TTextEncoding::Cp850, "Code-Page 850", "cp850", {"ibm850", "850"}},
    {TTextEncoding::Cp437, "Code-Page 437", "cp437", {"ibm437", "437"}},
}};

const TEncodingName& NameOf(TTextEncoding encoding) {
  for (const TEncodingName& name : Names)
    if (name.Encoding == encoding) return name;
  return Names[0];
}

std::string ToUtf8(std::string_view bytes, TTextEncoding encoding) {
  switch (encoding) {
    case TTextEncoding::Cp1252:
      return base::AnsiToUtf8(bytes);
    case TTextEncoding::Cp850:
      return Cp850ToUtf8(bytes);
    case TTextEncoding::Cp437:
      return Cp437ToUtf8(bytes);
    case TTextEncoding::Utf8:
      break;
  }
  return std::string(bytes);
}

// Bytes that are UTF-8 with at least one character beyond ASCII, read in a
// code page: why not, naming the first such character and its line.
std::string Utf8ReadAsCodePage(std::string_view bytes, TTextEncoding encoding) {
  const size_t first = std::find_if(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) - bytes.begin();
  // An empty result lets DecodeText go on with the code page: the bytes are pure ASCII or not
  // valid UTF-8.
  if (first == bytes.size() || !base::IsValidUtf8(bytes)) return {};
  // Counts the continuation bytes (10xxxxxx) after the lead byte, so that the message quotes a
  // whole character: "ü" is C3 BC, length 2.
  size_t length = 1;
  while (first + length < bytes.size() && (static_cast<unsigned char>(bytes[first + length]) & 0xC0) == 0x80) ++length;
  size_t line = 1;
  for (size_t n = 0; n < first; ++n)
    if (bytes[n] == '\n' || (bytes[n] == '\r' && (n + 1 == first || bytes[n + 1] != '\n'))) ++line;
  const std::string_view character = bytes.substr(first, length);
  const TEncodingName& name = NameOf(encoding);
  return "die Datei ist in UTF-8 geschrieben (Zeile " + std::to_string(line) + ": \"" + std::string(character) +
         "\"); mit --encoding " + std::string(name.Option) + " würde daraus \"" + ToUtf8(character, encoding) +
         "\"; ohne --encoding wird sie als UTF-8 gelesen";
}

// UTF-16 behind its mark; offsets in messages count from the file's start.
TDecodedText DecodeUtf16(std::string_view units, bool bigEndian, std::string_view name) {
  TDecodedText text;
  // Drops what was decoded so far, so that a file with an error never yields half a text. The 3
  // added to the offset is the two bytes of the mark plus one for counting from 1: the first unit
  // is at byte 3.
  const auto problem = [&](size_t at, const std::string& what) {
    text.Utf8.clear();
    text.Problem = std::string(name) + ": " + what + " bei Byte " + std::to_string(at + 3);
    return text;
  };
  // Needs i + 1 in range, which the loop checks before each call.
  const auto unit = [&](size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(units[i]), b = static_cast<unsigned char>(units[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  text.Utf8.reserve(units.size() / 2);
  for (size_t i = 0; i < units.size(); i += 2) {
    if (i + 1 >= units.size()) return problem(i, "die Datei endet mitten in einem Zeichen");
    char32_t u = unit(i);
    if (u >= 0xDC00 && u <= 0xDFFF) return problem(i, "zweite Hälfte eines Ersatzpaars ohne die erste");
    // A pair takes four bytes, i to i + 3, so a first half with fewer behind it is refused before
    // the second is read.
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 3 >= units.size()) return problem(i, "erste Hälfte eines Ersatzpaars ohne die zweite");
      const char32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return problem(i, "erste Hälfte eines Ersatzpaars ohne die zweite");
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of 2 and the
      // loop's own then pass all four bytes.
      u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    base::AppendUtf8(text.Utf8, u);
  }
  return text;
}

}  // namespace

std::optional<TTextEncoding> EncodingOfName(std::string_view name) {
  const std::string folded = AsciiFolded(name);
  // The second alias counts only when it is filled in, so that an empty name finds no encoding.
  for (const TEncodingName& known : Names)
    if (folded == known.Option || folded == known.Aliases[0] || (!known.Aliases[1].empty() && folded == known.Aliases[1]))
      return known.Encoding;
  return std::nullopt;
}

TDecodedText DecodeText(std::string_view bytes, std::optional<TTextEncoding> chosen) {
  TDecodedText text;
  if (const TByteOrderMark* mark = MarkOf(bytes)) {
    const bool utf8 = mark->Name == "UTF-8";
    // Only UTF-8 chosen for a file with the UTF-8 mark agrees; with any other mark every choice is
    // refused, as none of them names UTF-16 or UTF-32.
    if (chosen && !(utf8 && *chosen == TTextEncoding::Utf8)) {
      text.Problem = "die Datei beginnt mit der Byte-Order-Markierung von " + std::string(mark->Name) +
                     ", nicht in " + std::string(NameOf(*chosen).Shown) + " wie mit --encoding angegeben";
      return text;
    }
    const std::string_view rest = bytes.substr(mark->Bytes.size());
    if (utf8) {
      text.Utf8 = rest;
      return text;
    }
    if (mark->Name.starts_with("UTF-16")) return DecodeUtf16(rest, mark->Name == "UTF-16BE", mark->Name);
    // Only the two UTF-32 marks get this far.
    text.Problem = "die Datei ist in " + std::string(mark->Name) +
                   " geschrieben; gelesen werden UTF-8, UTF-16, Windows-1252 und die Code-Pages 850 und 437";
    return text;
  }
  if (chosen && *chosen != TTextEncoding::Utf8) {
    text.Problem = Utf8ReadAsCodePage(bytes, *chosen);
    if (text.Problem.empty()) text.Utf8 = ToUtf8(bytes, *chosen);
    return text;
  }
  text.Utf8 = bytes;
  // Also set when UTF-8 was chosen outright: it says that no mark was found, not that nobody
  // chose.
  text.Utf8WithoutMark = true;
  return text;
}

bool CanWrite(TTextEncoding encoding) { return encoding == TTextEncoding::Utf8 || encoding == TTextEncoding::Cp1252; }

// Ask CanWrite first: every encoding but Cp1252 comes out as UTF-8 here, the two MS-DOS code pages
// included.
std::string EncodeAnsi(std::string_view ansi, TTextEncoding encoding) {
  return encoding == TTextEncoding::Cp1252 ? std::string(ansi) : base::AnsiToUtf8(ansi);
}

}  // namespace zbtool
