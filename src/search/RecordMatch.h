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

// One search prepared from the settings: the expression folded once when case
// is ignored, and the chosen fields in ascending order.
struct TSearchQuery {
  std::string Expression;
  bool MatchCase = false;
  bool WholeWords = false;
  std::array<uint8_t, 6> Fields{};
  int FieldCount = 0;

  static TSearchQuery From(const TSearchSettings& settings);
};

enum class TFieldVerdict { Absent, Match, NoMatch };

// Absent when the field does not contain the expression; otherwise the first
// occurrence decides. Only A to Z are folded when case is ignored. The field's
// text ends at its first NUL, if any, so a record's whole slot may be given.
TFieldVerdict MatchField(const TSearchQuery& query, std::string_view field);

// The record matches when the first chosen field that contains the expression
// passes; later fields are not asked. fieldText(k) gives field k's text.
template <class FieldTextOf>
bool MatchesFields(const TSearchQuery& query, FieldTextOf&& fieldText) {
  for (int n = 0; n < query.FieldCount; ++n) {
    const TFieldVerdict verdict = MatchField(query, fieldText(query.Fields[n]));
    if (verdict != TFieldVerdict::Absent) return verdict == TFieldVerdict::Match;
  }
  return false;
}

// The rule applied to one record's six fields, wherever the record is held.
bool MatchesArticle(const TSearchQuery& query, const TArticle& record);
