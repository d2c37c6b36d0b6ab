// What the commands read and write: the category of an import, files that
// are replaced only when asked, an input that is no target, a check of each
// kind of file and names up to the file system's limit.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "format/ReplacingFileWriter.h"
#include "support/FifoGuard.h"
#include "support/RowName.h"
#include "tools/ToolFixture.h"

namespace {

// Common base of the suites below. The parameterized ones add WithParamInterface instead of
// TestWithParam, which would bring in a second ::testing::Test base.
class CommandFilesTest : public ToolTest {};

struct TCategoryCase {
  const char* Name;
  std::string Category;
  std::string Target;
  std::string Code;
  // Only the start of the message has to match, so a row may stop partway through the text.
  std::string Warning;  // empty when none
};

void PrintTo(const TCategoryCase& c, std::ostream* out) { *out << c.Name; }

// Names and codes match in any mix of capitals and small letters, and so does the extension, as
// z.ZBZ shows. The last three rows tell two warnings apart: .zbz belongs to another category,
// while .dat is outside *.zb* altogether. A target named just ".zbz" gets the second kind,
// although its name looks like the right extension.
const TCategoryCase kCategoryCases[] = {
    {"NameOfTheFirst", "Zeitungen", "z.zbz", "ZT", ""},
    {"NameInSmallLetters", "zeitungen", "z.ZBZ", "ZT", ""},
    {"NameInCapitals", "ILLUSTRIERTE", "i.zbi", "IL", ""},
    {"NameWithAHyphen", "Computer-Magazine", "c.zbc", "CM", ""},
    {"NameWithAnAmpersand", "hobby & freizeit", "h.zbh", "HF", ""},
    {"NameWithADot", "Sonst. Fachmagazine", "f.zbf", "FM", ""},
    {"NameWithADotInSmallLetters", "sonst. literatur", "l.zbl", "LT", ""},
    {"CodeInSmallLetters", "fm", "f2.zbf", "FM", ""},
    {"Number", "6", "l2.zbl", "LT", ""},
    {"ExtensionOfAnotherCategory", "Illustrierte", "i.zbz", "IL",
     "Warnung: zur Kategorie 2 (Illustrierte) gehört die Endung .zbi, nicht .zbz; beim Laden nur dieser Kategorie "
     "bietet das Programm die Datei nicht an\n"},
    {"ExtensionTheDialogsDoNotOffer", "3", "c.dat", "CM",
     "Warnung: zur Kategorie 3 (Computer-Magazine) gehört die Endung .zbc; die Ladedialoge des Programms bieten nur "
     "Dateien *.zb* an\n"},
    {"ExtensionAlone", "1", ".zbz", "ZT",
     "Warnung: zur Kategorie 1 (Zeitungen) gehört die Endung .zbz; die Ladedialoge"},
};

class ImportCategory : public CommandFilesTest, public ::testing::WithParamInterface<TCategoryCase> {};

TEST_P(ImportCategory, ByNumberCodeOrNameAndAWarningForAnExtensionThatDoesNotFit) {
  const TCategoryCase& c = GetParam();
  const std::string csv = Write("a.csv", std::string_view("Artikel,Thema,Autor,Quelle,Stichworte,Bemerkung\r\nx,,,,,\r\n"));
  const TRun run = Run({"import", csv, "--category", c.Category, PathOf(c.Target)});
  // A warning does not make the import fail: the file is written and the status stays ExitSuccess.
  EXPECT_EQ(run.Status, ExitSuccess) << c.Category << ": " << run.Err;
  // The code follows the 15 bytes "Zettlbox_01.30_", so it stands at offsets 15 and 16 whatever
  // form the category was given in.
  EXPECT_EQ(Read(c.Target).substr(15, 2), c.Code) << c.Category;
  if (c.Warning.empty())
    EXPECT_EQ(run.Err, "") << c.Category;
  else
    EXPECT_TRUE(run.Err.starts_with("zbtool: " + PathOf(c.Target) + ": " + c.Warning)) << run.Err;
}

INSTANTIATE_TEST_SUITE_P(Commands, ImportCategory, ::testing::ValuesIn(kCategoryCases), TRowName());

TEST_F(CommandFilesTest, ImportNotesEveryLineBreakItMadeABlank) {
  const std::string csv = Write("a.csv", std::string_view("Artikel;Thema;Autor;Quelle;Stichworte;Bemerkung\r\n\"x\r\ny\";;\"z\nw\";;;\r\n"));
  const TRun run = Run({"import", csv, "--category", "1", PathOf("a.zbz")});
  EXPECT_EQ(run.Status, ExitSuccess);
  EXPECT_EQ(run.Err, "zbtool: " + csv + ": Hinweis: Zeile 2, Feld 1 (Artikel): Zeilenumbruch durch ein Leerzeichen ersetzt\n" +
                         "zbtool: " + csv + ": Hinweis: Zeile 3, Feld 3 (Autor): Zeilenumbruch durch ein Leerzeichen ersetzt\n");
  // CR and LF together become a single blank. The length 4 is given explicitly because the
  // expected bytes contain a zero, at which a plain literal would end.
  EXPECT_EQ(Read("a.zbz").substr(28, 4), std::string("x y\0", 4));
}

TEST_F(CommandFilesTest, OutputFilesAreReplacedOnlyWithForce) {
  const std::string source = Write("a.zbz", CollectionBytes("ZT", NumberedRecords(2)));
  const std::string csv = Write("a.csv", std::string_view("Artikel,Thema,Autor,Quelle,Stichworte,Bemerkung\r\nneu,,,,,\r\n"));
  Write("alt.csv", std::string_view("alt"));
  Write("alt.zbz", std::string_view("alt"));

  // Without --force both commands must fail and leave the old content alone, which the two Read()
  // checks after them confirm. The same targets are then used again with --force.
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
  // The header and one record, 414 bytes: the old three bytes are replaced as a whole.
  EXPECT_EQ(Read("alt.zbz").size(), 28u + 386);
  // Nothing is left of the temporary files.
  EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"a.csv", "a.zbz", "alt.csv", "alt.zbz"}));
}

