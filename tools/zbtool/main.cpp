// zbtool: collection files for scripts and spreadsheets, through the
// program's own file code.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "zbtool/Commands.h"
#include "zbtool/TerminalStream.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::streambuf* const terminal = std::cerr.rdbuf();
  TTerminalStreamBuffer shownErrors(terminal);
  const bool errIsTerminal = isatty(STDERR_FILENO) == 1;
  if (errIsTerminal) std::cerr.rdbuf(&shownErrors);
  const int status = RunZbtool(args, std::cin, std::cout, std::cerr, isatty(STDOUT_FILENO) == 1);
  std::cerr.flush();
  if (errIsTerminal) std::cerr.rdbuf(terminal);
  return status;
}
