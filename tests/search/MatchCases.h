#pragma once
// The cases of the matching rule: expression and field in UTF-8, the two
// options, and the verdict. zbtool's search is held to the same table.

#include "search/RecordMatch.h"

struct TMatchCase {
  const char* expression;
  const char* field;
  bool matchCase;
  bool wholeWords;
  TFieldVerdict verdict;
};

inline constexpr TMatchCase MatchCases[] = {
    {"art", "Kunst-Art", true, true, TFieldVerdict::Absent},
    {"art", "Kunst-Art", false, true, TFieldVerdict::Match},
    {"Art", "Kunst-Art", true, true, TFieldVerdict::Match},
    {"Kunst", "Kunst", false, true, TFieldVerdict::Match},
    {"art", "Karte art", false, true, TFieldVerdict::NoMatch},  // only the first occurrence counts
    {"art", "Karte art", false, false, TFieldVerdict::Match},
    {"art", "Artig", false, true, TFieldVerdict::NoMatch},
    {"art", "«Art»", false, true, TFieldVerdict::Match},
    {"art", "x_art'", false, true, TFieldVerdict::Match},
    {"art", "Bart", false, true, TFieldVerdict::NoMatch},
    {"ärzte", "ÄRZTE", false, false, TFieldVerdict::Absent},  // umlauts are not folded
    {"Arzt", "arzt", false, false, TFieldVerdict::Match},
    {"ARZT", "Der Arzt", false, true, TFieldVerdict::Match},
    {"Arzt", "arzt", true, false, TFieldVerdict::Absent},
    {" ", "a b", false, false, TFieldVerdict::Match},  // a blank is text
    {"a", "", false, false, TFieldVerdict::Absent},
    {"langer Ausdruck", "lang", false, false, TFieldVerdict::Absent},
};
