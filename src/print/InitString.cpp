/*
 * Reads the typed text once from left to right and collects the bytes, dropping those beyond
 * MaxInitBytes.
 */
#include "print/InitString.h"

namespace print {

namespace {

char FoldToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Matches inside longer words too: DESC holds an escape after its D.
bool IsEscapeWord(std::string_view text, size_t i) {
  return i + 3 <= text.size() && FoldToUpper(text[i]) == 'E' && FoldToUpper(text[i + 1]) == 'S' &&
         FoldToUpper(text[i + 2]) == 'C';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void Append(std::string& out, std::string_view bytes) {
  if (out.size() >= MaxInitBytes) return;
  out.append(bytes.substr(0, MaxInitBytes - out.size()));
}

}  // namespace

// For example, ESC'E'#300 gives the bytes 27, 69 and 44, as 300 modulo 256 is 44.
std::string ConvertInitString(std::string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (IsEscapeWord(text, i)) {
      Append(out, "\x1B");
      i += 3;
      continue;
    }
    const char c = text[i++];
    if (c == '#') {
      int value = 0;
      int digits = 0;
      // A fourth digit is not part of the number: #0651 gives 65, and the 1 is skipped.
      while (digits < 3 && i < text.size() && IsDigit(text[i])) {
        value = value * 10 + (text[i++] - '0');
        ++digits;
      }
      // A lone # stands for itself, so a typo shows up on paper.
      const char byte = digits > 0 ? static_cast<char>(value % 256) : '#';
      // The length is given, so #0 adds a real zero byte.
      Append(out, std::string_view(&byte, 1));
    } else if (c == '\'' || c == '"') {
      const size_t close = text.find(c, i);
      if (close != std::string_view::npos) {
        Append(out, text.substr(i, close - i));
        i = close + 1;
      }
    }
  }
  return out;
}

}  // namespace print
