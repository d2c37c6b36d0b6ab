#include "manual/ManualPager.h"

#include <algorithm>

TManualPager::TManualPager(int lineCount) : Lines(std::max(lineCount, 0)) {}

int TManualPager::HighestTop() const { return std::max(Lines - ManualPageLines, 0); }

bool TManualPager::BeginDrawing(bool force) {
  Top = std::clamp(Top, 0, HighestTop());
  return force || Top != LastDrawn;
}

int TManualPager::Percent() const {
  // A manual that fits on one page is read completely at once.
  if (HighestTop() == 0) return 100;
  return Top * 100 / HighestTop();
}

std::string TManualPager::Caption() const {
  return "ANLEITUNG  zu Zettlbox v1.3   -   ( " + std::to_string(Percent()) + " % )";
}
