#pragma once
// Letter case ignored where only ASCII matters: option values, extensions
// and the category names.

#include <string>
#include <string_view>

namespace zbtool {

// text with A..Z as a..z; every other byte as it is.
std::string AsciiFolded(std::string_view text);

}  // namespace zbtool
