#pragma once
// The category of a new collection as the user names it, and whether the
// file name fits it.

#include <string>

namespace zbtool {

// 1..6, a category code or the name the program shows ("Zeitungen"), in any
// letter case; 0 for anything else.
int CategoryOfArgument(const std::string& text);

// A warning, in German, when the extension of target is not the one that the
// program's load dialogs offer for the category; empty when it is.
std::string ExtensionWarning(const std::string& target, int category);

}  // namespace zbtool
