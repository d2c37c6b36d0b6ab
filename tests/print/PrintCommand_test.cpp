// The print command: dialog, corrections, confirmation and the hand-over to
// the run, with the dialog behind a scripted stand-in.
#include "print/PrintCommand.h"

#include "PrintFixture.h"
#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "print/PrintConfirmation.h"
#include "support/RowName.h"

namespace {

using D = TPrintDialogData;
const char* const kCaption = "..Datensätze drucken..";

// Tests that run the command script the answers of User first and call Execute last, because
// dialog, confirmation and printing all happen within that one call.
class PrintCommand : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    // The dialog opens on this data, so it is filled from the default settings before a test runs
    // the command.
    print::SettingsToDialogData(Settings, DialogData);
    User.PrintToFile(Dir + "/prn");
  }

  // The confirmation before printing on the printer: its text (UTF-8, lines
  // apart by "\n") when given, then the button pressed.
  void ExpectConfirmation(std::optional<std::string> text, int button) {
    // The lambda runs later, inside the command, so it holds text and button by copy. It stores
    // the shown text before comparing it, which lets a test without a fixed text look into
    // Confirmed afterwards.
    User.OnDialog([this, text, button](TDialogDriver& d) {
      EXPECT_EQ(d.Caption(), kCaption);
      Confirmed.push_back(d.Text(100));
      if (text) {
        EXPECT_EQ(d.Text(100), *text);
      }
      d.Click(button);
    });
  }

  // Runs the command; the dialog sees the data, lets edit change it and
  // closes with answer.
  void Execute(std::function<void(TPrintDialogData&)> edit = {}, int answer = IDOK) {
    DialogOpened = false;
    TPrintCommandContext context{Records, SetName, Settings, DialogData, PrinterInit, DefaultNames(), nullptr,
                                 [this](std::string& path) {
                                   path = Dir + "/out.asc";
                                   return true;
                                 },
                                 [&](TPrintDialogData& data, TWindow*) {
                                   DialogOpened = true;
                                   // Copied before edit runs, so Shown keeps what the command
                                   // offered and not what the test typed.
                                   Shown = data;
                                   if (edit) edit(data);
                                   return answer;
                                 },
                                 {},
                                 CollectionPath};
    print::ExecutePrintCommand(context);
  }

  // The message box breaks its lines with \r, while the printer's confirmation is read with \n, so
  // the two helpers can't stand in for each other.
  static std::string Confirmation(const std::string& counts) {
    return counts + "\r\rAbbruch mit ESCAPE oder der RECHTEN Maustaste";
  }
  // The same for the scripted printer, which takes the bytes as they are.
  static std::string PrinterConfirmation(const std::string& counts) {
    return counts + "\n\nDrucker:  prn, ohne Treiber (der Text geht unverändert an den Drucker)\n\n" +
           "Abbruch mit ESCAPE oder der RECHTEN Maustaste";
  }

  std::string SetName = "Gesamtmenge";
  std::string CollectionPath = "/home/leser/zeitung.zbz";
  TPrintSettings Settings;
  TPrintDialogData DialogData;
  TPrintDialogData Shown;
  // No test types this value, so an init string left alone can be told from one that was
  // converted, even to nothing.
  std::string PrinterInit = "old";
  bool DialogOpened = false;
  std::vector<std::string> Confirmed;  // the texts of the confirmations shown
};

class PrintCommandEmptySet : public PrintCommand, public ::testing::WithParamInterface<const char*> {};

TEST_P(PrintCommandEmptySet, AnEmptySetIsRefusedBeforeTheDialog) {
  const char* set = GetParam();
  // The records go before the command runs. With no confirmation scripted, the message is all that
  // may appear.
  Records.Rows.clear();
  SetName = set;
  User.Expect(TMessageBoxExpectation{
      std::string("In der ") + set + " sind\rkeine Datensätze vorhanden.\rDaher kein Drucken möglich!", kCaption,
      MB_OK | MB_ICONINFORMATION, IDOK});
  Execute();
  EXPECT_FALSE(DialogOpened);
}

