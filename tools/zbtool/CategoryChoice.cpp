/*
 * Maps what the user typed to a category number and checks a file name against the extension of a
 * category. Both compare lower-case copies, and category names pass through AnsiToUtf8 first to
 * match the encoding of the arguments.
 */
#include "zbtool/CategoryChoice.h"

#include <cctype>
#include <string_view>

#include "platform/Charset.h"
#include "store/Categories.h"

namespace {

// ASCII letters folded, which is all the category names hold.
std::string Folded(std::string_view text) {
  std::string folded(text);
  // The cast is needed because tolower is undefined for negative values, which UTF-8 bytes in a
  // plain char can be.
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

std::string CategoryText(int category) {
  return std::to_string(category) + " (" + AnsiToUtf8(PublicationName(category)) + ")";
}

}  // namespace

int CategoryOfArgument(const std::string& text) {
  if (text.size() == 1 && text[0] >= '1' && text[0] <= '6') return text[0] - '0';
  for (int k = 1; k <= CategoryCount; ++k)
    if (Folded(text) == Folded(CategoryCode(k)) || Folded(text) == Folded(AnsiToUtf8(PublicationName(k)))) return k;
  return 0;
}

std::string ExtensionWarning(const std::string& target, int category) {
  const std::string wanted = std::string(".zb") + CategoryLetter(category);
  const size_t slash = target.find_last_of('/');
  const std::string name = Folded(slash == std::string::npos ? target : target.substr(slash + 1));
  // A bare ".zbz" has nothing before the extension and is warned about too. With .zbz wanted,
  // "a.zbi" gets the warning that names its extension, "a.txt" the general one.
  if (name.size() > 4 && name.ends_with(wanted)) return {};
  const std::string warning = "Warnung: zur Kategorie " + CategoryText(category) + " gehört die Endung " + wanted;
  if (name.size() > 4 && name.substr(name.size() - 4, 3) == ".zb")
    return warning + ", nicht " + name.substr(name.size() - 4) +
           "; beim Laden nur dieser Kategorie bietet das Programm die Datei nicht an";
  return warning + "; die Ladedialoge des Programms bieten nur Dateien *.zb* an";
}
