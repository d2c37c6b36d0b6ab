#pragma once
// A framed group of controls with its caption; its mnemonic leads into the
// group.

#include <string_view>

#include "platform/Control.h"

class TGroupBox : public TControl {
 public:
  TGroupBox(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y, int w, int h,
            unsigned style);

 private:
  void ShowText(std::string_view ansi) override;
};
