// Print runs on the queues of a scheduler of the test's own: the raw queue
// gets the bytes of the expected files, the PostScript queue the same pages
// as sheets, and every sheet the user must feed follows a finished job.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "PrintFixture.h"
#include "platform/MessageBox.h"
#include "print/PrintCommand.h"
#include "print/PrintConfirmation.h"
#include "print/PrinterChoiceDialog.h"
#include "print/PrinterOutput.h"
#include "support/PrivateCups.h"
#include "support/RowName.h"

namespace {

const char* const kCaption = "..Datensätze drucken..";
const std::string kInit("\x1B" "x1", 3);

class PrintQueue : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    if (!Cups.Ready()) {
      if (TPrivateCups::Required()) FAIL() << "no scheduler in CI: " << Cups.Problem();
      GTEST_SKIP() << "no scheduler for the test: " << Cups.Problem();
    }
  }

  void RunOnQueue(const char* queue, const TPrintSettings& s) {
    Cups.UseQueue(queue);
    const std::optional<TPrintJob> job = print::PreparePrintJob(s, Records, DefaultNames());
    ASSERT_TRUE(job.has_value());
    TPrintOutput output;
    output.PrinterInit = kInit;
    static_cast<void>(print::RunPrintJob(s, *job, Records, DefaultNames(), output));  // the queue and the messages tell
  }

  // The list of the expected file list_title_pages.txt, three pages of eight
  // lines, with a pause before each new sheet when single is on.
  static TPrintSettings TitledList(bool single) {
    TPrintSettings s = PlainSettings(TPrintFormat::List, TPrintTarget::Printer);
    store::SetSlotText(s.Title, TPrintSettings::TitleSize, "Sammlung: #D! Artikel (#D!)");
    s.Fields[0] = s.Fields[1] = 1;
    s.FieldNames = s.PageNumbers = 1;
    s.SingleSheet = single;
    s.LeftMargin = 2;
    s.TopMargin = s.BottomMargin = 1;
    s.LinesPerPage = 6;
    s.RangeEnd = 5;
    return s;
  }

  // The pause box; while it is up, the sheets printed so far must have
  // reached the printer.
  void ExpectPause(const std::string& text, const char* queue, size_t printedBefore) {
    User.Expect(TMessageBoxExpectation{text + "\rDrucker: " + queue, kCaption, MB_OKCANCEL | MB_ICONEXCLAMATION, IDOK});
    User.WhileShown([this, queue, printedBefore] {
      EXPECT_EQ(Cups.Printed(queue, printedBefore).size(), printedBefore) << "before pause " << printedBefore;
    });
  }

  TPrivateCups Cups;
};

// The lines of an expected file (UTF-8), cut into pages of the given length.
std::vector<std::vector<std::string>> ExpectedPages(const std::string& name, size_t linesPerPage) {
  std::istringstream text(ReadFileBytes(std::string(ZB_TEST_DATA_DIR) + "/" + name));
  std::vector<std::vector<std::string>> pages;
  size_t count = 0;
  for (std::string line; std::getline(text, line); ++count) {
    if (count % linesPerPage == 0) pages.emplace_back();
    pages.back().push_back(line);
  }
  return pages;
}

