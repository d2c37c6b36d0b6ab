#pragma once
// What a screen reader learns of the main window's painted parts: the six
// category pictures as page tabs (the current one selected), the title of
// the current category, and the position box, named with the position and
// both sets in words.

#include <string>
#include <vector>

#include "platform/Accessible.h"

class TClippingWindow;
class TRecordStore;

// The parts, in this order. The window's own name is the position too.
constexpr int CategoryPart(int c) { return c - 1; }  // c = 1..6
constexpr int TitlePart = 6;
constexpr int PositionPart = 7;

class TMainWindowView : public TAccessibleView {
 public:
  explicit TMainWindowView(const TClippingWindow& window) : Window(window) {}
  TAccessibleKind Kind() const override { return TAccessibleKind::Parts; }
  std::vector<TAccessiblePart> Parts() const override;
  // With no field focused, the window itself says where the user is.
  std::string Name() const override;

 private:
  const TClippingWindow& Window;
};

// "Gesamtmenge: Datensatz 3 von 12, Selektionsmenge: 5 Datensätze", with
// "leer" for a set without records (ANSI).
namespace shell {
std::string PositionWords(const TRecordStore& store);
}  // namespace shell
