/*
 * Starts the main window with settings supplied by a test and checks what it then shows, from the
 * caption and labels to the accelerators and the system menu. A test assigns Settings first and
 * calls Start() after it, because the window is made from what that function puts into the state.
 * Caption and position texts are also checked without a window: PlaceAt() brings a fresh store
 * into the state of a table row, and the text made from it is compared with the row's.
 */
#include <cstdio>
#include <set>

#include "base/Charset.h"
#include "shell/CommandMap.h"
#include "shell/MainWindowFixture.h"
#include "support/RowName.h"

namespace {

TEST_F(MainWindowTest, FirstStartShowsAboutBoxThenDefaultsOfCategoryOne) {
  TClippingWindow& w = Start();
  // Guards the two index accesses below: with fewer calls recorded the test ends here and does not
  // read past the end of Calls.
  ASSERT_GE(Calls.size(), 2u);
  EXPECT_EQ(Calls[0], "InfoBox");
  EXPECT_EQ(Calls[1], "LoadSettings");
  EXPECT_EQ(w.State.Category, 1);
  EXPECT_EQ(w.GetCaption(), "Zettlbox v1.3  -  [QZ 6/92]");
  EXPECT_EQ(w.PositionDisplay().GetText(), "0/0 (0)");
  EXPECT_EQ(w.SetLabel().GetText(), "Gesamtmenge");
  const char* names[] = {"Artikel", "Thema", "Autor", "Quelle", "Stichworte", "Bemerkung"};
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(Label(k), names[k - 1]);
    EXPECT_EQ(EditText(k), "");
  }
  EXPECT_FALSE(Store().Modified());
  EXPECT_TRUE(w.Painted);
  EXPECT_TRUE(w.IsVisible());
  // The print dialog's title is the category's own while the settings have none.
  EXPECT_EQ(w.State.PrintDialog.Text(TPrintDialogData::Title), "Zeitungen-Sammlung: #D!");
  EXPECT_EQ(w.State.Print, TPrintSettings::Defaults());
  EXPECT_EQ(w.State.Search, TSearchSettings::Defaults());
}

TEST_F(MainWindowTest, SettingsWithUnknownCategoryStartInCategoryOne) {
  // The function reports success, so the fallback to category 1 has to come from the number 9
  // alone.
  Settings = [](TClippingState& state) {
    state.Category = 9;
    return true;
  };
  EXPECT_EQ(Start().State.Category, 1);
}

TEST_F(MainWindowTest, SettingsThatNameAFileAndCategoryShowThem) {
  Settings = [](TClippingState& state) {
    state.Category = 3;
    state.CurrentFileName = "/home/anna/zeitung.zbc";
    std::snprintf(state.Print.Title, sizeof state.Print.Title, "Meine Liste");
    return true;
  };
  TClippingWindow& w = Start();
  EXPECT_EQ(w.GetCaption(), "Zettlbox v1.3  -  [/home/anna/zeitung.zbc]");
  EXPECT_EQ(w.State.Category, 3);
  // A title of its own keeps the print dialog's title as the settings left it.
  EXPECT_EQ(w.State.PrintDialog.Text(TPrintDialogData::Title), "Meine Liste");
}

TEST_F(MainWindowTest, ApplicationLoadsTheShortcutsAndTheSystemMenuHasTheInfoEntry) {
  TClippingWindow& w = Start();
  const auto table = App->Accelerators();
  ASSERT_EQ(table.size(), shell::Shortcuts().size());
  EXPECT_EQ(App->FindAccelerator(VK_F3, 0), 420);
  EXPECT_EQ(App->FindAccelerator('S', FALT), 380);
  const auto& menu = w.SystemMenu();
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_EQ(menu[0].Id, 0);
  EXPECT_EQ(menu[1].Id, 50);
  EXPECT_EQ(menu[1].Text, base::Ansi("Wichtige &Informationen\tSTRG+I"));
}

