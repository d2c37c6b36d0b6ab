/*
 * Runs the command that asks for a range and a choice of fields and then opens the list table, and
 * checks what it leaves in the settings, the dialog data and the table state. A test fills the
 * store, then queues the dialog steps or the message box it expects, and calls ShowTable last,
 * because the dialog runs inside that call. The outcome is read from State, whose Layout holds the
 * measured columns, and from Settings, which keep the confirmed input. The last tests open no
 * window: they check the bytes of the dialog data and the controls of the dialog template.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Charset.h"
#include "platform/MessageBox.h"
#include "store/TextHelpers.h"
#include "support/RowName.h"
#include "table/TableDialog.h"
#include "table/TableFixture.h"

namespace {

const char* const kCaption = "..Datensätze auflisten..";

// Measures with the font a fresh device context starts with, so the tests can compute the widths
// the layout should hold. One pixel of bitmap is enough because nothing is drawn.
int Width(std::string_view text) {
  TBitmap scratch(1, 1);
  TDC dc(scratch);
  return dc.GetTextExtent(text).Width;
}

using TableCommandTest = TableTest;

// One refusal: the set made current before the command runs and the exact message text, in which
// carriage returns separate the lines.
struct TAnEmptyCurrentSetIsRefusedByNameCase {
  const char* Name;
  TSet Current;
  const char* Text;
};

// GoogleTest finds this through the argument's namespace, so a failure names the case instead of
// dumping the bytes of the struct.
void PrintTo(const TAnEmptyCurrentSetIsRefusedByNameCase& c, std::ostream* out) { *out << c.Name; }

std::vector<TAnEmptyCurrentSetIsRefusedByNameCase> AnEmptyCurrentSetIsRefusedByNameRows() {
  return {
      {"full set", FullSet, "In der Gesamtmenge sind\rkeine Datensätze vorhanden.\rDaher kein Auflisten möglich!"},
      {"selection set", SelectionSet,
       "In der Selektionsmenge sind\rkeine Datensätze vorhanden.\rDaher kein Auflisten möglich!"},
  };
}

class AnEmptyCurrentSetIsRefusedByName
    : public TableCommandTest,
      public ::testing::WithParamInterface<TAnEmptyCurrentSetIsRefusedByNameCase> {};

TEST_P(AnEmptyCurrentSetIsRefusedByName, Row) {
  const TAnEmptyCurrentSetIsRefusedByNameCase& c = GetParam();
  Fill(4, ShortText);
  Store.MakeCurrent(c.Current);
  // Fill puts its four records into the full set, so the selection set is empty already and just
  // the full set has to be cut to 0.
  if (c.Current == FullSet) Store.ResizeFullSet(0);
  // The refusal comes before the dialog, so the dialog data must still equal this copy afterwards.
  const TTableDialogData before = DialogData;
  User.Expect(TMessageBoxExpectation{c.Text, kCaption, MB_OK | MB_ICONINFORMATION, IDOK});
  table::ShowTable(Context());  // a dialog would be unexpected
  EXPECT_FALSE(State.TableOpen) << c.Text;
  EXPECT_EQ(DialogData, before) << c.Text;
}

INSTANTIATE_TEST_SUITE_P(TableCommand, AnEmptyCurrentSetIsRefusedByName,
                         ::testing::ValuesIn(AnEmptyCurrentSetIsRefusedByNameRows()), TRowName());

// BuildTableDialogData copies flags but no range, so the 1 and 500 in the dialog come from the
// command itself. Twelve records give 12 rows, while the settings keep the 500.
TEST_F(TableCommandTest, FirstUseOffersOneTo500AndTablesTheWholeSet) {
  Fill(12, ShortText);
  table::BuildTableDialogData(Settings, DialogData);
  User.OnDialog([](TDialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Listen-Ausgabe");
    EXPECT_EQ(d.Text(160), "1");
    EXPECT_EQ(d.Text(170), "500");
    for (int id : {200, 210, 220, 230, 240, 250, 290, 300}) EXPECT_TRUE(d.IsChecked(id)) << id;
    d.Focus(160);
    d.PressEnter();  // no button is the default one, yet Enter confirms
  });
  table::ShowTable(Context());
  platform::ProcessPendingMessages();

  EXPECT_EQ(Settings.FromRecord, 1);
  EXPECT_EQ(Settings.ToRecord, 500);
  EXPECT_EQ(State.Layout.RowCount, 12);
  EXPECT_EQ(State.Layout.ColumnCount, 6);
  ASSERT_TRUE(State.TableOpen);
  ASSERT_NE(State.TableWnd, nullptr);
  EXPECT_FALSE(State.Layout.LayoutChanged) << "the new window took the layout over";
}

// The typed texts, then the corrected limits and the number of rows that ten records yield for
// them.
struct TTheRangeIsReadAndCorrectedCase {
  const char* Name;
  const char* From;
  const char* To;
  uint16_t FromRecord;
  uint16_t ToRecord;
  uint16_t RowCount;
};

void PrintTo(const TTheRangeIsReadAndCorrectedCase& c, std::ostream* out) { *out << c.Name; }

// The row count is the smaller of the end and 10, less the start, plus 1: 3 to 500 gives 10 - 3 +
// 1 = 8. A start of 12 lies behind record 10 and gives 0 rows, not a negative count.
std::vector<TTheRangeIsReadAndCorrectedCase> TheRangeIsReadAndCorrectedRows() {
  return {
      {"reversed", "9", "5", 5, 5, 1},         // reversed: the start follows the end
      {"end 0", "1", "0", 1, 1, 1},         // an end of 0 is 1
      {"empty end", "1", "", 1, 1, 1},          // so is an empty end
      {"trailing blank", "1", "3 ", 1, 1, 1},        // a trailing blank is not a number
      {"up to the end", "3", "500", 3, 500, 8},     // up to the end of 10 records
      {"leading blanks", "  4", "6", 4, 6, 3},       // leading blanks are skipped
      {"letters", "x1", "7", 1, 7, 7},        // letters read as 0, then 1
      {"sign and fraction", "-2", "7.9", 2, 7, 6},      // the sign is dropped, the fraction cut off
      {"beyond 500", "2", "9999", 2, 500, 9},    // beyond 500 is 500
      {"exponent", "1e1", "5e2", 10, 500, 1},  // an exponent is a number too
      {"behind the last record", "12", "500", 12, 500, 0},   // behind the last record: an empty table
  };
}

class TheRangeIsReadAndCorrected
    : public TableCommandTest,
      public ::testing::WithParamInterface<TTheRangeIsReadAndCorrectedCase> {};

TEST_P(TheRangeIsReadAndCorrected, Row) {
  const TTheRangeIsReadAndCorrectedCase& c = GetParam();
  Fill(10, ShortText);
  RunTable(c.From, c.To);
  EXPECT_EQ(Settings.FromRecord, c.FromRecord);
  // The settings keep the corrected limit even where it lies beyond the last record; RowCount is
  // what is held to the ten records.
  EXPECT_EQ(Settings.ToRecord, c.ToRecord);
  EXPECT_EQ(State.Layout.RowCount, c.RowCount);
  EXPECT_EQ(State.Layout.FromRecord, c.FromRecord);
  // A range without rows opens a window too, so the case starting at 12 also passes through here.
  EXPECT_TRUE(State.TableOpen);
  table::CloseTableWindow(State);
  EXPECT_FALSE(State.TableOpen);
}

INSTANTIATE_TEST_SUITE_P(TableCommand, TheRangeIsReadAndCorrected,
                         ::testing::ValuesIn(TheRangeIsReadAndCorrectedRows()), TRowName());

TEST_F(TableCommandTest, CancelPutsTheDialogDataBackAndKeepsTheReadRange) {
  Fill(5, ShortText);
  Settings.FromRecord = 0;
  Settings.ToRecord = 0;
  table::BuildTableDialogData(Settings, DialogData);
  // Does the preparation by hand to learn the data that ShowTable should put back on Cancel. The
  // limits are set to 0 again afterwards so that the command starts from the same settings.
  table::PrepareTableRange(Settings, DialogData);
  const TTableDialogData expected = DialogData;
  Settings.FromRecord = 0;
  Settings.ToRecord = 0;

  User.OnDialog([](TDialogDriver& d) {
    d.Type(160, "3");
    d.SetCheck(200, false);
    d.Click(2);
  });
  table::ShowTable(Context());
  EXPECT_EQ(DialogData, expected);
  // Neither the typed 3 nor the cleared first box has arrived: the range is the prepared 1 to 500
  // and field 1 is still on.
  EXPECT_EQ(Settings.FromRecord, 1);
  EXPECT_EQ(Settings.ToRecord, 500);
  EXPECT_EQ(Settings.Fields[0], 1);
  EXPECT_FALSE(State.TableOpen);
}

// This refusal comes after the dialog was confirmed, so the settings already hold the cleared
// flags and the start of 2, although no table is built.
TEST_F(TableCommandTest, NoFieldIsRefusedAndTheClearedBoxesAreRemembered) {
  Fill(5, ShortText);
  table::BuildTableDialogData(Settings, DialogData);
  User.OnDialog([](TDialogDriver& d) {
    // Boxes 200 to 250 stand for fields 1 to 6 in steps of ten; 290 switches the field names and
    // 300 the position numbers.
    for (int id = 200; id <= 250; id += 10) d.SetCheck(id, false);
    d.SetCheck(300, false);
    d.Type(160, "2");
    d.Click(1);
  });
  User.Expect(TMessageBoxExpectation{"Es wurde kein Feld ausgewählt.\rDaher kein Auflisten möglich!", kCaption,
                                     MB_OK | MB_ICONINFORMATION, IDOK});
  table::ShowTable(Context());
  platform::ProcessPendingMessages();
  EXPECT_FALSE(State.TableOpen);
  for (uint16_t flag : Settings.Fields) EXPECT_EQ(flag, 0);
  EXPECT_EQ(Settings.LineNumbers, 0);
  EXPECT_EQ(Settings.FromRecord, 2);
  EXPECT_EQ(State.Layout.ColumnCount, 0) << "no layout was ever measured";

  // The second dialog shows the remembered input. It is cancelled, since confirming it without a
  // field would bring the refusal again.
  User.OnDialog([](TDialogDriver& d) {
    for (int id = 200; id <= 250; id += 10) EXPECT_FALSE(d.IsChecked(id)) << id;
    EXPECT_FALSE(d.IsChecked(300));
    EXPECT_EQ(d.Text(160), "2");
    d.Click(2);
  });
  table::ShowTable(Context());
}

// Settings and layout part here: the settings take the confirmed start of 4, while the open window
// goes on with the layout for 2 to 6.
TEST_F(TableCommandTest, ARefusalLeavesTheOpenTableAsItWas) {
  Fill(8, ShortText);
  TTableWindow* window = OpenTable("2", "6");
  ASSERT_NE(window, nullptr);
  User.OnDialog([](TDialogDriver& d) {
    d.Type(160, "4");
    d.SetCheck(300, false);
    for (int id = 200; id <= 250; id += 10) d.SetCheck(id, false);
    d.Click(1);
  });
  User.Expect("Es wurde kein Feld ausgewählt.\rDaher kein Auflisten möglich!", IDOK);
  table::ShowTable(Context());
  platform::ProcessPendingMessages();

  EXPECT_EQ(Settings.FromRecord, 4) << "the settings take what was confirmed";
  EXPECT_EQ(State.TableWnd, window);
  EXPECT_EQ(State.Layout.FromRecord, 2);
  EXPECT_EQ(State.Layout.RowCount, 5);
  EXPECT_EQ(State.Layout.ColumnCount, 6);
  // Forces a repaint from the layout as it now stands, so a layout overwritten by the refused run
  // would show in the pixels.
  window->Invalidate();
  platform::ProcessPendingMessages();
  const TBitmap shown = window->CaptureBackground();
  EXPECT_TRUE(LineShowsRecord(shown, 2, 2)) << "first row: position 2, with its number";
  EXPECT_TRUE(LineShowsRecord(shown, 6, 6));
}

TEST_F(TableCommandTest, ColumnsAndMarginAreMeasuredWithTheSystemFont) {
  // Field 2 of record i is i letters W, so within 3 to 10 the widest text has ten of them.
  Fill(10, [](int i, int k) { return k == 2 ? std::string(static_cast<size_t>(i), 'W') : ShortText(i, k); });
  Names.Set(Category, 5, "Ein sehr langer Name");
  // Only records 3 to 10 count: record 2's texts are wider than any of them.
  Store.RecordAt(FullSet, 2)->SetField(5, std::string(40, 'M'));
  // A box id stands for field (id - 190) / 10: 210 is field 2 and 240 is field 5, and they become
  // columns 1 and 2.
  RunTable("3", "500", {210, 240});

  const TTableLayout& layout = State.Layout;
  ASSERT_EQ(layout.ColumnCount, 2);
  EXPECT_EQ(layout.Column(1), 2);
  EXPECT_EQ(layout.Column(2), 5);
  EXPECT_EQ(layout.ColumnWidth(1), Width(std::string(10, 'W'))) << "the widest text of the range";
  EXPECT_EQ(layout.ColumnWidth(2), Width("Ein sehr langer Name")) << "the name when it is wider";
  // The range ends at 500 but the last row is record 10, so the margin is measured for two digits,
  // not three.
  EXPECT_EQ(layout.Origin, 10 + Width("10") + 20) << "the last row's position";
  table::CloseTableWindow(State);

  // Without field names the name is still measured; without numbers no margin.
  User.OnDialog([](TDialogDriver& d) {
    d.SetCheck(290, false);
    d.SetCheck(300, false);
    d.Click(1);
  });
  // Fields and range carry over from the first run, because this dialog changes nothing but boxes
  // 290 and 300.
  table::ShowTable(Context());
  EXPECT_EQ(State.Layout.ColumnWidth(2), Width("Ein sehr langer Name"));
  EXPECT_EQ(State.Layout.Origin, 10);
  EXPECT_FALSE(State.Layout.ShowFieldNames);
}

TEST_F(TableCommandTest, RunningAgainBringsTheOneWindowForwardWithTheNewLayout) {
  Fill(60, ShortText);
  Store.MoveTo(FullSet, 7);
  TTableWindow* window = OpenTable("1", "500");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->View().ColumnCount, 6);
  // The second run has to restore the window as well as hand it the new layout.
  window->Minimize();
  platform::ProcessPendingMessages();

  Store.MoveTo(FullSet, 12);
  RunTable("5", "40", {200, 230});
  EXPECT_EQ(State.TableWnd, window) << "never a second table window";
  EXPECT_FALSE(window->IsMinimized());
  EXPECT_FALSE(State.Layout.LayoutChanged);
  EXPECT_EQ(window->View().ColumnCount, 2);
  EXPECT_EQ(window->View().MarkedRecord, 12);
  EXPECT_EQ(window->View().TopRow, 8) << "position 12 of a range from 5";
  // Seven rows lie above row 8. The percentage is taken of the rows that do not fit, 36 less the
  // visible ones, so it depends on the window height and is computed here.
  EXPECT_EQ(window->GetCaption(), "Listenausgabe von Zettlbox v1.3   -   8/36  ( " +
                                      std::to_string(7 * 100 / (36 - window->View().VisibleRows)) + " % )");
}

// Both calls must cope with a closed window and an empty layout. Two rows shortened three times
// stop at 0.
TEST_F(TableCommandTest, FromOutsideTheWindowClosesAndTheTableShrinks) {
  Fill(6, ShortText);
  ASSERT_NE(OpenTable("1", "2"), nullptr);
  table::ShortenTable(State);
  table::ShortenTable(State);
  table::ShortenTable(State);
  EXPECT_EQ(State.Layout.RowCount, 0) << "never below 0";
  table::CloseTableWindow(State);
  platform::ProcessPendingMessages();
  EXPECT_FALSE(State.TableOpen);
  EXPECT_EQ(State.TableWnd, nullptr);
  table::CloseTableWindow(State);  // nothing left to close
  table::ShortenTable(State);
  EXPECT_EQ(State.Layout.RowCount, 0);
}

// The typed 7 and 42 stay at the front, and the flags follow with two bytes each. Fields[1],
// Fields[4] and ShowFieldNames were cleared, so their pairs are zero while the other five flags
// read 1.
TEST(TableDialogData, RebuildingCopiesTheFlagsAndLeavesTheRange) {
  TTableSettings settings;
  settings.Fields[1] = 0;
  settings.Fields[4] = 0;
  settings.ShowFieldNames = 0;
  TTableDialogData data;
  data.SetFromText("7");
  data.SetToText("42");
  table::BuildTableDialogData(settings, data);
  const uint8_t expected[TTableDialogData::Size] = {'7', 0, 0, 0, 0, '4', '2', 0, 0, 0, 1, 0, 0,
                                                    0,   1, 0, 1, 0, 0,   0,   1, 0, 0, 0, 1, 0};
  // Compared as vectors, because == on plain arrays compares addresses and not the bytes.
  EXPECT_EQ(std::vector<uint8_t>(data.Bytes, data.Bytes + TTableDialogData::Size),
            std::vector<uint8_t>(expected, expected + TTableDialogData::Size));
}

// A control id and the kind the template must give it.
struct TBound {
  int Id;
  TControlKind Kind;
};

class TableDialogTemplateControl : public ::testing::TestWithParam<TBound> {};

// Counts controls that match in both id and kind, so a wrong kind fails as 0 and a doubled control
// as 2.
TEST_P(TableDialogTemplateControl, ExistsOnceWithItsKind) {
  int found = 0;
  for (const TControlTemplate& c : table::TableDialogTemplate().Controls)
    if (c.Id == GetParam().Id && c.Kind == GetParam().Kind) ++found;
  EXPECT_EQ(found, 1) << GetParam().Id;
}

INSTANTIATE_TEST_SUITE_P(TableDialogTemplate, TableDialogTemplateControl,
                         ::testing::Values(TBound{1, TControlKind::PushButton}, TBound{2, TControlKind::PushButton},
                                           TBound{160, TControlKind::Edit}, TBound{170, TControlKind::Edit},
                                           TBound{200, TControlKind::CheckBox}, TBound{210, TControlKind::CheckBox},
                                           TBound{220, TControlKind::CheckBox}, TBound{230, TControlKind::CheckBox},
                                           TBound{240, TControlKind::CheckBox}, TBound{250, TControlKind::CheckBox},
                                           TBound{290, TControlKind::CheckBox}, TBound{300, TControlKind::CheckBox}),
                         [](const ::testing::TestParamInfo<TBound>& row) {
                           // GoogleTest wants these names unique and made of letters, digits and
                           // underscores; the id provides both.
                           return "Control" + std::to_string(row.param.Id);
                         });

TEST(TableDialogTemplate, ItsNameAndTheOrderOfItsFieldBoxes) {
  const TDialogTemplate& t = table::TableDialogTemplate();
  EXPECT_EQ(t.Name, "LIST_BOX");
  // The field boxes stand in field order from top to bottom.
  int lastY = -1;
  // lastY starts at -1 so that a first box at Y 0 would pass. From then on a box level with the
  // one before it fails.
  for (int id = 200; id <= 250; id += 10)
    for (const TControlTemplate& c : t.Controls)
      if (c.Id == id) {
        EXPECT_GT(c.Y, lastY) << id;
        lastY = c.Y;
      }
}

}  // namespace
