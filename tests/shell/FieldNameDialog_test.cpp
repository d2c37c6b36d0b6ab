#include <algorithm>
#include <cstring>

#include "platform/Color.h"
#include "shell/FieldNameDialog.h"
#include "shell/MainLayout.h"
#include "shell/MainWindowFixture.h"
#include "support/RowName.h"

namespace {

class FieldNameDialogTest : public MainWindowTest {
 protected:
  void SetUp() override { Start(); }
  // Opens the dialog of field f by a double click on its row, types name
  // (unless null) and presses button.
  void Rename(int f, const char* name, int button = 1) {
    User.OnDialog([=, this](TDialogDriver& dialog) {
      Seen = {dialog.Caption(), dialog.Text(DefaultNameText), dialog.Text(FieldNumberText),
              dialog.Text(NewNameEdit)};
      if (name) dialog.Type(NewNameEdit, name);
      Typed = dialog.Text(NewNameEdit);
      dialog.Click(button);
    });
    DoubleClick(60, 145 + 36 * (f - 1) + 12);
  }
  std::vector<std::string> Seen;
  std::string Typed;
};

TEST_F(FieldNameDialogTest, DoubleClickOnARowRenamesThatField) {
  Fill(2);
  Rename(5, "Schlagworte");
  EXPECT_EQ(Seen, (std::vector<std::string>{"Feldname ändern", "Stichworte", "&Feld #5", "Stichworte"}));
  EXPECT_EQ(Label(5), "Schlagworte");
  EXPECT_EQ(Window->State.FieldNames.Get(1, 5), "Schlagworte");
  EXPECT_FALSE(Store().Modified());
  EXPECT_EQ(Store().Count(FullSet), 2);
}

TEST_F(FieldNameDialogTest, NamesBelongToTheirCategory) {
  Key(VK_F2);
  Rename(3, "Fotograf");
  EXPECT_EQ(Label(3), "Fotograf");
  EXPECT_EQ(Label(2), "Thema");
  Key(VK_F1);
  EXPECT_EQ(Label(3), "Autor");
  Key(VK_F2);
  EXPECT_EQ(Label(3), "Fotograf");
  // The framed box always shows the default name; the edit field the current one.
  Rename(3, "Bildautor");
  EXPECT_EQ(Seen[1], "Autor");
  EXPECT_EQ(Seen[3], "Fotograf");
  EXPECT_EQ(Label(3), "Bildautor");
}

TEST_F(FieldNameDialogTest, EmptyAndLongNames) {
  Rename(1, "");
  EXPECT_EQ(Label(1), "");
  Rename(6, "Zwanzig Zeichen lang und mehr");
  EXPECT_EQ(Typed, "Zwanzig Zeichen lang");
  EXPECT_EQ(Label(6), "Zwanzig Zeichen lang");
  EXPECT_EQ(Window->State.FieldNames.Get(1, 6), "Zwanzig Zeichen lang");
}

TEST_F(FieldNameDialogTest, CancelLeavesNameAndLabel) {
  Rename(4, "Zeitschrift", 2);
  EXPECT_EQ(Label(4), "Quelle");
  EXPECT_EQ(Window->State.FieldNames.Get(1, 4), "Quelle");
}

TEST(FieldNameTransfer, Layout) {
  const TFieldNameTransfer transfer = TFieldNameTransfer::For(3, "Fotograf");
  std::array<uint8_t, 53> expected{};
  std::memcpy(expected.data() + 0, "Autor", 5);
  std::memcpy(expected.data() + 21, "Fotograf", 8);
  std::memcpy(expected.data() + 42, "&Feld #3", 8);
  EXPECT_EQ(transfer.Bytes, expected);
}

// What a label adds to a field row between the left edge and the edit field:
// the pixels that differ from the row beside an empty label.
struct TInk {
  int Top = -1, Bottom = -1, Left = -1, Right = -1;
  int Pixels = 0;
};

TInk InkOf(const TBitmap& shown, const TBitmap& bare, int left, int top, int right, int bottom) {
  TInk ink;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      if (shown.Pixel(x, y) == bare.Pixel(x, y)) continue;
      if (ink.Pixels++ == 0) ink.Top = y, ink.Bottom = y, ink.Left = x, ink.Right = x;
      ink.Top = std::min(ink.Top, y), ink.Bottom = std::max(ink.Bottom, y);
      ink.Left = std::min(ink.Left, x), ink.Right = std::max(ink.Right, x);
    }
  return ink;
}

// A name of up to 20 characters stands on the one line of its label, drawn
// narrower when it must be; below it and over "<1>" nothing of it.
struct TANameOfTwentyCharactersStaysOnTheLineOfItsLabelCase {
  const char* Name;
  bool Narrowed;
};

void PrintTo(const TANameOfTwentyCharactersStaysOnTheLineOfItsLabelCase& c, std::ostream* out) { *out << c.Name; }

std::vector<TANameOfTwentyCharactersStaysOnTheLineOfItsLabelCase>
ANameOfTwentyCharactersStaysOnTheLineOfItsLabelRows() {
  return {
      {"Artikel", false},
      {"Zwanzig Zeichen lang", true},
      {"WWWWWWWWWWWWWWWWWWWW", true},
      {"Quelle/Fundort/Datum", true},
  };
}

class ANameOfTwentyCharactersStaysOnTheLineOfItsLabel
    : public FieldNameDialogTest,
      public ::testing::WithParamInterface<TANameOfTwentyCharactersStaysOnTheLineOfItsLabelCase> {};

TEST_P(ANameOfTwentyCharactersStaysOnTheLineOfItsLabel, Row) {
  const TANameOfTwentyCharactersStaysOnTheLineOfItsLabelCase& c = GetParam();
  const TBox label = FieldLabelBox(1);
  const TBox number = RowNumberBox(1);
  const int top = number.Y - 3, bottom = EditTop(2) - 2;  // above the next row's field
  Rename(1, "");
  const TBitmap bare = Window->CaptureClient();
  Rename(1, "Äg");
  const TInk line = InkOf(Window->CaptureClient(), bare, 0, top, label.X + label.W + 8, bottom);
  ASSERT_GT(line.Pixels, 0);
  Rename(1, c.Name);
  ASSERT_EQ(Label(1), c.Name);
  const TInk name = InkOf(Window->CaptureClient(), bare, 0, top, label.X + label.W + 8, bottom);
  ASSERT_GT(name.Pixels, 0);
  EXPECT_GE(name.Top, line.Top);
  EXPECT_LE(name.Bottom, line.Bottom) << "a second line";
  EXPECT_LT(name.Right, label.X + label.W);
  EXPECT_GE(name.Left, label.X) << "over <1>";
  // A narrowed name fills most of the label, a little away from "<1>";
  // one that fits keeps its width, right-aligned.
  if (c.Narrowed) {
    EXPECT_LE(name.Left, label.X + label.W / 4);
    EXPECT_GE(name.Left, label.X + 2);
  } else {
    EXPECT_GT(name.Left, label.X + label.W / 3);
  }
}

INSTANTIATE_TEST_SUITE_P(FieldNameDialog, ANameOfTwentyCharactersStaysOnTheLineOfItsLabel,
                         ::testing::ValuesIn(ANameOfTwentyCharactersStaysOnTheLineOfItsLabelRows()), TRowName());

}  // namespace
