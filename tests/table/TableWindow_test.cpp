#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Charset.h"
#include "commands/CommandIds.h"
#include "platform/MessageBox.h"
#include "shell/RecordCommands.h"
#include "support/RowName.h"
#include "table/TableFixture.h"

namespace {

// The number before the slash is the top row. The percentage is the rows above it times 100,
// divided by the rows that do not fit; a table that fits completely shows 100.
std::string Caption(int top, int rows, int percent) {
  return "Listenausgabe von Zettlbox v1.3   -   " + std::to_string(top) + "/" + std::to_string(rows) + "  ( " +
         std::to_string(percent) + " % )";
}

using TableWindowTest = TableTest;

TEST_F(TableWindowTest, AShortTableFitsWithoutBarsAndBlankLinesBelow) {
  Fill(3, ShortText);
  TTableWindow* window = OpenTable("1", "500");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetCaption(), Caption(1, 3, 100));
  EXPECT_FALSE(window->IsScrollBarVisible(SB_VERT));
  EXPECT_FALSE(window->IsScrollBarVisible(SB_HORZ));
  // VisibleRows is held to the rows there are, so it is 3 and not the number of lines the window
  // has room for.
  EXPECT_EQ(window->View().VisibleRows, 3);

  const TBitmap shown = window->CaptureBackground();
  EXPECT_TRUE(LineIsInverted(shown, 2)) << "the current record, position 1";
  EXPECT_FALSE(LineIsInverted(shown, 3));
  EXPECT_TRUE(LineShowsRecord(shown, 3, 2));
  EXPECT_TRUE(LineShowsRecord(shown, 4, 3));
  const int lastWhole = (window->ClientSize().Height - 7) / 17 - 1;
  for (int line = 5; line <= lastWhole; ++line) EXPECT_TRUE(LineIsBlank(shown, line)) << line;
}

TEST_F(TableWindowTest, HeaderNamesStandAtTheColumnsAboveABlackRule) {
  Fill(3, ShortText);
  Names.Set(Category, 4, "Fundort");
  // The boxes stand for fields 1, 4 and 6. Field 4 was renamed above; the other two show the names
  // they have from the start.
  TTableWindow* window = OpenTable("1", "500", {200, 230, 250});
  ASSERT_NE(window, nullptr);
  const TBitmap shown = window->CaptureBackground();

  // Draws the header as it should look: names begin at Origin + 1, and a column is followed by 20
  // pixels of space, the same steps as in the rows below.
  TBitmap expected(shown.Width(), shown.Height());
  TDC dc(expected);
  const TTableLayout& layout = State.Layout;
  int x = layout.Origin + 1;
  const char* names[] = {"Artikel", "Fundort", "Bemerkung"};
  for (int c = 1; c <= 3; ++c) {
    dc.TextOut(x, 8, names[c - 1]);
    x += layout.ColumnWidth(c) + 20;
  }
  for (int y = 8; y < 24; ++y)
    for (int px = 0; px < shown.Width(); ++px) ASSERT_EQ(shown.Pixel(px, y), expected.Pixel(px, y)) << px << "," << y;

  const int width = window->ClientSize().Width;
  // The right and bottom bounds are exclusive, so 30 to 32 means two pixel rows. The checks of row
  // 29 and of rows 32 to 41 pin the rule to that thickness.
  EXPECT_EQ(shown.CountPixels(0, 30, width, 32, platform::RGB(0, 0, 0)), 2 * width) << "rows 30 and 31, all across";
  EXPECT_EQ(shown.CountPixels(0, 29, width, 30, platform::RGB(0, 0, 0)), 0);
  EXPECT_EQ(shown.CountPixels(0, 32, width, 42, platform::RGB(0, 0, 0)), 0);
  EXPECT_TRUE(LineIsInverted(shown, 2)) << "rows begin on line 2, y = 42";
}

TEST_F(TableWindowTest, WithoutFieldNamesRowsBeginOnTheFirstLine) {
  Fill(4, ShortText);
  User.OnDialog([](TDialogDriver& d) {
    d.SetCheck(290, false);
    d.Click(1);
  });
  table::ShowTable(Context());
  platform::ProcessPendingMessages();
  ASSERT_TRUE(State.TableOpen);
  const TBitmap shown = State.TableWnd->CaptureBackground();
  EXPECT_EQ(State.TableWnd->View().HeaderLines, 0);
  EXPECT_TRUE(LineIsInverted(shown, 0));
  EXPECT_TRUE(LineShowsRecord(shown, 1, 2)) << "covers y 25 to 40: no rule either";
}

