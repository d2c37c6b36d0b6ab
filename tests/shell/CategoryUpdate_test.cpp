/*
 * Drives the main window with keys and mouse clicks and checks when a change of category discards
 * records, asks first, saves or opens the load dialog. Open brings the window into a known
 * category with records and a file name; then a key or click runs the real handling, with the
 * answers to questions queued on User beforehand. Calls lists what the window asked for, such as
 * saving, loading or closing the table, and the values noted at save and load show the state at
 * that moment.
 */
#include "shell/MainWindowFixture.h"

namespace {

class CategoryUpdateTest : public MainWindowTest {
 protected:
  // Category c current with n records of a file; modified or not.
  void Open(int c, int n, bool modified) {
    if (!Window) Start();
    Window->State.Category = c;
    static_cast<void>(Window->Session().UpdateCategory(0, TCategoryReason::Setup, nullptr));
    Fill(n, 1, modified);
    Window->State.CurrentFileName = "/daten/zeitung.zbz";
    Window->SetCaption(Window->State.CurrentFileName);
    // Cleared last, so that Calls holds nothing from the setup and tests can compare the whole
    // list.
    Calls.clear();
  }
  int Count() { return Store().Count(FullSet); }
  std::string Caption() { return Window->GetCaption(); }
};

// Pressing the key of the current category empties it. The new field name is set without a
// repaint, so the label reading "Rubrik" afterwards shows that this path renewed the labels.
TEST_F(CategoryUpdateTest, SameCategoryWithUnsavedRecordsEmptiesAfterNo) {
  Open(3, 4, true);
  Window->State.FieldNames.Set(3, 2, "Rubrik");  // not shown yet
  User.Expect(SaveQuestion(IDNO));
  Key(VK_F3);
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(Window->State.Category, 3);
  EXPECT_EQ(Label(2), "Rubrik");
  EXPECT_EQ(Caption(), "Zettlbox v1.3  -  [QZ 6/92]");
  EXPECT_EQ(EditText(1), "");
  EXPECT_EQ(Window->PositionDisplay().GetText(), "0/0 (0)");
  EXPECT_TRUE(Store().Modified());  // the mark stays; the empty collection needs no question
  EXPECT_EQ(Window->State.CurrentFileName, "/daten/zeitung.zbz");  // a later save offers it
  EXPECT_EQ(Window->State.PrintDialog.Text(TPrintDialogData::Title), "Computer-Magazine: #D!");
  EXPECT_EQ(Window->State.Print.RangeStart, 0);
  EXPECT_EQ(Window->State.Print.RangeEnd, 0);
}

// With no records there is nothing to lose, so even the modified mark brings no question. The
// label keeps the old "Thema" and the file stays in the caption; only the table window is closed.
TEST_F(CategoryUpdateTest, SameCategoryWhenEmptyAsksNothingAndDrawsNothing) {
  Open(3, 0, true);
  TableIsOpen = true;
  Window->State.FieldNames.Set(3, 2, "Rubrik");
  TDC dc = Window->GetDC();
  // Pictures are 104 apart, so x = 214 lies on the left edge of the third. Redrawing the frame
  // would paint over the red dot.
  dc.SetPixel(104 * 2 + 6, 40, platform::RGB(255, 0, 0));  // on the black frame of category 3
  Key(VK_F3);
  EXPECT_EQ(Window->CaptureBackground().Pixel(104 * 2 + 6, 40), 0xFF0000u);
  EXPECT_EQ(Label(2), "Thema");
  EXPECT_EQ(Caption(), "Zettlbox v1.3  -  [/daten/zeitung.zbz]");
  EXPECT_EQ(Calls, std::vector<std::string>{"CloseTableWindow"});
}

TEST_F(CategoryUpdateTest, OtherCategoryWithSavedRecordsDiscardsWithoutQuestion) {
  Open(1, 5, false);
  Key(VK_F2);
  EXPECT_EQ(Window->State.Category, 2);
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(Caption(), "Zettlbox v1.3  -  [QZ 6/92]");
  EXPECT_EQ(Window->State.PrintDialog.Text(TPrintDialogData::Title), "Illustrierten-Sammlung: #D!");
}

TEST_F(CategoryUpdateTest, CancelKeepsCategoryRecordsFileAndTable) {
  Open(1, 5, true);
  TableIsOpen = true;
  User.Expect(SaveQuestion(IDCANCEL));
  Key(VK_F3);
  EXPECT_EQ(Window->State.Category, 1);
  EXPECT_EQ(Count(), 5);
  EXPECT_EQ(EditText(1), Text(1, 1));
  EXPECT_EQ(Caption(), "Zettlbox v1.3  -  [/daten/zeitung.zbz]");
  EXPECT_TRUE(Calls.empty());
  const TBitmap image = Window->CaptureBackground();
  EXPECT_EQ(image.Pixel(6, 40), 0x000000u);            // the frame of picture 1
  EXPECT_EQ(image.Pixel(104 * 2 + 8, 40), 0xFFFFFFu);  // none around picture 3
}

// The save has to run before the category changes: CategoryAtSave must be 1 although F4 asks for
// 4, or the records would be saved under the wrong category.
TEST_F(CategoryUpdateTest, YesSavesUnderThePreviousCategoryThenDiscards) {
  Open(1, 5, true);
  User.Expect(SaveQuestion(IDYES));
  Key(VK_F4);
  EXPECT_EQ(Calls, std::vector<std::string>{"SaveCollection"});
  EXPECT_EQ(CategoryAtSave, 1);
  // The save did nothing here, as when its dialog is cancelled: still discarded.
  EXPECT_EQ(Window->State.Category, 4);
  EXPECT_EQ(Count(), 0);
}

// The question names the set being viewed. After no, both sets are discarded: the selection is
// empty and the view returns to the full set.
TEST_F(CategoryUpdateTest, SelectionSetIsNamedInTheQuestion) {
  Open(2, 5, true);
  Key(VK_TAB);  // no selection yet: Tab does nothing
  EXPECT_EQ(Store().CurrentSet(), FullSet);
  Key(VK_INSERT, FALT);
  Key(VK_TAB);
  ASSERT_EQ(Store().CurrentSet(), SelectionSet);
  User.Expect(SaveQuestion(IDNO, "Selektionsmenge"));
  Key(VK_F2);
  EXPECT_EQ(Store().CurrentSet(), FullSet);
  EXPECT_EQ(Store().Count(SelectionSet), 0);
}

// The category has to be switched and the restriction set before the load starts, so both are
// noted at the time of the call.
TEST_F(CategoryUpdateTest, ShiftFunctionKeyLoadsOnlyThatCategorysFiles) {
  Open(1, 3, false);
  Key(VK_F2, FSHIFT);
  EXPECT_EQ(Calls, std::vector<std::string>{"LoadCollection"});
  EXPECT_EQ(CategoryAtLoad, 2);
  EXPECT_TRUE(OwnCategoryAtLoad);
}

// Cancel means the collection stays as it is: no load dialog over it.
TEST_F(CategoryUpdateTest, ShiftFunctionKeyCancelledLoadsNothing) {
  Open(1, 3, true);
  User.Expect(SaveQuestion(IDCANCEL));
  Key(VK_F4, FSHIFT);
  EXPECT_TRUE(Calls.empty());
  EXPECT_EQ(Window->State.Category, 1);
  // A restriction left on here would narrow the next, unrelated load dialog.
  EXPECT_FALSE(Window->State.OwnCategoryOnly);
  EXPECT_EQ(Count(), 3);
  EXPECT_TRUE(Store().Modified());
}

class CategoryUpdateAnswer : public CategoryUpdateTest, public ::testing::WithParamInterface<int> {};

// Unlike the function keys, which keep CurrentFileName, a click clears it. Yes and no end alike
// except for the save, which comes before the table is closed.
TEST_P(CategoryUpdateAnswer, ClickOnAPictureSwitchesAndForgetsTheFileName) {
  const int answer = GetParam();
  Open(1, 3, true);
  TableIsOpen = true;
  User.Expect(SaveQuestion(answer));
  Click(104 * 3 + 12, 10);  // the top left corner of picture 4
  EXPECT_EQ(Window->State.Category, 4);
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(Window->State.CurrentFileName, "");
  EXPECT_EQ(Caption(), "Zettlbox v1.3  -  [QZ 6/92]");
  EXPECT_FALSE(TableIsOpen);
  const std::vector<std::string> saved{"SaveCollection", "CloseTableWindow"}, unsaved{"CloseTableWindow"};
  EXPECT_EQ(Calls, answer == IDYES ? saved : unsaved);
}

INSTANTIATE_TEST_SUITE_P(CategoryUpdate, CategoryUpdateAnswer, ::testing::Values(IDYES, IDNO),
                         [](const ::testing::TestParamInfo<int>& row) { return row.param == IDYES ? "Ja" : "Nein"; });

TEST_F(CategoryUpdateTest, ClickOutsideThePicturesDoesNothing) {
  Open(1, 3, true);
  // One point beside picture 1, one just above the pictures (their top is y = 10), one just below
  // (y = 69 still hits) and one to the right. The records are unsaved, so a hit would bring up a
  // question that is not expected.
  for (auto [x, y] : {std::pair{105, 40}, {50, 9}, {50, 70}, {630, 40}}) Click(x, y);
  EXPECT_EQ(Window->State.Category, 1);
  EXPECT_EQ(Count(), 3);
}

TEST_F(CategoryUpdateTest, DoubleClickOnAPictureOpensTheLoadDialogForIt) {
  Open(1, 0, false);
  // x = 466 lies in picture 5, y = 69 on its lowest row. The category is empty, so no question
  // comes before the load.
  DoubleClick(104 * 4 + 50, 69);
  EXPECT_EQ(Window->State.Category, 5);
  EXPECT_EQ(Calls, std::vector<std::string>{"LoadCollection"});
  EXPECT_EQ(CategoryAtLoad, 5);
  EXPECT_TRUE(OwnCategoryAtLoad);
}

TEST_F(CategoryUpdateTest, RepaintAfterLoadedFieldNamesShowsThemAndKeepsRecords) {
  Open(2, 4, true);
  Window->State.FieldNames.Set(2, 5, "Schlagworte");
  Window->State.FieldNamesChanged = true;
  Window->Invalidate();
  // Invalidate only marks the window; the painting, which takes over the names and clears the
  // flag, happens here. It must not go the way of a category change, which would discard the
  // records.
  platform::ProcessPendingMessages();
  EXPECT_EQ(Label(5), "Schlagworte");
  EXPECT_FALSE(Window->State.FieldNamesChanged);
  EXPECT_EQ(Count(), 4);
  EXPECT_TRUE(Store().Modified());
}

}  // namespace
