// What a run does when the channel will not open, a write fails, the user
// aborts or cancels a pause.
#include <sys/resource.h>

#include <csignal>

#include "PrintFixture.h"
#include "platform/MessageBox.h"
#include "support/RowName.h"

namespace {

// Puts print runs in trouble (no printer, an unwritable or full file, a failing write, the abort
// key, cancelled dialogs) and checks the message shown and the bytes left behind. A test shapes
// its settings, scripts the expected message box on User where one is due, and only then starts
// the run, since the run itself opens the box. RunWith measures the job before running it and
// supplies a save dialog if the test brings none. Output goes to a memory channel, whose log
// counts writes and closes, or to files in the test's own folder.
const char* const kCaption = "..Datensätze drucken..";

class PrintFailure : public PrintTest {
 protected:
  // Runs the job with the given output, filling in a save dialog that
  // chooses path when the output has none.
  void RunWith(const TPrintSettings& s, TPrintOutput output, const std::string& path = {}) {
    const std::optional<TPrintJob> job = print::PreparePrintJob(s, Records, DefaultNames());
    // A failed ASSERT leaves only RunWith, so the calling test still goes on to its own checks.
    ASSERT_TRUE(job);
    if (!output.ChooseExportFile)
      output.ChooseExportFile = [path](std::string& chosen) {
        chosen = path;
        return true;
      };
    static_cast<void>(print::RunPrintJob(s, *job, Records, DefaultNames(), output));  // the messages tell
  }

  // Prints one column for records 1 to 3. With 64 lines per page no page change occurs unless a
  // test lowers that number.
  static TPrintSettings SmallList(TPrintTarget target) {
    TPrintSettings s = PlainSettings(TPrintFormat::List, target);
    s.Fields[0] = 1;
    s.LinesPerPage = 64;
    s.RangeEnd = 3;
    return s;
  }
};

TEST_F(PrintFailure, AnUnavailablePrinterIsNotReadyAndGetsNothing) {
  User.PrintToFile("");
  User.Expect(TMessageBoxExpectation{"Drucker ist nicht bereit!\rEs ist kein Standarddrucker eingerichtet.\r"
                                     "Einen Drucker wählen Sie beim Drucken der Datensätze mit „Drucker...“.",
                                     kCaption, MB_OK | MB_ICONEXCLAMATION, IDOK});
  RunWith(SmallList(TPrintTarget::Printer), TPrintOutput{nullptr, "\x1B", {}, {}});
  EXPECT_EQ(User.AbortCalls(), 0);  // not a single output step
}

struct TUnwritableCase {
  const char* Name;
  const char* Path;  // behind the test's folder
};

void PrintTo(const TUnwritableCase& c, std::ostream* out) { *out << c.Name; }

class PrintFailureExportFile : public PrintFailure, public ::testing::WithParamInterface<TUnwritableCase> {};

// The locked file is made for every row, so the last check holds for all of them: no failed run
// may alter it. The check before it shows that a run does not create a missing folder.
TEST_P(PrintFailureExportFile, AnExportFileThatCannotBeCreatedIsReported) {
  const std::string readOnly = Dir + "/locked.asc";
  std::ofstream(readOnly) << "old";
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
  const std::string path = Dir + GetParam().Path;
  // Root may write despite the mode bits, so access() tells whether the file is really locked for
  // this user. The skip comes before the message is scripted, as no box would appear.
  if (path == readOnly && ::access(readOnly.c_str(), W_OK) == 0) GTEST_SKIP() << "root writes anyway";
  User.Expect("Angegebene Datei kann nicht\rgeschrieben werden!");
  RunWith(SmallList(TPrintTarget::AsciiFile), {}, path);
  EXPECT_FALSE(std::filesystem::exists(Dir + "/missing"));
  EXPECT_EQ(ReadFileBytes(readOnly), "old");
}

INSTANTIATE_TEST_SUITE_P(PrintFailure, PrintFailureExportFile,
                         ::testing::Values(TUnwritableCase{"InAMissingFolder", "/missing/out.asc"},
                                           TUnwritableCase{"AFolder", ""}, TUnwritableCase{"ReadOnly", "/locked.asc"}),
                         TRowName());

// The dialog receives the pattern as its starting path and answers false. Opened staying false
// shows that the channel is opened only after a file has been chosen.
TEST_F(PrintFailure, CancelInTheSaveDialogEndsSilentlyBeforeAnythingOpens) {
  TMemoryChannel::TLog log;
  std::string offered;
  TPrintOutput output{nullptr, {}, [&](std::string& path) {
                        offered = path;
                        return false;
                      },
                      MemoryChannel(log)};
  RunWith(SmallList(TPrintTarget::AnsiFile), output);
  EXPECT_EQ(offered, "*.ans");
  EXPECT_FALSE(log.Opened);
}

struct TWriteErrorCase {
  const char* Name;
  TPrintTarget Target;
  const char* Text;
};

void PrintTo(const TWriteErrorCase& c, std::ostream* out) { *out << c.Name; }

class PrintFailureWriteError : public PrintFailure, public ::testing::WithParamInterface<TWriteErrorCase> {};

// The channel refuses write 5. Write 1 is the top margin, 2 to 4 are the first record's margin,
// text and line end, and 5 is the second record's margin, so the log holds one blank line and one
// record. Writes staying at 5 shows that nothing is sent after the failure, yet the channel is
// still closed once.
TEST_P(PrintFailureWriteError, AWriteErrorIsReportedAtTheCheckAfterTheFailingStep) {
  const TWriteErrorCase& c = GetParam();
  TMemoryChannel::TLog log;
  User.Expect(TMessageBoxExpectation{c.Text, "Ein-/Ausgabe-Fehler", MB_OK | MB_ICONEXCLAMATION, IDOK});
  // Writes: top margin, then per record the margin, text and line end.
  TPrintSettings s = SmallList(c.Target);
  s.TopMargin = 1;
  RunWith(s, TPrintOutput{nullptr, {}, {}, MemoryChannel(log, 5)}, Dir + "/out");
  EXPECT_EQ(log.Bytes, "\r\nStadtrat beschlie\xE1t Haushalt\r\n");
  EXPECT_EQ(log.Writes, 5);
  EXPECT_EQ(log.Closes, 1);
}

INSTANTIATE_TEST_SUITE_P(
    PrintFailure, PrintFailureWriteError,
    ::testing::Values(TWriteErrorCase{"Printer", TPrintTarget::Printer, "Fehler bei der Ausgabe auf den Drucker!"},
                      TWriteErrorCase{"AsciiFile", TPrintTarget::AsciiFile, "Fehler beim Schreiben der Datei!"}),
    TRowName());

// A file-size limit makes the file system refuse bytes, as a full disk does.
class FileSizeLimit {
 public:
  // Passing the limit raises SIGXFSZ, which ends the process by default; once ignored, the write
  // fails with an error instead. Only the soft limit drops, because an unprivileged process can
  // raise that one again but not a lowered hard limit.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &Saved);
    OldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = Saved;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit goes up before the signal gets its old effect back, so no write in between can end
  // the process.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &Saved);
    std::signal(SIGXFSZ, OldHandler);
  }

