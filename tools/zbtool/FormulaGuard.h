#pragma once
// Spreadsheets take a cell that begins with = + - or @ (and, after a tab or
// CR, the same) as a formula and run it on opening. A leading apostrophe is
// the mark every spreadsheet honours for "this cell is text"; the export puts
// it before such a text and the import takes exactly that one off again, so
// a text goes through CSV byte for byte unchanged.
//
// The texts that get the mark are those that begin with any number of
// apostrophes followed by one of = + - @ tab CR: with the apostrophes in the
// rule, a text that begins with "'=" itself keeps its apostrophe on the way
// back.

#include <string>
#include <string_view>

namespace zbtool {

// Whether text gets the mark in a CSV cell.
bool NeedsFormulaGuard(std::string_view text);
// The text of a CSV cell: an apostrophe before text when it needs one.
std::string GuardFormula(std::string_view text);
// The text that GuardFormula made cell from: the one apostrophe taken off
// where GuardFormula put it, every other cell as it stands.
std::string_view UnguardFormula(std::string_view cell);

}  // namespace zbtool
