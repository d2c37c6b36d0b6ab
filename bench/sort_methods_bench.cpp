// Both sorting methods on a full collection against std::sort over the same
// records by keys made once per record.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/Collate.h"
#include "sort/RecordComparison.h"
#include "sort/SortMethods.h"
#include "store/RecordStore.h"

namespace {

const char* const Words[] = {"Müller", "Meyer",  "Zeitung", "Ärzte",  "auto",   "Börse", "Schmidt",
                             "Öl",     "Bericht", "zeit",   "Kultur", "Straße", "Umwelt", "Technik"};

void FillStore(TRecordStore& store) {
  std::mt19937 random(7);
  for (uint16_t i = 1; i <= MaxRecords; ++i) {
    TArticle* record = store.AllocateRecordAt(i);
    for (int k = 1; k <= FieldCount; ++k) {
      std::string text;
      for (int w = 0; w < 3; ++w) text += std::string(Words[random() % 14]) + ' ';
      record->SetField(k, text.substr(0, FieldCapacity[k - 1]));
    }
  }
  store.Count[FullSet] = MaxRecords;
  store.Current[FullSet] = 1;
}

TSortSettings Settings(bool lexicographic) {
  TSortSettings settings;  // keys 1, 2, 3, 4, ascending, case ignored
  settings.Lexicographic = lexicographic;
  return settings;
}

struct TFixture {
  TFixture() {
    FillStore(Store);
    for (uint16_t i = 1; i <= MaxRecords; ++i) Unsorted.push_back(Store.Item(i, FullSet));
  }
  void Shuffle() {
    for (uint16_t i = 1; i <= MaxRecords; ++i) Store.Item(i, FullSet) = Unsorted[i - 1];
  }
  TRecordStore Store;
  std::vector<TArticle*> Unsorted;
};

void BM_SortMethod(benchmark::State& state) {
  TFixture fixture;
  const bool heap = state.range(0) != 0;
  TSortSettings settings = Settings(state.range(1) != 0);
  for (auto _ : state) {
    fixture.Shuffle();
    TSortRun run(fixture.Store, settings, nullptr);
    heap ? run.HeapSort(MaxRecords) : run.QuickSort(1, MaxRecords);
    benchmark::DoNotOptimize(fixture.Store.Item(1, FullSet));
  }
}
BENCHMARK(BM_SortMethod)->ArgNames({"Heap", "Lexicographic"})->ArgsProduct({{0, 1}, {0, 1}});

// The yardstick: a key per record made inside the timed loop, then std::sort.
void BM_StdSortMakingKeys(benchmark::State& state) {
  TFixture fixture;
  const TSortSettings settings = Settings(state.range(0) != 0);
  std::vector<std::pair<std::string, TArticle*>> keyed;
  for (auto _ : state) {
    keyed.clear();
    for (TArticle* record : fixture.Unsorted)
      keyed.emplace_back(OrderingKey(SortKey(*record, settings), settings), record);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    benchmark::DoNotOptimize(keyed.data());
  }
}
BENCHMARK(BM_StdSortMakingKeys)->ArgName("Lexicographic")->Arg(0)->Arg(1);

// The same with the keys made before the timed loop: only the sort is measured.
void BM_StdSortPrecomputedKeys(benchmark::State& state) {
  TFixture fixture;
  const TSortSettings settings = Settings(state.range(0) != 0);
  std::vector<std::pair<std::string, TArticle*>> unsorted, keyed;
  for (TArticle* record : fixture.Unsorted)
    unsorted.emplace_back(OrderingKey(SortKey(*record, settings), settings), record);
  for (auto _ : state) {
    keyed = unsorted;
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    benchmark::DoNotOptimize(keyed.data());
  }
}
BENCHMARK(BM_StdSortPrecomputedKeys)->ArgName("Lexicographic")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
