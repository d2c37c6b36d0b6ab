// Windows: deferred painting, drawing outside the paint, scroll bars, closing.
#include "platform/Window.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

#include "WindowTestSupport.h"
#include "platform/Controls.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtBridge.h"
#include "platform/qt/WindowImpl.h"
#include "testing/Simulate.h"
#include "support/ScriptedTest.h"

namespace {

TEST(WindowTest, PaintRunsDeferredOncePerRequestAndNotOnUncovering) {
  TTestWindow window;
  window.Painter = [](TDC& dc) { dc.Rectangle(1, 1, 20, 20); };
  EXPECT_TRUE(window.Create());
  // Creating the window only leaves a paint pending. Painter first runs when the messages are
  // processed.
  EXPECT_EQ(window.Paints, 0);
  EXPECT_TRUE(window.PaintPending());
  platform::ProcessPendingMessages();
  EXPECT_EQ(window.Paints, 1);

  // Two requests before the messages are processed merge into one paint, so the count goes from 1
  // to 2, not to 3.
  window.Invalidate();
  window.Invalidate();
  platform::ProcessPendingMessages();
  EXPECT_EQ(window.Paints, 2);

  // The window system's own repaints (exposure, grabbing) only show the image.
  for (int k = 0; k < 3; ++k) window.CaptureClient();
  platform::ProcessPendingMessages();
  EXPECT_EQ(window.Paints, 2);
  // The corner of the rectangle's outline, drawn with the context's initial pen. It is still there
  // although the captures ran no Painter.
  EXPECT_EQ(window.CaptureClient().Pixel(1, 1), 0x000000u);
}

TEST(WindowTest, PaintClearsToWhiteAndUpdateWindowRunsAPendingPaintAtOnce) {
  TTestWindow window;
  EXPECT_TRUE(window.Create());
  // Uses up the paint left pending by Create(), so that the black fill below is not mixed up with
  // the first paint.
  window.UpdateWindow();
  // The window has no Painter, so only the clearing at the start of the next paint can turn this
  // black square white again.
  window.GetDC().FillRect({0, 0, 50, 50}, BLACK_BRUSH);
  window.Invalidate();
  window.UpdateWindow();
  // One paint for each UpdateWindow() call. No messages are processed in this test, so neither can
  // have come from the deferred path.
  EXPECT_EQ(window.Paints, 2);
  EXPECT_FALSE(window.PaintPending());
  EXPECT_EQ(window.CaptureBackground().Pixel(10, 10), 0xFFFFFFu);
}

TEST(WindowTest, DrawingThroughGetDCOutsidePaintIsShown) {
  TTestWindow window;
  EXPECT_TRUE(window.Create());
  window.UpdateWindow();
  {
    // The block ends the context's life before the capture, so the picture is taken with no
    // drawing context of the test still open.
    TDC dc = window.GetDC();
    dc.SelectObject(TBrush{platform::RGB(0, 128, 0)});
    dc.Rectangle(30, 30, 60, 50);
  }
  const TBitmap shown = window.CaptureClient();
  // A point on the outline, which stays black because only the brush was changed. The point 40,40
  // lies inside and shows the green fill.
  EXPECT_EQ(shown.Pixel(30, 30), 0x000000u);
  EXPECT_EQ(shown.Pixel(40, 40), 0x008000u);
  // Still the one paint from UpdateWindow(): the drawing became visible without asking the program
  // to paint again.
  EXPECT_EQ(window.Paints, 1);
}

class PaintHookTest : public ScriptedTest {};

TEST_F(PaintHookTest, PaintMayOpenAMessageBox) {
  TTestWindow window;
  bool shown = false;
  window.Painter = [&](TDC& dc) {
    dc.TextOut(4, 4, "Text");
    // The box opens only in the first paint. A repaint would otherwise open a second one, for
    // which the script below holds no answer.
    if (!shown) {
      shown = true;
      platform::MessageBox(&window, "Hilfe", "..Tastenbelegung..", MB_OK | MB_ICONINFORMATION);
    }
  };
  // Has to be scripted before the messages are processed, because the box opens from within the
  // paint and needs its answer, IDOK, there.
  User.Expect(TMessageBoxExpectation{"Hilfe", "..Tastenbelegung..", MB_OK | MB_ICONINFORMATION, IDOK});
  EXPECT_TRUE(window.Create());
  platform::ProcessPendingMessages();
  // The box closing over the window leads to no second paint; the count would show it even though
  // the flag keeps the box from opening again.
  EXPECT_EQ(window.Paints, 1);
  ASSERT_EQ(User.MessageBoxes().size(), 1u);
  // The owner is active again after the box.
  ASSERT_FALSE(window.Activations.empty());
  EXPECT_TRUE(window.Activations.back());
}

// Back from a window of another program the window is told so; from another
// window of the program, or after a box, it is not.
class ActivationTest : public ScriptedTest {};

TEST_F(ActivationTest, AReturnFromAnotherProgramIsToldApart) {
  TTestWindow main, table;
  EXPECT_TRUE(main.Create());
  EXPECT_TRUE(table.Create());
  // A bare QWidget with no TWindow behind it, which is how a window of another program looks to
  // the platform layer.
  QWidget otherProgram;  // the window system's window of someone else
  otherProgram.show();
  // Processes the messages after each switch so that the hooks of one activation have run before
  // the next begins. Without this, several switches could run together and the list below would
  // lose its order.
  const auto activate = [](QWidget* window) {
    window->activateWindow();
    platform::ProcessPendingMessages();
  };
  activate(platform::WidgetOf(&main));
  // Drops what was recorded while the windows were first shown and activated. Only the four
  // returns that follow are compared.
  main.ReturnsFromOutsideSeen.clear();
  activate(&otherProgram);
  activate(platform::WidgetOf(&main));
  activate(platform::WidgetOf(&table));
  activate(platform::WidgetOf(&main));
  // The box takes the activation from the main window and gives it back, which adds one entry of
  // false, just like the return from the table window.
  User.Expect(TMessageBoxExpectation{"Frage", "..Test..", MB_OK, IDOK});
  platform::MessageBox(&main, "Frage", "..Test..", MB_OK);
  platform::ProcessPendingMessages();
  activate(&otherProgram);
  activate(platform::WidgetOf(&main));
  // Back from the other program, from the table window, after the box, and
  // from the other program once more.
  EXPECT_EQ(main.ReturnsFromOutsideSeen, (std::vector<bool>{true, false, false, true}));
}

// A file name in a caption shows as itself; the program keeps it in ANSI.
TEST(WindowTest, AFileNameInTheCaptionShowsAsItself) {
  TTestWindow window;
  EXPECT_TRUE(window.Create());
  window.SetCaptionWithName("Zettlbox v1.3  -  [", "/tmp/Łódź & Co.zbz", "]");
  EXPECT_EQ(platform::WidgetOf(&window)->windowTitle(), QStringLiteral("Zettlbox v1.3  -  [/tmp/Łódź & Co.zbz]"));
  // Ł and ź have no ANSI character and become question marks, while ó becomes the byte F3. The
  // literal is split after that byte because the d that follows is a hex digit and would be read
  // as part of the escape.
  EXPECT_EQ(window.GetCaption(), "Zettlbox v1.3  -  [/tmp/?\xF3" "d? & Co.zbz]");
  window.SetCaptionWithName("[", "kein \xFC" "tf-8", "]");  // bytes that are no UTF-8 show as ANSI
  EXPECT_EQ(platform::WidgetOf(&window)->windowTitle(), QStringLiteral("[kein ütf-8]"));
}

TEST(WindowTest, ClientSizeFollowsTheFrameAndScrollBarsTakeTheirPlace) {
  std::vector<TSize> sizes;
  struct TSizing : TTestWindow {
    using TTestWindow::TTestWindow;
    // Must be set before Create(), since Size() uses it without a check as soon as a normal size
    // is reported.
    std::vector<TSize>* Sizes = nullptr;
    void Size(int kind, int w, int h) override {
      if (kind == SIZENORMAL) Sizes->push_back({w, h});
    }
  } sizing(0, 0, WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE);
  sizing.Sizes = &sizes;
  // The outer size is given here, frame and caption included, in place of the client size of 0 by
  // 0 passed to the constructor.
  sizing.Attr.W = 606;
  sizing.Attr.H = 433;
  EXPECT_TRUE(sizing.Create());
  platform::ProcessPendingMessages();
  // The frame takes 8 pixels in each direction, both sides together, and the caption comes off the
  // height as well: 598 wide and 425 less kCaptionHeight high.
  const TSize full{606 - 8, 433 - 8 - kCaptionHeight};
  EXPECT_EQ(sizing.ClientSize(), full);
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes.back(), full);

