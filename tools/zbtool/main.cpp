// zbtool: collection files for scripts and spreadsheets, through the
// program's own file code.
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "zbtool/Commands.h"

// Whatever fails below ends in a message and exit status 1, never in an
// abort: an output file is in place only once complete, so nothing is lost.
int main(int argc, char** argv) {
  try {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RunZbtool(args, std::cin, std::cout, std::cerr);
  } catch (const std::bad_alloc&) {
    std::cerr << "zbtool: nicht genügend Speicher; nichts geschrieben\n";
  } catch (const std::exception& error) {
    std::cerr << "zbtool: unerwarteter Fehler (" << error.what() << "); nichts geschrieben\n";
  }
  return ExitFailure;
}
