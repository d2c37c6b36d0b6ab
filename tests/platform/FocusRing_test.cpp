// The focus stands out: a ring of 2 pixels at least 3:1 against what is
// around it, on every kind of control that takes the focus.
#include <gtest/gtest.h>

#include <cmath>

#include "WindowTestSupport.h"
#include "platform/Controls.h"

namespace {

// Relative luminance of a 0xRRGGBB colour: each channel is scaled to 0..1, made linear and
// weighted. The weights add up to 1, so black gives 0 and white gives 1.
double Luminance(uint32_t rgb) {
  const auto channel = [](uint32_t value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}

// The order of the two colours does not matter. The 0.05 keeps black from dividing by zero: white
// against black gives 1.05 / 0.05 = 21, and equal colours give 1.
double Contrast(uint32_t a, uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct TRingCase {
  const char* Name;
  // Must place the control at 20, 20 with a size of 100 by 30, because the test reads its pixels
  // at fixed positions.
  TControl* (*Make)(TWindow* window);
};

class FocusRingTest : public ::testing::TestWithParam<TRingCase> {};

TEST_P(FocusRingTest, TwoPixelsThatStandOutAroundTheFocusedControl) {
  TApplication app("Test");  // the program's look
  TTestWindow window(300, 120);
  EXPECT_TRUE(window.Create());
  platform::ProcessPendingMessages();
  TControl* control = GetParam().Make(&window);
  // The control's box: 20, 20 .. 120, 50.
  const auto leftEdge = [&](int dx) { return window.CaptureClient().Pixel(20 + dx, 35); };
  const uint32_t outside = window.CaptureClient().Pixel(10, 35);
  // Taken before the control gets the focus, so that a border which is there anyway does not pass
  // for the ring.
  const uint32_t before[2] = {leftEdge(0), leftEdge(1)};
  control->SetFocus();
  platform::ProcessPendingMessages();
  ASSERT_TRUE(control->HasFocus());
  for (int dx : {0, 1}) {
    // Each call of leftEdge captures the window afresh, so this reads the focused state at x = 20
    // and 21.
    const uint32_t ring = leftEdge(dx);
    EXPECT_NE(ring, before[dx]) << "pixel " << dx << " of the edge";
    EXPECT_GE(Contrast(ring, outside), 3.0) << "pixel " << dx << " against the window";
    // The pixel at x = 24 lies inside the two ring pixels and stands for the control's own
    // surface.
    EXPECT_GE(Contrast(ring, leftEdge(4)), 3.0) << "pixel " << dx << " against the control";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Controls, FocusRingTest,
    ::testing::Values(
        TRingCase{"PushButton", [](TWindow* w) -> TControl* { return new TButton(w, 1, "Laden", 20, 20, 100, 30); }},
        TRingCase{"Edit", [](TWindow* w) -> TControl* { return new TEdit(w, 2, "", 20, 20, 100, 30, 80); }},
        TRingCase{"CheckBox", [](TWindow* w) -> TControl* { return new TCheckBox(w, 3, "Zustand", 20, 20, 100, 30); }},
        TRingCase{"ListBox", [](TWindow* w) -> TControl* {
          auto* list = new TListBox(w, 4, 20, 20, 100, 30);
          list->AddString("eins");
          return list;
        }}),
    [](const ::testing::TestParamInfo<TRingCase>& row) { return std::string(row.param.Name); });

}  // namespace
