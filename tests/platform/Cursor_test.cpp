#include "platform/Cursor.h"

#include <gtest/gtest.h>

namespace {

TEST(BusyCursor, AnInnerOneLeavesTheOuterOnesCursor) {
  ASSERT_EQ(CurrentCursor(), TCursor::Arrow);
  {
    TBusyCursor outer;
    {
      TBusyCursor inner;
      EXPECT_EQ(CurrentCursor(), TCursor::Busy);
    }
    EXPECT_EQ(CurrentCursor(), TCursor::Busy);
  }
  EXPECT_EQ(CurrentCursor(), TCursor::Arrow);
}

TEST(BusyCursor, EndedEarlyItTouchesTheCursorNoMore) {
  {
    TBusyCursor busy;
    busy.End();
    EXPECT_EQ(CurrentCursor(), TCursor::Arrow);
    SetCursor(TCursor::Busy);  // somebody else's from here on
  }
  EXPECT_EQ(CurrentCursor(), TCursor::Busy);
  SetCursor(TCursor::Arrow);
}

TEST(BusyCursor, APauseShowsTheArrowAndGivesTheBusyCursorBack) {
  TBusyCursor busy;
  {
    const TBusyCursor::TPause asking;
    EXPECT_EQ(CurrentCursor(), TCursor::Arrow);
  }
  EXPECT_EQ(CurrentCursor(), TCursor::Busy);
  busy.End();
  EXPECT_EQ(CurrentCursor(), TCursor::Arrow);
}

}  // namespace
