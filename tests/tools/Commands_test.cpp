#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "format/ReplacingFileWriter.h"
#include "support/FifoGuard.h"
#include "support/RowName.h"
#include "tools/ToolFixture.h"

namespace {

// A state block by its offsets: position, the four settings records (left
// zero), the name capacity 20 and the six field names.
std::vector<uint8_t> StateBlock(uint16_t position, const std::vector<std::string_view>& names) {
  TFileBytes block;
  block.Word(position).Zeros(76 + 16 + 176 + 20).Byte(20);
  for (std::string_view name : names) block.Slot(name, 21);
  return block.Bytes;
}

const std::vector<std::string_view> OwnNames = {"Beitrag", "Rubrik", "Verfasser", "Blatt", "Schlagworte", "Notiz"};

class CommandsTest : public ToolTest {};

TEST_F(CommandsTest, WrongCallsExitWithTwoAndPointToTheHelp) {
  const struct {
    std::vector<std::string> Args;
    std::string Problem;
  } cases[] = {
      {{}, "kein Befehl angegeben (info, export, import, check oder search)"},
      {{"list"}, "unbekannter Befehl \"list\""},
      {{"info"}, "info erwartet eine DATEI, nicht 0 Angaben"},
      {{"check", "a", "b"}, "check erwartet eine DATEI, nicht 2 Angaben"},
      {{"info", "a", "--verbose"}, "unbekannte Option --verbose"},
      {{"info", "a", "--format", "csv"}, "--format gilt nicht für info"},
      {{"check", "a", "--force"}, "--force gilt nicht für check"},
      {{"export", "a"}, "export verlangt --format csv, --format json oder --format xlsx"},
      {{"export", "a", "--format", "xml"}, "unbekanntes Format \"xml\", möglich sind csv, json und xlsx"},
      {{"export", "a", "--format"}, "zu --format fehlt der Wert"},
      {{"export", "a", "--format=csv", "--format=json"}, "--format ist mehrfach angegeben"},
      {{"export", "a", "--format", "csv", "--category", "1"}, "--category gilt nicht für export"},
      {{"import", "a.csv", "neu.zbz"}, "import verlangt --category N (1 bis 6)"},
      {{"import", "a.csv", "--category", "7", "neu.zbz"}, "unbekannte Kategorie \"7\""},
      {{"import", "a.csv", "--category", "1"}, "import erwartet EINGABE und AUSGABE, nicht 1 Angabe"},
      {{"import", "a.csv", "--category", "Zeitschriften", "neu.zbz"},
       "unbekannte Kategorie \"Zeitschriften\", möglich sind 1 bis 6, ZT, IL, CM, HF, FM, LT oder der Name wie "
       "\"Zeitungen\""},
      {{"import", "a.csv", "--category", "1", "--delimiter", "ab", "neu.zbz"}, "unbrauchbares Trennzeichen \"ab\""},
      {{"import", "a.csv", "--category", "1", "--delimiter", "x", "neu.zbz"}, "unbrauchbares Trennzeichen \"x\""},
      {{"import", "a.csv", "--category", "1", "--delimiter", "\"", "neu.zbz"}, "unbrauchbares Trennzeichen \"\"\""},
      {{"import", "a.csv", "--category", "1", "--encoding", "latin1", "neu.zbz"},
       "unbekannte Kodierung \"latin1\", möglich sind utf-8, cp1252, cp850 und cp437"},
      {{"import", "a.csv", "--category", "1", "--strict", "neu.zbz"}, "--strict gilt nicht für import"},
      {{"export", "a", "--format", "json", "--delimiter", ";"}, "--delimiter gilt nur für --format csv"},
      {{"export", "a", "--format", "json", "--encoding", "cp1252"}, "--encoding gilt nur für --format csv"},
      {{"check", "a", "--strict"}, "--strict gilt nicht für check"},
      {{"import", "a.csv", "--category", "1", "-"},
       "eine Sammlung wird in eine Datei geschrieben, nicht auf die Standardausgabe"},
      {{"import", "a.csv", "--category=1", "-o", "x", "neu.zbz"}, "--output gilt nicht für import"},
  };
  for (const auto& c : cases) {
    const TRun run = Run(c.Args);
    SCOPED_TRACE(run.Err);
    EXPECT_EQ(run.Status, ExitUsage);
    EXPECT_NE(run.Err.find("zbtool: " + c.Problem), std::string::npos);
    EXPECT_NE(run.Err.find("Hilfe: zbtool --help"), std::string::npos);
    EXPECT_EQ(run.Out, "");
  }
}

TEST_F(CommandsTest, HelpAndVersionGoToStandardOutput) {
  const TRun help = Run({"--help"});
  EXPECT_EQ(help.Status, ExitSuccess);
  for (const char* part : {"zbtool info DATEI", "zbtool export DATEI --format csv|json",
                           "zbtool import CSV --category KATEGORIE", "zbtool check DATEI", "zbtool search [--case]",
                           "\"records\": [", "Exit-Status:"})
    EXPECT_NE(help.Out.find(part), std::string::npos) << part;
  EXPECT_EQ(Run({"export", "-h"}).Out, help.Out);

  const TRun version = Run({"--version"});
  EXPECT_EQ(version.Status, ExitSuccess);
  EXPECT_TRUE(version.Out.starts_with("zbtool 1.")) << version.Out;
}

TEST_F(CommandsTest, InfoTellsVersionCategoryStateAndCount) {
  const auto state = StateBlock(2, OwnNames);
  const std::string withState = Write("mit.zbf", CollectionBytes("FM", NumberedRecords(3), &state));
  const TRun run = Run({"info", withState});
  EXPECT_EQ(run.Status, ExitSuccess) << run.Err;
  EXPECT_EQ(run.Out, "Datei:         " + withState +
                         "\n"
                         "Version:       _01.30_\n"
                         "Kategorie:     5 (FM, sonst. Fachmagazine)\n"
                         "Zustandsblock: ja (Position 2)\n"
                         "Feldnamen:     Beitrag, Rubrik, Verfasser, Blatt, Schlagworte, Notiz\n"
                         "Datensätze:    3\n");

  const std::string plain = Write("ohne.zbh", CollectionBytes("HF", NumberedRecords(1)));
  const TRun second = Run({"info", plain});
  EXPECT_NE(second.Out.find("Kategorie:     4 (HF, Hobby & Freizeit)\nZustandsblock: nein\n"
                            "Feldnamen:     Artikel, Thema, Autor, Quelle, Stichworte, Bemerkung\n"),
            std::string::npos)
      << second.Out;
}

TEST_F(CommandsTest, InfoRefusesWhatIsNoCollection) {
  const std::string foreign = Write("brief.txt", std::string_view("Sehr geehrte Damen und Herren"));
  const TRun run = Run({"info", foreign});
  EXPECT_EQ(run.Status, ExitFailure);
  EXPECT_EQ(run.Err, "zbtool: " + foreign + ": keine Zettlbox-Sammlungsdatei\n");
  EXPECT_EQ(run.Out, "");

  const TRun missing = Run({"info", PathOf("fehlt.zbz")});
  EXPECT_EQ(missing.Status, ExitFailure);
  EXPECT_EQ(missing.Err, "zbtool: " + PathOf("fehlt.zbz") + ": Datei nicht gefunden\n");
}

TEST_F(CommandsTest, CsvHeaderNamesTheFieldsOfTheStateBlockOrTheDefaults) {
  const std::vector<TArticle> records = {ArticleOf({"Wahl", "Politik", "M\xFCller, J.", "FAZ", "\"Bonn\"", "a\r\nb"})};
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

  const TRun empty = Run({"export", Write("leer.zbc", CollectionBytes("CM", {})), "--format", "json"});
  EXPECT_NE(empty.Out.find("  \"records\": []\n}\n"), std::string::npos) << empty.Out;
}

TEST_F(CommandsTest, ExportTakesEveryRecordButWarnsBeyondFiveHundred) {
  const TRun run = Run({"export", Write("gross.zbz", CollectionBytes("ZT", NumberedRecords(501))), "--format", "csv"});
  EXPECT_EQ(run.Status, ExitSuccess);
  EXPECT_EQ(std::count(run.Out.begin(), run.Out.end(), '\n'), 502);
  EXPECT_NE(run.Out.find("\r\nArtikel 501,"), std::string::npos);
  EXPECT_NE(run.Err.find("das Programm lädt nur die ersten 500"), std::string::npos) << run.Err;
}

TEST_F(CommandsTest, JsonKeysRepeatedFieldNamesByTheirNumber) {
  const struct {
    std::vector<std::string_view> Names;
    std::string Keys;
  } cases[] = {
      {OwnNames, "\"Beitrag\": \"a\", \"Rubrik\": \"b\", \"Verfasser\": \"c\", \"Blatt\": \"d\", "
                 "\"Schlagworte\": \"e\", \"Notiz\": \"f\""},
      {{"Titel", "Thema", "Autor", "Titel", "Stichworte", "Titel"},
       "\"Titel\": \"a\", \"Thema\": \"b\", \"Autor\": \"c\", \"Titel (4)\": \"d\", \"Stichworte\": \"e\", "
       "\"Titel (6)\": \"f\""},
      {{"", "", "X", "X", "Titel (4)", "Titel"},
       "\"\": \"a\", \" (2)\": \"b\", \"X\": \"c\", \"X (4)\": \"d\", \"Titel (4)\": \"e\", \"Titel\": \"f\""},
      {{"Titel", "Titel (2)", "Titel", "N\xE4he", "N\xE4he", "x"},
       "\"Titel\": \"a\", \"Titel (2)\": \"b\", \"Titel (3)\": \"c\", \"N\xC3\xA4he\": \"d\", \"N\xC3\xA4he (5)\": \"e\", "
       "\"x\": \"f\""},
  };
  for (const auto& c : cases) {
    const auto state = StateBlock(1, c.Names);
    const std::string path = Write("n.zbz", CollectionBytes("ZT", {ArticleOf({"a", "b", "c", "d", "e", "f"})}, &state));
    const TRun run = Run({"export", path, "--format", "json"});
    EXPECT_EQ(run.Status, ExitSuccess);
    EXPECT_NE(run.Out.find("\n    {" + c.Keys + "}\n"), std::string::npos) << run.Out;
  }
}

TEST_F(CommandsTest, CsvExportTakesDelimiterAndEncoding) {
  const std::vector<TArticle> records = {ArticleOf({"Wahl; Bonn", "a,b", "M\xFCller", "\x80 2", "Tab\there", ""})};
  const std::string path = Write("a.zbz", CollectionBytes("ZT", records));
  const struct {
    std::vector<std::string> Options;
    std::string Row;
  } cases[] = {
      {{}, "Wahl; Bonn,\"a,b\",M\xC3\xBCller,\xE2\x82\xAC 2,Tab\there,\r\n"},
      {{"--delimiter", ";"}, "\"Wahl; Bonn\";a,b;M\xC3\xBCller;\xE2\x82\xAC 2;Tab\there;\r\n"},
      {{"--delimiter=;", "--encoding", "cp1252"}, "\"Wahl; Bonn\";a,b;M\xFCller;\x80 2;Tab\there;\r\n"},
      {{"--delimiter", "tab", "--encoding", "UTF-8"}, "Wahl; Bonn\ta,b\tM\xC3\xBCller\t\xE2\x82\xAC 2\t\"Tab\there\"\t\r\n"},
      {{"--delimiter", "\\t"}, "Wahl; Bonn\ta,b\tM\xC3\xBCller\t\xE2\x82\xAC 2\t\"Tab\there\"\t\r\n"},
      {{"--delimiter", "|", "--encoding", "windows-1252"}, "Wahl; Bonn|a,b|M\xFCller|\x80 2|Tab\there|\r\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"export", path, "--format", "csv"};
    args.insert(args.end(), c.Options.begin(), c.Options.end());
    const TRun run = Run(args);
    EXPECT_EQ(run.Status, ExitSuccess) << run.Err;
    EXPECT_EQ(run.Out.substr(run.Out.find('\n') + 1), c.Row) << c.Options.size();
  }
  // What it writes, import reads back whatever the delimiter and encoding.
  for (const auto& c : cases) {
    std::vector<std::string> args = {"export", path, "--format", "csv", "-o", PathOf("a.csv"), "--force"};
    args.insert(args.end(), c.Options.begin(), c.Options.end());
    ASSERT_EQ(Run(args).Status, ExitSuccess);
    std::vector<std::string> back = {"import", PathOf("a.csv"), "--category", "1", PathOf("b.zbz"), "--force"};
    for (size_t n = 0; n < c.Options.size(); ++n)
      if (c.Options[n] == "--encoding") back.insert(back.end(), {"--encoding", c.Options[n + 1]});
    if (std::find(c.Options.begin(), c.Options.end(), "|") != c.Options.end()) back.insert(back.end(), {"--delimiter", "|"});
    const TRun imported = Run(back);
    EXPECT_EQ(imported.Status, ExitSuccess) << imported.Err;
    EXPECT_EQ(Read("b.zbz"), Read("a.zbz")) << c.Options.size();
  }
}

struct TADamagedFileExportsTheRecordsTheProgramKeepsCase {
  const char* Name;
  std::vector<uint8_t> File;
  int Status;
  size_t Rows;  // behind the header line
  std::string Warning;
};

void PrintTo(const TADamagedFileExportsTheRecordsTheProgramKeepsCase& c, std::ostream* out) { *out << c.Name; }

std::vector<TADamagedFileExportsTheRecordsTheProgramKeepsCase> ADamagedFileExportsTheRecordsTheProgramKeepsRows() {
  std::vector<uint8_t> cut19 = CollectionBytes("ZT", NumberedRecords(30));
  cut19.resize(28 + 18 * 386 + 5);
  std::vector<uint8_t> cut3 = CollectionBytes("ZT", NumberedRecords(3));
  cut3.resize(cut3.size() - 1);
  std::vector<uint8_t> cut550 = CollectionBytes("ZT", NumberedRecords(600));
  cut550.resize(28 + 549 * 386);
  std::vector<uint8_t> header = CollectionBytes("ZT", NumberedRecords(3));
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
  EXPECT_EQ(lines, c.Rows == 0 ? 0 : c.Rows + 1) << c.Name;
  if (c.Rows > 0) {
    EXPECT_NE(run.Out.find("\nArtikel " + std::to_string(c.Rows) + ","), std::string::npos) << c.Name;
  }

  const TRun strict = Run({"export", path, "--format", "json", "--strict", "-o", PathOf("aus.json")});
  EXPECT_EQ(strict.Status, ExitFailure) << c.Name;
  EXPECT_NE(strict.Err.find(c.Rows > 0 ? "; mit --strict nichts exportiert\n" : "; nichts exportiert\n"),
            std::string::npos)
      << strict.Err;
  EXPECT_EQ(FilesInDir(), std::vector<std::string>{"kaputt.zbz"}) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Commands, ADamagedFileExportsTheRecordsTheProgramKeeps,
                         ::testing::ValuesIn(ADamagedFileExportsTheRecordsTheProgramKeepsRows()), TRowName());

TEST_F(CommandsTest, CategoriesByNumberCodeOrNameAndAWarningForAnExtensionThatDoesNotFit) {
  const std::string csv = Write("a.csv", std::string_view("Artikel,Thema,Autor,Quelle,Stichworte,Bemerkung\r\nx,,,,,\r\n"));
  const struct {
    std::string Category;
    std::string Target;
    std::string Code;
    std::string Warning;  // empty when none
  } cases[] = {
      {"Zeitungen", "z.zbz", "ZT", ""},
      {"zeitungen", "z.ZBZ", "ZT", ""},
      {"ILLUSTRIERTE", "i.zbi", "IL", ""},
      {"Computer-Magazine", "c.zbc", "CM", ""},
      {"hobby & freizeit", "h.zbh", "HF", ""},
      {"Sonst. Fachmagazine", "f.zbf", "FM", ""},
      {"sonst. literatur", "l.zbl", "LT", ""},
      {"fm", "f2.zbf", "FM", ""},
      {"6", "l2.zbl", "LT", ""},
      {"Illustrierte", "i.zbz", "IL",
       "Warnung: zur Kategorie 2 (Illustrierte) gehört die Endung .zbi, nicht .zbz; beim Laden nur dieser Kategorie "
       "bietet das Programm die Datei nicht an\n"},
      {"3", "c.dat", "CM",
       "Warnung: zur Kategorie 3 (Computer-Magazine) gehört die Endung .zbc; die Ladedialoge des Programms bieten nur "
       "Dateien *.zb* an\n"},
      {"1", ".zbz", "ZT", "Warnung: zur Kategorie 1 (Zeitungen) gehört die Endung .zbz; die Ladedialoge"},
  };
  for (const auto& c : cases) {
    const TRun run = Run({"import", csv, "--category", c.Category, PathOf(c.Target)});
    EXPECT_EQ(run.Status, ExitSuccess) << c.Category << ": " << run.Err;
    EXPECT_EQ(Read(c.Target).substr(15, 2), c.Code) << c.Category;
    if (c.Warning.empty())
      EXPECT_EQ(run.Err, "") << c.Category;
    else
      EXPECT_TRUE(run.Err.starts_with("zbtool: " + PathOf(c.Target) + ": " + c.Warning)) << run.Err;
  }
}

TEST_F(CommandsTest, ImportNotesEveryLineBreakItMadeABlank) {
  const std::string csv = Write("a.csv", std::string_view("Artikel;Thema;Autor;Quelle;Stichworte;Bemerkung\r\n\"x\r\ny\";;\"z\nw\";;;\r\n"));
  const TRun run = Run({"import", csv, "--category", "1", PathOf("a.zbz")});
  EXPECT_EQ(run.Status, ExitSuccess);
  EXPECT_EQ(run.Err, "zbtool: " + csv + ": Hinweis: Zeile 2, Feld 1 (Artikel): Zeilenumbruch durch ein Leerzeichen ersetzt\n" +
                         "zbtool: " + csv + ": Hinweis: Zeile 3, Feld 3 (Autor): Zeilenumbruch durch ein Leerzeichen ersetzt\n");
  EXPECT_EQ(Read("a.zbz").substr(28, 4), std::string("x y\0", 4));
}

TEST_F(CommandsTest, OutputFilesAreReplacedOnlyWithForce) {
  const std::string source = Write("a.zbz", CollectionBytes("ZT", NumberedRecords(2)));
  const std::string csv = Write("a.csv", std::string_view("Artikel,Thema,Autor,Quelle,Stichworte,Bemerkung\r\nneu,,,,,\r\n"));
  Write("alt.csv", std::string_view("alt"));
  Write("alt.zbz", std::string_view("alt"));

  const TRun exported = Run({"export", source, "--format", "csv", "-o", PathOf("alt.csv")});
  EXPECT_EQ(exported.Status, ExitFailure);
  EXPECT_EQ(exported.Err, "zbtool: " + PathOf("alt.csv") + ": existiert schon; mit --force wird sie überschrieben\n");
  const TRun imported = Run({"import", csv, "--category", "1", PathOf("alt.zbz")});
  EXPECT_EQ(imported.Status, ExitFailure);
  EXPECT_EQ(Read("alt.csv"), "alt");
  EXPECT_EQ(Read("alt.zbz"), "alt");

  EXPECT_EQ(Run({"export", source, "--format", "csv", "--output", PathOf("alt.csv"), "--force"}).Status, ExitSuccess);
  EXPECT_TRUE(Read("alt.csv").starts_with("Artikel,Thema,"));
  const TRun forced = Run({"import", "--force", csv, "--category", "ZT", PathOf("alt.zbz")});
  EXPECT_EQ(forced.Status, ExitSuccess) << forced.Err;
  EXPECT_EQ(forced.Out, PathOf("alt.zbz") + ": 1 Datensatz geschrieben\n");
  EXPECT_EQ(Read("alt.zbz").size(), 28u + 386);
  // Nothing is left of the temporary files.
  EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"a.csv", "a.zbz", "alt.csv", "alt.zbz"}));
}