 private:
  rlimit Saved{};
  void (*OldHandler)(int);
};

// Far more than the channel buffers at once.
TTableSource ManyRecords() {
  TTableSource many;
  for (int k = 0; k < 500; ++k) many.Rows.push_back({std::string(80, 'a'), std::string(80, 'b'), "", "", "", ""});
  return many;
}

struct TFullFileCase {
  const char* Name;
  TTableSource (*Records)();
};

void PrintTo(const TFullFileCase& c, std::ostream* out) { *out << c.Name; }

class PrintFailureFullFile : public PrintFailure, public ::testing::WithParamInterface<TFullFileCase> {};

// Both tables exceed the limit of 100 bytes. The first three clippings alone make 41 + 33 + 31 =
// 105 bytes, counting two texts with CR LF and a blank line each; ManyRecords has 500 * 160 =
// 80,000 bytes of text. Whether the error comes while closing or in the middle, the message is the
// same and the old content survives.
TEST_P(PrintFailureFullFile, AFileThatCannotTakeItsBytesKeepsTheOldFile) {
  const TFullFileCase& c = GetParam();
  const std::string path = Dir + "/old.asc";
  std::ofstream(path) << "old";
  Records = c.Records();
  TPrintSettings s = PlainSettings(TPrintFormat::Form, TPrintTarget::AsciiFile);
  s.Fields[0] = s.Fields[1] = 1;
  s.LinesPerPage = 64;
  User.Expect("Fehler beim Schreiben der Datei!");
  {
    // The limit holds for the whole process, so this block ends before the checks read and report.
    FileSizeLimit limit(100);
    RunWith(s, {}, path);
  }
  EXPECT_EQ(ReadFileBytes(path), "old") << c.Name;
  // One entry means old.asc stands alone, with no partial file left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir), {}), 1) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(PrintFailure, PrintFailureFullFile,
                         ::testing::Values(TFullFileCase{"FailsWhenClosing", Clippings},
                                           TFullFileCase{"FailsInTheMiddle", ManyRecords}),
                         TRowName());

class PrintFailureAbort : public PrintFailure, public ::testing::WithParamInterface<TPrintTarget> {};

// The abort is scripted from the third poll on. The run polls once after each output step and the
// first record takes three steps, so its line is complete and records 2 and 3 are missing. Unlike
// after a write error, the bytes stay in the file.
TEST_P(PrintFailureAbort, TheAbortKeyStopsAtTheNextCheckAndKeepsWhatWasWritten) {
  const TPrintTarget target = GetParam();
  const int before = User.AbortCalls();
  User.AbortFromCall(before + 3);
  User.Expect(
      TMessageBoxExpectation{"Manueller Abbruch des Ausgabevorgangs!", kCaption, MB_OK | MB_ICONINFORMATION, IDOK});
  const std::string path = Dir + "/abort";
  User.PrintToFile(path);
  RunWith(SmallList(target), {}, path);
  EXPECT_EQ(ReadFileBytes(path), "Stadtrat beschlie\xE1t Haushalt\r\n");  // margin, text, line end
  EXPECT_EQ(User.AbortCalls() - before, 3);
}

