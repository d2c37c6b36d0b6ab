// A window's one canvas: the program draws into the window system's backing
// store itself, and what it drew beneath a child control comes back
// wherever the control no longer covers it.
#include <QBackingStore>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

#include "WindowTestSupport.h"
#include "platform/Controls.h"
#include "platform/qt/QtBridge.h"

namespace {

constexpr TColor Red = platform::RGB(255, 0, 0), Blue = platform::RGB(0, 0, 255);

QImage* BackingStoreOf(TWindow& window) {
  QBackingStore* store = platform::WidgetOf(&window)->backingStore();
  return store ? static_cast<QImage*>(store->paintDevice()) : nullptr;
}

// The columns of row y where the backing store differs from what the client
// area shows as the window system draws it afresh, controls included.
std::vector<int> StoreDiffers(TWindow& window, int y) {
  const TBitmap shown = window.CaptureClient();
  const QImage* store = BackingStoreOf(window);
  std::vector<int> columns;
  for (int x = 0; x < shown.Width(); ++x)
    if ((store->pixel(x, y) & 0xFFFFFFu) != shown.Pixel(x, y)) columns.push_back(x);
  return columns;
}

TEST(CanvasTest, DrawingGoesIntoTheWindowsBackingStore) {
  TTestWindow window;
  window.Painter = [](TDC& dc) { dc.FillRect({10, 10, 20, 20}, TBrush{Red}); };
  EXPECT_TRUE(window.Create());
  platform::ProcessPendingMessages();
  QImage* store = BackingStoreOf(window);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->pixel(15, 15) & 0xFFFFFFu, Red.Rgb());
  window.GetDC().SetPixel(30, 30, Blue);
  EXPECT_EQ(store->pixel(30, 30) & 0xFFFFFFu, Blue.Rgb());
  EXPECT_EQ(window.CaptureBackground().Pixel(30, 30), Blue.Rgb());
}

// A control over a striped part of the canvas: the stripes stay the
// program's through its paints and repaints, and come back when it moves away
// or hides; drawing beneath it while it covers them is kept as well.
TEST(CanvasTest, WhatLiesBeneathAControlIsKept) {
  TTestWindow window;
  window.Painter = [](TDC& dc) {
    for (int x = 40; x < 100; x += 2) dc.FillRect({x, 40, x + 1, 70}, TBrush{Red});
  };
  EXPECT_TRUE(window.Create());
  platform::ProcessPendingMessages();
  auto* button = new TButton(&window, 7, "Knopf", 50, 45, 40, 20);
  platform::ProcessPendingMessages();
  const TBitmap shown = window.CaptureClient();
  EXPECT_NE(shown.Pixel(60, 55), window.CaptureBackground().Pixel(60, 55)) << "the button is drawn over it";
  for (int x = 40; x < 100; ++x) ASSERT_EQ(window.CaptureBackground().Pixel(x, 55), x % 2 ? 0xFFFFFFu : Red.Rgb()) << x;

  // The button's own repaints put the stripes back beneath its rounded corners.
  for (const char* text : {"Anders", "Knopf"}) {
    button->SetText(text);
    platform::ProcessPendingMessages();
    for (int y : {45, 46, 55, 63, 64}) EXPECT_EQ(StoreDiffers(window, y), std::vector<int>{}) << text << " row " << y;
  }
  window.GetDC().FillRect({60, 50, 61, 60}, TBrush{Blue});  // beneath the button
  window.Invalidate();
  platform::ProcessPendingMessages();
  EXPECT_EQ(window.CaptureBackground().Pixel(60, 55), Red.Rgb()) << "the paint drew it again";
  window.GetDC().FillRect({60, 50, 61, 60}, TBrush{Blue});
  EXPECT_EQ(window.GetDC().GetPixel(60, 55), Blue.Rgb());

  button->Show(false);
  platform::ProcessPendingMessages();
  const TBitmap uncovered = window.CaptureClient();
  EXPECT_EQ(uncovered.Pixel(60, 55), Blue.Rgb());
  for (int x = 40; x < 100; ++x) {
    if (x == 60) continue;
    ASSERT_EQ(uncovered.Pixel(x, 55), x % 2 ? 0xFFFFFFu : Red.Rgb()) << x;
  }
  EXPECT_EQ(BackingStoreOf(window)->pixel(61, 55) & 0xFFFFFFu, 0xFFFFFFu);
}

}  // namespace
