/*
 * Compares the shortcut table with the command handlers and the mouse areas with a list of edge
 * points, then drives the running window by keys, buttons and clicks. The window tests call Start
 * first, because Fill, Key and Click work on the window it creates; operations that the session
 * only records show up as names in Calls. The last test puts a window of its own in place of the
 * program's, one that collects command ids instead of carrying them out.
 */
#include "shell/CommandMap.h"

#include <set>
#include <string>

#include "commands/CommandIds.h"
#include "shell/FieldNameDialog.h"
#include "shell/MainWindowFixture.h"
#include "support/RowName.h"

namespace {

TEST(CommandMapTable, EveryShortcutHasACommandAndEveryCommandAShortcut) {
  std::set<uint16_t> fromKeys;
  std::set<std::pair<uint16_t, uint8_t>> keys;
  for (const TAccelerator& entry : shell::Shortcuts()) {
    fromKeys.insert(entry.Command);
    // Only the pair of key and modifiers must be unique: 'I' may stand in the table once with Alt
    // and once with Ctrl. insert reports false in second when the pair is already there.
    EXPECT_TRUE(keys.insert({entry.Key, entry.Modifiers}).second) << "key " << entry.Key << " twice";
  }
  std::set<uint16_t> handled;
  // The counter is an int because a uint16_t would wrap from 0xFFFF to 0 and the loop would not
  // end.
  for (int id = 0; id <= 0xFFFF; ++id)
    if (shell::HasCommand(static_cast<uint16_t>(id))) handled.insert(static_cast<uint16_t>(id));
  // Equal sets prove both directions at once. Two shortcuts of one command, such as Alt+M and
  // Alt+Insert, count once here.
  EXPECT_EQ(fromKeys, handled);
  // Every command that forwards reaches a control handler.
  for (int id : {CmdLoadCollection, CmdSaveCollection, CmdPrintRecords, CmdOpenManual, CmdShowInfoBox, CmdShowTable,
                 CmdEndProgram, CmdPreviousRecord, CmdNextRecord, CmdTenRecordsBack, CmdTenRecordsForward,
                 CmdFirstRecord, CmdLastRecord, CmdDeleteCurrentRecord, CmdSearchRecords, CmdSortRecords})
    EXPECT_TRUE(shell::HasControl(id)) << id;
  // This command has a shortcut and a handler but no control to forward to, so it is missing from
  // the list above.
  EXPECT_FALSE(shell::HasControl(CmdSelectCurrentRecord));
}

// One point and what all three lookups must say about it; 0 means no category or no row. A hit in
// one area is thereby also checked to be a miss in the other two.
struct TMouseCase {
  const char* Name;
  int X, Y;
  int Category;
  bool PositionBox;
  int Row;
};

void PrintTo(const TMouseCase& c, std::ostream* out) { *out << c.Name; }

// The edges are inclusive. The first picture still holds (104, 69), while x 105 and y 70 are
// outside; the rows reach from y 145 to 350 and up to x 149.
const TMouseCase kMouseCases[] = {
    {"FirstPictureTopLeft", 12, 10, 1, false, 0},
    {"FirstPictureBottomRight", 104, 69, 1, false, 0},
    {"GapAfterTheFirstPicture", 105, 40, 0, false, 0},
    {"SecondPicture", 116, 40, 2, false, 0},
    {"SixthPicture", 624, 40, 6, false, 0},
    {"AboveThePictures", 50, 9, 0, false, 0},
    {"BelowThePictures", 50, 70, 0, false, 0},
    {"PositionBoxTopLeft", 12, 86, 0, true, 0},
    {"PositionBoxBottomRight", 144, 129, 0, true, 0},
    {"RightOfThePositionBox", 145, 100, 0, false, 0},
    {"BetweenTheBoxAndTheRows", 60, 130, 0, false, 0},
    {"FirstRow", 60, 145, 0, false, 1},
    {"SecondRowRightEdge", 149, 180, 0, false, 2},
    {"SixthRowLeftEdge", 0, 320, 0, false, 6},
    {"SixthRowBottom", 60, 350, 0, false, 6},
    {"BelowTheSixthRow", 60, 351, 0, false, 0},
    {"RightOfTheRows", 150, 200, 0, false, 0},
    {"JustAboveTheFirstRow", 60, 144, 0, false, 0},
};

class CommandMapMouseArea : public ::testing::TestWithParam<TMouseCase> {};

TEST_P(CommandMapMouseArea, MouseAreas) {
  const TMouseCase& c = GetParam();
  SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
  EXPECT_EQ(shell::CategoryPictureAt(c.X, c.Y), c.Category);
  EXPECT_EQ(shell::InPositionBox(c.X, c.Y), c.PositionBox);
  EXPECT_EQ(shell::FieldRowAt(c.X, c.Y), c.Row);
}

INSTANTIATE_TEST_SUITE_P(CommandMapTable, CommandMapMouseArea, ::testing::ValuesIn(kMouseCases), TRowName());

struct TOperationCase {
  const char* Name;  // the operation's
  uint16_t Letter;
  int Button;
};

void PrintTo(const TOperationCase& c, std::ostream* out) { *out << c.Name; }

const TOperationCase kOperationCases[] = {
    {"LoadCollection", 'L', CmdLoadCollection}, {"SaveCollection", 'P', CmdSaveCollection},
    {"PrintRecords", 'D', CmdPrintRecords},     {"OpenManual", 'A', CmdOpenManual},
    {"ShowTable", 'T', CmdShowTable},           {"SearchRecords", 'S', CmdSearchRecords},
    {"SortRecords", 'B', CmdSortRecords},
};

// MainWindowTest is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class MainWindowOperation : public MainWindowTest, public ::testing::WithParamInterface<TOperationCase> {};

// The operations of other folders, by their key and by their button.
TEST_P(MainWindowOperation, KeysAndButtonsReachTheSameOperations) {
  const TOperationCase& c = GetParam();
  const std::string operation = c.Name;
  Start();
  // Start itself leaves "InfoBox" in Calls, which would spoil the comparison below.
  Calls.clear();
  Key(c.Letter, FALT);
  ClickButton(c.Button);
  // One entry comes from the key and one from the button, so a way that does nothing or runs twice
  // fails.
  EXPECT_EQ(Calls, (std::vector<std::string>{operation, operation})) << operation;
}

INSTANTIATE_TEST_SUITE_P(MainWindow, MainWindowOperation, ::testing::ValuesIn(kOperationCases), TRowName());

TEST_F(MainWindowTest, InfoBoxFromBothKeysAndTheSystemMenu) {
  Start();
  Calls.clear();
  // The three answers are queued before the first key, since each box is answered while the key or
  // menu command that opened it is still being handled.
  for (int n = 0; n < 3; ++n)
    User.OnDialog([this](TDialogDriver& box) {
      Calls.push_back(box.Caption());
      EXPECT_EQ(box.Text(102), "» Zettlbox Version 1.3 «");
      box.PressEnter();
    });
  Key('I', FALT);
  Key('I', FCONTROL);
  Window->SysCommand(CmdInfoSystemMenu);
  EXPECT_EQ(Calls, std::vector<std::string>(3, "Wichtige Informationen"));
}

// The keys beside the mouse's ways: Ctrl+1 .. Ctrl+6 for a double click on
// a field's row, Alt+M as Alt+Insert.
TEST_F(MainWindowTest, CtrlDigitsOpenTheFieldNameDialogOfTheirField) {
  Start();
  for (int f = 1; f <= 6; ++f) {
    User.OnDialog([f](TDialogDriver& d) {
      EXPECT_EQ(d.Caption(), "Feldname ändern");
      EXPECT_EQ(d.Text(FieldNumberText), "&Feld #" + std::to_string(f));
      d.PressEscape();
    });
    Key(static_cast<uint16_t>('0' + f), FCONTROL);
  }
  EXPECT_EQ(App->FindAccelerator('M', FALT), CmdSelectCurrentRecord);
}

// Record 2 of 5 is shown, and with nothing selected neither click nor Tab changes the set.
// Alt+Insert then selects record 2 and moves on, and Alt+M does the same with record 3. The
// selection therefore shows "1/2 (5)", with the size of the other set in brackets, and the full
// set comes back at record 4 as "4/5 (2)".
TEST_F(MainWindowTest, PositionBoxAndTabSwitchTheSetOnlyWithASelection) {
  Start();
  Fill(5, 2);
  Click(80, 100);
  Key(VK_TAB);
  EXPECT_EQ(Store().CurrentSet(), FullSet);
  Key(VK_INSERT, FALT);
  Key('M', FALT);
  Click(80, 100);
  EXPECT_EQ(Store().CurrentSet(), SelectionSet);
  EXPECT_EQ(Window->SetLabel().GetText(), "Selektionsmenge");
  EXPECT_EQ(EditText(1), Text(2, 1));
  EXPECT_EQ(Window->PositionDisplay().GetText(), "1/2 (5)");
  Key(VK_TAB);
  EXPECT_EQ(Store().CurrentSet(), FullSet);
  EXPECT_EQ(Window->PositionDisplay().GetText(), "4/5 (2)");
}

// Record 1 is shown when the button is clicked, so number 4 proves that the new record goes to the
// end and not behind the current one.
TEST_F(MainWindowTest, NewRecordButtonAppendsAtTheEnd) {
  Start();
  Fill(3, 1);
  ClickButton(CmdAddRecord);
  EXPECT_EQ(Store().Count(FullSet), 4);
  EXPECT_EQ(Current(), 4);
  EXPECT_EQ(Window->FocusedField(), 1);
}

}  // namespace