// Its own input is no target, by whatever name it is reached.
TEST_F(CommandsTest, AnExportOrImportIntoItsOwnInputIsRefused) {
  const std::string collection = Write("a.zbz", CollectionBytes("ZT", NumberedRecords(2)));
  const std::string csv = Write("a.csv", std::string_view("A,B,C,D,E,F\r\nx,,,,,\r\n"));
  const std::string before = Read("a.zbz");
  std::filesystem::create_hard_link(collection, PathOf("hart.zbz"));
  std::filesystem::create_symlink(collection, PathOf("weich.zbz"));
  std::filesystem::create_hard_link(csv, PathOf("hart.csv"));
  const struct {
    const char* Name;
    std::vector<std::string> Args;
    std::string Target;
    const char* Done;
  } cases[] = {
      {"export by its name", {"export", collection, "--format", "csv", "--force", "-o", collection}, collection,
       "nichts exportiert"},
      {"export by a hard link", {"export", collection, "--format", "json", "--force", "-o", PathOf("hart.zbz")},
       PathOf("hart.zbz"), "nichts exportiert"},
      {"export by a symbolic link", {"export", PathOf("weich.zbz"), "--format", "csv", "--force", "-o", collection},
       collection, "nichts exportiert"},
      {"import by its name", {"import", csv, "--category", "1", "--force", csv}, csv, "keine Sammlung geschrieben"},
      {"import by a hard link", {"import", csv, "--category", "1", "--force", PathOf("hart.csv")}, PathOf("hart.csv"),
       "keine Sammlung geschrieben"},
  };
  for (const auto& c : cases) {
    const TRun run = Run(c.Args);
    EXPECT_EQ(run.Status, ExitFailure) << c.Name;
    EXPECT_EQ(run.Err, "zbtool: " + c.Target + ": ist die Eingabe selbst; " + c.Done + "\n") << c.Name;
  }
  EXPECT_EQ(Read("a.zbz"), before);
  EXPECT_EQ(Read("a.csv"), "A,B,C,D,E,F\r\nx,,,,,\r\n");
  EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"a.csv", "a.zbz", "hart.csv", "hart.zbz", "weich.zbz"}));
}

