#pragma once
// The records of the one loaded collection: the full set owns them, the
// selection set refers to them. Positions are 1-based; 0 means none.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "store/Article.h"

enum TSet : uint8_t { FullSet = 0, SelectionSet = 1 };
constexpr uint16_t MaxRecords = 500;

namespace store {

// The display name of a set: "Gesamtmenge" or "Selektionsmenge" (ANSI).
std::string SetName(TSet set);

}  // namespace store

class TRecordStore {
 public:
  TRecordStore();
  ~TRecordStore();
  TRecordStore(const TRecordStore&) = delete;
  TRecordStore& operator=(const TRecordStore&) = delete;

  // Items[i][set], i = 1..MaxRecords. For any other i it gives a spare slot
  // that holds null, so a bad position never reaches outside the table.
  TArticle*& Item(uint16_t i, TSet set);
  TArticle* RecordAt(TSet set, uint16_t i) const;  // i = 1..Count[set], else null
  // Field k of the record at position i of the current set; empty for k
  // outside 1..6 or i outside 1..Count.
  std::string_view FieldText(uint16_t i, int k) const;
  TArticle* CurrentRecord() const;  // none when Current[CurrentSet] is 0

  // The reserve rule asked before every allocation of a record: the store
  // holds a reserve of 80,000 bytes, taken when first asked and again after
  // it was given up; false when it cannot be had.
  bool HasMemoryForRecord() const;
  // Allocates an empty record for the full set and puts it at position i
  // (1..MaxRecords), freeing a record that stood there; the count is the
  // caller's business (ResizeFullSet). Null when i is out of range or no room is left; a failure
  // gives the reserve back, so that the program can still show its message,
  // and the next reserve test must take it anew. A reader that fills all
  // 386 bytes itself may ask for the record uncleared.
  enum class TFill { Cleared, Uncleared };
  TArticle* AllocateRecordAt(uint16_t i, TFill fill = TFill::Cleared);
  // Frees the full set's records from position count + 1 to Count, drops the
  // selection set's references to them, and makes count the new Count; the
  // current position is lowered to it (for loads that end early).
  void TruncateFullSet(uint16_t count);
  // Frees every record; both sets empty at position 0, the full set current.
  void DiscardAll();
  // Makes count the full set's count: a larger one takes in the positions up
  // to it, whose records the caller puts there with AllocateRecordAt (until
  // then they hold none), and leaves the position for the caller's MoveTo
  // once they are there; a smaller one is TruncateFullSet.
  void ResizeFullSet(uint16_t count);

  // The changes behind the user's record operations. Each answers what it
  // did; the caller shows the message or the display that belongs to it.
  enum class [[nodiscard]] TAddOutcome { Added, InSelectionSet, StoreFull, OutOfMemory };
  // Appends an empty record to the full set and makes it current.
  TAddOutcome AddRecord();
  enum class [[nodiscard]] TDeleteOutcome { Deleted, DeletedLastSelected, NoRecord };
  // Removes the current record from the current set, from the selection set
  // as well when it leaves the full set; a selection set left empty gives
  // way to the full set (DeletedLastSelected).
  TDeleteOutcome DeleteCurrentRecord();
  enum class [[nodiscard]] TSelectOutcome { SelectedAndMoved, SelectedLast, InSelectionSet, SelectionFull, NoRecord };
  // Adds the current record of the full set to the selection set and moves
  // on to the next one, if there is one.
  TSelectOutcome SelectCurrentRecord();
  // The other set becomes current; false when the full set is current and
  // nothing is selected.
  [[nodiscard]] bool SwitchSet();

  // Exchanges positions a and b of the current set; nothing when either is
  // outside 1..Count.
  void SwapRecords(uint16_t a, uint16_t b);

  // The counters. The operations keep a set's position within 1..Count, 0
  // when the set is empty (a growing full set is placed by its loader).
  uint16_t Count(TSet set) const { return Counts[set]; }
  uint16_t Current(TSet set) const { return Positions[set]; }
  TSet CurrentSet() const { return ActiveSet; }
  bool Modified() const { return Changed; }

  // Moves the position of set, or of the current set, to position, brought
  // within 1..Count (0 for an empty set).
  void MoveTo(TSet set, uint16_t position);
  void MoveTo(uint16_t position) { MoveTo(ActiveSet, position); }
  // The set becomes the current one; its records and positions stay.
  void MakeCurrent(TSet set) { ActiveSet = set; }
  // Positions 1..count of the selection set, as the caller filled them with
  // Item, become the selection, at its first record.
  void MakeSelection(uint16_t count);
  // The selection empties and the full set becomes current; its old
  // references stay in their slots, out of reach behind the count.
  void ClearSelection();
  // Whether the collection differs from its file.
  void SetModified(bool modified) { Changed = modified; }

  // Tests make the reserve rule fail with this.
  static void SimulateLowMemory(bool low);

 private:
  TArticle* TakeRecord(TFill fill);
  void GiveBack(TArticle* record);
  void RemoveFromSelection(const TArticle* record);

  std::array<uint16_t, 2> Counts = {0, 0};
  std::array<uint16_t, 2> Positions = {0, 0};
  TSet ActiveSet = FullSet;
  bool Changed = false;
  // Items[i][FullSet] owns its record; the selection set only refers.
  std::array<std::array<TArticle*, 2>, MaxRecords> Items{};
  // Room for every record the full set can hold, taken with the first one;
  // records never move and a freed one goes back to FreeSlots. DiscardAll
  // clears the whole pool in one sweep, so a load after it gets clean
  // records without clearing each one.
  std::unique_ptr<TArticle[]> Pool;
  std::array<uint16_t, MaxRecords> FreeSlots{};
  uint16_t FreeCount = 0;
  std::array<bool, MaxRecords> Taken{};
  std::array<bool, MaxRecords> Clean{};
  mutable std::unique_ptr<uint8_t[]> Reserve;
  TArticle* Spare = nullptr;
};
