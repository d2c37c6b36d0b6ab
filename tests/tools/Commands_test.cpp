/*
 * Drives zbtool through Run with argument lists and checks exit status, standard output and
 * standard error, mostly for info, export and import. Collections are built in memory by
 * CollectionBytes, with or without a block from StateBlock, and stored by Write, whose returned
 * path goes into both the arguments and the expected messages. Tables feed the parameterised
 * suites, one test instance a row, while the plain tests cover one behaviour each. Most messages
 * and layouts are compared literally, so a changed wording, column width or status must be changed
 * here too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/RowName.h"
#include "tools/ToolFixture.h"

namespace {

// A state block by its offsets: position, the four settings records (left
// zero), the name capacity 20 and the six field names.
std::vector<uint8_t> StateBlock(uint16_t position, const std::vector<std::string_view>& names) {
  // The calls append in block order, so none may be moved. The position takes 2 bytes and the
  // zeros 76 + 16 + 176 + 20 = 288, which puts the capacity byte at offset 290 and the first name
  // at 291.
  TFileBytes block;
  block.Word(position).Zeros(76 + 16 + 176 + 20).Byte(20);
  // The number of names is not checked: a caller must pass six, or the block gets another length.
  for (std::string_view name : names) block.Slot(name, 21);
  return block.Bytes;
}

// Each name differs from the default of its field, so an output shows at once which set was used.
// kJsonKeys copies this vector during the initialisation of the globals, which runs from top to
// bottom, so it must stay above that table. The views point into string literals and never dangle.
const std::vector<std::string_view> OwnNames = {"Beitrag", "Rubrik", "Verfasser", "Blatt", "Schlagworte", "Notiz"};

class CommandsTest : public ToolTest {};

// One call that must be refused. Args leaves out the program name, and Problem is the message
// behind "zbtool: "; it is searched for, so it may stop before the end of the real text.
struct TWrongCall {
  const char* Name;
  std::vector<std::string> Args;
  std::string Problem;
};

// GoogleTest finds this overload through the namespace of the type and prints the name for a
// failing row instead of the raw bytes of the struct.
void PrintTo(const TWrongCall& c, std::ostream* out) { *out << c.Name; }

// Each row makes a single mistake, so the order of the checks cannot decide which message appears.
// A new row should keep to that: the one without an output still gives a category, and the one
// without a category still gives both files. The texts also fix the grammar of the count ("0
// Angaben", "1 Angabe") and that -o is reported under its long name --output.
const TWrongCall kWrongCalls[] = {
    {"NoCommand", {}, "kein Befehl angegeben (info, export, import, check oder search)"},
    {"UnknownCommand", {"list"}, "unbekannter Befehl \"list\""},
    {"InfoWithoutFile", {"info"}, "info erwartet eine DATEI, nicht 0 Angaben"},
    {"CheckWithTwoFiles", {"check", "a", "b"}, "check erwartet eine DATEI, nicht 2 Angaben"},
    {"UnknownOption", {"info", "a", "--verbose"}, "unbekannte Option --verbose"},
    {"FormatForInfo", {"info", "a", "--format", "csv"}, "--format gilt nicht für info"},
    {"ForceForCheck", {"check", "a", "--force"}, "--force gilt nicht für check"},
    {"ExportWithoutFormat", {"export", "a"}, "export verlangt --format csv, --format json oder --format xlsx"},
    {"UnknownFormat",
     {"export", "a", "--format", "xml"},
     "unbekanntes Format \"xml\", möglich sind csv, json und xlsx"},
    {"FormatWithoutValue", {"export", "a", "--format"}, "zu --format fehlt der Wert"},
    {"FormatTwice", {"export", "a", "--format=csv", "--format=json"}, "--format ist mehrfach angegeben"},
    {"CategoryForExport", {"export", "a", "--format", "csv", "--category", "1"}, "--category gilt nicht für export"},
    {"ImportWithoutCategory", {"import", "a.csv", "neu.zbz"}, "import verlangt --category N (1 bis 6)"},
    {"CategoryNumberOutOfRange", {"import", "a.csv", "--category", "7", "neu.zbz"}, "unbekannte Kategorie \"7\""},
    {"ImportWithoutOutput",
     {"import", "a.csv", "--category", "1"},
     "import erwartet EINGABE und AUSGABE, nicht 1 Angabe"},
    {"UnknownCategoryName",
     {"import", "a.csv", "--category", "Zeitschriften", "neu.zbz"},
     "unbekannte Kategorie \"Zeitschriften\", möglich sind 1 bis 6, ZT, IL, CM, HF, FM, LT oder der Name wie "
     "\"Zeitungen\""},
    {"DelimiterOfTwoLetters",
     {"import", "a.csv", "--category", "1", "--delimiter", "ab", "neu.zbz"},
     "unbrauchbares Trennzeichen \"ab\""},
    {"DelimiterALetter",
     {"import", "a.csv", "--category", "1", "--delimiter", "x", "neu.zbz"},
     "unbrauchbares Trennzeichen \"x\""},
    {"DelimiterTheQuote",
     {"import", "a.csv", "--category", "1", "--delimiter", "\"", "neu.zbz"},
     "unbrauchbares Trennzeichen \"\"\""},
    {"UnknownEncoding",
     {"import", "a.csv", "--category", "1", "--encoding", "latin1", "neu.zbz"},
     "unbekannte Kodierung \"latin1\", möglich sind utf-8, cp1252, cp850 und cp437"},
    {"StrictForImport",
     {"import", "a.csv", "--category", "1", "--strict", "neu.zbz"},
     "--strict gilt nicht für import"},
    {"DelimiterForJson",
     {"export", "a", "--format", "json", "--delimiter", ";"},
     "--delimiter gilt nur für --format csv"},
    {"EncodingForJson",
     {"export", "a", "--format", "json", "--encoding", "cp1252"},
     "--encoding gilt nur für --format csv"},
    {"StrictForCheck", {"check", "a", "--strict"}, "--strict gilt nicht für check"},
    {"ImportToStandardOutput",
     {"import", "a.csv", "--category", "1", "-"},
     "eine Sammlung wird in eine Datei geschrieben, nicht auf die Standardausgabe"},
    {"OutputForImport", {"import", "a.csv", "--category=1", "-o", "x", "neu.zbz"}, "--output gilt nicht für import"},
};

class WrongCall : public CommandsTest, public ::testing::WithParamInterface<TWrongCall> {};

TEST_P(WrongCall, ExitsWithTwoAndPointsToTheHelp) {
  const TWrongCall& c = GetParam();
  // The test writes no files, so names such as "a" and "a.csv" lead nowhere. The wrong call has to
  // be reported as such, not as a file that could not be found.
  const TRun run = Run(c.Args);
  // Adds the whole error text to the failure report of the checks below, as a failed find alone
  // would not show it.
  SCOPED_TRACE(run.Err);
  EXPECT_EQ(run.Status, ExitUsage);
  EXPECT_NE(run.Err.find("zbtool: " + c.Problem), std::string::npos);
  EXPECT_NE(run.Err.find("Hilfe: zbtool --help"), std::string::npos);
  // A refused call must leave standard output empty, so that a redirected export never holds an
  // error text.
  EXPECT_EQ(run.Out, "");
}

INSTANTIATE_TEST_SUITE_P(Commands, WrongCall, ::testing::ValuesIn(kWrongCalls), TRowName());

TEST_F(CommandsTest, HelpAndVersionGoToStandardOutput) {
  const TRun help = Run({"--help"});
  EXPECT_EQ(help.Status, ExitSuccess);
  // Only landmarks of the help are looked for, which leaves its remaining wording free to change.
  for (const char* part : {"zbtool info DATEI", "zbtool export DATEI --format csv|json",
                           "zbtool import CSV --category KATEGORIE", "zbtool check DATEI", "zbtool search [--case]",
                           "\"records\": [", "Exit-Status:"})
    EXPECT_NE(help.Out.find(part), std::string::npos) << part;
  // Help asked for behind a command is the same text, and it wins over the missing file and
  // --format that would otherwise make this export a wrong call.
  EXPECT_EQ(Run({"export", "-h"}).Out, help.Out);

  const TRun version = Run({"--version"});
  EXPECT_EQ(version.Status, ExitSuccess);
  // Fixes the major version only, so a new minor version does not break the test.
  EXPECT_TRUE(version.Out.starts_with("zbtool 1.")) << version.Out;
}

TEST_F(CommandsTest, InfoTellsVersionCategoryStateAndCount) {
  const auto state = StateBlock(2, OwnNames);
  // FM makes the category line read 5, and the position 2 given to StateBlock comes back in "ja
  // (Position 2)".
  const std::string withState = Write("mit.zbf", CollectionBytes("FM", NumberedRecords(3), &state));
  const TRun run = Run({"info", withState});
  EXPECT_EQ(run.Status, ExitSuccess) << run.Err;
  // Compares the whole output, so the padding behind each label and the order of the lines count
  // as well.
  EXPECT_EQ(run.Out, "Datei:         " + withState +
                         "\n"
                         "Version:       _01.30_\n"
                         "Kategorie:     5 (FM, sonst. Fachmagazine)\n"
                         "Zustandsblock: ja (Position 2)\n"
                         "Feldnamen:     Beitrag, Rubrik, Verfasser, Blatt, Schlagworte, Notiz\n"
                         "Datensätze:    3\n");

  // Without a state block the tool must say "nein" and fall back to the six default names.
  // Searching for three lines in one piece also proves that they follow each other directly.
  const std::string plain = Write("ohne.zbh", CollectionBytes("HF", NumberedRecords(1)));
  const TRun second = Run({"info", plain});
  EXPECT_NE(second.Out.find("Kategorie:     4 (HF, Hobby & Freizeit)\nZustandsblock: nein\n"
                            "Feldnamen:     Artikel, Thema, Autor, Quelle, Stichworte, Bemerkung\n"),
            std::string::npos)
      << second.Out;
}

TEST_F(CommandsTest, InfoRefusesWhatIsNoCollection) {
  // A text file that exists but has no collection header: the message must differ from the one for
  // a missing file below, though both end with ExitFailure.
  const std::string foreign = Write("brief.txt", std::string_view("Sehr geehrte Damen und Herren"));
  const TRun run = Run({"info", foreign});
  EXPECT_EQ(run.Status, ExitFailure);
  EXPECT_EQ(run.Err, "zbtool: " + foreign + ": keine Zettlbox-Sammlungsdatei\n");
  EXPECT_EQ(run.Out, "");

  // Nothing was written under this name, so opening it has to fail.
  const TRun missing = Run({"info", PathOf("fehlt.zbz")});
  EXPECT_EQ(missing.Status, ExitFailure);
  EXPECT_EQ(missing.Err, "zbtool: " + PathOf("fehlt.zbz") + ": Datei nicht gefunden\n");
}

TEST_F(CommandsTest, CsvHeaderNamesTheFieldsOfTheStateBlockOrTheDefaults) {
  // Each of the last four fields but FAZ tests one rule: a comma, quotes and a line break force
  // quoting, and the umlaut is a single ANSI byte that must be converted.
  const std::vector<TArticle> records = {ArticleOf({"Wahl", "Politik", "M\xFCller, J.", "FAZ", "\"Bonn\"", "a\r\nb"})};
  // The expected line in UTF-8: byte FC becomes C3 BC, and \"Bonn\" gets its own quotes doubled
  // inside the enclosing pair. The line break within the last field stays as it is. Both exports
  // share this row, since the state block may change the header only.
  const std::string row = "Wahl,Politik,\"M\xC3\xBCller, J.\",FAZ,\"\"\"Bonn\"\"\",\"a\r\nb\"\r\n";

  const auto state = StateBlock(1, OwnNames);
  const TRun own = Run({"export", Write("mit.zbz", CollectionBytes("ZT", records, &state)), "--format", "csv"});
  EXPECT_EQ(own.Status, ExitSuccess) << own.Err;
  EXPECT_EQ(own.Out, "Beitrag,Rubrik,Verfasser,Blatt,Schlagworte,Notiz\r\n" + row);

  const TRun plain = Run({"export", Write("ohne.zbz", CollectionBytes("ZT", records)), "--format=csv"});
  EXPECT_EQ(plain.Out, "Artikel,Thema,Autor,Quelle,Stichworte,Bemerkung\r\n" + row);
  EXPECT_EQ(plain.Err, "");
}

TEST_F(CommandsTest, JsonHoldsFieldsAndRecordsWithEscapes) {
  const std::vector<TArticle> records = {
      ArticleOf({"Der \"Spiegel\"", "C:\\Archiv", "Tab\there", "a\r\nb", "\x01", "\x80 5, \xE4\xF6\xFC\xDF"}),
      ArticleOf({"Zwei"}),
  };
  const TRun run = Run({"export", Write("c.zbc", CollectionBytes("CM", records)), "--format", "json"});
  EXPECT_EQ(run.Status, ExitSuccess) << run.Err;
  EXPECT_EQ(run.Out,
            "{\n"
            "  \"category\": 3,\n"
            "  \"code\": \"CM\",\n"
            "  \"fields\": [\"Artikel\", \"Thema\", \"Autor\", \"Quelle\", \"Stichworte\", \"Bemerkung\"],\n"
            "  \"records\": [\n"
            "    {\"Artikel\": \"Der \\\"Spiegel\\\"\", \"Thema\": \"C:\\\\Archiv\", \"Autor\": \"Tab\\there\", "
            "\"Quelle\": \"a\\r\\nb\", \"Stichworte\": \"\\u0001\", "
            "\"Bemerkung\": \"\xE2\x82\xAC 5, \xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\"},\n"
            "    {\"Artikel\": \"Zwei\", \"Thema\": \"\", \"Autor\": \"\", \"Quelle\": \"\", \"Stichworte\": \"\", "
            "\"Bemerkung\": \"\"}\n"
            "  ]\n"
            "}\n");

  // A collection without records gives [] on the line of its key, not a list opened and closed
  // over several lines.
  const TRun empty = Run({"export", Write("leer.zbc", CollectionBytes("CM", {})), "--format", "json"});
  EXPECT_NE(empty.Out.find("  \"records\": []\n}\n"), std::string::npos) << empty.Out;
}

TEST_F(CommandsTest, ExportTakesEveryRecordButWarnsBeyondFiveHundred) {
  // 501 is the smallest count beyond the limit of 500 that the warning names.
  const TRun run = Run({"export", Write("gross.zbz", CollectionBytes("ZT", NumberedRecords(501))), "--format", "csv"});
  EXPECT_EQ(run.Status, ExitSuccess);
  // One header line and 501 records make 502 line feeds; the count works only because numbered
  // records hold no line breaks in their fields.
  EXPECT_EQ(std::count(run.Out.begin(), run.Out.end(), '\n'), 502);
  // The line end in front ties the match to the start of a row, so the last record is there as a
  // record of its own.
  EXPECT_NE(run.Out.find("\r\nArtikel 501,"), std::string::npos);
  EXPECT_NE(run.Err.find("das Programm lädt nur die ersten 500"), std::string::npos) << run.Err;
}

// Six field names as stored in the state block, in ANSI, and the keys one JSON record must carry
// for them, in UTF-8 and with the values a to f.
struct TJsonKeys {
  const char* Name;
  std::vector<std::string_view> Names;
  std::string Keys;
};

void PrintTo(const TJsonKeys& c, std::ostream* out) { *out << c.Name; }

// JSON keys must be unique, so a repeated name gets its field number, not a running count: Titel
// in fields 1, 4 and 6 gives "Titel", "Titel (4)" and "Titel (6)". A first use stays unchanged,
// even when it looks numbered, as "Titel (4)" in field 5 does. When "Titel (2)" is already the
// name of field 2, the Titel in field 3 becomes "Titel (3)" and does not clash.
const TJsonKeys kJsonKeys[] = {
    {"OwnNames", OwnNames,
     "\"Beitrag\": \"a\", \"Rubrik\": \"b\", \"Verfasser\": \"c\", \"Blatt\": \"d\", "
     "\"Schlagworte\": \"e\", \"Notiz\": \"f\""},
    {"RepeatsGetTheirFieldNumber",
     {"Titel", "Thema", "Autor", "Titel", "Stichworte", "Titel"},
     "\"Titel\": \"a\", \"Thema\": \"b\", \"Autor\": \"c\", \"Titel (4)\": \"d\", \"Stichworte\": \"e\", "
     "\"Titel (6)\": \"f\""},
    {"EmptyNamesAndANameLikeANumberedOne",
     {"", "", "X", "X", "Titel (4)", "Titel"},
     "\"\": \"a\", \" (2)\": \"b\", \"X\": \"c\", \"X (4)\": \"d\", \"Titel (4)\": \"e\", \"Titel\": \"f\""},
    {"ANumberedNameTakenAlreadyAndUmlauts",
     {"Titel", "Titel (2)", "Titel", "N\xE4he", "N\xE4he", "x"},
     "\"Titel\": \"a\", \"Titel (2)\": \"b\", \"Titel (3)\": \"c\", \"N\xC3\xA4he\": \"d\", \"N\xC3\xA4he (5)\": "
     "\"e\", "
     "\"x\": \"f\""},
};

class JsonKeys : public CommandsTest, public ::testing::WithParamInterface<TJsonKeys> {};

TEST_P(JsonKeys, RepeatedFieldNamesByTheirNumber) {
  const TJsonKeys& c = GetParam();
  const auto state = StateBlock(1, c.Names);
  const std::string path = Write("n.zbz", CollectionBytes("ZT", {ArticleOf({"a", "b", "c", "d", "e", "f"})}, &state));
  const TRun run = Run({"export", path, "--format", "json"});
  EXPECT_EQ(run.Status, ExitSuccess);
  // Includes the line break, the indent and both braces, so an additional key or a trailing comma
  // would fail the match.
  EXPECT_NE(run.Out.find("\n    {" + c.Keys + "}\n"), std::string::npos) << run.Out;
}

INSTANTIATE_TEST_SUITE_P(Commands, JsonKeys, ::testing::ValuesIn(kJsonKeys), TRowName());

// Options are appended to an otherwise complete export call, and Row is the one record they must
// produce, as bytes in the chosen encoding.
struct TCsvDialect {
  const char* Name;
  std::vector<std::string> Options;
  std::string Row;
};

void PrintTo(const TCsvDialect& c, std::ostream* out) { *out << c.Name; }

// The record from WriteCollection holds a semicolon, a comma and a tab in different fields, so
// changing the delimiter moves the quotes: the comma quotes "a,b", the semicolon "Wahl; Bonn" and
// the tab the field with the tab. The rows also cover both spellings of an option, "--delimiter ;"
// and "--delimiter=;", the word tab, a backslash followed by t, and other names for the encodings.
// The sixth field is empty, so each row ends with a delimiter before CR LF.
const TCsvDialect kCsvDialects[] = {
    {"Defaults", {}, "Wahl; Bonn,\"a,b\",M\xC3\xBCller,\xE2\x82\xAC 2,Tab\there,\r\n"},
    {"Semicolon", {"--delimiter", ";"}, "\"Wahl; Bonn\";a,b;M\xC3\xBCller;\xE2\x82\xAC 2;Tab\there;\r\n"},
    {"SemicolonInCp1252",
     {"--delimiter=;", "--encoding", "cp1252"},
     "\"Wahl; Bonn\";a,b;M\xFCller;\x80 2;Tab\there;\r\n"},
    {"TabInUtf8",
     {"--delimiter", "tab", "--encoding", "UTF-8"},
     "Wahl; Bonn\ta,b\tM\xC3\xBCller\t\xE2\x82\xAC 2\t\"Tab\there\"\t\r\n"},
    {"TabAsEscape", {"--delimiter", "\\t"}, "Wahl; Bonn\ta,b\tM\xC3\xBCller\t\xE2\x82\xAC 2\t\"Tab\there\"\t\r\n"},
    {"BarInWindows1252",
     {"--delimiter", "|", "--encoding", "windows-1252"},
     "Wahl; Bonn|a,b|M\xFCller|\x80 2|Tab\there|\r\n"},
};

class CsvExportDialect : public CommandsTest, public ::testing::WithParamInterface<TCsvDialect> {
 protected:
  std::string WriteCollection() const {
    // FC and 80 are ü and the euro sign in Windows-1252; the second tells that encoding from
    // Latin-1.
    const std::vector<TArticle> records = {ArticleOf({"Wahl; Bonn", "a,b", "M\xFCller", "\x80 2", "Tab\there", ""})};
    return Write("a.zbz", CollectionBytes("ZT", records));
  }
};

TEST_P(CsvExportDialect, ExportTakesDelimiterAndEncoding) {
  const TCsvDialect& c = GetParam();
  std::vector<std::string> args = {"export", WriteCollection(), "--format", "csv"};
  args.insert(args.end(), c.Options.begin(), c.Options.end());
  const TRun run = Run(args);
  EXPECT_EQ(run.Status, ExitSuccess) << run.Err;
  // Skips the header line. The collection has one record without line breaks, so the rest of the
  // output is exactly that row.
  EXPECT_EQ(run.Out.substr(run.Out.find('\n') + 1), c.Row) << c.Options.size();
}

// What it writes, import reads back whatever the delimiter and encoding.
TEST_P(CsvExportDialect, ImportReadsBackWhatTheExportWrote) {
  const TCsvDialect& c = GetParam();
  std::vector<std::string> args = {"export", WriteCollection(), "--format", "csv", "-o", PathOf("a.csv"), "--force"};
  args.insert(args.end(), c.Options.begin(), c.Options.end());
  ASSERT_EQ(Run(args).Status, ExitSuccess);
  // Category 1 has to match the code ZT of the exported collection, or the two files compared at
  // the end would differ.
  std::vector<std::string> back = {"import", PathOf("a.csv"), "--category", "1", PathOf("b.zbz"), "--force"};
  // Carries the encoding over to the import. Only the form with a separate value is recognised, so
  // a row written as --encoding=cp1252 would not be passed on, and the option must never stand
  // last, because n + 1 is read.
  for (size_t n = 0; n < c.Options.size(); ++n)
    if (c.Options[n] == "--encoding") back.insert(back.end(), {"--encoding", c.Options[n + 1]});
  // The bar is the only delimiter given to the import. With comma, semicolon and tab it must find
  // the delimiter by itself, so this round trip tests the detection too.
  if (std::find(c.Options.begin(), c.Options.end(), "|") != c.Options.end())
    back.insert(back.end(), {"--delimiter", "|"});
  const TRun imported = Run(back);
  EXPECT_EQ(imported.Status, ExitSuccess) << imported.Err;
  // Byte for byte the same: the import must restore the ANSI text and, as the header holds the
  // default names, must not add a state block.
  EXPECT_EQ(Read("b.zbz"), Read("a.zbz")) << c.Options.size();
}

INSTANTIATE_TEST_SUITE_P(Commands, CsvExportDialect, ::testing::ValuesIn(kCsvDialects), TRowName());

// A damaged file with the status, the number of exported rows and the warning expected for it.
// Rows of 0 means that nothing is exported, not even a header line.
struct TADamagedFileExportsTheRecordsTheProgramKeepsCase {
  const char* Name;
  std::vector<uint8_t> File;
  int Status;
  size_t Rows;  // behind the header line
  // Compared as a beginning, from behind the path, so further messages may follow.
  std::string Warning;
};

void PrintTo(const TADamagedFileExportsTheRecordsTheProgramKeepsCase& c, std::ostream* out) { *out << c.Name; }

std::vector<TADamagedFileExportsTheRecordsTheProgramKeepsCase> ADamagedFileExportsTheRecordsTheProgramKeepsRows() {
  // Records start at byte 28 and take 386 bytes each. Keeping 28 + 18 * 386 + 5 = 6981 bytes
  // leaves 18 whole records and 5 bytes of the 19th, which must be dropped.
  std::vector<uint8_t> cut19 = CollectionBytes("ZT", NumberedRecords(30));
  cut19.resize(28 + 18 * 386 + 5);
  std::vector<uint8_t> cut3 = CollectionBytes("ZT", NumberedRecords(3));
  // One missing byte is enough to lose the last record, leaving 2 of 3.
  cut3.resize(cut3.size() - 1);
  std::vector<uint8_t> cut550 = CollectionBytes("ZT", NumberedRecords(600));
  // Cuts exactly between two records: 28 + 549 * 386 = 211942 bytes. The export keeps all 549,
  // while the warning says that the program stops at 500 and does not notice. The expected text
  // ends in "zbtool: " because another message has to follow.
  cut550.resize(28 + 549 * 386);
  std::vector<uint8_t> header = CollectionBytes("ZT", NumberedRecords(3));
  // Overwrites the byte the message names, so the header is refused and no record is read although
  // all three are intact.
  header[17] = 'x';
  return {
      {"cut at 19", cut19, ExitDamaged, 18,
       "Warnung: abgeschnitten bei Datensatz 19 von 30 (das Programm meldet einen Ladefehler und behält die ersten 18 "
       "Datensätze); exportiert: 18 Datensätze\n"},
      {"cut at the last", cut3, ExitDamaged, 2,
       "Warnung: abgeschnitten bei Datensatz 3 von 3 (das Programm meldet einen Ladefehler und behält die ersten 2 "
       "Datensätze); exportiert: 2 Datensätze\n"},
      {"cut behind the 500th", cut550, ExitDamaged, 549,
       "Warnung: abgeschnitten bei Datensatz 550 von 600 (das Programm lädt die ersten 500 Datensätze und merkt es "
       "nicht); exportiert: 549 Datensätze\nzbtool: "},
      {"damaged header", header, ExitFailure, 0,
       "Dateikopf beschädigt: an Stelle 17 steht nicht das Byte 0x1A; nichts exportiert\n"},
  };
}

class ADamagedFileExportsTheRecordsTheProgramKeeps
    : public CommandsTest,
      public ::testing::WithParamInterface<TADamagedFileExportsTheRecordsTheProgramKeepsCase> {};

TEST_P(ADamagedFileExportsTheRecordsTheProgramKeeps, Row) {
  const TADamagedFileExportsTheRecordsTheProgramKeepsCase& c = GetParam();
  const std::string path = Write("kaputt.zbz", c.File);
  const TRun run = Run({"export", path, "--format", "csv"});
  EXPECT_EQ(run.Status, c.Status) << c.Name;
  EXPECT_TRUE(run.Err.starts_with("zbtool: " + path + ": " + c.Warning)) << c.Name << ": " << run.Err;
  const size_t lines = static_cast<size_t>(std::count(run.Out.begin(), run.Out.end(), '\n'));
  // A successful export has a header line on top of the records, hence the + 1; a refused one must
  // print nothing.
  EXPECT_EQ(lines, c.Rows == 0 ? 0 : c.Rows + 1) << c.Name;
  if (c.Rows > 0) {
    // The last kept record must be the one with the number of the count, which shows that the
    // records come from the front without gaps.
    EXPECT_NE(run.Out.find("\nArtikel " + std::to_string(c.Rows) + ","), std::string::npos) << c.Name;
  }

  // With --strict any damage ends in ExitFailure, also where the export above still delivered
  // records.
  const TRun strict = Run({"export", path, "--format", "json", "--strict", "-o", PathOf("aus.json")});
  EXPECT_EQ(strict.Status, ExitFailure) << c.Name;
  // The broken header is fatal in either mode, so its message does not mention --strict.
  EXPECT_NE(strict.Err.find(c.Rows > 0 ? "; mit --strict nichts exportiert\n" : "; nichts exportiert\n"),
            std::string::npos)
      << strict.Err;
  // Neither the output file nor a leftover of an unfinished one may remain beside the damaged
  // collection.
  EXPECT_EQ(FilesInDir(), std::vector<std::string>{"kaputt.zbz"}) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Commands, ADamagedFileExportsTheRecordsTheProgramKeeps,
                         ::testing::ValuesIn(ADamagedFileExportsTheRecordsTheProgramKeepsRows()), TRowName());

}  // namespace
