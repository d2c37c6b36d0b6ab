#pragma once
// The five commands of zbtool: info, export, import, check and search.

#include <iosfwd>
#include <string>
#include <vector>

enum TExitStatus : int {
  ExitSuccess = 0,  // check: the program would load the file; search: found
  ExitFailure = 1,  // check: it would not; search: nothing found
  ExitUsage = 2,    // search: also a file that could not be searched
  ExitDamaged = 3,  // export: written, but the file is damaged
};

namespace zbtool {

// Runs one call; args without the program name. Results go to out, messages
// to err, both UTF-8; in is read by "import -". outIsTerminal: out is shown
// on a terminal, so that CSV is printed with its control characters escaped
// and XLSX is not printed at all.
[[nodiscard]] int RunZbtool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                            std::ostream& err, bool outIsTerminal = false);

}  // namespace zbtool
