// Two monitors side by side, the right one at scale 2 as X gives it to a
// monitor of twice the resolution (the offscreen platform's configuration
// file, given to every run of these tests).
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../WindowTestSupport.h"
#include "platform/qt/QtBridge.h"

namespace {

QScreen* Monitor(int k) {
  const auto screens = QGuiApplication::screens();
  return k < screens.size() ? screens[k] : nullptr;
}

void Paint(TDC& dc) {
  dc.FillRect({0, 0, dc.Width(), dc.Height()}, TBrush{platform::RGB(255, 0, 0)});
  dc.FillRect({3, 3, 9, 7}, TBrush{platform::RGB(0, 0, 255)});
}

TEST(MonitorsTest, SecondaryWindowsOpenOnTheMonitorOfTheMainWindow) {
  ASSERT_EQ(QGuiApplication::screens().size(), 2) << "run with the two monitors' configuration";
  TApplication app("Test");
  app.SetMainWindow(std::make_unique<TTestWindow>());
  app.InitInstance();
  TWindow& main = *app.MainWindow();
  platform::ProcessPendingMessages();
  EXPECT_EQ(platform::WidgetOf(&main)->screen(), Monitor(0));

  for (int k : {1, 0}) {
    const QRect monitor = Monitor(k)->geometry();
    platform::WidgetOf(&main)->move(monitor.topLeft() + QPoint(200, 100));
    platform::ProcessPendingMessages();
    ASSERT_EQ(platform::WidgetOf(&main)->screen(), Monitor(k));
    TTestWindow table;
    table.Attr.X = 17;
    table.Attr.Y = 22;
    EXPECT_TRUE(table.Create());
    platform::ProcessPendingMessages();
    EXPECT_EQ(platform::WidgetOf(&table)->pos(), monitor.topLeft() + QPoint(17, 22)) << "monitor " << k;
  }
}

// Moved onto the monitor of scale 2, a window is painted again at its
// device pixels.
TEST(MonitorsTest, AWindowMovedToAMonitorOfAnotherScaleIsPaintedAtItsPixels) {
  TTestWindow window(60, 40);
  window.Painter = Paint;
  EXPECT_TRUE(window.Create());
  platform::ProcessPendingMessages();
  ASSERT_EQ(window.CaptureClient().Width(), 60);
  platform::WidgetOf(&window)->move(Monitor(1)->geometry().topLeft() + QPoint(50, 50));
  platform::ProcessPendingMessages();
  ASSERT_EQ(platform::WidgetOf(&window)->devicePixelRatio(), 2);
  const TBitmap shown = window.CaptureClient();
  ASSERT_EQ(shown.Width(), 120);
  EXPECT_EQ(shown.CountPixels(6, 6, 18, 14, platform::RGB(0, 0, 255)), 12 * 8);
  EXPECT_EQ(shown.CountPixels(0, 0, 120, 80, platform::RGB(255, 0, 0)), 120 * 80 - 12 * 8);
}

}  // namespace