// The lines of a page's text that hold more than blanks, their words apart
// by one blank (a PDF keeps no blanks, its reader guesses them).
std::vector<std::string> InkedLines(const std::vector<std::string>& lines) {
  std::vector<std::string> inked;
  for (const std::string& line : lines) {
    std::istringstream words(line);
    std::string joined;
    for (std::string word; words >> word;) joined += (joined.empty() ? "" : " ") + word;
    if (!joined.empty()) inked.push_back(joined);
  }
  return inked;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(PrintQueue, TheRawQueueGetsTheBytesWithEverySheetAJobBeforeItsPause) {
  const std::string pause = "Bitte neues Blatt einlegen und OK drücken!";
  ExpectPause(pause, "zb-raw", 1);
  ExpectPause(pause, "zb-raw", 2);
  RunOnQueue("zb-raw", TitledList(true));

  const std::vector<std::string> jobs = Cups.Printed("zb-raw", 3);
  ASSERT_EQ(jobs.size(), 3u);
  EXPECT_TRUE(jobs[0].starts_with(kInit + "\r\n")) << "the init bytes open the first job";
  EXPECT_FALSE(jobs[1].starts_with(kInit));
  EXPECT_EQ(jobs[0] + jobs[1] + jobs[2], kInit + "\r\n" + ExpectedOutput("list_title_pages.txt", TPrintTarget::Printer));
}

TEST_F(PrintQueue, ThePostScriptQueueGetsOneSheetForEveryPageAndNoInitString) {
  RunOnQueue("zb-ps", TitledList(false));

  const std::vector<std::string> printed = Cups.Printed("zb-ps", 1);
  ASSERT_EQ(printed.size(), 1u) << "without pauses one run is one job";
  EXPECT_TRUE(printed[0].starts_with("%!PS"));
  EXPECT_NE(printed[0].find("%%Pages: 3"), std::string::npos);

  const std::string document = Cups.Document(Cups.PrintedJobs("zb-ps")[0]);
  const std::vector<std::string> sheets = PdfPageTexts(document);
  const auto pages = ExpectedPages("list_title_pages.txt", 8);
  ASSERT_EQ(sheets.size(), pages.size());
  for (size_t k = 0; k < pages.size(); ++k)
    EXPECT_EQ(InkedLines(SplitLines(sheets[k])), InkedLines(pages[k])) << "sheet " << k + 1;
  EXPECT_EQ(sheets[0].find("x1"), std::string::npos) << "the init string is printer control, not text";

  // The eight lines of a page fill the printable height (10 mm margins) at
  // one pitch; the widest line fits the printable width.
  const TPdfLayout layout = PdfWords(document);
  constexpr double margin = 10 / 25.4 * 72;
  const double pitch = (layout.PageHeight - 2 * margin) / 8;
  auto top = [&](int page, const std::string& word) {
    for (const TPdfWord& w : layout.Words)
      if (w.Page == page && w.Text == word) return w.Top;
    ADD_FAILURE() << word << " not on sheet " << page;
    return 0.0;
  };
  // "Seite 2" is line 2 of sheet 2, "Wirtschaft" line 7; "Sammlung:" line 2 of sheet 1.
  EXPECT_NEAR(top(2, "Wirtschaft") - top(2, "Seite"), 5 * pitch, 1);
  EXPECT_NEAR(top(1, "Sammlung:") - margin, pitch, pitch / 2);
  for (const TPdfWord& w : layout.Words) EXPECT_LT(w.Right, layout.PageWidth - margin + 1) << w.Text;
}

TEST_F(PrintQueue, EachCopyBehindACopyPauseIsAJobOfItsOwn) {
  TPrintSettings s = PlainSettings(TPrintFormat::Form, TPrintTarget::Printer);
  s.Fields[0] = s.Fields[2] = 1;
  s.LinesPerPage = 20;
  s.RangeEnd = 2;
  s.Copies = 2;
  ExpectPause("Kopie 1 von 2 gedruckt...\rBitte neues Blatt einlegen!", "zb-ps", 1);
  RunOnQueue("zb-ps", s);

  ASSERT_EQ(Cups.Printed("zb-ps", 2).size(), 2u);
  const std::vector<int> jobs = Cups.PrintedJobs("zb-ps");
  for (int job : jobs) {
    const std::vector<std::string> sheets = PdfPageTexts(Cups.Document(job));
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_NE(sheets[0].find("Neue Brücke eröffnet"), std::string::npos) << sheets[0];
  }
}

struct TNotReadyCase {
  const char* Name;
  const char* Server;  // null: the private scheduler
  const char* Queue;
  const char* Reason;
};

void PrintTo(const TNotReadyCase& c, std::ostream* out) { *out << c.Name; }

const TNotReadyCase kNotReadyCases[] = {
    {"NoScheduler", "/nirgends/cups.sock", "zb-raw", "Der Druckdienst (CUPS) läuft nicht."},
    {"NoDefaultPrinter", nullptr, nullptr,
     "Es ist kein Standarddrucker eingerichtet.\rEinen Drucker wählen Sie beim Drucken der Datensätze mit "
     "„Drucker...“."},
    {"RejectingQueue", nullptr, "zb-closed", "Der Drucker \"zb-closed\" nimmt keine Aufträge an."},
};

class PrintQueueNotReady : public PrintQueue, public ::testing::WithParamInterface<TNotReadyCase> {};

TEST_P(PrintQueueNotReady, APrinterThatIsNotReadySaysWhyUnderTheMessage) {
  const TNotReadyCase& c = GetParam();
  {
    TScopedEnvironment environment;
    if (c.Server) environment.Set("CUPS_SERVER", c.Server);
    User.Expect(TMessageBoxExpectation{std::string("Drucker ist nicht bereit!\r") + c.Reason, kCaption,
                                       MB_OK | MB_ICONEXCLAMATION, IDOK});
    RunOnQueue(c.Queue, TitledList(false));
  }
  EXPECT_TRUE(Cups.Printed("zb-closed", 0).empty());
}

INSTANTIATE_TEST_SUITE_P(PrintQueue, PrintQueueNotReady, ::testing::ValuesIn(kNotReadyCases), TRowName());

// The A4 paper of the user's options, as `lpoptions -p zb-ps -o media=A4` writes them.
void UseA4(TPrivateCups& cups) { cups.WriteLpoptions("Dest zb-ps media=iso_a4_210x297mm\n"); }

// Fields 1, 3 and 4 of the first records on the printer, a line of margin
// above and below.
TPrintSettings ArticleAuthorSource(TPrintFormat format, uint8_t left, uint16_t lines, uint16_t last) {
  TPrintSettings s = PlainSettings(format, TPrintTarget::Printer);
  s.Fields[0] = s.Fields[2] = s.Fields[3] = 1;
  s.LeftMargin = left;
  s.TopMargin = s.BottomMargin = 1;
  s.LinesPerPage = lines;
  s.RangeEnd = last;
  return s;
}

// The type size of a word of a fixed-pitch font, from its width (DejaVu Sans
// Mono advances 1233/2048 of an em).
double PointSizeOf(const TPdfWord& word) {
  size_t characters = 0;
  for (size_t i = 0; i < word.Text.size(); ++i) characters += (word.Text[i] & 0xC0) != 0x80;
  return (word.Right - word.Left) / static_cast<double>(characters) / (1233.0 / 2048);
}

TEST_F(PrintQueue, AStoppedSchedulerDuringALaterJobIsGivenUpWithinFiveSeconds) {
  std::chrono::steady_clock::time_point frozen;
  std::chrono::steady_clock::duration waited{};
  User.Expect(TMessageBoxExpectation{"Bitte neues Blatt einlegen und OK drücken!\rDrucker: zb-ps", kCaption,
                                     MB_OKCANCEL | MB_ICONEXCLAMATION, IDOK})
      .WhileShown([&] {
        Cups.Freeze();
        frozen = std::chrono::steady_clock::now();
      });
  User.Expect(TMessageBoxExpectation{"Fehler bei der Ausgabe auf den Drucker!\rDer Druckdienst hat nicht geantwortet.",
                                     "Ein-/Ausgabe-Fehler", MB_OK | MB_ICONEXCLAMATION, IDOK})
      .WhileShown([&] { waited = std::chrono::steady_clock::now() - frozen; });
  testing::internal::CaptureStderr();
  RunOnQueue("zb-ps", TitledList(true));
  const std::string said = testing::internal::GetCapturedStderr();
  Cups.Resume();

  EXPECT_GE(waited, std::chrono::milliseconds(4900));
  EXPECT_LT(waited, std::chrono::milliseconds(6500)) << "one wait of 5 s, no hidden one behind it";
  EXPECT_NE(said.find("no answer to Create-Job on zb-ps within 5 s"), std::string::npos) << said;
  EXPECT_EQ(Cups.Printed("zb-ps", 1).size(), 1u) << "the sheet before the pause is printed";
}

class PrintQueueAbort : public PrintQueue, public ::testing::WithParamInterface<const char*> {};

TEST_P(PrintQueueAbort, AnAbortBeforeAnyTextCancelsTheJobSoNoBlankSheetComesOut) {
  const std::string queue = GetParam();
  User.AbortFromCall(1);  // at the check after the first blank line
  User.Expect(
      TMessageBoxExpectation{"Manueller Abbruch des Ausgabevorgangs!", kCaption, MB_OK | MB_ICONINFORMATION, IDOK});
  RunOnQueue(queue.c_str(), TitledList(false));
  User.SetAbort({});
  // A job that follows is the first, and only, to reach the printer.
  TPrintSettings s = PlainSettings(TPrintFormat::MailMerge, TPrintTarget::Printer);
  s.Fields[2] = 1;
  s.RangeEnd = 1;
  RunOnQueue(queue.c_str(), s);
  ASSERT_EQ(Cups.Printed(queue, 1).size(), 1u) << queue;
  EXPECT_EQ(Cups.Printed(queue, 2, std::chrono::seconds(2)).size(), 1u) << queue << ": no job of the abort";
  if (queue == "zb-raw") {
    const std::vector<std::string> raw = Cups.Printed("zb-raw", 1);
    ASSERT_FALSE(raw.empty());
    EXPECT_EQ(raw[0], kInit + "\r\nFeld3\r\nKeller\r\n");
  }
}

INSTANTIATE_TEST_SUITE_P(PrintQueue, PrintQueueAbort, ::testing::Values("zb-ps", "zb-raw"),
                         [](const ::testing::TestParamInfo<const char*>& row) { return TestNameOf(row.param); });

TEST_F(PrintQueue, AWideListPrintsLandscapeInTheLargestTypeTheSheetAllows) {
  UseA4(Cups);
  // Fields 1, 3 and 4 of 80, 40 and 60 characters: 5 + 184 columns, 66 lines.
  Records.Rows[0][0] = std::string(80, 'a');
  Records.Rows[0][2] = std::string(40, 'b');
  Records.Rows[0][3] = std::string(60, 'c');
  const TPrintSettings s = ArticleAuthorSource(TPrintFormat::List, 5, 64, 3);
  const std::optional<TPrintJob> job = print::PreparePrintJob(s, Records, DefaultNames());
  ASSERT_TRUE(job);
  ASSERT_EQ(job->LineWidth, 184);
  Cups.UseQueue("zb-ps");
  TPrinterOutput printer;
  printer.PlanPages(print::PagesOf(s, *job, Records, "Zettlbox: Liste"));
  ASSERT_TRUE(printer.Find()) << base::AnsiToUtf8(printer.FailureReason());
  EXPECT_EQ(printer.Sheets().Paper, "A4");
  EXPECT_TRUE(printer.Sheets().Landscape);
  TPrintOutput output;
  output.Printer = &printer;
  EXPECT_TRUE(print::RunPrintJob(s, *job, Records, DefaultNames(), output));

  ASSERT_EQ(Cups.Printed("zb-ps", 1).size(), 1u);
  const TPdfLayout layout = PdfWords(Cups.Document(Cups.PrintedJobs("zb-ps")[0]));
  EXPECT_NEAR(layout.PageWidth, 297 / 25.4 * 72, 1) << "A4 across";
  EXPECT_NEAR(layout.PageHeight, 210 / 25.4 * 72, 1);
  const TPdfWord* wide = nullptr;
  for (const TPdfWord& w : layout.Words)
    if (w.Text == std::string(60, 'c')) wide = &w;
  ASSERT_NE(wide, nullptr);
  // Portrait would give 4.7 pt: 184 + 5 columns across 190 mm.
  const double size = PointSizeOf(*wide);
  EXPECT_NEAR(size, printer.Sheets().PointSize, 0.1) << "as the confirmation says";
  EXPECT_GT(size, 6.8);
  EXPECT_LT(wide->Right, layout.PageWidth - 10 / 25.4 * 72 + 1) << "the widest line fits";
}

TEST_F(PrintQueue, LabelsAreTiledOnAFullSheetAtTenCharactersAndSixLinesAnInch) {
  UseA4(Cups);
  // Three fields a label, one line to spare, a line of margin above and
  // below: labels of 6 lines (1 inch) and 2 + 28 columns (3 inches).
  TPrintSettings s = ArticleAuthorSource(TPrintFormat::Labels, 2, 4, 10);
  s.Copies = 2;
  RunOnQueue("zb-ps", s);

  ASSERT_EQ(Cups.Printed("zb-ps", 1).size(), 1u);
  const std::string document = Cups.Document(Cups.PrintedJobs("zb-ps")[0]);
  const std::vector<std::string> sheets = PdfPageTexts(document);
  ASSERT_EQ(sheets.size(), 1u) << "10 labels in 2 copies on one sheet of A4";
  const TPdfLayout layout = PdfWords(document);
  std::vector<const TPdfWord*> keller;  // the author of labels 1, 4 and 10, twice
  for (const TPdfWord& w : layout.Words)
    if (w.Text == "Keller") keller.push_back(&w);
  ASSERT_EQ(keller.size(), 6u);
  std::sort(keller.begin(), keller.end(), [](const TPdfWord* a, const TPdfWord* b) {
    return std::make_pair(a->Top, a->Left) < std::make_pair(b->Top, b->Left);
  });
  constexpr double inch = 72, margin = 10 / 25.4 * 72;
  // Label k (0-based, both copies in a row) stands in column k % 2, row k / 2;
  // the author is its second text line, the label's third line.
  const int labels[] = {0, 3, 9, 10, 13, 19};
  for (size_t k = 0; k < keller.size(); ++k) {
    const int label = labels[k];
    const double advance = (keller[k]->Right - keller[k]->Left) / 6;
    EXPECT_LE(advance, inch / 10) << "no wider than 10 characters an inch";
    EXPECT_GT(advance, inch / 13);
    EXPECT_NEAR(keller[k]->Left, margin + (label % 2) * 3 * inch + 2 * advance, 0.5) << label;
    EXPECT_NEAR(keller[k]->Top, margin + (label / 2) * inch + 2 * inch / 6, inch / 12) << label;
  }
}

// The preview shows the sheets the queue then gets: its count is theirs.
TEST_F(PrintQueue, ThePreviewCountsTheSheetsTheQueueGets) {
  UseA4(Cups);
  Cups.UseQueue("zb-ps");
  TPrintSettings labels = PlainSettings(TPrintFormat::Labels, TPrintTarget::Printer);
  labels.Fields[0] = labels.Fields[2] = 1;
  labels.LinesPerPage = 3;
  labels.RangeEnd = 12;
  TPrintSettings singleLabels = labels;
  singleLabels.SingleSheet = 1;
  singleLabels.RangeEnd = 3;
  const struct {
    const char* What;
    TPrintSettings Settings;
    int Jobs;  // a sheet the user feeds ends a job
    int Sheets;
  } cases[] = {
      {"a list of three pages", TitledList(false), 1, 3},
      {"twelve labels tiled", labels, 1, 1},
      {"three labels, each on a sheet fed by the user", singleLabels, 3, 3},
  };
  size_t jobs = 0;
  for (const auto& c : cases) {
    TPrintDialogData data;
    print::SettingsToDialogData(c.Settings, data);
    TPrintSettings settings = c.Settings;
    std::string init;
    // The dialog is confirmed as it opens: with the settings' own values.
    TPrintCommandContext context{Records, "Gesamtmenge", settings, data, init, DefaultNames(), nullptr, {},
                                 [](TPrintDialogData&, TWindow*) { return IDOK; }, {}, "zeitung.zbz"};
    User.OnDialog([](TDialogDriver& d) { d.Click(IDPREVIEW); });
    User.OnPreview(IDOK);
    for (int k = 1; k < c.Jobs; ++k) User.Answer(IDOK);
    print::ExecutePrintCommand(context);
    jobs += static_cast<size_t>(c.Jobs);
    ASSERT_EQ(Cups.Printed("zb-ps", jobs).size(), jobs) << c.What;
    const std::vector<int> ids = Cups.PrintedJobs("zb-ps");
    int sheets = 0;
    for (size_t k = jobs - static_cast<size_t>(c.Jobs); k < jobs; ++k)
      sheets += static_cast<int>(PdfPageTexts(Cups.Document(ids[k])).size());
    EXPECT_EQ(sheets, c.Sheets) << c.What;
    EXPECT_EQ(User.PreviewSheets().back(), sheets) << c.What;
  }
}

TEST_F(PrintQueue, APrinterChosenInTheProgramIsRememberedAndUsedUntilChanged) {
  Cups.UseQueue("zb-raw");  // CUPS's default, the first choice
  const std::string remembered = Cups.ConfigFolder() + "/zettlbox/Drucker";
  auto choose = [this](const char* expectedFirst, const char* queue) {
    User.OnDialog([=](TDialogDriver& d) {
      EXPECT_EQ(d.Caption(), "..Drucker wählen..");
      const std::vector<std::string> items = d.ListItems(100);
      ASSERT_EQ(items.size(), 3u);
      EXPECT_TRUE(d.SelectedListItem(100).starts_with(expectedFirst)) << d.SelectedListItem(100);
      for (const std::string& item : items)
        if (item == queue || item.starts_with(std::string(queue) + " ")) d.SelectListItem(100, item);
      d.Click(IDOK);
    });
    EXPECT_TRUE(print::ChoosePrinterDialog(nullptr));
  };
  choose("zb-raw", "zb-ps");
  EXPECT_EQ(ReadFileBytes(remembered), "zb-ps\n");
  EXPECT_FALSE(std::filesystem::exists(Cups.ConfigFolder() + "/zettlbox/Zettlbox.ini"))
      << "the settings file keeps its 402 bytes and is not written";

  // A channel of a later run, or of the next start, reads the choice anew.
  TPrinterChannel channel;
  ASSERT_TRUE(channel.Open()) << base::AnsiToUtf8(channel.FailureReason());
  EXPECT_EQ(channel.Sheets().Printer, "zb-ps");
  EXPECT_TRUE(channel.Write("Gew\xE4hlt\r\n"));
  ASSERT_TRUE(channel.Close()) << base::AnsiToUtf8(channel.FailureReason());
  EXPECT_EQ(Cups.Printed("zb-ps", 1).size(), 1u);
  EXPECT_TRUE(Cups.Printed("zb-raw", 0).empty());

  choose("zb-ps", "zb-raw");  // the choice shows as the current one, and changes
  EXPECT_EQ(ReadFileBytes(remembered), "zb-raw\n");
}

}  // namespace
