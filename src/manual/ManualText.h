#pragma once
// The built-in manual: a fixed table of lines, shown by the manual window and
// printed from it.

#include <span>
#include <string_view>

constexpr int ManualLineWidth = 73;

namespace manual {

// Every line of the manual in order, in the ANSI character set, each exactly
// ManualLineWidth characters long (trailing blanks included). All blank lines
// view one shared text. Built on first use; valid for the whole run.
std::span<const std::string_view> ManualLines();

// The same lines as written in the source (UTF-8), for checking that the
// conversion to ANSI loses no character.
std::span<const char* const> ManualLinesUtf8();

}  // namespace manual
