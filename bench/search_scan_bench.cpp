// The scan of a search over a full collection, for a set of queries found
// nowhere, against the best of three plain substring searches over the same
// field texts: std::string_view::find, memmem and Boyer-Moore-Horspool. With
// case ignored they do the search's work too: every letter of code page 1252
// equals its partner of the other case (match/CaseFold.h), so find and
// memmem look through a folded copy of each field and Horspool compares
// folded bytes.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "base/Charset.h"
#include "match/CaseFold.h"
#include "search/SearchScan.h"
#include "store/Bytes.h"
#include "store/RecordStore.h"

namespace {

// 500 records whose six fields are filled with words up to their capacity.
void FillStore(TRecordStore& store) {
  const char* words[] = {"Zeitung", "Bericht", "Politik", "Wirtschaft", "Kultur", "Sport", "Computer",
                         "Messe",   "Interview", "Leitartikel", "Reportage", "Meinung", "Technik", "Börse"};
  std::mt19937 random(42);
  for (uint16_t i = 1; i <= MaxRecords; ++i) {
    TArticle* record = store.AllocateRecordAt(i);
    for (int k = 1; k <= FieldCount; ++k) {
      std::string text;
      while (text.size() < FieldCapacity[k - 1]) text += base::Ansi(words[random() % 14]) + ' ';
      record->SetField(k, text);
    }
  }
  store.ResizeFullSet(MaxRecords);
  store.MoveTo(FullSet, 1);
}

// Queries that no record holds. The first letters of most of them begin
// words of the texts, so that no quick look at a field can pass it over.
const char* const Queries[] = {"Feuilleton", "Zeitungx",   "Wirtschaftspolitik", "Sportteil", "Messestand",
                               "Interviews", "Bex",        "Leitartikels",       "Börsenkurs", "Kulturell"};
constexpr int QueryCount = static_cast<int>(std::size(Queries));

TSearchQuery Query(int query, bool matchCase) {
  TSearchSettings settings;
  store::SetSlotText(settings.Text, TSearchSettings::TextSize, base::Ansi(Queries[query]));
  settings.MatchCase = matchCase;
  return TSearchQuery::From(settings);
}

void BM_SearchScan(benchmark::State& state) {
  TRecordStore store;
  FillStore(store);
  const TSearchQuery query = Query(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    const TScanOutcome outcome = search::ScanCurrentSet(store, query, 1, 0);
    if (outcome.Found != 0) state.SkipWithError("the query was found");
    benchmark::DoNotOptimize(outcome);
  }
  state.SetLabel(Queries[state.range(0)]);
}
BENCHMARK(BM_SearchScan)->ArgNames({"Query", "MatchCase"})->ArgsProduct({benchmark::CreateDenseRange(0, QueryCount - 1, 1), {0, 1}});

// ---- the yardsticks ----

enum TMethod { Find, Memmem, Horspool };

// The field folded into scratch when case is ignored, else the field itself.
std::string_view Prepared(std::string_view field, bool matchCase, std::string& scratch) {
  if (matchCase) return field;
  scratch.resize(field.size());
  for (size_t i = 0; i < field.size(); ++i) scratch[i] = match::FoldedCase(field[i]);
  return scratch;
}

// Horspool's search for a pattern already folded when case is ignored; the
// shift table holds both cases of each letter.
class THorspool {
 public:
  THorspool(std::string_view pattern, bool matchCase) : Pattern(pattern), MatchCase(matchCase) {
    Shift.fill(pattern.size());
    for (size_t i = 0; i + 1 < pattern.size(); ++i) {
      const auto c = static_cast<unsigned char>(pattern[i]);
      Shift[c] = pattern.size() - 1 - i;
      if (!matchCase) Shift[match::CaseFold.Upper[c]] = pattern.size() - 1 - i;
    }
  }
  bool In(std::string_view text) const {
    const size_t m = Pattern.size();
    for (size_t at = 0; at + m <= text.size(); at += Shift[static_cast<unsigned char>(text[at + m - 1])]) {
      size_t j = m;
      while (j > 0 && Byte(text[at + j - 1]) == Pattern[j - 1]) --j;
      if (j == 0) return true;
    }
    return false;
  }

 private:
  char Byte(char c) const { return MatchCase ? c : match::FoldedCase(c); }
  std::string_view Pattern;
  bool MatchCase;
  std::array<size_t, 256> Shift{};
};

void BM_PlainSubstringScan(benchmark::State& state) {
  TRecordStore store;
  FillStore(store);
  std::vector<std::string_view> fields;
  for (uint16_t i = 1; i <= MaxRecords; ++i)
    for (int k = 1; k <= FieldCount; ++k) fields.push_back(store.FieldText(i, k));
  const bool matchCase = state.range(1) != 0;
  std::string expression = base::Ansi(Queries[state.range(0)]);
  if (!matchCase)
    for (char& c : expression) c = match::FoldedCase(c);
  const THorspool horspool(expression, matchCase);
  const auto method = static_cast<TMethod>(state.range(2));
  std::string scratch;
  for (auto _ : state) {
    int found = 0;
    for (std::string_view field : fields) {
      if (method == Horspool) {
        found += horspool.In(field);
        continue;
      }
      const std::string_view text = Prepared(field, matchCase, scratch);
      if (method == Find) found += text.find(expression) != std::string_view::npos;
      else found += memmem(text.data(), text.size(), expression.data(), expression.size()) != nullptr;
    }
    if (found != 0) state.SkipWithError("the query was found");
    benchmark::DoNotOptimize(found);
  }
  state.SetLabel(Queries[state.range(0)]);
}
BENCHMARK(BM_PlainSubstringScan)
    ->ArgNames({"Query", "MatchCase", "Method"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, QueryCount - 1, 1), {0, 1}, {Find, Memmem, Horspool}});

}  // namespace

BENCHMARK_MAIN();