INSTANTIATE_TEST_SUITE_P(PrintCommand, PrintCommandEmptySet, ::testing::Values("Gesamtmenge", "Selektionsmenge"),
                         [](const ::testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

TEST_F(PrintCommand, DefaultsOnTwelveRecordsShowTheWorkedConfirmation) {
  // A 42-character source makes the default form 60 wide: 42 + " :  " + the
  // name "Stichworte" + two digits and two blanks.
  Records.Rows[0][3] = std::string(42, 'q');
  // The totals in brackets include the margins: 60 + 5 on the left gives 65, and 64 + 1 at the top
  // + 1 at the bottom gives 66. The range end of 500 is cut to the 12 records for this text alone;
  // the setting keeps 500.
  ExpectConfirmation(PrinterConfirmation("Breite einer Druckzeile:  60 Zeichen  (mit Rand 65)\n"
                                         "Höhe einer Druckseite:   64 Zeilen  (mit Rand 66)\n"
                                         "Anzahl der Datensätze:  12  (von 1 bis 12)"),
                     IDCANCEL);
  Execute();

  const struct {
    TDialogTextSlot Slot;
    const char* Text;
  } numbers[] = {{D::LeftMargin, "5"}, {D::TopMargin, "1"}, {D::LinesPerPage, "64"}, {D::BottomMargin, "1"},
                 {D::RangeStart, "1"}, {D::RangeEnd, "500"}, {D::Copies, "1"}};
  for (const auto& n : numbers) EXPECT_EQ(Shown.Text(n.Slot), n.Text) << n.Slot.Offset;
  // Words are addressed by byte offset, two bytes apart, so FormatWords + 2 is the second format
  // flag.
  EXPECT_EQ(Shown.Word(D::FormatWords + 2), 1);  // Formular
  EXPECT_EQ(Shown.Word(D::TargetWords), 1);      // Drucker (PRN)
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(Shown.Word(D::OptionWords + 2 * k), 1);
  for (size_t k = 0; k < 6; ++k) EXPECT_EQ(Shown.Word(D::FieldWords + 2 * k), 1);
  // Cancel in the confirmation keeps what the dialog took over.
  TPrintSettings expected;
  // The whole object is compared with the defaults, so any other setting altered on its way
  // through the dialog would show.
  expected.RangeEnd = 500;
  EXPECT_EQ(Settings, expected);
  EXPECT_EQ(platform::CurrentCursor(), TCursor::Arrow);
}

struct TTypedCase {
  const char* Name;
  TDialogTextSlot Slot;
  const char* Typed;
  std::function<int(const TPrintSettings&)> Value;
  int Expected;
};

void PrintTo(const TTypedCase& c, std::ostream* out) { *out << c.Name; }

// A text that is no number reads as 0 and then takes the lower limit of its setting: 1 for the
// range and the copies, 0 for a margin. A minus is dropped and a leading blank skipped, but a
// blank behind the digits spoils the number, so "4 " gives 0. Fractions are cut, 12.7 to 12, and
// 1e2 counts as 100.
const TTypedCase kTypedCases[] = {
    {"RangeEndZeroBecomesOne", D::RangeEnd, "0", [](const TPrintSettings& s) { return s.RangeEnd; }, 1},
    {"RangeEndNotANumber", D::RangeEnd, "bis", [](const TPrintSettings& s) { return s.RangeEnd; }, 1},
    {"RangeEndZeroKeepsTheStart", D::RangeEnd, "0", [](const TPrintSettings& s) { return s.RangeStart; }, 1},
    {"RangeEndBeyondTheLimit", D::RangeEnd, "999", [](const TPrintSettings& s) { return s.RangeEnd; }, 500},
    {"RangeStartZero", D::RangeStart, "0", [](const TPrintSettings& s) { return s.RangeStart; }, 1},
    {"LeftMarginLosesItsMinus", D::LeftMargin, "-3", [](const TPrintSettings& s) { return s.LeftMargin; }, 3},
    {"LeftMarginZero", D::LeftMargin, "0", [](const TPrintSettings& s) { return s.LeftMargin; }, 0},
    {"TopMarginWithALeadingBlank", D::TopMargin, " 4", [](const TPrintSettings& s) { return s.TopMargin; }, 4},
    {"BottomMarginWithATrailingBlank", D::BottomMargin, "4 ", [](const TPrintSettings& s) { return s.BottomMargin; },
     0},
    {"LinesPerPageWithAFraction", D::LinesPerPage, "12.7", [](const TPrintSettings& s) { return s.LinesPerPage; }, 12},
    {"LinesPerPageWithAnExponent", D::LinesPerPage, "1e2", [](const TPrintSettings& s) { return s.LinesPerPage; }, 100},
    {"CopiesZero", D::Copies, "0", [](const TPrintSettings& s) { return s.Copies; }, 1},
    {"CopiesNotANumber", D::Copies, "x", [](const TPrintSettings& s) { return s.Copies; }, 1},
};

class PrintCommandTyped : public PrintCommand, public ::testing::WithParamInterface<TTypedCase> {};

TEST_P(PrintCommandTyped, TypedNumbersAreReadAndCorrected) {
  const TTypedCase& c = GetParam();
  Settings = TPrintSettings();
  // Cancel stops before printing, yet the corrected numbers are already in Settings by then, which
  // the check below relies on.
  ExpectConfirmation({}, IDCANCEL);
  Execute([&](TPrintDialogData& data) { data.SetText(c.Slot, c.Typed); });
  EXPECT_EQ(c.Value(Settings), c.Expected) << "typed \"" << c.Typed << "\" at " << c.Slot.Offset;
}

INSTANTIATE_TEST_SUITE_P(PrintCommand, PrintCommandTyped, ::testing::ValuesIn(kTypedCases), TRowName());

// The end rules when the two cross: 9 to 4 becomes 4 to 4, not 4 to 9.
TEST_F(PrintCommand, RangeStartBehindRangeEndBecomesTheEnd) {
  ExpectConfirmation({}, IDCANCEL);
  Execute([](TPrintDialogData& data) {
    data.SetText(D::RangeStart, "9");
    data.SetText(D::RangeEnd, "4");
  });
  EXPECT_EQ(Settings.RangeStart, 4);
  EXPECT_EQ(Settings.RangeEnd, 4);
}

// The end is cut to the 3 records but the start stays at 10. Plain counting would give 3 - 10 + 1
// = -6, so the count has to stop at 0.
TEST_F(PrintCommand, ARangeBehindTheSetCountsNoRecord) {
  Records.Rows.resize(3);
  ExpectConfirmation({}, IDCANCEL);
  Execute([](TPrintDialogData& data) { data.SetText(D::RangeStart, "10"); });
  ASSERT_EQ(Confirmed.size(), 1u);
  EXPECT_NE(Confirmed[0].find("Anzahl der Datensätze:  0  (von 10 bis 3)\n"), std::string::npos) << Confirmed[0];
}

struct TMinimumCase {
  const char* Name;
  TPrintFormat Format;
  bool Title, FieldNames, PageNumbers;
  int Fields;
  uint16_t Minimum;
};

void PrintTo(const TMinimumCase& c, std::ostream* out) { *out << c.Name; }

// A title takes one line and page numbers take two. A list adds two for the field names and one
// for a record, however many fields are on: 1 + 2 + 2 + 1 = 6. A form needs a line for each field
// and nothing extra for the names, so six fields give 1 + 2 + 6 = 9, and three without a title 2 +
// 3 = 5. Labels count their fields alone, whatever the options say, and a mail merge gives 0.
const TMinimumCase kMinimumCases[] = {
    {"ListWithEverything", TPrintFormat::List, true, true, true, 6, 6},
    {"ListWithoutTitle", TPrintFormat::List, false, true, true, 6, 5},
    {"ListBare", TPrintFormat::List, false, false, false, 1, 1},
    {"ListWithTitleAndPageNumbers", TPrintFormat::List, true, false, true, 2, 4},
    {"FormWithEverything", TPrintFormat::Form, true, true, true, 6, 9},
    {"FormOfThreeFieldsWithoutTitle", TPrintFormat::Form, false, true, true, 3, 5},
    {"FormBare", TPrintFormat::Form, false, false, false, 1, 1},
    {"LabelsOfSixFields", TPrintFormat::Labels, true, true, true, 6, 6},
    {"LabelsOfTwoFields", TPrintFormat::Labels, false, false, false, 2, 2},
    {"MailMergeHasNone", TPrintFormat::MailMerge, true, true, true, 6, 0},
};

class PrintCommandMinimum : public PrintCommand, public ::testing::WithParamInterface<TMinimumCase> {};

TEST_P(PrintCommandMinimum, MinimumPageHeightDependsOnFormatAndOptions) {
  const TMinimumCase& c = GetParam();
  TPrintSettings s = PlainSettings(c.Format, TPrintTarget::Printer);
  if (c.Title) store::SetSlotText(s.Title, TPrintSettings::TitleSize, "T");
  s.FieldNames = c.FieldNames;
  s.PageNumbers = c.PageNumbers;
  for (int k = 0; k < c.Fields; ++k) s.Fields[k] = 1;
  EXPECT_EQ(print::MinimumPageHeight(s), c.Minimum)
      << static_cast<int>(c.Format) << c.Title << c.FieldNames << c.PageNumbers << c.Fields;
}

INSTANTIATE_TEST_SUITE_P(PrintCommand, PrintCommandMinimum, ::testing::ValuesIn(kMinimumCases), TRowName());

// Labels with all six fields need 6 lines, so the typed 4 is raised to 6, and with a line of
// margin at the top and bottom the page is 8 high. The width is the longest field, 28 characters,
// and the left margin of 5 makes it 33.
TEST_F(PrintCommand, TooFewLinesAreRaisedToTheMinimumAndShownSo) {
  ExpectConfirmation(PrinterConfirmation("Breite einer Druckzeile:  28 Zeichen  (mit Rand 33)\n"
                                         "Höhe einer Druckseite:   6 Zeilen  (mit Rand 8)\n"
                                         "Anzahl der Datensätze:  12  (von 1 bis 12)"),
                     IDCANCEL);
  Execute([](TPrintDialogData& data) {
    // These words are plain flags without the coupling of radio buttons, so the default format has
    // to be switched off by hand.
    data.SetWord(D::FormatWords + 2, 0);
    data.SetWord(D::FormatWords + 4, 1);  // Etiketten
    data.SetText(D::LinesPerPage, "4");
  });
  EXPECT_EQ(Settings.LinesPerPage, 6);
  // The correction also goes back into the dialog data, so the next opening shows 6 and not the
  // typed 4.
  EXPECT_EQ(DialogData.Text(D::LinesPerPage), "6");
}

TEST_F(PrintCommand, MailMergeConfirmsOnlyTheRecordCount) {
  ExpectConfirmation(PrinterConfirmation("Anzahl der Datensätze:  12  (von 1 bis 12)"), IDCANCEL);
  Execute([](TPrintDialogData& data) {
    data.SetWord(D::FormatWords + 2, 0);
    data.SetWord(D::FormatWords + 6, 1);
  });
  // To a file the confirmation is the box it always was, without a printer.
  User.Expect(TMessageBoxExpectation{Confirmation("Anzahl der Datensätze:  12  (von 1 bis 12)"), kCaption,
                                     MB_OKCANCEL, IDCANCEL});
  // Mail merge is still chosen here: cancelling the confirmation left the dialog data of the first
  // run in place, and this edit changes the target alone.
  Execute([](TPrintDialogData& data) {
    data.SetWord(D::TargetWords, 0);
    data.SetWord(D::TargetWords + 2, 1);
  });
}

TEST_F(PrintCommand, CancelInTheDialogPutsTheDialogDataBack) {
  store::SetSlotText(Settings.Title, TPrintSettings::TitleSize, "Alt");
  print::SettingsToDialogData(Settings, DialogData);
  // Set after the dialog data was filled, so the 500 expected below comes from the command itself,
  // and it stays although the dialog is cancelled.
  Settings.RangeEnd = 0;
  Execute([](TPrintDialogData& data) { data.SetText(D::Title, "Neu"); }, IDCANCEL);
  EXPECT_EQ(DialogData.Text(D::Title), "Alt");
  EXPECT_EQ(Settings.TitleText(), "Alt");
  EXPECT_EQ(Settings.RangeEnd, 500);  // made visible before the dialog opened
  EXPECT_EQ(PrinterInit, "old");
}

TEST_F(PrintCommand, NoFieldSwitchedOnIsRefusedAfterTakingTheSettingsOver) {
  User.Expect(TMessageBoxExpectation{"Es wurde kein Feld ausgewählt.\rDaher kein Drucken möglich!", kCaption,
                                     MB_OK | MB_ICONINFORMATION, IDOK});
  // No confirmation is scripted, since the refusal comes before it. Margin and init string are
  // taken over all the same: #65 turns "old" into "A".
  Execute([](TPrintDialogData& data) {
    for (size_t k = 0; k < 6; ++k) data.SetWord(D::FieldWords + 2 * k, 0);
    data.SetText(D::LeftMargin, "7");
    data.SetText(D::InitString, "#65");
  });
  EXPECT_EQ(Settings.LeftMargin, 7);
  EXPECT_EQ(Settings.Fields[0], 0);
  EXPECT_EQ(PrinterInit, "A");
  EXPECT_EQ(platform::CurrentCursor(), TCursor::Arrow);
}

TEST_F(PrintCommand, ConfirmedJobIsWrittenWithTheNewInitBytes) {
  ExpectConfirmation({}, IDOK);
  Execute([](TPrintDialogData& data) {
    data.SetWord(D::FormatWords + 2, 0);
    data.SetWord(D::FormatWords + 6, 1);  // Serienbrief
    // Leaves the first field on its own, so the file has one column under the heading Feld1.
    for (size_t k = 1; k < 6; ++k) data.SetWord(D::FieldWords + 2 * k, 0);
    data.SetText(D::RangeEnd, "2");
    data.SetText(D::InitString, "Esc'E'");
  });
  EXPECT_EQ(PrinterInit, "\x1B" "E");
  // The init bytes lead, closed by a line end, and come from the string typed in this very run.
  // Umlauts and sharp s are in the DOS code page here, E1, 81 and 94, where an ANSI export has DF,
  // FC and F6.
  EXPECT_EQ(ReadFileBytes(Dir + "/prn"), "\x1B" "E\r\nFeld1\r\nStadtrat beschlie\xE1t Haushalt\r\nNeue Br\x81" "cke er\x94" "ffnet\r\n");
  EXPECT_EQ(platform::CurrentCursor(), TCursor::Arrow);
}

TEST_F(PrintCommand, ThePreviewComesFromTheConfirmationAndGoesBackToIt) {
  const auto list = [](TPrintDialogData& data) {
    data.SetWord(D::FormatWords + 2, 0);
    data.SetWord(D::FormatWords, 1);  // Listendruck
    data.SetText(D::RangeEnd, "2");
    data.SetText(D::InitString, "Esc'E'");
  };
  // Back from the preview, then the preview again and printing from it.
  ExpectConfirmation({}, IDPREVIEW);
  // The answers are used up in this order. Cancel in the preview leads back to the confirmation,
  // which is therefore scripted twice; OK in the preview prints at once, without a third
  // confirmation.
  User.OnPreview(IDCANCEL);
  ExpectConfirmation({}, IDPREVIEW);
  User.OnPreview(IDOK);
  Execute(list);
  EXPECT_EQ(User.PreviewSheets(), (std::vector<int>{1, 1}));
  EXPECT_EQ(User.PrinterJobs(), 1) << "the previews sent nothing";
  const std::string printed = ReadFileBytes(Dir + "/prn");
  EXPECT_TRUE(printed.starts_with("\x1B" "E\r\n")) << "the init string only with the job";
  EXPECT_NE(printed.find("Stadtrat"), std::string::npos);
}

struct TJobTitleCase {
  const char* Name;
  TPrintFormat Format;
  const char* Path;
  const char* Title;
};

void PrintTo(const TJobTitleCase& c, std::ostream* out) { *out << c.Name; }

class PrintCommandJobTitle : public PrintCommand, public ::testing::WithParamInterface<TJobTitleCase> {};

// The path goes in as UTF-8 and the title comes out in ANSI, hence the conversion before
// comparing. Just the file name behind the last slash is used, and an empty path leaves the format
// name with no blank after it.
TEST_P(PrintCommandJobTitle, TheJobIsNamedByTheFormatAndTheCollection) {
  const TJobTitleCase& c = GetParam();
  EXPECT_EQ(base::AnsiToUtf8(print::JobTitle(PlainSettings(c.Format, TPrintTarget::Printer), c.Path)), c.Title)
      << c.Path;
}

INSTANTIATE_TEST_SUITE_P(PrintCommand, PrintCommandJobTitle,
                         ::testing::Values(TJobTitleCase{"List", TPrintFormat::List, "/home/leser/zeitung.zbz",
                                                         "Zettlbox: Liste zeitung.zbz"},
                                           TJobTitleCase{"FormOfARelativePath", TPrintFormat::Form, "magazin.zbi",
                                                         "Zettlbox: Formular magazin.zbi"},
                                           TJobTitleCase{"LabelsWithoutACollection", TPrintFormat::Labels, "",
                                                         "Zettlbox: Etiketten"},
                                           TJobTitleCase{"MailMergeOfAnUmlautName", TPrintFormat::MailMerge,
                                                         "/tmp/Ärger.zbz", "Zettlbox: Serienbrief Ärger.zbz"}),
                         TRowName());

struct TPrinterLinesCase {
  const char* Name;
  TPrinterSheets Sheets;
  const char* Lines;
};

void PrintTo(const TPrinterLinesCase& c, std::ostream* out) { *out << c.Name; }

// The values behind the paper are raw queue, landscape, type size in points and labels per sheet.
// The warning starts below 6 pt: 6.0 passes without it, 5.4 does not. A raw queue shows neither
// paper nor size, and a label count of 1 is not mentioned.
const TPrinterLinesCase kPrinterLines[] = {
    {"portrait", {"zb-ps", "A4", false, false, 10.3, 1}, "Drucker:  zb-ps, A4 hoch, Schrift 10,3 pt"},
    {"landscape at 6 pt", {"zb-ps", "Letter", false, true, 6.0, 1}, "Drucker:  zb-ps, Letter quer, Schrift 6,0 pt"},
    {"labels",
     {"zb-a4", "A4", false, false, 10.3, 20},
     "Drucker:  zb-a4, A4 hoch, 20 Etiketten je Blatt, Schrift 10,3 pt"},
    {"tiny",
     {"zb-ps", "A4", false, true, 5.4, 1},
     "Drucker:  zb-ps, A4 quer, Schrift 5,4 pt\r"
     "Achtung: Die Schrift wird kleiner als 6 pt und ist schwer zu lesen!"},
    {"raw",
     {"zb-raw", "", true, false, 0, 1},
     "Drucker:  zb-raw, ohne Treiber (der Text geht unverändert an den Drucker)"},
};

class PrintCommandPrinterLines : public PrintCommand, public ::testing::WithParamInterface<TPrinterLinesCase> {};

TEST_P(PrintCommandPrinterLines, TheConfirmationNamesThePrinterAndWarnsOfTinyType) {
  const TPrinterLinesCase& c = GetParam();
  EXPECT_EQ(base::AnsiToUtf8(print::PrinterLines(c.Sheets)), c.Lines) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(PrintCommand, PrintCommandPrinterLines, ::testing::ValuesIn(kPrinterLines), TRowName());

struct TWidestLineCase {
  const char* Name;
  TPrintFormat Format;
  int Columns;  // the widest line with its margin
  bool Labels;
};

void PrintTo(const TWidestLineCase& c, std::ostream* out) { *out << c.Name; }

class PrintCommandWidestLine : public PrintCommand, public ::testing::WithParamInterface<TWidestLineCase> {};

TEST_P(PrintCommandWidestLine, ADriverQueueIsToldTheWidestLineOfEveryFormat) {
  const TWidestLineCase& c = GetParam();
  TPrintSettings s = PlainSettings(c.Format, TPrintTarget::Printer);
  // The first article has 28 characters in field 0 and 15 in field 4. A list puts them side by
  // side, 3 + 28 + 2 + 15 = 48; labels give each field its own line, so the longer one decides, 3
  // + 28 = 31; a mail merge joins them with a semicolon, 28 + 1 + 15 = 44.
  s.Fields[0] = s.Fields[4] = 1;
  s.LeftMargin = 3;
  s.TopMargin = 2;
  s.LinesPerPage = 10;
  const std::optional<TPrintJob> job = print::PreparePrintJob(s, Records, DefaultNames());
  ASSERT_TRUE(job);
  const TPrinterPages pages = print::PagesOf(s, *job, Records, "Zettlbox: Test");
  EXPECT_EQ(pages.Columns, c.Columns) << static_cast<int>(c.Format);
  EXPECT_EQ(pages.Labels, c.Labels);
  // The top margin of 2 counts towards the sheet together with the 10 lines of the page.
  EXPECT_EQ(pages.LinesPerSheet, 12);
  EXPECT_EQ(pages.Title, "Zettlbox: Test");
}

// The mail merge's widest line is "Stadtrat beschließt Haushalt;Haushalt; Stadt", without margin.
INSTANTIATE_TEST_SUITE_P(PrintCommand, PrintCommandWidestLine,
                         ::testing::Values(TWidestLineCase{"List", TPrintFormat::List, 3 + 28 + 2 + 15, false},
                                           TWidestLineCase{"Labels", TPrintFormat::Labels, 3 + 28, true},
                                           TWidestLineCase{"MailMerge", TPrintFormat::MailMerge, 44, false}),
                         TRowName());

}  // namespace
