#pragma once
// The four commands of zbtool: info, export, import and check.

#include <iosfwd>
#include <string>
#include <vector>

enum TExitStatus : int {
  ExitSuccess = 0,  // check: the program would load the file
  ExitFailure = 1,  // check: it would not
  ExitUsage = 2,
};

// Runs one call; args without the program name. Results go to out, messages
// to err, both UTF-8; in is read by "import -".
int RunZbtool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
