// Dialogs from templates: transfer buffers, radio groups, scripted drivers.
#include "platform/Dialog.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/MessageBox.h"
#include "support/RowName.h"
#include "support/ScriptedTest.h"

namespace {

// A control with CS_GROUP begins a group that lasts until the next one with that style: 300 and
// 310 belong together, as do 320 and 330. The order of the rows is also the order in which Tab
// visits the controls. Controls that no test addresses have the id -1.
constexpr TControlTemplate kControls[] = {
    {TControlKind::DefPushButton, 1, "&OK", 100, 6, 50, 14},
    {TControlKind::PushButton, 2, "&Abbrechen", 100, 24, 50, 14},
    {TControlKind::Static, -1, "&Name:", 7, 9, 30, 10},
    {TControlKind::Edit, 100, "", 40, 7, 50, 12, ES_AUTOHSCROLL | ES_BORDER},
    {TControlKind::CenteredStatic, 101, "", 7, 22, 80, 10},
    {TControlKind::CheckBox, 200, "&Zustand", 7, 35, 60, 12},
    {TControlKind::RadioButton, 300, "&Quicksort", 7, 50, 60, 10, CS_GROUP},
    {TControlKind::RadioButton, 310, "&Heapsort", 7, 60, 60, 10},
    {TControlKind::GroupBox, -1, "Richtung", 70, 45, 70, 40, CS_GROUP},
    {TControlKind::RadioButton, 320, "au&fsteigend", 75, 55, 60, 10, CS_GROUP},
    {TControlKind::RadioButton, 330, "a&bsteigend", 75, 65, 60, 10},
};
constexpr TDialogTemplate kTemplate{"TEST_BOX", "Datensätze testen", 10, 10, 160, 100, DS_SYSMENU, kControls};

// Edit 100 (text length 10), static 101 (12), check 200, radios 300..330.
constexpr size_t kBufferSize = 10 + 12 + 2 * 5;
using TBuffer = std::array<uint8_t, kBufferSize>;

// Builds the buffer the bound controls exchange: the edit text from byte 0, the label from byte
// 10, then two-byte values from byte 22 with their high bytes left at 0. The rest stays zero and
// ends the texts, so edit may have at most 9 characters and label at most 11.
TBuffer MakeBuffer(const char* edit, const char* label, std::array<uint8_t, 5> words) {
  TBuffer buffer{};
  std::copy(edit, edit + std::strlen(edit), buffer.begin());
  std::copy(label, label + std::strlen(label), buffer.begin() + 10);
  for (size_t k = 0; k < words.size(); ++k) buffer[22 + 2 * k] = words[k];
  return buffer;
}

// Runs the template's dialog against scripted user input. A test registers its script with
// User.OnDialog first and then calls Run, because Execute returns only once the dialog has ended.
class DialogTest : public ScriptedTest {
 protected:
  void TearDown() override {
    // Mistakes noted while a script ran become failures here; without this a driver call that went
    // wrong could pass unnoticed.
    for (const std::string& problem : TakeScriptProblems()) ADD_FAILURE() << problem;
    ScriptedTest::TearDown();
  }
  int Run(TBuffer& buffer) {
    TDialog dialog(&Owner, kTemplate);
    Bind(dialog);
    dialog.SetTransfer(buffer.data(), buffer.size());
    return dialog.Execute();
  }
  // The order of binding is the layout of the buffer: edit at 0, label at 10, check box at 22,
  // radio buttons at 24, 26, 28 and 30. It has to agree with MakeBuffer.
  static void Bind(TDialog& dialog) {
    dialog.BindEdit(100, 10);
    dialog.BindStatic(101, 12);
    dialog.BindCheck(200);
    for (int id : {300, 310, 320, 330}) dialog.BindRadio(id);
  }
  TTestWindow Owner;
};

TEST_F(DialogTest, OpeningFillsTheControlsAndOkCopiesThemBack) {
  TBuffer buffer = MakeBuffer("Zeitung", "Verzeichnis", {0, 1, 0, 1, 0});
  User.OnDialog([](TDialogDriver& d) {
    EXPECT_EQ(d.Caption(), "Datensätze testen");
    EXPECT_EQ(d.Text(100), "Zeitung");
    EXPECT_EQ(d.Text(101), "Verzeichnis");
    EXPECT_FALSE(d.IsChecked(200));
    EXPECT_TRUE(d.IsChecked(300));
    EXPECT_TRUE(d.IsChecked(320));
    // The bound length of 10 includes the terminating zero, so "Illustrie" is what remains.
    d.Type(100, "Illustrierte");  // 12 characters; the field takes 9
    d.SetCheck(200, true);
    // Checking 310 also clears 300 in the same group, which is why both values change in the
    // expected buffer.
    d.SetCheck(310, true);
    d.Click(1);
    EXPECT_FALSE(d.IsOpen());
  });
  EXPECT_EQ(Run(buffer), IDOK);
  const TBuffer expected = MakeBuffer("Illustrie", "Verzeichnis", {1, 0, 1, 1, 0});
  EXPECT_EQ(buffer, expected);
}

TEST_F(DialogTest, CancelEscapeAndAnUnfinishedDriverLeaveTheBufferUntouched) {
  const TBuffer original = MakeBuffer("alt", "x", {1, 1, 0, 0, 1});
  const std::vector<std::function<void(TDialogDriver&)>> endings = {
      [](TDialogDriver& d) { d.Click(2); },
      [](TDialogDriver& d) { d.PressEscape(); },
      [](TDialogDriver&) {},  // the driver returns with the dialog open
  };
  for (size_t k = 0; k < endings.size(); ++k) {
    TBuffer buffer = original;
    User.OnDialog([&, k](TDialogDriver& d) {
      // Changes the controls before each ending, so that any copying back would show in the
      // buffer.
      d.Type(100, "neu");
      d.SetCheck(200, false);
      endings[k](d);
    });
    EXPECT_EQ(Run(buffer), IDCANCEL) << k;
    EXPECT_EQ(buffer, original) << k;
  }
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonOrTheFocusedOne) {
  TBuffer buffer = MakeBuffer("", "", {0, 1, 0, 1, 0});
  User.OnDialog([](TDialogDriver& d) {
    d.Type(100, "abc");
    d.PressEnter();
  });
  EXPECT_EQ(Run(buffer), IDOK);
  // Readable as a C string because the field's unused bytes are zero.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.data())), "abc");

  User.OnDialog([](TDialogDriver& d) {
    // With the focus on Cancel, Enter presses that button and not the default one.
    d.Focus(2);
    d.PressEnter();
  });
  EXPECT_EQ(Run(buffer), IDCANCEL);
}

TEST_F(DialogTest, RadioClicksClearOnlyTheirOwnGroup) {
  // Starts with 300 and 330 checked, one in each group, so that a click clearing too much would be
  // seen in the other group.
  TBuffer buffer = MakeBuffer("", "", {0, 1, 0, 0, 1});
  User.OnDialog([](TDialogDriver& d) {
    d.Click(310);
    EXPECT_FALSE(d.IsChecked(300));
    EXPECT_TRUE(d.IsChecked(310));
    EXPECT_TRUE(d.IsChecked(330));
    d.Click(320);
    EXPECT_TRUE(d.IsChecked(320));
    EXPECT_FALSE(d.IsChecked(330));
    EXPECT_TRUE(d.IsChecked(310));
    d.Click(320);  // a checked radio button stays checked
    EXPECT_TRUE(d.IsChecked(320));
    d.Click(1);
  });
  EXPECT_EQ(Run(buffer), IDOK);
  EXPECT_EQ(buffer, MakeBuffer("", "", {0, 0, 1, 1, 0}));
}

// The arrow keys move the check with the focus, within the group and round
// from its end; the other group keeps its check.
TEST_F(DialogTest, ArrowKeysMoveTheCheckThroughTheGroup) {
  struct TStep {
    uint16_t Vk;
    int Checked;  // and focused
  };
  // Two buttons make every step a change: Down goes from 300 to 310 and then round to 300, Up goes
  // round to 310. Right acts as Down and Left as Up.
  const TStep steps[] = {{VK_DOWN, 310}, {VK_DOWN, 300}, {VK_UP, 310}, {VK_RIGHT, 300}, {VK_LEFT, 310}};
  TBuffer buffer = MakeBuffer("", "", {0, 1, 0, 0, 1});
  User.OnDialog([&](TDialogDriver& d) {
    d.Focus(300);
    for (const TStep& step : steps) {
      d.PressKey(step.Vk);
      EXPECT_EQ(d.FocusedId(), step.Checked) << step.Vk;
      EXPECT_TRUE(d.IsChecked(step.Checked)) << step.Vk;
      EXPECT_FALSE(d.IsChecked(step.Checked == 300 ? 310 : 300)) << step.Vk;
      EXPECT_TRUE(d.IsChecked(330)) << step.Vk;
    }
    d.Focus(330);
    // 330 is the last of its group, so Down leads round to 320 and not out of the group.
    d.PressKey(VK_DOWN);
    EXPECT_EQ(d.FocusedId(), 320);
    // The focus is on a radio button, so Enter goes to the default button and the buffer is copied
    // back.
    d.PressEnter();
  });
  EXPECT_EQ(Run(buffer), IDOK);
  EXPECT_EQ(buffer, MakeBuffer("", "", {0, 0, 1, 1, 0}));
}

struct TTabCase {
  const char* Name;
  std::array<uint8_t, 5> Words;  // 200, 300, 310, 320, 330
  std::vector<int> Forward;      // from 200
};

void PrintTo(const TTabCase& c, std::ostream* out) { *out << c.Name; }

// Joins the dialog fixture with a table of starting checks and the tab order each should give.
class DialogTabStops : public DialogTest, public ::testing::WithParamInterface<TTabCase> {};

// Tab stops once in each radio group, at its checked button (at its first
// when none is checked), both ways.
TEST_P(DialogTabStops, AtTheCheckedButtonOfEachGroup) {
  const TTabCase& c = GetParam();
  TBuffer buffer = MakeBuffer("", "", c.Words);
  User.OnDialog([&](TDialogDriver& d) {
    d.Focus(200);
    std::vector<int> forward, back;
    for (size_t k = 0; k < c.Forward.size(); ++k) {
      d.PressKey(VK_TAB);
      forward.push_back(d.FocusedId());
    }
    for (size_t k = 0; k < c.Forward.size(); ++k) {
      d.PressKey(VK_TAB, FSHIFT);
      back.push_back(d.FocusedId());
    }
    EXPECT_EQ(forward, c.Forward);
    // The way back starts from the last stop, so that one is left out and 200 is added at the end:
    // 310, 330, 1, 2 forward becomes 1, 330, 310, 200.
    std::vector<int> expectedBack(c.Forward.rbegin() + 1, c.Forward.rend());
    expectedBack.push_back(200);
    EXPECT_EQ(back, expectedBack);
    d.PressEscape();
  });
  Run(buffer);
}

INSTANTIATE_TEST_SUITE_P(Groups, DialogTabStops,
                         ::testing::Values(TTabCase{"CheckedOnes", {0, 0, 1, 0, 1}, {310, 330, 1, 2}},
                                           TTabCase{"NoneCheckedInTheFirstGroup", {0, 0, 0, 1, 0}, {300, 320, 1, 2}}),
                         TRowName());

// An underlined letter acts at once, before the key typed behind it: Alt+Z
// and Enter give the tick, Alt+F and Alt+H check their radio buttons, Alt+N
// of the text "&Name:" leads into its field, Alt+O presses OK.
TEST_F(DialogTest, UnderlinedLettersActBeforeTheNextKey) {
  TBuffer buffer = MakeBuffer("alt", "", {0, 1, 0, 0, 1});
  User.OnDialog([](TDialogDriver& d) {
    d.PressKey('Z', FALT);
    d.PressKey('F', FALT);
    d.PressKey('H', FALT);
    EXPECT_EQ(d.FocusedId(), 310);
    d.PressKey('N', FALT);
    EXPECT_EQ(d.FocusedId(), 100);
    // Replaces "alt" altogether, so the field's text has to be selected when Alt+N leads into it.
    d.PressKey('X');
    d.PressKey('O', FALT);
    EXPECT_FALSE(d.IsOpen());
  });
  EXPECT_EQ(Run(buffer), IDOK);
  EXPECT_EQ(buffer, MakeBuffer("x", "", {1, 0, 1, 1, 0}));

  User.OnDialog([](TDialogDriver& d) {
    d.PressKey('Z', FALT);
    d.PressEnter();
  });
  // The first run left its results in the buffer, so it is filled again before the second.
  buffer = MakeBuffer("", "", {0, 1, 0, 0, 1});
  EXPECT_EQ(Run(buffer), IDOK);
  EXPECT_EQ(buffer, MakeBuffer("", "", {1, 1, 0, 0, 1}));
}

// Three mistakes that Execute must refuse with IDCANCEL. No script is registered, so a dialog that
// opened after all would be noted as unexpected and fail the test in TearDown.
TEST_F(DialogTest, ADialogThatCannotBeMadeGivesCancelAndNeverOpens) {
  TBuffer buffer{};
  TDialog missing(&Owner, kTemplate);
  // The template has no control 999.
  missing.BindEdit(999, 10);
  missing.SetTransfer(buffer.data(), buffer.size());
  EXPECT_EQ(missing.Execute(), IDCANCEL);

  TDialog wrongKind(&Owner, kTemplate);
  // Control 100 is an edit field and cannot be bound as a check box.
  wrongKind.BindCheck(100);
  wrongKind.SetTransfer(buffer.data(), buffer.size());
  EXPECT_EQ(wrongKind.Execute(), IDCANCEL);

  TDialog tooSmall(&Owner, kTemplate);
  Bind(tooSmall);
  // One byte short of the 32 that the bindings need.
  tooSmall.SetTransfer(buffer.data(), buffer.size() - 1);
  EXPECT_EQ(tooSmall.Execute(), IDCANCEL);
}

// Uses a scripted user of its own instead of the fixture, whose TearDown would turn the expected
// problem into a failure.
TEST(DialogScriptTest, AnUnexpectedDialogIsReportedAndCancelled) {
  TTestWindow owner;
  TBuffer buffer = MakeBuffer("x", "", {});
  const TBuffer original = buffer;
  TScriptedUser user;
  TDialog dialog(&owner, kTemplate);
  dialog.BindEdit(100, 10);
  dialog.SetTransfer(buffer.data(), buffer.size());
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_EQ(buffer, original);
  ASSERT_EQ(user.Problems().size(), 1u);
  EXPECT_NE(user.Problems()[0].find("unexpected dialog"), std::string::npos);
}

TEST(DialogScriptTest, DriverMistakesAreRecorded) {
  TTestWindow owner;
  TScriptedUser user;
  user.OnDialog([](TDialogDriver& d) {
    d.Type(555, "x");
    d.SelectListItem(100, "nichts");
    d.Click(2);
    d.Click(1);  // already closed
  });
  TDialog dialog(&owner, kTemplate);
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  // One problem each for the unknown control 555, the list selection in an edit field and the
  // click after closing; Click(2) is valid. Taking the problems also empties the user's list, as
  // the next line checks.
  EXPECT_EQ(TakeScriptProblems().size(), 3u);
  EXPECT_TRUE(user.Problems().empty());
}

// A dialog whose OK keeps it open until the name is acceptable, as the file
// dialogs do; a list double-click acts as OK.
class TNameDialog : public TDialog {
 public:
  using TDialog::TDialog;
  static constexpr TControlTemplate Controls[] = {
      {TControlKind::DefPushButton, 1, "&Laden", 100, 6, 50, 14},
      {TControlKind::PushButton, 2, "&Abbrechen", 100, 24, 50, 14},
      {TControlKind::Edit, 100, "", 7, 7, 80, 12, ES_AUTOHSCROLL | ES_BORDER},
      {TControlKind::ListBox, 102, "", 7, 25, 80, 60, LBS_STANDARD},
  };
  static constexpr TDialogTemplate Template{"FileOpen", "Datei laden", 54, 42, 160, 100, DS_SYSMENU, Controls};
  int OkPresses = 0;
  std::string Chosen;

