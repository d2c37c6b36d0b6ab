/*
 * Drives TPrinterChannel through opening, writing, ending sheets and jobs, and closing, then
 * compares what arrived at the other end. The destinations are a file named by a scripted user,
 * queues of a private CUPS scheduler, and a scheduler that never answers; one test runs in a child
 * process with an unusable CUPS library. The failure tests check both the failure code and the
 * German reason. Reasons come from the channel in the ANSI code page, so comparisons convert one
 * side.
 */
#include "platform/Printer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "WindowTestSupport.h"
#include "base/Charset.h"
#include "platform/PrinterChoice.h"
#include "testing/Script.h"
#include "support/PrivateCups.h"
#include "support/RowName.h"
#include "support/SilentScheduler.h"

namespace fs = std::filesystem;

namespace {

// A line of printer output with the bytes that a text stream could lose.
// The hint of the reasons that no printer is there to print on.
const std::string kHowToChoose = "Einen Drucker wählen Sie beim Drucken der Datensätze mit „Drucker...“.";

// The NUL is appended as a single char, since a string built from a literal containing it would
// end there.
const std::string Sample = std::string("Seite 1\r\n") + '\0' + "\x1B@" + "\xCD\xCD\xC4" + "\r\n";

// Binary mode keeps the bytes as they are. A file that cannot be opened gives nullopt, which keeps
// it apart from an empty file, whose result is an empty string.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array and not a pointer to a literal, because mkdtemp replaces the X characters
    // in place.
    char pattern[] = "/tmp/zb-prn-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Dir = pattern;
  }
  void TearDown() override { fs::remove_all(Dir); }

  std::string Dir;
};

}  // namespace

TEST_F(PrinterTest, ScriptedFileCollectsTheJobsWithExactlyTheirBytes) {
  TScriptedUser user;
  // Old content shows that the first job empties the file. The second job must then append, as the
  // last comparison expects "2" behind the first job's bytes.
  std::ofstream(Dir + "/prn") << "from an earlier script";
  user.PrintToFile(Dir + "/prn");
  const std::string large(40000, 'x');  // more than the channel sends at once

  TPrinterChannel channel;
  ASSERT_TRUE(channel.Open());
  EXPECT_TRUE(channel.TakesPrinterControl());
  EXPECT_TRUE(channel.Write(Sample));
  EXPECT_TRUE(channel.Write(large));
  // An empty write succeeds and adds nothing to the job.
  EXPECT_TRUE(channel.Write(""));
  EXPECT_TRUE(channel.EndJob());
  EXPECT_EQ(user.PrinterJobs(), 1);
  EXPECT_EQ(ReadFile(Dir + "/prn"), Sample + large) << "the first job empties the file";
  EXPECT_TRUE(channel.EndJob()) << "nothing written: no job";
  EXPECT_EQ(user.PrinterJobs(), 1);
  channel.EndSheet();  // no byte for a raw printer
  EXPECT_TRUE(channel.Write("2"));
  // Close hands over what is still pending, so the "2" becomes job number two without an EndJob.
  EXPECT_TRUE(channel.Close());
  EXPECT_FALSE(channel.IsOpen());
  EXPECT_EQ(user.PrinterJobs(), 2);
  EXPECT_EQ(ReadFile(Dir + "/prn"), Sample + large + "2");
}

namespace {

struct TUnavailableCase {
  const char* Name;
  const char* Below;  // the printer file inside the test's folder; null: none chosen
  TPrinterFailure Failure;
  // A function and not a fixed text, because the path contains the temporary folder's name, known
  // only when the test runs.
  std::string (*Reason)(const std::string& path);
};

void PrintTo(const TUnavailableCase& c, std::ostream* out) { *out << c.Name; }

const TUnavailableCase kUnavailableCases[] = {
    {"NoPrinterChosen", nullptr, TPrinterFailure::NoDefault,
     [](const std::string&) { return "Es ist kein Standarddrucker eingerichtet.\r" + kHowToChoose; }},
    {"FolderMissing", "/fehlt/prn", TPrinterFailure::Refused,
     [](const std::string& path) {
       return "Der Druckdienst hat den Auftrag für \"" + path + "\" nicht angenommen.";
     }},
};

class PrinterUnavailable : public PrinterTest, public ::testing::WithParamInterface<TUnavailableCase> {};

}  // namespace

