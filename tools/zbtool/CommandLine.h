#pragma once
// The words of a zbtool call, sorted into command, operands and options.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The options as bits, so that a command can say which it takes.
enum TOption : unsigned {
  OptFormat = 1u << 0,
  OptOutput = 1u << 1,
  OptCategory = 1u << 2,
  OptDelimiter = 1u << 3,
  OptEncoding = 1u << 4,
  OptFields = 1u << 5,
  OptForce = 1u << 6,
  OptStrict = 1u << 7,
  OptCase = 1u << 8,
  OptWords = 1u << 9,
  OptNoHeader = 1u << 10,
  OptOwnNames = 1u << 11,
  OptNoFormulaGuard = 1u << 12,
};

struct TOptionName {
  TOption Bit;
  std::string_view Long;
  std::string_view Short;  // empty when there is none
};

namespace zbtool {

// Every option that a command may take, in the order of the help.
std::span<const TOptionName> OptionNames();

// The names of one option.
const TOptionName& NameOfOption(TOption bit);

}  // namespace zbtool

struct [[nodiscard]] TCommandLine {
  std::string Command;  // empty with --help or --version alone
  std::vector<std::string> Operands;
  std::optional<std::string> Format;     // --format
  std::optional<std::string> Output;     // -o, --output
  std::optional<std::string> Category;   // --category
  std::optional<std::string> Delimiter;  // --delimiter
  std::optional<std::string> Encoding;   // --encoding
  std::optional<std::string> Fields;     // --fields
  bool Force = false;
  bool Strict = false;
  bool MatchCase = false;   // --case
  bool WholeWords = false;  // --words
  bool NoHeader = false;     // --no-header
  bool OwnNames = false;     // --own-names
  bool NoFormulaGuard = false;  // --no-formula-guard
  bool Help = false;
  bool Version = false;
  unsigned Given = 0;  // the TOption bits of the options that were given
  std::string Error;   // a word that cannot be understood, in German; empty when fine
};

namespace zbtool {

// args without the program name. Options may stand anywhere behind the
// command, as "--name value" or "--name=value"; "--" ends them.
TCommandLine ParseCommandLine(const std::vector<std::string>& args);

}  // namespace zbtool