// Keys with their modifiers, pressed in order from the top of a 500-row table, and the top row and
// percentage they should end at.
struct TScrollCase {
  const char* Name;
  std::vector<std::pair<uint16_t, uint8_t>> Keys;
  int Top;
  int Percent;
};

void PrintTo(const TScrollCase& c, std::ostream* out) { *out << c.Name; }

// With 20 of 500 rows visible the top row runs from 1 to 481, which is 480 steps. A page is 19
// rows, so one row stays in view: 1 + 19 = 20 and 481 - 19 = 462. Percentages are cut to whole
// numbers, so 461 * 100 / 480 is 96.
const TScrollCase kScrollCases[] = {
    {"page down from row 1", {{VK_NEXT, 0}}, 20, 19 * 100 / 480},
    {"down", {{VK_DOWN, 0}}, 2, 100 / 480},
    {"up at the top", {{VK_UP, 0}}, 1, 0},
    {"alt+end: the last page", {{VK_END, FALT}}, 481, 100},
    {"down at the end", {{VK_END, FALT}, {VK_DOWN, FALT}}, 481, 100},
    {"page up from the end", {{VK_END, FALT}, {VK_PRIOR, 0}}, 462, 461 * 100 / 480},
    {"alt+home", {{VK_NEXT, 0}, {VK_HOME, FALT}}, 1, 0},
    {"alt+home from the end: short numbers over long ones", {{VK_END, FALT}, {VK_HOME, FALT}}, 1, 0},
};

class TableWindowScroll : public TableWindowTest, public ::testing::WithParamInterface<TScrollCase> {};

TEST_P(TableWindowScroll, FiveHundredRowsScrollByRowsPagesAndEnds) {
  const TScrollCase& c = GetParam();
  Fill(500, WideText);
  TTableWindow* window = OpenTable("1", "500");
  ASSERT_NE(window, nullptr);
  // The wide texts bring up the horizontal bar, which takes height from the rows. The cases are
  // worked out for 20 visible rows, so the test stops here if the window holds another number.
  ASSERT_TRUE(window->IsScrollBarVisible(SB_HORZ));
  ASSERT_EQ(window->View().VisibleRows, 20);
  for (auto [vk, modifiers] : c.Keys) Key(vk, modifiers);
  EXPECT_EQ(window->View().TopRow, c.Top);
  EXPECT_EQ(window->GetCaption(), Caption(c.Top, 500, c.Percent));
  EXPECT_EQ(window->GetScrollPos(SB_VERT), c.Top);
  const TBitmap shown = window->CaptureBackground();
  // Record 1 stays marked while the table scrolls. LineShowsRecord expects normal colours and
  // would fail on the inverted line, so top row 1 needs its own check.
  if (c.Top == 1)
    EXPECT_TRUE(LineIsInverted(shown, 2)) << "position 1 is the current record";
  else
    EXPECT_TRUE(LineShowsRecord(shown, 2, c.Top));
  EXPECT_TRUE(LineShowsRecord(shown, 3, c.Top + 1));
  EXPECT_TRUE(LineShowsRecord(shown, 21, c.Top + 19));
  EXPECT_TRUE(LineIsBlank(shown, 22)) << "the line cut by the client area's edge";
  // The keys of these cases also have record commands in the accelerator table; the table must use
  // them itself and pass none on.
  EXPECT_TRUE(Main->Commands.empty());
  Key(VK_ESCAPE);
  ASSERT_FALSE(State.TableOpen);
}

INSTANTIATE_TEST_SUITE_P(TableWindow, TableWindowScroll, ::testing::ValuesIn(kScrollCases), TRowName());

// The mouse wheel over the table: three rows a notch, each as the arrow of
// the scroll bar moves it, clamped at the ends.
struct TTheMouseWheelScrollsThreeRowsANotchCase {
  const char* Name;
  std::vector<int> Notches;  // positive: up
  // Presses Alt+End first, so the wheel starts from top row 481 instead of 1.
  bool FromTheEnd;
  int Top;
};

