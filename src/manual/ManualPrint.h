#pragma once
// Printing the built-in manual on the printer device "PRN": a header, its
// underline, a blank line and every manual line indented by three blanks, in
// the OEM character set, with CR LF line ends. No printer init string,
// margins or pages.

class TWindow;

namespace manual {

// Asks the user to make the printer ready (Cancel prints nothing), then
// prints the whole manual; a printer that cannot be opened gets a beep and
// the program's error message. Write failures after the open are not
// reported. owner owns the message boxes (may be null).
void PrintManual(TWindow* owner);

}  // namespace manual
