#pragma once
// Texts between the UTF-8 of scripts and spreadsheets and the code page 1252
// of collection files.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct TFieldConversion {
  std::optional<std::string> Ansi;  // set when the text fits
  std::string Problem;              // otherwise why not, in German
  bool InvalidUtf8 = false;         // the problem is a malformed byte sequence
};

namespace zbtool {

// The ANSI text of a UTF-8 field with room for capacity characters, composed
// as NFC composes it (see Composition.h), so that a decomposed "ö" fits as
// the one character it is. Refused:
// invalid UTF-8, a NUL (it would end the field early), a character that code
// page 1252 lacks, and text longer than the capacity.
TFieldConversion ToAnsiField(std::string_view utf8, size_t capacity);

}  // namespace zbtool
