/*
 * Lowers text byte by byte, through unsigned char because tolower must not get negative values.
 */
#include "zbtool/AsciiFold.h"

#include <cctype>

namespace zbtool {

std::string AsciiFolded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

}  // namespace zbtool
