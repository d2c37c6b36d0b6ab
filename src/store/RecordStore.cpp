#include "store/RecordStore.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>


namespace {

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

TArticle*& TRecordStore::Item(uint16_t i, TSet set) {
  if (!InRange(i, MaxRecords)) {
    Spare = nullptr;
    return Spare;
  }
  return Items[i - 1][set];
}

TArticle* TRecordStore::RecordAt(TSet set, uint16_t i) const {
  if (!InRange(i, std::min(Count[set], MaxRecords))) return nullptr;
  return Items[i - 1][set];
}

std::string_view TRecordStore::FieldText(uint16_t i, int k) const {
  const TArticle* record = RecordAt(CurrentSet, i);
  return record ? record->Field(k) : std::string_view{};
}

TArticle* TRecordStore::CurrentRecord() const { return RecordAt(CurrentSet, Current[CurrentSet]); }

bool TRecordStore::HasMemoryForRecord() const {
  if (gLowMemory) return false;
  if (!Reserve) Reserve.reset(new (std::nothrow) uint8_t[ReserveBytes]);
  return Reserve != nullptr;
}

TArticle* TRecordStore::TakeRecord(TFill fill) {
  if (!Pool) {
    Pool.reset(new (std::nothrow) TArticle[MaxRecords]);
    if (!Pool) return nullptr;
    for (uint16_t k = 0; k < MaxRecords; ++k) FreeSlots[k] = static_cast<uint16_t>(MaxRecords - 1 - k);
    FreeCount = MaxRecords;
    Clean.fill(true);
  }
  if (FreeCount == 0) return nullptr;
  const uint16_t slot = FreeSlots[--FreeCount];
  Taken[slot] = true;
  TArticle* record = &Pool[slot];
  if (!Clean[slot] && fill == TFill::Cleared) std::memset(record->Bytes, 0, TArticle::Size);
  Clean[slot] = false;
  return record;
}

// Only records taken from the pool go back, each once, so a stray or
// repeated pointer never frees anything.
void TRecordStore::GiveBack(TArticle* record) {
  const std::less<const TArticle*> before;
  if (!record || !Pool || before(record, Pool.get()) || !before(record, Pool.get() + MaxRecords)) return;
  const auto slot = static_cast<uint16_t>(record - Pool.get());
  if (!Taken[slot]) return;
  Taken[slot] = false;
  FreeSlots[FreeCount++] = slot;
}

TArticle* TRecordStore::AllocateRecordAt(uint16_t i, TFill fill) {
  if (!InRange(i, MaxRecords)) return nullptr;
  GiveBack(Items[i - 1][FullSet]);
  Items[i - 1][FullSet] = nullptr;
  TArticle* record = TakeRecord(fill);
  if (!record) Reserve.reset();
  Items[i - 1][FullSet] = record;
  return record;
}

// One pass that copies the survivors forward, keeping their order.
void TRecordStore::RemoveFromSelection(const TArticle* record) {
  const uint16_t count = std::min(Count[SelectionSet], MaxRecords);
  uint16_t kept = 0;
  for (uint16_t i = 0; i < count; ++i)
    if (Items[i][SelectionSet] != record) Items[kept++][SelectionSet] = Items[i][SelectionSet];
  for (uint16_t i = kept; i < count; ++i) Items[i][SelectionSet] = nullptr;
  Count[SelectionSet] = kept;
  Current[SelectionSet] = std::min(Current[SelectionSet], kept);
}

void TRecordStore::TruncateFullSet(uint16_t count) {
  const uint16_t old = std::min(Count[FullSet], MaxRecords);
  for (uint16_t i = count; i < old; ++i) {
    TArticle*& record = Items[i][FullSet];
    if (record && Count[SelectionSet] > 0) RemoveFromSelection(record);
    GiveBack(record);
    record = nullptr;
  }
  if (count < Count[FullSet]) Count[FullSet] = count;
  Current[FullSet] = std::min(Current[FullSet], Count[FullSet]);
}

void TRecordStore::DiscardAll() {
  for (auto& row : Items) row = {nullptr, nullptr};
  if (Pool) {
    // Slots are cleared when taken again, only as far as they are needed.
    for (uint16_t k = 0; k < MaxRecords; ++k) FreeSlots[k] = static_cast<uint16_t>(MaxRecords - 1 - k);
    FreeCount = MaxRecords;
    Taken.fill(false);
    Clean.fill(false);
  }
  Count = {0, 0};
  Current = {0, 0};
  CurrentSet = FullSet;
}

TRecordStore::TAddOutcome TRecordStore::AddRecord() {
  if (CurrentSet == SelectionSet) return TAddOutcome::InSelectionSet;
  if (Count[FullSet] >= MaxRecords) return TAddOutcome::StoreFull;
  TArticle* record = HasMemoryForRecord() ? AllocateRecordAt(Count[FullSet] + 1) : nullptr;
  if (!record) return TAddOutcome::OutOfMemory;
  ++Count[FullSet];
  Current[FullSet] = Count[FullSet];
  for (int k = 1; k <= FieldCount; ++k) record->SetField(k, "");
  Modified = true;
  return TAddOutcome::Added;
}

TRecordStore::TDeleteOutcome TRecordStore::DeleteCurrentRecord() {
  const TSet s = CurrentSet;
  const uint16_t position = Current[s];
  TArticle* record = RecordAt(s, position);
  if (!record) return TDeleteOutcome::NoRecord;
  if (s == FullSet) {
    if (Count[SelectionSet] > 0) RemoveFromSelection(record);
    GiveBack(record);
  }
  const uint16_t count = std::min(Count[s], MaxRecords);
  for (uint16_t i = position; i < count; ++i) Items[i - 1][s] = Items[i][s];
  Items[count - 1][s] = nullptr;
  Count[s] = count - 1;
  Current[s] = std::min(Current[s], Count[s]);
  Modified = true;
  if (s == SelectionSet && Count[SelectionSet] == 0) {
    CurrentSet = FullSet;
    return TDeleteOutcome::DeletedLastSelected;
  }
  return TDeleteOutcome::Deleted;
}

TRecordStore::TSelectOutcome TRecordStore::SelectCurrentRecord() {
  if (CurrentSet == SelectionSet) return TSelectOutcome::InSelectionSet;
  if (Count[SelectionSet] >= MaxRecords) return TSelectOutcome::SelectionFull;
  TArticle* record = RecordAt(FullSet, Current[FullSet]);
  if (!record) return TSelectOutcome::NoRecord;  // an empty full set has nothing to select
  Modified = true;
  Items[Count[SelectionSet]][SelectionSet] = record;
  ++Count[SelectionSet];
  if (Current[SelectionSet] == 0) Current[SelectionSet] = 1;
  if (Current[FullSet] >= Count[FullSet]) return TSelectOutcome::SelectedLast;
  ++Current[FullSet];
  return TSelectOutcome::SelectedAndMoved;
}

bool TRecordStore::SwitchSet() {
  if (CurrentSet == FullSet && Count[SelectionSet] == 0) return false;
  CurrentSet = CurrentSet == FullSet ? SelectionSet : FullSet;
  return true;
}

void TRecordStore::SwapRecords(uint16_t a, uint16_t b) {
  const uint16_t count = std::min(Count[CurrentSet], MaxRecords);
  if (!InRange(a, count) || !InRange(b, count)) return;
  std::swap(Items[a - 1][CurrentSet], Items[b - 1][CurrentSet]);
}
