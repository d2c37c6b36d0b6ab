/*
 * Tests the whole search command: the refusals before a scan, the scan itself, and what happens to
 * the selection, the current set and the display afterwards. Most tests replace the dialog by a
 * function that edits the settings and returns the button pressed. Message boxes are answered from
 * a script that must be set up before the search, in the order the boxes appear. The number of
 * abort checks tells how many records were examined, and the recording display tells whether the
 * view was refreshed.
 */
#include "search/SearchRecords.h"

#include <gtest/gtest.h>

#include "platform/Cursor.h"
#include "platform/MessageBox.h"
#include "store/Bytes.h"
#include "support/RowName.h"
#include "support/ScriptedTest.h"
#include "support/StoreFixture.h"

namespace {

const char* const Caption = "..Datensätze suchen..";
const char* const NothingFound = "Keinen Datensatz mit den\rangegebenen Daten gefunden.";
// Takes the place of NothingFound when the selection held records before the search.
const char* const KeepSelection =
    "Keinen Datensatz mit den\rangegebenen Daten gefunden.\r\rSoll die Selektionsmenge\rtrotzdem erhalten bleiben?";
const char* const AppendQuestion =
    "Sollen ggf. gefundene Datensätze\ran das Ende der bestehenden\rSelektionsmenge angehängt werden?";

class SearchRecordsTest : public ScriptedTest {
 protected:
  // The dialog stand-in: the user types expression (UTF-8) and presses Suchen.
  TSearchDialog Typing(const char* expression) {
    // The lambda keeps the bare pointer, so the expression must outlive the search; the string
    // literals passed here do.
    return [this, expression](TWindow*, TSearchSettings& s) {
      ++DialogRuns;
      store::SetSlotText(s.Text, TSearchSettings::TextSize, base::Ansi(expression));
      return IDOK;
    };
  }

  void Search(const char* expression) { search::SearchRecords(Store, Settings, Display, Typing(expression)); }

  // Positions count from 1. Both sets refer to the same articles, so comparing the pointers of
  // Record and Selected shows which record was selected.
  TArticle* Record(uint16_t position) { return Store.Item(position, FullSet); }
  TArticle* Selected(uint16_t position) { return Store.Item(position, SelectionSet); }

