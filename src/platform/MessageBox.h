#pragma once
// Message boxes and the system beep.

#include <string_view>

class TWindow;

// Styles (combine one button set with at most one icon).
constexpr unsigned MB_OK = 0;
constexpr unsigned MB_OKCANCEL = 1;
constexpr unsigned MB_YESNOCANCEL = 3;
constexpr unsigned MB_YESNO = 4;
constexpr unsigned MB_ICONSTOP = 16;
constexpr unsigned MB_ICONQUESTION = 32;
constexpr unsigned MB_ICONEXCLAMATION = 48;
constexpr unsigned MB_ICONINFORMATION = 64;
constexpr unsigned MB_BUTTONMASK = 0x0F;
constexpr unsigned MB_ICONMASK = 0xF0;

// Answers, also the results of dialogs.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

namespace platform {

// Shows a modal box owned by owner (may be null) and returns the answer.
// text and caption are ANSI (code page 1252); "\r" breaks a line.
// While a stand-in for the user is installed it answers instead (StandIn.h).
int MessageBox(TWindow* owner, std::string_view text, std::string_view caption, unsigned style);

void MessageBeep();

}  // namespace platform