  // The style asks for the bar, but it stays hidden until it has a range to scroll over.
  EXPECT_FALSE(sizing.IsScrollBarVisible(SB_VERT));
  sizing.SetScrollRange(SB_VERT, 1, 30);
  // Beyond the end of the range, so the position is held at 30.
  sizing.SetScrollPos(SB_VERT, 50);
  EXPECT_EQ(sizing.GetScrollPos(SB_VERT), 30);
  EXPECT_TRUE(sizing.IsScrollBarVisible(SB_VERT));
  platform::ProcessPendingMessages();
  // Only the width shrinks. The horizontal bar has no range yet, is hidden and takes nothing from
  // the height.
  EXPECT_EQ(sizes.back(), (TSize{full.Width - kScrollBarWidth, full.Height}));

  sizing.SetScrollRange(SB_VERT, 1, 1);  // an empty range hides the bar
  EXPECT_FALSE(sizing.IsScrollBarVisible(SB_VERT));
  platform::ProcessPendingMessages();
  EXPECT_EQ(sizes.back(), full);
}

TEST(WindowTest, ScrollBarActionsReachTheHooksAndTheThumbStaysWhereTheProgramPutsIt) {
  struct TScrolling : TTestWindow {
    using TTestWindow::TTestWindow;
    std::vector<std::pair<int, int>> Vertical, Horizontal;
    // Chooses whether the hook moves the thumb itself. Off, it shows that the platform leaves the
    // position alone; on, that the program's own SetScrollPos() takes effect.
    bool Follow = false;
    void VScroll(int code, int pos) override {
      Vertical.emplace_back(code, pos);
      if (Follow && code == SB_THUMBPOSITION) SetScrollPos(SB_VERT, pos);
    }
    void HScroll(int code, int pos) override { Horizontal.emplace_back(code, pos); }
  } window(300, 200, WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL | WS_VISIBLE);
  EXPECT_TRUE(window.Create());
  window.SetScrollRange(SB_VERT, 1, 20);
  window.SetScrollPos(SB_VERT, 5);
  // These codes arrive with the current position, 5, and not with a target. Even SB_TOP and
  // SB_BOTTOM report 5, so the program has to work out the new position from the code.
  for (int code : {SB_LINEDOWN, SB_LINEUP, SB_PAGEDOWN, SB_PAGEUP, SB_TOP, SB_BOTTOM})
    SimulateScroll(window, SB_VERT, code);
  // Dragging the thumb gives two calls, SB_THUMBTRACK and then SB_THUMBPOSITION, both with 12. The
  // position read back is still 5, since Follow is off.
  SimulateScroll(window, SB_VERT, SB_THUMBPOSITION, 12);
  const std::vector<std::pair<int, int>> expected = {{SB_LINEDOWN, 5},   {SB_LINEUP, 5}, {SB_PAGEDOWN, 5},
                                                     {SB_PAGEUP, 5},     {SB_TOP, 5},    {SB_BOTTOM, 5},
                                                     {SB_THUMBTRACK, 12}, {SB_THUMBPOSITION, 12}};
  EXPECT_EQ(window.Vertical, expected);
  EXPECT_EQ(window.GetScrollPos(SB_VERT), 5);
  window.Follow = true;
  // Now the hook answers SB_THUMBPOSITION by setting 17 itself, and the thumb stays there.
  SimulateScroll(window, SB_VERT, SB_THUMBPOSITION, 17);
  EXPECT_EQ(window.GetScrollPos(SB_VERT), 17);
  // A hidden bar (empty range) gives nothing.
  SimulateScroll(window, SB_HORZ, SB_LINEDOWN);
  EXPECT_TRUE(window.Horizontal.empty());
}