struct TOwnInputCase {
  const char* Name;
  std::vector<std::string> Args;  // a name that starts with '@' is a file of the test's folder
  // The name the error message must show, without the '@'. It is the output as given on the
  // command line, even when the input was named differently.
  std::string Target;
  const char* Done;
};

void PrintTo(const TOwnInputCase& c, std::ostream* out) { *out << c.Name; }

// Every row passes --force, so the refusal cannot come from the check for an existing target. With
// a hard link the two paths differ and neither is a link to resolve, so comparing names would not
// reveal that they are one file.
const TOwnInputCase kOwnInputCases[] = {
    {"ExportByItsName",
     {"export", "@a.zbz", "--format", "csv", "--force", "-o", "@a.zbz"},
     "a.zbz",
     "nichts exportiert"},
    {"ExportByAHardLink",
     {"export", "@a.zbz", "--format", "json", "--force", "-o", "@hart.zbz"},
     "hart.zbz",
     "nichts exportiert"},
    {"ExportByASymbolicLink",
     {"export", "@weich.zbz", "--format", "csv", "--force", "-o", "@a.zbz"},
     "a.zbz",
     "nichts exportiert"},
    {"ImportByItsName",
     {"import", "@a.csv", "--category", "1", "--force", "@a.csv"},
     "a.csv",
     "keine Sammlung geschrieben"},
    {"ImportByAHardLink",
     {"import", "@a.csv", "--category", "1", "--force", "@hart.csv"},
     "hart.csv",
     "keine Sammlung geschrieben"},
};

class OwnInput : public CommandFilesTest, public ::testing::WithParamInterface<TOwnInputCase> {};

