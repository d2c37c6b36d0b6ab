#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "persist/FileDialogs.h"
#include "persist/PersistFixture.h"
#include "platform/Dialog.h"
#include "platform/FileSystem.h"

namespace {

using Strings = std::vector<std::string>;
using ::testing::UnorderedElementsAre;

class FileDialogsTest : public PersistTest {
 protected:
  void SetUp() override {
    PersistTest::SetUp();
    for (const char* name : {"zeitung.zbz", "ALT.ZBZ", "bild.zbi", "notiz.txt"}) WriteFileBytes(PathOf(name), {1});
    for (const char* name : {"archiv", "Müller", "日本", ".versteckt"}) std::filesystem::create_directory(PathOf(name));
    WriteFileBytes(PathOf("archiv/alt.zbz"), {1});
    WriteFileBytes(PathOf("日本/東京.zbz"), {1});
  }

  // Runs the open dialog with start text and driver; the path afterwards, or
  // nothing when it was cancelled.
  std::optional<std::string> Open(std::string start, std::function<void(TDialogDriver&)> driver) {
    User.OnDialog(std::move(driver));
    bool includeState = true;
    if (!FileOpen(nullptr, start, includeState)) return std::nullopt;
    return start;
  }
};

TEST_F(FileDialogsTest, ListsTheMatchingFilesAndTheSubdirectories) {
  const auto path = Open("*.zbz", [&](TDialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Datei laden");
    EXPECT_EQ(d.Text(100), "*.zbz");
    EXPECT_EQ(d.Text(101), Dir);
    EXPECT_EQ(d.ListItems(102), (Strings{"ALT.ZBZ", "zeitung.zbz"}));
    // The order is the list box's collation; hidden directories are left out.
    EXPECT_THAT(d.ListItems(103), UnorderedElementsAre("[..]", "[??]", "[archiv]", "[Müller]"));
    EXPECT_TRUE(d.IsChecked(200));
    EXPECT_EQ(d.FocusedId(), 100);
    d.Click(2);
  });
  EXPECT_FALSE(path.has_value());
}

TEST_F(FileDialogsTest, ATypedNameGetsTheDefaultExtensionAndItsFullPath) {
  struct TCase {
    const char* Start;
    const char* Typed;
    const char* Expected;  // below Dir
  };
  const TCase cases[] = {
      {"*.zbz", "zeitung", "/zeitung.zbz"},
      {"*.zb*", "zeitung", "/zeitung.zb*"},
      {"*.asc", "Liste", "/Liste.asc"},
      {"*.zbz", "Neu.Datei", "/Neu.Datei"},
      {"*.zbz", "archiv/alt", "/archiv/alt.zbz"},
      {"*.zbz", "archiv/../ALT.ZBZ", "/ALT.ZBZ"},
      {"/gibt/es/nicht/*.zbz", "x", "/x.zbz"},  // the start cannot be listed: "*.*" here
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Start + std::string(" ") + c.Typed);
    EXPECT_EQ(Open(c.Start, TypeAndConfirm(c.Typed)), Dir + c.Expected);
    std::filesystem::current_path(Dir);
  }
}

TEST_F(FileDialogsTest, AStartThatCannotBeListedShowsEveryFileHere) {
  Open("/gibt/es/nicht/*.zbz", [](TDialogDriver& d) {
    EXPECT_EQ(d.Text(100), "*.*");
    EXPECT_EQ(d.ListItems(102), (Strings{"ALT.ZBZ", "bild.zbi", "notiz.txt", "zeitung.zbz"}));
    d.Click(2);
  });
}

TEST_F(FileDialogsTest, TypedDirectoriesAndPatternsMoveTheDialog) {
  const auto path = Open("*.zbz", [&](TDialogDriver& d) {
    d.Type(100, "archiv");
    d.Click(1);
    ASSERT_TRUE(d.IsOpen());
    EXPECT_EQ(d.Text(101), Dir + "/archiv");
    EXPECT_EQ(d.Text(100), "*.zbz");
    EXPECT_EQ(d.ListItems(102), Strings{"alt.zbz"});

    d.DoubleClickListItem(103, "[..]");
    EXPECT_EQ(d.Text(101), Dir);

    d.Type(100, "*.TXT");
    d.Click(1);
    ASSERT_TRUE(d.IsOpen());
    EXPECT_EQ(d.ListItems(102), Strings{"notiz.txt"});
    EXPECT_EQ(d.Text(100), "*.TXT");

    d.Type(100, "archiv/");
    d.Click(1);
    EXPECT_EQ(d.Text(101), Dir + "/archiv");
    EXPECT_EQ(d.ListItems(102), Strings{});
    EXPECT_EQ(d.Text(100), "*.TXT");

    for (const char* unreachable : {"../fehlt/", "/gibt/es/nicht/*.zbz"}) {
      d.Type(100, unreachable);
      d.Click(1);
      ASSERT_TRUE(d.IsOpen()) << unreachable;
      EXPECT_EQ(d.Text(101), Dir + "/archiv");
      EXPECT_EQ(d.Text(100), unreachable);
      EXPECT_EQ(d.FocusedId(), 100);
    }
    d.Type(100, "neu");
    d.Click(1);
  });
  // The extension comes from the start text, not from the typed pattern.
  EXPECT_EQ(path, Dir + "/archiv/neu.zbz");
  EXPECT_EQ(CurrentDirectory(), Dir + "/archiv");
}

