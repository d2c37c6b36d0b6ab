// zbtool import of JSON and of CSV with own field names, through the command
// line: which options go together, where the category comes from, and the
// notes that tell what the collection got.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RowName.h"
#include "tools/ToolFixture.h"
#include "zbtool/CollectionScan.h"

namespace {

// Scan reads a written collection back, so the tests can check what is in the file besides what
// the command reports.
class ImportCommandTest : public ToolTest {
 protected:
  TCollectionScan Scan(const std::string& name) const {
    // The span borrows the buffer of this string, which therefore has to live until the scan is
    // done.
    const std::string bytes = Read(name);
    return zbtool::ScanCollection(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  }
};

// One record with a category of its own, 2, so a test can tell whether the category came from the
// file or from the command line.
const std::string Json =
    "{\"category\": 2, \"code\": \"IL\", \"fields\": [\"Artikel\", \"Thema\", \"Autor\", \"Quelle\", "
    "\"Stichworte\", \"Bemerkung\"], \"records\": [{\"Artikel\": \"Wahl\", \"Thema\": \"\", \"Autor\": \"\", "
    "\"Quelle\": \"\", \"Stichworte\": \"\", \"Bemerkung\": \"\"}]}";

// Args is the command line behind the program name, Problem the message expected behind "zbtool:
// ".
struct TOptionsThatDoNotFitTheInputAreRefusedAsAWrongCallCase {
  const char* Name;
  std::vector<std::string> Args;
  std::string Problem;
};

void PrintTo(const TOptionsThatDoNotFitTheInputAreRefusedAsAWrongCallCase& c, std::ostream* out) { *out << c.Name; }

// No row writes its input file, so the refusal has to come from the options alone. The format
// follows from --format or from the ending, where "a.JSON" counts as JSON just like "a.json";
// standard input, "-", has no ending and names it.
std::vector<TOptionsThatDoNotFitTheInputAreRefusedAsAWrongCallCase>
OptionsThatDoNotFitTheInputAreRefusedAsAWrongCallRows() {
  return {
      {"delimiter for JSON", {"import", "a.json", "--delimiter", ";", "b.zbi"}, "--delimiter gilt nur für CSV, nicht für JSON"},
      {"encoding for JSON", {"import", "-", "--format", "json", "--encoding", "cp850", "b.zbi"},
       "--encoding gilt nur für CSV, nicht für JSON"},
      {"own names for JSON", {"import", "a.JSON", "--own-names", "b.zbi"}, "--own-names gilt nur für CSV, nicht für JSON"},
      {"no header and own names", {"import", "a.csv", "--category", "1", "--no-header", "--own-names", "b.zbz"},
       "--no-header und --own-names schließen einander aus"},
      {"unknown input format", {"import", "a.csv", "--format", "xlsx", "--category", "1", "b.zbz"},
       "unbekanntes Format \"xlsx\", möglich sind csv und json"},
      {"CSV without category", {"import", "a.csv", "--format", "csv", "b.zbz"}, "import verlangt --category N (1 bis 6)"},
      {"a code page for the export", {"export", "a.zbz", "--format", "csv", "--encoding", "cp850"},
       "--encoding cp850 gilt nur für import; geschrieben werden utf-8 und cp1252"},
      {"formula guard for JSON output", {"export", "a.zbz", "--format", "json", "--no-formula-guard"},
       "--no-formula-guard gilt nur für --format csv"},
      {"header options for search", {"search", "--no-header", "x", "a.zbz"}, "--no-header gilt nicht für search"},
  };
}

// The fixture already brings the test base class, so the rows come in through WithParamInterface;
// TestWithParam would add that base a second time.
class OptionsThatDoNotFitTheInputAreRefusedAsAWrongCall
    : public ImportCommandTest,
      public ::testing::WithParamInterface<TOptionsThatDoNotFitTheInputAreRefusedAsAWrongCallCase> {};

TEST_P(OptionsThatDoNotFitTheInputAreRefusedAsAWrongCall, Row) {
  const TOptionsThatDoNotFitTheInputAreRefusedAsAWrongCallCase& c = GetParam();
  const TRun run = Run(c.Args);
  EXPECT_EQ(run.Status, ExitUsage) << c.Name;
  // The message is searched for, not compared whole, so other text on the error output does no
  // harm.
  EXPECT_NE(run.Err.find("zbtool: " + c.Problem), std::string::npos) << c.Name << ": " << run.Err;
}

INSTANTIATE_TEST_SUITE_P(ImportCommand, OptionsThatDoNotFitTheInputAreRefusedAsAWrongCall,
                         ::testing::ValuesIn(OptionsThatDoNotFitTheInputAreRefusedAsAWrongCallRows()), TRowName());

TEST_F(ImportCommandTest, JsonNamesItsCategoryUnlessTheCommandLineDoes) {
  const std::string json = Write("a.json", Json);
  const TRun own = Run({"import", json, PathOf("a.zbi")});
  EXPECT_EQ(own.Status, ExitSuccess) << own.Err;
  EXPECT_EQ(own.Out, PathOf("a.zbi") + ": 1 Datensatz geschrieben\n");
  // Without --category the 2 named in the JSON decides.
  EXPECT_EQ(Scan("a.zbi").Header.Category, 2);

  // The command line wins over the file: the code ZT stands for category 1, and a note names both
  // categories. The import still succeeds.
  const TRun given = Run({"import", json, "--category", "ZT", PathOf("a.zbz")});
  EXPECT_EQ(given.Status, ExitSuccess) << given.Err;
  EXPECT_EQ(given.Err, "zbtool: " + json + ": Hinweis: die Datei nennt Kategorie 2, geschrieben ist Kategorie 1 (--category)\n");
  EXPECT_EQ(Scan("a.zbz").Header.Category, 1);

  const TRun piped = Run({"import", "-", "--format", "json", PathOf("b.zbi")}, Json);
  EXPECT_EQ(piped.Status, ExitSuccess) << piped.Err;
  // The same JSON from standard input has to give the same bytes as from a file.
  EXPECT_EQ(Read("b.zbi"), Read("a.zbi"));

  // That the category is lacking shows only once the JSON has been read, so this is a failure and
  // not a wrong call as in the table above.
  const TRun none = Run({"import", "-", "--format", "json", PathOf("c.zbz")}, "{\"records\": []}");
  EXPECT_EQ(none.Status, ExitFailure);
  EXPECT_EQ(none.Err, "zbtool: -: nennt keine Kategorie (\"category\"); sie nennt --category N; keine Sammlung geschrieben\n");
  // The list has no c.zbz: the refused import leaves no file behind.
  EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"a.json", "a.zbi", "a.zbz", "b.zbi"}));
}