INSTANTIATE_TEST_SUITE_P(PrintFailure, PrintFailureAbort,
                         ::testing::Values(TPrintTarget::Printer, TPrintTarget::AsciiFile),
                         [](const ::testing::TestParamInfo<TPrintTarget>& row) {
                           return row.param == TPrintTarget::Printer ? "Printer" : "AsciiFile";
                         });

// Two lines fill a page, so records 1 and 2 are printed and the bottom margin adds one more line
// end before the box asks for a sheet. Cancel drops record 3, and the channel is still closed
// once.
TEST_F(PrintFailure, CancelInAPagePauseEndsTheRunAtTheEndOfThePage) {
  TMemoryChannel::TLog log;
  TPrintSettings s = SmallList(TPrintTarget::Printer);
  s.LinesPerPage = 2;
  s.BottomMargin = 1;
  s.SingleSheet = 1;
  User.Expect(TMessageBoxExpectation{"Bitte neues Blatt einlegen und OK drücken!", kCaption,
                                     MB_OKCANCEL | MB_ICONEXCLAMATION, IDCANCEL});
  RunWith(s, TPrintOutput{nullptr, {}, {}, MemoryChannel(log)});
  EXPECT_EQ(log.Bytes, "Stadtrat beschlie\xE1t Haushalt\r\nNeue Br\x81" "cke er\x94" "ffnet\r\n\r\n");
  EXPECT_EQ(log.Closes, 1);
}

struct TCopyCase {
  const char* Name;
  TPrintFormat Format;
  bool SingleSheet;
  // Zero is free for this because IDOK and IDCANCEL are both nonzero.
  int Answer;  // 0: no pause expected
  std::string Output;
};

void PrintTo(const TCopyCase& c, std::ostream* out) { *out << c.Name; }

// Each row expects records 1 and 2 in two copies, or in one when the pause is cancelled. Labels
// have a blank line after each record, and mail-merge repeats its header line in each copy.
std::vector<TCopyCase> CopyCases() {
  const std::string first = "Stadtrat beschlie\xE1t Haushalt\r\n";
  // The literal is split because a hex escape takes in all hex digits that follow: without the
  // break, the c of "cke" and the f of "ffnet" would become part of the escape.
  const std::string second = "Neue Br\x81" "cke er\x94" "ffnet\r\n";
  const std::string copy = first + second;
  const std::string labels = first + "\r\n" + second + "\r\n";
  return {
      {"ListGoingOn", TPrintFormat::List, false, IDOK, copy + copy},
      {"ListCancelled", TPrintFormat::List, false, IDCANCEL, copy},
      {"LabelsOnSingleSheets", TPrintFormat::Labels, true, IDOK, labels + labels},
      {"LabelsWithoutPause", TPrintFormat::Labels, false, 0, labels + labels},
      {"MailMergeWithoutPause", TPrintFormat::MailMerge, false, 0, "Feld1\r\n" + copy + "Feld1\r\n" + copy},
  };
}

class PrintFailureCopyPause : public PrintFailure, public ::testing::WithParamInterface<TCopyCase> {};

// In these rows a list pauses between copies even without SingleSheet, while labels pause only
// with it. Two copies give one pause, after the first.
TEST_P(PrintFailureCopyPause, CopyPauseOnThePrinterComesBetweenCopiesOfListAndForm) {
  const TCopyCase& c = GetParam();
  TPrintSettings s = PlainSettings(c.Format, TPrintTarget::Printer);
  s.Fields[0] = 1;
  s.LinesPerPage = 64;
  s.RangeEnd = 2;
  s.Copies = 2;
  s.SingleSheet = c.SingleSheet;
  if (c.Answer)
    User.Expect(TMessageBoxExpectation{"Kopie 1 von 2 gedruckt...\rBitte neues Blatt einlegen!\rDrucker: prn", kCaption,
                                       MB_OKCANCEL | MB_ICONEXCLAMATION, c.Answer});
  const std::string path = Dir + "/prn";
  User.PrintToFile(path);
  RunWith(s, {});
  EXPECT_EQ(ReadFileBytes(path), c.Output) << static_cast<int>(c.Format) << " " << c.Answer;
}

INSTANTIATE_TEST_SUITE_P(PrintFailure, PrintFailureCopyPause, ::testing::ValuesIn(CopyCases()), TRowName());

TEST_F(PrintFailure, CopiesToAFileNeverPause) {
  TPrintSettings s = SmallList(TPrintTarget::AsciiFile);
  s.Copies = 3;
  s.SingleSheet = 1;
  s.RangeEnd = 1;
  const std::string path = Dir + "/copies.asc";
  RunWith(s, {}, path);
  const std::string copy = "Stadtrat beschlie\xE1t Haushalt\r\n";
  EXPECT_EQ(ReadFileBytes(path), copy + copy + copy);
}

}  // namespace
