#include "search/RecordMatch.h"

#include <cstring>

namespace {

constexpr size_t MaxFieldLength = 80;

char Folded(char c) { return static_cast<unsigned char>(c - 'A') < 26 ? static_cast<char>(c + 32) : c; }

// Whether the first two characters of the expression may stand side by side
// somewhere in the text. Bytes are compared with bit 5 set, which pairs every
// capital with its small letter (and a few other bytes with each other), so
// the test lets through every real occurrence in either case rule and rejects
// most fields at once. Blocks of a fixed length let the compiler test many
// places together; a partial last block is done by testing the final full
// block again.
constexpr size_t PairBlock = 16;

bool MayHold(std::string_view text, std::string_view expression) {
  if (expression.size() < 2 || text.size() < PairBlock + 1) return true;
  const char first = static_cast<char>(expression[0] | 0x20);
  const char second = static_cast<char>(expression[1] | 0x20);
  unsigned char seen[PairBlock] = {};
  const size_t last = text.size() - PairBlock - 1;
  for (size_t n = 0;; n += PairBlock) {
    const char* in = text.data() + (n < last ? n : last);
    for (size_t b = 0; b < PairBlock; ++b)
      seen[b] |= static_cast<unsigned char>(((in[b] | 0x20) == first) & ((in[b + 1] | 0x20) == second));
    if (n >= last) break;
  }
  unsigned char any = 0;
  for (unsigned char mark : seen) any |= mark;
  return any != 0;
}

bool SameFolded(const char* text, std::string_view folded) {
  for (size_t n = 0; n < folded.size(); ++n)
    if (Folded(text[n]) != folded[n]) return false;
  return true;
}

// The first occurrence of the folded expression in the text as if the text
// were folded too, without folding it: the candidates are the places of the
// first character in either case.
size_t FindFolded(std::string_view text, std::string_view folded) {
  const char small = folded[0];
  const char capital = static_cast<unsigned char>(small - 'a') < 26 ? static_cast<char>(small - 32) : small;
  for (size_t from = 0; from + folded.size() <= text.size();) {
    const char* begin = text.data() + from;
    const size_t span = text.size() - folded.size() + 1 - from;
    const char* hit = static_cast<const char*>(std::memchr(begin, small, span));
    if (capital != small) {
      const char* other = static_cast<const char*>(std::memchr(begin, capital, hit ? hit - begin : span));
      if (other) hit = other;
    }
    if (!hit) return std::string_view::npos;
    if (SameFolded(hit + 1, folded.substr(1))) return hit - text.data();
    from = hit - text.data() + 1;
  }
  return std::string_view::npos;
}

size_t FindExpression(const TSearchQuery& query, std::string_view text) {
  const std::string_view expression = query.Expression;
  if (expression.empty()) return 0;
  if (!MayHold(text, expression)) return std::string_view::npos;
  return query.MatchCase ? text.find(expression) : FindFolded(text, expression);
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
  return MatchesFields(query, [&record](int k) { return record.Field(k); });
}
