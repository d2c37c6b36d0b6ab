// zbtool: collection files for scripts and spreadsheets, through the
// program's own file code.
#include <iostream>
#include <string>
#include <vector>

#include "zbtool/Commands.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return RunZbtool(args, std::cin, std::cout, std::cerr);
}