// Its own input is no target, by whatever name it is reached.
TEST_P(OwnInput, AnExportOrImportIntoItIsRefused) {
  const TOwnInputCase& c = GetParam();
  const std::string collection = Write("a.zbz", CollectionBytes("ZT", NumberedRecords(2)));
  const std::string csv = Write("a.csv", std::string_view("A,B,C,D,E,F\r\nx,,,,,\r\n"));
  const std::string before = Read("a.zbz");
  // The links need the files written above. They are made for every row, so the list of files at
  // the end is the same for all of them.
  std::filesystem::create_hard_link(collection, PathOf("hart.zbz"));
  std::filesystem::create_symlink(collection, PathOf("weich.zbz"));
  std::filesystem::create_hard_link(csv, PathOf("hart.csv"));
  std::vector<std::string> args;
  // PathOf() needs the folder of the running test, which the static table cannot know, so the
  // marked names are turned into paths only here.
  for (const std::string& arg : c.Args) args.push_back(arg.starts_with('@') ? PathOf(arg.substr(1)) : arg);
  const TRun run = Run(args);
  EXPECT_EQ(run.Status, ExitFailure) << c.Name;
  EXPECT_EQ(run.Err, "zbtool: " + PathOf(c.Target) + ": ist die Eingabe selbst; " + c.Done + "\n") << c.Name;
  EXPECT_EQ(Read("a.zbz"), before);
  EXPECT_EQ(Read("a.csv"), "A,B,C,D,E,F\r\nx,,,,,\r\n");
  EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"a.csv", "a.zbz", "hart.csv", "hart.zbz", "weich.zbz"}));
}

INSTANTIATE_TEST_SUITE_P(Commands, OwnInput, ::testing::ValuesIn(kOwnInputCases), TRowName());

TEST_F(CommandFilesTest, AFailedImportLeavesTheTargetAsItWas) {
  // The old content is the witness for the failures that follow: a bad line and a full disk must
  // both leave it in place, even with --force.
  Write("ziel.zbz", std::string_view("vorher"));
  const std::string csv = Write("b.csv", std::string_view("Artikel,Thema,Autor,Quelle,Stichworte,Bemerkung\r\nx,y\r\n"));
  const TRun run = Run({"import", csv, "--category", "2", PathOf("ziel.zbz"), "--force"});
  EXPECT_EQ(run.Status, ExitFailure);
  EXPECT_EQ(run.Err, "zbtool: " + csv + ": Zeile 2: 2 Felder statt 6 (zu wenige); keine Sammlung geschrieben\n");
  EXPECT_EQ(Read("ziel.zbz"), "vorher");
  EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"b.csv", "ziel.zbz"}));

  const std::string good = Write("c.csv", std::string_view("Artikel,Thema,Autor,Quelle,Stichworte,Bemerkung\r\nx,,,,,\r\n"));
  // The input is good this time; the folder "fehlt" does not exist, so the failure comes from the
  // output side.
  const TRun nowhere = Run({"import", good, "--category", "2", PathOf("fehlt/ziel.zbz")});
  EXPECT_EQ(nowhere.Status, ExitFailure);
  EXPECT_NE(nowhere.Err.find("kann nicht geschrieben werden"), std::string::npos) << nowhere.Err;

  // One record makes a file of 28 + 386 = 414 bytes, so a limit of 100 strikes while it is being
  // written. The setting is static and outlives the command; it has to be cleared right after the
  // run, or later writes in this process would fail too.
  TReplacingFileWriter::SimulateDiskFullAfter(100);
  const TRun full = Run({"import", good, "--category", "2", PathOf("ziel.zbz"), "--force"});
  TReplacingFileWriter::SimulateDiskFullAfter(std::nullopt);
  EXPECT_EQ(full.Status, ExitFailure);
  EXPECT_EQ(full.Err, "zbtool: " + PathOf("ziel.zbz") +
                          ": kann nicht geschrieben werden; eine vorhandene Datei bleibt, wie sie war\n");
  EXPECT_EQ(Read("ziel.zbz"), "vorher");
  EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"b.csv", "c.csv", "ziel.zbz"}));
}