void PrintTo(const TTheMouseWheelScrollsThreeRowsANotchCase& c, std::ostream* out) { *out << c.Name; }

// The notches -1, -2 and 1 give 1 + 3 + 6 - 3 = 7, and two notches up from the end give 481 - 6 =
// 475.
std::vector<TTheMouseWheelScrollsThreeRowsANotchCase> TheMouseWheelScrollsThreeRowsANotchRows() {
  return {
      {"one notch down", {-1}, false, 4},
      {"three down, one up", {-1, -2, 1}, false, 7},
      {"up at the top", {1}, false, 1},
      {"down at the end", {-1}, true, 481},
      {"up from the end", {2}, true, 475},
  };
}

class TheMouseWheelScrollsThreeRowsANotch
    : public TableWindowTest,
      public ::testing::WithParamInterface<TTheMouseWheelScrollsThreeRowsANotchCase> {};

TEST_P(TheMouseWheelScrollsThreeRowsANotch, Row) {
  const TTheMouseWheelScrollsThreeRowsANotchCase& c = GetParam();
  Fill(500, WideText);
  TTableWindow* window = OpenTable("1", "500");
  ASSERT_NE(window, nullptr);
  if (c.FromTheEnd) Key(VK_END, FALT);
  // The pointer stands over a row of the table. An entry is sent with one call, so -2 means two
  // notches at once.
  for (int notches : c.Notches) SimulateWheel(*window, 200, ClickY(5), notches);
  platform::ProcessPendingMessages();
  EXPECT_EQ(window->View().TopRow, c.Top);
  EXPECT_EQ(window->GetScrollPos(SB_VERT), c.Top);
  EXPECT_EQ(window->GetCaption(), Caption(c.Top, 500, (c.Top - 1) * 100 / 480));
  if (c.Top > 1) {
    EXPECT_TRUE(LineShowsRecord(window->CaptureBackground(), 2, c.Top));
  }
  Key(VK_ESCAPE);
  ASSERT_FALSE(State.TableOpen);
}

INSTANTIATE_TEST_SUITE_P(TableWindow, TheMouseWheelScrollsThreeRowsANotch,
                         ::testing::ValuesIn(TheMouseWheelScrollsThreeRowsANotchRows()), TRowName());

TEST_F(TableWindowTest, TheThumbPositionsTheTableAndTheCaptionShowsThePercentage) {
  Fill(500, WideText);
  TTableWindow* window = OpenTable("1", "500");
  ASSERT_NE(window, nullptr);
  int min = 0, max = 0;
  window->GetScrollRange(SB_VERT, min, max);
  // Scroll positions are top rows, so the range ends at 500 - 20 + 1 = 481 and not at 500.
  EXPECT_EQ(min, 1);
  EXPECT_EQ(max, 481);
  window->VScroll(SB_THUMBTRACK, 300);
  EXPECT_EQ(window->View().TopRow, 1) << "the dragged thumb is not followed";
  window->VScroll(SB_THUMBPOSITION, 400);
  EXPECT_EQ(window->View().TopRow, 400);
  // 399 rows lie above row 400, and 399 * 100 / 480 is cut to 83.
  EXPECT_EQ(window->GetCaption(), Caption(400, 500, 83));
  // One row down leads to 401, then a page of 19 rows up to 382.
  window->VScroll(SB_LINEDOWN, 0);
  window->VScroll(SB_PAGEUP, 0);
  EXPECT_EQ(window->View().TopRow, 382);
  window->VScroll(SB_BOTTOM, 0);
  EXPECT_EQ(window->View().TopRow, 481);
  window->VScroll(SB_TOP, 0);
  EXPECT_EQ(window->View().TopRow, 1);
}

TEST_F(TableWindowTest, ItOpensOnTheCurrentRecordsRowInverted) {
  // Sixty records leave more rows than fit; otherwise row 5 could not become the top row.
  Fill(60, ShortText);
  Store.MoveTo(FullSet, 9);
  TTableWindow* window = OpenTable("5", "500");
  ASSERT_NE(window, nullptr);
  // The range starts at 5, so record 9 is row 9 - 5 + 1 = 5. The mark keeps the position 9.
  EXPECT_EQ(window->View().TopRow, 5);
  EXPECT_EQ(window->View().MarkedRecord, 9);
  const TBitmap shown = window->CaptureBackground();
  EXPECT_TRUE(LineIsInverted(shown, 2));
  EXPECT_FALSE(LineIsInverted(shown, 3));
  EXPECT_TRUE(LineShowsRecord(shown, 3, 10));
  // Records 5 to 60 make 56 rows, and four of them lie above the top row.
  EXPECT_EQ(window->GetCaption(), Caption(5, 56, 4 * 100 / (56 - window->View().VisibleRows)));
}

