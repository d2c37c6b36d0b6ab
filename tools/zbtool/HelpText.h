#pragma once

#include <string_view>

// What `zbtool --help` prints, in German like the program.
std::string_view HelpText();
