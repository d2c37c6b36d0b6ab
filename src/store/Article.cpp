/*
 * Finds the slot of a field in the record's bytes through FieldOffset and FieldCapacity, once
 * IsField has turned away numbers outside 1..6.
 */
#include "store/Article.h"

#include "store/Bytes.h"

namespace {
bool IsField(int k) { return k >= 1 && k <= FieldCount; }
}  // namespace

std::string_view TArticle::Field(int k) const {
  if (!IsField(k)) return {};
  const char* slot = reinterpret_cast<const char*>(Bytes + FieldOffset[k - 1]);
  return store::SlotText(slot, FieldCapacity[k - 1] + 1);
}

std::string_view TArticle::FieldSlotText(int k) const {
  if (!IsField(k)) return {};
  return {reinterpret_cast<const char*>(Bytes + FieldOffset[k - 1]), FieldCapacity[k - 1] + 1};
}

void TArticle::SetField(int k, std::string_view text) {
  if (!IsField(k)) return;
  // The slot has one byte more than the capacity: field 3 holds 40 characters in 41 bytes.
  store::SetSlotText(FieldSlot(k), FieldCapacity[k - 1] + 1, text);
}

char* TArticle::FieldSlot(int k) {
  if (!IsField(k)) return nullptr;
  return reinterpret_cast<char*>(Bytes + FieldOffset[k - 1]);
}