TEST_F(CommandFilesTest, ImportReadsStandardInputAndTakesCategoryCodes) {
  // The "-" stands for standard input, which is the second argument of Run(). The lines end in LF
  // alone here.
  const TRun run = Run({"import", "-", "--category", "il", PathOf("neu.zbi")}, "Artikel,Thema,Autor,Quelle,Stichworte,Bemerkung\nM\xC3\xBCller,,,,,\n");
  EXPECT_EQ(run.Status, ExitSuccess) << run.Err;
  const std::string file = Read("neu.zbi");
  ASSERT_EQ(file.size(), 28u + 386);
  // The 19th byte, at offset 18, is the state flag; zero means that no state follows and the
  // records start at 28.
  EXPECT_EQ(file.substr(0, 19), std::string("Zettlbox_01.30_IL\x1A\0", 19));
  // The two UTF-8 bytes C3 BC become the single byte FC, so the name takes 6 bytes and zeros
  // follow it.
  EXPECT_EQ(file.substr(28, 8), std::string("M\xFCller\0\0", 8));
}

// The files a check is asked about, all in one folder.
class CheckedFiles : public CommandFilesTest {
 protected:
  // The base class goes first, since the files are written into its folder. A fatal failure in
  // here, such as a FIFO that could not be made, keeps the test body from running.
  void SetUp() override {
    CommandFilesTest::SetUp();
    std::vector<uint8_t> cut = CollectionBytes("LT", NumberedRecords(4));
    // Takes off the last record and one more byte: 1572 - 387 = 1185 = 28 + 2 * 386 + 385. Record
    // 3 lacks its last byte, hence "Datensatz 3 von 4".
    cut.resize(cut.size() - 386 - 1);
    Write("gut.zbl", CollectionBytes("LT", NumberedRecords(4)));
    Write("gross.zbl", CollectionBytes("LT", NumberedRecords(600)));
    Write("kurz.zbl", cut);
    Write("fremd.zbl", std::string_view("%PDF-1.4"));
    std::filesystem::create_directories(Dir / "ordner.zbz");
    Fifo = std::make_unique<TFifoGuard>(PathOf("fifo.zbz"));
    ASSERT_TRUE(Fifo->Made);
  }
  // The reverse order of SetUp(): the guard is released before the base class cleans up.
  void TearDown() override {
    Fifo.reset();
    CommandFilesTest::TearDown();
  }

  std::unique_ptr<TFifoGuard> Fifo;
};

struct TCheckCase {
  const char* Name;
  std::string File;  // in the test's folder unless it starts with '/'
  int Status;
  // The start of the output after the path; the row "Cut" leaves out what the message says about
  // the records kept.
  std::string Out;
};

void PrintTo(const TCheckCase& c, std::ostream* out) { *out << c.Name; }

// Only the first two rows succeed: a file with too many records still loads, if only in part.
// /dev/zero never reaches an end, so it has to be refused by its kind and not by what is read from
// it.
const TCheckCase kCheckCases[] = {
    {"Loadable", "gut.zbl", ExitSuccess, ": ladbar, 4 Datensätze\n"},
    {"BeyondTheUpperLimit", "gross.zbl", ExitSuccess,
     ": ladbar, 500 Datensätze\nHinweis: von 600 Datensätzen lädt das Programm nur die ersten 500.\n"},
    {"Cut", "kurz.zbl", ExitFailure, ": nicht ladbar: abgeschnitten bei Datensatz 3 von 4"},
    {"Foreign", "fremd.zbl", ExitFailure, ": nicht ladbar: keine Zettlbox-Sammlungsdatei\n"},
    {"Missing", "fehlt.zbl", ExitFailure, ": nicht ladbar: Datei nicht gefunden\n"},
    {"Folder", "ordner.zbz", ExitFailure, ": nicht ladbar: ist ein Verzeichnis\n"},
    {"Fifo", "fifo.zbz", ExitFailure, ": nicht ladbar: ist keine gewöhnliche Datei\n"},
    {"Device", "/dev/zero", ExitFailure, ": nicht ladbar: ist keine gewöhnliche Datei\n"},
};

