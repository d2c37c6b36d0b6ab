/*
 * Tests the paging arithmetic without a window. Moves change the top line freely, BeginDrawing
 * clamps it and tells whether a drawing is due, and EndDrawing records the position as drawn. A
 * caller therefore has to begin a drawing before it reads the top line or the percentage after a
 * move.
 */
#include "manual/ManualPager.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/RowName.h"

namespace {

constexpr int kLines = 100;  // highest top line 73

struct TMove {
  const char* Name;
  int From;
  // Holds a pointer to a member function; calling it with a pager runs that move on the pager.
  std::function<void(TManualPager&)> Move;
  int Top;
  int Percent;
};

// Each row: draw at From, apply the move, clamp; the resulting top and percent.
void PrintTo(const TMove& m, std::ostream* out) { *out << m.Name; }

// With a highest top of 73, percentages are rounded down: 26 * 100 / 73 = 35 and 4 * 100 / 73 = 5.
// A page down from 60 would reach 86 and is clamped to 73.
const TMove kMoves[] = {
    {"line down", 0, &TManualPager::LineDown, 1, 1},
    {"line up at the top", 0, &TManualPager::LineUp, 0, 0},
    {"page down", 0, &TManualPager::PageDown, 26, 35},
    {"page up from 10", 10, &TManualPager::PageUp, 0, 0},
    {"page up from 30", 30, &TManualPager::PageUp, 4, 5},
    {"page down near the end", 60, &TManualPager::PageDown, 73, 100},
    {"line down at the end", 73, &TManualPager::LineDown, 73, 100},
    {"to the end", 5, &TManualPager::ToEnd, 73, 100},
    {"to the start", 40, &TManualPager::ToStart, 0, 0},
};

class ManualPagerMove : public ::testing::TestWithParam<TMove> {};

TEST_P(ManualPagerMove, MovesAreClampedToTheText) {
  const TMove& m = GetParam();
  TManualPager pager(kLines);
  pager.ToStart();
  for (int k = 0; k < m.From; ++k) pager.LineDown();
  EXPECT_TRUE(pager.BeginDrawing(true));
  pager.EndDrawing();
  m.Move(pager);
  static_cast<void>(pager.BeginDrawing(false));  // only its clamp is looked at here
  EXPECT_EQ(pager.TopLine(), m.Top) << m.Name;
  EXPECT_EQ(pager.Percent(), m.Percent) << m.Name;
}

INSTANTIATE_TEST_SUITE_P(ManualPager, ManualPagerMove, ::testing::ValuesIn(kMoves), TRowName());

TEST(ManualPager, DrawsOnlyWhenTheTopLineChangedOrWhenForced) {
  TManualPager pager(kLines);
  EXPECT_TRUE(pager.BeginDrawing(false)) << "never drawn yet";
  pager.EndDrawing();
  EXPECT_FALSE(pager.BeginDrawing(false));
  EXPECT_TRUE(pager.BeginDrawing(true));

  pager.LineUp();  // absorbed by the clamp
  EXPECT_FALSE(pager.BeginDrawing(false));
  pager.LineDown();
  EXPECT_TRUE(pager.BeginDrawing(false));
  pager.EndDrawing();

  pager.ToEnd();
  EXPECT_TRUE(pager.BeginDrawing(false));
  pager.EndDrawing();
  pager.PageDown();
  EXPECT_FALSE(pager.BeginDrawing(false)) << "a step past the end draws nothing";
  EXPECT_EQ(pager.TopLine(), pager.HighestTop());
}

TEST(ManualPager, CaptionTellsThePercentage) {
  TManualPager pager(kLines);
  EXPECT_EQ(pager.Caption(), "ANLEITUNG  zu Zettlbox v1.3   -   ( 0 % )");
  pager.ToEnd();
  EXPECT_EQ(pager.Caption(), "ANLEITUNG  zu Zettlbox v1.3   -   ( 100 % )");
}

TEST(ManualPager, ATextShorterThanAPageStaysAtTheTop) {
  // 10 - 27 is negative, so the highest top is 0. The percentage must then be 100 and not a
  // division by zero.
  TManualPager pager(10);
  pager.PageDown();
  static_cast<void>(pager.BeginDrawing(false));  // only its clamp is looked at here
  EXPECT_EQ(pager.TopLine(), 0);
  EXPECT_EQ(pager.HighestTop(), 0);
  EXPECT_EQ(pager.Percent(), 100);
}

}  // namespace
