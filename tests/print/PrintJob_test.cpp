// The measures of a job, before anything is written.
#include "PrintFixture.h"
#include "support/RowName.h"

namespace {

// Checks what PreparePrintJob works out from settings and records alone: the line and column
// widths, the range, the record count and the title. This helper builds the settings for an ASCII
// file, taking field numbers from 1 and switching on the matching entries, which count from 0. The
// table-driven tests pair such settings with the expected measures, and the others shape range or
// title themselves. The records are the twelve clippings throughout, so the expected numbers
// depend on the text lengths in that table.
TPrintSettings Job(TPrintFormat format, std::initializer_list<int> fields, bool names, bool numbers) {
  TPrintSettings s = PlainSettings(format, TPrintTarget::AsciiFile);
  for (int f : fields) s.Fields[f - 1] = 1;
  s.FieldNames = names;
  s.LineNumbers = numbers;
  return s;
}

struct TMeasureCase {
  const char* Name;
  TPrintSettings Settings;
  uint16_t LineWidth;
  uint8_t LineNumberWidth;
  uint16_t NameWidth;
};

void PrintTo(const TMeasureCase& c, std::ostream* out) { *out << c.Name; }

// The row with short names prints fields 2 and 3 only: the longest text is the author of 18, plus
// 4 for the separator and 5 for "Thema" or "Autor", which makes 27. Labels and mail-merge have
// names and numbers switched on to show that these add nothing.
const TMeasureCase kMeasureCases[] = {
    // Columns of 28 and 18, two blanks after each, the number's two digits;
    // without numbers the last column has no blanks behind it.
    {"list with numbers", Job(TPrintFormat::List, {1, 3}, false, true), 52, 2, 0},
    {"list without numbers", Job(TPrintFormat::List, {1, 3}, true, false), 48, 0, 0},
    // Longest text 28, " :  ", the name column of 7, number and two blanks.
    {"form full", Job(TPrintFormat::Form, {1, 2, 3}, true, true), 43, 2, 7},
    {"form bare", Job(TPrintFormat::Form, {1, 2, 3}, false, false), 28, 0, 0},
    {"form short names", Job(TPrintFormat::Form, {2, 3}, true, false), 27, 0, 5},
    {"labels ignore the options", Job(TPrintFormat::Labels, {1}, true, true), 28, 0, 0},
    {"mail-merge measures nothing", Job(TPrintFormat::MailMerge, {1}, true, true), 0, 0, 0},
};

class PrintJobMeasure : public ::testing::TestWithParam<TMeasureCase> {};

// RangeEnd is left at MaxRecords, so the count of 12 comes from the table, even for mail-merge,
// which has no widths.
TEST_P(PrintJobMeasure, MeasuresTheLineOfEachFormat) {
  const TMeasureCase& c = GetParam();
  const TTableSource records = Clippings();
  const std::optional<TPrintJob> job = print::PreparePrintJob(c.Settings, records, DefaultNames());
  ASSERT_TRUE(job) << c.Name;
  EXPECT_EQ(job->LineWidth, c.LineWidth) << c.Name;
  EXPECT_EQ(job->LineNumberWidth, c.LineNumberWidth) << c.Name;
  EXPECT_EQ(job->NameWidth, c.NameWidth) << c.Name;
  EXPECT_EQ(job->RecordCount, 12) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(PrintJob, PrintJobMeasure, ::testing::ValuesIn(kMeasureCases), TRowName());

// Within records 1 and 2 the longest author has 6 letters; record 7 would make that column 18.
// Unprinted columns ignore their texts: "Tagblatt 3/91" has 13 characters, yet the column keeps
// the 6 of "Quelle".
TEST(PrintJob, ListColumnsAreAsWideAsTheirLongestTextOrName) {
  TTableSource records = Clippings();
  TPrintSettings s = Job(TPrintFormat::List, {1, 2, 3}, false, false);
  s.RangeEnd = 2;  // the longest author is behind the range
  const std::optional<TPrintJob> job = print::PreparePrintJob(s, records, DefaultNames());
  ASSERT_TRUE(job);
  const std::array<uint16_t, FieldCount> widths = {28, 7, 6, 6, 10, 9};  // unprinted ones keep their name
  EXPECT_EQ(job->ColumnWidth, widths);
  EXPECT_EQ(job->Fields, (std::vector<int>{1, 2, 3}));
}

struct TRangeCase {
  const char* Name;
  uint16_t Start, End;
  uint16_t JobStart, JobEnd, Count;
  uint8_t Digits;
};

void PrintTo(const TRangeCase& c, std::ostream* out) { *out << c.Name; }

// Digits follows the number of records printed, not their positions: record 12 alone needs one
// digit, records 1 to 12 need two. A start of 0 is raised to 1. A start behind the last record is
// kept, so the range runs from 20 to 12, and the count must be 0 rather than a wrapped negative
// number; one digit is still reserved.
const TRangeCase kRangeCases[] = {
    {"AllRecords", 1, 500, 1, 12, 12, 2},   {"APart", 3, 5, 3, 5, 3, 1},
    {"TheLastAlone", 12, 12, 12, 12, 1, 1}, {"BeyondTheLast", 20, 500, 20, 12, 0, 1},
    {"FromZero", 0, 500, 1, 12, 12, 2},
};

class PrintJobRange : public ::testing::TestWithParam<TRangeCase> {};

TEST_P(PrintJobRange, RangeIsCutAtTheLastRecordAndMayBeEmpty) {
  const TRangeCase& c = GetParam();
  const TTableSource records = Clippings();
  TPrintSettings s = Job(TPrintFormat::List, {1}, false, true);
  s.RangeStart = c.Start;
  s.RangeEnd = c.End;
  const std::optional<TPrintJob> job = print::PreparePrintJob(s, records, DefaultNames());
  ASSERT_TRUE(job);
  EXPECT_EQ(job->RangeStart, c.JobStart) << c.Start << ".." << c.End;
  EXPECT_EQ(job->RangeEnd, c.JobEnd) << c.Start << ".." << c.End;
  EXPECT_EQ(job->RecordCount, c.Count) << c.Start << ".." << c.End;
  EXPECT_EQ(job->LineNumberWidth, c.Digits) << c.Start << ".." << c.End;
}

INSTANTIATE_TEST_SUITE_P(PrintJob, PrintJobRange, ::testing::ValuesIn(kRangeCases), TRowName());

TEST(PrintJob, NoFieldSwitchedOnGivesNoJob) {
  EXPECT_FALSE(print::PreparePrintJob(Job(TPrintFormat::List, {}, true, true), Clippings(), DefaultNames()));
}

// Records 3 to 5 make the count 3, and only the first "#D!" is replaced. The resulting title has
// 18 characters against 10 for "Wirtschaft", the longest text in the range, so the title sets the
// line width.
TEST(PrintJob, TitleTakesTheCountForTheFirstPlaceholderAndMayWidenTheLine) {
  TPrintSettings s = Job(TPrintFormat::List, {2}, false, false);
  s.RangeStart = 3;
  s.RangeEnd = 5;
  store::SetSlotText(s.Title, TPrintSettings::TitleSize, base::Ansi("#D! Artikel über #D!"));
  const std::optional<TPrintJob> job = print::PreparePrintJob(s, Clippings(), DefaultNames());
  ASSERT_TRUE(job);
  EXPECT_EQ(job->TitleLine, "3 Artikel \x81" "ber #D!");  // OEM for an ASCII file
  EXPECT_EQ(job->LineWidth, 18);                         // wider than the column of 10
}

class PrintJobUntitled : public ::testing::TestWithParam<TPrintFormat> {};

// The title is stored in the settings but must not reach the job for these formats.
TEST_P(PrintJobUntitled, OnlyListAndFormHaveATitle) {
  const TPrintFormat format = GetParam();
  TPrintSettings s = Job(format, {1}, false, false);
  store::SetSlotText(s.Title, TPrintSettings::TitleSize, "Titel #D!");
  const std::optional<TPrintJob> job = print::PreparePrintJob(s, Clippings(), DefaultNames());
  ASSERT_TRUE(job);
  EXPECT_EQ(job->TitleLine, "") << static_cast<int>(format);
}

INSTANTIATE_TEST_SUITE_P(PrintJob, PrintJobUntitled, ::testing::Values(TPrintFormat::Labels, TPrintFormat::MailMerge),
                         [](const ::testing::TestParamInfo<TPrintFormat>& row) {
                           return row.param == TPrintFormat::Labels ? "Labels" : "MailMerge";
                         });

}  // namespace
