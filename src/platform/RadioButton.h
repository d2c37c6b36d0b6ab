#pragma once
// An automatic radio button, exclusive in its group (in a dialog, the buttons
// from one with CS_GROUP to the next such control): a click or SetCheck(true)
// checks it and clears the others of the group; SetCheck(false) clears only
// this one. The arrow keys move the focus and the check to the group's next
// or previous button, round from its end.

#include <string_view>

#include "platform/CheckBox.h"

class TRadioButton : public TCheckBox {
 public:
  TRadioButton(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y, int w, int h,
               unsigned style);
};