TEST_F(FileDialogsTest, ADoubleClickedFileIsConfirmedWithItsOwnLetterCase) {
  EXPECT_EQ(Open("*.zbz", [](TDialogDriver& d) { d.DoubleClickListItem(102, "ALT.ZBZ"); }), Dir + "/ALT.ZBZ");
}

TEST_F(FileDialogsTest, NamesOutsideTheCharacterSetStayReachable) {
  const auto path = Open("*.zbz", [&](TDialogDriver& d) {
    d.SelectListItem(103, "[??]");
    EXPECT_EQ(d.Text(100), "?\?/*.zbz");
    d.Click(1);  // the shown text stands for the real name
    ASSERT_TRUE(d.IsOpen());
    EXPECT_EQ(d.Text(101), Dir + "/??");
    EXPECT_EQ(d.ListItems(102), Strings{"??.zbz"});
    d.DoubleClickListItem(102, "??.zbz");
  });
  EXPECT_EQ(path, Dir + "/日本/東京.zbz");
}

TEST_F(FileDialogsTest, EnterInTheDirectoryListMovesAndTypedUmlautsBecomeTheFileSystemsBytes) {
  const auto path = Open("*.zbz", [&](TDialogDriver& d) {
    d.SelectListItem(103, "[Müller]");
    ASSERT_EQ(d.FocusedId(), 103);
    d.PressEnter();
    ASSERT_TRUE(d.IsOpen());
    EXPECT_EQ(d.Text(101), Dir + "/Müller");
    d.Type(100, "Brief für Anna");
    d.Click(1);
  });
  EXPECT_EQ(path, Dir + "/Müller/Brief für Anna.zbz");
}

TEST_F(FileDialogsTest, AnEmptyNameFieldDisablesTheOkButton) {
  std::string path = "*.zbz";
  bool includeState = true;
  User.OnDialog([](TDialogDriver& d) {
    d.Type(100, "");
    EXPECT_FALSE(d.IsEnabled(1));
    d.PressEnter();
    EXPECT_TRUE(d.IsOpen());
    d.Type(100, "x");
    EXPECT_TRUE(d.IsEnabled(1));
    d.Click(2);
  });
  EXPECT_FALSE(FileOpen(nullptr, path, includeState));
  EXPECT_EQ(path, "*.zbz");
}

TEST_F(FileDialogsTest, APathLongerThanTheNameBufferIsRefusedNeverCut) {
  // Names below Dir + "/" so that the full path has exactly this many bytes.
  const size_t prefix = Dir.size() + 1;
  struct TCase {
    std::string Name;
    bool Accepted;
  };
  const TCase cases[] = {
      {std::string(79 - prefix - 4, 'a') + ".zbz", true},
      {std::string(80 - prefix - 4, 'a') + ".zbz", false},
      {std::string(79 - prefix - 5, 'a') + "ä.zbz", false},  // 79 characters, 80 bytes
      {std::string(79 - prefix - 3, 'a'), false},             // fits until the extension is added
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    bool refusedAndOpen = false;
    const auto path = Open("*.zbz", [&](TDialogDriver& d) {
      d.Type(100, c.Name);
      d.Click(1);
      if (!d.IsOpen()) return;
      refusedAndOpen = d.Text(100) == c.Name && d.FocusedId() == 100;
      d.Click(2);
    });
    if (c.Accepted) {
      ASSERT_TRUE(path.has_value());
      EXPECT_EQ(path->size(), 79u);
    } else {
      EXPECT_FALSE(path.has_value());
      EXPECT_TRUE(refusedAndOpen);
    }
  }
}

TEST_F(FileDialogsTest, TheStateBoxChangesOnlyWithOk) {
  struct TCase {
    bool Before;
    bool Ticked;
    int Button;
    bool After;
  };
  const TCase cases[] = {{true, false, 2, true}, {true, false, 1, false}, {false, true, 1, true}, {false, true, 2, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Before << c.Ticked << c.Button);
    std::string path = "*.zbz";
    bool includeState = c.Before;
    User.OnDialog([&](TDialogDriver& d) {
      EXPECT_EQ(d.IsChecked(200), c.Before);
      d.SetCheck(200, c.Ticked);
      d.Type(100, "zeitung");
      d.Click(c.Button);
    });
    EXPECT_EQ(FileSave(nullptr, path, includeState), c.Button == 1);
    EXPECT_EQ(includeState, c.After);
  }
}

TEST_F(FileDialogsTest, TheTwoDialogsAndAGivenCaption) {
  struct TCase {
    bool Save;
    std::string Caption;  // ANSI
    const char* Shown;
    const char* Button;
  };
  const TCase cases[] = {
      {false, "", "Datei laden", "&Laden"},
      {true, "", "Datei speichern als", "&Speichern"},
      {true, "Export", "Export", "&Speichern"},
  };
  for (const TCase& c : cases) {
    std::string path = "*.asc";
    bool includeState = true;
    User.OnDialog([&](TDialogDriver& d) {
      EXPECT_EQ(d.Caption(), c.Shown);
      EXPECT_EQ(d.Text(1), c.Button);
      EXPECT_EQ(d.Text(2), "&Abbrechen");
      EXPECT_EQ(d.Text(200), "&Zustand");
      d.Click(2);
    });
    EXPECT_FALSE(c.Save ? FileSave(nullptr, path, includeState, c.Caption)
                        : FileOpen(nullptr, path, includeState, c.Caption));
  }
}

}  // namespace