TEST_P(PrinterUnavailable, ScriptedPrinterFailsBeforeAnythingIsWrittenAndSaysWhy) {
  const TUnavailableCase& c = GetParam();
  TScriptedUser user;
  // A row without a file passes an empty path, which the channel has to report as no printer
  // chosen.
  const std::string path = c.Below ? Dir + c.Below : "";
  user.PrintToFile(path);
  TPrinterChannel channel;
  EXPECT_FALSE(channel.Open()) << path;
  EXPECT_EQ(channel.Failure(), c.Failure) << path;
  EXPECT_EQ(channel.FailureReason(), base::Ansi(c.Reason(path)));
  EXPECT_FALSE(channel.Close());
  EXPECT_EQ(channel.Failure(), c.Failure) << "closing keeps the reason";
  EXPECT_FALSE(channel.Write("x"));
  // Opening must not create the missing folder in order to succeed.
  EXPECT_FALSE(fs::exists(Dir + "/fehlt"));
}

INSTANTIATE_TEST_SUITE_P(Scripted, PrinterUnavailable, ::testing::ValuesIn(kUnavailableCases), TRowName());

// In a child process whose only libcups.so.2 is one without the library's
// functions: the printer is not ready, and the reason says which library.
TEST(PrinterLibrary, AnIncompleteOrMissingSpoolerLibraryIsNamedInGerman) {
  // The test runs its own program again, and this variable tells the two roles apart. The child
  // does the real checks and returns before the code that would start another child.
  if (std::getenv("ZB_CUPS_STUB_CHILD")) {
    // Capturing begins before Open, since the message about the lacking function is written to
    // stderr during the calls below.
    testing::internal::CaptureStderr();
    TPrinterChannel channel;
    EXPECT_FALSE(channel.Open());
    EXPECT_EQ(channel.Failure(), TPrinterFailure::NoLibrary);
    EXPECT_EQ(base::AnsiToUtf8(channel.FailureReason()),
              "Die Druckbibliothek libcups.so.2 ist nicht installiert (Paket libcups2).");
    std::vector<TPrinterEntry> printers;
    std::string reason;
    EXPECT_FALSE(platform::ListPrinters(printers, reason));
    // The list of printers and the channel must give the same reason for the same cause.
    EXPECT_EQ(reason, channel.FailureReason());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("libcups.so.2 lacks "), std::string::npos) << said;
    return;
  }
  // On Linux this link names the running executable, so the child is the same test program.
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  // The dynamic loader reads LD_LIBRARY_PATH when a process starts, which is why a new process is
  // needed. ZB_CUPS_STUB_DIR has to be a string literal, as it is joined to its neighbours at
  // compile time. popen reads only standard output, so 2>&1 brings the child's errors into the
  // report too.
  const std::string command = "ZB_CUPS_STUB_CHILD=1 LD_LIBRARY_PATH='" ZB_CUPS_STUB_DIR "' '" + self +
                              "' --gtest_filter=PrinterLibrary.* 2>&1";
  FILE* child = popen(command.c_str(), "r");
  ASSERT_NE(child, nullptr);
  std::string said;
  char chunk[512];
  while (fgets(chunk, sizeof chunk, child)) said += chunk;
  // pclose waits for the child and returns its status; 0 means that its checks passed.
  EXPECT_EQ(pclose(child), 0) << said;
  // A filter that matches no test can also end with status 0, so the output must show that one
  // test really ran.
  EXPECT_NE(said.find("[  PASSED  ] 1 test"), std::string::npos) << said;
}

TEST_F(PrinterTest, ChannelThatWasNeverOpenedRefusesWork) {
  TPrinterChannel channel;
  EXPECT_FALSE(channel.Write("x"));
  // A refused write on an unopened channel sets its own failure code, and a reason text has to go
  // with it.
  EXPECT_EQ(channel.Failure(), TPrinterFailure::NotOpen);
  EXPECT_FALSE(channel.Close());
  EXPECT_FALSE(channel.FailureReason().empty());
}

// Through a scheduler of the test's own.
class PrinterSpooler : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Cups.Ready()) {
      // Where a scheduler is required, its absence fails the test; elsewhere the test is skipped.
      // Both macros return from SetUp, and the test body then does not run.
      if (TPrivateCups::Required()) FAIL() << "no scheduler in CI: " << Cups.Problem();
      GTEST_SKIP() << "no scheduler for the test: " << Cups.Problem();
    }
  }

  // One job of the given lines; true when it was handed over.
  static bool PrintJob(const std::string& bytes, const TPrinterPages& pages = {}) {
    TPrinterChannel channel;
    if (!channel.Open(pages)) {
      // An ASSERT macro cannot be used in a function that returns a value, so the failure is added
      // and false returned by hand.
      ADD_FAILURE() << base::AnsiToUtf8(channel.FailureReason());
      return false;
    }
    const bool written = channel.Write(bytes);
    // Close stands first so that it runs even after a failed write; the other order would skip it.
    const bool closed = channel.Close() && written;
    EXPECT_TRUE(closed) << base::AnsiToUtf8(channel.FailureReason());
    return closed;
  }

  // Constructed with the fixture and therefore before SetUp, which asks it whether it is ready.
  // Each test gets a scheduler object of its own.
  TPrivateCups Cups;
};

