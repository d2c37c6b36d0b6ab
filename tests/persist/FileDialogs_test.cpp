/*
 * Drives the open and save dialogs as a user would and checks the path, the state flag and the
 * current directory they leave behind. A test hands a driver to User.OnDialog and then calls
 * FileOpen or FileSave, during which the driver acts on the dialog. Controls are addressed by
 * number: 100 is the name field, 101 the directory line, 102 the file list, 103 the directory
 * list, 200 the state box, 1 the confirming button and 2 Cancel. Dir is the test's folder, PathOf
 * names something in it, and FileDialogsTest fills it with the files that the expected lists are
 * built from.
 */
#include <QApplication>
#include <QLabel>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/FileSystem.h"
#include "persist/FileDialogs.h"
#include "persist/PersistFixture.h"
#include "platform/Dialog.h"
#include "platform/Keys.h"
#include "platform/MessageBox.h"
#include "support/RowName.h"

namespace {

using Strings = std::vector<std::string>;
using ::testing::UnorderedElementsAre;

// Gives the tests below a folder with known content. A file added in SetUp shows up in the lists
// expected by many tests, so those must change with it.
class FileDialogsTest : public PersistTest {
 protected:
  void SetUp() override {
    PersistTest::SetUp();
    // "ALT.ZBZ" shows that patterns ignore case, and the single .zbi file gives the keyboard tests
    // a list of one entry.
    for (const char* name : {"zeitung.zbz", "ALT.ZBZ", "bild.zbi", "notiz.txt"}) WriteFileBytes(PathOf(name), {1});
    // One name is plain, one has an umlaut that code page 1252 holds, one lies outside that page,
    // and one is hidden by its leading dot.
    for (const char* name : {"archiv", "Müller", "日本", ".versteckt"}) std::filesystem::create_directory(PathOf(name));
    WriteFileBytes(PathOf("archiv/alt.zbz"), {1});
    WriteFileBytes(PathOf("日本/東京.zbz"), {1});
  }

  // Runs the open dialog with start text and driver, and the message boxes
  // that it shows; the path afterwards, or nothing when it was cancelled.
  std::optional<std::string> Open(std::string start, std::function<void(TDialogDriver&)> driver,
                                  std::vector<TMessageBoxExpectation> boxes = {}) {
    // The driver and the expected boxes must be in place before FileOpen, which returns only when
    // the dialog is closed.
    User.OnDialog(std::move(driver));
    for (TMessageBoxExpectation& box : boxes) User.Expect(std::move(box));
    bool includeState = true;
    // FileOpen writes the chosen path over start, which is this function's own copy. The state
    // flag is dropped here; tests that need it call the dialogs themselves.
    if (!persist::FileOpen(nullptr, start, includeState)) return std::nullopt;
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
    EXPECT_THAT(d.ListItems(103), UnorderedElementsAre("[..]", "[日本]", "[archiv]", "[Müller]"));
    // Ticked because Open passes includeState as true.
    EXPECT_TRUE(d.IsChecked(200));
    EXPECT_EQ(d.FocusedId(), 100);
    d.Click(2);
  });
  EXPECT_FALSE(path.has_value());
}

// Start supplies the first pattern and with it the extension for a typed name that has none; Typed
// goes into the name field and is confirmed.
struct TATypedNameGetsTheDefaultExtensionAndItsFullPathCase {
  const char* Name;
  const char* Start;
  const char* Typed;
  const char* Expected;  // below Dir
};

void PrintTo(const TATypedNameGetsTheDefaultExtensionAndItsFullPathCase& c, std::ostream* out) { *out << c.Name; }

std::vector<TATypedNameGetsTheDefaultExtensionAndItsFullPathCase>
ATypedNameGetsTheDefaultExtensionAndItsFullPathRows() {
  // The extension is taken from the pattern as it stands, so "*.zb*" turns "zeitung" into
  // "zeitung.zb*". "Neu.Datei" has an extension and gets no second one, and "archiv/../ALT.ZBZ"
  // comes back without the detour.
  return {
      {"plain name", "*.zbz", "zeitung", "/zeitung.zbz"},
      {"any extension", "*.zb*", "zeitung", "/zeitung.zb*"},
      {"list extension", "*.asc", "Liste", "/Liste.asc"},
      {"own extension", "*.zbz", "Neu.Datei", "/Neu.Datei"},
      {"into a folder", "*.zbz", "archiv/alt", "/archiv/alt.zbz"},
      {"up and back", "*.zbz", "archiv/../ALT.ZBZ", "/ALT.ZBZ"},
      {"unlistable start", "/gibt/es/nicht/*.zbz", "x", "/x.zbz"},  // the start cannot be listed: "*.*" here
  };
}

