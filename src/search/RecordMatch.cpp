#include "search/RecordMatch.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr size_t MaxFieldLength = 80;

char Folded(char c) { return static_cast<unsigned char>(c - 'A') < 26 ? static_cast<char>(c + 32) : c; }

bool SameFolded(const char* text, std::string_view folded) {
  for (size_t n = 0; n < folded.size(); ++n)
    if (Folded(text[n]) != folded[n]) return false;
  return true;
}

bool SameAt(const char* text, const TSearchQuery& query) {
  const std::string_view expression = query.Expression;
  return query.MatchCase ? std::memcmp(text, expression.data(), expression.size()) == 0
                         : SameFolded(text, expression);
}

// The first occurrence of the expression, folded when case is ignored, in
// the text up to its first NUL. A place is a candidate when the expression's
// first and last characters stand there, compared with bit 5 set when case
// is ignored, which pairs every capital with its small letter (and a few
// other bytes with each other, which the full comparison then tells apart).
// Blocks of a fixed number of places let the compiler test them together,
// for candidates and for the NUL at once, so a field is read in one pass
// without measuring it first; a partial last block is done by testing the
// final full block again. Candidates are compared in full in order, so the
// first that holds is the first occurrence; none can hold across the NUL.
constexpr size_t PlaceBlock = 16;

size_t FindExpression(const TSearchQuery& query, std::string_view text) {
  const std::string_view expression = query.Expression;
  if (expression.empty()) return 0;
  if (text.size() < expression.size()) return std::string_view::npos;
  const size_t places = text.size() - expression.size() + 1;
  const size_t lastOffset = expression.size() - 1;
  const char bit = query.MatchCase ? 0 : 0x20;
  const char first = static_cast<char>(expression.front() | bit);
  const char last = static_cast<char>(expression.back() | bit);
  const char* begin = text.data();
  if (places < PlaceBlock) {
    for (size_t p = 0; p < places && begin[p] != 0; ++p)
      if ((begin[p] | bit) == first && (begin[p + lastOffset] | bit) == last && SameAt(begin + p, query)) return p;
    return std::string_view::npos;
  }
  for (size_t next = 0; next < places; next += PlaceBlock) {
    const size_t block = next + PlaceBlock <= places ? next : places - PlaceBlock;
    const char* at = begin + block;
    unsigned char mark[PlaceBlock];  // bit 0: candidate, bit 1: NUL
    for (size_t b = 0; b < PlaceBlock; ++b)
      mark[b] = static_cast<unsigned char>((((at[b] | bit) == first) & ((at[b + lastOffset] | bit) == last)) |
                                           ((at[b] == 0) << 1));
    uint64_t any[2];
    std::memcpy(any, mark, sizeof any);
    if ((any[0] | any[1]) == 0) continue;
    for (size_t b = 0; b < PlaceBlock; ++b) {
      if (mark[b] & 2) return std::string_view::npos;
      if (mark[b] && SameAt(at + b, query)) return block + b;
    }
  }
  return std::string_view::npos;
}

bool IsDelimiter(char c) { return WordDelimiters.find(c) != std::string_view::npos; }

}  // namespace

TSearchQuery TSearchQuery::From(const TSearchSettings& settings) {
  TSearchQuery query;
  query.Expression = std::string(settings.Expression());
  query.MatchCase = settings.MatchCase != 0;
  query.WholeWords = settings.WholeWords != 0;
  if (!query.MatchCase)
    for (char& c : query.Expression) c = Folded(c);
  for (int k = 1; k <= 6; ++k)
    if (settings.Fields[k - 1] == 1) query.Fields[query.FieldCount++] = static_cast<uint8_t>(k);
  return query;
}

TFieldVerdict MatchField(const TSearchQuery& query, std::string_view field) {
  if (field.size() > MaxFieldLength) field = field.substr(0, MaxFieldLength);
  const size_t at = FindExpression(query, field);
  if (at == std::string_view::npos) return TFieldVerdict::Absent;
  if (!query.WholeWords) return TFieldVerdict::Match;
  // Folding changes no delimiter, so the field's own bytes decide.
  const size_t behind = at + query.Expression.size();
  const bool startsWord = at == 0 || IsDelimiter(field[at - 1]);
  const bool endsWord = behind == field.size() || IsDelimiter(field[behind]);
  return startsWord && endsWord ? TFieldVerdict::Match : TFieldVerdict::NoMatch;
}

bool MatchesArticle(const TSearchQuery& query, const TArticle& record) {
  return MatchesFields(query, [&record](int k) { return record.FieldSlotText(k); });
}