class CheckCommand : public CheckedFiles, public ::testing::WithParamInterface<TCheckCase> {};

TEST_P(CheckCommand, TellsByItsStatusWhetherTheProgramLoadsTheFile) {
  const TCheckCase& c = GetParam();
  const std::string path = c.File.starts_with('/') ? c.File : PathOf(c.File);
  const TRun run = Run({"check", path});
  EXPECT_EQ(run.Status, c.Status) << path;
  EXPECT_TRUE(run.Out.starts_with(path + c.Out)) << run.Out;
  // A file that does not load is a result of the check, not an error of the command, so the text
  // goes to standard output and only the status tells of failure.
  EXPECT_EQ(run.Err, "");
  EXPECT_FALSE(Fifo->Rescued());
}

INSTANTIATE_TEST_SUITE_P(Commands, CheckCommand, ::testing::ValuesIn(kCheckCases), TRowName());

TEST_F(CheckedFiles, ImportRefusesAFifoAndNothingWaits) {
  // Opening a FIFO for reading normally waits until someone opens it for writing, so the kind of
  // file has to be known before such an open. Unlike a check, the import reports this on the error
  // output.
  const TRun import = Run({"import", PathOf("fifo.zbz"), "--category", "1", PathOf("neu.zbz")});
  EXPECT_EQ(import.Err, "zbtool: " + PathOf("fifo.zbz") + ": ist keine gewöhnliche Datei\n");
  EXPECT_FALSE(Fifo->Rescued());
}

class TargetName : public CommandFilesTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(TargetName, UpToTheFileSystemsLimit) {
  const size_t length = GetParam();
  const std::string csv = Write("a.csv", std::string_view("Artikel,Thema,Autor,Quelle,Stichworte,Bemerkung\r\nneu,,,,,\r\n"));
  const std::string source = Write("a.zbz", CollectionBytes("ZT", NumberedRecords(2)));
  // The extension takes 4 of the characters, so the whole name has exactly the given length: 255
  // means 251 letters and ".zbz".
  const std::string collection = std::string(length - 4, 'z') + ".zbz";
  const std::string exported = std::string(length - 4, 'e') + ".csv";
  const TRun import = Run({"import", csv, "--category", "1", PathOf(collection)});
  EXPECT_EQ(import.Status, ExitSuccess) << length << import.Err;
  EXPECT_EQ(Read(collection).size(), 28u + 386) << length;
  const TRun exportRun = Run({"export", source, "--format", "csv", "-o", PathOf(exported)});
  EXPECT_EQ(exportRun.Status, ExitSuccess) << length << exportRun.Err;
  EXPECT_TRUE(Read(exported).starts_with("Artikel,Thema,")) << length;
  // With both results removed, the list below shows whether a temporary file under another name
  // was left behind.
  std::filesystem::remove(PathOf(collection));
  std::filesystem::remove(PathOf(exported));
  EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"a.csv", "a.zbz"}));
}

// Common file systems allow 255 bytes for a name. At that length the target itself still fits, but
// a temporary name made by appending even one character to it would not.
INSTANTIATE_TEST_SUITE_P(Commands, TargetName, ::testing::Values(size_t{247}, size_t{248}, size_t{251}, size_t{255}),
                         [](const ::testing::TestParamInfo<size_t>& row) {
                           return "Length" + std::to_string(row.param);
                         });

}  // namespace
