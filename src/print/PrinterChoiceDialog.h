#pragma once
// The printer choice: every destination the print service offers, the
// chosen one (or CUPS's default) marked; OK remembers the one picked for
// the next runs and the next starts (platform/PrinterChoice.h).

class TWindow;

namespace print {

// True when a printer was chosen and remembered.
[[nodiscard]] bool ChoosePrinterDialog(TWindow* owner);

}  // namespace print
