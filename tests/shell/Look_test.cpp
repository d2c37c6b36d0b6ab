// The program's own light look on every desktop: the window's labels, fields
// and buttons and its dialogs are drawn the same under a light and under a
// dark desktop palette, dark text on white fields and light grey faces.
#include <QPushButton>

#include <algorithm>
#include <map>
#include <set>

#include "platform/Bitmap.h"
#include "shell/MainWindowFixture.h"
#include "support/DesktopPalette.h"

namespace {

constexpr uint32_t White = 0xFFFFFF, Face = 0xEFEFEF, Tint = 0xFFECA0;

struct TArea {
  int X, Y, W, H;
};

// The darkest channel value that any pixel of the area reaches at most, i.e.
// how dark its darkest pixel is (0 black, 255 white).
int Darkest(const TBitmap& image, TArea a) {
  int darkest = 255;
  for (int y = a.Y; y < a.Y + a.H; ++y)
    for (int x = a.X; x < a.X + a.W; ++x) {
      const uint32_t p = image.Pixel(x, y);
      darkest = std::min(darkest, std::max({int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)}));
    }
  return darkest;
}

uint32_t MostCommon(const TBitmap& image, TArea a) {
  std::map<uint32_t, int> count;
  for (int y = a.Y; y < a.Y + a.H; ++y)
    for (int x = a.X; x < a.X + a.W; ++x) ++count[image.Pixel(x, y)];
  return std::max_element(count.begin(), count.end(), [](auto& l, auto& r) { return l.second < r.second; })->first;
}

int Differences(const TBitmap& a, const TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
  int n = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) n += a.Pixel(x, y) != b.Pixel(x, y);
  return n;
}

void ExpectBlackTextOn(const TBitmap& image, TArea area, uint32_t ground, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_LE(Darkest(image, area), 0x40) << "no dark text";
  EXPECT_EQ(MostCommon(image, area), ground);
}

class LookTest : public MainWindowTest {
 protected:
  struct TLook {
    TBitmap Window;
    TBitmap Dialog;
  };

  // The main window with two records, and the field-name dialog over it.
  TLook LookUnder(TDesktopTheme theme) {
    const TDesktopPalette desktop(theme);
    TLook look;
    Start();
    Fill(2, 1);
    look.Window = Window->CaptureClient();
    User.OnDialog([&look](TDialogDriver& dialog) {
      look.Dialog = dialog.Capture();
      dialog.Click(2);
    });
    DoubleClick(80, 155);
    App.reset();
    return look;
  }
};

TEST_F(LookTest, LabelsFieldsButtonsAndDialogsKeepTheirLightLookUnderADarkPalette) {
  const TLook light = LookUnder(TDesktopTheme::Light);
  const TLook dark = LookUnder(TDesktopTheme::Dark);
  ASSERT_FALSE(dark.Window.IsEmpty());
  ASSERT_FALSE(dark.Dialog.IsEmpty());
  EXPECT_EQ(Differences(light.Window, dark.Window), 0);
  EXPECT_EQ(Differences(light.Dialog, dark.Dialog), 0);

  const TBitmap& image = dark.Window;
  ExpectBlackTextOn(image, {13, 148, 25, 16}, White, "row number <1>");
  ExpectBlackTextOn(image, {39, 148, 102, 16}, White, "field label Artikel");
  ExpectBlackTextOn(image, {14, 91, 129, 16}, White, "position display");
  ExpectBlackTextOn(image, {14, 109, 129, 16}, White, "set label");
  ExpectBlackTextOn(image, {152, 147, 371, 21}, White, "edit field 1 with r1f1");
  EXPECT_EQ(image.Pixel(500, 157), White) << "edit field 1, right of its text";
  EXPECT_LE(Darkest(image, {545, 148, 75, 20}), 0x40) << "no dark caption on button Laden";
  for (int x : {544, 620}) {
    const uint32_t face = image.Pixel(x, 158);
    EXPECT_GE(std::min({face >> 16 & 0xFF, face >> 8 & 0xFF, face & 0xFF}), 0xD0u) << "button face at x " << x;
  }
  EXPECT_EQ(MostCommon(dark.Dialog, {0, 0, dark.Dialog.Width(), dark.Dialog.Height()}), Face);
  EXPECT_LE(Darkest(dark.Dialog, {0, 0, dark.Dialog.Width(), dark.Dialog.Height()}), 0x40);
}

class LookOnEachDesktop : public LookTest, public ::testing::WithParamInterface<TDesktopTheme> {};

// The light look is the palette beneath every widget's, not one set for the
// application: Qt gives each widget a copy of its own of that, and the look
// then keeps a cached face of its own for every button. Shared, one face
// serves all the buttons of a size and state.
TEST_P(LookOnEachDesktop, AllButtonsShareOnePalette) {
  const TDesktopPalette desktop(GetParam());
  Start();
  std::set<qint64> palettes;
  int buttons = 0;
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* button = qobject_cast<QPushButton*>(widget); button && button->isVisible()) {
      ++buttons;
      palettes.insert(button->palette().cacheKey());
      EXPECT_EQ(button->palette().color(QPalette::Button), QColor::fromRgb(Face)) << button->text().toStdString();
    }
  EXPECT_GE(buttons, 16);
  EXPECT_EQ(palettes.size(), 1u);
  App.reset();
}

// Typed text not yet confirmed tints its field, on every desktop; the text
// stays black on it.
TEST_P(LookOnEachDesktop, AnUnconfirmedFieldIsTintedUntilConfirmed) {
  const TDesktopTheme theme = GetParam();
  const TDesktopPalette desktop(theme);
  Start();
  Fill(2, 1);
  Window->Edit(2).SetFocus();
  Type(" neu");
  TBitmap image = Window->CaptureClient();
  ExpectBlackTextOn(image, {152, 183, 371, 21}, Tint, "field 2, typed into");
  EXPECT_EQ(image.Pixel(500, 157), White) << "field 1";
  EXPECT_EQ(image.Pixel(500, 229), White) << "field 3";
  Key(VK_RETURN);
  image = Window->CaptureClient();
  EXPECT_EQ(image.Pixel(500, 193), White) << "field 2, confirmed";
  App.reset();
}

INSTANTIATE_TEST_SUITE_P(Look, LookOnEachDesktop, ::testing::Values(TDesktopTheme::Light, TDesktopTheme::Dark),
                         [](const ::testing::TestParamInfo<TDesktopTheme>& row) {
                           return row.param == TDesktopTheme::Dark ? "DarkDesktop" : "LightDesktop";
                         });

}  // namespace