  TRecordStore Store;
  TSearchSettings Settings;
  TRecordingHost Display;
  int DialogRuns = 0;
};

class SearchRecordsSet : public SearchRecordsTest, public ::testing::WithParamInterface<TSet> {};

// Both sets are empty here. The refusal must come before the dialog, which DialogRuns shows by
// staying 0.
TEST_P(SearchRecordsSet, EmptyCurrentSetRefusesWithoutDialog) {
  const TSet set = GetParam();
  Store.MakeCurrent(set);
  const std::string name = set == FullSet ? "Gesamtmenge" : "Selektionsmenge";
  User.Expect({"In der " + name + " sind\rkeine Datensätze vorhanden.\rDaher kein Suchen möglich!", Caption,
               MB_ICONINFORMATION, IDOK});
  Search("x");
  EXPECT_EQ(DialogRuns, 0);
}

INSTANTIATE_TEST_SUITE_P(SearchRecords, SearchRecordsSet, ::testing::Values(FullSet, SelectionSet),
                         [](const ::testing::TestParamInfo<TSet>& row) {
                           return row.param == FullSet ? "FullSet" : "SelectionSet";
                         });

TEST_F(SearchRecordsTest, CancelRestoresTheSettings) {
  AddRecord(Store, {"Kunst"});
  const TSearchSettings before = Settings;
  search::SearchRecords(Store, Settings, Display, [](TWindow*, TSearchSettings& s) {
    store::SetSlotText(s.Text, TSearchSettings::TextSize, "Kunst");
    s.MatchCase = 1;
    s.Fields[0] = 0;
    return IDCANCEL;
  });
  EXPECT_EQ(Settings, before);
  EXPECT_EQ(Store.Count(SelectionSet), 0);
  EXPECT_EQ(User.AbortCalls(), 0);
}

// Confirming without a text is no cancel: the changed option stays, but no record is examined and
// no message appears.
TEST_F(SearchRecordsTest, EmptyExpressionKeepsTheEditedOptionsAndDoesNothingElse) {
  AddRecord(Store, {"Kunst"});
  search::SearchRecords(Store, Settings, Display, [](TWindow*, TSearchSettings& s) {
    s.Text[0] = '\0';
    s.WholeWords = 1;
    return IDOK;
  });
  EXPECT_EQ(Settings.WholeWords, 1);
  EXPECT_EQ(Store.CurrentSet(), FullSet);
  EXPECT_FALSE(Store.Modified());
  EXPECT_EQ(User.AbortCalls(), 0);
}

TEST_F(SearchRecordsTest, NoFieldChosenIsRefused) {
  AddRecord(Store, {"Kunst"});
  for (uint16_t& field : Settings.Fields) field = 0;
  User.Expect({"Es wurde kein Feld ausgewählt.\rDaher kein Suchen möglich!", Caption, MB_ICONINFORMATION, IDOK});
  Search("Kunst");
  EXPECT_EQ(User.AbortCalls(), 0);
  EXPECT_EQ(Store.Count(SelectionSet), 0);
}

// The hits lie in field 1 of record 1 and field 6 of record 3. The search starts at the first
// record although record 2 is current, and the full set's current position is still 2 afterwards.
TEST_F(SearchRecordsTest, HitsReplaceAnEmptySelectionAndBecomeCurrent) {
  AddRecord(Store, {"Kunst-Art"});
  AddRecord(Store, {"Politik"});
  AddRecord(Store, {"", "", "", "", "", "art"});
  Store.MoveTo(FullSet, 2);
  Search("ART");
  EXPECT_EQ(Store.CurrentSet(), SelectionSet);
  EXPECT_EQ(Store.Count(SelectionSet), 2);
  EXPECT_EQ(Store.Current(SelectionSet), 1);
  EXPECT_EQ(Selected(1), Record(1));
  EXPECT_EQ(Selected(2), Record(3));
  EXPECT_EQ(Store.Current(FullSet), 2);
  EXPECT_TRUE(Store.Modified());
  EXPECT_EQ(Display.Count("ShowRecord"), 1);
  EXPECT_EQ(Display.Count("ShowSetName"), 1);
  EXPECT_EQ(platform::CurrentCursor(), TCursor::Arrow);
  EXPECT_EQ(Settings.Expression(), "ART");
}

struct TAppendCase {
  const char* Name;
  int answer;
  uint16_t count;
  // Position in the selection where record 4, the first hit, must stand.
  uint16_t firstHitAt;
};

void PrintTo(const TAppendCase& c, std::ostream* out) { *out << c.Name; }

class SearchRecordsAppend : public SearchRecordsTest, public ::testing::WithParamInterface<TAppendCase> {};

// Records 4 and 5 are the hits and three records are already selected. Yes puts the hits at 4 and
// 5, giving 3 + 2 = 5 records; No puts them at 1 and 2, giving 2.
TEST_P(SearchRecordsAppend, AppendQuestionDecidesWhereHitsGo) {
  const TAppendCase& c = GetParam();
  TRecordStore store;
  for (const char* text : {"alt", "alt", "alt", "neu", "neu"}) AddRecord(store, {text});
  Select(store, {1, 2, 3});
  User.Expect({AppendQuestion, Caption, MB_YESNO | MB_ICONQUESTION, c.answer});
  search::SearchRecords(store, Settings, Display, Typing("neu"));
  EXPECT_EQ(store.CurrentSet(), SelectionSet);
  EXPECT_EQ(store.Count(SelectionSet), c.count);
  EXPECT_EQ(store.Current(SelectionSet), 1);
  EXPECT_EQ(store.Item(c.firstHitAt, SelectionSet), store.Item(4, FullSet));
  EXPECT_EQ(store.Item(c.firstHitAt + 1, SelectionSet), store.Item(5, FullSet));
  if (c.answer == IDYES) {
    EXPECT_EQ(store.Item(3, SelectionSet), store.Item(3, FullSet));
  }
}

INSTANTIATE_TEST_SUITE_P(SearchRecords, SearchRecordsAppend,
                         ::testing::Values(TAppendCase{"Appended", IDYES, 5, 4}, TAppendCase{"Replacing", IDNO, 2, 1}),
                         TRowName());

// The selection is scanned in its own order 5, 2, 3, 4, 1, and the hits keep that order: 5, 3, 1.
// No answer is scripted, because neither appending nor replacing is in question here.
TEST_F(SearchRecordsTest, SearchingTheSelectionNarrowsItInPlaceWithoutQuestion) {
  for (const char* text : {"rot", "blau", "rot", "grün", "rot"}) AddRecord(Store, {text});
  Select(Store, {5, 2, 3, 4, 1});
  Store.MakeCurrent(SelectionSet);
  Search("rot");
  EXPECT_EQ(Store.Count(SelectionSet), 3);
  EXPECT_EQ(Selected(1), Record(5));
  EXPECT_EQ(Selected(2), Record(3));
  EXPECT_EQ(Selected(3), Record(1));
}

TEST_F(SearchRecordsTest, FullSelectionIsReplacedWithoutQuestion) {
  for (int n = 0; n < MaxRecords; ++n) AddRecord(Store, {n < 2 ? "Treffer" : "leer"});
  // Selecting from the last record down puts record 500 first, so finding record 1 at position 1
  // proves that the old selection was replaced. A full selection leaves no room to append, hence
  // no question.
  for (uint16_t i = MaxRecords; i >= 1; --i) Select(Store, {i});
  Search("Treffer");
  EXPECT_EQ(Store.Count(SelectionSet), 2);
  EXPECT_EQ(Selected(1), Record(1));
  EXPECT_EQ(Selected(2), Record(2));
}

// The 490 selected entries leave room for ten hits. Records 1 to 10 fill positions 491 to 500, and
// the scan stops there with the message because 290 records are still unexamined.
TEST_F(SearchRecordsTest, CapacityStopsTheScanAndNamesTheLimit) {
  for (int n = 0; n < 300; ++n) AddRecord(Store, {"Treffer"});
  // Only 300 records exist, so k % 300 selects records 1 to 190 a second time; the selection
  // accepts duplicates.
  for (uint16_t k = 0; k < 490; ++k) Select(Store, {static_cast<uint16_t>(1 + k % 300)});
  User.Answer(IDYES);
  User.Expect({"Sie haben die Obergrenze an \rDatensätzen (500) erreicht.\rKeine weiteren Selektionen möglich!",
               "..neuen Datensatz selektieren..", MB_ICONINFORMATION, IDOK});
  Search("Treffer");
  EXPECT_EQ(User.AbortCalls(), 10);  // one abort test per examined record
  EXPECT_EQ(Store.Count(SelectionSet), 500);
  EXPECT_EQ(Selected(500), Record(10));
  EXPECT_EQ(Store.CurrentSet(), SelectionSet);
}

// The 500th hit is also the last record, so nothing is left out and the scan ends without the
// limit message.
TEST_F(SearchRecordsTest, ReachingTheLimitAtTheLastPositionNeedsNoMessage) {
  for (int n = 0; n < MaxRecords; ++n) AddRecord(Store, {"Treffer"});
  Search("Treffer");
  EXPECT_EQ(Store.Count(SelectionSet), 500);
}

TEST_F(SearchRecordsTest, FromCurrentStartsAtTheCurrentRecord) {
  for (int n = 0; n < 9; ++n) AddRecord(Store, {"Treffer"});
  Store.MoveTo(FullSet, 7);
  Settings.FromStart = 0;
  Settings.FromCurrent = 1;
  Search("Treffer");
  // Starting at 7 of 9, only records 7, 8 and 9 are examined.
  EXPECT_EQ(User.AbortCalls(), 3);
  EXPECT_EQ(Store.Count(SelectionSet), 3);
  EXPECT_EQ(Selected(1), Record(7));
}

TEST_F(SearchRecordsTest, NothingFoundWithoutSelectionOnlyTellsSo) {
  AddRecord(Store, {"Kunst"});
  User.Expect({NothingFound, Caption, MB_ICONINFORMATION, IDOK});
  Search("Musik");
  EXPECT_EQ(Store.CurrentSet(), FullSet);
  EXPECT_FALSE(Store.Modified());
  EXPECT_EQ(Display.Count("ShowRecord"), 0);
}

struct TKeepCase {
  const char* Name;
  // The set that is current when the search starts.
  TSet searched;
  int answer;
};

void PrintTo(const TKeepCase& c, std::ostream* out) { *out << c.Name; }

class SearchRecordsKeepSelection : public SearchRecordsTest, public ::testing::WithParamInterface<TKeepCase> {};

// Even after the user chose to replace the selection, a search without hits leaves it intact until
// this question is answered. Yes keeps count, position and current set; No empties the selection,
// makes the full set current and refreshes the display.
TEST_P(SearchRecordsKeepSelection, NothingFoundWithSelectionAsksWhetherToKeepIt) {
  const TKeepCase& c = GetParam();
  TRecordStore store;
  TRecordingHost display;
  for (const char* text : {"a", "b", "c"}) AddRecord(store, {text});
  Select(store, {3, 1});
  store.MoveTo(SelectionSet, 2);
  store.MakeCurrent(c.searched);
  if (c.searched == FullSet) User.Answer(IDNO);  // replace rather than append
  User.Expect({KeepSelection, Caption, MB_YESNO | MB_ICONQUESTION, c.answer});
  search::SearchRecords(store, Settings, display, Typing("z"));
  const bool kept = c.answer == IDYES;
  EXPECT_EQ(store.Count(SelectionSet), kept ? 2 : 0);
  EXPECT_EQ(store.Current(SelectionSet), kept ? 2 : 0);
  EXPECT_EQ(store.CurrentSet(), kept ? c.searched : FullSet);
  // This holds after No as well: dropping the selection sets its count to 0, but the first slot
  // still returns its old record.
  EXPECT_EQ(store.Item(1, SelectionSet), store.Item(3, FullSet));
  EXPECT_EQ(display.Count("ShowRecord"), kept ? 0 : 1);
  EXPECT_EQ(display.Count("ShowSetName"), kept ? 0 : 1);
  EXPECT_FALSE(store.Modified());
}

INSTANTIATE_TEST_SUITE_P(SearchRecords, SearchRecordsKeepSelection,
                         ::testing::Values(TKeepCase{"FullSetKept", FullSet, IDYES},
                                           TKeepCase{"FullSetDropped", FullSet, IDNO},
                                           TKeepCase{"SelectionKept", SelectionSet, IDYES},
                                           TKeepCase{"SelectionDropped", SelectionSet, IDNO}),
                         TRowName());

// Hits are written into the selection slots as they are found, while count and position are set
// only when a scan completes. The abort at the third check comes after records 1 and 2 were
// stored, so slot 1 holds record 1 instead of 4 and slot 2 holds record 2, although the count is
// still 1.
TEST_F(SearchRecordsTest, AbortKeepsCountsButLeavesTheHitsSoFar) {
  for (const char* text : {"rot", "rot", "rot", "rot"}) AddRecord(Store, {text});
  Select(Store, {4});
  Store.MakeCurrent(FullSet);
  User.Answer(IDNO);
  // The abort check runs once for each record before it is judged, so the third call stops the
  // scan ahead of record 3.
  User.AbortFromCall(3);
  User.Expect({"Manueller Abbruch des Suchvorgangs!", Caption, MB_ICONINFORMATION, IDOK});
  Search("rot");
  EXPECT_EQ(User.AbortCalls(), 3);
  EXPECT_EQ(Store.Count(SelectionSet), 1);
  EXPECT_EQ(Store.Current(SelectionSet), 1);
  EXPECT_EQ(Store.CurrentSet(), FullSet);
  EXPECT_FALSE(Store.Modified());
  EXPECT_EQ(Selected(1), Record(1));
  EXPECT_EQ(Selected(2), Record(2));
  EXPECT_EQ(Display.Count("ShowRecord") + Display.Count("ShowSetName"), 0);
  EXPECT_EQ(platform::CurrentCursor(), TCursor::Arrow);
}

TEST_F(SearchRecordsTest, ScanRunsUnderTheBusyCursor) {
  AddRecord(Store, {"rot"});
  std::vector<TCursor> seen;
  // The abort check is called in the middle of the scan, which makes it the place to sample the
  // cursor. Returning false lets the scan go on, and one record gives exactly one sample.
  User.SetAbort([&] {
    seen.push_back(platform::CurrentCursor());
    return false;
  });
  Search("rot");
  EXPECT_EQ(seen, std::vector<TCursor>{TCursor::Busy});
  EXPECT_EQ(platform::CurrentCursor(), TCursor::Arrow);
}

}  // namespace
