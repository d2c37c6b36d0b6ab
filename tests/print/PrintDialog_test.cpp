// The print command on the record store, through the real print dialog.
#include "PrintFixture.h"
#include "platform/Dialog.h"
#include "platform/Keys.h"
#include "platform/MessageBox.h"
#include "print/PrintCommand.h"
#include "store/RecordStore.h"
#include "support/RowName.h"

namespace {

// The script works the dialog's controls by their numbers. Store, settings and dialog data outlast
// one Execute, which lets a test open the dialog twice and compare.
class PrintDialog : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    for (const auto& row : Records.Rows) {
      // A record is placed at the next position, counted from 1, and filled before the full set is
      // enlarged to take it in. Its fields count from 1 too, those of the row from 0.
      TArticle* record = Store.AllocateRecordAt(static_cast<uint16_t>(Store.Count(FullSet) + 1));
      ASSERT_NE(record, nullptr);
      for (int k = 1; k <= FieldCount; ++k) record->SetField(k, row[k - 1]);
      Store.ResizeFullSet(Store.Count(FullSet) + 1);
    }
    print::SettingsToDialogData(Settings, DialogData);
  }
  void Execute() {
    print::ExecutePrintCommand(Store, Settings, DialogData, PrinterInit, DefaultNames(), nullptr,
                               [this](std::string& path) {
                                 path = Dir + "/out.asc";
                                 return true;
                               });
  }

  TRecordStore Store;
  TPrintSettings Settings;
  TPrintDialogData DialogData;
  std::string PrinterInit;
};

TEST_F(PrintDialog, ShowsTheSettingsAndPrintsWhatTheUserChose) {
  User.OnDialog([](TDialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Datensätze drucken");
    const struct {
      int Id;
      const char* Text;
    } numbers[] = {{110, "5"}, {120, "1"}, {130, "64"}, {135, "1"}, {160, "1"}, {170, "500"}, {175, "1"}};
    for (const auto& n : numbers) EXPECT_EQ(d.Text(n.Id), n.Text) << n.Id;
    // Form, printer, six fields and four options are on by default, the same flags the dialog data
    // carries. The line below has the other formats and targets, which must be off.
    for (int id : {145, 180, 200, 210, 220, 230, 240, 250, 290, 300, 310, 320}) EXPECT_TRUE(d.IsChecked(id)) << id;
    for (int id : {140, 150, 155, 190, 195}) EXPECT_FALSE(d.IsChecked(id)) << id;

    d.Type(110, "-3");
    d.Type(130, "12.7");
    d.Type(170, "2");
    // Ticking the list releases the form button of the same group, so FormatForm ends at 0 without
    // being cleared here.
    d.SetCheck(140, true);
    d.SetCheck(190, true);
    for (int id : {210, 220, 230, 240, 250}) d.SetCheck(id, false);
    // Button 1 is OK; button 2, clicked in the next test, is Cancel.
    d.Click(1);
  });
  User.Expect(TMessageBoxExpectation{{}, "..Datensätze drucken..", MB_OKCANCEL, IDOK});
  Execute();

  EXPECT_EQ(Settings.LeftMargin, 3);
  EXPECT_EQ(Settings.LinesPerPage, 12);
  EXPECT_EQ(Settings.FormatList, 1);
  EXPECT_EQ(Settings.FormatForm, 0);
  EXPECT_EQ(Settings.TargetAscii, 1);
  // Page number, column header and two numbered records, 3 blanks in front.
  const std::string m(3, ' ');
  // The first line end is the top margin of 1. Number column and text are 3 + 28 = 31 wide, so the
  // 7 characters of "Seite 1" start after (31 - 7) / 2 = 12 blanks. The heading moves 3 blanks to
  // stand over the text, and \xC4 draws the rule in the DOS code page. Nothing fills the page
  // after the last record.
  EXPECT_EQ(ReadFileBytes(Dir + "/out.asc"),
            "\r\n" + m + std::string(12, ' ') + "Seite 1\r\n\r\n" + m + "   Artikel\r\n" + m + "   " +
                std::string(28, '\xC4') + "\r\n" + m + "1  Stadtrat beschlie\xE1t Haushalt\r\n" + m +
                "2  Neue Br\x81" "cke er\x94" "ffnet\r\n");
}