TEST_F(TableWindowTest, ADoubleClickOnARowShowsItsRecordAndMarksIt) {
  Fill(10, ShortText);
  Store.MoveTo(FullSet, 2);
  TTableWindow* window = OpenTable("1", "500");
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(LineIsInverted(window->CaptureBackground(), 3));

  // The header, the gap above the first row and below the last: nothing.
  for (int y : {2, 8, 20, 31, 40, ClickY(12), ClickY(20)}) {
    SimulateDoubleClick(*window, 100, y);
    platform::ProcessPendingMessages();
    EXPECT_EQ(window->View().MarkedRecord, 2) << y;
  }
  ASSERT_TRUE(User.MessageBoxes().empty());

  User.Expect(TMessageBoxExpectation{"(1)  R4F1\r(2)  R4F2\r(3)  R4F3\r(4)  R4F4\r(5)  R4F5\r(6)  R4F6",
                                     "Eintrag 4 von 10", MB_OK, IDOK});
  SimulateDoubleClick(*window, 100, ClickY(5));
  platform::ProcessPendingMessages();
  EXPECT_EQ(window->View().MarkedRecord, 4);
  // Moving the mark has to redraw two lines: the one that loses the inversion and the one that
  // gains it.
  const TBitmap shown = window->CaptureBackground();
  EXPECT_TRUE(LineShowsRecord(shown, 3, 2)) << "the old mark is gone";
  EXPECT_TRUE(LineIsInverted(shown, 5));
}

// The keyboard's double click: Space shows the marked record first, then
// the next one each time, scrolled into view, from the last back to the first.
TEST_F(TableWindowTest, SpaceShowsTheMarkedRecordThenEachNextOne) {
  Fill(60, ShortText);
  Store.MoveTo(FullSet, 2);
  // Three of the sixty records are in the table, so the caption counts to 3, and the step after
  // row 3 leads to row 1 and not to record 4.
  TTableWindow* window = OpenTable("1", "3");
  ASSERT_NE(window, nullptr);
  // The first press shows the marked row 2 without moving on; the next ones go to 3 and round to
  // 1.
  for (int row : {2, 3, 1}) {
    const std::string r = std::to_string(row);
    User.Expect(TMessageBoxExpectation{"(1)  R" + r + "F1\r(2)  R" + r + "F2\r(3)  R" + r + "F3\r(4)  R" + r +
                                           "F4\r(5)  R" + r + "F5\r(6)  R" + r + "F6",
                                       "Eintrag " + r + " von 3", MB_OK, IDOK});
    Key(VK_SPACE);
    EXPECT_EQ(window->View().MarkedRecord, row);
    EXPECT_TRUE(LineIsInverted(window->CaptureBackground(), 1 + row));
  }
  Key(VK_ESCAPE);

  // From the last row on to the first, which the table scrolls back to.
  Store.MoveTo(FullSet, 60);
  // Escape closed the first window, so this run opens the table anew, scrolled down to record 60.
  window = OpenTable("1", "500");
  ASSERT_NE(window, nullptr);
  // Guards the last checks: top row 1 proves a scroll back just when the table does not fit and
  // started further down.
  ASSERT_LT(window->View().VisibleRows, 60);
  ASSERT_GT(window->View().TopRow, 1);
  // The caption identifies the record here, so the text is left open.
  User.Expect(TMessageBoxExpectation{std::nullopt, "Eintrag 60 von 60", MB_OK, IDOK});
  Key(VK_SPACE);
  User.Expect(TMessageBoxExpectation{std::nullopt, "Eintrag 1 von 60", MB_OK, IDOK});
  Key(VK_SPACE);
  EXPECT_EQ(window->View().TopRow, 1);
  EXPECT_EQ(window->View().MarkedRecord, 1);
}

