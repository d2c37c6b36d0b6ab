// The accelerator table: routing between windows, exact modifiers, keys that
// never reach the main window's edit fields, and silence during modal loops.
#include "platform/Application.h"

#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "testing/Simulate.h"
#include "support/RowName.h"
#include "support/ScriptedTest.h"

namespace {

// Each entry is a key, its exact modifiers and the command it sends. Different entries may share a
// command: Ctrl+Return and Alt+O both give 15, and Down gives 310 with or without Alt.
constexpr TAccelerator kTable[] = {
    {VK_RETURN, 0, 13},      {VK_RETURN, FCONTROL, 15}, {'O', FALT, 15},       {VK_ESCAPE, 0, 27},
    {VK_TAB, 0, 9},          {VK_UP, 0, 300},           {VK_DOWN, 0, 310},     {VK_DOWN, FALT, 310},
    {VK_DOWN, FSHIFT, 315},  {VK_NEXT, 0, 330},         {VK_F1, 0, 400},       {VK_F1, FSHIFT, 600},
    {'L', FALT, 100},        {'I', FCONTROL, 140},
};

// Two windows share one accelerator table: Main, owned by the application, and Table, which
// answers only the listed commands. App is declared before Table, so it is constructed first and
// destroyed last.
class AcceleratorTest : public ScriptedTest {
 protected:
  void SetUp() override {
    App.SetAccelerators(kTable);
    auto main = std::make_unique<TTestWindow>(400, 200);
    // The raw pointer is taken before the window moves into the application, since the unique_ptr
    // is empty afterwards.
    Main = main.get();
    Field1 = new TEdit(Main, 200, "Text", 10, 10, 200, 25, 80);
    Field2 = new TEdit(Main, 210, "", 10, 40, 200, 25, 80);
    // The mnemonic O collides with the table's Alt+O on purpose; a test below checks which of them
    // wins.
    Button = new TButton(Main, 360, "o&Oo", 10, 80, 53, 30);
    App.SetMainWindow(std::move(main));
    App.InitInstance();
    Table.AnsweredCommands = {13, 27, 300, 310, 320, 330, 340, 350};
    EXPECT_TRUE(Table.Create());
    platform::ProcessPendingMessages();
  }
  TApplication App{"Test"};
  TTestWindow* Main = nullptr;
  TEdit* Field1 = nullptr;
  TEdit* Field2 = nullptr;
  TButton* Button = nullptr;
  TTestWindow Table{300, 200};
};

// Table has the keyboard first. It lists 310 and 27 and so receives Down and Escape, while 400 and
// 9 are not in its list and pass on to Main. With the keyboard in Main, Down gives Main the 310
// itself.
TEST_F(AcceleratorTest, TheWindowWithTheKeyboardGetsWhatItAnswersTheMainWindowTheRest) {
  SimulateKey(Table, VK_DOWN);
  SimulateKey(Table, VK_F1);
  SimulateKey(Table, VK_TAB);
  SimulateKey(Table, VK_ESCAPE);
  EXPECT_EQ(Table.Commands, (std::vector<uint16_t>{310, 27}));
  EXPECT_EQ(Main->Commands, (std::vector<uint16_t>{400, 9}));
  Main->Commands.clear();
  SimulateKey(*Main, VK_DOWN);
  EXPECT_EQ(Main->Commands, std::vector<uint16_t>{310});
}

struct TModifierCase {
  const char* Name;
  uint16_t Key;
  uint8_t Modifiers;
  int Command;  // 0: none
};

void PrintTo(const TModifierCase& c, std::ostream* out) { *out << c.Name; }

// The "None" rows combine modifiers for which the table has no entry. Shift+Alt+Down must not fall
// back to the Shift or the Alt entry, although both exist.
const TModifierCase kModifierCases[] = {
    {"Down", VK_DOWN, 0, 310},
    {"AltDown", VK_DOWN, FALT, 310},
    {"ShiftDown", VK_DOWN, FSHIFT, 315},
    {"CtrlDownNone", VK_DOWN, FCONTROL, 0},
    {"ShiftAltDownNone", VK_DOWN, FSHIFT | FALT, 0},
    {"ShiftF1", VK_F1, FSHIFT, 600},
    {"CtrlF1None", VK_F1, FCONTROL, 0},
    {"CtrlReturn", VK_RETURN, FCONTROL, 15},
    {"ShiftReturnNone", VK_RETURN, FSHIFT, 0},
    {"CtrlI", 'I', FCONTROL, 140},
    {"AltINone", 'I', FALT, 0},
};

class AcceleratorModifiers : public AcceleratorTest, public ::testing::WithParamInterface<TModifierCase> {};

TEST_P(AcceleratorModifiers, EntriesMatchOnlyWithExactlyTheirModifiers) {
  const TModifierCase& c = GetParam();
  Main->Commands.clear();
  Main->SetFocus();
  SimulateKey(*Main, c.Key, c.Modifiers);
  // Command 0 becomes an empty list, so the comparison also fails if a key sends a command it
  // should not, or sends one twice.
  const std::vector<uint16_t> expected =
      c.Command ? std::vector<uint16_t>{uint16_t(c.Command)} : std::vector<uint16_t>{};
  EXPECT_EQ(Main->Commands, expected) << c.Key << "/" << int(c.Modifiers);
}

INSTANTIATE_TEST_SUITE_P(Keys, AcceleratorModifiers, ::testing::ValuesIn(kModifierCases), TRowName());

// Return, Tab and Page Down have table entries and become commands even with the focus in the
// field. Home and Delete have none and edit: "Text" loses its T and the typed N makes "Next".
// Shift+Tab has no entry either, yet it must not move the focus.
TEST_F(AcceleratorTest, TableKeysActInsideAnEditFieldOthersEditTheText) {
  Field1->SetFocus();
  Field1->SetSelection(4, 4);
  SimulateKey(*Main, VK_RETURN);
  SimulateKey(*Main, VK_TAB);
  SimulateKey(*Main, VK_NEXT);
  EXPECT_EQ(Main->Commands, (std::vector<uint16_t>{13, 9, 330}));
  EXPECT_EQ(Main->FocusedControl(), Field1);  // Tab moved nothing
  SimulateKey(*Main, VK_HOME);
  SimulateKey(*Main, VK_DELETE);
  SimulateTyping(*Main, "N");
  SimulateKey(*Main, VK_TAB, FSHIFT);
  EXPECT_EQ(Main->FocusedControl(), Field1);
  EXPECT_EQ(Field1->GetText(), "Next");
  EXPECT_EQ(Main->Commands.size(), 3u);
}

TEST_F(AcceleratorTest, AltOBeatsTheButtonMnemonic) {
  Main->SetFocus();
  SimulateKey(*Main, 'O', FALT);
  EXPECT_EQ(Main->Commands, std::vector<uint16_t>{15});
  EXPECT_TRUE(Main->Notifications.empty());
}

// The script runs inside Execute, so its keys arrive while the dialog's loop is open and must
// reach neither window. Clicking control 2, which is IDCANCEL, ends the loop, and F1 works again
// afterwards.
TEST_F(AcceleratorTest, NothingActsWhileAModalLoopIsOpen) {
  static constexpr TControlTemplate controls[] = {{TControlKind::PushButton, 2, "&Abbrechen", 10, 10, 50, 14}};
  static constexpr TDialogTemplate box{"TEST", "Test", 0, 0, 80, 40, DS_SYSMENU, controls};
  User.OnDialog([&](TDialogDriver& d) {
    SimulateKey(*Main, VK_F1);
    SimulateKey(Table, VK_DOWN);
    d.Click(2);
  });
  TDialog dialog(Main, box);
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_TRUE(Main->Commands.empty());
  EXPECT_TRUE(Table.Commands.empty());
  SimulateKey(*Main, VK_F1);
  EXPECT_EQ(Main->Commands, std::vector<uint16_t>{400});
}

// Left and Home have no entry, so they arrive as plain keys and not as commands.
TEST_F(AcceleratorTest, KeysOutsideTheTableReachTheWindowItself) {
  Table.SetFocus();
  SimulateKey(Table, VK_LEFT);
  SimulateKey(Table, VK_HOME);
  EXPECT_EQ(Table.Keys, (std::vector<uint16_t>{VK_LEFT, VK_HOME}));
  EXPECT_TRUE(Table.Commands.empty());
}

TEST_F(AcceleratorTest, DestroyingTheMainWindowEndsTheLoop) {
  Main->Close();
  EXPECT_FALSE(Main->IsCreated());
  EXPECT_EQ(App.Run(), 0);  // the loop ends at once instead of waiting
}

// Derives from the plain test class and not from ScriptedTest, so no scripted user is in place
// unless a test creates one.
class MessageBoxTest : public ::testing::Test {};

// The second box was not announced: it is still answered with OK, but noted as a problem that
// quotes its text. Exactly one problem means that the first box matched its script.
TEST_F(MessageBoxTest, ScriptedBoxesAnswerAndAreRecorded) {
  TScriptedUser user;
  user.Expect(TMessageBoxExpectation{"Zeile 1\rZeile 2", "..Frage..", MB_YESNOCANCEL | MB_ICONQUESTION, IDNO});
  EXPECT_EQ(platform::MessageBox(nullptr, "Zeile 1\rZeile 2", "..Frage..", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(platform::MessageBox(nullptr, "unerwartet", "..x..", MB_OK), IDOK);
  ASSERT_EQ(user.Problems().size(), 1u);
  EXPECT_NE(user.Problems()[0].find("unerwartet"), std::string::npos);
}

struct TUnscriptedCase {
  const char* Name;
  unsigned Style;
  int Answer;
};

void PrintTo(const TUnscriptedCase& c, std::ostream* out) { *out << c.Name; }

class MessageBoxUnscripted : public MessageBoxTest, public ::testing::WithParamInterface<TUnscriptedCase> {};

// The answer is the most cautious button the style offers: Cancel where there is one, No for a
// plain yes/no question, and OK if nothing else exists.
TEST_P(MessageBoxUnscripted, WithoutScriptOrDisplayABoxAnswersAtOnceInsteadOfWaiting) {
  const TUnscriptedCase& c = GetParam();
  EXPECT_EQ(platform::MessageBox(nullptr, "Text", "Titel", c.Style), c.Answer) << c.Style;
}

INSTANTIATE_TEST_SUITE_P(Styles, MessageBoxUnscripted,
                         ::testing::Values(TUnscriptedCase{"Ok", MB_OK, IDOK}, TUnscriptedCase{"OkCancel", MB_OKCANCEL, IDCANCEL},
                                           TUnscriptedCase{"YesNoCancel", MB_YESNOCANCEL, IDCANCEL},
                                           TUnscriptedCase{"YesNo", MB_YESNO | MB_ICONSTOP, IDNO}),
                         TRowName());

}  // namespace
