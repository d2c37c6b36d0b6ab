/*
 * Holds the quicksort and heapsort of TSortRun against a stable sort and against TReferenceSort, a
 * plain version of the same steps. Both ask at the same points whether to abort, so stopping them
 * at the same test number and comparing the records' order checks each intermediate state, not
 * just the result. A scripted user decides at which test the abort comes and expects the message
 * that follows. Further tests cover single records, bounds outside the set and unusual direction
 * flags.
 */
#include "sort/SortMethods.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "platform/MessageBox.h"
#include "sort/RecordComparison.h"
#include "support/RowName.h"
#include "support/ScriptedTest.h"
#include "support/StoreFixture.h"

namespace {

const char* const AbortText = "Manueller Abbruch des Sortiervorgangs!";

// The two methods written out plainly over a vector, comparing with
// CompareRecords on every step and counting abort tests, as the yardstick
// for the exact sequence of exchanges.
class TReferenceSort {
 public:
  // Element 0 stays unused, so records are numbered from 1 as in the store and the children of
  // heap node k are 2k and 2k + 1.
  TReferenceSort(std::vector<TArticle*> records, const TSortSettings& settings, int abortFromTest)
      : A(1 + records.size()), S(settings), AbortFrom(abortFromTest) {
    std::copy(records.begin(), records.end(), A.begin() + 1);
  }

  // The abort test comes before the range check, so an empty range or one of a single record
  // counts as a test too. The numbering of the tests depends on this order.
  void QuickSort(uint16_t lo, uint16_t hi) {
    if (AbortTest()) return;
    if (hi <= lo) return;
    // Holds the record itself, not its position: the exchanges below may move it, and the scans
    // must go on comparing with the same record.
    TArticle* p = A[(lo + hi) / 2];
    uint16_t i = lo, j = hi;
    do {
      if (S.Descending == 1) {
        while (Cmp(A[i], p) > 0) ++i;
        while (Cmp(A[j], p) < 0) --j;
      } else {
        while (Cmp(A[i], p) < 0) ++i;
        while (Cmp(A[j], p) > 0) --j;
      }
      // Also exchanges a record with itself when i and j meet; both then step on, which ends the
      // loop.
      if (i <= j) std::swap(A[i++], A[j--]);
    } while (i <= j);
    // The shorter part goes first, but an empty part wraps round to 65535 and so goes last. For
    // two records already in order, lo = 1 and hi = 2 end with i = 2 and j = 0: j - lo becomes
    // 65535, hi - i is 0, and (2, 2) is sorted before (1, 0).
    if (uint16_t(j - lo) < uint16_t(hi - i)) {
      QuickSort(lo, j);
      QuickSort(i, hi);
    } else {
      QuickSort(i, hi);
      QuickSort(lo, j);
    }
  }

  void HeapSort(uint16_t n) {
    // Builds the heap from the last node that has a child up to the root, one abort test for each
    // node. For 23 records these are 11 tests.
    for (uint16_t k = n / 2; k >= 1; --k) {
      if (AbortTest()) return;
      SiftDown(k, n);
    }
    // Puts the root behind the shrinking heap and repairs the rest, with n - 1 further tests: 22
    // for 23 records, 33 in all. With one record neither loop runs, so there is no test.
    for (uint16_t m = n; m >= 2; --m) {
      if (AbortTest()) return;
      std::swap(A[1], A[m]);
      SiftDown(1, m - 1);
    }
  }

  std::vector<TArticle*> Result() const { return {A.begin() + 1, A.end()}; }
  int Tests = 0;