// A notch of the wheel is kWheelLines line steps of the vertical scroll hook,
// over the client area, over a control that takes no wheel and over the
// scroll bar; a wheel of finer steps gathers them into notches.
TEST(WindowTest, TheMouseWheelScrollsByLinesANotch) {
  TTestWindow window(300, 200, WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE);
  // Covers 10,10 to 210,35, so the wheel turned at 50,20 is over the edit field and at 150,100
  // over the free client area.
  new TEdit(&window, 200, "Text", 10, 10, 200, 25, 80);
  EXPECT_TRUE(window.Create());
  window.SetScrollRange(SB_VERT, 1, 20);
  platform::ProcessPendingMessages();
  auto steps = [](int count, int code) { return std::vector<int>(static_cast<size_t>(count), code); };
  struct TCase {
    const char* Name;
    std::function<void()> Turn;
    std::vector<int> Expected;
  };
  // The cases run in this order on one window, and the order matters: the two thirds of a notch
  // gathered in the fourth case are completed by the fifth.
  const TCase cases[] = {
      {"a notch down", [&] { SimulateWheel(window, 150, 100, -1); }, steps(kWheelLines, SB_LINEDOWN)},
      {"two notches up", [&] { SimulateWheel(window, 150, 100, 2); }, steps(2 * kWheelLines, SB_LINEUP)},
      {"over the edit field", [&] { SimulateWheel(window, 50, 20, -1); }, steps(kWheelLines, SB_LINEDOWN)},
      {"a third of a notch twice", [&] {
         for (int k = 0; k < 2; ++k) {
           // Qt counts 120 for a usual notch, so -40 is a third of one, turned down. Two of them
           // make 80, and no line step is due yet.
           QWheelEvent wheel(QPointF(150, 100), QPointF(150, 100), QPoint(), QPoint(0, -40), Qt::NoButton,
                             Qt::NoModifier, Qt::NoScrollPhase, false);
           QApplication::sendEvent(window.Impl().Canvas, &wheel);
         }
       }, {}},
      {"and a third time", [&] {
         // With the 80 already gathered this makes 120, and the whole notch's line steps come at
         // once.
         QWheelEvent wheel(QPointF(150, 100), QPointF(150, 100), QPoint(), QPoint(0, -40), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
         QApplication::sendEvent(window.Impl().Canvas, &wheel);
       }, steps(kWheelLines, SB_LINEDOWN)},
      {"over the scroll bar", [&] {
         QWheelEvent wheel(QPointF(5, 50), QPointF(5, 50), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                           Qt::NoScrollPhase, false);
         // Sent to the bar's own widget, with a position counted from the bar's corner. Qt's
         // default for a scroll bar would move its value; here the steps have to reach the hook
         // instead.
         QApplication::sendEvent(window.Impl().Bars[SB_VERT], &wheel);
       }, steps(kWheelLines, SB_LINEUP)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Empties only the record of the test. The part of a notch that the window has gathered lives
    // on into the next case.
    window.VScrolls.clear();
    c.Turn();
    EXPECT_EQ(window.VScrolls, c.Expected);
  }
  EXPECT_EQ(window.GetScrollPos(SB_VERT), 1) << "the thumb stays where the program puts it";
}

TEST(WindowTest, MouseOnTheClientAreaReachesTheHooksButNotThroughControls) {
  struct TMouse : TTestWindow {
    std::vector<std::string> Events;
    void MouseDown(TMouseButton button, int x, int y) override {
      Events.push_back((button == TMouseButton::Left ? "down " : "other ") + std::to_string(x) + "," + std::to_string(y));
    }
    void DoubleClick(int x, int y) override { Events.push_back("double " + std::to_string(x) + "," + std::to_string(y)); }
  } window;
  new TButton(&window, 100, "&Laden", 100, 100, 85, 30);
  EXPECT_TRUE(window.Create());
  platform::ProcessPendingMessages();
  SimulateClick(window, 20, 30);
  SimulateClick(window, 21, 31, TMouseButton::Right);
  // The first press of a double click is reported as an ordinary one, so the hooks see "down
  // 50,60" and then "double 50,60", not two presses.
  SimulateDoubleClick(window, 50, 60);
  // The button spans 100,100 to 185,130. The click there adds nothing to Events and arrives as one
  // BN_CLICKED notification with the button's id, 100.
  SimulateClick(window, 120, 110);  // on the button
  const std::vector<std::string> expected = {"down 20,30", "other 21,31", "down 50,60", "double 50,60"};
  EXPECT_EQ(window.Events, expected);
  ASSERT_EQ(window.Notifications.size(), 1u);
  EXPECT_EQ(window.Notifications[0], std::make_pair(100, BN_CLICKED));
}

TEST(WindowTest, CloseAsksCanCloseAndDestroyRunsTheHookOnce) {
  TTestWindow window;
  EXPECT_TRUE(window.Create());
  window.AllowClose = false;
  // With CanClose() refusing, the window stays created and Destroyed() is not called.
  EXPECT_FALSE(window.Close());
  EXPECT_TRUE(window.IsCreated());
  EXPECT_EQ(window.DestroyedCalls, 0);
  window.AllowClose = true;
  EXPECT_TRUE(window.Close());
  EXPECT_FALSE(window.IsCreated());
  // Close() has already destroyed the window, so this second destruction must do nothing; the
  // hook's count stays at 1.
  window.Destroy();
  EXPECT_EQ(window.DestroyedCalls, 1);
  platform::ProcessPendingMessages();
  // A destroyed window ignores drawing and requests.
  window.Invalidate();
  window.GetDC().Rectangle(0, 0, 10, 10);
  platform::ProcessPendingMessages();
  // The paint left pending by Create() was never run, as no messages were processed before the
  // window closed. Neither it nor the later Invalidate() may reach Paint().
  EXPECT_EQ(window.Paints, 0);
}

TEST(WindowTest, ApplicationOwnedWindowIsDeletedAfterDestruction) {
  TApplication app("Test");
  bool deleted = false;
  struct TTracked : TTestWindow {
    bool* Deleted = nullptr;
    // Sets a flag outside the object, the one way the test can see the deletion without touching a
    // deleted window.
    ~TTracked() override { *Deleted = true; }
  };
  auto owned = std::make_unique<TTracked>();
  owned->Deleted = &deleted;
  // The application owns the window from here on. The plain pointer may be used only until the
  // messages are processed after Close().
  TWindow* window = app.CreateWindow(std::move(owned));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->IsCreated());
  window->Close();
  EXPECT_FALSE(deleted);  // never inside its own handler
  // The deletion waits for this call, so a window may close itself from one of its own hooks and
  // still return into a live object. After it the pointer above is dangling.
  platform::ProcessPendingMessages();
  EXPECT_TRUE(deleted);

  // One still open when the application ends goes with it.
  bool alsoDeleted = false;
  {
    // The window is left open and no messages are processed, so only the end of this block, with
    // the application's destructor, can delete it.
    TApplication second("Test");
    auto open = std::make_unique<TTracked>();
    open->Deleted = &alsoDeleted;
    second.CreateWindow(std::move(open));
  }
  EXPECT_TRUE(alsoDeleted);
}

TEST(WindowTest, MinimisingReportsAnIconicSizeAndShowNormalRestores) {
  struct TSizing : TTestWindow {
    std::vector<int> Kinds;
    void Size(int kind, int, int) override { Kinds.push_back(kind); }
  } window;
  // The style the constructor sets by default has no minimise box. It is added before Create(),
  // which builds the window from Attr.
  window.Attr.Style |= WS_MINIMIZEBOX;
  EXPECT_TRUE(window.Create());
  platform::ProcessPendingMessages();
  window.Minimize();
  platform::ProcessPendingMessages();
  EXPECT_TRUE(window.IsMinimized());
  ASSERT_FALSE(window.Kinds.empty());
  // Only the last kind is checked, since creating the window may report sizes of its own before
  // it.
  EXPECT_EQ(window.Kinds.back(), SIZEICONIC);
  window.ShowNormal();
  platform::ProcessPendingMessages();
  EXPECT_FALSE(window.IsMinimized());
  EXPECT_TRUE(window.IsVisible());
}

TEST(WindowTest, CaptionAndSystemMenuKeepTheirAnsiBytes) {
  TTestWindow window;
  // The window is never created here: caption and system menu are kept by the window object
  // itself, and the byte E4 comes back unconverted.
  window.SetCaption("Zettlbox v1.3  -  [c:\\daten\\zeitung.zbz] \xE4");
  EXPECT_EQ(window.GetCaption(), "Zettlbox v1.3  -  [c:\\daten\\zeitung.zbz] \xE4");
  window.AppendSystemMenuSeparator();
  window.AppendSystemMenu(50, "Wichtige &Informationen\tSTRG+I");
  ASSERT_EQ(window.SystemMenu().size(), 2u);
  // A separator takes an entry of its own, with the id 0, so the list holds two entries for one
  // command.
  EXPECT_EQ(window.SystemMenu()[0].Id, 0);
  EXPECT_EQ(window.SystemMenu()[1].Id, 50);
}

}  // namespace
