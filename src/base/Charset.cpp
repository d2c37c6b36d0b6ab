/*
 * Converts text between UTF-8, code page 1252 and code page 437, with single Unicode characters as
 * the middle step. UTF-8 input is decoded one sequence at a time by a helper that moves the
 * caller's index, and each result is then looked up in the 1252 table. The two byte sets are
 * converted into each other through 256-entry tables, which are worked out from the constant
 * arrays on first use and only read afterwards. Byte-to-byte conversion keeps the length of a
 * text, while going to or from UTF-8 can change it.
 */
#include "base/Charset.h"

#include <array>

namespace base {

namespace {

// Code page 1252, bytes 0x80..0x9F; 0 marks the five undefined bytes.
constexpr std::array<char16_t, 32> kAnsiHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Code page 437, bytes 0x80..0xFF.
constexpr std::array<char16_t, 128> kOemHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Plain forms for ANSI characters that code page 437 lacks (bytes 0x80..0xFF).
// A 0 entry means the character exists in 437 and is looked up instead.
constexpr std::array<char, 128> kAnsiToOemPlain = {
    'E',  '?',  ',',  0,    '"',  '.',  '+',  '+',   // 80..87
    '^',  '%',  'S',  '<',  'O',  '?',  'Z',  '?',   // 88..8F
    '?',  '\'', '\'', '"',  '"',  0,    '-',  '-',   // 90..97 (bullet: 437 has it)
    '~',  'T',  's',  '>',  'o',  '?',  'z',  'Y',   // 98..9F
    0,    0,    0,    0,    '$',  0,    '|',  'S',   // A0..A7
    '"',  'c',  0,    0,    0,    '-',  'r',  '-',   // A8..AF
    0,    0,    0,    '3',  '\'', 0,    'P',  0,     // B0..B7
    ',',  '1',  0,    0,    0,    0,    '?',  0,     // B8..BF
    'A',  'A',  'A',  'A',  0,    0,    0,    0,     // C0..C7
    'E',  0,    'E',  'E',  'I',  'I',  'I',  'I',   // C8..CF
    'D',  0,    'O',  'O',  'O',  'O',  0,    'x',   // D0..D7
    'O',  'U',  'U',  'U',  0,    'Y',  'T',  0,     // D8..DF
    0,    0,    0,    'a',  0,    0,    0,    0,     // E0..E7
    0,    0,    0,    0,    0,    0,    0,    0,     // E8..EF
    'd',  0,    0,    0,    0,    'o',  0,    0,     // F0..F7
    'o',  0,    0,    0,    0,    'y',  't',  0};    // F8..FF

// Tries an exact match in code page 437 first and a plain form second: ä (0xE4) is found as 0x84,
// while À (0xC0) is not found and becomes 'A'.
std::array<unsigned char, 256> BuildAnsiToOem() {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) {
    if (c < 0x80) {
      table[c] = static_cast<unsigned char>(c);
      continue;
    }
    const char32_t u = AnsiToUnicode(static_cast<unsigned char>(c));
    int oem = -1;
    for (int o = 0; o < 128; ++o)
      if (kOemHigh[o] == u) oem = 0x80 + o;
    // U+2022 is not in kOemHigh and its plain entry is 0, so without this line a bullet would end
    // as '?'.
    if (u == 0x2022) oem = 0xF9;  // bullet: the small dot of 437
    if (oem < 0) {
      const char plain = kAnsiToOemPlain[c - 0x80];
      oem = plain ? static_cast<unsigned char>(plain) : '?';
    }
    table[c] = static_cast<unsigned char>(oem);
  }
  return table;
}

// Plain forms for the OEM characters that code page 1252 lacks.
char PlainFormOfOem(char32_t u) {
  // The lines and double lines named here must have their own cases, because the range test under
  // default would turn them into '+'.
  switch (u) {
    case 0x2550: case 0x2261: return '=';
    case 0x2500: case 0x2310: return '-';
    case 0x2502: case 0x2551: case 0x2320: case 0x2321: return '|';
    case 0x2591: case 0x2592: case 0x2593: case 0x2588: case 0x2584:
    case 0x258C: case 0x2590: case 0x2580: case 0x25A0: return '#';
    case 0x03B1: return 'a';
    case 0x0393: return 'G';
    case 0x03C0: return 'p';
    case 0x03A3: return 'S';
    case 0x03C3: return 's';
    case 0x03C4: return 't';
    case 0x03A6: return 'F';
    case 0x0398: return 'T';
    case 0x03A9: return 'O';
    case 0x03B4: return 'd';
    case 0x221E: return '8';
    case 0x03C6: return 'f';
    case 0x03B5: return 'e';
    case 0x2229: return 'n';
    case 0x2265: return '>';
    case 0x2264: return '<';
    case 0x2248: return '~';
    case 0x2219: return '.';
    case 0x221A: return 'v';
    case 0x207F: return 'n';
    case 0x20A7: return 'P';
    default:
      if (u >= 0x2500 && u <= 0x257F) return '+';  // corners and crossings
      return '?';
  }
}

// Not the inverse of the other table: 0xCD is U+2550, which 1252 lacks, so it becomes '=' and
// stays '=' on the way back. A bullet sent out as 0xF9 returns as '.'.
std::array<unsigned char, 256> BuildOemToAnsi() {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) {
    if (c < 0x80) {
      table[c] = static_cast<unsigned char>(c);
      continue;
    }
    const char32_t u = kOemHigh[c - 0x80];
    const int ansi = UnicodeToAnsi(u);
    table[c] = static_cast<unsigned char>(ansi >= 0 ? ansi : PlainFormOfOem(u));
  }
  return table;
}

