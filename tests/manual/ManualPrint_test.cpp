#include "manual/ManualPrint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "manual/ManualText.h"
#include "platform/Charset.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "support/ScriptedTest.h"

namespace {

class TMemoryOutput : public TManualOutput {
 public:
  explicit TMemoryOutput(bool opens = true) : Opens(opens) {}
  bool Open() override {
    ++Opened;
    return Opens;
  }
  void Write(std::string_view bytes) override {
    EXPECT_TRUE(Opens && Opened == 1 && Closed == 0) << "written while not open";
    Bytes += bytes;
  }
  void Close() override { ++Closed; }

  bool Opens;
  int Opened = 0;
  int Closed = 0;
  std::string Bytes;
};

std::vector<std::string> SplitCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  EXPECT_EQ(start, bytes.size()) << "the printout ends with a line end";
  return lines;
}

const TMessageBoxExpectation kReady{"Bitte machen Sie Ihren Drucker bereit!", "..Anleitung drucken..",
                                    MB_OKCANCEL | MB_ICONEXCLAMATION, IDOK};

class ManualPrint : public ScriptedTest {};

TEST_F(ManualPrint, PrintsHeaderThenEveryLineIndentedInTheOemCharacterSet) {
  User.Expect(kReady);
  TMemoryOutput printer;
  PrintManual(nullptr, printer);

  EXPECT_EQ(printer.Opened, 1);
  EXPECT_EQ(printer.Closed, 1);
  EXPECT_EQ(CurrentCursor(), TCursor::Arrow);
  const auto manual = ManualLines();
  const std::vector<std::string> lines = SplitCrLf(printer.Bytes);
  ASSERT_EQ(lines.size(), manual.size() + 3);
  EXPECT_EQ(lines[0], "   Anleitung zu Zettlbox Version 1.3") << "nothing before the header";
  EXPECT_EQ(lines[1], "   " + std::string(33, '~'));
  EXPECT_EQ(lines[2], "");
  for (size_t i = 0; i < manual.size(); ++i) {
    EXPECT_EQ(lines[i + 3], "   " + AnsiToOem(manual[i])) << "line " << i + 1;
    EXPECT_EQ(lines[i + 3].size(), 76u) << "blank lines too keep their 73 blanks";
  }
  // "Zunächst ... Kürze": code page 437 has ä at 0x84 and ü at 0x81.
  EXPECT_EQ(lines[4].substr(3, 9), "Zun\x84" "chst ");
  EXPECT_NE(lines[4].find("K\x81rze"), std::string::npos);
  EXPECT_EQ(printer.Bytes.find('\xE4'), std::string::npos) << "no ANSI umlaut left";
}

TEST_F(ManualPrint, HeaderUnderlineFollowsTheConvertedHeaderLength) {
  // The header has no umlaut, so its OEM form is as long as its ANSI form; the
  // underline must match it character for character.
  User.Expect(kReady);
  TMemoryOutput printer;
  PrintManual(nullptr, printer);
  const std::vector<std::string> lines = SplitCrLf(printer.Bytes);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), lines[1].size());
}

TEST_F(ManualPrint, CancelAtTheQuestionLeavesThePrinterUntouched) {
  User.Expect({kReady.Text, kReady.Caption, kReady.Style, IDCANCEL});
  TMemoryOutput printer;
  PrintManual(nullptr, printer);
  EXPECT_EQ(printer.Opened, 0);
  EXPECT_EQ(printer.Closed, 0);
  EXPECT_TRUE(printer.Bytes.empty());
}

TEST_F(ManualPrint, APrinterThatCannotBeOpenedIsReported) {
  User.Expect(kReady);
  User.Expect({"EIN- / AUSGABE - FEHLER\r\rDrucker ist nicht bereit !", "Fehlermeldung !", MB_ICONEXCLAMATION, IDOK});
  TMemoryOutput printer(false);
  PrintManual(nullptr, printer);
  EXPECT_EQ(printer.Opened, 1);
  EXPECT_TRUE(printer.Bytes.empty());
  EXPECT_EQ(CurrentCursor(), TCursor::Arrow);
}

}  // namespace