TEST_F(CommandsTest, AFailedImportLeavesTheTargetAsItWas) {
  Write("ziel.zbz", std::string_view("vorher"));
  const std::string csv = Write("b.csv", std::string_view("Artikel,Thema,Autor,Quelle,Stichworte,Bemerkung\r\nx,y\r\n"));
  const TRun run = Run({"import", csv, "--category", "2", PathOf("ziel.zbz"), "--force"});
  EXPECT_EQ(run.Status, ExitFailure);
  EXPECT_EQ(run.Err, "zbtool: " + csv + ": Zeile 2: 2 Felder statt 6 (zu wenige); keine Sammlung geschrieben\n");
  EXPECT_EQ(Read("ziel.zbz"), "vorher");
  EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"b.csv", "ziel.zbz"}));

  const std::string good = Write("c.csv", std::string_view("Artikel,Thema,Autor,Quelle,Stichworte,Bemerkung\r\nx,,,,,\r\n"));
  const TRun nowhere = Run({"import", good, "--category", "2", PathOf("fehlt/ziel.zbz")});
  EXPECT_EQ(nowhere.Status, ExitFailure);
  EXPECT_NE(nowhere.Err.find("kann nicht geschrieben werden"), std::string::npos) << nowhere.Err;

  TReplacingFileWriter::SimulateDiskFullAfter(100);
  const TRun full = Run({"import", good, "--category", "2", PathOf("ziel.zbz"), "--force"});
  TReplacingFileWriter::SimulateDiskFullAfter(std::nullopt);
  EXPECT_EQ(full.Status, ExitFailure);
  EXPECT_EQ(full.Err, "zbtool: " + PathOf("ziel.zbz") +
                          ": kann nicht geschrieben werden; eine vorhandene Datei bleibt, wie sie war\n");
  EXPECT_EQ(Read("ziel.zbz"), "vorher");
  EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"b.csv", "c.csv", "ziel.zbz"}));
}

