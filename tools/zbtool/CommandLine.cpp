/*
 * Sorts the words of a call into a TCommandLine by walking them once from left to right. Two
 * tables tie option bits to members of TCommandLine, one for options with a value and one for
 * plain flags, while Names supplies the spellings for both. A new option therefore needs its bit,
 * an entry in Names and one in either slot table. Whether a command takes an option is not decided
 * here; Given records what was seen, so that the caller can check.
 */
#include "zbtool/CommandLine.h"

#include <array>

namespace zbtool {

namespace {

constexpr std::array<TOptionName, 13> Names = {{
    {OptFormat, "--format", ""},
    {OptOutput, "--output", "-o"},
    {OptForce, "--force", ""},
    {OptStrict, "--strict", ""},
    {OptDelimiter, "--delimiter", ""},
    {OptEncoding, "--encoding", ""},
    {OptNoFormulaGuard, "--no-formula-guard", ""},
    {OptNoHeader, "--no-header", ""},
    {OptOwnNames, "--own-names", ""},
    {OptCategory, "--category", ""},
    {OptCase, "--case", ""},
    {OptWords, "--words", ""},
    {OptFields, "--fields", ""},
}};

struct TValueSlot {
  TOption Bit;
  std::optional<std::string> TCommandLine::*Slot;
};

constexpr TValueSlot ValueSlots[] = {
    {OptFormat, &TCommandLine::Format},       {OptOutput, &TCommandLine::Output},
    {OptCategory, &TCommandLine::Category},   {OptDelimiter, &TCommandLine::Delimiter},
    {OptEncoding, &TCommandLine::Encoding},   {OptFields, &TCommandLine::Fields},
};

struct TFlagSlot {
  TOption Bit;
  bool TCommandLine::*Slot;
};

constexpr TFlagSlot FlagSlots[] = {
    {OptForce, &TCommandLine::Force},
    {OptStrict, &TCommandLine::Strict},
    {OptCase, &TCommandLine::MatchCase},
    {OptWords, &TCommandLine::WholeWords},
    {OptNoHeader, &TCommandLine::NoHeader},
    {OptOwnNames, &TCommandLine::OwnNames},
    {OptNoFormulaGuard, &TCommandLine::NoFormulaGuard},
};

bool IsNamed(const std::string& word, const TOptionName& name) {
  return word == name.Long || (!name.Short.empty() && word == name.Short);
}

// Takes the option at args[i] and perhaps its value; false for a word that
// is no value option.
bool TakeValueOption(const std::vector<std::string>& args, size_t& i, TCommandLine& line) {
  const std::string& word = args[i];
  for (const TValueSlot& slot : ValueSlots) {
    const TOptionName& name = NameOfOption(slot.Bit);
    std::optional<std::string> value;
    if (IsNamed(word, name)) {
      if (i + 1 >= args.size()) {
        line.Error = "zu " + word + " fehlt der Wert";
        return true;
      }
      // The next word is the value whatever it looks like: "-o -" yields "-", and "--output
      // --force" takes "--force" as the file name.
      value = args[++i];
    } else if (word.starts_with(std::string(name.Long) + "=")) {
      // For "--format=csv" the name has 8 characters, so the value starts at index 9 and is "csv";
      // "--format=" gives an empty value that still counts as given. The short name has no such
      // form.
      value = word.substr(name.Long.size() + 1);
    } else {
      continue;
    }
    if (line.*slot.Slot) line.Error = std::string(name.Long) + " ist mehrfach angegeben";
    line.*slot.Slot = std::move(value);
    line.Given |= slot.Bit;
    return true;
  }
  return false;
}

bool TakeFlag(const std::string& word, TCommandLine& line) {
  for (const TFlagSlot& slot : FlagSlots) {
    if (!IsNamed(word, NameOfOption(slot.Bit))) continue;
    line.*slot.Slot = true;
    line.Given |= slot.Bit;
    return true;
  }
  return false;
}

}  // namespace

std::span<const TOptionName> OptionNames() { return Names; }

const TOptionName& NameOfOption(TOption bit) {
  for (const TOptionName& name : Names)
    if (name.Bit == bit) return name;
  // Reached only for a value without an entry in Names; each single TOption bit has one.
  return Names[0];
}

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  TCommandLine line;
  bool optionsEnded = false;
  // The first error ends the walk, so later words stay unsorted and Error holds one message.
  for (size_t i = 0; i < args.size() && line.Error.empty(); ++i) {
    const std::string& word = args[i];
    // A lone "-" is an operand, which lets it stand for a standard stream; behind "--" a word like
    // "-x" is one too.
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
    } else if (!TakeFlag(word, line) && !TakeValueOption(args, i, line)) {
      line.Error = "unbekannte Option " + word;
    }
  }
  return line;
}

}  // namespace zbtool
