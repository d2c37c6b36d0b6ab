/*
 * Serves the manual's shared table to a screen reader, one line at a time; an index outside the
 * table gives an empty string.
 */
#include "manual/ManualView.h"

#include "manual/ManualText.h"

int TManualView::Lines() const { return static_cast<int>(manual::ManualLines().size()); }

std::string TManualView::Line(int line) const {
  const auto lines = manual::ManualLines();
  if (line < 0 || line >= static_cast<int>(lines.size())) return {};
  std::string_view text = lines[static_cast<size_t>(line)];
  // A line of blanks only gives npos and so an empty string.
  const size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}
