/*
 * Keeps the records in one pool and orders them by two columns of pointers in Items, one for the
 * full set and one for the selection. The pool owns the memory; a selected record is the same
 * object as in the full set, so its selection entries must go before its slot is given back. Each
 * set has its own count and 1-based position, which is 0 when the set is empty, and ActiveSet says
 * which one the user's commands work on.
 */
#include "store/RecordStore.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>


namespace {

// Shared by all stores: while it is set, HasMemoryForRecord refuses.
bool gLowMemory = false;

// What must stay available for the rest of the program beside the records.
constexpr size_t ReserveBytes = 80'000;

bool InRange(uint16_t i, uint16_t count) { return i >= 1 && i <= count; }

}  // namespace

namespace store {

std::string SetName(TSet set) { return set == SelectionSet ? "Selektionsmenge" : "Gesamtmenge"; }

}  // namespace store

TRecordStore::TRecordStore() = default;

TRecordStore::~TRecordStore() = default;

void TRecordStore::SimulateLowMemory(bool low) { gLowMemory = low; }

// The limit is MaxRecords, not the count, so a position can be filled before the count covers it.
// A position outside gives Spare, so a write through the reference leaves Items alone.
TArticle*& TRecordStore::Item(uint16_t i, TSet set) {
  if (!InRange(i, MaxRecords)) {
    Spare = nullptr;
    return Spare;
  }
  return Items[i - 1][set];
}

TArticle* TRecordStore::RecordAt(TSet set, uint16_t i) const {
  if (!InRange(i, std::min(Counts[set], MaxRecords))) return nullptr;
  return Items[i - 1][set];
}

std::string_view TRecordStore::FieldText(uint16_t i, int k) const {
  const TArticle* record = RecordAt(ActiveSet, i);
  return record ? record->Field(k) : std::string_view{};
}

TArticle* TRecordStore::CurrentRecord() const { return RecordAt(ActiveSet, Positions[ActiveSet]); }

bool TRecordStore::HasMemoryForRecord() const {
  if (gLowMemory) return false;
  // The block is allocated once and then held, so later calls only see that it is there.
  // AllocateRecordAt lets it go when it gets no record, and the next call here tries again.
  if (!Reserve) Reserve.reset(new (std::nothrow) uint8_t[ReserveBytes]);
  return Reserve != nullptr;
}

TArticle* TRecordStore::TakeRecord(TFill fill) {
  if (!Pool) {
    Pool.reset(new (std::nothrow) TArticle[MaxRecords]);
    if (!Pool) return nullptr;
    // The free list is a stack filled backwards, so the lowest slot comes off first: with 4 slots
    // it holds 3, 2, 1, 0 and hands out 0.
    for (uint16_t k = 0; k < MaxRecords; ++k) FreeSlots[k] = static_cast<uint16_t>(MaxRecords - 1 - k);
    FreeCount = MaxRecords;
    Clean.fill(true);
  }
  if (FreeCount == 0) return nullptr;
  const uint16_t slot = FreeSlots[--FreeCount];
  Taken[slot] = true;
  TArticle* record = &Pool[slot];
  // A slot of a new pool is still zero from its initializer, so only used slots need clearing, and
  // only if the caller asks for it.
  if (!Clean[slot] && fill == TFill::Cleared) std::memset(record->Bytes, 0, TArticle::Size);
  Clean[slot] = false;
  return record;
}

// Only records taken from the pool go back, each once, so a stray or
// repeated pointer never frees anything.
void TRecordStore::GiveBack(TArticle* record) {
  // std::less orders even pointers from unrelated blocks, which a plain < does not guarantee.
  const std::less<const TArticle*> before;
  if (!record || !Pool || before(record, Pool.get()) || !before(record, Pool.get() + MaxRecords)) return;
  const auto slot = static_cast<uint16_t>(record - Pool.get());
  if (!Taken[slot]) return;
  Taken[slot] = false;
  FreeSlots[FreeCount++] = slot;
}

TArticle* TRecordStore::AllocateRecordAt(uint16_t i, TFill fill) {
  if (!InRange(i, MaxRecords)) return nullptr;
  // The old record goes back first, so a position can be refilled even when the pool has no free
  // slot. The count is left to the caller.
  GiveBack(Items[i - 1][FullSet]);
  Items[i - 1][FullSet] = nullptr;
  TArticle* record = TakeRecord(fill);
  if (!record) Reserve.reset();
  Items[i - 1][FullSet] = record;
  return record;
}

// One pass that copies the survivors forward, keeping their order.
void TRecordStore::RemoveFromSelection(const TArticle* record) {
  // All entries of the record go, as it may have been selected twice: removing A from A B A C
  // leaves B C, and position 4 becomes 2.
  const uint16_t count = std::min(Counts[SelectionSet], MaxRecords);
  uint16_t kept = 0;
  for (uint16_t i = 0; i < count; ++i)
    if (Items[i][SelectionSet] != record) Items[kept++][SelectionSet] = Items[i][SelectionSet];
  for (uint16_t i = kept; i < count; ++i) Items[i][SelectionSet] = nullptr;
  Counts[SelectionSet] = kept;
  Positions[SelectionSet] = std::min(Positions[SelectionSet], kept);
}

void TRecordStore::TruncateFullSet(uint16_t count) {
  const uint16_t old = std::min(Counts[FullSet], MaxRecords);
  for (uint16_t i = count; i < old; ++i) {
    TArticle*& record = Items[i][FullSet];
    // This has to happen before the slot is free, or the selection would point to a record that is
    // later handed out again.
    if (record && Counts[SelectionSet] > 0) RemoveFromSelection(record);
    GiveBack(record);
    record = nullptr;
  }
  if (count < Counts[FullSet]) Counts[FullSet] = count;
  Positions[FullSet] = std::min(Positions[FullSet], Counts[FullSet]);
}

