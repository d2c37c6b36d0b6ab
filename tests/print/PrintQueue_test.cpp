// Print runs on the queues of a scheduler of the test's own: the raw queue
// gets the bytes of the expected files, the PostScript queue the same pages
// as sheets, and every sheet the user must feed follows a finished job.
#include "PrintFixture.h"

#include <cmath>
#include <sstream>

#include "platform/MessageBox.h"
#include "support/PrivateCups.h"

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
    const std::optional<TPrintJob> job = PreparePrintJob(s, Records, DefaultNames());
    ASSERT_TRUE(job.has_value());
    TPrintOutput output;
    output.PrinterInit = kInit;
    RunPrintJob(s, *job, Records, DefaultNames(), output);
  }

  // The list of the expected file list_title_pages.txt, three pages of eight
  // lines, with a pause before each new sheet when single is on.
  static TPrintSettings TitledList(bool single) {
    TPrintSettings s = PlainSettings(TPrintFormat::List, TPrintTarget::Printer);
    SetSlotText(s.Title, TPrintSettings::TitleSize, "Sammlung: #D! Artikel (#D!)");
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

TEST_F(PrintQueue, APrinterThatIsNotReadySaysWhyUnderTheMessage) {
  struct Case {
    const char* Server;  // null: the private scheduler
    const char* Queue;
    const char* Reason;
  } cases[] = {
      {"/nirgends/cups.sock", "zb-raw", "Der Druckdienst (CUPS) läuft nicht."},
      {nullptr, nullptr, "Es ist kein Standarddrucker eingerichtet.\rEinen Drucker wählen Sie beim Drucken der Datensätze mit „Drucker...“."},
      {nullptr, "zb-closed", "Der Drucker \"zb-closed\" nimmt keine Aufträge an."},
  };
  for (const Case& c : cases) {
    TScopedEnvironment environment;
    if (c.Server) environment.Set("CUPS_SERVER", c.Server);
    User.Expect(TMessageBoxExpectation{std::string("Drucker ist nicht bereit!\r") + c.Reason, kCaption,
                                       MB_OK | MB_ICONEXCLAMATION, IDOK});
    RunOnQueue(c.Queue, TitledList(false));
  }
  EXPECT_TRUE(Cups.Printed("zb-closed", 0).empty());
}

}  // namespace
