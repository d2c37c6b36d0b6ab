// The measures of a job, before anything is written.
#include "PrintFixture.h"

namespace {

TPrintSettings Job(TPrintFormat format, std::initializer_list<int> fields, bool names, bool numbers) {
  TPrintSettings s = PlainSettings(format, TPrintTarget::AsciiFile);
  for (int f : fields) s.Fields[f - 1] = 1;
  s.FieldNames = names;
  s.LineNumbers = numbers;
  return s;
}

TEST(PrintJob, MeasuresTheLineOfEachFormat) {
  const TTableSource records = Clippings();
  struct Case {
    const char* What;
    TPrintSettings Settings;
    uint16_t LineWidth;
    uint8_t LineNumberWidth;
    uint16_t NameWidth;
  } cases[] = {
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
  for (const Case& c : cases) {
    const std::optional<TPrintJob> job = print::PreparePrintJob(c.Settings, records, DefaultNames());
    ASSERT_TRUE(job) << c.What;
    EXPECT_EQ(job->LineWidth, c.LineWidth) << c.What;
    EXPECT_EQ(job->LineNumberWidth, c.LineNumberWidth) << c.What;
    EXPECT_EQ(job->NameWidth, c.NameWidth) << c.What;
    EXPECT_EQ(job->RecordCount, 12) << c.What;
  }
}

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

TEST(PrintJob, RangeIsCutAtTheLastRecordAndMayBeEmpty) {
  const TTableSource records = Clippings();
  struct Case {
    uint16_t Start, End;
    uint16_t JobStart, JobEnd, Count;
    uint8_t Digits;
  } cases[] = {
      {1, 500, 1, 12, 12, 2}, {3, 5, 3, 5, 3, 1},     {12, 12, 12, 12, 1, 1},
      {20, 500, 20, 12, 0, 1}, {0, 500, 1, 12, 12, 2},
  };
  for (const Case& c : cases) {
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
}

TEST(PrintJob, NoFieldSwitchedOnGivesNoJob) {
  EXPECT_FALSE(print::PreparePrintJob(Job(TPrintFormat::List, {}, true, true), Clippings(), DefaultNames()));
}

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

TEST(PrintJob, OnlyListAndFormHaveATitle) {
  for (TPrintFormat format : {TPrintFormat::Labels, TPrintFormat::MailMerge}) {
    TPrintSettings s = Job(format, {1}, false, false);
    store::SetSlotText(s.Title, TPrintSettings::TitleSize, "Titel #D!");
    const std::optional<TPrintJob> job = print::PreparePrintJob(s, Clippings(), DefaultNames());
    ASSERT_TRUE(job);
    EXPECT_EQ(job->TitleLine, "") << static_cast<int>(format);
  }
}

}  // namespace