TEST_F(PrinterSpooler, RawQueueReceivesTheBytesUnchangedAndEachJobApart) {
  Cups.UseQueue("zb-raw");
  TPrinterChannel channel;
  ASSERT_TRUE(channel.Open()) << base::AnsiToUtf8(channel.FailureReason());
  EXPECT_TRUE(channel.TakesPrinterControl());
  EXPECT_TRUE(channel.Write(Sample));
  channel.EndSheet();
  EXPECT_TRUE(channel.Write(std::string(40000, 'x')));  // sent in pieces
  ASSERT_TRUE(channel.EndJob()) << base::AnsiToUtf8(channel.FailureReason());
  EXPECT_TRUE(channel.Write("Ende\r\n"));
  ASSERT_TRUE(channel.Close()) << base::AnsiToUtf8(channel.FailureReason());

  const std::vector<std::string> jobs = Cups.Printed("zb-raw", 2);
  ASSERT_EQ(jobs.size(), 2u);
  // The sheet end between the two writes leaves no trace: the job is exactly the sample followed
  // by the 40000 characters.
  EXPECT_EQ(jobs[0], Sample + std::string(40000, 'x'));
  EXPECT_EQ(jobs[1], "Ende\r\n");
}

TEST_F(PrinterSpooler, DriverQueueGetsTheLinesAsPagesOfAPdfDocument) {
  Cups.UseQueue("zb-ps");
  TPrinterPages pages;
  pages.LinesPerSheet = 4;
  pages.Columns = 10;
  TPrinterChannel channel;
  ASSERT_TRUE(channel.Open(pages)) << base::AnsiToUtf8(channel.FailureReason());
  EXPECT_FALSE(channel.TakesPrinterControl());
  // Two lines, the end of a sheet, then six lines: sheets of 2, 4 and 2 lines.
  const std::string rules = {SheetDoubleRule, SheetDoubleRule, SheetSingleRule, SheetSingleRule};
  EXPECT_TRUE(channel.Write(base::Ansi("Grüße äö\r\n") + rules + "\r\n"));
  channel.EndSheet();
  channel.EndSheet();  // a sheet without lines is no sheet
  for (int k = 3; k <= 8; ++k) EXPECT_TRUE(channel.Write("Zeile " + std::to_string(k) + "\r\n"));
  ASSERT_TRUE(channel.Close()) << base::AnsiToUtf8(channel.FailureReason());

  const std::vector<std::string> printed = Cups.Printed("zb-ps", 1);
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_TRUE(printed[0].starts_with("%!PS")) << "the printer gets PostScript";
  EXPECT_NE(printed[0].find("%%Pages: 3"), std::string::npos);

  // What reaches the printer is already PostScript, so page texts and fonts are read from the
  // document that was handed to the scheduler.
  const std::string document = Cups.Document(Cups.PrintedJobs("zb-ps")[0]);
  const std::vector<std::string> sheets = PdfPageTexts(document);
  ASSERT_EQ(sheets.size(), 3u) << "the program handed over a PDF of three pages";
  EXPECT_NE(sheets[0].find("Grüße äö"), std::string::npos) << sheets[0];
  // The four rule characters written after the greeting come out as two double and two single line
  // characters, in that order.
  EXPECT_NE(sheets[0].find("══──"), std::string::npos) << "the rules as rule characters";
  EXPECT_NE(sheets[1].find("Zeile 3"), std::string::npos);
  EXPECT_NE(sheets[1].find("Zeile 6"), std::string::npos);
  EXPECT_EQ(sheets[1].find("Zeile 7"), std::string::npos);
  EXPECT_NE(sheets[2].find("Zeile 8"), std::string::npos);
  const std::vector<std::string> fonts = PdfFonts(document);
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_NE(fonts[0].find("DejaVuSansMono"), std::string::npos) << fonts[0];
  EXPECT_EQ(fonts[0].find("Bold"), std::string::npos) << "regular weight, not " << fonts[0];
}

