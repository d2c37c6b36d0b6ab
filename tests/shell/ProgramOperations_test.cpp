// The main window with the program's own load, save, settings and table
// commands: a record typed, saved, the category switched, the file loaded
// back, the settings saved on the way out and read at the next start.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <unistd.h>

#include "persist/FileDialogs.h"
#include "base/Charset.h"
#include "shell/MainWindowFixture.h"
#include "support/ScopedEnvironment.h"

namespace {

namespace fs = std::filesystem;

class ProgramOperationsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    Directory = fs::temp_directory_path() / ("zb-shell-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Directory);
    fs::create_directories(Directory / "config");
    Environment.Set("XDG_CONFIG_HOME", (Directory / "config").c_str());
    UseProgramSession = true;
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    fs::remove_all(Directory);
  }
  // The next file dialog gets this full path and is confirmed.
  void ChooseFile(const std::string& caption, const fs::path& path) {
    User.OnDialog([=](TDialogDriver& dialog) {
      EXPECT_EQ(dialog.Caption(), caption);
      dialog.Type(FileNameField, path.string());
      dialog.Click(1);
    });
  }
  fs::path Directory;
  TScopedEnvironment Environment;
};

TEST_F(ProgramOperationsTest, SaveSwitchLoadAndStartAgainFromTheSettings) {
  Start();
  EXPECT_EQ(Window->GetCaption(), "Zettlbox v1.3  -  [QZ 6/92]");
  Key(VK_RETURN);
  Type("Ärger im Rathaus");
  Key(VK_RETURN);
  Type("Politik");
  Key(VK_RETURN);

  const fs::path file = Directory / "zeitung.zbz";
  ChooseFile("Datei speichern als", file);
  Key('P', FALT);
  ASSERT_TRUE(fs::exists(file));
  EXPECT_FALSE(Store().Modified());
  EXPECT_EQ(Window->GetCaption(), "Zettlbox v1.3  -  [" + file.string() + "]");

  Key(VK_F2);  // saved: no question
  EXPECT_EQ(Store().Count(FullSet), 0);
  EXPECT_EQ(Window->State.Category, 2);

  ChooseFile("Datei laden", file);
  Key(VK_F1, FSHIFT);
  EXPECT_EQ(Window->State.Category, 1);
  ASSERT_EQ(Store().Count(FullSet), 1);
  EXPECT_EQ(base::AnsiToUtf8(EditText(1)), "Ärger im Rathaus");
  EXPECT_EQ(EditText(2), "Politik");

  User.OnDialog([](TDialogDriver& dialog) {
    dialog.SetCheck(100, true);
    dialog.Click(1);
  });
  Key('E', FALT);
  EXPECT_TRUE(fs::exists(Directory / "config" / "zettlbox" / "Zettlbox.ini"));
  App.reset();

  Start();
  EXPECT_EQ(Window->State.Category, 1);
  ASSERT_EQ(Store().Count(FullSet), 1);
  EXPECT_EQ(EditText(2), "Politik");
  EXPECT_EQ(Window->GetCaption(), "Zettlbox v1.3  -  [" + file.string() + "]");
}

TEST_F(ProgramOperationsTest, TableWindowOpensAndClosesWithTheCategory) {
  Start();
  // Fill leaves Modified false, so the later change to category 3 asks no save question.
  Fill(3, 1);
  User.OnDialog([](TDialogDriver& dialog) { dialog.Click(1); });
  Key('T', FALT);
  ASSERT_TRUE(Window->TableOpen());
  Key(VK_F3);
  EXPECT_FALSE(Window->TableOpen());
}

// The range confirmed in the table dialog is the one the settings file and
// the collection files carry.
TEST_F(ProgramOperationsTest, TheTableDialogsRangeGoesIntoTheProgramsSettings) {
  Start();
  Fill(5, 1);
  User.OnDialog([](TDialogDriver& dialog) {
    dialog.Type(160, "2");
    dialog.Type(170, "4");
    dialog.Click(1);
  });
  Key('T', FALT);
  ASSERT_TRUE(Window->TableOpen());
  EXPECT_EQ(Window->State.Table.FromRecord, 2);
  EXPECT_EQ(Window->State.Table.ToRecord, 4);
  EXPECT_EQ(Window->State.TableDialog.FromText(), "2");
  Key(VK_F3);
  EXPECT_FALSE(Window->TableOpen());
}

}  // namespace