namespace {

// A main window that only notes the commands its keys bring.
class TCommandRecorder : public TClippingWindow {
 public:
  explicit TCommandRecorder(MainWindowTest& test)
      : TClippingWindow([&test](TSessionView& view) { return std::make_unique<TRecordingSession>(view, test); }) {}
  // Overriding Command keeps the ids from being carried out, so no key can open a dialog or change
  // the records during the loop.
  void Command(uint16_t id) override { Commands.push_back(id); }
  std::vector<uint16_t> Commands;
};

// Every key of the table brings its command, whether the window itself or an
// edit field has the focus; keys outside the table bring none.
class ShortcutKeysTest : public MainWindowTest {};

TEST_F(ShortcutKeysTest, EveryShortcutKeyBringsItsCommand) {
  User.OnDialog([](TDialogDriver& box) { box.Click(1); });
  // This application is local and the fixture's Window stays null, so the test calls SimulateKey
  // itself and not the Key helper.
  TApplication app("Zettlbox");
  app.SetMainWindow(std::make_unique<TCommandRecorder>(*this));
  app.InitInstance();
  app.SetAccelerators(shell::Shortcuts());
  auto& window = static_cast<TCommandRecorder&>(*app.MainWindow());
  platform::ProcessPendingMessages();
  for (bool inField : {false, true}) {
    for (const TAccelerator& entry : shell::Shortcuts()) {
      if (inField) window.Edit(3).SetFocus();
      else window.SetFocus();
      window.Commands.clear();
      SimulateKey(window, entry.Key, entry.Modifiers);
      // Comparing with a list of one id also catches a key that is delivered twice, once by the
      // field and once by the window.
      EXPECT_EQ(window.Commands, std::vector<uint16_t>{entry.Command})
          << "key " << entry.Key << " modifiers " << int(entry.Modifiers) << (inField ? " in a field" : "");
    }
  }
  window.Edit(3).SetFocus();
  window.Commands.clear();
  // 'A' opens the manual only with Alt; plain, it is text for the field. The cast gives the braced
  // list the single element type it needs.
  for (uint16_t vk : {VK_HOME, VK_END, VK_LEFT, VK_DELETE, VK_BACK, uint16_t('A')}) SimulateKey(window, vk);
  SimulateKey(window, VK_F7);
  EXPECT_TRUE(window.Commands.empty());
}

}  // namespace
