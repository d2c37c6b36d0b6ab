/*
 * Turns the user's word for a category into its number and compares a target's extension with that
 * category. Both work on folded text, so letter case does not count, but an umlaut has to be typed
 * in the case the name has.
 */
#include "zbtool/CategoryChoice.h"

#include <string_view>

#include "base/Charset.h"
#include "store/Categories.h"
#include "zbtool/AsciiFold.h"

namespace zbtool {

namespace {

std::string CategoryText(int category) {
  return std::to_string(category) + " (" + base::AnsiToUtf8(store::PublicationName(category)) + ")";
}

}  // namespace

int CategoryOfArgument(const std::string& text) {
  if (text.size() == 1 && text[0] >= '1' && text[0] <= '6') return text[0] - '0';
  const std::string folded = AsciiFolded(text);
  for (int k = 1; k <= CategoryCount; ++k)
    if (folded == AsciiFolded(store::CategoryCode(k)) ||
        folded == AsciiFolded(base::AnsiToUtf8(store::PublicationName(k))))
      return k;
  return 0;
}

std::string ExtensionWarning(const std::string& target, int category) {
  const std::string wanted = std::string(".zb") + store::CategoryLetter(category);
  const size_t slash = target.find_last_of('/');
  const std::string name = AsciiFolded(slash == std::string::npos ? target : target.substr(slash + 1));
  // More than four characters means something stands before the extension: A.ZBZ folds to a.zbz
  // and can fit, a file named just .zbz cannot.
  if (name.size() > 4 && name.ends_with(wanted)) return {};
  const std::string warning = "Warnung: zur Kategorie " + CategoryText(category) + " gehört die Endung " + wanted;
  // Another category's extension is still a collection file to the program, so this warning is
  // narrower than the one below.
  if (name.size() > 4 && name.substr(name.size() - 4, 3) == ".zb")
    return warning + ", nicht " + name.substr(name.size() - 4) +
           "; beim Laden nur dieser Kategorie bietet das Programm die Datei nicht an";
  return warning + "; die Ladedialoge des Programms bieten nur Dateien *.zb* an";
}

}  // namespace zbtool
