// Edit fields and the other controls of a window.
#include "platform/Controls.h"

#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "testing/Simulate.h"
#include "support/RowName.h"

namespace {

// The tests share one window with one edit field, id 200, which is limited to 80 characters
// counting the terminating NUL. The field is constructed before the window is created and is never
// deleted here. Because the fixture is built anew for each test, text, undo state and
// notifications do not carry over.
class EditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Edit = new TEdit(&Window, 200, "", 10, 10, 200, 25, 80);
    EXPECT_TRUE(Window.Create());
    platform::ProcessPendingMessages();
    // Simulated keys are sent to the window and not to the field, so the focus decides where they
    // arrive. Without this call the typing in the tests would not reach Edit.
    Edit->SetFocus();
  }
  TTestWindow Window;
  TEdit* Edit = nullptr;
};

TEST_F(EditTest, TextLengthCountsTheNul) {
  // 100 characters are typed against a limit of 80, and 79 stay, since one place belongs to the
  // NUL.
  SimulateTyping(Window, std::string(100, 'x'));
  EXPECT_EQ(Edit->GetText().size(), 79u);
  // The size given to GetText counts the NUL as well: 11 yields 10 characters, and 0 yields an
  // empty string.
  EXPECT_EQ(Edit->GetText(11), std::string(10, 'x'));
  EXPECT_EQ(Edit->GetText(0), "");
  // The text is emptied after the limit drops, so the result does not depend on what happens to
  // the 79 characters already there. Of 50 typed characters 39 fit.
  Edit->SetTextLength(40);
  Edit->SetText("");
  SimulateTyping(Window, std::string(50, 'y'));
  EXPECT_EQ(Edit->GetText().size(), 39u);
}

TEST_F(EditTest, UserTypingSetsTheMarkAndSetTextClearsIt) {
  Edit->SetText("Alt");
  EXPECT_FALSE(Edit->IsModified());
  SimulateKey(Window, VK_END);
  SimulateTyping(Window, "er");
  EXPECT_EQ(Edit->GetText(), "Alter");
  EXPECT_TRUE(Edit->IsModified());
  Edit->SetText("Neu");
  EXPECT_FALSE(Edit->IsModified());
  EXPECT_FALSE(Edit->CanUndo());
  SimulateKey(Window, VK_END);
  // A key that removes text counts as a change by the user just as typing does.
  SimulateKey(Window, VK_BACK);
  EXPECT_TRUE(Edit->IsModified());
  Edit->ClearModify();
  EXPECT_FALSE(Edit->IsModified());
}

TEST_F(EditTest, OneStepUndoRestoresTheTextBeforeTheLastChangeAndRedoes) {
  Edit->SetText("Zeitung");
  SimulateKey(Window, VK_END);
  SimulateTyping(Window, "en");
  // Two calls of SimulateTyping with no caret movement between them form a single change, so one
  // Undo removes "en" and "!" together.
  SimulateTyping(Window, "!");
  ASSERT_TRUE(Edit->CanUndo());
  Edit->Undo();
  EXPECT_EQ(Edit->GetText(), "Zeitung");  // the whole run of typing
  EXPECT_TRUE(Edit->IsModified());
  // Undo swaps the present text with the saved one, so a second call acts as a redo.
  Edit->Undo();
  EXPECT_EQ(Edit->GetText(), "Zeitungen!");

  // Moving the caret ends a change; undo then takes back only the later one.
  Edit->SetText("abc");
  SimulateKey(Window, VK_END);
  SimulateTyping(Window, "d");
  SimulateKey(Window, VK_HOME);
  SimulateTyping(Window, "X");
  Edit->Undo();
  EXPECT_EQ(Edit->GetText(), "abcd");
  // Ctrl+Z in the field is the same undo.
  SimulateKey(Window, 'Z', FCONTROL);
  // The previous Undo already took the "X" back, so this one restores it.
  EXPECT_EQ(Edit->GetText(), "Xabcd");
}