void TRecordStore::DiscardAll() {
  // The pool itself stays allocated; its free list is rebuilt at once instead of giving back each
  // record.
  for (auto& row : Items) row = {nullptr, nullptr};
  if (Pool) {
    // Slots are cleared when taken again, only as far as they are needed.
    for (uint16_t k = 0; k < MaxRecords; ++k) FreeSlots[k] = static_cast<uint16_t>(MaxRecords - 1 - k);
    FreeCount = MaxRecords;
    Taken.fill(false);
    Clean.fill(false);
  }
  Counts = {0, 0};
  Positions = {0, 0};
  ActiveSet = FullSet;
}

// Growing only raises the count: the new positions keep what Items holds there, and the current
// position does not move.
void TRecordStore::ResizeFullSet(uint16_t count) {
  count = std::min(count, MaxRecords);
  if (count < Counts[FullSet]) TruncateFullSet(count);
  else Counts[FullSet] = count;
}

void TRecordStore::MoveTo(TSet set, uint16_t position) {
  const uint16_t count = Counts[set];
  // With 5 records, 0 becomes 1 and 9 becomes 5. The empty set is handled apart because clamp
  // needs a lower bound no greater than the upper.
  Positions[set] = count == 0 ? 0 : std::clamp<uint16_t>(position, 1, count);
}

void TRecordStore::MakeSelection(uint16_t count) {
  Counts[SelectionSet] = std::min(count, MaxRecords);
  Positions[SelectionSet] = Counts[SelectionSet] > 0 ? 1 : 0;
}

// The old pointers stay in Items, but RecordAt no longer reaches them once the count is 0.
void TRecordStore::ClearSelection() {
  Counts[SelectionSet] = 0;
  Positions[SelectionSet] = 0;
  ActiveSet = FullSet;
}

TRecordStore::TAddOutcome TRecordStore::AddRecord() {
  if (ActiveSet == SelectionSet) return TAddOutcome::InSelectionSet;
  if (Counts[FullSet] >= MaxRecords) return TAddOutcome::StoreFull;
  TArticle* record = HasMemoryForRecord() ? AllocateRecordAt(Counts[FullSet] + 1) : nullptr;
  if (!record) return TAddOutcome::OutOfMemory;
  // The count grows only once the record is there, so a failed attempt leaves count and position
  // unchanged.
  ++Counts[FullSet];
  Positions[FullSet] = Counts[FullSet];
  for (int k = 1; k <= FieldCount; ++k) record->SetField(k, "");
  Changed = true;
  return TAddOutcome::Added;
}

TRecordStore::TDeleteOutcome TRecordStore::DeleteCurrentRecord() {
  const TSet s = ActiveSet;
  const uint16_t position = Positions[s];
  TArticle* record = RecordAt(s, position);
  if (!record) return TDeleteOutcome::NoRecord;
  // In the selection only the reference is removed; in the full set the record itself goes.
  if (s == FullSet) {
    if (Counts[SelectionSet] > 0) RemoveFromSelection(record);
    GiveBack(record);
  }
  const uint16_t count = std::min(Counts[s], MaxRecords);
  // Deleting position 2 of 4 moves 3 to 2 and 4 to 3 and clears 4. The position stays at 2 and
  // shows the next record; after the last one is deleted it falls back to the new last.
  for (uint16_t i = position; i < count; ++i) Items[i - 1][s] = Items[i][s];
  Items[count - 1][s] = nullptr;
  Counts[s] = count - 1;
  Positions[s] = std::min(Positions[s], Counts[s]);
  Changed = true;
  if (s == SelectionSet && Counts[SelectionSet] == 0) {
    ActiveSet = FullSet;
    return TDeleteOutcome::DeletedLastSelected;
  }
  return TDeleteOutcome::Deleted;
}

TRecordStore::TSelectOutcome TRecordStore::SelectCurrentRecord() {
  if (ActiveSet == SelectionSet) return TSelectOutcome::InSelectionSet;
  if (Counts[SelectionSet] >= MaxRecords) return TSelectOutcome::SelectionFull;
  TArticle* record = RecordAt(FullSet, Positions[FullSet]);
  if (!record) return TSelectOutcome::NoRecord;  // an empty full set has nothing to select
  Changed = true;
  // Nothing checks whether the record is already selected, so selecting it again adds a second
  // entry.
  Items[Counts[SelectionSet]][SelectionSet] = record;
  ++Counts[SelectionSet];
  if (Positions[SelectionSet] == 0) Positions[SelectionSet] = 1;
  if (Positions[FullSet] >= Counts[FullSet]) return TSelectOutcome::SelectedLast;
  // Moving on lets repeated calls select one record after another.
  ++Positions[FullSet];
  return TSelectOutcome::SelectedAndMoved;
}

bool TRecordStore::SwitchSet() {
  // Only the way into an empty selection is refused; the way back to the full set is open.
  if (ActiveSet == FullSet && Counts[SelectionSet] == 0) return false;
  ActiveSet = ActiveSet == FullSet ? SelectionSet : FullSet;
  return true;
}

void TRecordStore::SwapRecords(uint16_t a, uint16_t b) {
  const uint16_t count = std::min(Counts[ActiveSet], MaxRecords);
  if (!InRange(a, count) || !InRange(b, count)) return;
  // Only the pointers change places, so the current position keeps its number and may now show the
  // other record.
  std::swap(Items[a - 1][ActiveSet], Items[b - 1][ActiveSet]);
}
