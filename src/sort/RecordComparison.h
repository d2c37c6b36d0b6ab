#pragma once
// How two records compare under the sort settings: by their sort keys, in one
// of four forms chosen by Lexicographic and MatchCase.

#include <string>
#include <string_view>

#include "format/SortSettings.h"

struct TArticle;

constexpr size_t MaxSortKeyLength = 255;

namespace sort {

// The texts of the key fields joined without separator and cut at 255
// characters; keys that name no field add nothing.
std::string SortKey(const TArticle& record, const TSortSettings& settings);

// Negative, 0 or positive as key a sorts before, with or after key b; only the
// sign is meaningful.
int CompareKeys(std::string_view a, std::string_view b, const TSortSettings& settings);

int CompareRecords(const TArticle& a, const TArticle& b, const TSortSettings& settings);

// A byte string whose plain unsigned byte order gives the sign of CompareKeys
// for every pair of keys under the same settings; made once per record for a
// whole sort.
std::string OrderingKey(std::string sortKey, const TSortSettings& settings);

}  // namespace sort