class ATypedNameGetsTheDefaultExtensionAndItsFullPath
    : public FileDialogsTest,
      public ::testing::WithParamInterface<TATypedNameGetsTheDefaultExtensionAndItsFullPathCase> {};

TEST_P(ATypedNameGetsTheDefaultExtensionAndItsFullPath, Row) {
  const TATypedNameGetsTheDefaultExtensionAndItsFullPathCase& c = GetParam();
  EXPECT_EQ(Open(c.Start, TypeAndConfirm(c.Typed)), Dir + c.Expected);
  // Confirming can change the process's current directory, as the test of typed directories shows,
  // so it is set back to Dir.
  std::filesystem::current_path(Dir);
}

INSTANTIATE_TEST_SUITE_P(FileDialogs, ATypedNameGetsTheDefaultExtensionAndItsFullPath,
                         ::testing::ValuesIn(ATypedNameGetsTheDefaultExtensionAndItsFullPathRows()), TRowName());

TEST_F(FileDialogsTest, AStartThatCannotBeListedShowsEveryFileHere) {
  Open("/gibt/es/nicht/*.zbz", [](TDialogDriver& d) {
    EXPECT_EQ(d.Text(100), "*.*");
    // "bild.zbi" and "notiz.txt" would be missing if the start's pattern had survived its folder.
    // For the default extension it does survive: the row "unlistable start" still yields "x.zbz".
    EXPECT_EQ(d.ListItems(102), (Strings{"ALT.ZBZ", "bild.zbi", "notiz.txt", "zeitung.zbz"}));
    d.Click(2);
  });
}