// The frame before the name, "Zettlbox v1.3  -  [", has 19 characters, so the limit of 255 leaves
// 236 for the name. A longer name uses them all and the closing bracket is dropped. Of the 250
// letters "ł" 236 remain, which are 472 bytes in UTF-8. The literals are split before "cher"
// because the hex escape would otherwise take in the c.
TEST(MainWindowText, CaptionTexts) {
  EXPECT_EQ(shell::CaptionText("QZ 6/92"), "Zettlbox v1.3  -  [QZ 6/92]");
  // A file name in UTF-8 is shown by its characters, in the window's ANSI.
  EXPECT_EQ(shell::CaptionText("/tmp/b\xC3\xBC" "cher.zbl"), "Zettlbox v1.3  -  [/tmp/b\xFC" "cher.zbl]");
  const std::string longCaption = shell::CaptionText(std::string(300, 'x'));
  EXPECT_EQ(longCaption.size(), 255u);
  EXPECT_EQ(longCaption.substr(0, 19), "Zettlbox v1.3  -  [");
  // The parts keep a name in its own bytes, cut after as many characters.
  const TCaptionParts polish = shell::CaptionParts("/tmp/Łódź.zbz");
  EXPECT_EQ(polish.Before + polish.Text + polish.After, "Zettlbox v1.3  -  [/tmp/Łódź.zbz]");
  std::string longName;
  for (int k = 0; k < 250; ++k) longName += "ł";
  const TCaptionParts cut = shell::CaptionParts(longName);
  EXPECT_EQ(cut.Text, longName.substr(0, 2 * 236));
  EXPECT_EQ(cut.After, "");
  EXPECT_EQ(shell::CaptionText(longName).size(), 255u);
}

struct TPositionCase {
  const char* Name;
  TSet Set;
  uint16_t FullCount, FullCurrent, SelCount, SelCurrent;
  const char* Text;
};

// GoogleTest finds this by the argument's type and prints the row's name in a failure, not the
// bytes of the struct.
void PrintTo(const TPositionCase& c, std::ostream* out) { *out << c.Name; }

// An empty store with the row's counts and positions.
void PlaceAt(TRecordStore& store, const TPositionCase& c) {
  store.MakeCurrent(c.Set);
  // The sizes come before the positions, so that a position such as 3 of 120 names a record that
  // is there. Both sets are filled, whichever is current.
  store.ResizeFullSet(c.FullCount);
  store.MakeSelection(c.SelCount);
  store.MoveTo(FullSet, c.FullCurrent);
  store.MoveTo(SelectionSet, c.SelCurrent);
}

// The current set gives position and count, the other set its count in brackets: selection current
// at 2 of 7, with 40 records in full, reads "2/7 (40)".
const TPositionCase kPositionTexts[] = {
    {"Empty", FullSet, 0, 0, 0, 0, "0/0 (0)"},
    {"FullSet", FullSet, 120, 3, 15, 1, "3/120 (15)"},
    {"SelectionSet", SelectionSet, 40, 9, 7, 2, "2/7 (40)"},
    {"AtTheUpperLimit", FullSet, 500, 500, 500, 500, "500/500 (500)"},
};

class MainWindowPositionText : public ::testing::TestWithParam<TPositionCase> {};

TEST_P(MainWindowPositionText, PositionTexts) {
  TRecordStore store;
  PlaceAt(store, GetParam());
  EXPECT_EQ(shell::PositionText(store), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(MainWindowText, MainWindowPositionText, ::testing::ValuesIn(kPositionTexts), TRowName());

// The current set comes first with its position, the other follows with its count. A count of one
// takes the singular "Datensatz".
const TPositionCase kPositionWords[] = {
    {"empty", FullSet, 0, 0, 0, 0, "Gesamtmenge leer, Selektionsmenge leer"},
    {"full set", FullSet, 12, 11, 0, 0, "Gesamtmenge: Datensatz 11 von 12, Selektionsmenge leer"},
    {"one selected", FullSet, 12, 11, 1, 1, "Gesamtmenge: Datensatz 11 von 12, Selektionsmenge: 1 Datensatz"},
    {"selection set", SelectionSet, 40, 9, 7, 2, "Selektionsmenge: Datensatz 2 von 7, Gesamtmenge: 40 Datens\xE4tze"},
};

class MainWindowPositionWords : public ::testing::TestWithParam<TPositionCase> {};

// What a screen reader says of the position box.
TEST_P(MainWindowPositionWords, PositionInWords) {
  TRecordStore store;
  PlaceAt(store, GetParam());
  EXPECT_EQ(shell::PositionWords(store), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(MainWindowText, MainWindowPositionWords, ::testing::ValuesIn(kPositionWords), TRowName());

}  // namespace
