#pragma once
// The program's command line: zettlbox [OPTIONS] [FILE]. The window system
// takes its own options (-platform, -style, -display, ...) before these are
// read.

#include <optional>
#include <string>
#include <vector>

namespace shell {
// The text for standard output when the line asks for help or the version,
// which are answered before any window system is started.
[[nodiscard]] std::optional<std::string> AnswerWithoutWindows(const std::vector<std::string>& arguments);
}  // namespace shell

struct [[nodiscard]] TCommandLine {
  std::string File;   // the collection to load at start, a full path; empty for none
  std::string Error;  // for standard error when the line cannot be followed
};

namespace shell {
// What the window system left of the line, the program's name excluded.
TCommandLine ParseCommandLine(const std::vector<std::string>& arguments);
}  // namespace shell
