/*
 * Prints the manual to a file, to a device that refuses bytes and to a private print queue, and
 * checks the bytes, the messages and the cursor. Printing first asks whether the printer is ready;
 * only after OK is the printer opened, and a failure ends in one error box. On the plain path the
 * lines go out as OEM bytes with a fixed indent, while a PostScript queue receives sheets of text.
 * The expected boxes must be announced in the order in which they appear.
 */
#include "manual/ManualPrint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "manual/ManualText.h"
#include "base/Charset.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "support/PrivateCups.h"
#include "support/ScriptedTest.h"

namespace {

// The question that starts each printing, answered with OK. The cancel test reuses its text and
// changes only the answer.
const TMessageBoxExpectation kReady{"Bitte machen Sie Ihren Drucker bereit!", "..Anleitung drucken..",
                                    MB_OKCANCEL | MB_ICONEXCLAMATION, IDOK};

class ManualPrint : public ScriptedTest {
 protected:
  // The file carries the name of the running test, so tests run side by side do not share a
  // printout. An old file is removed, because the cancel test takes the file's absence as proof
  // that nothing was opened.
  void SetUp() override {
    Printout = std::filesystem::path(::testing::TempDir()) /
               (std::string("manual_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove(Printout);
  }
  void TearDown() override {
    std::filesystem::remove(Printout);
    ScriptedTest::TearDown();
  }

  // Splits the printout at each CR LF. After the last pair, start equals the size only if no text
  // follows it, which is how an unfinished last line is caught. 0xE4 is the ANSI code of ä and
  // would mean that a line was not converted.
  std::vector<std::string> PrintedLines() const {
    std::ifstream in(Printout, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    const std::string bytes = all.str();
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(bytes.substr(start, end - start));
    EXPECT_EQ(start, bytes.size()) << "the printout ends with a line end";
    EXPECT_EQ(bytes.find('\xE4'), std::string::npos) << "no ANSI umlaut left";
    return lines;
  }

  std::filesystem::path Printout;
};

TEST_F(ManualPrint, PrintsHeaderThenEveryLineIndentedInTheOemCharacterSet) {
  User.PrintToFile(Printout.string());
  User.Expect(kReady);
  manual::PrintManual(nullptr);

  EXPECT_EQ(platform::CurrentCursor(), TCursor::Arrow);
  const auto manual = manual::ManualLines();
  const std::vector<std::string> lines = PrintedLines();
  ASSERT_EQ(lines.size(), manual.size() + 3);
  EXPECT_EQ(lines[0], "   Anleitung zu Zettlbox Version 1.3") << "no init bytes before the header";
  // The title has 33 characters, and the tildes match that length behind the same indent of 3
  // blanks.
  EXPECT_EQ(lines[1], "   " + std::string(33, '~'));
  EXPECT_EQ(lines[2], "");
  for (size_t i = 0; i < manual.size(); ++i) {
    // The manual starts at index 3, behind the title, the tildes and the blank line. The size of
    // 76 is the indent of 3 plus the full width of 73, so padding is not trimmed.
    EXPECT_EQ(lines[i + 3], "   " + base::AnsiToOem(manual[i])) << "line " << i + 1;
    EXPECT_EQ(lines[i + 3].size(), 76u) << "blank lines too keep their 73 blanks";
  }
  // "Zunächst ... Kürze": code page 437 has ä at 0x84 and ü at 0x81.
  EXPECT_EQ(lines[4].substr(0, 12), "   Zun\x84" "chst ");
  // The escape needs no split here, as r is no hex digit; in the line above, the c of "chst" would
  // be read into \x84.
  EXPECT_NE(lines[4].find("K\x81rze"), std::string::npos);
}

TEST_F(ManualPrint, CancelAtTheQuestionLeavesThePrinterUntouched) {
  User.PrintToFile(Printout.string());
  User.Expect({kReady.Text, kReady.Caption, kReady.Style, IDCANCEL});
  manual::PrintManual(nullptr);
  EXPECT_FALSE(std::filesystem::exists(Printout)) << "the printer was opened";
}

TEST_F(ManualPrint, APrinterThatIsNotReadyIsReported) {
  User.PrintToFile("");
  User.Expect(kReady);
  User.Expect({"EIN- / AUSGABE - FEHLER\r\rDrucker ist nicht bereit !\rEs ist kein Standarddrucker eingerichtet.\r"
               "Einen Drucker wählen Sie beim Drucken der Datensätze mit „Drucker...“.",
               "Fehlermeldung !", MB_ICONEXCLAMATION, IDOK});
  manual::PrintManual(nullptr);
  // The cursor must be the arrow again on the failure path too, not just after a successful
  // printing.
  EXPECT_EQ(platform::CurrentCursor(), TCursor::Arrow);
}

TEST_F(ManualPrint, APrinterThatFailsOnTheWayIsReported) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full to refuse the bytes";
  // This device can be opened but refuses every write for lack of space, so the failure comes
  // after printing has begun.
  User.PrintToFile("/dev/full");
  User.Expect(kReady);
  // The text is left open here, because it ends with details that are not fixed; its beginning is
  // checked below.
  User.Expect({std::nullopt, "Fehlermeldung !", MB_ICONEXCLAMATION, IDOK});
  manual::PrintManual(nullptr);
  ASSERT_EQ(User.MessageBoxes().size(), 2u);
  const std::string text = base::AnsiToUtf8(User.MessageBoxes()[1].Text);
  // rfind with position 0 can only match at the very start, so this tests for a prefix without
  // searching the rest.
  EXPECT_EQ(text.rfind("EIN- / AUSGABE - FEHLER\r\rFehler bei der Ausgabe auf den Drucker!\r", 0), 0u) << text;
  EXPECT_EQ(User.Beeps(), 1);
  EXPECT_EQ(platform::CurrentCursor(), TCursor::Arrow);
}

// On a printer with a driver the manual fills sheets of 66 lines, its
// umlauts as the letters they are.
TEST_F(ManualPrint, APostScriptPrinterGetsTheManualOnSheetsOf66Lines) {
  TPrivateCups cups;
  if (!cups.Ready()) {
    if (TPrivateCups::Required()) FAIL() << "no scheduler in CI: " << cups.Problem();
    GTEST_SKIP() << "no scheduler for the test: " << cups.Problem();
  }
  // Unlike the other tests this one does not redirect the output to a file, so the job takes the
  // way through the print system.
  cups.UseQueue("zb-ps");
  User.Expect(kReady);
  manual::PrintManual(nullptr);

  ASSERT_EQ(cups.Printed("zb-ps", 1).size(), 1u);
  const std::vector<std::string> sheets = PdfPageTexts(cups.Document(cups.PrintedJobs("zb-ps")[0]));
  const size_t lines = manual::ManualLines().size() + 3;
  // Rounds up to whole sheets: 66 lines need one sheet, 67 need two.
  ASSERT_EQ(sheets.size(), (lines + 65) / 66);
  EXPECT_NE(sheets[0].find("Anleitung zu Zettlbox Version 1.3"), std::string::npos);
  EXPECT_NE(sheets[0].find("Zunächst einmal das Wichtigste in Kürze"), std::string::npos);
  EXPECT_NE(sheets.back().find("<DAS WAR's>"), std::string::npos);
  // Sheet 2 begins with manual line 64, the 67th line printed.
  const std::string second = base::AnsiToUtf8(manual::ManualLines()[63]);
  const size_t inked = second.find_first_not_of(' ');
  ASSERT_NE(inked, std::string::npos) << "pick a line with text";
  const std::string firstWord = second.substr(inked, second.find(' ', inked) - inked);
  EXPECT_EQ(sheets[1].substr(sheets[1].find_first_not_of(" \n"), firstWord.size()), firstWord) << sheets[1];
}

}  // namespace
