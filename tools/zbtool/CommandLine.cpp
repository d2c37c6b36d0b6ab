#include "zbtool/CommandLine.h"

#include <string_view>

namespace {

struct TValueOption {
  std::string_view Long;
  std::string_view Short;  // empty when there is none
  std::optional<std::string> TCommandLine::*Slot;
};

constexpr TValueOption ValueOptions[] = {
    {"--format", "", &TCommandLine::Format},
    {"--output", "-o", &TCommandLine::Output},
    {"--category", "", &TCommandLine::Category},
};

// Takes the option at args[i] and perhaps its value; false for a word that
// is no value option.
bool TakeValueOption(const std::vector<std::string>& args, size_t& i, TCommandLine& line) {
  const std::string& word = args[i];
  for (const TValueOption& option : ValueOptions) {
    std::optional<std::string> value;
    if (word == option.Long || (!option.Short.empty() && word == option.Short)) {
      if (i + 1 >= args.size()) {
        line.Error = "zu " + word + " fehlt der Wert";
        return true;
      }
      value = args[++i];
    } else if (word.starts_with(std::string(option.Long) + "=")) {
      value = word.substr(option.Long.size() + 1);
    } else {
      continue;
    }
    if (line.*option.Slot) line.Error = std::string(option.Long) + " ist mehrfach angegeben";
    line.*option.Slot = std::move(value);
    return true;
  }
  return false;
}

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  TCommandLine line;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size() && line.Error.empty(); ++i) {
    const std::string& word = args[i];
    const bool looksLikeOption = !optionsEnded && word.size() > 1 && word[0] == '-';
    if (!looksLikeOption) {
      if (line.Command.empty() && !optionsEnded)
        line.Command = word;
      else
        line.Operands.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
    } else if (word == "--help" || word == "-h") {
      line.Help = true;
    } else if (word == "--version") {
      line.Version = true;
    } else if (word == "--force") {
      line.Force = true;
    } else if (!TakeValueOption(args, i, line)) {
      line.Error = "unbekannte Option " + word;
    }
  }
  return line;
}
