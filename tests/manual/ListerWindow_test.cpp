/*
 * Drives the manual window through its commands, keys and mouse wheel and compares what it draws
 * pixel by pixel with rows drawn here. The fixture opens the window through shared state that
 * holds the open flag and the window pointer, and both are reset when the window closes. The key
 * help box comes up while the new window is first painted, so each test must announce it before
 * opening. Scrolling tests then check three things together: the pager's top line, the percentage
 * in the caption and the visible rows.
 */
#include "manual/ListerWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "commands/CommandIds.h"
#include "manual/ManualText.h"
#include "platform/Application.h"
#include "base/Charset.h"
#include "platform/Color.h"
#include "platform/MessageBox.h"
#include "testing/Simulate.h"
#include "support/RowName.h"
#include "support/ScriptedTest.h"

namespace {

// The manual window answers command ids of the main window with meanings of its own: the id for
// ten records back turns a page up here, and the one for discarding edits closes the window. The
// short names stand for the local meanings.
constexpr uint16_t kPrint = CmdSwitchSet, kClose = CmdDiscardEdits, kLineUp = CmdPreviousRecord,
                   kLineDown = CmdNextRecord, kPageUp = CmdTenRecordsBack, kPageDown = CmdTenRecordsForward,
                   kTop = CmdFirstRecord, kEnd = CmdLastRecord;

const TMessageBoxExpectation kKeyHelp{
    "<ESC>         Lister schließen\r<A-HOME>   Textanfang\r<A-END>      Textende\r"
    "<PGUP>       Seite zurück\r<PGDN>       Seite weiter\r<UP>            Zeile zurück\r"
    "<DOWN>      Zeile weiter\r<TAB>          Anleitung drucken",
    "..Tastenbelegung..", MB_ICONINFORMATION, IDOK};

// Used twice: as the colour of the pen handed to the window and as the value that the frame pixels
// are compared with.
const TColor kCaptionColor = platform::GetSysColor(COLOR_ACTIVECAPTION);
const int kLast = static_cast<int>(manual::ManualLines().size()) - ManualPageLines;  // highest top line

std::string Caption(int percent) {
  return "ANLEITUNG  zu Zettlbox v1.3   -   ( " + std::to_string(percent) + " % )";
}

// Takes the commands that the manual window does not answer.
class TMainWindow : public TWindow {
 public:
  TMainWindow() : TWindow(nullptr, "Zettlbox v1.3") {}
  void Command(uint16_t id) override { Commands.push_back(id); }
  std::vector<uint16_t> Commands;
};

// Holds the application and the state that outlives a single window, so that a test can close the
// manual and open it again with the same state.
class ListerWindowTest : public ScriptedTest {
 protected:
  // Opening only queues the painting; processing the messages carries it out and brings up the key
  // help. The returned pointer belongs to the window system and is dead once kClose has run. With
  // an open manual, the same call brings back the existing window.
  TListerWindow* Open() {
    manual::OpenManualWindow(State, TPen{3, kCaptionColor});
    platform::ProcessPendingMessages();
    return State->ManualWnd;
  }

  // Sends all commands before the messages are processed once. A kClose must therefore come last,
  // and the window must not be touched after it.
  void Run(TListerWindow& window, std::initializer_list<uint16_t> commands) {
    for (uint16_t id : commands) window.Command(id);
    platform::ProcessPendingMessages();
  }

  // The 27 rows of text must be manual lines top .. top + 26 as the OEM
  // font shows them at x = 10, y = 4 + 15 i.
  void ExpectPage(TListerWindow& window, int top) {
    const TBitmap shown = window.CaptureBackground();
    TBitmap expected(shown.Width(), shown.Height());
    TDC dc(expected);
    dc.SelectObject(OEM_FIXED_FONT);
    const auto lines = manual::ManualLines();
    // The expected row goes through the same conversion to OEM bytes that the window needs. top
    // may be kLast at most, or top + i would run past the last manual line.
    for (int i = 0; i < ManualPageLines; ++i) dc.TextOut(10, 4 + 15 * i, base::AnsiToOem(lines[top + i]));
    for (int i = 0; i < ManualPageLines; ++i)
      EXPECT_TRUE(SameRow(shown, expected, i)) << "row " << i << " is not manual line " << top + i + 1;
  }

  // Compares the 15-pixel band of one row, clear of the frame. Row 26 covers y = 394 to 408 and
  // the bottom edge starts at 409; x ends at 597 and the right edge starts at 601.
  static bool SameRow(const TBitmap& a, const TBitmap& b, int row) {
    for (int y = 4 + 15 * row; y < 4 + 15 * (row + 1); ++y)
      for (int x = 10; x < 598; ++x)
        if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
  }