  void SetupDialog() override {
    // Added in reverse, so that the order a, b read by the test shows the list box sorting them.
    ListBox(102)->AddString("b.zbz");
    ListBox(102)->AddString("a.zbz");
  }
  void Notify(int id, uint16_t code) override {
    // OK can be pressed only while the field holds text.
    if (id == 100 && code == EN_CHANGE) Button(1)->Enable(!Edit(100)->GetText().empty());
    if (id == 102 && code == LBN_SELCHANGE) Edit(100)->SetText(ListBox(102)->GetSelString());
    // Ok reads the name from the edit field, so it relies on the selection change having copied
    // the clicked item there first.
    if (id == 102 && code == LBN_DBLCLK) Ok();
  }
  void Ok() override {
    // Counted before the pattern check, so that refused attempts are included.
    ++OkPresses;
    const std::string name = Edit(100)->GetText();
    if (name.find('*') != std::string::npos) return;  // a pattern: stay open
    Chosen = name;
    EndDialog(1);
  }
};

TEST_F(DialogTest, OwnOkLogicAndListNotificationsRunThroughTheRealControls) {
  TNameDialog dialog(&Owner, TNameDialog::Template);
  User.OnDialog([](TDialogDriver& d) {
    EXPECT_EQ(d.ListItems(102), (std::vector<std::string>{"a.zbz", "b.zbz"}));
    d.Type(100, "");
    EXPECT_FALSE(d.IsEnabled(1));
    d.PressEnter();  // the disabled default button does nothing
    EXPECT_TRUE(d.IsOpen());
    d.Type(100, "*.txt");
    d.Click(1);
    EXPECT_TRUE(d.IsOpen());
    d.SelectListItem(102, "b.zbz");
    EXPECT_EQ(d.Text(100), "b.zbz");
    // Filling the edit field from the list must not take the focus away from the list.
    EXPECT_EQ(d.FocusedId(), 102);
    d.DoubleClickListItem(102, "a.zbz");
  });
  EXPECT_EQ(dialog.Execute(), 1);
  EXPECT_EQ(dialog.Chosen, "a.zbz");
  // The refused "*.txt" and the double-click; Enter on the disabled button never reached Ok.
  EXPECT_EQ(dialog.OkPresses, 2);
}

TEST_F(DialogTest, TheOwnerIsActivatedAgainAfterEveryModalBoxOrDialog) {
  EXPECT_TRUE(Owner.Create());
  platform::ProcessPendingMessages();
  // Drops what creating the window recorded, so that only activations after a box or dialog are
  // counted.
  Owner.Activations.clear();
  // The answer has to be waiting before MessageBox is called, since that call returns only when
  // the box is closed.
  User.Answer(IDOK);
  platform::MessageBox(&Owner, "Hinweis", "..Test..", MB_OK);
  EXPECT_EQ(Owner.Activations, std::vector<bool>{true});
  TBuffer buffer{};
  User.OnDialog([](TDialogDriver& d) { d.Click(2); });
  Run(buffer);
  EXPECT_EQ(Owner.Activations, (std::vector<bool>{true, true}));
}

}  // namespace
