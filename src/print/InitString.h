#pragma once
// The printer init string: the text typed into the print dialog, and the bytes
// it stands for, which go to the printer before anything else.

#include <string>
#include <string_view>

// The bytes may hold any value, 0 included; the string carries the length.
constexpr size_t MaxInitBytes = 255;

namespace print {

// Turns the typed text into its bytes. Three token forms count: the word ESC
// in any letter case (byte 27), # with up to three digits (that number modulo
// 256; a # without a digit is the # itself), and text between two apostrophes
// or two quotation marks (copied unchanged). Everything else is skipped, and
// an unterminated quote is skipped alone. Never fails.
std::string ConvertInitString(std::string_view text);

}  // namespace print
