#pragma once
// The DOS code pages that spreadsheets still write as "CSV (MS-DOS)": 850
// (Western Europe) and 437 (the original PC set).

#include <string>
#include <string_view>

namespace zbtool {

// The text of bytes in code page 850 or 437 as UTF-8. Bytes below 0x80 are
// ASCII in both.
std::string Cp850ToUtf8(std::string_view bytes);
std::string Cp437ToUtf8(std::string_view bytes);

}  // namespace zbtool