TEST_F(TableWindowTest, APopupTextIsCutAt255Characters) {
  // Fills the fields to their capacity, with b for field 1, c for field 2 and so on, so that the
  // joined text passes the limit and its parts can be told apart.
  Fill(2, [](int, int k) { return std::string(FieldCapacity[k - 1], static_cast<char>('a' + k)); });
  TTableWindow* window = OpenTable("1", "500");
  ASSERT_NE(window, nullptr);
  // Answers the box without fixing its text beforehand; the text is taken from the list of shown
  // boxes below.
  User.Answer(IDOK);
  SimulateDoubleClick(*window, 50, ClickY(3));
  platform::ProcessPendingMessages();
  ASSERT_EQ(User.MessageBoxes().size(), 1u);
  const std::string& text = User.MessageBoxes()[0].Text;
  EXPECT_EQ(text.size(), 255u);
  // The number in front takes 5 characters, field 1 takes 80, and the carriage return with the
  // next number takes 6. These 91 characters must come through uncut.
  EXPECT_EQ(text.substr(0, 5 + 80 + 6), "(1)  " + std::string(80, 'b') + "\r(2)  ");
}

// Shown is the set the table lists, Key the key that closes it, and Current the record of that set
// that should be current afterwards.
struct TEnterMakesTheMarkedRecordCurrentInTheShownSetCase {
  const char* Name;
  TSet Shown;
  uint16_t Key;
  uint16_t Current;
};

void PrintTo(const TEnterMakesTheMarkedRecordCurrentInTheShownSetCase& c, std::ostream* out) { *out << c.Name; }

// Record 3 is current when the table opens and 17 is marked in it: Enter takes over the 17, Escape
// leaves the 3.
std::vector<TEnterMakesTheMarkedRecordCurrentInTheShownSetCase> EnterMakesTheMarkedRecordCurrentInTheShownSetRows() {
  return {
      {"enter, full set", FullSet, VK_RETURN, 17},
      {"escape, full set", FullSet, VK_ESCAPE, 3},
      {"enter, selection set", SelectionSet, VK_RETURN, 17},
  };
}

class EnterMakesTheMarkedRecordCurrentInTheShownSet
    : public TableWindowTest,
      public ::testing::WithParamInterface<TEnterMakesTheMarkedRecordCurrentInTheShownSetCase> {};

TEST_P(EnterMakesTheMarkedRecordCurrentInTheShownSet, Row) {
  const TEnterMakesTheMarkedRecordCurrentInTheShownSetCase& c = GetParam();
  Fill(40, ShortText);
  Store.MoveTo(FullSet, 3);
  // Gives the selection set the same 40 records, so the same steps lead to row 17 in both sets. It
  // has to be made current before OpenTable, because the table lists the current set.
  if (c.Shown == SelectionSet) {
    for (uint16_t i = 1; i <= 40; ++i) Store.Item(i, SelectionSet) = Store.Item(i, FullSet);
    Store.MakeSelection(40);
    Store.MoveTo(SelectionSet, 3);
    Store.MakeCurrent(SelectionSet);
  }
  TTableWindow* window = OpenTable("1", "500");
  ASSERT_NE(window, nullptr);
  User.Answer(IDOK);
  Key(VK_NEXT);  // rows 20 on
  window->VScroll(SB_THUMBPOSITION, 10);
  SimulateDoubleClick(*window, 100, ClickY(2 + 7));  // row 17
  platform::ProcessPendingMessages();
  ASSERT_EQ(window->View().MarkedRecord, 17);
  Key(c.Key);
  EXPECT_FALSE(State.TableOpen);
  EXPECT_EQ(Store.Current(c.Shown), c.Current);
  // Enter and Escape have record commands in the accelerator table as well; while the table is
  // open they must not get through to the main window.
  EXPECT_TRUE(Main->Commands.empty());
}

INSTANTIATE_TEST_SUITE_P(TableWindow, EnterMakesTheMarkedRecordCurrentInTheShownSet,
                         ::testing::ValuesIn(EnterMakesTheMarkedRecordCurrentInTheShownSetRows()), TRowName());