TEST_F(CommandsTest, ImportReadsStandardInputAndTakesCategoryCodes) {
  const TRun run = Run({"import", "-", "--category", "il", PathOf("neu.zbi")}, "Artikel,Thema,Autor,Quelle,Stichworte,Bemerkung\nM\xC3\xBCller,,,,,\n");
  EXPECT_EQ(run.Status, ExitSuccess) << run.Err;
  const std::string file = Read("neu.zbi");
  ASSERT_EQ(file.size(), 28u + 386);
  EXPECT_EQ(file.substr(0, 19), std::string("Zettlbox_01.30_IL\x1A\0", 19));
  EXPECT_EQ(file.substr(28, 8), std::string("M\xFCller\0\0", 8));
}

TEST_F(CommandsTest, CheckTellsByItsStatusWhetherTheProgramLoadsTheFile) {
  std::vector<uint8_t> cut = CollectionBytes("LT", NumberedRecords(4));
  cut.resize(cut.size() - 386 - 1);
  std::filesystem::create_directories(Dir / "ordner.zbz");
  TFifoGuard fifo(PathOf("fifo.zbz"));
  ASSERT_TRUE(fifo.Made);
  const struct {
    std::string Path;
    int Status;
    std::string Out;
  } cases[] = {
      {Write("gut.zbl", CollectionBytes("LT", NumberedRecords(4))), ExitSuccess, ": ladbar, 4 Datensätze\n"},
      {Write("gross.zbl", CollectionBytes("LT", NumberedRecords(600))), ExitSuccess,
       ": ladbar, 500 Datensätze\nHinweis: von 600 Datensätzen lädt das Programm nur die ersten 500.\n"},
      {Write("kurz.zbl", cut), ExitFailure, ": nicht ladbar: abgeschnitten bei Datensatz 3 von 4"},
      {Write("fremd.zbl", std::string_view("%PDF-1.4")), ExitFailure,
       ": nicht ladbar: keine Zettlbox-Sammlungsdatei\n"},
      {PathOf("fehlt.zbl"), ExitFailure, ": nicht ladbar: Datei nicht gefunden\n"},
      {PathOf("ordner.zbz"), ExitFailure, ": nicht ladbar: ist ein Verzeichnis\n"},
      {PathOf("fifo.zbz"), ExitFailure, ": nicht ladbar: ist keine gewöhnliche Datei\n"},
      {"/dev/zero", ExitFailure, ": nicht ladbar: ist keine gewöhnliche Datei\n"},
  };
  for (const auto& c : cases) {
    const TRun run = Run({"check", c.Path});
    EXPECT_EQ(run.Status, c.Status) << c.Path;
    EXPECT_TRUE(run.Out.starts_with(c.Path + c.Out)) << run.Out;
    EXPECT_EQ(run.Err, "");
  }
  EXPECT_FALSE(fifo.Rescued());
  const TRun import = Run({"import", PathOf("fifo.zbz"), "--category", "1", PathOf("neu.zbz")});
  EXPECT_EQ(import.Err, "zbtool: " + PathOf("fifo.zbz") + ": ist keine gewöhnliche Datei\n");
  EXPECT_FALSE(fifo.Rescued());
}

