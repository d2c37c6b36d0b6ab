#include "match/RecordMatch.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "match/CaseFold.h"

namespace {

constexpr size_t MaxFieldLength = 80;

bool SameFolded(const char* text, std::string_view folded) {
  for (size_t n = 0; n < folded.size(); ++n)
    if (match::FoldedCase(text[n]) != folded[n]) return false;
  return true;
}

bool SameAt(const char* text, const TSearchQuery& query) {
  const std::string_view expression = query.Expression;
  return query.MatchCase ? std::memcmp(text, expression.data(), expression.size()) == 0
                         : SameFolded(text, expression);
}

// The character and, when case is ignored, its capital (the same byte again
// when it has none).
std::array<char, 2> FormsOf(char c, bool matchCase) {
  return {c, matchCase ? c : static_cast<char>(match::CaseFold.Upper[static_cast<unsigned char>(c)])};
}

// Sixteen bytes side by side: a comparison gives -1 where it holds, 0 where
// not, for all of them at once.
using TBlock = char __attribute__((vector_size(16)));
constexpr size_t PlaceBlock = sizeof(TBlock);

TBlock LoadBlock(const char* at) {
  TBlock block;
  std::memcpy(&block, at, sizeof block);
  return block;
}

// Bit b set where byte b of the block is set.
unsigned BitsOf(TBlock block) {
#if defined(__SSE2__)
  return static_cast<unsigned>(_mm_movemask_epi8(reinterpret_cast<__m128i>(block)));
#else
  unsigned bits = 0;
  for (size_t b = 0; b < sizeof block; ++b) bits |= (block[b] ? 1u : 0u) << b;
  return bits;
#endif
}

// Whether the bytes a and z, the expression's length apart, may begin and end
// an occurrence; for one place or, as blocks, for sixteen side by side.
template <typename T>
T IsCandidate(const TSearchQuery& query, T a, T z) {
  const auto [firstSmall, firstCapital] = query.FirstForms;
  const auto [lastSmall, lastCapital] = query.LastForms;
  const T candidate = ((a == firstSmall) | (a == firstCapital)) & ((z == lastSmall) | (z == lastCapital));
  return candidate;
}

// The first occurrence of the expression at or behind from, folded when case
// is ignored, in the text up to its first NUL. A place is a candidate when
// one of the forms of the expression's first and last characters stands
// there. Blocks of places are tested together, for candidates and for the
// NUL at once, so a field is read in one pass without measuring it first; a
// partial last block is done by testing the final full block again.
// Candidates are compared in full in order, so the first that holds is the
// first occurrence; none can hold across the NUL.
size_t FindExpression(const TSearchQuery& query, std::string_view text, size_t from) {
  const std::string_view expression = query.Expression;
  if (expression.empty()) return from;
  if (text.size() < from + expression.size()) return std::string_view::npos;
  const size_t places = text.size() - from - expression.size() + 1;
  const size_t lastOffset = expression.size() - 1;
  const char* begin = text.data() + from;
  if (places < PlaceBlock) {
    for (size_t p = 0; p < places && begin[p] != 0; ++p)
      if (IsCandidate(query, begin[p], begin[p + lastOffset]) && SameAt(begin + p, query)) return from + p;
    return std::string_view::npos;
  }
  for (size_t next = 0; next < places; next += PlaceBlock) {
    const size_t block = next + PlaceBlock <= places ? next : places - PlaceBlock;
    const char* at = begin + block;
    const TBlock a = LoadBlock(at), z = LoadBlock(at + lastOffset);
    const TBlock candidates = IsCandidate(query, a, z);
    const unsigned nuls = BitsOf(a == 0);
    unsigned found = BitsOf(candidates);
    if ((found | nuls) == 0) continue;
    if (nuls != 0) found &= (1u << __builtin_ctz(nuls)) - 1;  // only places before the NUL
    for (; found != 0; found &= found - 1)
      if (const size_t b = static_cast<size_t>(__builtin_ctz(found)); SameAt(at + b, query)) return from + block + b;
    if (nuls != 0) return std::string_view::npos;
  }
  return std::string_view::npos;
}

// Whether a candidate place stands anywhere in bytes, NULs and old bytes
// behind them included: a quick answer for a whole record, since a record
// without one cannot hold the expression in any field.
bool AnyCandidate(const TSearchQuery& query, const char* bytes, size_t size) {
  const std::string_view expression = query.Expression;
  if (expression.empty()) return true;
  if (size < expression.size()) return false;
  const size_t places = size - expression.size() + 1;
  const size_t lastOffset = expression.size() - 1;
  if (places < PlaceBlock) {
    for (size_t p = 0; p < places; ++p)
      if (IsCandidate(query, bytes[p], bytes[p + lastOffset])) return true;
    return false;
  }
  for (size_t next = 0; next < places; next += PlaceBlock) {
    const char* at = bytes + (next + PlaceBlock <= places ? next : places - PlaceBlock);
    const TBlock a = LoadBlock(at), z = LoadBlock(at + lastOffset);
    if (BitsOf(IsCandidate(query, a, z)) != 0) return true;
  }
  return false;
}

constexpr std::array<bool, 256> MakeDelimiterTable() {
  std::array<bool, 256> table{};
  for (char c : WordDelimiters) table[static_cast<unsigned char>(c)] = true;
  return table;
}
constexpr std::array<bool, 256> IsDelimiter = MakeDelimiterTable();

// Folding changes no delimiter, so the field's own bytes decide.
bool IsWholeWord(std::string_view field, size_t at, size_t length) {
  const size_t behind = at + length;
  const bool startsWord = at == 0 || IsDelimiter[static_cast<unsigned char>(field[at - 1])];
  return startsWord && (behind == field.size() || IsDelimiter[static_cast<unsigned char>(field[behind])]);
}

}  // namespace

TSearchQuery TSearchQuery::From(const TSearchSettings& settings) {
  TSearchQuery query;
  query.Expression = std::string(settings.Expression());
  query.MatchCase = settings.MatchCase != 0;
  query.WholeWords = settings.WholeWords != 0;
  if (!query.MatchCase)
    for (char& c : query.Expression) c = match::FoldedCase(c);
  if (!query.Expression.empty()) {
    query.FirstForms = FormsOf(query.Expression.front(), query.MatchCase);
    query.LastForms = FormsOf(query.Expression.back(), query.MatchCase);
  }
  for (int k = 1; k <= 6; ++k)
    if (settings.Fields[k - 1] == 1) query.Fields[query.FieldCount++] = static_cast<uint8_t>(k);
  return query;
}

namespace match {

TFieldVerdict MatchField(const TSearchQuery& query, std::string_view field) {
  if (field.size() > MaxFieldLength) field = field.substr(0, MaxFieldLength);
  size_t at = FindExpression(query, field, 0);
  if (at == std::string_view::npos) return TFieldVerdict::Absent;
  if (!query.WholeWords) return TFieldVerdict::Match;
  // Occurrences may overlap ("aa" in "aaa"), so the next is looked for one
  // place on.
  for (; at != std::string_view::npos; at = FindExpression(query, field, at + 1))
    if (IsWholeWord(field, at, query.Expression.size())) return TFieldVerdict::Match;
  return TFieldVerdict::NoMatch;
}

bool MatchesArticle(const TSearchQuery& query, const TArticle& record) {
  if (!AnyCandidate(query, reinterpret_cast<const char*>(record.Bytes), TArticle::Size)) return false;
  return MatchesFields(query, [&record](int k) { return record.FieldSlotText(k); });
}

}  // namespace match