TEST_F(TableWindowTest, EnterLimitsTheMarkToTheRecordsLeft) {
  Fill(6, ShortText);
  Store.MoveTo(FullSet, 5);
  TTableWindow* window = OpenTable("1", "500");
  ASSERT_NE(window, nullptr);
  // Moves the current record but not the mark of the open table, which stays at 5.
  Store.MoveTo(FullSet, 1);
  TTableDisplay display(State, Main);
  // Six records less three leave three, so the mark 5 now points behind the end and Enter has to
  // settle on 3.
  for (int n = 0; n < 3; ++n) {
    // The deletion asks for confirmation, so a Yes is queued for this pass.
    User.Answer(IDYES);
    shell::DeleteCurrentRecord(Store, display);
  }
  Key(VK_RETURN);
  EXPECT_EQ(Store.Current(FullSet), 3);
}

TEST_F(TableWindowTest, ThreeDeletionsEmptyATableOfTwoRows) {
  Fill(5, ShortText);
  TTableWindow* window = OpenTable("4", "500");
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(State.Layout.RowCount, 2);
  TTableDisplay display(State, Main);
  // The table has two rows, so the third deletion finds none left to take and RowCount stays at 0.
  for (int n = 0; n < 3; ++n) {
    User.Answer(IDYES);
    shell::DeleteCurrentRecord(Store, display);
  }
  platform::ProcessPendingMessages();
  EXPECT_EQ(State.Layout.RowCount, 0);
  // An empty table still has top row 1, and it shows 100 percent like a table that fits.
  EXPECT_EQ(window->GetCaption(), Caption(1, 0, 100));
  window->Invalidate();
  platform::ProcessPendingMessages();
  const TBitmap shown = window->CaptureBackground();
  for (int line = 2; line < 8; ++line) EXPECT_TRUE(LineIsBlank(shown, line)) << line;
  // No answer is queued, so the double click must open no box, and neither key may move the top
  // row away from 1.
  SimulateDoubleClick(*window, 100, ClickY(2));
  Key(VK_DOWN);
  Key(VK_END, FALT);
  EXPECT_EQ(window->View().TopRow, 1);
}

TEST_F(TableWindowTest, RowsThatTheSetNoLongerHasStayEmpty) {
  Fill(5, ShortText);
  TTableWindow* window = OpenTable("1", "500");
  ASSERT_NE(window, nullptr);
  // Switches the store to a selection of two records while the table's layout still has five rows.
  // Rows are looked up by position in the current set, so row 2 now shows another record and rows
  // 3 to 5 find none.
  Store.Item(1, SelectionSet) = Store.Item(4, FullSet);
  Store.Item(2, SelectionSet) = Store.Item(5, FullSet);
  Store.MakeSelection(2);
  Store.MoveTo(SelectionSet, 1);
  Store.MakeCurrent(SelectionSet);
  window->Invalidate();
  platform::ProcessPendingMessages();
  const TBitmap shown = window->CaptureBackground();
  EXPECT_TRUE(LineShowsRecord(shown, 3, 2)) << "the selection set's second record";
  for (int line = 4; line <= 6; ++line) EXPECT_TRUE(LineIsBlank(shown, line)) << line;
  SimulateDoubleClick(*window, 100, ClickY(5));
  platform::ProcessPendingMessages();
  EXPECT_TRUE(User.MessageBoxes().empty()) << "an empty line holds no record";
}

// Chooses between the two text makers of the fixture; one wide column still fits the window, six
// do not.
enum class TTexts { Short, Wide };

// Fields names the boxes left ticked, where an empty list means all six. Shown tells whether the
// bar is expected.
struct THorizontalBarCase {
  const char* Name;
  TTexts Texts;
  std::vector<int> Fields;
  bool Shown;
};

void PrintTo(const THorizontalBarCase& c, std::ostream* out) { *out << c.Name; }

class TableWindowHorizontalBar : public TableWindowTest, public ::testing::WithParamInterface<THorizontalBarCase> {};

TEST_P(TableWindowHorizontalBar, TheHorizontalBarAppearsOnlyWhenColumnsDoNotFit) {
  const THorizontalBarCase& c = GetParam();
  Fill(5, c.Texts == TTexts::Short ? ShortText : WideText);
  TTableWindow* window = OpenTable("1", "500", c.Fields);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->IsScrollBarVisible(SB_HORZ), c.Shown);
  int min = 0, max = 0;
  window->GetScrollRange(SB_HORZ, min, max);
  // The bar counts columns, not pixels: six columns give a maximum of 6, and a hidden bar has 0.
  EXPECT_EQ(max, c.Shown ? 6 : 0);
  table::CloseTableWindow(State);
}