  // Declared before State, so the application exists before the state is made and is destroyed
  // after it.
  TApplication App{"Zettlbox"};
  std::shared_ptr<TManualWindowState> State = std::make_shared<TManualWindowState>();
};

TEST_F(ListerWindowTest, FirstOpeningShowsTheTopAndTheKeyHelpOnce) {
  User.Expect(kKeyHelp);
  TListerWindow* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(State->ManualOpen);
  EXPECT_EQ(window->GetCaption(), Caption(0));
  EXPECT_EQ(window->ClientSize(), (TSize{604, 412})) << "606 x 433 outside, fixed frame, no scroll bars";
  EXPECT_TRUE(window->KeyHelpShown());
  ExpectPage(*window, 0);

  window->Invalidate();
  platform::ProcessPendingMessages();  // a second paint brings no second box
  ExpectPage(*window, 0);
}

TEST_F(ListerWindowTest, FrameIsDrawnInTheCaptionColour) {
  User.Expect(kKeyHelp);
  TListerWindow* window = Open();
  ASSERT_NE(window, nullptr);
  const TBitmap shown = window->CaptureBackground();
  // The 3-pixel pen around (1, -2) .. (603, 411): left 0..2, right 601..603,
  // bottom 409..411; the top edge lies above the client area.
  for (TPoint p : {TPoint{0, 200}, TPoint{2, 200}, TPoint{601, 200}, TPoint{603, 200}, TPoint{300, 409},
                   TPoint{300, 411}})
    EXPECT_EQ(shown.Pixel(p.X, p.Y), kCaptionColor.Rgb()) << p.X << "," << p.Y;
  // The counterpart: one pixel further in, the frame colour must be gone, which fixes the pen at
  // exactly 3 pixels. The point at y = 0 shows that the top edge stays out of sight.
  for (TPoint p : {TPoint{3, 200}, TPoint{600, 200}, TPoint{300, 408}, TPoint{300, 0}})
    EXPECT_NE(shown.Pixel(p.X, p.Y), kCaptionColor.Rgb()) << p.X << "," << p.Y;
}

TEST_F(ListerWindowTest, UmlautsAreDrawnInTheOemCharacterSet) {
  User.Expect(kKeyHelp);
  TListerWindow* window = Open();
  ASSERT_NE(window, nullptr);
  // Row 1 holds "Zunächst ... Kürze ... Erläuterungen"; its ANSI bytes drawn
  // in the OEM font would show other glyphs.
  TBitmap raw(window->ClientSize().Width, window->ClientSize().Height);
  TDC dc(raw);
  dc.SelectObject(OEM_FIXED_FONT);
  dc.TextOut(10, 4 + 15, manual::ManualLines()[1]);
  // Row 1 must differ from the unconverted drawing. This also proves that SameRow can tell the two
  // apart, so the page check below is not passing by accident.
  EXPECT_FALSE(SameRow(window->CaptureBackground(), raw, 1));
  ExpectPage(*window, 0);
}

// One scroll case: the commands sent to a freshly opened window, and the top line and percentage
// they must end at.
struct TScroll {
  const char* Name;
  std::vector<uint16_t> Commands;
  int Top;
  int Percent;
};

void PrintTo(const TScroll& c, std::ostream* out) { *out << c.Name; }

// A page step moves 26 of the 27 rows, so one line stays in view for orientation. Percentages are
// top * 100 / kLast in whole numbers, rounded down, hence 2600 / kLast after one page. Ten lines
// down and a page up would give 10 - 26 = -16, which is clamped to 0.
std::vector<TScroll> Scrolls() {
  return {
      {"down", {kLineDown}, 1, 100 / kLast},
      {"up at the top", {kLineUp}, 0, 0},
      {"page down", {kPageDown}, 26, 2600 / kLast},
      {"page up from line 10", {kLineDown, kLineDown, kLineDown, kLineDown, kLineDown, kLineDown, kLineDown,
                                kLineDown, kLineDown, kLineDown, kPageUp},
       0, 0},
      {"end", {kEnd}, kLast, 100},
      {"end, then up", {kEnd, kLineUp}, kLast - 1, (kLast - 1) * 100 / kLast},
      {"home from the end", {kEnd, kTop}, 0, 0},
  };
}

class ScrollCommands : public ListerWindowTest, public ::testing::WithParamInterface<TScroll> {};

TEST_P(ScrollCommands, MoveAndClampThePage) {
  const TScroll& c = GetParam();
  User.Expect(kKeyHelp);
  TListerWindow* window = Open();
  ASSERT_NE(window, nullptr);
  // The commands go out back to back with no messages processed between them, so the position must
  // be right without a paint after each step.
  for (uint16_t id : c.Commands) window->Command(id);
  platform::ProcessPendingMessages();
  EXPECT_EQ(window->Pager().TopLine(), c.Top);
  EXPECT_EQ(window->GetCaption(), Caption(c.Percent));
  ExpectPage(*window, c.Top);
  // From here on the window pointer is dead; only State may be asked.
  Run(*window, {kClose});
  ASSERT_FALSE(State->ManualOpen);
}

INSTANTIATE_TEST_SUITE_P(ListerWindow, ScrollCommands, ::testing::ValuesIn(Scrolls()), TRowName());

// The mouse wheel: three lines a notch, as Up and Down, clamped at the ends.
struct TTheMouseWheelScrollsThreeLinesANotchCase {
  const char* Name;
  std::vector<uint16_t> Before;
  std::vector<int> Notches;  // positive: up
  int Top;
};

void PrintTo(const TTheMouseWheelScrollsThreeLinesANotchCase& c, std::ostream* out) { *out << c.Name; }

std::vector<TTheMouseWheelScrollsThreeLinesANotchCase> TheMouseWheelScrollsThreeLinesANotchRows() {
  return {
      {"one notch down", {}, {-1}, 3},
      {"two notches down, one up", {}, {-1, -2, 1}, 6},
      {"up at the top", {}, {1}, 0},
      {"up from line 2", {kLineDown, kLineDown}, {1}, 0},
      {"down at the end", {kEnd}, {-1}, kLast},
      {"up from the end", {kEnd}, {1}, kLast - 3},
  };
}

class TheMouseWheelScrollsThreeLinesANotch
    : public ListerWindowTest,
      public ::testing::WithParamInterface<TTheMouseWheelScrollsThreeLinesANotchCase> {};

TEST_P(TheMouseWheelScrollsThreeLinesANotch, Row) {
  const TTheMouseWheelScrollsThreeLinesANotchCase& c = GetParam();
  User.Expect(kKeyHelp);
  TListerWindow* window = Open();
  ASSERT_NE(window, nullptr);
  for (uint16_t id : c.Before) window->Command(id);
  // The point lies in the middle of the text area, so the wheel turns over the window itself.
  for (int notches : c.Notches) SimulateWheel(*window, 300, 200, notches);
  platform::ProcessPendingMessages();
  EXPECT_EQ(window->Pager().TopLine(), c.Top);
  // The same whole-number formula as in the command cases; at kLast it gives exactly 100.
  EXPECT_EQ(window->GetCaption(), Caption(c.Top * 100 / kLast));
  ExpectPage(*window, c.Top);
  Run(*window, {kClose});
}

INSTANTIATE_TEST_SUITE_P(ListerWindow, TheMouseWheelScrollsThreeLinesANotch,
                         ::testing::ValuesIn(TheMouseWheelScrollsThreeLinesANotchRows()), TRowName());

TEST_F(ListerWindowTest, AStepPastTheEndDrawsNothing) {
  User.Expect(kKeyHelp);
  TListerWindow* window = Open();
  ASSERT_NE(window, nullptr);
  Run(*window, {kEnd});
  ExpectPage(*window, kLast);
  EXPECT_EQ(window->GetCaption(), Caption(100));

  // A mark inside the text area survives only when nothing is drawn again.
  window->GetDC().SetPixel(300, 200, platform::RGB(255, 0, 0));
  // Three different commands, and the clamp brings each of them back to kLast. Since the top line
  // is then the one already drawn, the red pixel must survive.
  Run(*window, {kPageDown, kLineDown, kEnd});
  EXPECT_EQ(window->GetDC().GetPixel(300, 200), platform::RGB(255, 0, 0).Rgb());
  EXPECT_EQ(window->Pager().TopLine(), kLast);
  EXPECT_EQ(window->GetCaption(), Caption(100));

  // Without this step the check above would also pass if the window never drew at all.
  Run(*window, {kLineUp});
  EXPECT_NE(window->GetDC().GetPixel(300, 200), platform::RGB(255, 0, 0).Rgb()) << "a real move draws";
}

TEST_F(ListerWindowTest, OpeningAgainShowsTheSameWindowEvenMinimised) {
  User.Expect(kKeyHelp);
  TListerWindow* window = Open();
  ASSERT_NE(window, nullptr);
  Run(*window, {kPageDown});
  window->Minimize();
  platform::ProcessPendingMessages();
  ASSERT_TRUE(window->IsMinimized());

  // Open goes through the same function as the first time; it must restore and show the existing
  // window instead of building a second one. No new key help is announced, because that belongs to
  // a new window.
  EXPECT_EQ(Open(), window);
  EXPECT_FALSE(window->IsMinimized());
  EXPECT_TRUE(window->IsVisible());
  EXPECT_EQ(window->Pager().TopLine(), 26) << "the reading position is kept";
  EXPECT_EQ(window->GetCaption(), Caption(2600 / kLast));
}

TEST_F(ListerWindowTest, EscClosesAndTheNextOpeningStartsAgainAtTheTop) {
  User.Expect(kKeyHelp);
  TListerWindow* first = Open();
  ASSERT_NE(first, nullptr);
  // Going to the end first makes sure that the next window does not start at 0 merely because the
  // old one never moved.
  Run(*first, {kEnd, kClose});
  EXPECT_FALSE(State->ManualOpen);
  EXPECT_EQ(State->ManualWnd, nullptr);

  // The key help comes once per window, not once per program run, so the new window shows it
  // again.
  User.Expect(kKeyHelp);
  TListerWindow* second = Open();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(State->ManualOpen);
  EXPECT_EQ(second->Pager().TopLine(), 0);
  EXPECT_EQ(second->GetCaption(), Caption(0));
  ExpectPage(*second, 0);
}

TEST_F(ListerWindowTest, TabPrintsTheManualAndLeavesTheWindowAsItWas) {
  const std::filesystem::path printout = std::filesystem::path(::testing::TempDir()) / "lister_printout";
  // A printout left over from an earlier run would falsify the count of line ends below.
  std::filesystem::remove(printout);
  User.PrintToFile(printout.string());
  User.Expect(kKeyHelp);
  TListerWindow* window = Open();
  ASSERT_NE(window, nullptr);
  // Leaves the top, so that a position reset by printing would be noticed.
  Run(*window, {kPageDown});

  User.Expect({"Bitte machen Sie Ihren Drucker bereit!", "..Anleitung drucken..", MB_OKCANCEL | MB_ICONEXCLAMATION,
               IDOK});
  Run(*window, {kPrint});
  std::ifstream in(printout, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  size_t lineEnds = 0;
  // Counts the CR LF pairs and steps over both bytes each time. The 3 extra lines are the title,
  // its tildes and a blank line ahead of the manual.
  for (size_t at = 0; (at = bytes.str().find("\r\n", at)) != std::string::npos; at += 2) ++lineEnds;
  EXPECT_EQ(lineEnds, manual::ManualLines().size() + 3);
  EXPECT_TRUE(State->ManualOpen);
  EXPECT_EQ(window->Pager().TopLine(), 26);
  std::filesystem::remove(printout);
}

// Keys reach the manual window while it is active, as far as it answers them;
// the others go to the main window.
TEST_F(ListerWindowTest, AnswersItsEightCommandsOnly) {
  auto main = std::make_unique<TMainWindow>();
  // The raw pointer must be taken before the move, which leaves main empty; the application owns
  // the window afterwards.
  TMainWindow* mainWindow = main.get();
  App.SetMainWindow(std::move(main));
  ASSERT_TRUE(mainWindow->Create());
  const TAccelerator keys[] = {{VK_DOWN, 0, kLineDown},
                               {VK_F1, 0, commands::CmdSelectCategory(1)},
                               {VK_RETURN, 0, CmdConfirmField},
                               {VK_TAB, 0, kPrint}};
  App.SetAccelerators(keys);

  User.Expect(kKeyHelp);
  TListerWindow* window = Open();
  ASSERT_NE(window, nullptr);
  for (uint16_t id : {kPrint, kClose, kLineUp, kLineDown, kPageUp, kPageDown, kTop, kEnd})
    EXPECT_TRUE(window->AnswersCommand(id)) << id;
  // CmdPreviousRecordButton is refused although CmdPreviousRecord is answered: a button of the
  // main window has an id of its own, so clicking it never scrolls the manual.
  for (uint16_t id : {CmdConfirmField, CmdOpenManual, commands::CmdSelectCategory(1), CmdPreviousRecordButton})
    EXPECT_FALSE(window->AnswersCommand(id)) << id;

  for (uint16_t vk : {VK_DOWN, VK_F1, VK_RETURN}) SimulateKey(*window, vk);
  platform::ProcessPendingMessages();
  EXPECT_EQ(window->Pager().TopLine(), 1);
  // All three keys were sent to the manual window. Down was answered there and moved one line; F1
  // and Enter must arrive at the main window, in the order they were pressed.
  EXPECT_EQ(mainWindow->Commands, (std::vector<uint16_t>{commands::CmdSelectCategory(1), CmdConfirmField}));
}

}  // namespace
