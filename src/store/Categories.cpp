/*
 * Answers lookups about categories and fields from constant tables, and keeps the working field
 * names in fixed slots. The free functions return views of constants, which stay valid for the
 * whole run. TFieldNames starts with the default names; Set changes one slot, while Encode and
 * Decode move the six slots of a category as raw bytes.
 */
#include "store/Categories.h"

#include <cstring>

#include "store/Bytes.h"

namespace {

constexpr std::array<std::string_view, CategoryCount> PrintTitles = {
    "Zeitungen-Sammlung: #D!",    "Illustrierten-Sammlung: #D!",     "Computer-Magazine: #D!",
    "Hobby- & Freizeit-Magazine: #D!", "sonstige Fachmagazine: #D!", "sonstige Literatur: #D!",
};

constexpr std::array<std::string_view, CategoryCount> PublicationNames = {
    "Zeitungen", "Illustrierte", "Computer-Magazine", "Hobby & Freizeit", "sonst. Fachmagazine", "sonst. Literatur",
};

constexpr std::array<std::string_view, FieldCount> DefaultFieldNames = {
    "Artikel", "Thema", "Autor", "Quelle", "Stichworte", "Bemerkung",
};

bool IsField(int field) { return field >= 1 && field <= FieldCount; }

}  // namespace

namespace store {

std::string_view CategoryCode(int k) {
  if (!IsCategory(k)) return {};
  // Category 3 starts at character 4 and gives "CM".
  return CategoryCodes.substr(static_cast<size_t>(2 * (k - 1)), 2);
}

char CategoryLetter(int k) { return IsCategory(k) ? CategoryLetters[static_cast<size_t>(k - 1)] : '\0'; }

int CategoryOfCode(std::string_view code) {
  // Whole codes are compared, not places in the string: "HF" gives 4, but "TI", which spans two
  // codes, gives 0.
  for (int k = 1; k <= CategoryCount; ++k)
    if (code == CategoryCode(k)) return k;
  return 0;
}

std::string_view PrintTitle(int k) { return IsCategory(k) ? PrintTitles[static_cast<size_t>(k - 1)] : std::string_view{}; }

std::string_view PublicationName(int k) {
  return IsCategory(k) ? PublicationNames[static_cast<size_t>(k - 1)] : std::string_view{};
}

std::string_view DefaultFieldName(int field) {
  return IsField(field) ? DefaultFieldNames[static_cast<size_t>(field - 1)] : std::string_view{};
}

}  // namespace store

TFieldNames::TFieldNames() {
  for (int c = 1; c <= CategoryCount; ++c)
    for (int f = 1; f <= FieldCount; ++f) Set(c, f, store::DefaultFieldName(f));
}

// The view points into the slot itself, so a later Set or Decode of this field changes what it
// shows.
std::string_view TFieldNames::Get(int category, int field) const {
  if (!store::IsCategory(category) || !IsField(field)) return {};
  const auto& slot = Slots[static_cast<size_t>(category - 1)][static_cast<size_t>(field - 1)];
  return store::SlotText(slot.data(), slot.size());
}

// Clearing the slot also matters to operator==, which compares whole slots: leftovers of a longer
// name would make two equal names differ.
void TFieldNames::Set(int category, int field, std::string_view name) {
  if (!store::IsCategory(category) || !IsField(field)) return;
  auto& slot = Slots[static_cast<size_t>(category - 1)][static_cast<size_t>(field - 1)];
  slot.fill('\0');  // so that a written state block carries no stale bytes
  store::SetSlotText(slot.data(), slot.size(), name);
}

void TFieldNames::Encode(int category, uint8_t* out) const {
  if (!store::IsCategory(category)) {
    std::memset(out, 0, CategoryFieldNamesSize);
    return;
  }
  for (size_t f = 0; f < FieldCount; ++f)
    std::memcpy(out + f * FieldNameSize, Slots[static_cast<size_t>(category - 1)][f].data(), FieldNameSize);
}

// The bytes are taken as they are, even without a NUL; Get limits the text to the slot. Field 3
// comes from offset 42.
void TFieldNames::Decode(int category, const uint8_t* in) {
  if (!store::IsCategory(category)) return;
  for (size_t f = 0; f < FieldCount; ++f)
    std::memcpy(Slots[static_cast<size_t>(category - 1)][f].data(), in + f * FieldNameSize, FieldNameSize);
}
