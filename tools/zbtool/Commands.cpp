#include "zbtool/Commands.h"

#include <array>
#include <cctype>
#include <istream>
#include <ostream>
#include <span>
#include <string_view>

#include "store/Categories.h"
#include "zbtool/CollectionReport.h"
#include "zbtool/CollectionScan.h"
#include "zbtool/CommandLine.h"
#include "zbtool/Export.h"
#include "zbtool/Files.h"
#include "zbtool/HelpText.h"
#include "zbtool/Import.h"

#ifndef ZBTOOL_VERSION
#define ZBTOOL_VERSION "?"
#endif

namespace {

// Far more than 500 records of the longest texts can take, even quoted.
constexpr size_t MaxCsvBytes = 16 * 1024 * 1024;

struct TStreams {
  std::istream& In;
  std::ostream& Out;
  std::ostream& Err;
};

int Usage(TStreams& io, const std::string& problem) {
  io.Err << "zbtool: " << problem << "\nHilfe: zbtool --help\n";
  return ExitUsage;
}

int Fail(TStreams& io, const std::string& subject, const std::string& problem) {
  io.Err << "zbtool: " << subject << ": " << problem << "\n";
  return ExitFailure;
}

// Which options a command takes and how many operands it wants.
struct TCommandShape {
  size_t Operands;
  const char* OperandNames;  // for the message when the count is wrong
  bool Format, Output, Category, Force;
};

std::string ShapeProblem(const TCommandLine& line, const TCommandShape& shape) {
  const std::string command = line.Command;
  if (line.Operands.size() != shape.Operands)
    return command + " erwartet " + shape.OperandNames + ", nicht " + std::to_string(line.Operands.size()) +
           (line.Operands.size() == 1 ? " Angabe" : " Angaben");
  if (line.Format && !shape.Format) return "--format gilt nicht für " + command;
  if (line.Output && !shape.Output) return "--output gilt nicht für " + command;
  if (line.Category && !shape.Category) return "--category gilt nicht für " + command;
  if (line.Force && !shape.Force) return "--force gilt nicht für " + command;
  return {};
}

struct TLoadedCollection {
  TCollectionScan Scan;
  bool MoreBytes = false;
};

// Empty problem when the file could be read; the scan then tells the rest.
std::string LoadCollectionFile(const std::string& path, TLoadedCollection& loaded) {
  const TInput input = ReadInputFile(path, MaxCollectionBytes);
  if (input.Status != TInputStatus::Read) return InputProblem(input.Status);
  loaded.Scan = ScanCollection(std::span(reinterpret_cast<const uint8_t*>(input.Bytes.data()), input.Bytes.size()));
  loaded.MoreBytes = input.MoreThanLimit;
  return {};
}

int RunInfo(const TCommandLine& line, TStreams& io) {
  const std::string& path = line.Operands[0];
  TLoadedCollection loaded;
  if (const std::string problem = LoadCollectionFile(path, loaded); !problem.empty()) return Fail(io, path, problem);
  const TLoadVerdict verdict = LoadVerdict(loaded.Scan);
  if (verdict == TLoadVerdict::NotOurFile || verdict == TLoadVerdict::DamagedHeader)
    return Fail(io, path, RefusalReason(loaded.Scan));
  io.Out << InfoReport(path, loaded.Scan, loaded.MoreBytes);
  return ExitSuccess;
}

int RunCheck(const TCommandLine& line, TStreams& io) {
  const std::string& path = line.Operands[0];
  TLoadedCollection loaded;
  if (const std::string problem = LoadCollectionFile(path, loaded); !problem.empty()) {
    io.Out << path << ": nicht ladbar: " << problem << "\n";
    return ExitFailure;
  }
  io.Out << CheckReport(path, loaded.Scan, loaded.MoreBytes);
  return LoadVerdict(loaded.Scan) == TLoadVerdict::Loadable ? ExitSuccess : ExitFailure;
}

int WriteTarget(TStreams& io, const std::string& path, std::string_view bytes, bool force) {
  switch (WriteOutputFile(path, bytes, force)) {
    case TOutputStatus::Written:
      return ExitSuccess;
    case TOutputStatus::Exists:
      return Fail(io, path, "existiert schon; mit --force wird sie überschrieben");
    case TOutputStatus::Failed:
      break;
  }
  return Fail(io, path, "kann nicht geschrieben werden; eine vorhandene Datei bleibt, wie sie war");
}

// Standard output for a missing -o and for "-o -".
int Deliver(const TCommandLine& line, TStreams& io, const std::string& text) {
  if (!line.Output || *line.Output == "-") {
    io.Out << text;
    io.Out.flush();
    return io.Out ? ExitSuccess : Fail(io, "Standardausgabe", "kann nicht geschrieben werden");
  }
  return WriteTarget(io, *line.Output, text, line.Force);
}

int RunExport(const TCommandLine& line, TStreams& io) {
  if (!line.Format) return Usage(io, "export verlangt --format csv oder --format json");
  if (*line.Format != "csv" && *line.Format != "json")
    return Usage(io, "unbekanntes Format \"" + *line.Format + "\", möglich sind csv und json");

  const std::string& path = line.Operands[0];
  TLoadedCollection loaded;
  if (const std::string problem = LoadCollectionFile(path, loaded); !problem.empty()) return Fail(io, path, problem);
  const TCollectionScan& scan = loaded.Scan;
  // A gap behind the 500th record the program would not notice; the export
  // would, as it writes every record.
  if (LoadVerdict(scan) != TLoadVerdict::Loadable || scan.CutShortAt != 0) {
    const std::string reason = LoadVerdict(scan) != TLoadVerdict::Loadable
                                   ? RefusalReason(scan)
                                   : "abgeschnitten bei Datensatz " + std::to_string(scan.CutShortAt);
    return Fail(io, path, reason + "; nichts exportiert");
  }
  if (OverLimit(scan))
    io.Err << "zbtool: " << path << ": Hinweis: die Datei hat mehr als 500 Datensätze, exportiert werden alle "
           << scan.Records.size() << "; das Programm lädt nur die ersten 500\n";
  return Deliver(line, io, *line.Format == "csv" ? ExportCsv(scan) : ExportJson(scan));
}

// 1..6 or a category code in any letter case; 0 for anything else.
int CategoryOfArgument(const std::string& text) {
  if (text.size() == 1 && text[0] >= '1' && text[0] <= '6') return text[0] - '0';
  std::string code = text;
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return code.size() == 2 ? CategoryOfCode(code) : 0;
}

int RunImport(const TCommandLine& line, TStreams& io) {
  if (!line.Category) return Usage(io, "import verlangt --category N (1 bis 6)");
  const int category = CategoryOfArgument(*line.Category);
  if (category == 0)
    return Usage(io,
                 "unbekannte Kategorie \"" + *line.Category + "\", möglich sind 1 bis 6 oder ZT, IL, CM, HF, FM, LT");
  const std::string& source = line.Operands[0];
  const std::string& target = line.Operands[1];
  if (target == "-") return Usage(io, "eine Sammlung wird in eine Datei geschrieben, nicht auf die Standardausgabe");

  const TInput input = source == "-" ? ReadInputStream(io.In, MaxCsvBytes) : ReadInputFile(source, MaxCsvBytes);
  if (input.Status != TInputStatus::Read) return Fail(io, source, InputProblem(input.Status));
  if (input.MoreThanLimit) return Fail(io, source, "zu groß für eine Sammlung von höchstens 500 Datensätzen");

  const TImportResult result = ReadImportCsv(input.Bytes);
  if (!result.Error.empty()) return Fail(io, source, result.Error + "; keine Sammlung geschrieben");
  const std::vector<uint8_t> bytes = CollectionFileBytes(category, result.Records);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const int status = WriteTarget(io, target, text, line.Force);
  if (status == ExitSuccess)
    io.Out << target << ": " << result.Records.size() << (result.Records.size() == 1 ? " Datensatz" : " Datensätze")
           << " geschrieben\n";
  return status;
}

struct TCommand {
  std::string_view Name;
  TCommandShape Shape;
  int (*Run)(const TCommandLine&, TStreams&);
};

constexpr std::array<TCommand, 4> Commands = {{
    {"info", {1, "eine DATEI", false, false, false, false}, RunInfo},
    {"export", {1, "eine DATEI", true, true, false, true}, RunExport},
    {"import", {2, "CSV und AUSGABE", false, false, true, true}, RunImport},
    {"check", {1, "eine DATEI", false, false, false, false}, RunCheck},
}};

}  // namespace

int RunZbtool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  TStreams io{in, out, err};
  const TCommandLine line = ParseCommandLine(args);
  if (!line.Error.empty()) return Usage(io, line.Error);
  if (line.Help) {
    io.Out << HelpText();
    return ExitSuccess;
  }
  if (line.Version) {
    io.Out << "zbtool " ZBTOOL_VERSION "\n";
    return ExitSuccess;
  }
  if (line.Command.empty()) return Usage(io, "kein Befehl angegeben (info, export, import oder check)");
  for (const TCommand& command : Commands) {
    if (command.Name != line.Command) continue;
    if (const std::string problem = ShapeProblem(line, command.Shape); !problem.empty()) return Usage(io, problem);
    return command.Run(line, io);
  }
  return Usage(io, "unbekannter Befehl \"" + line.Command + "\" (info, export, import oder check)");
}
