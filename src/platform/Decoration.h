#pragma once
// A black frame or an icon (text: the icon's name); neither takes input nor
// shows a text.

#include <string_view>

#include "platform/Control.h"

class TDecoration : public TControl {
 public:
  TDecoration(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y, int w, int h,
              unsigned style);
};
