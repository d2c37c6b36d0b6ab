/*
 * Describes the main window's painted parts to a screen reader, built anew from the window's state
 * on each call. Parts and Name both take the position text from PositionWords, so the two agree.
 */
#include "shell/MainWindowView.h"

#include "base/Charset.h"
#include "shell/ClippingWindow.h"
#include "store/Categories.h"
#include "store/RecordStore.h"
#include "store/TextHelpers.h"

namespace {

// The picture's area that a click selects (Part of the command map).
constexpr TRect CategoryPlace(int c) { return {CategoryPictureX(c), 10, 104 * c + 1, 70}; }
// The last two numbers are the right and bottom edges, not a size: 160 to 465 lies around
// TitleCentreX, 312.
constexpr TRect TitlePlace{160, 91, 465, 131};
constexpr TRect PositionPlace{12, 86, 145, 130};

std::string SetWords(const TRecordStore& store, TSet set) {
  const uint16_t count = store.Count(set);
  if (count == 0) return store::SetName(set) + " leer";
  // Only the current set is told with a position; the other one gets its count alone.
  if (set == store.CurrentSet())
    return store::SetName(set) + ": Datensatz " + store::NumText(store.Current(set)) + " von " + store::NumText(count);
  return store::SetName(set) + ": " + store::NumText(count) + (count == 1 ? " Datensatz" : base::Ansi(" Datensätze"));
}

}  // namespace

std::string shell::PositionWords(const TRecordStore& store) {
  const TSet other = store.CurrentSet() == FullSet ? SelectionSet : FullSet;
  return SetWords(store, store.CurrentSet()) + ", " + SetWords(store, other);
}

std::vector<TAccessiblePart> TMainWindowView::Parts() const {
  // The order of the push_backs fixes the indices: CategoryPart(1) to CategoryPart(6) are 0 to 5,
  // TitlePart is 6 and PositionPart 7.
  std::vector<TAccessiblePart> parts;
  const int current = Window.State.Category;
  for (int c = 1; c <= 6; ++c)
    parts.push_back({TAccessibleRole::PageTab, "Rubrik " + std::string(store::PublicationName(c)), "", CategoryPlace(c),
                     c == current});
  parts.push_back({TAccessibleRole::Label, std::string(store::PublicationName(current)), "", TitlePlace, false});
  parts.push_back({TAccessibleRole::Button, shell::PositionWords(Window.State.Store), base::Ansi("Umschalten mit Tab"),
                   PositionPlace, false});
  return parts;
}

std::string TMainWindowView::Name() const { return shell::PositionWords(Window.State.Store); }
