#pragma once
// A push button; the default one of a dialog answers Enter.

#include <string_view>

#include "platform/Control.h"

class TButton : public TControl {
 public:
  TButton(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h, bool isDefault = false);
  TButton(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y, int w, int h,
          unsigned style);
  // Presses the button as the user would: BN_CLICKED to the parent.
  void Click();

 private:
  void ShowText(std::string_view ansi) override;
};