struct TCtrlDeleteCase {
  const char* Name;
  int Start, End;  // the selection; equal for a bare caret
  // The text left after the key. A row that leaves "Zeitung" whole expects no deletion, and the
  // test derives the expected modify mark and undo state from that.
  const char* Left;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in place
// of its raw bytes.
void PrintTo(const TCtrlDeleteCase& c, std::ostream* out) { *out << c.Name; }

class EditCtrlDelete : public EditTest, public ::testing::WithParamInterface<TCtrlDeleteCase> {};

// Ctrl+Delete takes the text from the caret, or from the start of the
// selection, to the end: a change of the user's that one undo takes back.
TEST_P(EditCtrlDelete, DeletesToTheEndOfTheText) {
  const TCtrlDeleteCase& c = GetParam();
  Edit->SetText("Zeitung");
  Edit->SetSelection(c.Start, c.End);
  SimulateKey(Window, VK_DELETE, FCONTROL);
  EXPECT_EQ(Edit->GetText(), c.Left);
  const bool deleted = std::string(c.Left) != "Zeitung";
  EXPECT_EQ(Edit->IsModified(), deleted);
  EXPECT_EQ(Edit->CanUndo(), deleted);
  SimulateKey(Window, 'U', 0);
  EXPECT_EQ(Edit->GetText(), std::string(c.Left) + "u");  // the caret is at the end
}

// The selection 5, 2 runs backwards: deletion starts at the smaller position, 2, and leaves "Ze".
// Position 7 is the length of "Zeitung", so nothing lies behind the caret there.
INSTANTIATE_TEST_SUITE_P(Selections, EditCtrlDelete,
                         ::testing::Values(TCtrlDeleteCase{"CaretInside", 3, 3, "Zei"},
                                           TCtrlDeleteCase{"CaretAtTheStart", 0, 0, ""},
                                           TCtrlDeleteCase{"SelectionBackwards", 5, 2, "Ze"},
                                           TCtrlDeleteCase{"CaretAtTheEnd", 7, 7, "Zeitung"}),
                         TRowName());

TEST_F(EditTest, CtrlDeleteAfterTypingIsUndoneAlone) {
  Edit->SetText("Zeitung");
  Edit->SetSelection(4, 4);
  SimulateTyping(Window, "XY");
  // No caret movement separates the typing from this key, yet it must begin a change of its own.
  // If the two were joined, Undo would go back to "Zeitung" and lose the "XY".
  SimulateKey(Window, VK_DELETE, FCONTROL);
  EXPECT_EQ(Edit->GetText(), "ZeitXY");
  Edit->Undo();
  EXPECT_EQ(Edit->GetText(), "ZeitXYung");
}

TEST_F(EditTest, AltWithACharacterKeyTypesNothing) {
  Edit->SetText("ab");
  SimulateKey(Window, VK_END);
  for (uint16_t vk : {uint16_t('G'), uint16_t('7'), VK_SPACE}) SimulateKey(Window, vk, FALT);
  SimulateKey(Window, 'K', FALT | FSHIFT);
  EXPECT_EQ(Edit->GetText(), "ab");
  EXPECT_FALSE(Edit->IsModified());
  // The same key without Alt does type, which shows that Alt was what held the characters back.
  SimulateKey(Window, 'G');
  SimulateKey(Window, 'G', FSHIFT);
  EXPECT_EQ(Edit->GetText(), "abgG");
}

TEST_F(EditTest, RefusesCharactersOutsideCodePage1252) {
  SimulateTyping(Window, "Größe Ж €");
  // Only the Cyrillic letter is dropped. The blanks on both sides of it stay, hence two in a row.
  // The literal is split after \xDF because the following "e" would otherwise be read as a further
  // hex digit.
  EXPECT_EQ(Edit->GetText(), "Gr\xF6\xDF" "e  \x80");
  Edit->SetText("");
  Edit->TypeText("Ärger Жук");
  EXPECT_EQ(Edit->GetText(), "\xC4rger ");
}

TEST_F(EditTest, NotifiesChangesAndFocusToTheParent) {
  auto* other = new TEdit(&Window, 210, "", 10, 40, 200, 25, 80);
  // Drops what creating and focusing the fields has reported so far, so the checks see only what
  // follows.
  Window.Notifications.clear();
  SimulateTyping(Window, "a");
  other->SetFocus();
  Edit->SetText("b");
  auto has = [&](int id, uint16_t code) {
    return std::find(Window.Notifications.begin(), Window.Notifications.end(), std::make_pair(id, code)) !=
           Window.Notifications.end();
  };
  EXPECT_TRUE(has(200, EN_CHANGE));
  // Whether the window becomes active is up to the window system, so the focus notifications are
  // expected only then. FocusedControl is checked in either case.
  if (Window.IsActive()) {
    EXPECT_TRUE(has(200, EN_KILLFOCUS));
    EXPECT_TRUE(has(210, EN_SETFOCUS));
  }
  EXPECT_EQ(Window.FocusedControl(), other);
  Window.SetFocus();
  EXPECT_EQ(Window.FocusedControl(), nullptr);
  EXPECT_TRUE(Window.HasFocus());
}

TEST(ControlsTest, ButtonsListsAndChecksOnAWindow) {
  TTestWindow window(300, 200);
  auto* button = new TButton(&window, 100, "&Laden", 10, 10, 85, 30);
  auto* list = new TListBox(&window, 102, 10, 50, 120, 100);
  auto* check = new TCheckBox(&window, 300, "&Zustand", 150, 50, 100, 20);
  EXPECT_TRUE(window.Create());
  platform::ProcessPendingMessages();

  SimulateClick(*button);
  button->Enable(false);
  SimulateClick(*button);
  // Two clicks were simulated, but the second met a disabled button, so one notification is
  // expected.
  EXPECT_EQ(std::count(window.Notifications.begin(), window.Notifications.end(), std::make_pair(100, BN_CLICKED)), 1);
  EXPECT_EQ(button->GetText(), "&Laden");

  for (const char* name : {"zeitung.zbz", "Archiv.zbz", "[..]", "beta.zbz", "\xC4rger.zbz"}) list->AddString(name);
  // The list sorts by itself and not by byte value: bytewise "[..]" would follow "Archiv.zbz", and
  // \xC4 would come after "zeitung.zbz".
  EXPECT_EQ(list->Strings(),
            (std::vector<std::string>{"[..]", "Archiv.zbz", "\xC4rger.zbz", "beta.zbz", "zeitung.zbz"}));
  window.Notifications.clear();
  // The search ignores case and matches the beginning of an entry, so "BE" finds "beta.zbz" at
  // index 3.
  EXPECT_EQ(list->SelectString("BE"), 3);
  EXPECT_EQ(list->GetSelString(), "beta.zbz");
  EXPECT_EQ(list->GetSelString(4), "bet");
  EXPECT_EQ(list->SelectString("nothing"), -1);
  // Neither a search without a match nor the refused index below moves the selection.
  EXPECT_EQ(list->GetSelIndex(), 3);
  EXPECT_FALSE(list->SetSelIndex(7));
  EXPECT_EQ(list->GetString(9), "");
  EXPECT_TRUE(window.Notifications.empty());  // the program's selections are silent
  list->UserDoubleClick(4);
  // The double click lands on entry 4 while 3 is selected, so the change of selection is reported
  // first. Comparing whole vectors checks the order and rules out extra notifications.
  const std::vector<std::pair<int, uint16_t>> expected = {{102, LBN_SELCHANGE}, {102, LBN_DBLCLK}};
  EXPECT_EQ(window.Notifications, expected);

  check->Click();
  EXPECT_TRUE(check->GetCheck());
  check->SetCheck(false);
  EXPECT_FALSE(check->GetCheck());
}

}  // namespace
