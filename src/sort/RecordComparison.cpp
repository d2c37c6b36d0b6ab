/*
 * Orders records by a key joined from their chosen fields. CompareKeys compares two such keys
 * directly, while OrderingKey turns one into bytes that sort the same way, so both must treat case
 * and collation alike.
 */
#include "sort/RecordComparison.h"

#include "collate/Collate.h"
#include "store/Article.h"

namespace sort {

namespace {

// The cast makes codes below 'a' wrap to large values, so one test covers both ends: 'd' gives 3
// and becomes 'D', 'A' gives 224 and stays.
unsigned char FoldSmall(unsigned char c) { return static_cast<unsigned char>(c - 'a') < 26 ? c - 32 : c; }

// Byte codes compared as NUL-terminated texts: the first difference decides,
// and the end of the shorter key counts as code 0.
int CompareCodes(std::string_view a, std::string_view b, bool fold) {
  for (size_t n = 0;; ++n) {
    unsigned char x = n < a.size() ? static_cast<unsigned char>(a[n]) : 0;
    unsigned char y = n < b.size() ? static_cast<unsigned char>(b[n]) : 0;
    if (fold) {
      x = FoldSmall(x);
      y = FoldSmall(y);
    }
    // Equal codes of 0 mean both keys have ended, giving 0; "ab" against "abc" gives 0 - 99, so
    // the shorter sorts first.
    if (x != y || x == 0) return x - y;
  }
}

}  // namespace

std::string SortKey(const TArticle& record, const TSortSettings& settings) {
  std::string key;
  key.reserve(MaxSortKeyLength);
  for (uint8_t field : settings.Keys) {
    if (field < 1 || field > 6) continue;
    const std::string_view text = record.Field(field);
    // The key never exceeds the maximum, so the subtraction cannot wrap: after 200 characters, a
    // field of 100 adds only 55.
    key.append(text.substr(0, MaxSortKeyLength - key.size()));
  }
  return key;
}

int CompareKeys(std::string_view a, std::string_view b, const TSortSettings& settings) {
  const bool matchCase = settings.MatchCase != 0;
  if (settings.Lexicographic != 0) return matchCase ? collate::lstrcmp(a, b) : collate::lstrcmpi(a, b);
  return CompareCodes(a, b, !matchCase);
}

int CompareRecords(const TArticle& a, const TArticle& b, const TSortSettings& settings) {
  return CompareKeys(SortKey(a, settings), SortKey(b, settings), settings);
}

std::string OrderingKey(std::string sortKey, const TSortSettings& settings) {
  const bool matchCase = settings.MatchCase != 0;
  if (settings.Lexicographic != 0) return collate::CollationKey(sortKey, matchCase);
  // Folds the same 26 letters as FoldSmall; a difference between the two would break the agreement
  // with CompareKeys.
  if (!matchCase)
    for (char& c : sortKey) c = static_cast<char>(c - (static_cast<unsigned char>(c - 'a') < 26 ? 32 : 0));
  return sortKey;
}

}  // namespace sort