TEST_F(CommandsTest, TargetNamesUpToTheFileSystemsLimit) {
  const std::string csv = Write("a.csv", std::string_view("Artikel,Thema,Autor,Quelle,Stichworte,Bemerkung\r\nneu,,,,,\r\n"));
  const std::string source = Write("a.zbz", CollectionBytes("ZT", NumberedRecords(2)));
  for (size_t length : {247u, 248u, 251u, 255u}) {
    const std::string collection = std::string(length - 4, 'z') + ".zbz";
    const std::string exported = std::string(length - 4, 'e') + ".csv";
    const TRun import = Run({"import", csv, "--category", "1", PathOf(collection)});
    EXPECT_EQ(import.Status, ExitSuccess) << length << import.Err;
    EXPECT_EQ(Read(collection).size(), 28u + 386) << length;
    const TRun exportRun = Run({"export", source, "--format", "csv", "-o", PathOf(exported)});
    EXPECT_EQ(exportRun.Status, ExitSuccess) << length << exportRun.Err;
    EXPECT_TRUE(Read(exported).starts_with("Artikel,Thema,")) << length;
    std::filesystem::remove(PathOf(collection));
    std::filesystem::remove(PathOf(exported));
  }
  EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"a.csv", "a.zbz"}));
}

}  // namespace
