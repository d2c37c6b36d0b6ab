#include "sort/SortMethods.h"

#include <algorithm>
#include <utility>

#include "platform/Abort.h"
#include "base/Charset.h"
#include "platform/MessageBox.h"
#include "sort/RecordComparison.h"
#include "store/RecordStore.h"

TSortRun::TSortRun(TRecordStore& store, const TSortSettings& settings, TWindow* messageOwner)
    : Store(store),
      Owner(messageOwner),
      Descending(settings.Descending == 1),
      // Neither direction set (only a file can do that) sorts ascending.
      HeapAscending(settings.Ascending == 1 || settings.Descending != 1),
      HeapDescending(settings.Descending == 1),
      Count(store.Count(store.CurrentSet())),
      KeyAt(Count + 1u, 0) {
  Keys.reserve(Count);
  for (uint16_t i = 1; i <= Count; ++i) {
    const TArticle* record = store.RecordAt(store.CurrentSet(), i);
    Keys.push_back(OrderingKey(record ? SortKey(*record, settings) : std::string(), settings));
    KeyAt[i] = static_cast<uint16_t>(i - 1);
  }
}

uint16_t TSortRun::Clamp(uint16_t position) const { return std::min(position, Count); }

void TSortRun::QuickSort(uint16_t lo, uint16_t hi) { Quick(std::max<uint16_t>(lo, 1), Clamp(hi)); }

void TSortRun::SiftDown(uint16_t k, uint16_t last) {
  if (k >= 1) Sift(k, Clamp(last));
}

void TSortRun::SwapRecords(uint16_t a, uint16_t b) {
  if (a < 1 || b < 1 || a > Count || b > Count) return;
  Store.SwapRecords(a, b);
  std::swap(KeyAt[a], KeyAt[b]);
}

bool TSortRun::AbortTest() {
  if (Aborted) return true;
  if (!AbortRequested()) return false;
  MessageBox(Owner, Ansi("Manueller Abbruch des Sortiervorgangs!"), Ansi("..Datensätze sortieren.."),
             MB_ICONINFORMATION);
  Aborted = true;
  return true;
}

int TSortRun::CompareWithKey(uint16_t i, uint16_t key) const { return Keys[KeyAt[i]].compare(Keys[key]); }

int TSortRun::Compare(uint16_t i, uint16_t j) const { return CompareWithKey(i, KeyAt[j]); }

void TSortRun::Quick(uint16_t lo, uint16_t hi) {
  if (AbortTest()) return;
  if (hi <= lo) return;
  const uint16_t pivot = KeyAt[(lo + hi) / 2];
  uint16_t i = lo;
  uint16_t j = hi;
  do {
    if (Descending) {
      while (CompareWithKey(i, pivot) > 0) ++i;
      while (CompareWithKey(j, pivot) < 0) --j;
    } else {
      while (CompareWithKey(i, pivot) < 0) ++i;
      while (CompareWithKey(j, pivot) > 0) --j;
    }
    if (i <= j) {
      SwapRecords(i, j);
      ++i;
      --j;
    }
  } while (i <= j);
  // Spans as 16-bit differences: an empty part wraps to a huge one.
  if (static_cast<uint16_t>(j - lo) < static_cast<uint16_t>(hi - i)) {
    Quick(lo, j);
    Quick(i, hi);
  } else {
    Quick(i, hi);
    Quick(lo, j);
  }
}

void TSortRun::HeapSort(uint16_t n) {
  n = Clamp(n);
  for (uint16_t k = n / 2; k >= 1; --k) {
    if (AbortTest()) return;
    Sift(k, n);
  }
  for (uint16_t m = n; m >= 2; --m) {
    if (AbortTest()) return;
    SwapRecords(1, m);
    Sift(1, m - 1);
  }
}

void TSortRun::Sift(uint16_t k, uint16_t last) {
  const unsigned c = 2u * k;
  if (c > last) return;
  uint16_t d = static_cast<uint16_t>(c);
  if (HeapAscending && Compare(k, d) >= 0)
    d = k;
  else if (HeapDescending && Compare(k, d) <= 0)
    d = k;
  if (c + 1 <= last) {
    const uint16_t right = static_cast<uint16_t>(c + 1);
    if (HeapAscending && Compare(right, d) > 0)
      d = right;
    else if (HeapDescending && Compare(right, d) < 0)
      d = right;
  }
  if (d != k) {
    SwapRecords(k, d);
    Sift(d, last);
  }
}