// The local static is built at the first call and lives until the program ends, so the reference
// stays valid and does not depend on the order in which globals are initialised.
const std::array<unsigned char, 256>& AnsiToOemTable() {
  static const auto table = BuildAnsiToOem();
  return table;
}

const std::array<unsigned char, 256>& OemToAnsiTable() {
  static const auto table = BuildOemToAnsi();
  return table;
}

// Decodes one UTF-8 sequence at text[i]; advances i. Returns nothing on a
// malformed sequence (i then stands behind the offending byte).
std::optional<char32_t> DecodeUtf8(std::string_view text, size_t& i) {
  // The caller must make sure that i is inside the text. The lead byte is consumed even when it
  // proves invalid, so loops over a damaged text still move forward.
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t u = 0;
  if ((lead & 0xE0) == 0xC0) { extra = 1; u = lead & 0x1F; }
  else if ((lead & 0xF0) == 0xE0) { extra = 2; u = lead & 0x0F; }
  else if ((lead & 0xF8) == 0xF0) { extra = 3; u = lead & 0x07; }
  else return std::nullopt;
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size()) return std::nullopt;
    const auto next = static_cast<unsigned char>(text[i]);
    // The byte that breaks a sequence is not consumed and is read next as a lead byte: C3 41 gives
    // one failure and then 'A'.
    if ((next & 0xC0) != 0x80) return std::nullopt;
    u = (u << 6) | (next & 0x3F);
    ++i;
  }
  // The smallest value that needs each number of extra bytes. C0 80 decodes to 0, below 0x80, and
  // is refused as overlong; values above U+10FFFF and surrogates such as ED A0 80 (U+D800) are
  // refused too.
  constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  if (u < kMinimum[extra] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return std::nullopt;
  return u;
}

}  // namespace

// The value picks a length of one to four bytes; U+20AC takes three, E2 82 AC. Nothing is checked
// here, so surrogates and values beyond the Unicode range must be kept out by the caller.
void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

char32_t AnsiToUnicode(unsigned char c) {
  if (c >= 0x80 && c < 0xA0) {
    const char16_t u = kAnsiHigh[c - 0x80];
    return u ? u : c;
  }
  return c;
}

int UnicodeToAnsi(char32_t u) {
  // Outside 0x80..0x9F the code page equals Latin-1. Since U+0000 returns here, the 0 marks in
  // kAnsiHigh cannot match in the search below.
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<int>(u);
  for (int k = 0; k < 32; ++k)
    if (kAnsiHigh[k] == u) return 0x80 + k;
  // Accepts only the values of undefined bytes: U+0081 gives 0x81, but U+0080 gives -1 because
  // byte 0x80 is the euro sign.
  if (u >= 0x80 && u < 0xA0 && kAnsiHigh[u - 0x80] == 0) return static_cast<int>(u);
  return -1;
}

bool IsAnsiCharacter(char32_t u) { return UnicodeToAnsi(u) >= 0; }

std::string Ansi(std::string_view utf8) {
  std::string out;
  // Enough for any input, since each pass consumes at least one byte and adds exactly one. A whole
  // character that does not fit leaves a single '?', however many bytes it had.
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const auto u = DecodeUtf8(utf8, i);
    const int ansi = u ? UnicodeToAnsi(*u) : -1;
    out += ansi >= 0 ? static_cast<char>(ansi) : '?';
  }
  return out;
}

// Stops at the first failure and drops what was converted so far. An empty text succeeds with an
// empty string, so callers must test the optional and not the length.
std::optional<std::string> Utf8ToAnsiStrict(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    const auto u = DecodeUtf8(utf8, i);
    if (!u) return std::nullopt;
    const int ansi = UnicodeToAnsi(*u);
    if (ansi < 0) return std::nullopt;
    out += static_cast<char>(ansi);
  }
  return out;
}

bool IsValidUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size())
    if (!DecodeUtf8(bytes, i)) return false;
  return true;
}

std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  // The extra quarter is only an estimate: a byte above 0x7F becomes two or three bytes, and the
  // string grows if there are many of them.
  out.reserve(ansi.size() + ansi.size() / 4);
  for (char c : ansi) AppendUtf8(out, AnsiToUnicode(static_cast<unsigned char>(c)));
  return out;
}

unsigned char AnsiCharToOem(unsigned char c) { return AnsiToOemTable()[c]; }
unsigned char OemCharToAnsi(unsigned char c) { return OemToAnsiTable()[c]; }

// One byte always replaces one byte, so the copy is changed in place and positions in the text
// stay the same.
std::string AnsiToOem(std::string_view ansi) {
  std::string out(ansi);
  for (char& c : out) c = static_cast<char>(AnsiCharToOem(static_cast<unsigned char>(c)));
  return out;
}

std::string OemToAnsi(std::string_view oem) {
  std::string out(oem);
  for (char& c : out) c = static_cast<char>(OemCharToAnsi(static_cast<unsigned char>(c)));
  return out;
}

// Goes straight to the 437 table without plain forms, so line and block characters that OemToAnsi
// would flatten are kept; bytes below 0x80, control codes included, stand for themselves.
char32_t OemToUnicode(unsigned char c) { return c < 0x80 ? c : kOemHigh[c - 0x80]; }

}  // namespace base
