// The sheets of a driver queue as planned and as the preview shows them.
#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/qt/PrintedSheets.h"
#include "platform/qt/SheetPreview.h"
#include "support/ScopedEnvironment.h"
#include "support/SilentScheduler.h"

namespace {

struct PlanCase {
  const char* Name;
  int Lines, Columns;
  bool Labels;
  TSheetSize Paper;
  bool Landscape;
  int Across, Down;
  double MinPoints, MaxPoints;
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.Name; }

class SheetPlan : public ::testing::TestWithParam<PlanCase> {};

constexpr TSheetSize A4{210, 297};
constexpr TSheetSize Letter{215.9, 279.4};
constexpr TSheetSize Label{89, 36};

TEST_P(SheetPlan, TakesTheOrientationOfTheLargerTypeAndTilesLabels) {
  const PlanCase& c = GetParam();
  TPrinterPages pages;
  pages.LinesPerSheet = c.Lines;
  pages.Columns = c.Columns;
  pages.Labels = c.Labels;
  const TSheetPlan plan = platform::PlanSheets(pages, c.Paper, false);
  EXPECT_EQ(plan.Landscape, c.Landscape);
  EXPECT_EQ(plan.Across, c.Across);
  EXPECT_EQ(plan.Down, c.Down);
  EXPECT_GE(plan.PointSize, c.MinPoints);
  EXPECT_LE(plan.PointSize, c.MaxPoints);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetPlan,
    ::testing::Values(
        // The default form: 66 lines of 65 columns stay upright.
        PlanCase{"FormUpright", 66, 65, false, A4, false, 1, 1, 10, 10.5},
        // Fields 1, 3 and 4 at full length: 193 columns, 5.4 pt upright.
        PlanCase{"WideListAcross", 66, 193, false, A4, true, 1, 1, 6.6, 7.0},
        // All six fields on Letter: 391 columns stay below 6 pt either way.
        PlanCase{"AllFieldsSmallAcross", 66, 391, false, Letter, true, 1, 1, 3.0, 3.6},
        PlanCase{"LabelsOnA4", 6, 30, true, A4, false, 2, 10, 10, 10.5},
        PlanCase{"WideLabelsOnA4Across", 6, 80, true, A4, true, 1, 7, 10, 10.5},
        // A label-sized paper: one label a sheet, as large as it allows.
        PlanCase{"LabelOnALabel", 6, 30, true, Label, false, 1, 1, 4, 10.5}),
    [](const ::testing::TestParamInfo<PlanCase>& row) { return std::string(row.param.Name); });

// Label pages of text, each naming its number.
TSheetJob Labels(int count) {
  TSheetJob job;
  for (int k = 1; k <= count; ++k) job.push_back({"", "  Etikett " + std::to_string(k), "  " + std::string(20, 'x')});
  return job;
}

TEST(SheetPreview, ShowsTheSheetsOfEveryJobWithTheirCount) {
  TPrinterPages pages;
  pages.LinesPerSheet = 6;
  pages.Columns = 30;
  pages.Labels = true;
  const TSheetPlan plan = platform::PlanSheets(pages, A4, false);
  // 25 labels fill two sheets; the next job begins a third.
  const std::vector<TSheetJob> jobs = {Labels(25), Labels(3)};
  EXPECT_EQ(platform::SheetCount(plan, 25) + platform::SheetCount(plan, 3), 3);
  TPrinterSheets printer{"zb-ps", "A4", false, false, plan.PointSize, plan.Across * plan.Down};
  TSheetPreview preview(nullptr, jobs, plan, printer, 3);
  ASSERT_NE(preview.Sheets(), nullptr) << preview.Missing();
  preview.show();
  preview.Sheets()->Update();
  QApplication::processEvents();
  EXPECT_EQ(preview.Sheets()->PageCount(), 3);
  EXPECT_EQ(preview.Summary().toStdString(), "zb-ps, A4 hoch, 20 Etiketten je Blatt, Schrift 10,3 pt: 3 Blätter");
  EXPECT_EQ(preview.windowTitle().toStdString(), "..Druckvorschau..");

  const QImage shown = preview.grab().toImage();
  int dark = 0;
  for (int y = 0; y < shown.height(); y += 2)
    for (int x = 0; x < shown.width(); x += 2) dark += qGray(shown.pixel(x, y)) < 80;
  EXPECT_GT(dark, 100) << "the labels' text is on the sheet";
  if (const char* folder = std::getenv("ZB_SCREENSHOTS")) shown.save(QString::fromUtf8(folder) + "/preview.png");
  preview.close();
}

// Qt's printer support would ask a scheduler that never answers for its
// printers as the preview's printer is made.
TEST(SheetPreview, OpensAtOnceWhileTheSchedulerDoesNotAnswer) {
  const std::string socket = (std::filesystem::temp_directory_path() /
                              ("zb-silent-" + std::to_string(getpid()) + ".sock")).string();
  TSilentScheduler silent(socket);
  ASSERT_TRUE(silent.Listening);
  TScopedEnvironment environment;
  environment.Set("CUPS_SERVER", socket.c_str());
  TPrinterPages pages;
  pages.Columns = 30;
  const TSheetPlan plan = platform::PlanSheets(pages, A4, false);
  const auto start = std::chrono::steady_clock::now();
  TSheetPreview preview(nullptr, {Labels(1)}, plan, TPrinterSheets{"zb-ps", "A4", false, false, 10, 1}, 1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_NE(preview.Sheets(), nullptr) << preview.Missing();
}

}  // namespace