INSTANTIATE_TEST_SUITE_P(TableWindow, TableWindowHorizontalBar,
                         ::testing::Values(THorizontalBarCase{"AllSixFit", TTexts::Short, {}, false},
                                           THorizontalBarCase{"OneWideColumn", TTexts::Wide, {200}, false},
                                           THorizontalBarCase{"SixWideColumns", TTexts::Wide, {}, true}),
                         TRowName());

TEST_F(TableWindowTest, ColumnKeysMoveTheViewAndStopAtTheEnds) {
  Fill(5, WideText);
  TTableWindow* window = OpenTable("1", "500");
  ASSERT_NE(window, nullptr);
  // A mark in the table survives only where nothing is drawn again.
  const auto markSurvives = [&](uint16_t vk) {
    window->GetDC().SetPixel(300, LineTop(3) + 5, platform::RGB(255, 0, 0));
    Key(vk);
    return window->GetDC().GetPixel(300, LineTop(3) + 5) == platform::RGB(255, 0, 0).Rgb();
  };
  EXPECT_TRUE(markSurvives(VK_LEFT)) << "left of column 1";
  EXPECT_FALSE(markSurvives(VK_RIGHT));
  EXPECT_EQ(window->View().FirstColumn, 2);
  EXPECT_EQ(window->GetScrollPos(SB_HORZ), 2);
  EXPECT_TRUE(LineShowsRecord(window->CaptureBackground(), 3, 2, 2)) << "column 2 begins at Origin + 1";
  EXPECT_FALSE(markSurvives(VK_END));
  EXPECT_EQ(window->View().FirstColumn, 6);
  EXPECT_TRUE(markSurvives(VK_RIGHT)) << "right of the last column";
  EXPECT_TRUE(LineShowsRecord(window->CaptureBackground(), 4, 3, 6));
  Key(VK_HOME);
  EXPECT_EQ(window->View().FirstColumn, 1);

  window->HScroll(SB_THUMBPOSITION, 4);
  EXPECT_EQ(window->View().FirstColumn, 4);
  window->HScroll(SB_LINEDOWN, 0);
  // Sideways a page is a single column, the same as a line: 4 + 1 - 1 - 1 = 3.
  window->HScroll(SB_PAGEUP, 0);
  window->HScroll(SB_PAGEUP, 0);
  EXPECT_EQ(window->View().FirstColumn, 3);
  window->HScroll(SB_BOTTOM, 0);
  EXPECT_EQ(window->View().FirstColumn, 6);
  // Position 9 lies beyond the six columns, and the view must not go past column 6.
  window->HScroll(SB_THUMBTRACK, 9);
  EXPECT_EQ(window->View().FirstColumn, 6) << "brought back into range";
}

TEST_F(TableWindowTest, KeysTheTableDoesNotAnswerReachTheMainWindow) {
  Fill(100, ShortText);
  Store.MoveTo(FullSet, 1);
  TTableWindow* window = OpenTable("1", "500");
  ASSERT_NE(window, nullptr);
  // Down scrolls the table alone: the top row moves, and the current record of the store stays at
  // 1.
  Key(VK_DOWN);
  EXPECT_EQ(window->View().TopRow, 2);
  EXPECT_EQ(Store.Current(FullSet), 1);
  // These keys arrive at the main window as commands, in the order pressed. The recording main
  // window merely stores them, so Alt+T does not run the table command again here.
  Key(VK_F1);
  Key(VK_TAB);
  Key('T', FALT);
  EXPECT_EQ(Main->Commands, (std::vector<uint16_t>{commands::CmdSelectCategory(1), CmdSwitchSet, CmdShowTable}));
  EXPECT_TRUE(State.TableOpen);
}

// Capital umlauts reach a row higher than other letters; their dots stay in
// the 17-pixel row of their line.
std::string UmlautText(int i, int k) {
  // The text has letters outside ASCII, so it goes through base::Ansi before it is stored.
  return base::Ansi("ÄÖÜ Übel Ärger " + std::to_string(i) + "/" + std::to_string(k));
}

