#pragma once
// Small text helpers shared by every part of the program. Texts are ANSI byte
// strings; the program builds none longer than 255 characters.

#include <cstdint>
#include <string>
#include <string_view>

namespace store {

// Decimal digits of n: no sign, no blanks, no leading zeros ("0" for 0).
std::string NumText(uint16_t n);
// The same digits; a std::string is already NUL-terminated.
std::string NumCString(uint16_t n);

// n spaces, or n copies of ch; n is taken as 0..255.
std::string Blanks(int n);
std::string CharRun(int n, char ch);

// a..z become A..Z; every other byte, umlauts included, stays.
std::string UpperText(std::string_view text);
std::string ToCString(std::string_view text);

// The one reading rule for numbers typed into dialogs: leading blanks (space,
// tab), then a decimal number with optional sign, digits, optional point and
// fraction and optional exponent, and nothing behind it. Of a valid number the
// magnitude is taken and the fraction cut off. Anything else reads as 0.
//
// ReadDialogNumber gives that magnitude, saturated at UINT32_MAX, for callers
// that clamp (a range above 500 is 500 however large it was). The reductions
// are exact modulo 65536 and 256 of the true magnitude, however large.
uint32_t ReadDialogNumber(std::string_view text);
uint16_t ReadDialogWord(std::string_view text);
uint8_t ReadDialogByte(std::string_view text);

// The text read by the same rule as a 16-bit number.
inline uint16_t CStringToNum(std::string_view text) { return ReadDialogWord(text); }

}  // namespace store
