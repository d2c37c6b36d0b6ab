// The window managers' title fonts, read from their own settings, and the
// width that a box's caption then needs.
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/qt/MessageBoxWidget.h"
#include "platform/qt/TitleBar.h"

namespace {

// Tests how a window manager's title font is read from settings text and how that font then sets
// the width of a caption. Each row of the table pairs a reader function with a sample of settings
// and the font expected from it, or nullopt where no font should be found. The later tests build a
// TTitleFont directly, turn it into a QFont for a given resolution with TitleQFont, and pass that
// with a matching scale to CaptionWidth.
struct TFontCase {
  const char* Name;
  // Readers take the settings as text, not as a file name, so a row needs no file on disk and one
  // test body serves every format.
  std::optional<TTitleFont> (*Read)(const QString&);
  const char* Text;
  std::optional<TTitleFont> Expected;
};

void PrintTo(const TFontCase& c, std::ostream* out) { *out << c.Name; }

// Several rows pin down a choice. The inactive window's font comes first in the Openbox sample and
// must be passed over, and a missing size there gives 8, while a Pango text without a size gives
// no font. Semi-Bold counts as bold. KDE weights come on two scales: 75 is bold in Qt 5's, whereas
// 400 is normal in Qt 6's, so a single threshold would misjudge one of them.
const TFontCase kFontCases[] = {
    {"OpenboxActiveWindow", platform::OpenboxTitleFont,
     R"(<?xml version="1.0"?><openbox_config xmlns="http://openbox.org/3.4/rc"><theme><name>Clearlooks</name>
        <font place="InactiveWindow"><name>serif</name><size>20</size></font>
        <font place="ActiveWindow"><name>DejaVu Sans, sans</name><size>13</size><weight>Bold</weight></font>
        </theme></openbox_config>)",
     TTitleFont{{"DejaVu Sans", "sans"}, 13, true}},
    {"OpenboxFontWithoutSize", platform::OpenboxTitleFont,
     R"(<openbox_config><theme><font place="ActiveWindow"><name>Liberation Sans</name></font></theme>
        </openbox_config>)",
     TTitleFont{{"Liberation Sans"}, 8, false}},
    {"OpenboxFontOutsideTheTheme", platform::OpenboxTitleFont,
     R"(<openbox_config><menu><font place="ActiveWindow"><size>30</size></font></menu><theme/></openbox_config>)",
     std::nullopt},
    {"OpenboxNotXml", platform::OpenboxTitleFont, "font=ActiveWindow 12", std::nullopt},
    {"Xfwm", platform::XfwmTitleFont,
     R"(<channel name="xfwm4" version="1.0"><property name="general" type="empty">
        <property name="theme" type="string" value="Default"/>
        <property name="title_font" type="string" value="Noto Sans Semi-Bold 10.5"/></property></channel>)",
     TTitleFont{{"Noto Sans"}, 10.5, true}},
    {"KdeQt5Bold", platform::KdeTitleFont,
     "[General]\nfont=Noto Sans,10,-1,5,50,0,0,0,0,0\n\n[WM]\nactiveFont=Hack,11,-1,5,75,0,0,0,0,0\n",
     TTitleFont{{"Hack"}, 11, true}},
    {"KdeQt6Normal", platform::KdeTitleFont,
     "[WM]\nactiveBackground=1,2,3\nactiveFont=Noto Sans,10,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\n",
     TTitleFont{{"Noto Sans"}, 10, false}},
    {"KdeFontElsewhere", platform::KdeTitleFont, "[General]\nactiveFont=Hack,11\n", std::nullopt},
    {"PangoGnome", platform::PangoTitleFont, "Cantarell Bold 11", TTitleFont{{"Cantarell"}, 11, true}},
    {"PangoFamilyList", platform::PangoTitleFont, "DejaVu Sans,Sans Italic 9",
     TTitleFont{{"DejaVu Sans", "Sans"}, 9, false}},
    {"PangoWithoutSize", platform::PangoTitleFont, "Cantarell Bold", std::nullopt},
};

class TitleFontTest : public ::testing::TestWithParam<TFontCase> {};

TEST_P(TitleFontTest, IsReadFromTheWindowManagersSettings) {
  const std::optional<TTitleFont> font = GetParam().Read(QString::fromUtf8(GetParam().Text));
  // Once both sides agree on having a value, the return below also guards Expected, which is
  // dereferenced after it.
  ASSERT_EQ(font.has_value(), GetParam().Expected.has_value());
  if (!font) return;
  EXPECT_EQ(font->Families, GetParam().Expected->Families);
  EXPECT_EQ(font->Points, GetParam().Expected->Points);
  EXPECT_EQ(font->Bold, GetParam().Expected->Bold);
}

INSTANTIATE_TEST_SUITE_P(Settings, TitleFontTest, ::testing::ValuesIn(kFontCases),
                         [](const auto& row) { return std::string(row.param.Name); });

// A plain TEST beside the parameterised ones: it runs once as TitleFontTest, while the rows run
// under Settings/TitleFontTest.
TEST(TitleFontTest, PointsBecomeTheWindowManagersPixels) {
  const TTitleFont font{{"DejaVu Sans"}, 8, true};
  EXPECT_EQ(platform::TitleQFont(font, 96).pixelSize(), 11);  // 10.67, rounded up
  // 8 pt at 192 dpi is 21.33 pixels; expecting 22 shows that the size is rounded up, since
  // rounding to the nearest would give 21.
  EXPECT_EQ(platform::TitleQFont(font, 192).pixelSize(), 22);
  EXPECT_TRUE(platform::TitleQFont(font, 96).bold());
}

// A big title font widens the box beyond what the program's own dialog font
// would ask, for the caption and the four buttons beside it that grow with
// it; at scale 2 the window manager's pixels are half a logical one.
TEST(CaptionWidthTest, TheCaptionIsMeasuredInTheTitleFont) {
  const QString caption = QString::fromUtf8("..neuen Datensatz aufnehmen..");
  // 14 pt at 96 dpi is 18.67 pixels, rounded up to 19.
  const QFont big = platform::TitleQFont({{"DejaVu Sans"}, 14, true}, 96);
  const qreal measured = QFontMetricsF(big).horizontalAdvance(caption);
  // Without a font the width is the program's own estimate, the baseline for the comparisons
  // below.
  const int ownFont = platform::CaptionWidth(caption);
  const int atScale1 = platform::CaptionWidth(caption, big, 1);
  EXPECT_GE(atScale1, measured + 4 * QFontMetricsF(big).lineSpacing());
  EXPECT_GT(atScale1, ownFont);
  // Xft.dpi 192 doubles the font and the scale alike.
  const QFont doubled = platform::TitleQFont({{"DejaVu Sans"}, 14, true}, 192);
  // At 192 dpi the font is 37.33 pixels, rounded up to 38. Halved by the scale that is 19 again,
  // so the box must not come out wider than at scale 1.
  const int atScale2 = platform::CaptionWidth(caption, doubled, 2);
  const QFontMetricsF doubledMetrics(doubled);
  EXPECT_GE(atScale2, (doubledMetrics.horizontalAdvance(caption) + 4 * doubledMetrics.lineSpacing()) / 2);
  EXPECT_LE(atScale2, atScale1);
  // 6 pt makes only 8 pixels, small enough that the estimate decides and the result equals it
  // exactly.
  EXPECT_EQ(platform::CaptionWidth(caption, platform::TitleQFont({{"DejaVu Sans"}, 6, false}, 96), 1), ownFont)
      << "never narrower than the program's own estimate";
}

}  // namespace
