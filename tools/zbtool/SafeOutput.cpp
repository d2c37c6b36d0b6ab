/*
 * Rewrites texts and file names so that control characters and malformed bytes show as \xNN. ANSI
 * field texts go through a table with one form per byte; UTF-8 goes through Showable, which
 * PrintableName and TerminalText steer with different rules. TerminalCsv cuts CSV into runs of
 * field text and passes these to TerminalText. NameForData serves data instead of display, and
 * falls back to a file URI when the encoding cannot hold a name.
 */
#include "zbtool/SafeOutput.h"

#include <array>
#include <cstdio>
#include <filesystem>

#include "base/Charset.h"

namespace zbtool {

namespace {

std::string Escaped(unsigned char byte) {
  char escaped[8];
  std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
  return escaped;
}

// Each ANSI byte's form on a line: its UTF-8, or \xNN.
std::array<std::string, 256> MakePrintableForms() {
  std::array<std::string, 256> forms;
  for (int c = 0; c < 256; ++c) {
    const auto byte = static_cast<unsigned char>(c);
    const char32_t u = base::AnsiToUnicode(byte);
    // The code point is tested, not the byte: 0x80 is the euro sign in code page 1252 and must
    // pass although it lies in the C1 range.
    const bool control = u < 0x20 || (u >= 0x7F && u < 0xA0);
    forms[byte] = control ? Escaped(byte) : base::AnsiToUtf8(std::string_view(reinterpret_cast<const char*>(&byte), 1));
  }
  return forms;
}

const std::array<std::string, 256>& PrintableForms() {
  // Built on the first call and only read afterwards, so later calls cost a lookup per byte.
  static const std::array<std::string, 256> forms = MakePrintableForms();
  return forms;
}

// The length of the UTF-8 character at text[at] that is neither a control
// character nor part of a malformed sequence; 0 when there is none.
size_t ShowableLength(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead >= 0x20 && lead < 0x7F) return 1;
  // Continuation bytes, the overlong leads 0xC0 and 0xC1, and leads beyond U+10FFFF start no
  // character.
  if (lead < 0xC2 || lead > 0xF4) return 0;
  const size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (at + length > text.size() || !base::IsValidUtf8(text.substr(at, length))) return 0;
  // U+0085 is the valid pair C2 85 but a control character. With 0 returned, Showable escapes its
  // bytes one by one as \xC2\x85.
  if (lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) return 0;  // C1
  return length;
}

// Escapes what is not showable; keep tells which plain bytes pass as they
// are, backslash whether a backslash is doubled.
template <class Keep>
std::string Showable(std::string_view text, Keep&& keep, bool backslash) {
  std::string shown;
  shown.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const char c = text[at];
    // Must come first, since ShowableLength would let a backslash pass as plain ASCII.
    if (backslash && c == '\\') {
      shown += "\\\\";
      ++at;
    } else if (keep(c)) {
      shown += c;
      ++at;
    } else if (const size_t length = ShowableLength(text, at); length > 0) {
      shown.append(text, at, length);
      at += length;
    } else {
      shown += Escaped(static_cast<unsigned char>(c));
      ++at;
    }
  }
  return shown;
}

}  // namespace

void AppendPrintableAnsi(std::string& line, std::string_view ansi) {
  const std::array<std::string, 256>& forms = PrintableForms();
  for (char c : ansi) line += forms[static_cast<unsigned char>(c)];
}

std::string PrintableAnsi(std::string_view ansi) {
  std::string shown;
  AppendPrintableAnsi(shown, ansi);
  return shown;
}

std::string PrintableName(std::string_view name) {
  // Doubling keeps names apart: an escape byte shows as \x1B, while a name spelled with those four
  // characters shows as \\x1B.
  return Showable(name, [](char) { return false; }, true);
}

std::string TerminalText(std::string_view text, bool keepLineFeeds) {
  return Showable(text, [keepLineFeeds](char c) { return keepLineFeeds && c == '\n'; }, false);
}

std::string TerminalCsv(std::string_view csv, char delimiter) {
  std::string shown;
  shown.reserve(csv.size());
  bool quoted = false;
  size_t from = 0;
  // Runs of field text are escaped; quotes, delimiters and record ends
  // outside quotes are the CSV's own and pass.
  auto flush = [&](size_t to) {
    // Writes the run from from up to, but not including, to. The cuts fall at quotes, delimiters
    // and record ends.
    shown += TerminalText(csv.substr(from, to - from), false);
    from = to;
  };
  for (size_t at = 0; at < csv.size(); ++at) {
    const char c = csv[at];
    // Inside quotes a CR LF belongs to the field and is escaped as \x0D\x0A; outside, a lone CR or
    // LF is escaped too.
    const bool recordEnd = !quoted && c == '\r' && at + 1 < csv.size() && csv[at + 1] == '\n';
    if (c == '"' || (!quoted && c == delimiter) || recordEnd) {
      flush(at);
      shown += recordEnd ? "\r\n" : std::string(1, c);
      // A doubled quote within a field toggles twice and so leaves the state as it was.
      if (c == '"') quoted = !quoted;
      at += recordEnd ? 1 : 0;
      from = at + 1;
    }
  }
  flush(csv.size());
  return shown;
}

std::string NameForData(std::string_view name, TTextEncoding encoding) {
  if (base::IsValidUtf8(name)) {
    if (encoding == TTextEncoding::Utf8) return std::string(name);
    const std::string ansi = base::Ansi(name);
    // The way there and back must give the same name; otherwise a character was lost in ANSI and
    // the URI is used.
    if (base::AnsiToUtf8(ansi) == name) return ansi;
  }
  std::error_code error;
  std::filesystem::path path{std::string(name)};
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  const std::string bytes = error ? std::string(name) : absolute.string();
  std::string uri = "file://";
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // The percent sign is escaped so that decoding is unambiguous: "50%.csv" ends as "50%25.csv".
    // An unescaped # or ? would end the path part of the URI.
    const bool plain = byte > 0x20 && byte < 0x7F && c != '%' && c != '"' && c != '#' && c != '?';
    if (plain) {
      uri += c;
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
      uri += escaped;
    }
  }
  return uri;
}

}  // namespace zbtool