// One long walk through a single dialog, in which each step builds on the directory and pattern
// left by the one before. Confirming a directory or a pattern moves or filters and keeps the
// dialog open; only a file name closes it.
TEST_F(FileDialogsTest, TypedDirectoriesAndPatternsMoveTheDialog) {
  const auto path = Open("*.zbz", [&](TDialogDriver& d) {
    d.Type(100, "archiv");
    d.Click(1);
    // A failed ASSERT leaves only the driver, not the whole test; the checks behind Open still
    // run.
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
    // The list is empty because the pattern typed before, "*.TXT", stays in force, and archiv
    // holds only "alt.zbz".
    EXPECT_EQ(d.ListItems(102), Strings{});
    EXPECT_EQ(d.Text(100), "*.TXT");

    // A target that cannot be reached changes neither directory nor text, and the focus is back in
    // the name field, so the user can correct what was typed.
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
  // Confirming makes the directory shown in the dialog the current one of the process.
  EXPECT_EQ(base::CurrentDirectory(), Dir + "/archiv");
}

TEST_F(FileDialogsTest, ADoubleClickedFileIsConfirmedWithItsOwnLetterCase) {
  // The double click confirms by itself, without a click on button 1.
  EXPECT_EQ(Open("*.zbz", [](TDialogDriver& d) { d.DoubleClickListItem(102, "ALT.ZBZ"); }), Dir + "/ALT.ZBZ");
}

// The lists and the directory show such names as themselves; the name field
// holds code page 1252 and shows '?' for what it lacks.
TEST_F(FileDialogsTest, NamesOutsideTheCharacterSetShowAsThemselvesAndStayReachable) {
  // 'Ł' and 'ź' are missing from code page 1252, and the '&' must appear in the list as itself,
  // not as the mark of a shortcut key.
  WriteFileBytes(PathOf("Łódź & Co.zbz"), {1});
  const auto path = Open("*.zbz", [&](TDialogDriver& d) {
    EXPECT_EQ(d.ListItems(102), (Strings{"ALT.ZBZ", "Łódź & Co.zbz", "zeitung.zbz"}));
    d.SelectListItem(103, "[日本]");
    EXPECT_EQ(d.Text(100), "?\?/*.zbz");
    d.Click(1);  // the shown text stands for the real name
    ASSERT_TRUE(d.IsOpen());
    EXPECT_EQ(d.Text(101), Dir + "/日本");
    EXPECT_EQ(d.ListItems(102), Strings{"東京.zbz"});
    d.DoubleClickListItem(102, "東京.zbz");
  });
  EXPECT_EQ(path, Dir + "/日本/東京.zbz");
}

struct TTildeCase {
  const char* Name;
  const char* Typed;
  const char* Expected;  // below the test's folder; null: the dialog moved there and stays open
};

void PrintTo(const TTildeCase& c, std::ostream* out) { *out << c.Name; }

class FileDialogsTilde : public FileDialogsTest, public ::testing::WithParamInterface<TTildeCase> {};

// "~" and "~/..." name the home directory.
TEST_P(FileDialogsTilde, ATildeNamesTheHomeDirectory) {
  const TTildeCase& c = GetParam();
  // Home is a folder other than the current one, so a tilde taken for the current directory would
  // show.
  Environment.Set("HOME", PathOf("archiv").c_str());
  const auto path = Open("*.zbz", [&](TDialogDriver& d) {
    d.Type(100, c.Typed);
    d.Click(1);
    // Rows that name a file have closed the dialog by now; only the rows that move to the home
    // directory go on and cancel.
    if (!d.IsOpen()) return;
    EXPECT_EQ(d.Text(101), PathOf("archiv"));
    EXPECT_EQ(d.ListItems(102), Strings{"alt.zbz"});
    d.Click(2);
  });
  // The cancelled rows give no path, which equals nullopt. "~brief" has no slash behind the tilde,
  // so it is an ordinary name in the test's folder.
  EXPECT_EQ(path, c.Expected ? std::optional<std::string>(PathOf(c.Expected)) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(FileDialogs, FileDialogsTilde,
                         ::testing::Values(TTildeCase{"TildeAlone", "~", nullptr},
                                           TTildeCase{"TildeAndSlash", "~/", nullptr},
                                           TTildeCase{"AFileAtHome", "~/brief", "archiv/brief.zbz"},
                                           TTildeCase{"TildeInAName", "~brief", "~brief.zbz"}),
                         TRowName());

TEST_F(FileDialogsTest, EnterInTheDirectoryListMovesAndTypedUmlautsBecomeTheFileSystemsBytes) {
  const auto path = Open("*.zbz", [&](TDialogDriver& d) {
    d.SelectListItem(103, "[Müller]");
    // Enter acts on the control with the focus: here it moves into the selected directory, so the
    // focus must be in the list first.
    ASSERT_EQ(d.FocusedId(), 103);
    d.PressEnter();
    ASSERT_TRUE(d.IsOpen());
    EXPECT_EQ(d.Text(101), Dir + "/Müller");
    // In the name field the 'ü' is one byte of code page 1252; in the returned path it is the two
    // bytes of UTF-8.
    d.Type(100, "Brief für Anna");
    d.Click(1);
  });
  EXPECT_EQ(path, Dir + "/Müller/Brief für Anna.zbz");
}

TEST_F(FileDialogsTest, AnEmptyNameFieldDisablesTheOkButton) {
  // Calls FileOpen itself instead of using Open, which would hide whether a cancelled dialog
  // leaves the caller's path untouched.
  std::string path = "*.zbz";
  bool includeState = true;
  User.OnDialog([](TDialogDriver& d) {
    d.Type(100, "");
    EXPECT_FALSE(d.IsEnabled(1));
    // With the button disabled, Enter must not get round it: the dialog stays open.
    d.PressEnter();
    EXPECT_TRUE(d.IsOpen());
    d.Type(100, "x");
    EXPECT_TRUE(d.IsEnabled(1));
    d.Click(2);
  });
  EXPECT_FALSE(persist::FileOpen(nullptr, path, includeState));
  EXPECT_EQ(path, "*.zbz");
}

// The message of a refused path, in the open and in the save dialog.
TMessageBoxExpectation TooLong(const char* caption) {
  // The parts are the text, the caption, the flags and the button that answers the box.
  return {"Der vollständige Dateiname\r(Verzeichnis und Name) ist zu lang!", caption, MB_ICONINFORMATION, IDOK};
}

// Paths as long as the system takes are chosen in both dialogs, from the
// list too; a longer one is refused with the message, never cut.
TEST_F(FileDialogsTest, PathsUpToTheSystemsLimitAreTakenALongerOneIsRefused) {
  // The part below Dir is 102 bytes long; with the slash and the 54 bytes of the file name that
  // makes 157, so the check for 150 holds wherever Dir lies.
  const std::string folder = PathOf(std::string(70, 'p') + "/Dokumente/Presse/2026/Zeitungen");
  std::filesystem::create_directories(folder);
  const std::string longName = std::string(50, 'l') + ".zbz";
  WriteFileBytes(folder + "/" + longName, {1});
  ASSERT_GE((folder + "/" + longName).size(), 150u);
  const auto listed = Open(folder + "/*.zbz", [&](TDialogDriver& d) { d.DoubleClickListItem(102, longName); });
  EXPECT_EQ(listed, folder + "/" + longName);
  // The second half types the long path instead of picking it, and in the save dialog, where the
  // file need not exist.
  User.OnDialog([&](TDialogDriver& d) {
    d.Type(100, folder + "/neu");
    d.Click(1);
  });
  std::string saved = "*.zbz";
  bool includeState = true;
  ASSERT_TRUE(persist::FileSave(nullptr, saved, includeState));
  EXPECT_EQ(saved, folder + "/neu.zbz");

  // Each turn adds 201 bytes until the text plus four exceeds MaxPathBytes. Each folder name stays
  // at 200 bytes, below the 255 that common file systems allow for one name, so only the total
  // length is at fault.
  std::string tooLong = "/";
  while (tooLong.size() + 4 <= MaxPathBytes) tooLong += std::string(200, 'x') + "/";
  tooLong += "name";  // one more ".zbz" and the path is beyond the limit
  // Starts as false and is set only by the driver, so the test also fails if the driver never gets
  // that far. It has to be read before Cancel closes the dialog.
  bool refusedAndOpen = false;
  EXPECT_FALSE(Open(
      "*.zbz",
      [&](TDialogDriver& d) {
        d.Type(100, tooLong);
        d.Click(1);
        refusedAndOpen = d.IsOpen() && d.FocusedId() == 100;
        d.Click(2);
      },
      {TooLong("..Datei laden..")}));
  EXPECT_TRUE(refusedAndOpen);
}

struct TClickCase {
  const char* Name;
  // A plain function pointer, so the lambdas in the table cannot capture anything; the test's
  // folder comes in as dir. The steps must leave the dialog open, because the test itself clicks
  // button 1 after them.
  void (*Steps)(TDialogDriver& d, const std::string& dir);
  std::string Result;  // behind the test's folder
};

void PrintTo(const TClickCase& c, std::ostream* out) { *out << c.Name; }

const TClickCase kClickCases[] = {
    {"a file, then Laden",
     [](TDialogDriver& d, const std::string&) {
       d.ClickListItem(102, "zeitung.zbz");
       EXPECT_EQ(d.Text(100), "zeitung.zbz");
     },
     "/zeitung.zbz"},
    {"another file after the first",
     [](TDialogDriver& d, const std::string&) {
       d.ClickListItem(102, "zeitung.zbz");
       d.ClickListItem(102, "ALT.ZBZ");
       EXPECT_EQ(d.Text(100), "ALT.ZBZ");
     },
     "/ALT.ZBZ"},
    {"the same file again after typing over it",
     [](TDialogDriver& d, const std::string&) {
       d.ClickListItem(102, "zeitung.zbz");
       d.Type(100, "anders");
       // The entry is still selected, so this click changes no selection; it must refill the name
       // field all the same.
       d.ClickListItem(102, "zeitung.zbz");
       EXPECT_EQ(d.Text(100), "zeitung.zbz");
     },
     "/zeitung.zbz"},
    {"a directory, Laden moves there, then a file of it",
     [](TDialogDriver& d, const std::string& dir) {
       d.ClickListItem(103, "[archiv]");
       // A directory goes into the field together with the current pattern, so confirming moves
       // there and keeps the filter.
       EXPECT_EQ(d.Text(100), "archiv/*.zbz");
       d.Click(1);
       ASSERT_TRUE(d.IsOpen());
       EXPECT_EQ(d.Text(101), dir + "/archiv");
       d.ClickListItem(102, "alt.zbz");
     },
     "/archiv/alt.zbz"},
};

class FileDialogsClick : public FileDialogsTest, public ::testing::WithParamInterface<TClickCase> {};

// A click of the mouse on an entry puts it into the name field as a move of
// the selection by key does, also on the entry that was selected already.
TEST_P(FileDialogsClick, ASingleClickPutsTheEntryIntoTheNameField) {
  const TClickCase& c = GetParam();
  EXPECT_EQ(Open("*.zbz",
                 [&](TDialogDriver& d) {
                   c.Steps(d, Dir);
                   d.Click(1);
                 }),
            Dir + c.Result);
}

INSTANTIATE_TEST_SUITE_P(FileDialogs, FileDialogsClick, ::testing::ValuesIn(kClickCases), TRowName());

struct TKeyCase {
  const char* Name;
  uint16_t Key;
};

void PrintTo(const TKeyCase& c, std::ostream* out) { *out << c.Name; }

class FileDialogsKey : public FileDialogsTest, public ::testing::WithParamInterface<TKeyCase> {};

// By the keyboard alone: in a list of one entry an arrow selects it, and
// Space fills the name with it, as a click does.
TEST_P(FileDialogsKey, TheKeysPickTheOnlyEntryOfAList) {
  const TKeyCase& c = GetParam();
  // SetUp makes exactly one .zbi file. With a single entry the four keys all end on it, so one
  // expectation serves every row.
  const auto path = Open("*.zbi", [&](TDialogDriver& d) {
    ASSERT_EQ(d.ListItems(102), Strings{"bild.zbi"});
    // Keys go to the control with the focus, which at the start is the name field.
    d.Focus(102);
    d.PressKey(c.Key);
    EXPECT_EQ(d.SelectedListItem(102), "bild.zbi");
    EXPECT_EQ(d.Text(100), "bild.zbi");
    d.Click(1);
  });
  EXPECT_EQ(path, Dir + "/bild.zbi");
}

INSTANTIATE_TEST_SUITE_P(FileDialogs, FileDialogsKey,
                         ::testing::Values(TKeyCase{"Down", VK_DOWN}, TKeyCase{"Up", VK_UP},
                                           TKeyCase{"Space", VK_SPACE}, TKeyCase{"Home", VK_HOME}),
                         TRowName());

struct TVanishedCase {
  const char* Name;
  const char* Made;     // below Dir, made current
  const char* Removed;  // below Dir
  std::string Shown;    // behind Dir
  Strings Files;
};

void PrintTo(const TVanishedCase& c, std::ostream* out) { *out << c.Name; }

// In the second row removing "weg" takes all three levels with it, so the dialog has to climb past
// two missing parents to reach Dir. In the third, archiv is left and is shown with its own file.
const TVanishedCase kVanishedCases[] = {
    {"ItsParentIsLeft", "weg", "weg", "", {"ALT.ZBZ", "zeitung.zbz"}},
    {"SeveralOfItsParentsAreGone", "weg/tiefer/noch", "weg", "", {"ALT.ZBZ", "zeitung.zbz"}},
    {"ItsParentIsASubdirectory", "archiv/weg", "archiv/weg", "/archiv", {"alt.zbz"}},
};

class FileDialogsVanished : public FileDialogsTest, public ::testing::WithParamInterface<TVanishedCase> {};

// The current directory removed under the program: the dialog starts in its
// nearest parent that is left, with the way up and the subdirectories there.
TEST_P(FileDialogsVanished, AVanishedCurrentDirectoryGivesWayToItsNearestParent) {
  const TVanishedCase& c = GetParam();
  const std::string shown = Dir + c.Shown;
  std::filesystem::create_directories(PathOf(c.Made));
  // The order matters: the directory must be current before it is removed, so that the process
  // stands in one that no longer exists.
  std::filesystem::current_path(PathOf(c.Made));
  std::filesystem::remove_all(PathOf(c.Removed));
  Open("*.zbz", [&](TDialogDriver& d) {
    EXPECT_EQ(d.Text(101), shown);
    EXPECT_EQ(d.Text(100), "*.zbz");
    EXPECT_EQ(d.ListItems(102), c.Files);
    EXPECT_THAT(d.ListItems(103), ::testing::Contains("[..]"));
    d.Click(2);
  });
  // Holds although the dialog was cancelled: the process itself has moved to the parent that was
  // left.
  EXPECT_EQ(base::CurrentDirectory(), shown);
}

INSTANTIATE_TEST_SUITE_P(FileDialogs, FileDialogsVanished, ::testing::ValuesIn(kVanishedCases), TRowName());

TEST_F(FileDialogsTest, ADirectoryRemovedWhileTheDialogIsOpenLeavesTheWayUp) {
  std::filesystem::create_directories(PathOf("archiv/weg"));
  std::filesystem::current_path(PathOf("archiv/weg"));
  const auto path = Open("*.zbz", [&](TDialogDriver& d) {
    EXPECT_EQ(d.Text(101), Dir + "/archiv/weg");
    // Removed behind the dialog's back, while its list still shows the old entries. The way up
    // must then work although the directory it starts from is gone.
    std::filesystem::remove_all(PathOf("archiv/weg"));
    d.DoubleClickListItem(103, "[..]");
    EXPECT_EQ(d.Text(101), Dir + "/archiv");
    EXPECT_EQ(d.ListItems(102), Strings{"alt.zbz"});
    d.DoubleClickListItem(102, "alt.zbz");
  });
  EXPECT_EQ(path, Dir + "/archiv/alt.zbz");
}

// Cut tells whether the line is expected to lose its beginning.
struct TDirectoryLineCase {
  const char* Name;
  const char* Directory;  // below the test's folder unless it starts with '/'
  bool Cut;
};

void PrintTo(const TDirectoryLineCase& c, std::ostream* out) { *out << c.Name; }

class FileDialogsDirectoryLine : public FileDialogsTest, public ::testing::WithParamInterface<TDirectoryLineCase> {};

// "Verzeichnis:" shows the directory on its one line; a path too long for it
// loses its beginning, so that the directory the user is in stays readable.
TEST_P(FileDialogsDirectoryLine, TheDirectoryShowsOnOneLineWithItsEndInSight) {
  const TDirectoryLineCase& c = GetParam();
  const std::string deep = "ein-recht-langer-verzeichnisname/noch-ein-langer-name/und-das-ende";
  std::filesystem::create_directories(PathOf(deep));
  // A leading '/' marks a path used as it stands; other rows are taken below the test's folder.
  const std::string directory = c.Directory[0] == '/' ? std::string(c.Directory) : PathOf(c.Directory);
  Open(directory + "/*.zbz", [&](TDialogDriver& d) {
    EXPECT_EQ(d.Text(101), directory);  // the control holds the whole path
    // The label is found by the window's title and by its top left corner, at 98, 42 in its
    // parent. If the control moves in the dialog, these numbers must follow, or shown stays null.
    QLabel* shown = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->windowTitle() == QStringLiteral("Datei laden"))
        for (QLabel* label : top->findChildren<QLabel*>())
          if (label->geometry().topLeft() == QPoint(2 * 49, 2 * 21)) shown = label;
    ASSERT_NE(shown, nullptr);
    const QString text = shown->text();
    // The last part of the path, "tmp" for "/tmp". The next check wants it with its slash, so a
    // cut inside the last name fails.
    const QString end = QString::fromStdString(directory).section(QLatin1Char('/'), -1);
    EXPECT_TRUE(text.endsWith(QLatin1Char('/') + end)) << text.toStdString();
    // 0x2026 is the ellipsis character, which stands in front of a shortened path. Only the
    // label's own text is shortened.
    EXPECT_EQ(text.startsWith(QChar(0x2026)), c.Cut) << text.toStdString();
    // Its pixels: one line of ink, within the control, reaching its end
    // when cut.
    const QImage image = shown->grab().toImage();
    // -1 means that no dark pixel was found, so a blank label fails the check of lowest against 0.
    int lowest = -1, rightmost = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 100) {
          lowest = std::max(lowest, y);
          rightmost = std::max(rightmost, x);
        }
    EXPECT_GE(lowest, 0);
    // Ink below the height of one line of the font would mean that the path was wrapped.
    EXPECT_LT(lowest, shown->fontMetrics().height());
    if (c.Cut) {
      // A cut path must fill the line: the gap at the right may be at most about one widest
      // character, otherwise more was cut than needed.
      EXPECT_GT(rightmost, image.width() - shown->fontMetrics().maxWidth() - 2);
    }
    d.Click(2);
  });
}

INSTANTIATE_TEST_SUITE_P(
    FileDialogs, FileDialogsDirectoryLine,
    ::testing::Values(TDirectoryLineCase{"ShortPath", "/tmp", false},
                      TDirectoryLineCase{"LongPath",
                                         "ein-recht-langer-verzeichnisname/noch-ein-langer-name/und-das-ende", true}),
    TRowName());

// Button 1 saves and 2 cancels. After equals Ticked when saved and Before when cancelled, and the
// two differ in every row, so a flag written at the wrong moment shows.
struct TStateBoxCase {
  const char* Name;
  bool Before;
  bool Ticked;
  int Button;
  bool After;
};

void PrintTo(const TStateBoxCase& c, std::ostream* out) { *out << c.Name; }

class FileDialogsStateBox : public FileDialogsTest, public ::testing::WithParamInterface<TStateBoxCase> {};

TEST_P(FileDialogsStateBox, TheStateBoxChangesOnlyWithOk) {
  const TStateBoxCase& c = GetParam();
  std::string path = "*.zbz";
  bool includeState = c.Before;
  User.OnDialog([&](TDialogDriver& d) {
    EXPECT_EQ(d.IsChecked(200), c.Before);
    d.SetCheck(200, c.Ticked);
    // A real name is needed: with the pattern still in the field, button 1 would only filter the
    // list and keep the dialog open.
    d.Type(100, "zeitung");
    d.Click(c.Button);
  });
  EXPECT_EQ(persist::FileSave(nullptr, path, includeState), c.Button == 1);
  EXPECT_EQ(includeState, c.After);
}

INSTANTIATE_TEST_SUITE_P(FileDialogs, FileDialogsStateBox,
                         ::testing::Values(TStateBoxCase{"UntickedAndCancelled", true, false, 2, true},
                                           TStateBoxCase{"UntickedAndSaved", true, false, 1, false},
                                           TStateBoxCase{"TickedAndSaved", false, true, 1, true},
                                           TStateBoxCase{"TickedAndCancelled", false, true, 2, false}),
                         TRowName());

// An empty Caption stands for the dialog's own title. Shown is the title expected in the window.
struct TTheTwoDialogsAndAGivenCaptionCase {
  const char* Name;
  bool Save;
  std::string Caption;  // ANSI
  const char* Shown;
  const char* Button;
};

void PrintTo(const TTheTwoDialogsAndAGivenCaptionCase& c, std::ostream* out) { *out << c.Name; }

std::vector<TTheTwoDialogsAndAGivenCaptionCase> TheTwoDialogsAndAGivenCaptionRows() {
  // The third row shows that a given caption replaces the title only; the button keeps the text of
  // the save dialog.
  return {
      {"load", false, "", "Datei laden", "&Laden"},
      {"save", true, "", "Datei speichern als", "&Speichern"},
      {"given caption", true, "Export", "Export", "&Speichern"},
  };
}

class TheTwoDialogsAndAGivenCaption
    : public FileDialogsTest,
      public ::testing::WithParamInterface<TTheTwoDialogsAndAGivenCaptionCase> {};

TEST_P(TheTwoDialogsAndAGivenCaption, Row) {
  const TTheTwoDialogsAndAGivenCaptionCase& c = GetParam();
  std::string path = "*.asc";
  bool includeState = true;
  User.OnDialog([&](TDialogDriver& d) {
    EXPECT_EQ(d.Caption(), c.Shown);
    // The '&' belongs to the text that the driver returns; it marks the shortcut letter.
    EXPECT_EQ(d.Text(1), c.Button);
    EXPECT_EQ(d.Text(2), "&Abbrechen");
    EXPECT_EQ(d.Text(200), "&Zustand");
    d.Click(2);
  });
  // Both calls end with Cancel, so each must return false.
  EXPECT_FALSE(c.Save ? persist::FileSave(nullptr, path, includeState, c.Caption)
                      : persist::FileOpen(nullptr, path, includeState, c.Caption));
}

INSTANTIATE_TEST_SUITE_P(FileDialogs, TheTwoDialogsAndAGivenCaption,
                         ::testing::ValuesIn(TheTwoDialogsAndAGivenCaptionRows()), TRowName());

}  // namespace
