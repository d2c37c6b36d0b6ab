#pragma once
// The printer the user chose inside the program: remembered for the user in
// the configuration folder (the file "Drucker" there, one line with the
// queue's name), not in the settings file, and used until changed. Without a
// choice, CUPS's default is the printer.

#include <string>
#include <string_view>
#include <vector>

struct TPrinterEntry {
  std::string Name;         // the queue's name
  std::string Description;  // what the scheduler calls it (UTF-8), may be empty
  bool IsDefault = false;   // CUPS's default for this user
};

namespace platform {

// The chosen printer's name; empty when none is chosen.
std::string ChosenPrinter();
// Remembers the name (empty: forgets the choice). False when it could not be
// written; the earlier choice stays then.
[[nodiscard]] bool ChoosePrinter(std::string_view name);

// The printers the scheduler offers, driverless ones included. False when
// the scheduler cannot be asked; reason then says why (ANSI).
[[nodiscard]] bool ListPrinters(std::vector<TPrinterEntry>& printers, std::string& reason);

}  // namespace platform