// Every character of code page 1252 that is not plain ASCII, as itself.
TEST_F(PrinterSpooler, ADriverQueuePrintsEveryCharacterOfCodePage1252AsItself) {
  Cups.UseQueue("zb-ps");
  std::string line;
  std::string expected;
  for (int c = 0xA1; c <= 0xFF; ++c) {
    if (c == 0xAD) continue;  // the soft hyphen shows nothing
    line += static_cast<char>(c);
    base::AppendUtf8(expected, base::AnsiToUnicode(static_cast<unsigned char>(c)));
  }
  // Characters from the range 0x80 to 0x9F, where code page 1252 departs from Latin-1, so their
  // Unicode values differ from their byte values: \x80 is the euro sign, U+20AC.
  const std::string punctuation = "\x80\x82\x84\x85\x86\x89\x8B\x91\x92\x93\x94\x96\x97\x99\x9B";
  std::string expectedPunctuation;
  // The loop variable is unsigned because a plain char may be signed and would turn these bytes
  // into negative numbers.
  for (unsigned char c : punctuation) base::AppendUtf8(expectedPunctuation, base::AnsiToUnicode(c));
  // 0xA1 to 0xFF are 95 characters, 94 without the soft hyphen, so cutting at 47 gives two lines
  // of equal length.
  ASSERT_TRUE(PrintJob(punctuation + "\r\n" + line.substr(0, 47) + "\r\n" + line.substr(47) + "\r\n"));
  ASSERT_EQ(Cups.Printed("zb-ps", 1).size(), 1u);
  const std::vector<std::string> sheets = PdfPageTexts(Cups.Document(Cups.PrintedJobs("zb-ps")[0]));
  ASSERT_EQ(sheets.size(), 1u);
  std::string text;
  // Blanks and line ends come from the layout of the page and are dropped, which joins the three
  // printed lines into one string in the order they were written.
  for (char c : sheets[0])
    if (c != ' ' && c != '\n') text += c;
  std::string all = expectedPunctuation + expected;
  EXPECT_EQ(text, all);
}

TEST_F(PrinterSpooler, TheDefaultIsTheUsersAsCupsDefinesIt) {
  // lpoptions -d zb-ps writes this line; LPDEST, when set, comes first.
  Cups.WriteLpoptions("Default zb-ps\n");
  ASSERT_TRUE(PrintJob("lpoptions\r\n"));
  // The lpoptions line is still in place, so the second job shows which of the two settings wins.
  Cups.UseQueue("zb-raw");
  ASSERT_TRUE(PrintJob("LPDEST\r\n"));
  EXPECT_EQ(Cups.Printed("zb-ps", 1).size(), 1u);
  EXPECT_EQ(Cups.Printed("zb-raw", 1), std::vector<std::string>{"LPDEST\r\n"});
}

namespace {

struct TSpoolerFailureCase {
  const char* Name;
  const char* Server;  // null: the private scheduler
  const char* Queue;
  TPrinterFailure Failure;
  std::string Reason;
  // Rows that leave this out choose no printer in the program, and the default decides.
  const char* Chosen = "";  // in the program, over the default
};

void PrintTo(const TSpoolerFailureCase& c, std::ostream* out) { *out << c.Name; }

// The row with the vanished printer has a default, zb-raw, that other tests print on. Its failure
// shows that a chosen printer is not quietly replaced by the default.
const TSpoolerFailureCase kSpoolerFailureCases[] = {
    {"NoScheduler", "/nirgends/cups.sock", "zb-raw", TPrinterFailure::NoScheduler,
     "Der Druckdienst (CUPS) läuft nicht."},
    {"AChosenPrinterThatIsGone", nullptr, "zb-raw", TPrinterFailure::UnknownPrinter,
     "Den Drucker \"zb-weg\" kennt der Druckdienst nicht.\r" + kHowToChoose, "zb-weg"},
    {"NoDefaultPrinter", nullptr, nullptr, TPrinterFailure::NoDefault,
     "Es ist kein Standarddrucker eingerichtet.\r" + kHowToChoose},
    {"UnknownPrinter", nullptr, "zb-fehlt", TPrinterFailure::UnknownPrinter,
     "Den Drucker \"zb-fehlt\" kennt der Druckdienst nicht.\r" + kHowToChoose},
    {"RejectingQueue", nullptr, "zb-closed", TPrinterFailure::NotAccepting,
     "Der Drucker \"zb-closed\" nimmt keine Aufträge an."},
};

class PrinterSpoolerFailure : public PrinterSpooler, public ::testing::WithParamInterface<TSpoolerFailureCase> {};

}  // namespace

