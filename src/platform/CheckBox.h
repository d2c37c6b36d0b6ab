#pragma once
// An automatic check box: a click toggles it and sends BN_CLICKED.

#include <string_view>

#include "platform/Control.h"

// Check box and radio button styles.
constexpr unsigned BS_LEFTTEXT = 0x0020;  // text left of the box

class TCheckBox : public TControl {
 public:
  TCheckBox(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h);
  TCheckBox(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y, int w, int h,
            unsigned style);
  void SetCheck(bool checked);  // no notification
  bool GetCheck() const;
  void Click();

 protected:
  // For the radio button, which makes a widget of its own.
  TCheckBox(const TControlSite& site, TWidgetMaker make, TControlKind kind, int id, std::string_view text, int x,
            int y, int w, int h, unsigned style);

 private:
  void ShowText(std::string_view ansi) override;
};
