/*
 * Checks that nested, ended and paused busy cursors leave behind the cursor the surrounding code
 * expects. The current cursor outlives a test, so each one finishes with the arrow showing again.
 */
#include "platform/Cursor.h"

#include <gtest/gtest.h>

namespace {

TEST(BusyCursor, AnInnerOneLeavesTheOuterOnesCursor) {
  ASSERT_EQ(platform::CurrentCursor(), TCursor::Arrow);
  {
    TBusyCursor outer;
    {
      TBusyCursor inner;
      EXPECT_EQ(platform::CurrentCursor(), TCursor::Busy);
    }
    EXPECT_EQ(platform::CurrentCursor(), TCursor::Busy);
  }
  EXPECT_EQ(platform::CurrentCursor(), TCursor::Arrow);
}

TEST(BusyCursor, EndedEarlyItTouchesTheCursorNoMore) {
  {
    TBusyCursor busy;
    busy.End();
    EXPECT_EQ(platform::CurrentCursor(), TCursor::Arrow);
    platform::SetCursor(TCursor::Busy);  // somebody else's from here on
  }
  EXPECT_EQ(platform::CurrentCursor(), TCursor::Busy);
  // Puts the arrow back by hand: the ended guard no longer does, and the first test asserts an
  // arrow on entry.
  platform::SetCursor(TCursor::Arrow);
}

TEST(BusyCursor, APauseShowsTheArrowAndGivesTheBusyCursorBack) {
  TBusyCursor busy;
  {
    const TBusyCursor::TPause asking;
    EXPECT_EQ(platform::CurrentCursor(), TCursor::Arrow);
  }
  EXPECT_EQ(platform::CurrentCursor(), TCursor::Busy);
  busy.End();
  EXPECT_EQ(platform::CurrentCursor(), TCursor::Arrow);
}

}  // namespace
