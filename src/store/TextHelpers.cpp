#include "store/TextHelpers.h"

#include <algorithm>
#include <limits>

namespace store {

namespace {

int ClampCount(int n) { return std::clamp(n, 0, 255); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The integer part of a valid number's magnitude, as the two forms callers
// need: saturated, and exactly modulo 65536 (which also gives modulo 256).
struct TMagnitude {
  uint32_t Saturated = 0;
  uint16_t Modulo = 0;

  void AppendDigit(int d) {
    Modulo = static_cast<uint16_t>((Modulo * 10u + static_cast<unsigned>(d)) & 0xFFFFu);
    constexpr uint32_t max = std::numeric_limits<uint32_t>::max();
    if (Saturated > (max - static_cast<uint32_t>(d)) / 10u) Saturated = max;
    else Saturated = Saturated * 10u + static_cast<uint32_t>(d);
  }
};

// Parses the whole text; nothing when it is not a number.
bool ParseMagnitude(std::string_view text, TMagnitude& out) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;

  const size_t intStart = i;
  while (i < n && IsDigit(text[i])) ++i;
  const std::string_view intDigits = text.substr(intStart, i - intStart);
  std::string_view fracDigits;
  if (i < n && text[i] == '.') {
    const size_t fracStart = ++i;
    while (i < n && IsDigit(text[i])) ++i;
    fracDigits = text.substr(fracStart, i - fracStart);
  }
  if (intDigits.empty() && fracDigits.empty()) return false;

  // The exponent saturates far beyond the longest possible mantissa, so that
  // no value of it can overflow the shift below.
  constexpr long exponentLimit = 1'000'000;
  long exponent = 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const size_t expStart = i;
    while (i < n && IsDigit(text[i])) {
      exponent = std::min(exponentLimit, exponent * 10 + (text[i] - '0'));
      ++i;
    }
    if (i == expStart) return false;
    if (negative) exponent = -exponent;
  }
  if (i != n) return false;

  // The point moves by the exponent; the digits before it form the integer part.
  const long mantissaLength = static_cast<long>(intDigits.size() + fracDigits.size());
  const long integerLength = static_cast<long>(intDigits.size()) + exponent;
  TMagnitude magnitude;
  for (long d = 0; d < std::min(integerLength, mantissaLength); ++d) {
    const size_t index = static_cast<size_t>(d);
    const char c = index < intDigits.size() ? intDigits[index] : fracDigits[index - intDigits.size()];
    magnitude.AppendDigit(c - '0');
  }
  // Trailing zeros: 10^16 is a multiple of 65536 and 10^10 exceeds UINT32_MAX,
  // so after 16 of them neither form changes any more.
  for (long z = 0; z < std::min(integerLength - mantissaLength, 16L); ++z) magnitude.AppendDigit(0);
  out = magnitude;
  return true;
}

}  // namespace

std::string NumText(uint16_t n) { return std::to_string(n); }

std::string NumCString(uint16_t n) { return NumText(n); }

std::string Blanks(int n) { return std::string(static_cast<size_t>(ClampCount(n)), ' '); }

std::string CharRun(int n, char ch) { return std::string(static_cast<size_t>(ClampCount(n)), ch); }

std::string UpperText(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return result;
}

std::string ToCString(std::string_view text) { return std::string(text); }

uint32_t ReadDialogNumber(std::string_view text) {
  TMagnitude magnitude;
  return ParseMagnitude(text, magnitude) ? magnitude.Saturated : 0;
}

uint16_t ReadDialogWord(std::string_view text) {
  TMagnitude magnitude;
  return ParseMagnitude(text, magnitude) ? magnitude.Modulo : 0;
}

uint8_t ReadDialogByte(std::string_view text) { return static_cast<uint8_t>(ReadDialogWord(text) & 0xFF); }

}  // namespace store
