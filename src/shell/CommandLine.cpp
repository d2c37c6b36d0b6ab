/*
 * Reads the program's arguments without touching any window. AnswerWithoutWindows has to be asked
 * first, because ParseCommandLine treats --help and --version as unknown options. What remains is
 * at most one file name, made into a full path, or an error text.
 */
#include "shell/CommandLine.h"

#include "base/FileSystem.h"

namespace shell {

namespace {

constexpr const char* HelpText =
    "Aufruf: zettlbox [OPTION ...] [DATEI]\n"
    "Presse-Artikel-Verwaltung: zu jedem Zeitungs- oder Zeitschriftenartikel ein Datensatz.\n"
    "\n"
    "  DATEI        lädt diese Sammlung (*.zbz, *.zbi, *.zbc, *.zbh, *.zbf, *.zbl) nach\n"
    "               dem Start, wie \"Laden\" es tut, statt der Sammlung der Einstellungen\n"
    "  -h, --help   zeigt diese Hilfe\n"
    "  --version    zeigt die Version\n"
    "  --           was folgt, ist ein Dateiname, auch wenn es mit - beginnt\n"
    "\n"
    "Dazu gelten die Optionen von Qt, etwa -platform xcb, -style Fusion oder\n"
    "-display :1. Eine Sammlung lässt sich auch aus dem Dateimanager öffnen oder\n"
    "auf das Hauptfenster ziehen.\n";

// A lone "-" is too short to be an option and counts as a file name.
bool IsOption(const std::string& argument) { return argument.size() > 1 && argument[0] == '-'; }

std::string FullPath(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  // In /tmp, "a.zbz" becomes "/tmp/a.zbz"; "." and ".." are not resolved. If the directory cannot
  // be found out, the relative path is kept.
  const std::optional<std::string> here = base::CurrentDirectory();
  return here ? *here + "/" + path : path;
}

}  // namespace

std::optional<std::string> AnswerWithoutWindows(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    // After "--" even "--help" is a file name, as in ParseCommandLine.
    if (argument == "--") break;
    if (argument == "--help" || argument == "-h") return std::string(HelpText);
    // ZETTLBOX_VERSION must be a string literal, since it is joined to its neighbours at compile
    // time.
    if (argument == "--version") return std::string("zettlbox " ZETTLBOX_VERSION "\n");
  }
  return std::nullopt;
}

TCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  TCommandLine line;
  std::vector<std::string> files;
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && IsOption(argument)) {
      line.Error = "zettlbox: unbekannte Option »" + argument + "«; zettlbox --help zeigt die bekannten.\n";
      // The first error ends the reading and leaves File empty.
      return line;
    } else {
      files.push_back(argument);
    }
  }
  if (files.size() > 1) {
    line.Error = "zettlbox: es lässt sich nur eine Datei auf einmal laden.\n";
    return line;
  }
  if (!files.empty()) line.File = FullPath(files.front());
  return line;
}

}  // namespace shell
