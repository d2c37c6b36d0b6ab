#pragma once
// Printing the built-in manual: a header, its underline, a blank line and
// every manual line indented by three blanks, in the OEM character set, with
// CR LF line ends. No printer init string, margins or pages.

#include <string_view>

class TWindow;

// Where the printout goes: opened once, written in pieces, closed once.
class TManualOutput {
 public:
  virtual ~TManualOutput() = default;
  virtual bool Open() = 0;
  virtual void Write(std::string_view bytes) = 0;
  virtual void Close() = 0;
};

// Asks the user to make the printer ready (Cancel prints nothing), then
// prints the whole manual; a printer that cannot be opened gets a beep and
// the program's error message. owner owns the message boxes (may be null).
void PrintManual(TWindow* owner, TManualOutput& printer);