 private:
  void SiftDown(uint16_t k, uint16_t last) {
    uint16_t c = 2 * k;
    if (c > last) return;
    // d is the position whose record belongs at k. On a tie with the left child the parent keeps
    // its place, and the right child must beat the winner so far strictly. These ties decide the
    // exact exchanges that the step tests compare.
    uint16_t d = c;
    if (S.Ascending == 1 && Cmp(A[k], A[c]) >= 0)
      d = k;
    else if (S.Descending == 1 && Cmp(A[k], A[c]) <= 0)
      d = k;
    if (c + 1 <= last) {
      if (S.Ascending == 1 && Cmp(A[c + 1], A[d]) > 0)
        d = c + 1;
      else if (S.Descending == 1 && Cmp(A[c + 1], A[d]) < 0)
        d = c + 1;
    }
    if (d != k) {
      std::swap(A[k], A[d]);
      SiftDown(d, last);
    }
  }
  int Cmp(const TArticle* a, const TArticle* b) const { return sort::CompareRecords(*a, *b, S); }
  // Once aborted, the answer stays true and is no longer counted, so calls still open in the
  // recursion end without an exchange and Tests stays at the number where the abort came.
  bool AbortTest() {
    if (Aborted) return true;
    Aborted = ++Tests >= AbortFrom;
    return Aborted;
  }

  std::vector<TArticle*> A;
  TSortSettings S;
  int AbortFrom;
  bool Aborted = false;
};

enum class TMethod { Quick, Heap };

TSortSettings Settings(bool descending, bool lexicographic = false, bool matchCase = false) {
  TSortSettings settings;
  settings.Ascending = !descending;
  settings.Descending = descending;
  settings.Lexicographic = lexicographic;
  settings.MatchCase = matchCase;
  return settings;
}

// Starting at 1000 keeps all numbers at four digits, so the order of the texts is that of the
// numbers: K1000 to K1119 for 120 keys.
std::vector<std::string> Sorted(int n) {
  std::vector<std::string> keys;
  for (int k = 0; k < n; ++k) keys.push_back("K" + std::to_string(1000 + k));
  return keys;
}

std::vector<std::string> Reversed(int n) {
  std::vector<std::string> keys = Sorted(n);
  std::reverse(keys.begin(), keys.end());
  return keys;
}

// Without regard to case only two keys remain, "ba" and "aa". The capital in each fourth key makes
// a difference only when case counts.
std::vector<std::string> ManyEqual(int n) {
  std::vector<std::string> keys;
  for (int k = 0; k < n; ++k) keys.push_back(std::string(1, "bab"[k % 3]) + (k % 4 == 0 ? "A" : "a"));
  return keys;
}

// The fixed seed repeats the keys from run to run, so a failure can be reproduced. Ten words with
// three endings allow 30 different keys, so 50 records are bound to contain equal ones.
std::vector<std::string> Shuffled(int n, unsigned seed) {
  std::vector<std::string> keys;
  std::mt19937 random(seed);
  const char* words[] = {"Zeit", "auto", "Ärzte", "arzt", "Öl", "Auto", "zeit", "Arzt", "Ende", "ende"};
  for (int k = 0; k < n; ++k) keys.push_back(std::string(words[random() % 10]) + char('a' + random() % 3));
  return keys;
}

// Keys alike in their first eight bytes and more, some the start of others.
std::vector<std::string> LongCommonStart(int n) {
  std::vector<std::string> keys;
  std::mt19937 random(11);
  const char* ends[] = {"", "a", "A", "ab", "b", "ä", " ", "aa"};
  for (int k = 0; k < n; ++k) keys.push_back("Wirtschaftspolitik" + std::string(ends[random() % 8]));
  return keys;
}

class SortMethodsTest : public ScriptedTest {
 protected:
  void Fill(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) AddRecord(Store, {key, "zweites Feld"});
  }

  // Sorts with the method and stops at the abort test numbered abortFrom.
  void Sort(TMethod method, const TSortSettings& settings) {
    TSortRun run(Store, settings, nullptr);
    if (method == TMethod::Quick)
      run.QuickSort(1, Store.Count(Store.CurrentSet()));
    else
      run.HeapSort(Store.Count(Store.CurrentSet()));
    Aborted = run.SortAborted();
  }

  std::vector<TArticle*> Reference(TMethod method, const TSortSettings& settings, int abortFrom, int* tests = nullptr) {
    TReferenceSort reference(Order(Store), settings, abortFrom);
    if (method == TMethod::Quick)
      reference.QuickSort(1, Store.Count(Store.CurrentSet()));
    else
      reference.HeapSort(Store.Count(Store.CurrentSet()));
    if (tests) *tests = reference.Tests;
    return reference.Result();
  }

