// The scan of a search over a full collection against a plain substring scan
// of the same field texts.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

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
      while (text.size() < FieldCapacity[k - 1]) text += std::string(words[random() % 14]) + ' ';
      record->SetField(k, text);
    }
  }
  store.Count[FullSet] = MaxRecords;
  store.Current[FullSet] = 1;
}

TSearchQuery Query(bool matchCase) {
  TSearchSettings settings;
  SetSlotText(settings.Text, TSearchSettings::TextSize, "Feuilleton");
  settings.MatchCase = matchCase;
  return TSearchQuery::From(settings);
}

void BM_SearchScan(benchmark::State& state) {
  TRecordStore store;
  FillStore(store);
  const TSearchQuery query = Query(state.range(0) != 0);
  for (auto _ : state) {
    const TScanOutcome outcome = ScanCurrentSet(store, query, 1, 0);
    if (outcome.Found != 0) state.SkipWithError("the expression was found");
    benchmark::DoNotOptimize(outcome);
  }
}
BENCHMARK(BM_SearchScan)->ArgName("MatchCase")->Arg(0)->Arg(1);

void BM_PlainSubstringScan(benchmark::State& state) {
  TRecordStore store;
  FillStore(store);
  std::vector<std::string_view> fields;
  for (uint16_t i = 1; i <= MaxRecords; ++i)
    for (int k = 1; k <= FieldCount; ++k) fields.push_back(store.FieldText(i, k));
  const std::string_view expression = "Feuilleton";
  for (auto _ : state) {
    int found = 0;
    for (std::string_view field : fields) found += field.find(expression) != std::string_view::npos;
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_PlainSubstringScan);

// The same plain scan reading each field through the store, as the search does.
void BM_PlainSubstringScanThroughStore(benchmark::State& state) {
  TRecordStore store;
  FillStore(store);
  const std::string_view expression = "Feuilleton";
  for (auto _ : state) {
    int found = 0;
    for (uint16_t i = 1; i <= MaxRecords; ++i)
      for (int k = 1; k <= FieldCount; ++k) found += store.FieldText(i, k).find(expression) != std::string_view::npos;
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_PlainSubstringScanThroughStore);

}  // namespace

BENCHMARK_MAIN();
