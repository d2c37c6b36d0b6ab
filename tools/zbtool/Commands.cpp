/*
 * Runs one zbtool call from its words to its exit status. RunZbtool parses the words, answers
 * --help and --version, finds the command in the Commands table and checks operands and options
 * against its shape before it calls the Run function. Export, import and search settle their
 * options before they read an input. Problems travel as German strings, empty when there is none,
 * and become a message and a status through Usage or Fail. TStreams carries the caller's streams
 * through all of this.
 */
#include "zbtool/Commands.h"

#include <array>
#include <cctype>
#include <iostream>
#include <istream>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "base/Charset.h"
#include "store/RecordStore.h"
#include "zbtool/AsciiFold.h"
#include "zbtool/CategoryChoice.h"
#include "zbtool/CollectionReport.h"
#include "zbtool/CollectionScan.h"
#include "zbtool/CollectionSearch.h"
#include "zbtool/CommandLine.h"
#include "zbtool/Export.h"
#include "zbtool/Files.h"
#include "zbtool/HelpText.h"
#include "zbtool/Import.h"
#include "zbtool/ImportJson.h"
#include "zbtool/SafeOutput.h"
#include "zbtool/SearchInOrder.h"
#include "zbtool/Xlsx.h"

namespace zbtool {

#ifndef ZBTOOL_VERSION
// Must be a string literal, as RunZbtool joins it to its neighbours at compile time; a build that
// defines none prints "zbtool ?".
#define ZBTOOL_VERSION "?"
#endif

namespace {

// Far more than 500 records of the longest texts can take, even quoted.
constexpr size_t MaxCsvBytes = 16 * 1024 * 1024;

// Holds the caller's streams by reference, so it must not outlive the call of RunZbtool.
struct TStreams {
  std::istream& In;
  std::ostream& Out;
  std::ostream& Err;
  bool OutIsTerminal = false;
};

// What begins every line zbtool writes to standard error.
constexpr std::string_view MessagePrefix = "zbtool: ";

int Usage(TStreams& io, const std::string& problem) {
  io.Err << MessagePrefix << problem << "\nHilfe: zbtool --help\n";
  return ExitUsage;
}

// A line for standard error about a subject, a file name or the name of a
// stream, shown as a name.
std::string AboutFile(const std::string& subject, const std::string& text) {
  return std::string(MessagePrefix) + PrintableName(subject) + ": " + text + "\n";
}

int Fail(TStreams& io, const std::string& subject, const std::string& problem) {
  io.Err << AboutFile(subject, problem);
  return ExitFailure;
}

// Which options a command takes and how many operands it wants.
struct TCommandShape {
  size_t Operands;           // the least
  bool MoreOperands;         // any number behind them
  const char* OperandNames;  // for the message when the count is wrong
  unsigned Options;          // TOption bits
};

// Checks the operand count first, then the options in the order of the help, and reports only the
// first misfit. "info a b" gives 2 operands where 1 is wanted and no more are allowed, so the text
// reads "info erwartet eine DATEI, nicht 2 Angaben".
std::string ShapeProblem(const TCommandLine& line, const TCommandShape& shape) {
  const std::string command = line.Command;
  const size_t given = line.Operands.size();
  if (given < shape.Operands || (given > shape.Operands && !shape.MoreOperands))
    return command + " erwartet " + shape.OperandNames + ", nicht " + std::to_string(given) +
           (given == 1 ? " Angabe" : " Angaben");
  for (const TOptionName& option : OptionNames())
    if ((line.Given & option.Bit) && !(shape.Options & option.Bit))
      return std::string(option.Long) + " gilt nicht für " + command;
  return {};
}

// "tab" or "\t" for the tab; else one ASCII character that cannot be part
// of a field's plain text.
std::optional<char> DelimiterOfArgument(const std::string& text) {
  if (text == "tab" || text == "\\t" || text == "\t") return '\t';
  if (text.size() != 1) return std::nullopt;
  // isalnum is undefined for a negative char, hence the cast. Letters and digits would be mistaken
  // for field text, and the quote already encloses fields. A character beyond ASCII takes several
  // bytes in UTF-8 and has failed the size check above.
  const auto c = static_cast<unsigned char>(text[0]);
  if (c < 0x20 || c >= 0x7F || c == '"' || std::isalnum(c)) return std::nullopt;
  return text[0];
}

// The delimiter and the encoding given for a CSV; a problem for the usage
// message otherwise.
std::string CsvChoices(const TCommandLine& line, std::optional<char>& delimiter,
                       std::optional<TTextEncoding>& encoding) {
  // An option that was not given leaves its optional empty, and each caller deals with the gap in
  // its own way: OutputChoices fills in comma and UTF-8, while ImportChoices passes the empty
  // value on in its options.
  if (line.Delimiter) {
    delimiter = DelimiterOfArgument(*line.Delimiter);
    if (!delimiter)
      return "unbrauchbares Trennzeichen \"" + *line.Delimiter +
             "\", möglich ist ein Satzzeichen wie , ; | oder tab für den Tabulator";
  }
  if (line.Encoding) {
    encoding = EncodingOfName(*line.Encoding);
    if (!encoding)
      return "unbekannte Kodierung \"" + *line.Encoding + "\", möglich sind utf-8, cp1252, cp850 und cp437";
  }
  return {};
}

// The output options of export and search: --delimiter, --encoding and
// --no-formula-guard only with CSV, since JSON is UTF-8 with commas by its
// definition and no spreadsheet runs its texts.
std::string OutputChoices(const TCommandLine& line, bool csv, TCsvOptions& options) {
  if (!csv && line.Delimiter) return "--delimiter gilt nur für --format csv";
  if (!csv && line.Encoding) return "--encoding gilt nur für --format csv";
  if (!csv && line.NoFormulaGuard) return "--no-formula-guard gilt nur für --format csv";
  std::optional<char> delimiter;
  std::optional<TTextEncoding> encoding;
  if (std::string problem = CsvChoices(line, delimiter, encoding); !problem.empty()) return problem;
  // A known encoding is not yet a writable one: cp850 and cp437 can be named, but only import
  // takes them.
  if (encoding && !CanWrite(*encoding))
    return "--encoding " + *line.Encoding + " gilt nur für import; geschrieben werden utf-8 und cp1252";
  options.Delimiter = delimiter.value_or(',');
  options.Encoding = encoding.value_or(TTextEncoding::Utf8);
  options.FormulaGuard = !line.NoFormulaGuard;
  return {};
}

// An explicit --format decides alone, even against the file's ending. Without it "LISTE.JSON"
// counts as JSON, because the name is folded first, and "-" for standard input counts as CSV.
bool NamesJson(const TCommandLine& line, const std::string& source) {
  if (line.Format) return *line.Format == "json";
  return AsciiFolded(source).ends_with(".json");
}

// The reading options of import; a problem for the usage message otherwise.
std::string ImportChoices(const TCommandLine& line, bool json, TImportOptions& options) {
  if (line.Format && *line.Format != "csv" && *line.Format != "json")
    return "unbekanntes Format \"" + *line.Format + "\", möglich sind csv und json";
  if (json)
    for (TOption csvOnly : {OptDelimiter, OptEncoding, OptNoHeader, OptOwnNames, OptNoFormulaGuard})
      if (line.Given & csvOnly) return std::string(NameOfOption(csvOnly).Long) + " gilt nur für CSV, nicht für JSON";
  if (line.NoHeader && line.OwnNames)
    return "--no-header und --own-names schließen einander aus: ohne Kopfzeile gibt es keine Namen";
  options.Header = !line.NoHeader;
  options.OwnNames = line.OwnNames;
  options.FormulaGuard = !line.NoFormulaGuard;
  return CsvChoices(line, options.Delimiter, options.Encoding);
}

std::string NamesNote(const TImportNames& names) {
  std::vector<std::string> utf8Names;
  for (const std::string& name : names) utf8Names.push_back(base::AnsiToUtf8(name));
  return "die Felder heißen " + NameList(utf8Names) +
         "; die Namen stehen im Zustandsblock, dazu die Standard-Einstellungen von Suche, Sortierung, Druck und "
         "Tabelle, und gelten, wenn Zettlbox die Datei mit \"Zustand\" lädt";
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

// A file cut short is still reported and counts as a success here; only the two verdicts that rule
// out a usable header end in Fail. RunCheck judges the same file more strictly.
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

// The verdict is the result of this command, so even a file that cannot be read is reported on
// Out, not on Err, and any verdict but Loadable gives ExitFailure.
int RunCheck(const TCommandLine& line, TStreams& io) {
  const std::string& path = line.Operands[0];
  TLoadedCollection loaded;
  if (const std::string problem = LoadCollectionFile(path, loaded); !problem.empty()) {
    io.Out << PrintableName(path) << ": nicht ladbar: " << problem << "\n";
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
bool ToStandardOutput(const TCommandLine& line) { return !line.Output || *line.Output == "-"; }
// With -o naming a file the answer is false even in a terminal, so text bound for a file stays
// unescaped.
bool ToTerminal(const TCommandLine& line, const TStreams& io) { return io.OutIsTerminal && ToStandardOutput(line); }

int Deliver(const TCommandLine& line, TStreams& io, const std::string& text) {
  if (ToStandardOutput(line)) {
    io.Out << text;
    // The flush comes before the test because a buffered write may fail only then, for example on
    // a full disk; without it the call could end with ExitSuccess although output was lost.
    io.Out.flush();
    return io.Out ? ExitSuccess : Fail(io, "Standardausgabe", "kann nicht geschrieben werden");
  }
  return WriteTarget(io, *line.Output, text, line.Force);
}

// Why the records read whole are not all of a file that the program loads
// without complaint; empty when they are. A gap behind the 500th record the
// program would not notice, but an export or search would, as it takes every
// record.
std::string DamageOf(const TCollectionScan& scan) {
  if (LoadVerdict(scan) == TLoadVerdict::CutShort) return RefusalReason(scan);
  // Example: 600 records are announced and number 550 is the first not there whole. The program
  // stops after 500 and loads the file, yet an export gets only 549 records, and the text says
  // "abgeschnitten bei Datensatz 550 von 600".
  if (scan.CutShortAt != 0)
    return "abgeschnitten bei Datensatz " + std::to_string(scan.CutShortAt) + " von " +
           std::to_string(scan.Table.RecordCount) + " (das Programm lädt die ersten " + std::to_string(MaxRecords) +
           " Datensätze und merkt es nicht)";
  return {};
}

// Neither a collection nor one whose records can be reached: the program
// keeps no record of it.
bool Unreadable(const TCollectionScan& scan) {
  // CutShort does not count: the records before the gap were read whole and can still be exported
  // or searched.
  const TLoadVerdict verdict = LoadVerdict(scan);
  return verdict == TLoadVerdict::NotOurFile || verdict == TLoadVerdict::DamagedHeader;
}

// The warnings on a file whose records are exported or searched (done):
// damage, as DamageOf tells it, and more records than the program loads.
std::string RecordWarnings(const std::string& path, const TCollectionScan& scan, const std::string& damage,
                           const char* done) {
  std::string warnings;
  if (!damage.empty())
    warnings += AboutFile(path, "Warnung: " + damage + "; " + done + ": " + RecordCountText(scan.Records.size()));
  if (OverLimit(scan))
    warnings += AboutFile(path, std::string("Hinweis: die Datei hat mehr als 500 Datensätze, ") + done +
                                    " werden alle " + std::to_string(scan.Records.size()) +
                                    "; das Programm lädt nur die ersten 500");
  return warnings;
}

// Options are checked first, then the paths, then the file itself, and each early return leaves
// the output unwritten. Damage without --strict only warns: the whole records are exported and a
// success becomes ExitDamaged.
int RunExport(const TCommandLine& line, TStreams& io) {
  if (!line.Format) return Usage(io, "export verlangt --format csv, --format json oder --format xlsx");
  if (*line.Format != "csv" && *line.Format != "json" && *line.Format != "xlsx")
    return Usage(io, "unbekanntes Format \"" + *line.Format + "\", möglich sind csv, json und xlsx");
  const bool csv = *line.Format == "csv";
  const bool xlsx = *line.Format == "xlsx";
  if (xlsx && ToTerminal(line, io))
    return Usage(io, "XLSX ist keine Ausgabe für das Terminal; mit -o DATEI.xlsx in eine Datei schreiben");
  TCsvOptions options;
  if (const std::string problem = OutputChoices(line, csv, options); !problem.empty()) return Usage(io, problem);

  const std::string& path = line.Operands[0];
  // Tested before anything is written, since with --force the export would otherwise replace the
  // very collection it reads.
  if (line.Output && *line.Output != "-" && SameFile(path, *line.Output))
    return Fail(io, *line.Output, "ist die Eingabe selbst; nichts exportiert");
  TLoadedCollection loaded;
  if (const std::string problem = LoadCollectionFile(path, loaded); !problem.empty()) return Fail(io, path, problem);
  const TCollectionScan& scan = loaded.Scan;
  if (Unreadable(scan)) return Fail(io, path, RefusalReason(scan) + "; nichts exportiert");
  const std::string damage = DamageOf(scan);
  if (!damage.empty() && line.Strict) return Fail(io, path, damage + "; mit --strict nichts exportiert");
  io.Err << RecordWarnings(path, scan, damage, "exportiert");
  if (csv && HasOnlyOwnNames(scan))
    io.Err << AboutFile(path, "Hinweis: keiner der Feldnamen ist einer von Zettlbox (Artikel bis Bemerkung); "
                              "zurück in eine Sammlung liest die CSV import --own-names");
  std::string text;
  if (xlsx) {
    TXlsxFile file = ExportXlsx(scan);
    if (!file.Problem.empty()) return Fail(io, path, file.Problem + "; nichts exportiert");
    text = std::move(file.Bytes);
  } else {
    text = csv ? ExportCsv(scan, options) : ExportJson(scan);
    if (csv && ToTerminal(line, io)) text = TerminalCsv(text, options.Delimiter);
  }
  const int status = Deliver(line, io, text);
  // A failed write outweighs the damage: ExitDamaged replaces only ExitSuccess, so a script can
  // tell an incomplete export from none.
  return status == ExitSuccess && !damage.empty() ? ExitDamaged : status;
}

// Writes the target only after the input has been parsed without error and a category is known, so
// a faulty source leaves an existing target alone. The notes follow the write, so they do not
// appear for a collection that was not written.
int RunImport(const TCommandLine& line, TStreams& io) {
  const std::string& source = line.Operands[0];
  const std::string& target = line.Operands[1];
  const bool json = NamesJson(line, source);
  // JSON may name its category itself, which shows only after parsing; for a CSV the call has to
  // give it.
  if (!line.Category && !json) return Usage(io, "import verlangt --category N (1 bis 6)");
  // 0 stands for "none given" from here on, so the test below has to ask line.Category too, to
  // tell a missing option from an unknown name.
  const int given = line.Category ? CategoryOfArgument(*line.Category) : 0;
  if (line.Category && given == 0)
    return Usage(io, "unbekannte Kategorie \"" + *line.Category +
                         "\", möglich sind 1 bis 6, ZT, IL, CM, HF, FM, LT oder der Name wie \"Zeitungen\"");
  TImportOptions options;
  if (const std::string problem = ImportChoices(line, json, options); !problem.empty()) return Usage(io, problem);
  if (target == "-") return Usage(io, "eine Sammlung wird in eine Datei geschrieben, nicht auf die Standardausgabe");
  const bool fromStandardInput = source == "-";
  // A redirected input can be the target file too. That is tested only when In is std::cin itself,
  // as another stream passed to RunZbtool says nothing about the process's standard input.
  if (fromStandardInput ? &io.In == &std::cin && IsStandardInput(target) : SameFile(source, target))
    return Fail(io, target, "ist die Eingabe selbst; keine Sammlung geschrieben");

  const TInput input = fromStandardInput ? ReadInputStream(io.In, MaxCsvBytes) : ReadInputFile(source, MaxCsvBytes);
  if (input.Status != TInputStatus::Read) return Fail(io, source, InputProblem(input.Status));
  // A CSV cut off at the limit could still parse and lose records, so such an input is refused
  // rather than imported in part.
  if (input.MoreThanLimit) return Fail(io, source, "zu groß für eine Sammlung von höchstens 500 Datensätzen");

  const TImportResult result = json ? ReadImportJson(input.Bytes) : ReadImportCsv(input.Bytes, options);
  if (!result.Error.empty()) return Fail(io, source, result.Error + "; keine Sammlung geschrieben");
  // --category wins over the category in the file, and a difference is noted after the write. 0 is
  // left only for JSON that names none when the option is missing too.
  const int category = given != 0 ? given : result.Category;
  if (category == 0)
    return Fail(io, source, "nennt keine Kategorie (\"category\"); sie nennt --category N; keine Sammlung geschrieben");
  const std::vector<uint8_t> bytes = CollectionFileBytes(category, result.Records, result.Names);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const int status = WriteTarget(io, target, text, line.Force);
  if (status != ExitSuccess) return status;
  for (const std::string& note : result.Notes)
    io.Err << AboutFile(source, "Hinweis: " + note);
  if (given != 0 && result.Category != 0 && given != result.Category)
    io.Err << AboutFile(source, "Hinweis: die Datei nennt Kategorie " + std::to_string(result.Category) +
                                    ", geschrieben ist Kategorie " + std::to_string(given) + " (--category)");
  if (result.Names != DefaultImportNames())
    io.Err << AboutFile(target, "Hinweis: " + NamesNote(result.Names));
  if (const std::string warning = ExtensionWarning(target, category); !warning.empty())
    io.Err << AboutFile(target, warning);
  io.Out << PrintableName(target) << ": " << RecordCountText(result.Records.size()) << " geschrieben\n";
  return status;
}

// One file of a search: its hits as the printer writes them, or why it could
// not be searched; the buffers of scratch are used again.
TFileSearch SearchCollectionFile(const std::string& path, const TSearchQuery& query, const THitPrinter& printer,
                                 TSearchScratch& scratch) {
  // Touches no stream, as calls may run on several threads: messages and hits go back as strings,
  // which the deliver step of RunSearch prints. Calls that run at the same time need a scratch
  // each, because input and scan are overwritten every time.
  TFileSearch result;
  ReadInputFile(path, MaxCollectionBytes, scratch.Input);
  const TInput& input = scratch.Input;
  std::string problem = InputProblem(input.Status);
  if (problem.empty()) {
    ScanCollection(std::span(reinterpret_cast<const uint8_t*>(input.Bytes.data()), input.Bytes.size()), scratch.Scan);
    if (Unreadable(scratch.Scan)) problem = RefusalReason(scratch.Scan);
  }
  if (!problem.empty()) {
    result.Err = AboutFile(path, problem + "; nicht durchsucht");
    result.Missed = true;
    return result;
  }
  const TCollectionScan& scan = scratch.Scan;
  // Damage only warns here: the records read whole are still searched and Missed stays false, so
  // the exit status does not show it.
  result.Err = RecordWarnings(path, scan, DamageOf(scan), "durchsucht");
  const std::vector<uint16_t> positions = MatchingPositions(scan, query);
  result.Found = !positions.empty();
  result.Out = printer.Hits(path, scan, positions);
  return result;
}

// A missing --format means text; nullopt is left for an unknown name, so the caller may
// dereference line.Format in its message.
std::optional<THitFormat> HitFormatOf(const std::optional<std::string>& name) {
  if (!name || *name == "text") return THitFormat::Text;
  if (*name == "csv") return THitFormat::Csv;
  if (*name == "json") return THitFormat::Json;
  return std::nullopt;
}

// Found: 0, nothing found: 1; a file that could not be searched at all makes
// it 2, as a name that leads nowhere is a wrong call.
int RunSearch(const TCommandLine& line, TStreams& io) {
  TSearchRequest request = SearchRequestOf(line.Operands[0], line.MatchCase, line.WholeWords);
  if (!request.Problem.empty()) return Usage(io, request.Problem);
  if (line.Fields)
    if (const std::string problem = ChooseFields(*line.Fields, request.Settings); !problem.empty())
      return Usage(io, problem);
  THitPrinter printer;
  const std::optional<THitFormat> format = HitFormatOf(line.Format);
  if (!format) return Usage(io, "unbekanntes Format \"" + *line.Format + "\", möglich sind text, csv und json");
  printer.Format = *format;
  printer.ForTerminal = io.OutIsTerminal;
  if (const std::string problem = OutputChoices(line, printer.Format == THitFormat::Csv, printer.Csv);
      !problem.empty())
    return Usage(io, problem);

  const TSearchQuery query = TSearchQuery::From(request.Settings);
  // The first operand is the expression. The shape of search demands at least two operands, so
  // begin() + 1 is valid and paths is not empty.
  const std::vector<std::string> paths(line.Operands.begin() + 1, line.Operands.end());
  auto searchOne = [&](const std::string& path, TSearchScratch& scratch) {
    return SearchCollectionFile(path, query, printer, scratch);
  };
  bool found = false, missed = false;
  // Goes out before the first file, so a CSV has its header once and even when nothing is found;
  // for text and JSON it is empty.
  io.Out << printer.Header();
  // The two bools are plain and the streams shared, so calls of deliver must not overlap. The
  // bools add up over the files: one hit or one missed file is remembered to the end.
  auto deliver = [&](const TFileSearch& result) {
    io.Err << result.Err;
    io.Out << result.Out;
    found = found || result.Found;
    missed = missed || result.Missed;
  };
  SearchInOrder(paths, searchOne, deliver, SearchThreads(paths.size()));
  io.Out.flush();
  if (!io.Out) return Fail(io, "Standardausgabe", "kann nicht geschrieben werden");
  // A missed file outweighs hits: with hits in one file and another unreadable, the hits are
  // printed and the status is still ExitUsage.
  if (missed) return ExitUsage;
  return found ? ExitSuccess : ExitFailure;
}

struct TCommand {
  std::string_view Name;
  TCommandShape Shape;
  int (*Run)(const TCommandLine&, TStreams&);
};

// The Run functions index Operands without a check, so the least count here must cover each index
// they use: import reads Operands[1] and needs 2. An option whose bit is absent is refused with a
// message, as --output is for import, whose target is an operand.
constexpr std::array<TCommand, 5> Commands = {{
    {"info", {1, false, "eine DATEI", 0}, RunInfo},
    {"export",
     {1, false, "eine DATEI",
      OptFormat | OptOutput | OptForce | OptStrict | OptDelimiter | OptEncoding | OptNoFormulaGuard},
     RunExport},
    {"import",
     {2, false, "EINGABE und AUSGABE",
      OptCategory | OptForce | OptFormat | OptDelimiter | OptEncoding | OptNoHeader | OptOwnNames | OptNoFormulaGuard},
     RunImport},
    {"check", {1, false, "eine DATEI", 0}, RunCheck},
    {"search",
     {2, true, "TEXT und mindestens eine DATEI",
      OptCase | OptWords | OptFields | OptFormat | OptDelimiter | OptEncoding | OptNoFormulaGuard},
     RunSearch},
}};

}  // namespace

int RunZbtool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
              bool outIsTerminal) {
  TStreams io{in, out, err, outIsTerminal};
  const TCommandLine line = ParseCommandLine(args);
  // An error in the words comes before --help, so "--help --nonsense" is a usage error; --help in
  // turn beats --version and any command.
  if (!line.Error.empty()) return Usage(io, line.Error);
  if (line.Help) {
    io.Out << HelpText();
    return ExitSuccess;
  }
  if (line.Version) {
    io.Out << "zbtool " ZBTOOL_VERSION "\n";
    return ExitSuccess;
  }
  if (line.Command.empty()) return Usage(io, "kein Befehl angegeben (info, export, import, check oder search)");
  for (const TCommand& command : Commands) {
    if (command.Name != line.Command) continue;
    if (const std::string problem = ShapeProblem(line, command.Shape); !problem.empty()) return Usage(io, problem);
    return command.Run(line, io);
  }
  return Usage(io, "unbekannter Befehl \"" + line.Command + "\" (info, export, import, check oder search)");
}

}  // namespace zbtool