TEST_F(PrintDialog, CancelLeavesTheNextOpeningAsTheLastOne) {
  // Put into the dialog data alone. Both runs are cancelled, so Settings must not take it over and
  // its title stays empty.
  DialogData.SetText(TPrintDialogData::Title, "Alt");
  User.OnDialog([](TDialogDriver& d) {
    d.Type(100, "Neu");
    d.Type(400, "Esc");
    d.Click(2);
  });
  User.OnDialog([](TDialogDriver& d) {
    EXPECT_EQ(d.Text(100), "Alt");
    EXPECT_EQ(d.Text(400), "");
    d.PressEscape();
  });
  Execute();
  Execute();
  EXPECT_EQ(Settings.TitleText(), "");
}

TEST_F(PrintDialog, AnEmptySelectionIsNamed) {
  // The full set still has its records, so the refusal shows that the current set is the one
  // counted and named.
  Store.MakeCurrent(SelectionSet);
  User.Expect("In der Selektionsmenge sind\rkeine Datensätze vorhanden.\rDaher kein Drucken möglich!");
  Execute();
}

struct TGroupLetterCase {
  const char* Name;
  char Letter;
  int CheckedFirst;  // a radio button ticked before, or 0
  int Focused;
};

void PrintTo(const TGroupLetterCase& c, std::ostream* out) { *out << c.Name; }

const TGroupLetterCase kGroupLetters[] = {
    {"LayoutToItsFirstEditField", 'L', 0, 110},
    {"FormatToTheFormCheckedByDefault", 'F', 0, 145},
    {"FormatToTheOneTickedInstead", 'F', 150, 150},
    {"Record", 'E', 0, 160},
    {"OutputToThePrinter", 'U', 0, 180},
    {"OutputToTheOneTickedInstead", 'U', 195, 195},
};

class PrintDialogGroupLetter : public PrintDialog, public ::testing::WithParamInterface<TGroupLetterCase> {};

// The underlined letter of a group box leads into its group: to the checked
// radio button, else to the first control. The title field, which has the
// focus first, gets no letter from it.
TEST_P(PrintDialogGroupLetter, TheLettersOfTheGroupBoxesLeadIntoTheirGroups) {
  const TGroupLetterCase& c = GetParam();
  User.OnDialog([&](TDialogDriver& d) {
    // Typing into the title after the tick makes the letter start from there; it must then find
    // the button ticked now, not the default one.
    if (c.CheckedFirst) d.SetCheck(c.CheckedFirst, true);
    d.Type(100, "Titel");
    ASSERT_EQ(d.FocusedId(), 100);
    d.PressKey(static_cast<uint16_t>(c.Letter), FALT);
    EXPECT_EQ(d.FocusedId(), c.Focused);
    EXPECT_EQ(d.Text(100), "Titel");
    d.PressEscape();
  });
  Execute();
}

INSTANTIATE_TEST_SUITE_P(PrintDialog, PrintDialogGroupLetter, ::testing::ValuesIn(kGroupLetters), TRowName());

// A letter that no control of the dialog underlines moves nothing and types
// nothing.
TEST_F(PrintDialog, ALetterNoControlUnderlinesDoesNothing) {
  User.OnDialog([](TDialogDriver& d) {
    d.Type(100, "Titel");
    d.PressKey('Q', FALT);
    EXPECT_EQ(d.FocusedId(), 100);
    EXPECT_EQ(d.Text(100), "Titel");
    // Escape cancels the command, so no confirmation has to be scripted.
    d.PressEscape();
  });
  Execute();
}

}  // namespace
