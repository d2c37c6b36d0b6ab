/*
 * Drives the search dialog through scripted user actions and checks what it shows, what it hands
 * back to the settings and what the following search selects. Each test first registers its script
 * with User.OnDialog and then calls SearchRecords without a dialog argument, so that the program's
 * own dialog opens and runs the script. The controls are addressed by their numeric ids.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "search/SearchRecords.h"
#include "store/Bytes.h"
#include "support/ScriptedTest.h"
#include "support/StoreFixture.h"

namespace {

// Ids of the field check boxes in field order: entry k belongs to field k + 1.
constexpr int FieldBoxes[6] = {200, 210, 220, 230, 240, 250};

class SearchDialogTest : public ScriptedTest {
 protected:
  SearchDialogTest() {
    for (const char* text : {"Kunst", "Kunst-Art", "Politik", "kunst"}) AddRecord(Store, {text});
    store::SetSlotText(Settings.Text, TSearchSettings::TextSize, "ArZt");
  }
  void TearDown() override {
    // A problem noted while the script ran becomes a test failure here, so a test cannot pass with
    // a script that went wrong.
    for (const std::string& problem : TakeScriptProblems()) ADD_FAILURE() << problem;
    ScriptedTest::TearDown();
  }

  TRecordStore Store;
  TSearchSettings Settings;
  TRecordingHost Display;
};

TEST_F(SearchDialogTest, ShowsTheSettingsAndTakesWhatTheUserChose) {
  User.OnDialog([](TDialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Datensätze suchen");
    EXPECT_EQ(d.Text(500), "ArZt");
    EXPECT_FALSE(d.IsChecked(510));
    EXPECT_FALSE(d.IsChecked(520));
    EXPECT_TRUE(d.IsChecked(530));
    EXPECT_FALSE(d.IsChecked(540));
    for (int k = 0; k < 6; ++k) {
      EXPECT_TRUE(d.IsChecked(FieldBoxes[k]));
      EXPECT_EQ(d.Text(FieldBoxes[k]), "Feld #&" + std::to_string(k + 1));
    }
    d.Type(500, "Kunst");
    d.SetCheck(510, true);
    d.SetCheck(540, true);
    // Checking 540 has cleared 530: the two starting points exclude each other.
    EXPECT_FALSE(d.IsChecked(530));
    d.SetCheck(210, false);
    d.Click(1);
  });
  // Record 2 becomes the starting point for a search from the current record. With case respected,
  // "Kunst-Art" at 2 is a hit and "kunst" at 4 is not.
  Store.MoveTo(FullSet, 2);
  search::SearchRecords(Store, Settings, Display);
  EXPECT_EQ(Settings.Expression(), "Kunst");
  EXPECT_EQ(Settings.MatchCase, 1);
  EXPECT_EQ(Settings.WholeWords, 0);
  EXPECT_EQ(Settings.FromStart, 0);
  EXPECT_EQ(Settings.FromCurrent, 1);
  EXPECT_EQ(Settings.Fields[0], 1);
  EXPECT_EQ(Settings.Fields[1], 0);
  EXPECT_EQ(Store.Count(SelectionSet), 1);  // "Kunst-Art" at 2; record 1 lies before the start
  EXPECT_EQ(Store.Item(1, SelectionSet), Store.Item(2, FullSet));
}

class SearchDialogWayOut : public SearchDialogTest, public ::testing::WithParamInterface<bool> {};

// The script changes the text, an option and a field before it leaves, so the comparison with the
// copy would show any edit that got through.
TEST_P(SearchDialogWayOut, CancelAndEscapeLeaveTheSettingsAsTheyWere) {
  const bool escape = GetParam();
  const TSearchSettings before = Settings;
  User.OnDialog([escape](TDialogDriver& d) {
    d.Type(500, "Kunst");
    d.SetCheck(520, true);
    d.SetCheck(200, false);
    escape ? d.PressEscape() : d.Click(2);
  });
  search::SearchRecords(Store, Settings, Display);
  EXPECT_EQ(Settings, before);
  EXPECT_EQ(Store.Count(SelectionSet), 0);
}

INSTANTIATE_TEST_SUITE_P(SearchDialog, SearchDialogWayOut, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& row) { return row.param ? "Escape" : "Cancel"; });

TEST_F(SearchDialogTest, ExpressionIsLimitedTo55Characters) {
  User.OnDialog([](TDialogDriver& d) {
    d.Type(500, std::string(60, 'x'));
    d.Click(1);
  });
  // No record holds the 55 characters that remain of the 60 typed, and the selection is empty, so
  // the search ends with the plain message.
  User.Expect("Keinen Datensatz mit den\rangegebenen Daten gefunden.", IDOK);
  search::SearchRecords(Store, Settings, Display);
  EXPECT_EQ(Settings.Expression(), std::string(55, 'x'));
}

}  // namespace