class TableWindowNames : public TableWindowTest, public ::testing::WithParamInterface<bool> {};

// After a column to the right and back the window is as it was first
// painted: no dots of the other column are left between the lines.
TEST_P(TableWindowNames, AColumnMoveAndBackLeavesNoDotsOfCapitalUmlauts) {
  const bool names = GetParam();
  // Both columns hold capital umlauts but in different words, so dots left over from one column
  // would show in the picture of the other.
  Fill(6, [](int i, int k) { return k == 1 ? UmlautText(i, k) : base::Ansi("Öl und Äpfel " + std::to_string(i)); });
  Names.Set(Category, 1, base::Ansi("Überschrift"));
  User.OnDialog([names](TDialogDriver& d) {
    d.SetCheck(290, names);
    // Leaves fields 1 and 2, so one step to the right already reaches the last column.
    for (int id = 220; id <= 250; id += 10) d.SetCheck(id, false);
    d.Click(1);
  });
  table::ShowTable(Context());
  platform::ProcessPendingMessages();
  ASSERT_TRUE(State.TableOpen);
  const TBitmap first = State.TableWnd->CaptureBackground();
  Key(VK_RIGHT);
  ASSERT_EQ(State.TableWnd->View().FirstColumn, 2);
  Key(VK_LEFT);
  const TBitmap back = State.TableWnd->CaptureBackground();
  // Counts over the whole window instead of stopping at the first difference, so a failure tells
  // how much was left behind.
  int differing = 0;
  for (int y = 0; y < first.Height(); ++y)
    for (int x = 0; x < first.Width(); ++x) differing += first.Pixel(x, y) != back.Pixel(x, y);
  EXPECT_EQ(differing, 0);
  State.TableWnd->Close();
  platform::ProcessPendingMessages();
}

INSTANTIATE_TEST_SUITE_P(TableWindow, TableWindowNames, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& row) {
                           return row.param ? "WithFieldNames" : "WithoutFieldNames";
                         });

// The pixels of a line's text: of an inverted line, the window colour within
// its band (the rows with the text colour's background); of another line,
// the text colour.
int TextPixelsOfLine(const TBitmap& shown, int line, bool inverted) {
  const uint32_t text = platform::GetSysColor(COLOR_WINDOWTEXT).Rgb(),
                 window = platform::GetSysColor(COLOR_WINDOW).Rgb();
  int pixels = 0;
  for (int y = 17 * line + 8 - 2; y < 17 * line + 8 + 18; ++y) {
    int band = 0, ink = 0;
    for (int x = 0; x < shown.Width(); ++x) {
      const uint32_t pixel = shown.Pixel(x, y);
      band += pixel == text;
      ink += pixel == (inverted ? window : text);
    }
    // Outside its band an inverted line has the window colour all across, which would be taken for
    // letters, so rows without band colour are skipped.
    if (!inverted || band > 0) pixels += ink;
  }
  return pixels;
}

// An inverted line holds all of its letters, the dots of the capital
// umlauts too, inside its band: as many as the line shows uninverted.
TEST_F(TableWindowTest, AnInvertedLineHoldsTheDotsOfItsCapitalUmlauts) {
  Fill(3, UmlautText);
  TTableWindow* window = OpenTable("1", "500", {200});
  ASSERT_NE(window, nullptr);
  const TBitmap marked = window->CaptureBackground();
  ASSERT_TRUE(LineIsInverted(marked, 2));
  User.Answer(IDOK);
  SimulateDoubleClick(*window, 100, ClickY(3));  // marks the next record
  platform::ProcessPendingMessages();
  const TBitmap unmarked = window->CaptureBackground();
  ASSERT_FALSE(LineIsInverted(unmarked, 2));
  const int letters = TextPixelsOfLine(unmarked, 2, false);
  // Without this check two counts of 0 would agree and the test would pass on an empty line.
  EXPECT_GT(letters, 0);
  EXPECT_EQ(TextPixelsOfLine(marked, 2, true), letters);
  // Between the rule of the header and the first line nothing is drawn.
  for (const TBitmap* shown : {&marked, &unmarked})
    EXPECT_EQ(shown->CountPixels(0, 32, shown->Width(), 42, platform::GetSysColor(COLOR_WINDOW)), 10 * shown->Width());
}

}  // namespace
