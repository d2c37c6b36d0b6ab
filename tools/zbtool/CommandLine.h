#pragma once
// The words of a zbtool call, sorted into command, operands and options.

#include <optional>
#include <string>
#include <vector>

struct TCommandLine {
  std::string Command;  // empty with --help or --version alone
  std::vector<std::string> Operands;
  std::optional<std::string> Format;    // --format
  std::optional<std::string> Output;    // -o, --output
  std::optional<std::string> Category;  // --category
  bool Force = false;
  bool Help = false;
  bool Version = false;
  std::string Error;  // a word that cannot be understood, in German; empty when fine
};

// args without the program name. Options may stand anywhere behind the
// command, as "--name value" or "--name=value"; "--" ends them.
TCommandLine ParseCommandLine(const std::vector<std::string>& args);
