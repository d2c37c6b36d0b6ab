/*
 * Runs the whole sort command over three records with a scripted user in place of a real one. A
 * test registers its dialog steps first, then calls SortRecords(), which opens the dialog and runs
 * them. Accepting must change the settings, the dialog data and the order of the store together;
 * cancelling must change none of them.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Dialog.h"
#include "sort/SortRecords.h"
#include "support/ScriptedTest.h"
#include "support/StoreFixture.h"

namespace {

class SortDialogTest : public ScriptedTest {
 protected:
  SortDialogTest() : DialogData(sort::BuildSortDialogData(Settings)) {
    AddRecord(Store, {"b", "x", "Zeit"});
    AddRecord(Store, {"a", "y", "auto"});
    AddRecord(Store, {"c", "z", "Ärzte"});
  }
  void TearDown() override {
    // Anything the script reports as a problem becomes a failure, before the base class clears up.
    for (const std::string& problem : TakeScriptProblems()) ADD_FAILURE() << problem;
    ScriptedTest::TearDown();
  }

  TRecordStore Store;
  // Declared before DialogData, because members are built in order of declaration and the
  // constructor builds DialogData from these settings.
  TSortSettings Settings;
  TSortDialogData DialogData;
  TRecordingHost Display;
};

TEST_F(SortDialogTest, ShowsTheDataAndTakesWhatTheUserChose) {
  User.OnDialog([](TDialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Datensätze sortieren");
    for (int id : {510, 530, 560, 111, 122, 133, 144}) EXPECT_TRUE(d.IsChecked(id)) << id;
    for (int id : {520, 540, 550, 121, 102, 103, 104}) EXPECT_FALSE(d.IsChecked(id)) << id;
    for (int row = 1; row <= 6; ++row) EXPECT_EQ(d.Text(100 + 10 * row + 1), "Feld #&" + std::to_string(row));
    d.SetCheck(520, true);
    d.SetCheck(540, true);
    d.SetCheck(550, true);
    d.SetCheck(560, false);
    // Id 131 is row 3 of column 1, so the first key becomes 3; 102 and 103 are the no-field
    // buttons of columns 2 and 3 and give 7. Column 4 is left alone and keeps its default, field
    // 4.
    d.SetCheck(131, true);
    d.SetCheck(102, true);
    d.SetCheck(103, true);
    // Each key column is a group of its own.
    EXPECT_FALSE(d.IsChecked(111));
    EXPECT_FALSE(d.IsChecked(122));
    EXPECT_TRUE(d.IsChecked(144));
    EXPECT_FALSE(d.IsChecked(510));
    EXPECT_FALSE(d.IsChecked(530));
    d.Click(1);
  });
  sort::SortRecords(Store, Settings, DialogData, Display);
  TSortSettings expected;
  expected.UseQuicksort = 0;
  expected.UseHeapsort = 1;
  expected.Ascending = 0;
  expected.Descending = 1;
  expected.MatchCase = 1;
  expected.Lexicographic = 0;
  expected.Keys[0] = 3;
  expected.Keys[1] = 7;
  expected.Keys[2] = 7;
  expected.Keys[3] = 4;
  EXPECT_EQ(Settings, expected);
  EXPECT_EQ(DialogData, sort::BuildSortDialogData(expected));
  // Field 3 by plain codes with case, descending: 'Ä' 196, 'a' 97, 'Z' 90.
  EXPECT_EQ(Store.Item(1, FullSet)->Field(1), "c");
  EXPECT_EQ(Store.Item(2, FullSet)->Field(1), "a");
  EXPECT_EQ(Store.Item(3, FullSet)->Field(1), "b");
}

TEST_F(SortDialogTest, CancelChangesNeitherRecordNorOrder) {
  const TSortDialogData before = DialogData;
  const std::vector<TArticle*> order = Order(Store);
  // Changes the method and the first key before cancelling, so that values carried over too early
  // would be noticed.
  User.OnDialog([](TDialogDriver& d) {
    d.SetCheck(520, true);
    d.SetCheck(161, true);
    d.Click(2);
  });
  sort::SortRecords(Store, Settings, DialogData, Display);
  EXPECT_EQ(DialogData, before);
  EXPECT_EQ(Settings, TSortSettings::Defaults());
  EXPECT_EQ(Order(Store), order);
  EXPECT_FALSE(Store.Modified());
}

}  // namespace
