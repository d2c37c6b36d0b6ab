#pragma once
// A static text, left-aligned, centred or right-aligned.

#include <string_view>

#include "platform/Control.h"

enum class TTextAlign { Left, Center, Right };

// Static text styles. Without one, a text too wide for its control wraps.
// One line; a text too wide loses its beginning to an ellipsis, so that the
// end of a path stays readable.
constexpr unsigned SS_CUTATSTART = 0x0200;
// One line; a text too wide is drawn narrower until it fits.
constexpr unsigned SS_NARROWTOFIT = 0x0400;
// The text is a file name or path, the file system's own bytes: shown as
// the file system names it, also where code page 1252 lacks its characters,
// and with its '&' as it is.
constexpr unsigned SS_FILENAME = 0x0800;

class TStatic : public TControl {
 public:
  TStatic(TWindow* parent, int id, std::string_view text, int x, int y, int w, int h,
          TTextAlign align = TTextAlign::Left, unsigned style = 0);
  TStatic(const TControlSite& site, TControlKind kind, int id, std::string_view text, int x, int y, int w, int h,
          unsigned style);

 private:
  void ShowText(std::string_view ansi) override;
};
