// The bytes of every format on every target, compared with expected files.
#include "PrintFixture.h"
#include "platform/MessageBox.h"
#include "support/RowName.h"

namespace {

// Runs whole jobs and compares every byte that reaches the printer file or the export file. Run
// measures and prints through the real channels and returns the file's content, noting the pattern
// offered by the save dialog. Longer expectations are kept as readable UTF-8 files that
// ExpectedOutput converts to the target's line ends and code page; short ones are written out as
// byte strings. Pauses must be scripted on User before Run is called.
class PrintOutput : public PrintTest {};

TEST_F(PrintOutput, ListWithFieldsOneAndThreeAndLineNumbersToAsciiFile) {
  TPrintSettings s = PlainSettings(TPrintFormat::List, TPrintTarget::AsciiFile);
  s.Fields[0] = s.Fields[2] = 1;
  s.LineNumbers = s.FieldNames = 1;
  s.LeftMargin = 5;
  s.TopMargin = s.BottomMargin = 1;
  s.LinesPerPage = 64;
  EXPECT_EQ(Run(s), ExpectedOutput("list_fields_1_3_numbered.txt", TPrintTarget::AsciiFile));
  EXPECT_EQ(OfferedPattern, "*.asc");
}

// Five records at six lines per page need three sheets, hence two pauses. The count of jobs is 1
// and 2 while the boxes are shown and reaches 3 once the last sheet is handed over at the end.
TEST_F(PrintOutput, ListWithTitleAndPageNumbersOnThePrinterPausesAtEveryNewSheet) {
  TPrintSettings s = PlainSettings(TPrintFormat::List, TPrintTarget::Printer);
  store::SetSlotText(s.Title, TPrintSettings::TitleSize, "Sammlung: #D! Artikel (#D!)");
  s.Fields[0] = s.Fields[1] = 1;
  s.FieldNames = s.PageNumbers = s.SingleSheet = 1;
  s.LeftMargin = 2;
  s.TopMargin = s.BottomMargin = 1;
  s.LinesPerPage = 6;
  s.RangeEnd = 5;
  const TMessageBoxExpectation pause{"Bitte neues Blatt einlegen und OK drücken!\rDrucker: prn",
                                     "..Datensätze drucken..",
                                     MB_OKCANCEL | MB_ICONEXCLAMATION, IDOK};
  // Each pause comes after the sheets before it were handed over as a job.
  User.Expect(pause).WhileShown([this] { EXPECT_EQ(User.PrinterJobs(), 1); });
  User.Expect(pause).WhileShown([this] { EXPECT_EQ(User.PrinterJobs(), 2); });
  EXPECT_EQ(Run(s), ExpectedOutput("list_title_pages.txt", TPrintTarget::Printer));
  EXPECT_EQ(User.PrinterJobs(), 3);
}

TEST_F(PrintOutput, FormAtItsMinimumPageHeightToAnsiFile) {
  TPrintSettings s = PlainSettings(TPrintFormat::Form, TPrintTarget::AnsiFile);
  s.Fields[0] = s.Fields[1] = s.Fields[2] = 1;
  s.FieldNames = s.LineNumbers = s.PageNumbers = 1;
  s.LeftMargin = 3;
  s.TopMargin = s.BottomMargin = 1;
  s.LinesPerPage = 5;
  s.RangeEnd = 3;
  EXPECT_EQ(Run(s), ExpectedOutput("form_minimum_height.txt", TPrintTarget::AnsiFile));
  EXPECT_EQ(OfferedPattern, "*.ans");
}

// After the first record two lines of the page are left. The next record needs three with its
// blank line, so two line ends fill the page and it moves on. The last page is not filled up.
TEST_F(PrintOutput, FormStartsANewPageForARecordThatFitsOnlyWithoutItsBlankLine) {
  TPrintSettings s = PlainSettings(TPrintFormat::Form, TPrintTarget::AsciiFile);
  s.Fields[0] = s.Fields[1] = 1;
  s.LinesPerPage = 5;
  s.RangeEnd = 3;
  // Each record takes lines 1 to 3; the next would fit in lines 4 and 5.
  EXPECT_EQ(Run(s),
            "Stadtrat beschlie\xE1t Haushalt\r\nPolitik\r\n\r\n\r\n\r\n"
            "Neue Br\x81""cke er\x94""ffnet\r\nVerkehr\r\n\r\n\r\n\r\n"
            "Streik im Hafen\r\nWirtschaft\r\n\r\n");
}

TEST_F(PrintOutput, LabelsWithOneLineToSpareAndTwoCopiesWithoutPauseOnThePrinter) {
  TPrintSettings s = PlainSettings(TPrintFormat::Labels, TPrintTarget::Printer);
  s.Fields[0] = s.Fields[2] = 1;
  s.LeftMargin = 2;
  s.TopMargin = s.BottomMargin = 1;
  s.LinesPerPage = 3;
  s.RangeEnd = 3;
  s.Copies = 2;
  // The length is given because the string ends in a zero byte, which a plain literal would lose.
  // These bytes must arrive unconverted ahead of everything else.
  const std::string init("\x1B" "x1\x00", 4);
  EXPECT_EQ(Run(s, init), init + "\r\n" + ExpectedOutput("labels_two_copies.txt", TPrintTarget::Printer));
  EXPECT_EQ(User.PrinterJobs(), 1) << "without pauses one run is one job";
}

TEST_F(PrintOutput, MailMergeWithFieldsTwoAndFiveIgnoresTheMargins) {
  TPrintSettings s = PlainSettings(TPrintFormat::MailMerge, TPrintTarget::AnsiFile);
  // Field 5 holds a ';' in records 1 and 3, the same character that separates the fields in a
  // mail-merge line, so the short range covers such texts too.
  s.Fields[1] = s.Fields[4] = 1;
  s.LeftMargin = 5;
  s.TopMargin = s.BottomMargin = 2;
  s.FieldNames = s.LineNumbers = s.PageNumbers = 1;
  s.RangeEnd = 3;
  EXPECT_EQ(Run(s), ExpectedOutput("mailmerge_fields_2_5.txt", TPrintTarget::AnsiFile));
}

struct TCharsetCase {
  const char* Name;
  TPrintTarget Target;
  std::string Expected;
};

void PrintTo(const TCharsetCase& c, std::ostream* out) { *out << c.Name; }

// The only text has 13 characters, which makes the column and the rule under its name 13 wide. The
// title of 5 is centred with (13 - 5) / 2 = 4 blanks, and its own rule is as long as the title.
// The literals are broken before e and b because a hex escape would swallow those letters.
const TCharsetCase kCharsetCases[] = {
    {"AsciiFile", TPrintTarget::AsciiFile,
     "    Gr\x94\xE1"
     "e\r\n    \xCD\xCD\xCD\xCD\xCD\r\n\r\nArtikel\r\n" +
         std::string(13, '\xC4') +
         "\r\n\x8Erger \x81"
         "ber \x99l\r\n"},
    {"AnsiFile", TPrintTarget::AnsiFile,
     "    Gr\xF6\xDF"
     "e\r\n    =====\r\n\r\nArtikel\r\n" +
         std::string(13, '-') +
         "\r\n\xC4rger \xFC"
         "ber \xD6l\r\n"},
};

class PrintOutputCharset : public PrintOutput, public ::testing::WithParamInterface<TCharsetCase> {};

TEST_P(PrintOutputCharset, UmlautsAndRulesAreOemInAsciiFilesAndPlainInAnsiFiles) {
  const TCharsetCase& c = GetParam();
  Records.Rows = {{base::Ansi("Ärger über Öl"), "", "", "", "", ""}};
  TPrintSettings s = PlainSettings(TPrintFormat::List, c.Target);
  store::SetSlotText(s.Title, TPrintSettings::TitleSize, base::Ansi("Größe"));
  s.Fields[0] = 1;
  s.FieldNames = 1;
  s.LinesPerPage = 64;
  EXPECT_EQ(Run(s), c.Expected) << static_cast<int>(c.Target);
}

INSTANTIATE_TEST_SUITE_P(PrintOutput, PrintOutputCharset, ::testing::ValuesIn(kCharsetCases), TRowName());

struct TEmptyRangeCase {
  const char* Name;
  TPrintFormat Format;
  std::string Expected;
};

void PrintTo(const TEmptyRangeCase& c, std::ostream* out) { *out << c.Name; }

// Centred in the width of the empty columns and of the line number.
const TEmptyRangeCase kEmptyRangeCases[] = {
    {"List", TPrintFormat::List, "\r\n     Liste 0\r\n     " + std::string(7, '\xCD') + "\r\n\r\n"},
    {"Form", TPrintFormat::Form, "\r\n   Liste 0\r\n   " + std::string(7, '\xCD') + "\r\n\r\n"},
    {"Labels", TPrintFormat::Labels, "\r\n"},
    {"MailMerge", TPrintFormat::MailMerge, "Feld1;Feld3\r\n"},
};

class PrintOutputEmptyRange : public PrintOutput, public ::testing::WithParamInterface<TEmptyRangeCase> {};

// With no records, the widths come from names and number alone. The list has 7 + 2 for "Artikel",
// 5 + 2 for "Autor" and one digit, 17 in all, so "Liste 0" gets (17 - 7) / 2 = 5 blanks. The form
// has 4 + 7 + 1 + 2 = 14, which gives 3 after rounding down. Column names and page numbers stay
// away although switched on; labels keep just the top margin and mail-merge just its header. The
// frame appears twice because there are two copies.
TEST_P(PrintOutputEmptyRange, ARangeBehindTheLastRecordPrintsOnlyTheFrameOfEachCopy) {
  const TEmptyRangeCase& c = GetParam();
  TPrintSettings s = PlainSettings(c.Format, TPrintTarget::AsciiFile);
  store::SetSlotText(s.Title, TPrintSettings::TitleSize, "Liste #D!");
  s.Fields[0] = s.Fields[2] = 1;
  s.FieldNames = s.LineNumbers = s.PageNumbers = 1;
  s.TopMargin = 1;
  s.LinesPerPage = 64;
  s.RangeStart = 20;
  s.Copies = 2;
  EXPECT_EQ(Run(s), c.Expected + c.Expected) << static_cast<int>(c.Format);
}

INSTANTIATE_TEST_SUITE_P(PrintOutput, PrintOutputEmptyRange, ::testing::ValuesIn(kEmptyRangeCases), TRowName());

}  // namespace
