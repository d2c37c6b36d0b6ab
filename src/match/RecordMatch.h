#pragma once
// The matching rule of the search: does a record contain the expression in
// one of the chosen fields?

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "format/SearchSettings.h"
#include "store/Article.h"

// Blank . , ; : - + * / | \ _ = ! ? & " ( ) [ ] { } < > « » ^ ~ ' and NUL, so
// that the end of a field's text bounds a word.
inline constexpr std::string_view WordDelimiters{" .,;:-+*/|\\_=!?&\"()[]{}<>\xAB\xBB^~'\0", 31};

// One search prepared from the settings: the expression folded to small
// letters once when case is ignored, and the chosen fields in ascending order.
struct TSearchQuery {
  std::string Expression;
  bool MatchCase = false;
  bool WholeWords = false;
  std::array<uint8_t, 6> Fields{};
  int FieldCount = 0;
  // The bytes that stand for the expression's first and last characters in
  // a text: the character and, when case is ignored, its capital.
  std::array<char, 2> FirstForms{}, LastForms{};

  static TSearchQuery From(const TSearchSettings& settings);
};

enum class [[nodiscard]] TFieldVerdict { Absent, Match, NoMatch };

namespace match {

// Absent when the field does not contain the expression; Match when an
// occurrence counts (with WholeWords, any occurrence that is a whole word);
// NoMatch when it is there but never as a whole word. When case is ignored,
// every capital of code page 1252 equals its small letter (match/CaseFold.h).
// The field's text ends at its first NUL, if any, so a record's whole slot
// may be given.
TFieldVerdict MatchField(const TSearchQuery& query, std::string_view field);

// The record matches when any chosen field matches; the fields are asked in
// ascending order until one does. fieldText(k) gives field k's text.
template <class FieldTextOf>
bool MatchesFields(const TSearchQuery& query, FieldTextOf&& fieldText) {
  for (int n = 0; n < query.FieldCount; ++n)
    if (MatchField(query, fieldText(query.Fields[n])) == TFieldVerdict::Match) return true;
  return false;
}

// The rule applied to one record's six fields, wherever the record is held.
bool MatchesArticle(const TSearchQuery& query, const TArticle& record);

}  // namespace match
