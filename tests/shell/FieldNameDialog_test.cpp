#include <cstring>

#include "shell/FieldNameDialog.h"
#include "shell/MainWindowFixture.h"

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
  EXPECT_FALSE(Store().Modified);
  EXPECT_EQ(Store().Count[FullSet], 2);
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

}  // namespace
