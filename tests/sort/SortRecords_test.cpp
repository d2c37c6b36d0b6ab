#include "sort/SortRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "sort/RecordComparison.h"
#include "support/RowName.h"
#include "support/ScriptedTest.h"
#include "support/StoreFixture.h"

namespace {

const char* const Caption = "..Datensätze sortieren..";

class SortRecordsTest : public ScriptedTest {
 protected:
  SortRecordsTest() : DialogData(sort::BuildSortDialogData(Settings)) {
    for (const char* text : {"Meyer", "Zeit", "Ärzte", "auto", "Bau", "meyer"}) AddRecord(Store, {text});
  }

  // The dialog stand-in: changes the data as the user would and presses a button.
  TSortDialog Pressing(int button, void (*edit)(TSortDialogData&) = nullptr) {
    // The edit runs whichever button is returned, so a test can change the data and then cancel.
    return [this, button, edit](TWindow*, TSortDialogData& data) {
      ++DialogRuns;
      if (edit) edit(data);
      return button;
    };
  }

  void Sort(const TSortDialog& dialog) { sort::SortRecords(Store, Settings, DialogData, Display, dialog); }

  std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (TArticle* record : Order(Store)) keys.push_back(base::AnsiToUtf8(record->Field(1)));
    return keys;
  }

  TRecordStore Store;
  // Must stay declared before DialogData: members are built in declaration order, and the
  // constructor builds DialogData from Settings.
  TSortSettings Settings;
  TSortDialogData DialogData;
  TRecordingHost Display;
  int DialogRuns = 0;
};

TEST_F(SortRecordsTest, EmptyCurrentSetRefusesWithoutDialog) {
  Store.MakeCurrent(SelectionSet);
  User.Expect({"In der Selektionsmenge sind\rkeine Datensätze vorhanden.\rDaher kein Sortieren möglich!", Caption,
               MB_ICONINFORMATION, IDOK});
  Sort(Pressing(IDOK));
  EXPECT_EQ(DialogRuns, 0);
  EXPECT_FALSE(Store.Modified());
}

TEST_F(SortRecordsTest, CancelChangesNothing) {
  const std::vector<TArticle*> before = Order(Store);
  const TSortDialogData data = DialogData;
  Sort(Pressing(IDCANCEL, [](TSortDialogData& d) { d.Words[1] = 1; }));
  EXPECT_EQ(Order(Store), before);
  EXPECT_EQ(DialogData, data);
  EXPECT_EQ(Settings, TSortSettings::Defaults());
  EXPECT_FALSE(Store.Modified());
  EXPECT_EQ(Display.Count("ShowRecord"), 0);
  EXPECT_EQ(User.AbortCalls(), 0);
}

TEST_F(SortRecordsTest, ConfirmedChoicesAreTakenAndSortTheSet) {
  struct Case {
    void (*edit)(TSortDialogData&);
    bool caseIgnored;  // "Meyer" and "meyer" are then equal and may come in either order
    std::vector<std::string> keys;
  } cases[] = {
      {nullptr, true, {"Ärzte", "auto", "Bau", "Meyer", "Meyer", "Zeit"}},
      {[](TSortDialogData& d) { d.Words[4] = 1, d.Words[5] = 0; },  // case, plain codes
       false,
       {"Bau", "Meyer", "Zeit", "auto", "meyer", "Ärzte"}},
      {[](TSortDialogData& d) {  // heapsort, descending, plain codes without case
         d.Words[0] = 0, d.Words[1] = 1, d.Words[2] = 0, d.Words[3] = 1, d.Words[4] = 0;
       },
       true,
       {"Ärzte", "Zeit", "Meyer", "Meyer", "Bau", "auto"}},
  };
  for (const Case& c : cases) {
    Store.MoveTo(FullSet, 3);
    Sort(Pressing(IDOK, c.edit));
    std::vector<std::string> keys = Keys();
    if (c.caseIgnored) std::replace(keys.begin(), keys.end(), std::string("meyer"), std::string("Meyer"));
    EXPECT_EQ(keys, c.keys);
    EXPECT_TRUE(Store.Modified());
    EXPECT_EQ(Store.Current(FullSet), 3);
    EXPECT_EQ(platform::CurrentCursor(), TCursor::Arrow);
  }
  EXPECT_EQ(Settings.UseHeapsort, 1);
  EXPECT_EQ(Settings.Descending, 1);
  EXPECT_EQ(Settings.Lexicographic, 0);
  EXPECT_EQ(DialogData.Words[1], 1);
  EXPECT_EQ(Display.Count("ShowRecord"), 3);
}

class SortRecordsMethod : public SortRecordsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SortRecordsMethod, EscapeAtTheStartIsToldOnceAndStillMarksTheCollection) {
  const bool heap = GetParam();
  TScriptedUser user;
  TRecordStore store;
  for (const char* text : {"c", "b", "a"}) AddRecord(store, {text});
  TSortSettings settings;
  TRecordingHost display;
  settings.UseHeapsort = heap;
  settings.UseQuicksort = !heap;
  TSortDialogData data = sort::BuildSortDialogData(settings);
  const std::vector<TArticle*> before = Order(store);
  user.AbortFromCall(1);
  user.Expect({"Manueller Abbruch des Sortiervorgangs!", Caption, MB_ICONINFORMATION, IDOK});
  sort::SortRecords(store, settings, data, display, [](TWindow*, TSortDialogData&) { return IDOK; });
  EXPECT_EQ(Order(store), before);
  EXPECT_TRUE(store.Modified());
  EXPECT_EQ(display.Count("ShowRecord"), 1);
  EXPECT_EQ(user.AbortCalls(), 1);
  for (const std::string& problem : user.Problems()) ADD_FAILURE() << problem;
}

INSTANTIATE_TEST_SUITE_P(Methods, SortRecordsMethod, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& row) {
  return row.param ? "Heapsort" : "Quicksort";
});

TEST_F(SortRecordsTest, SortingTheSelectionLeavesTheFullSetAndTheRecordsAlone) {
  const std::vector<TArticle*> full = Order(Store);
  std::vector<std::string> contents;
  for (TArticle* record : full) contents.emplace_back(reinterpret_cast<const char*>(record->Bytes), TArticle::Size);
  for (uint16_t i : {2, 1, 4}) {
    Store.MakeSelection(Store.Count(SelectionSet) + 1);
    Store.Item(Store.Count(SelectionSet), SelectionSet) = Store.Item(i, FullSet);
  }
  Store.MoveTo(SelectionSet, 1);
  Store.MakeCurrent(SelectionSet);
  Sort(Pressing(IDOK));
  EXPECT_EQ(Keys(), (std::vector<std::string>{"auto", "Meyer", "Zeit"}));
  Store.MakeCurrent(FullSet);
  EXPECT_EQ(Order(Store), full);
  for (size_t k = 0; k < full.size(); ++k)
    EXPECT_EQ(std::memcmp(full[k]->Bytes, contents[k].data(), TArticle::Size), 0);
}

}  // namespace
