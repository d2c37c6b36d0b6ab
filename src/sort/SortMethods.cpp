#include "sort/SortMethods.h"

#include <algorithm>
#include <utility>

#include "platform/Abort.h"
#include "base/Charset.h"
#include "platform/MessageBox.h"
#include "sort/RecordComparison.h"
#include "store/RecordStore.h"

namespace {

uint64_t PrefixOf(std::string_view key) {
  uint64_t prefix = 0;
  for (size_t n = 0; n < sizeof prefix; ++n) prefix = prefix << 8 | (n < key.size() ? uint8_t(key[n]) : 0u);
  return prefix;
}

}  // namespace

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
  Prefixes.reserve(Count);
  Records.reserve(Count);
  for (uint16_t i = 1; i <= Count; ++i) {
    TArticle* record = store.RecordAt(store.CurrentSet(), i);
    Keys.push_back(sort::OrderingKey(record ? sort::SortKey(*record, settings) : std::string(), settings));
    Prefixes.push_back(PrefixOf(Keys.back()));
    Records.push_back(record);
    KeyAt[i] = static_cast<uint16_t>(i - 1);
  }
}

void TSortRun::Publish() {
  for (uint16_t i = 1; i <= Count; ++i) Store.Item(i, Store.CurrentSet()) = Records[KeyAt[i]];
}

uint16_t TSortRun::Clamp(uint16_t position) const { return std::min(position, Count); }

void TSortRun::QuickSort(uint16_t lo, uint16_t hi) {
  Quick(std::max<uint16_t>(lo, 1), Clamp(hi));
  Publish();
}

void TSortRun::SiftDown(uint16_t k, uint16_t last) {
  if (k >= 1) Sift(k, Clamp(last));
  Publish();
}

void TSortRun::SwapRecords(uint16_t a, uint16_t b) {
  if (a < 1 || b < 1 || a > Count || b > Count) return;
  std::swap(KeyAt[a], KeyAt[b]);
  Publish();
}

bool TSortRun::AbortTest() {
  if (Aborted) return true;
  if (!platform::AbortRequested()) return false;
  // The window behind the message shows the order reached.
  Publish();
  platform::MessageBox(Owner, base::Ansi("Manueller Abbruch des Sortiervorgangs!"),
                       base::Ansi("..Datensätze sortieren.."), MB_ICONINFORMATION);
  Aborted = true;
  return true;
}

int TSortRun::CompareKeys(uint16_t a, uint16_t b) const {
  if (Prefixes[a] != Prefixes[b]) return Prefixes[a] < Prefixes[b] ? -1 : 1;
  return Keys[a].compare(Keys[b]);
}

int TSortRun::CompareWithKey(uint16_t i, uint16_t key) const { return CompareKeys(KeyAt[i], key); }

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
      std::swap(KeyAt[i], KeyAt[j]);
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
    std::swap(KeyAt[1], KeyAt[m]);
    Sift(1, static_cast<uint16_t>(m - 1));
  }
  Publish();
}

// The key of position k sinks while a child beats it, as exchanges with that
// child would move it, by the same comparisons; it is written once where it
// stops, the children it passes move up a place each.
void TSortRun::Sift(uint16_t k, uint16_t last) {
  const uint16_t sinking = KeyAt[k];
  for (unsigned c = 2u * k; c <= last; c = 2u * k) {
    // d: the position that goes up to k; k itself while the key stays.
    uint16_t d = static_cast<uint16_t>(c);
    uint16_t keyOfD = KeyAt[c];
    if ((HeapAscending && CompareKeys(sinking, keyOfD) >= 0) ||
        (HeapDescending && CompareKeys(sinking, keyOfD) <= 0)) {
      d = k;
      keyOfD = sinking;
    }
    if (c + 1 <= last) {
      const uint16_t keyOfRight = KeyAt[c + 1];
      if ((HeapAscending && CompareKeys(keyOfRight, keyOfD) > 0) ||
          (HeapDescending && CompareKeys(keyOfRight, keyOfD) < 0)) {
        d = static_cast<uint16_t>(c + 1);
        keyOfD = keyOfRight;
      }
    }
    if (d == k) break;
    KeyAt[k] = keyOfD;
    k = d;
  }
  KeyAt[k] = sinking;
}