TEST_P(PrinterSpoolerFailure, EveryFailureHasItsReasonInGerman) {
  const TSpoolerFailureCase& c = GetParam();
  TScopedEnvironment environment;
  if (c.Server) environment.Set("CUPS_SERVER", c.Server);
  Cups.UseQueue(c.Queue);
  ASSERT_TRUE(platform::ChoosePrinter(c.Chosen));
  TPrinterChannel channel;
  EXPECT_FALSE(channel.Open()) << c.Name;
  EXPECT_EQ(channel.Failure(), c.Failure) << c.Name;
  EXPECT_EQ(base::AnsiToUtf8(channel.FailureReason()), c.Reason) << c.Name;
  EXPECT_FALSE(channel.IsOpen());
  // The queue that rejects jobs must not have received one.
  EXPECT_TRUE(Cups.Printed("zb-closed", 0).empty());
}

INSTANTIATE_TEST_SUITE_P(Spooler, PrinterSpoolerFailure, ::testing::ValuesIn(kSpoolerFailureCases), TRowName());

// The printer's scheduler is one that never answers.
class PrinterWait : public PrinterTest {
 protected:
  void SetUp() override {
    // The base comes first because it makes the folder in which the scheduler's socket is placed.
    PrinterTest::SetUp();
    Silent = std::make_unique<TSilentScheduler>(Dir + "/silent.sock");
    ASSERT_TRUE(Silent->Listening);
    Environment.Set("CUPS_SERVER", (Dir + "/silent.sock").c_str());
    Environment.Set("LPDEST", "zb-raw");
  }
  void TearDown() override {
    // The scheduler goes before the folder that holds its socket is removed.
    Silent.reset();
    PrinterTest::TearDown();
  }

  std::unique_ptr<TSilentScheduler> Silent;
  TScopedEnvironment Environment;
};

TEST_F(PrinterWait, ASchedulerThatDoesNotAnswerIsGivenUpWhileTheWindowsRepaint) {
  TTestWindow window;
  EXPECT_TRUE(window.Create());
  platform::ProcessPendingMessages();
  const int paints = window.Paints;
  // No messages are processed between this call and Open, so the one repaint counted at the end
  // must have happened while Open was waiting.
  window.Invalidate();

  const auto start = std::chrono::steady_clock::now();
  TPrinterChannel channel;
  EXPECT_FALSE(channel.Open());
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(channel.Failure(), TPrinterFailure::NoAnswer);
  EXPECT_EQ(base::AnsiToUtf8(channel.FailureReason()), "Der Druckdienst hat nicht geantwortet.");
  // The two bounds enclose a time limit of about five seconds: a channel that gives up at once
  // fails the lower one, and one that hangs on fails the upper.
  EXPECT_GE(waited, std::chrono::milliseconds(4900));
  EXPECT_LT(waited, std::chrono::seconds(8));
  EXPECT_EQ(window.Paints, paints + 1) << "the window repainted during the wait";
}

TEST_F(PrinterWait, TheListOfPrintersWaitsNoLongerThanAJob) {
  const auto start = std::chrono::steady_clock::now();
  std::vector<TPrinterEntry> printers;
  std::string reason;
  EXPECT_FALSE(platform::ListPrinters(printers, reason));
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(base::AnsiToUtf8(reason), "Der Druckdienst hat nicht geantwortet.");
  // The same bounds as for opening a channel, so the list may neither give up earlier nor wait
  // longer.
  EXPECT_GE(waited, std::chrono::milliseconds(4900));
  EXPECT_LT(waited, std::chrono::seconds(8));
}

TEST_F(PrinterWait, TheAbortKeyEndsAWaitForTheScheduler) {
  TScriptedUser user;
  // The abort key is reported from the third query on, so the channel has to keep asking while it
  // waits.
  user.AbortFromCall(3);

  const auto start = std::chrono::steady_clock::now();
  TPrinterChannel channel;
  EXPECT_FALSE(channel.Open());
  // Far less than the limit of about five seconds, so it was the key and not the time limit that
  // ended the wait.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(channel.Failure(), TPrinterFailure::Aborted);
  EXPECT_EQ(base::AnsiToUtf8(channel.FailureReason()), "Das Warten auf den Druckdienst wurde abgebrochen.");
  // Exactly three queries: after the one that reported the key, the channel does not ask again.
  EXPECT_EQ(user.AbortCalls(), 3);
}
