// zbtool export --format xlsx, read back by a reader that is not ours:
// Python's openpyxl, where the machine has it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/ToolFixture.h"

namespace {

// The first Python that has openpyxl: the one the build found, else the
// system's own, where Debian's python3-openpyxl puts it.
std::string PythonWithOpenpyxl() {
  for (const std::string& python : {std::string(PYTHON3_PATH), std::string("/usr/bin/python3")}) {
    int status = -1;
    // The import itself is the test: a missing interpreter and a missing module both end with a
    // status other than 0, and the messages are dropped.
    Capture(Quoted(python) + " -c 'import openpyxl' 2>/dev/null", status);
    if (status == 0) return python;
  }
  return {};
}

class XlsxTest : public ToolTest {};

TEST_F(XlsxTest, EveryCellIsTextAndTheBoldHeaderStaysInView) {
  const std::string python = PythonWithOpenpyxl();
  if (python.empty())
    GTEST_SKIP() << "Python's openpyxl is not installed (Debian: python3-openpyxl); XLSX not read back";

  // Texts that a spreadsheet would like to turn into numbers, dates, formulas or truth values, and
  // an empty record that must still give a row. \xC4 and \x80 are ANSI bytes and must come back as
  // UTF-8. In XLSX _x0041_ means the letter A, so the writer has to escape it for the literal text
  // to survive; _x004 is no complete escape.
  const std::vector<TArticle> records = {
      ArticleOf({"01067", "007", "01.06.1992", "=1+1", "=HYPERLINK(\"http://x\";\"y\")", "\xC4rzte \x80 3,50"}),
      ArticleOf({}),
      ArticleOf({"+49 30 1234", "-5", "@Autor", "1E5", "TRUE", "12:30"}),
      ArticleOf({"_x0041_", "a_x00e4_x0041_", "_x004", "\tTab", "", "Ende"}),  // the format's own escapes
  };
  const std::string source = Write("z.zbz", CollectionBytes("ZT", records));
  const TRun run = Run({"export", source, "--format", "xlsx", "-o", PathOf("z.xlsx")});
  ASSERT_EQ(run.Status, ExitSuccess) << run.Err;

  int status = -1;
  const std::string read =
      Capture(Quoted(python) + " " + Quoted(READ_XLSX_SCRIPT) + " " + Quoted(PathOf("z.xlsx")), status);
  ASSERT_EQ(status, 0) << read;
  // Builds the line expected from the reading script for one row. The plain text "007" gives
  // s:@:303037, an empty cell of the header would give -b:@: with nothing behind it. Hex keeps
  // commas, tabs and umlauts in a text from being confused with the line's own separators.
  auto row = [](const std::vector<std::string>& texts, bool bold) {
    std::string line;
    for (size_t k = 0; k < texts.size(); ++k)
      line += (k ? "," : "") + std::string(texts[k].empty() ? "-" : "s") + (bold ? "b" : "") + ":@:" + Hex(texts[k]);
    return line + "\n";
  };
  // The sheet's name comes first, then A2, the first cell that scrolls below the fixed header row.
  EXPECT_EQ(read, "Zeitungen\nA2\n" +
                      row({"Artikel", "Thema", "Autor", "Quelle", "Stichworte", "Bemerkung"}, true) +
                      row({"01067", "007", "01.06.1992", "=1+1", "=HYPERLINK(\"http://x\";\"y\")",
                           "\xC3\x84rzte \xE2\x82\xAC 3,50"},
                          false) +
                      row({"", "", "", "", "", ""}, false) +
                      row({"+49 30 1234", "-5", "@Autor", "1E5", "TRUE", "12:30"}, false) +
                      row({"_x0041_", "a_x00e4_x0041_", "_x004", "\tTab", "", "Ende"}, false));
}

TEST_F(XlsxTest, GoesToAFileOrAPipe) {
  const std::string source = Write("z.zbz", CollectionBytes("ZT", NumberedRecords(3)));
  // Run's output is a string stream and not a terminal, so the workbook's bytes may go there.
  const TRun piped = Run({"export", source, "--format", "xlsx"});
  EXPECT_EQ(piped.Status, ExitSuccess);
  // A workbook is a ZIP archive, and these four bytes start its first entry.
  EXPECT_TRUE(piped.Out.starts_with("PK\x03\x04")) << piped.Out.substr(0, 20);

  const TRun delimiter = Run({"export", source, "--format", "xlsx", "--delimiter", ";", "-o", PathOf("z.xlsx")});
  EXPECT_EQ(delimiter.Status, ExitUsage);
  EXPECT_NE(delimiter.Err.find("--delimiter gilt nur für --format csv"), std::string::npos);

  const TRun unknown = Run({"export", source, "--format", "ods"});
  EXPECT_EQ(unknown.Status, ExitUsage);
  EXPECT_NE(unknown.Err.find("möglich sind csv, json und xlsx"), std::string::npos);
  // The refused calls must fail before the target is opened: z.xlsx was named with -o and still
  // does not exist.
  EXPECT_EQ(FilesInDir(), std::vector<std::string>{"z.zbz"});
}

}  // namespace