  TRecordStore Store;
  bool Aborted = false;
};

struct TInput {
  const char* name;
  std::vector<std::string> keys;
};

// Names and number of the inputs must not depend on n, because the test names and indices are
// taken from Inputs(1), while the tests use the same index with 23 or 120 keys.
std::vector<TInput> Inputs(int n) {
  return {{"sorted", Sorted(n)},
          {"reversed", Reversed(n)},
          {"many equal", ManyEqual(n)},
          {"random", Shuffled(n, 7)},
          {"random 2", Shuffled(n, 99)},
          {"long common start", LongCommonStart(n)}};
}

std::string MethodName(TMethod method) { return method == TMethod::Quick ? "Quicksort" : "Heapsort"; }
std::string DirectionName(bool descending) { return descending ? "_Descending" : "_Ascending"; }
std::string InputName(size_t input) { return "_" + TestNameOf(Inputs(1)[input].name); }
const auto kInputIndices = ::testing::Range(size_t{0}, Inputs(1).size());

using TStableRow = std::tuple<TMethod, bool, bool, size_t>;  // descending, lexicographic, input

class SortMethodsStable : public SortMethodsTest, public ::testing::WithParamInterface<TStableRow> {};

// The names must differ between all rows, as GoogleTest requires; the four parts tell apart the 2
// * 2 * 2 * 6 = 48 combinations.
std::string StableRowName(const ::testing::TestParamInfo<TStableRow>& row) {
  const auto [method, descending, lexicographic, input] = row.param;
  return MethodName(method) + DirectionName(descending) + (lexicographic ? "_Collated" : "_Codes") + InputName(input);
}

TEST_P(SortMethodsStable, BothMethodsOrderLikeAStableSortByTheSameComparison) {
  const auto [method, descending, lexicographic, inputIndex] = GetParam();
  const TInput input = Inputs(120)[inputIndex];
  TRecordStore store;
  for (const std::string& key : input.keys) AddRecord(store, {key});
  const TSortSettings settings = Settings(descending, lexicographic);
  std::vector<TArticle*> expected = Order(store);
  // Descending turns the comparison round and does not reverse an ascending result, so equal
  // records keep their first order here.
  std::stable_sort(expected.begin(), expected.end(), [&](const TArticle* a, const TArticle* b) {
    const int c = sort::CompareRecords(*a, *b, settings);
    return descending ? c > 0 : c < 0;
  });
  TSortRun run(store, settings, nullptr);
  if (method == TMethod::Quick)
    run.QuickSort(1, store.Count(FullSet));
  else
    run.HeapSort(store.Count(FullSet));
  const std::vector<TArticle*> sorted = Order(store);
  std::vector<TArticle*> a = sorted, b = expected;
  // Sorting both lists by address shows that each record is still there exactly once. The
  // positions are then compared by key and not by record, since neither method keeps equal records
  // in their first order.
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  ASSERT_EQ(a, b) << "not a permutation: " << input.name;
  for (size_t k = 0; k < sorted.size(); ++k)
    ASSERT_EQ(sort::CompareRecords(*sorted[k], *expected[k], settings), 0)
        << input.name << " at " << k + 1 << (method == TMethod::Quick ? " quick" : " heap")
        << (descending ? " descending" : " ascending");
}

INSTANTIATE_TEST_SUITE_P(Orders, SortMethodsStable,
                         ::testing::Combine(::testing::Values(TMethod::Quick, TMethod::Heap), ::testing::Bool(),
                                            ::testing::Bool(), kInputIndices),
                         StableRowName);

// Both directions set (only a file can do that) give the heap its own order
// of ties.
TSortSettings BothDirections() {
  // With both flags set, quicksort takes its descending branch. In the heap the left child never
  // moves up, because one of the two conditions always keeps the parent, and the right child moves
  // up whenever its key differs from the parent's.
  TSortSettings settings = Settings(false);
  settings.Descending = 1;
  return settings;
}

