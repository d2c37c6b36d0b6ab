#pragma once
// The confirmation before printing on the printer: the measures of the job,
// the printer with its paper and type, and the ways on from there: print,
// look at the sheets first, choose another printer, or cancel.

#include <string>

class TWindow;

// The buttons of the confirmation, besides IDOK (print) and IDCANCEL.
constexpr int IDPREVIEW = 3;
constexpr int IDCHOOSEPRINTER = 4;

namespace print {

// Shows the text (ANSI, "\r" breaks a line) and returns the button pressed.
[[nodiscard]] int RunPrintConfirmation(TWindow* owner, const std::string& text);

}  // namespace print
