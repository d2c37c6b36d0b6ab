// zbtool: collection files for scripts and spreadsheets, through the
// program's own file code.
#include <unistd.h>

#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "zbtool/Commands.h"
#include "zbtool/TerminalStream.h"

// Whatever fails below ends in a message and exit status 1, never in an
// abort: an output file is in place only once complete, so nothing is lost.
int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::streambuf* const terminal = std::cerr.rdbuf();
  TTerminalStreamBuffer shownErrors(terminal);
  const bool errIsTerminal = isatty(STDERR_FILENO) == 1;
  if (errIsTerminal) std::cerr.rdbuf(&shownErrors);
  int status = ExitFailure;
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    status = zbtool::RunZbtool(args, std::cin, std::cout, std::cerr, isatty(STDOUT_FILENO) == 1);
  } catch (const std::bad_alloc&) {
    std::cerr << "zbtool: nicht genügend Speicher; nichts geschrieben\n";
  } catch (const std::exception& error) {
    std::cerr << "zbtool: unerwarteter Fehler (" << error.what() << "); nichts geschrieben\n";
  }
  std::cerr.flush();
  if (errIsTerminal) std::cerr.rdbuf(terminal);
  return status;
}
