#pragma once
// The two sorting methods over the current set of the store. Only references
// move; each record's ordering key is made once when the run starts, and
// every comparison gives the sign that CompareRecords would give, in the
// methods' own sequence of comparisons and exchanges. The steps move key
// numbers only; the store gets the order reached when a method returns or
// before the abort message shows.

#include <cstdint>
#include <string>
#include <vector>

#include "format/SortSettings.h"

class TRecordStore;
class TWindow;
struct TArticle;

class TSortRun {
 public:
  // Takes the keys of positions 1..Count of the current set. Abort messages
  // are owned by messageOwner.
  TSortRun(TRecordStore& store, const TSortSettings& settings, TWindow* messageOwner);

  // Positions outside 1..Count are cut off at Count.
  void QuickSort(uint16_t lo, uint16_t hi);
  void HeapSort(uint16_t n);
  void SiftDown(uint16_t k, uint16_t last);
  void SwapRecords(uint16_t a, uint16_t b);

  // Set by the first abort; every later step then returns at once.
  bool SortAborted() const { return Aborted; }

 private:
  void Quick(uint16_t lo, uint16_t hi);
  void Sift(uint16_t k, uint16_t last);
  [[nodiscard]] bool AbortTest();
  int CompareKeys(uint16_t a, uint16_t b) const;
  int CompareWithKey(uint16_t i, uint16_t key) const;
  uint16_t Clamp(uint16_t position) const;
  // Puts the records into the store's positions in the order reached.
  void Publish();

  TRecordStore& Store;
  TWindow* Owner;
  bool Descending;
  bool HeapAscending;
  bool HeapDescending;
  bool Aborted = false;
  uint16_t Count;
  // Key k and record k belong to the position k + 1 at the start.
  std::vector<std::string> Keys;
  // The first 8 bytes of each key, the first the highest, short keys padded
  // with 0: their order is the keys' wherever they differ, so most
  // comparisons need no key's bytes.
  std::vector<uint64_t> Prefixes;
  std::vector<TArticle*> Records;
  std::vector<uint16_t> KeyAt;  // KeyAt[i]: the key of position i
};
