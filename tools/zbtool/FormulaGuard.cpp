/*
 * Looks at the first character behind any leading apostrophes to decide whether a text needs the
 * mark; adding and removing both ask that one test, which keeps each the inverse of the other.
 */
#include "zbtool/FormulaGuard.h"

namespace zbtool {

namespace {

constexpr char Guard = '\'';
constexpr std::string_view FormulaStarts = "=+-@\t\r";

}  // namespace

bool NeedsFormulaGuard(std::string_view text) {
  // A text that is empty or holds nothing but apostrophes gives npos here and needs no mark.
  const size_t first = text.find_first_not_of(Guard);
  return first != std::string_view::npos && FormulaStarts.find(text[first]) != std::string_view::npos;
}

std::string GuardFormula(std::string_view text) {
  if (!NeedsFormulaGuard(text)) return std::string(text);
  return Guard + std::string(text);
}

std::string_view UnguardFormula(std::string_view cell) {
  // The test is put to the rest behind the apostrophe: '=1 gives =1, ''=1 gives '=1, and 'abc
  // stays whole. The result is a view into the caller's text, not a copy.
  if (cell.starts_with(Guard) && NeedsFormulaGuard(cell.substr(1))) return cell.substr(1);
  return cell;
}

}  // namespace zbtool
