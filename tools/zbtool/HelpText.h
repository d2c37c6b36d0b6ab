#pragma once

#include <string_view>

namespace zbtool {

// What `zbtool --help` prints, in German like the program.
std::string_view HelpText();

}  // namespace zbtool