enum class TDirection { Ascending, Descending, Both };

TSortSettings SettingsOf(TDirection direction) {
  return direction == TDirection::Both ? BothDirections() : Settings(direction == TDirection::Descending);
}

std::string DirectionName(TDirection direction) {
  return direction == TDirection::Both ? "_BothDirections" : DirectionName(direction == TDirection::Descending);
}

using TStepRow = std::tuple<TMethod, TDirection, size_t>;  // input

class SortMethodsSteps : public SortMethodsTest, public ::testing::WithParamInterface<TStepRow> {};

std::string StepRowName(const ::testing::TestParamInfo<TStepRow>& row) {
  const auto [method, direction, input] = row.param;
  return MethodName(method) + DirectionName(direction) + InputName(input);
}

// Stopping at each abort test in turn shows the order reached after every step.
TEST_P(SortMethodsSteps, EveryStepMatchesThePlainTranscription) {
  const auto [method, direction, inputIndex] = GetParam();
  const TSortSettings settings = SettingsOf(direction);
  const TInput input = Inputs(23)[inputIndex];
  int steps = 0;
  {
    TRecordStore store;
    for (const std::string& key : input.keys) AddRecord(store, {key});
    // A limit of 1 << 30 is never reached, so this run goes through to the end and yields the
    // number of abort tests.
    TReferenceSort reference(Order(store), settings, 1 << 30);
    method == TMethod::Quick ? reference.QuickSort(1, 23) : reference.HeapSort(23);
    steps = reference.Tests;
  }
  // The extra pass at steps + 1 runs without an abort and expects no message. Each pass starts
  // from a new store and a new user, so neither order nor call count carries over.
  for (int abortFrom = 1; abortFrom <= steps + 1; ++abortFrom) {
    TScriptedUser user;
    TRecordStore store;
    for (const std::string& key : input.keys) AddRecord(store, {key});
    // Takes its copy of the order before the sort below moves anything, so both begin with the
    // same records.
    TReferenceSort reference(Order(store), settings, abortFrom);
    method == TMethod::Quick ? reference.QuickSort(1, 23) : reference.HeapSort(23);
    user.AbortFromCall(abortFrom);
    if (abortFrom <= steps) user.Expect(AbortText, IDOK);
    TSortRun run(store, settings, nullptr);
    method == TMethod::Quick ? run.QuickSort(1, 23) : run.HeapSort(23);
    // Compares the records themselves, not their keys, so even an exchange of two equal records in
    // the wrong place fails.
    ASSERT_EQ(Order(store), reference.Result()) << input.name << " stopped at test " << abortFrom;
    ASSERT_EQ(user.AbortCalls(), std::min(abortFrom, steps)) << input.name;
    ASSERT_TRUE(user.Problems().empty()) << user.Problems().front();
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, SortMethodsSteps,
                         ::testing::Combine(::testing::Values(TMethod::Quick, TMethod::Heap),
                                            ::testing::Values(TDirection::Ascending, TDirection::Descending,
                                                              TDirection::Both),
                                            kInputIndices),
                         StepRowName);

// Quicksort asks before it looks at the range. Heapsort has nothing to do for n = 1, since n / 2
// is 0 and the second loop begins at 2, so the count stays at 1.
TEST_F(SortMethodsTest, OneRecordStaysWithOneAbortTestForQuicksortAndNoneForHeapsort) {
  Fill({"allein"});
  const std::vector<TArticle*> before = Order(Store);
  Sort(TMethod::Quick, Settings(false));
  EXPECT_EQ(User.AbortCalls(), 1);
  Sort(TMethod::Heap, Settings(false));
  EXPECT_EQ(User.AbortCalls(), 1);
  EXPECT_EQ(Order(Store), before);
}

class SortMethodsEach : public SortMethodsTest, public ::testing::WithParamInterface<TMethod> {};

TEST_P(SortMethodsEach, AbortAtTheStartMovesNothingAndIsToldOnce) {
  const TMethod method = GetParam();
  TScriptedUser user;
  TRecordStore store;
  for (const std::string& key : Reversed(30)) AddRecord(store, {key});
  const std::vector<TArticle*> before = Order(store);
  // Stops at the first test, which both methods make before their first exchange. The expected
  // message is entered once, with its title and icon.
  user.AbortFromCall(1);
  user.Expect({AbortText, "..Datensätze sortieren..", MB_ICONINFORMATION, IDOK});
  TSortRun run(store, Settings(false), nullptr);
  method == TMethod::Quick ? run.QuickSort(1, 30) : run.HeapSort(30);
  EXPECT_TRUE(run.SortAborted());
  EXPECT_EQ(Order(store), before);
  EXPECT_EQ(user.AbortCalls(), 1);
  for (const std::string& problem : user.Problems()) ADD_FAILURE() << problem;
}

TEST_P(SortMethodsEach, NeitherDirectionSortsAscending) {
  const TMethod method = GetParam();
  // Clears Ascending too, so neither flag is set; the result must still rise, with equal
  // neighbours allowed.
  TSortSettings settings = Settings(false);
  settings.Ascending = 0;
  TRecordStore store;
  for (const std::string& key : Shuffled(50, 5)) AddRecord(store, {key});
  TSortRun run(store, settings, nullptr);
  method == TMethod::Quick ? run.QuickSort(1, 50) : run.HeapSort(50);
  const std::vector<TArticle*> order = Order(store);
  for (size_t k = 1; k < order.size(); ++k) EXPECT_LE(sort::CompareRecords(*order[k - 1], *order[k], settings), 0);
}

INSTANTIATE_TEST_SUITE_P(Methods, SortMethodsEach, ::testing::Values(TMethod::Quick, TMethod::Heap),
                         [](const ::testing::TestParamInfo<TMethod>& row) { return MethodName(row.param); });

TEST_F(SortMethodsTest, HeapsortAbortedInItsSecondPhaseHasTheGreatestKeysInPlace) {
  const int n = 40, taken = 5;
  Fill(Shuffled(n, 3));
  // Building the heap of 40 takes 20 tests, and the tests 21 to 25 each let one record move to the
  // end. The 26th stops the sort with five records in place.
  User.AbortFromCall(n / 2 + taken + 1);
  User.Expect(AbortText, IDOK);
  const TSortSettings settings = Settings(false);
  Sort(TMethod::Heap, settings);
  const std::vector<TArticle*> order = Order(Store);
  std::vector<TArticle*> expected = order;
  std::stable_sort(expected.begin(), expected.end(),
                   [&](const TArticle* a, const TArticle* b) { return sort::CompareRecords(*a, *b, settings) < 0; });
  // The positions 36 to 40 must hold the keys that a full sort would put there.
  for (int k = n - taken; k < n; ++k) EXPECT_EQ(sort::CompareRecords(*order[k], *expected[k], settings), 0) << k + 1;
  // The first 35 records must still form a heap, with no parent smaller than its child. Child 7 is
  // at order[6] and its parent 3 at order[2].
  for (int child = 2; child <= n - taken; ++child)
    EXPECT_GE(sort::CompareRecords(*order[child / 2 - 1], *order[child - 1], settings), 0)
        << "heap broken at " << child;
}

TEST_F(SortMethodsTest, BoundsBeyondTheSetAreCutOff) {
  Fill(Reversed(10));
  TSortRun run(Store, Settings(false), nullptr);
  // Both calls reach past the ten records and have to be cut to positions 1 to 10. The exchange of
  // 0 with 11 must do nothing.
  run.QuickSort(0, 600);
  run.HeapSort(600);
  run.SwapRecords(0, 11);
  const std::vector<TArticle*> order = Order(Store);
  // The ten keys are all different, so strict order is required; a single stray exchange would
  // break it.
  for (size_t k = 1; k < order.size(); ++k)
    EXPECT_LT(sort::CompareRecords(*order[k - 1], *order[k], Settings(false)), 0);
}

}  // namespace