TEST_F(ImportCommandTest, ACollectionOfOwnNamesOnlyComesBackThroughCsvWithOwnNames) {
  const std::string csv = Write("a.csv", std::string_view("Buch,Verlag,Verfasser,Jahr,ISBN,Notiz\r\nFaust,,Goethe,1808,,\r\n"));
  // None of the six names is a standard one, so without --own-names the line is not taken for a
  // header.
  const TRun refused = Run({"import", csv, "--category", "6", PathOf("a.zbl")});
  EXPECT_EQ(refused.Status, ExitFailure);
  EXPECT_NE(refused.Err.find("Zeile 1 ist keine Kopfzeile"), std::string::npos) << refused.Err;

  const TRun taken = Run({"import", csv, "--category", "6", "--own-names", PathOf("a.zbl")});
  ASSERT_EQ(taken.Status, ExitSuccess) << taken.Err;
  EXPECT_EQ(taken.Err, "zbtool: " + PathOf("a.zbl") +
                           ": Hinweis: die Felder heißen \"Buch\", \"Verlag\", \"Verfasser\", \"Jahr\", \"ISBN\", "
                           "\"Notiz\"; die Namen stehen im Zustandsblock, dazu die Standard-Einstellungen von Suche, "
                           "Sortierung, Druck und Tabelle, und gelten, wenn Zettlbox die Datei mit \"Zustand\" lädt\n");
  const TCollectionScan scan = Scan("a.zbl");
  // The fixed file header has no room for field names, so names of one's own need the state block.
  ASSERT_TRUE(scan.Header.State.has_value());
  // Fields count from 1 to 6, while the records below count from 0.
  EXPECT_EQ(zbtool::FieldNameOf(scan, 1), "Buch");
  EXPECT_EQ(zbtool::FieldNameOf(scan, 6), "Notiz");
  EXPECT_EQ(scan.Records.at(0).Field(3), "Goethe");

  const TRun exported = Run({"export", PathOf("a.zbl"), "--format", "csv", "-o", PathOf("b.csv")});
  EXPECT_EQ(exported.Status, ExitSuccess);
  EXPECT_EQ(exported.Err, "zbtool: " + PathOf("a.zbl") +
                              ": Hinweis: keiner der Feldnamen ist einer von Zettlbox (Artikel bis Bemerkung); zurück "
                              "in eine Sammlung liest die CSV import --own-names\n");
  // This holds because a.csv is already laid out as the export writes it: commas, CR LF, no
  // needless quotes and no byte order mark.
  EXPECT_EQ(Read("b.csv"), Read("a.csv"));
  const TRun back = Run({"import", PathOf("b.csv"), "--category", "6", "--own-names", PathOf("b.zbl")});
  EXPECT_EQ(back.Status, ExitSuccess);
  // Equal collections after the second import show that neither the names nor the records lose
  // anything on the way through CSV.
  EXPECT_EQ(Read("b.zbl"), Read("a.zbl"));
}

TEST_F(ImportCommandTest, TheFormulaGuardCanBeLeftOffBothWays) {
  const std::string csv = Write("a.csv", std::string_view("Artikel,Thema,Autor,Quelle,Stichworte,Bemerkung\r\n'=1+1,,,,,\r\n"));
  // The same cell is read twice: without the guard the apostrophe belongs to the text, with it the
  // apostrophe is the mark and comes off.
  ASSERT_EQ(Run({"import", csv, "--category", "1", "--no-formula-guard", PathOf("raw.zbz")}).Status, ExitSuccess);
  ASSERT_EQ(Run({"import", csv, "--category", "1", PathOf("guarded.zbz")}).Status, ExitSuccess);
  EXPECT_EQ(Scan("raw.zbz").Records.at(0).Field(1), "'=1+1");
  EXPECT_EQ(Scan("guarded.zbz").Records.at(0).Field(1), "=1+1");

  // The collection holds "=1+1", so leaving the guard off has to write it without an apostrophe.
  const TRun plain = Run({"export", PathOf("guarded.zbz"), "--format", "csv", "--no-formula-guard"});
  EXPECT_EQ(plain.Out, "Artikel,Thema,Autor,Quelle,Stichworte,Bemerkung\r\n=1+1,,,,,\r\n");
  // The search matches the stored text, and its CSV output carries the mark again, as no option
  // turns it off. Just the end of the row is looked for, because further columns stand before the
  // fields.
  const TRun search = Run({"search", "--format", "csv", "1+1", PathOf("guarded.zbz")});
  EXPECT_NE(search.Out.find(",1,'=1+1,,,,,\r\n"), std::string::npos) << search.Out;
}

}  // namespace
