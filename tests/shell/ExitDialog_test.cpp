/*
 * Leaves the program through its exit dialog, where button 1 ends it and button 2 or Escape goes
 * on. Each test begins with three modified records, the second one shown, and an empty Calls.
 * Answers are queued before the action that opens the dialog, and with modified records the save
 * question follows it.
 */
#include "shell/MainWindowFixture.h"

namespace {

class ExitDialogTest : public MainWindowTest {
 protected:
  void SetUp() override {
    Start();
    Fill(3, 2, true);
    Calls.clear();
  }
  // Answers the exit dialog; the box starts unchecked every time.
  void Answer(int button, bool saveSettings = false) {
    // The values are captured by copy because the dialog opens only after Answer has returned.
    User.OnDialog([=](TDialogDriver& dialog) {
      EXPECT_EQ(dialog.Caption(), "Programm beenden");
      EXPECT_EQ(dialog.Text(102), "Haben Sie denn überhaupt schon Ihre KLEBEALBUM aktualisiert?");
      EXPECT_FALSE(dialog.IsChecked(100));
      if (saveSettings) dialog.SetCheck(100, true);
      if (button == 0) dialog.PressEscape();
      else dialog.Click(button);
    });
  }
  bool ToolsFreed() { return Window->Tools().CategoryPicture(1).IsEmpty(); }
};

class ExitDialogGoingOn : public ExitDialogTest, public ::testing::WithParamInterface<int> {};

// The settings box is checked here, yet Calls stays empty: going on writes no settings either.
TEST_P(ExitDialogGoingOn, GoingOnChangesNothing) {
  Answer(GetParam(), true);
  Key('E', FALT);
  EXPECT_EQ(Store().Count(FullSet), 3);
  EXPECT_TRUE(Store().Modified());
  EXPECT_TRUE(Calls.empty());
  EXPECT_FALSE(ToolsFreed());
  EXPECT_TRUE(Window->IsCreated());
}

INSTANTIATE_TEST_SUITE_P(ExitDialog, ExitDialogGoingOn, ::testing::Values(2, 0),
                         [](const ::testing::TestParamInfo<int>& row) {
                           return row.param == 2 ? "ByItsButton" : "ByTheCloseBox";
                         });

// Cancelling the save question does not undo the settings already written, but records and tools
// stay as they were.
TEST_F(ExitDialogTest, SettingsAreWrittenBeforeTheSaveQuestionWhoseCancelKeepsRunning) {
  Answer(1, true);
  User.Expect(SaveQuestion(IDCANCEL));
  ClickButton(CmdEndProgram);
  EXPECT_EQ(Calls, std::vector<std::string>{"SaveSettings"});
  EXPECT_EQ(Store().Count(FullSet), 3);
  EXPECT_EQ(EditText(1), Text(2, 1));
  EXPECT_FALSE(ToolsFreed());
}

TEST_F(ExitDialogTest, EndingWithUnmodifiedRecordsAsksNothingAndEmptiesTheStore) {
  Store().SetModified(false);
  Answer(1);
  Key('E', FALT);
  EXPECT_TRUE(Calls.empty());
  EXPECT_EQ(Store().Count(FullSet), 0);
  EXPECT_TRUE(ToolsFreed());
}

// Close returns false and keeps the window when the dialog is declined; the second time, Yes saves
// the collection before the window goes.
TEST_F(ExitDialogTest, ClosingTheWindowAsksTheExitDialog) {
  Answer(2);
  EXPECT_FALSE(Window->Close());
  EXPECT_TRUE(Window->IsCreated());
  Answer(1);
  User.Expect(SaveQuestion(IDYES));
  EXPECT_TRUE(Window->Close());
  EXPECT_EQ(Calls, std::vector<std::string>{"SaveCollection"});
  EXPECT_FALSE(Window->IsCreated());
}

}  // namespace
