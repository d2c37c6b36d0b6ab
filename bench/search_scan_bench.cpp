// The scan of a search over a full collection, for a set of queries found
// nowhere, against a plain substring scan of the same field texts.
#include <benchmark/benchmark.h>

#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Charset.h"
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
      while (text.size() < FieldCapacity[k - 1]) text += Ansi(words[random() % 14]) + ' ';
      record->SetField(k, text);
    }
  }
  store.Count[FullSet] = MaxRecords;
  store.Current[FullSet] = 1;
}

// Queries that no record holds. The first letters of most of them begin
// words of the texts, so that no quick look at a field can pass it over.
const char* const Queries[] = {"Feuilleton", "Zeitungx",   "Wirtschaftspolitik", "Sportteil", "Messestand",
                               "Interviews", "Bex",        "Leitartikels",       "Börsenkurs", "Kulturell"};
constexpr int QueryCount = static_cast<int>(std::size(Queries));

TSearchQuery Query(int query, bool matchCase) {
  TSearchSettings settings;
  SetSlotText(settings.Text, TSearchSettings::TextSize, Ansi(Queries[query]));
  settings.MatchCase = matchCase;
  return TSearchQuery::From(settings);
}

void BM_SearchScan(benchmark::State& state) {
  TRecordStore store;
  FillStore(store);
  const TSearchQuery query = Query(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    const TScanOutcome outcome = ScanCurrentSet(store, query, 1, 0);
    if (outcome.Found != 0) state.SkipWithError("the query was found");
    benchmark::DoNotOptimize(outcome);
  }
  state.SetLabel(Queries[state.range(0)]);
}
BENCHMARK(BM_SearchScan)->ArgNames({"Query", "MatchCase"})->ArgsProduct({benchmark::CreateDenseRange(0, QueryCount - 1, 1), {0, 1}});

// The yardstick: std::string_view::find over the same field texts.
void BM_PlainSubstringScan(benchmark::State& state) {
  TRecordStore store;
  FillStore(store);
  std::vector<std::string_view> fields;
  for (uint16_t i = 1; i <= MaxRecords; ++i)
    for (int k = 1; k <= FieldCount; ++k) fields.push_back(store.FieldText(i, k));
  const std::string expression = Ansi(Queries[state.range(0)]);
  for (auto _ : state) {
    int found = 0;
    for (std::string_view field : fields) found += field.find(expression) != std::string_view::npos;
    if (found != 0) state.SkipWithError("the query was found");
    benchmark::DoNotOptimize(found);
  }
  state.SetLabel(Queries[state.range(0)]);
}
BENCHMARK(BM_PlainSubstringScan)->ArgName("Query")->DenseRange(0, QueryCount - 1, 1);

}  // namespace

BENCHMARK_MAIN();
