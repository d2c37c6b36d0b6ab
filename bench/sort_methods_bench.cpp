// Both sorting methods on a full collection, their keys made inside the timed
// pass, against the standard library over the same records by keys made once
// per record by the plainest means: the texts folded for the sort by codes,
// ICU's sort keys for the sort by language. Quicksort meets std::sort; the
// heapsort meets std::make_heap and std::sort_heap, the same algorithm,
// since std::sort (an introsort) is another one.
#include <benchmark/benchmark.h>
#include <unicode/ucnv.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "collate/Collate.h"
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
  store.ResizeFullSet(MaxRecords);
  store.MoveTo(FullSet, 1);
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

// The texts of the key fields joined, as the sort settings name them.
std::string JoinedKeyFields(const TArticle& record, const TSortSettings& settings) {
  std::string text;
  text.reserve(MaxSortKeyLength);
  for (uint8_t field : settings.Keys)
    if (field >= 1 && field <= 6) text.append(record.Field(field).substr(0, MaxSortKeyLength - text.size()));
  return text;
}

using TKeyed = std::vector<std::pair<std::string, TArticle*>>;

enum TStandardSort { IntroSort, HeapSort };

void SortByKeys(TKeyed& keyed, TStandardSort method) {
  const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
  if (method == HeapSort) {
    std::make_heap(keyed.begin(), keyed.end(), byKey);
    std::sort_heap(keyed.begin(), keyed.end(), byKey);
  } else {
    std::sort(keyed.begin(), keyed.end(), byKey);
  }
}

// The yardsticks of the sort by codes: the joined texts folded, then sorted.
void StandardSortFoldedKeys(benchmark::State& state, TStandardSort method) {
  TFixture fixture;
  const TSortSettings settings = Settings(false);
  TKeyed keyed;
  for (auto _ : state) {
    keyed.clear();
    for (TArticle* record : fixture.Unsorted) {
      std::string key = JoinedKeyFields(*record, settings);
      for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      keyed.emplace_back(std::move(key), record);
    }
    SortByKeys(keyed, method);
    benchmark::DoNotOptimize(keyed.data());
  }
}
void BM_StdSortFoldedKeys(benchmark::State& state) { StandardSortFoldedKeys(state, IntroSort); }
BENCHMARK(BM_StdSortFoldedKeys);
void BM_StdHeapSortFoldedKeys(benchmark::State& state) { StandardSortFoldedKeys(state, HeapSort); }
BENCHMARK(BM_StdHeapSortFoldedKeys);

// The yardsticks of the sort by language: ICU's own best path, each joined
// text converted from code page 1252 in one go and its sort key made by the
// collator of the same locale and strength, then sorted.
void StandardSortIcuKeys(benchmark::State& state, TStandardSort method) {
  TFixture fixture;
  const TSortSettings settings = Settings(true);
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open("windows-1252", &status);
  UCollator* collator = ucol_open(collate::CollationLocale().c_str(), &status);
  if (U_FAILURE(status)) {
    state.SkipWithError("no ICU converter or collator");
    return;
  }
  ucol_setStrength(collator, UCOL_SECONDARY);  // case ignored, as the settings say
  TKeyed keyed;
  for (auto _ : state) {
    keyed.clear();
    for (TArticle* record : fixture.Unsorted) {
      const std::string text = JoinedKeyFields(*record, settings);
      UChar unicode[MaxSortKeyLength + 1];
      const int32_t length = ucnv_toUChars(converter, unicode, MaxSortKeyLength + 1, text.data(),
                                           static_cast<int32_t>(text.size()), &status);
      uint8_t key[1024];
      const int32_t size = ucol_getSortKey(collator, unicode, length, key, sizeof key);
      keyed.emplace_back(std::string(reinterpret_cast<const char*>(key), static_cast<size_t>(size)), record);
    }
    SortByKeys(keyed, method);
    benchmark::DoNotOptimize(keyed.data());
  }
  ucol_close(collator);
  ucnv_close(converter);
}
void BM_StdSortIcuKeys(benchmark::State& state) { StandardSortIcuKeys(state, IntroSort); }
BENCHMARK(BM_StdSortIcuKeys);
void BM_StdHeapSortIcuKeys(benchmark::State& state) { StandardSortIcuKeys(state, HeapSort); }
BENCHMARK(BM_StdHeapSortIcuKeys);

}  // namespace

BENCHMARK_MAIN();
