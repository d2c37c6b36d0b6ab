#include <QClipboard>
#include <QGuiApplication>

#include <functional>

#include "base/Charset.h"
#include "shell/MainLayout.h"
#include "shell/MainWindowFixture.h"

namespace {

class RecordEditingTest : public MainWindowTest {
 protected:
  void SetUp() override { Start(); }
  int Focus() { return Window->FocusedField(); }
  const TArticle& Record(int i) { return *Store().RecordAt(FullSet, static_cast<uint16_t>(i)); }
  std::string Stored(int i, int k) { return std::string(Record(i).Field(k)); }
};

struct TMoveCase {
  uint16_t Vk;
  uint8_t Modifiers;
  int Button;
  int Count, From, To;
};

// Each move by its key and by its button; a move that changes nothing shows nothing.
TEST_F(RecordEditingTest, MovesThroughTheCurrentSet) {
  const TMoveCase cases[] = {
      {VK_NEXT, 0, CmdTenRecordsForward, 12, 5, 12}, {VK_NEXT, 0, CmdTenRecordsForward, 30, 1, 11},
      {VK_NEXT, 0, CmdTenRecordsForward, 30, 20, 30}, {VK_NEXT, 0, CmdTenRecordsForward, 12, 12, 12},
      {VK_PRIOR, 0, CmdTenRecordsBack, 30, 15, 5}, {VK_PRIOR, 0, CmdTenRecordsBack, 30, 7, 1},
      {VK_PRIOR, 0, CmdTenRecordsBack, 30, 1, 1}, {VK_UP, 0, CmdPreviousRecord, 5, 3, 2},
      {VK_UP, 0, CmdPreviousRecord, 5, 1, 1}, {VK_UP, 0, CmdPreviousRecord, 1, 1, 1},
      {VK_DOWN, 0, CmdNextRecord, 5, 2, 3}, {VK_DOWN, 0, CmdNextRecord, 5, 5, 5},
      {VK_HOME, FALT, CmdFirstRecord, 9, 4, 1}, {VK_END, FALT, CmdLastRecord, 9, 4, 9},
      {VK_END, FALT, CmdLastRecord, 9, 9, 9}, {VK_UP, FSHIFT, CmdPreviousRecord, 5, 4, 3},
      {VK_DOWN, FSHIFT, CmdNextRecord, 5, 4, 5},
  };
  for (const TMoveCase& c : cases) {
    for (bool byButton : {false, true}) {
      SCOPED_TRACE("button " + std::to_string(c.Button) + " on " + std::to_string(c.From) + " of " +
                   std::to_string(c.Count) + (byButton ? " by button" : " by key"));
      Store().DiscardAll();
      Fill(c.Count, c.From);
      Window->Edit(2).SetText("unconfirmed");
      if (byButton) ClickButton(c.Button);
      else Key(c.Vk, c.Modifiers);
      EXPECT_EQ(Current(), c.To);
      EXPECT_EQ(EditText(2), c.To == c.From ? "unconfirmed" : Text(c.To, 2));
      EXPECT_EQ(Window->PositionDisplay().GetText(),
                std::to_string(c.To == c.From ? c.From : c.To) + "/" + std::to_string(c.Count) + " (0)");
    }
  }
}

TEST_F(RecordEditingTest, UpAndDownMoveBetweenFieldsAndPastTheEnds) {
  Fill(8, 5);
  Window->Edit(3).SetFocus();
  Key(VK_UP);
  EXPECT_EQ(Focus(), 2);
  EXPECT_EQ(Current(), 5);
  Key(VK_UP);
  Key(VK_UP);  // in field 1: the previous record, focus stays
  EXPECT_EQ(Focus(), 1);
  EXPECT_EQ(Current(), 4);
  Window->Edit(6).SetFocus();
  Key(VK_DOWN);
  EXPECT_EQ(Current(), 5);
  EXPECT_EQ(Focus(), 6);
  Window->Edit(3).SetFocus();
  Key(VK_NEXT);  // PageDown keeps the field
  EXPECT_EQ(Current(), 8);
  EXPECT_EQ(Focus(), 3);
  Key(VK_UP, FSHIFT);  // Shift+Up moves the record even inside a field
  EXPECT_EQ(Current(), 7);
  EXPECT_EQ(Focus(), 3);
}

TEST_F(RecordEditingTest, UnconfirmedTextIsLostWhenMovingOn) {
  Fill(8, 5);
  Window->Edit(2).SetFocus();
  Type("neu");
  for (int n = 0; n < 4; ++n) Key(VK_DOWN);
  EXPECT_EQ(Focus(), 6);
  Key(VK_DOWN);
  EXPECT_EQ(Current(), 6);
  EXPECT_EQ(Stored(5, 2), Text(5, 2));
  EXPECT_EQ(EditText(2), Text(6, 2));
  EXPECT_FALSE(Store().Modified());
}

TEST_F(RecordEditingTest, EnterConfirmsTheFieldAndMarksOnlyRealChanges) {
  Fill(3, 2);
  Window->Edit(4).SetFocus();
  Key(VK_RETURN);  // unchanged: written back, not marked
  EXPECT_EQ(Focus(), 5);
  EXPECT_FALSE(Store().Modified());
  Window->Edit(2).SetFocus();
  Key(VK_END);  // the caret of a shown text is at its start
  Type(" und mehr");
  Key(VK_RETURN);
  EXPECT_EQ(Stored(2, 2), Text(2, 2) + " und mehr");
  EXPECT_EQ(Focus(), 3);
  EXPECT_TRUE(Store().Modified());
  Window->Edit(6).SetFocus();
  Key(VK_RETURN);  // the last field leaves the fields
  EXPECT_EQ(Focus(), 7);
  Key(VK_RETURN);  // and the next Enter starts a new record
  EXPECT_EQ(Store().Count(FullSet), 4);
  EXPECT_EQ(Current(), 4);
  EXPECT_EQ(Focus(), 1);
  EXPECT_EQ(EditText(1), "");
}

TEST_F(RecordEditingTest, TypingARecordIntoAnEmptyCollection) {
  Key(VK_RETURN);
  ASSERT_EQ(Store().Count(FullSet), 1);
  EXPECT_EQ(Focus(), 1);
  EXPECT_TRUE(Store().Modified());
  Type("Ärger über Öl");
  Key(VK_RETURN);
  Type("Straße");
  Key(VK_RETURN);
  EXPECT_EQ(Stored(1, 1), Ansi("Ärger über Öl"));
  EXPECT_EQ(Stored(1, 2), Ansi("Straße"));
  EXPECT_EQ(Window->PositionDisplay().GetText(), "1/1 (0)");
}

TEST_F(RecordEditingTest, StoredUmlautsAreShownAsTheirCharacters) {
  Fill(1);
  Store().RecordAt(FullSet, 1)->SetField(4, Ansi("Süddeutsche Zeitung"));
  Window->ShowRecord();
  EXPECT_EQ(EditText(4), Ansi("Süddeutsche Zeitung"));
  EXPECT_EQ(AnsiToUtf8(EditText(4)), "Süddeutsche Zeitung");
}

TEST_F(RecordEditingTest, EditFieldsTakeOneCharacterLessThanTheField) {
  Fill(1);
  const size_t limits[] = {79, 79, 39, 59, 59, 59};
  for (int k = 1; k <= 6; ++k) {
    Window->Edit(k).SetFocus();
    Window->Edit(k).SelectAll();
    Type(std::string(85, 'x'));
    EXPECT_EQ(EditText(k).size(), limits[k - 1]) << "field " << k;
    Key(VK_RETURN);
    EXPECT_EQ(Stored(1, k), std::string(limits[k - 1], 'x')) << "field " << k;
  }
}

TEST_F(RecordEditingTest, EnterInTheSelectionSetRefusesTheNewRecordAndEntersFieldOne) {
  Fill(3, 1);
  Key(VK_INSERT, FALT);
  Key(VK_TAB);
  ASSERT_EQ(Store().CurrentSet(), SelectionSet);
  Window->SetFocus();
  User.Expect("In die Selektionsmenge kann kein\rneuer Datensatz aufgenommen werden!");
  Key(VK_RETURN);
  EXPECT_EQ(Store().Count(FullSet), 3);
  EXPECT_EQ(Focus(), 1);
}

TEST_F(RecordEditingTest, ShiftEnterGoesBackWithoutConfirming) {
  Fill(2, 1);
  Window->Edit(1).SetFocus();
  Key(VK_RETURN, FSHIFT);
  EXPECT_EQ(Focus(), 1);
  Window->Edit(4).SetFocus();
  Key(VK_END);
  Type("!");
  Key(VK_RETURN, FSHIFT);
  EXPECT_EQ(Focus(), 3);
  EXPECT_EQ(Stored(1, 4), Text(1, 4));
  EXPECT_EQ(EditText(4), Text(1, 4) + "!");
  Window->SetFocus();
  Key(VK_RETURN, FSHIFT);
  EXPECT_EQ(Focus(), 1);
}

// Ctrl+Enter, Alt+O and Alt+0 all confirm the focused field and start a new record.
TEST_F(RecordEditingTest, ConfirmAndStartANewRecord) {
  const std::pair<uint16_t, uint8_t> keys[] = {{VK_RETURN, FCONTROL}, {'O', FALT}, {'0', FALT}};
  for (auto [vk, modifiers] : keys) {
    SCOPED_TRACE(vk);
    Store().DiscardAll();
    Fill(2, 1);
    Window->Edit(3).SetFocus();
    Key(VK_END);
    Type("+");
    Window->Edit(5).SetText("dropped");
    Window->Edit(3).SetFocus();
    Key(vk, modifiers);
    EXPECT_EQ(Stored(1, 3), Text(1, 3) + "+");
    EXPECT_EQ(Stored(1, 5), Text(1, 5));
    EXPECT_EQ(Store().Count(FullSet), 3);
    EXPECT_EQ(Current(), 3);
    EXPECT_EQ(Focus(), 1);
  }
}

TEST_F(RecordEditingTest, EscapeThrowsAwayEveryUnconfirmedChange) {
  Fill(3, 2);
  Window->Edit(1).SetFocus();
  Type("x");
  Window->Edit(2).SetFocus();
  Type("y");
  Key(VK_ESCAPE);
  EXPECT_EQ(EditText(1), Text(2, 1));
  EXPECT_EQ(EditText(2), Text(2, 2));
  EXPECT_EQ(Focus(), 7);
  EXPECT_FALSE(Store().Modified());
}

TEST_F(RecordEditingTest, FetchKeysWalkThroughNeighboursWithoutMarkingChanges) {
  Fill(9, 7);
  Window->Edit(4).SetFocus();
  Key(VK_UP, FCONTROL);
  EXPECT_EQ(EditText(4), Text(6, 4));
  Key(VK_UP, FCONTROL);
  EXPECT_EQ(EditText(4), Text(5, 4));
  Window->Edit(2).SetFocus();  // another field continues from the record last read
  Key(VK_DOWN, FCONTROL);
  EXPECT_EQ(EditText(2), Text(6, 2));
  Key(VK_RETURN);  // confirming the fetched text leaves the mark alone
  EXPECT_EQ(Stored(7, 2), Text(6, 2));
  EXPECT_FALSE(Store().Modified());
  EXPECT_EQ(Current(), 7);

  Key(VK_HOME, FALT);
  Window->Edit(1).SetFocus();
  Key(VK_UP, FCONTROL);  // nothing before the first record
  EXPECT_EQ(EditText(1), Text(1, 1));
  Key(VK_END, FALT);
  Key(VK_DOWN, FCONTROL);  // nothing after the last
  EXPECT_EQ(EditText(1), Text(9, 1));
}

TEST_F(RecordEditingTest, UndoRestoresTheTextBeforeTyping) {
  Fill(1);
  Window->Edit(3).SetFocus();
  Key('U', FCONTROL);  // nothing to undo yet
  EXPECT_EQ(EditText(3), Text(1, 3));
  Type("abc");
  Key('U', FCONTROL);
  EXPECT_EQ(EditText(3), Text(1, 3));
}

// The manual's key for cutting a field's text from the cursor on: the user's
// change, undone by Ctrl+U, marking the collection once confirmed.
TEST_F(RecordEditingTest, CtrlDeleteCutsTheFieldFromTheCaret) {
  Fill(2, 1);
  Window->Edit(2).SetFocus();
  Window->Edit(2).SetSelection(2, 2);
  Key(VK_DELETE, FCONTROL);
  EXPECT_EQ(EditText(2), "r1");
  Key('U', FCONTROL);
  EXPECT_EQ(EditText(2), Text(1, 2));
  Key('U', FCONTROL);
  EXPECT_EQ(EditText(2), "r1");
  Key(VK_RETURN);
  EXPECT_EQ(Stored(1, 2), "r1");
  EXPECT_TRUE(Store().Modified());
  EXPECT_EQ(Focus(), 3);
}

TEST_F(RecordEditingTest, EmptySetKeepsTheFocusOffTheFields) {
  Key('3', FALT);
  EXPECT_EQ(Focus(), 7);
  Click(300, 145 + 36 * 2 + 10);
  EXPECT_EQ(Focus(), 7);
  Fill(2);
  Key('3', FALT);
  EXPECT_EQ(Focus(), 3);
  EXPECT_EQ(Current(), 1);
}

TEST_F(RecordEditingTest, ComingBackFromAnotherWindowShowsTheStoredRecordAgain) {
  Fill(2, 2);
  Window->Edit(3).SetFocus();
  Key(VK_END);
  Type("unconfirmed");
  TWindow other(nullptr, "Anleitung");
  EXPECT_TRUE(other.Create());
  other.BringToFront();
  ProcessPendingMessages();
  EXPECT_EQ(EditText(3), Text(2, 3) + "unconfirmed");  // leaving keeps it
  Window->BringToFront();
  ProcessPendingMessages();
  ASSERT_TRUE(Window->IsActive());
  EXPECT_EQ(EditText(3), Text(2, 3));
  EXPECT_EQ(Focus(), 3);
}

// A dialog or a message box of the main window, once closed, leaves the
// stored record on show.
TEST_F(RecordEditingTest, ClosingADialogOrAMessageBoxShowsTheStoredRecordAgain) {
  struct TModalCase {
    const char* Name;
    std::function<void()> OpenAndClose;
  };
  const TModalCase cases[] = {
      {"the field-name dialog of field 2, cancelled",
       [this] {
         User.OnDialog([](TDialogDriver& dialog) { dialog.Click(2); });
         DoubleClick(60, 145 + 36 + 5);
       }},
      {"the delete question, answered No",
       [this] {
         User.Expect("Wollen Sie den aktuellen Datensatz\rin der Gesamtmenge wirklich löschen?", IDNO);
         Key('X', FALT);
       }},
  };
  for (const TModalCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Store().DiscardAll();
    Fill(2, 2);
    Window->Edit(1).SetFocus();
    Type("unconfirmed");
    c.OpenAndClose();
    EXPECT_EQ(EditText(1), Text(2, 1));
  }
}

// Keys pressed in another window of the program that come to the main window
// find no field there: the focus belongs to the window that is active.
TEST_F(RecordEditingTest, KeysFromAnotherWindowFindNoFocusedField) {
  Fill(3, 2);
  Window->Edit(2).SetFocus();
  Key(VK_END);
  Type("unconfirmed");
  TWindow other(nullptr, "Tabelle");
  EXPECT_TRUE(other.Create());
  other.BringToFront();
  ProcessPendingMessages();
  ASSERT_TRUE(other.IsActive());
  SimulateKey(other, VK_UP, FCONTROL);
  EXPECT_EQ(EditText(2), Text(2, 2) + "unconfirmed");
  SimulateKey(other, VK_RETURN, FCONTROL);
  ProcessPendingMessages();
  EXPECT_EQ(Stored(2, 2), Text(2, 2));
  EXPECT_EQ(Store().Count(FullSet), 4);
  EXPECT_EQ(Focus(), 1);
}

TEST_F(RecordEditingTest, DeleteAndSelectKeys) {
  Fill(4, 2);
  for (uint16_t vk : {uint16_t('X'), VK_DELETE}) {
    User.Expect("Wollen Sie den aktuellen Datensatz\rin der Gesamtmenge wirklich löschen?", IDNO);
    Key(vk, FALT);
    EXPECT_EQ(Store().Count(FullSet), 4);
  }
  User.Expect("Wollen Sie den aktuellen Datensatz\rin der Gesamtmenge wirklich löschen?", IDYES);
  Key(VK_DELETE, FALT);
  EXPECT_EQ(Store().Count(FullSet), 3);
  EXPECT_EQ(EditText(1), Text(3, 1));
  Key(VK_INSERT, FALT);
  EXPECT_EQ(Store().Count(SelectionSet), 1);
  EXPECT_EQ(Window->PositionDisplay().GetText(), "3/3 (1)");
}

// Whether the left part of edit field k shows on screen what it shows with
// only the beginning of its text in it: a text shown from its first
// character. The caret's columns at the very left are left out.
bool ShowsItsBeginning(TClippingWindow& window, int k, size_t characters) {
  const TBox box = EditBox(k);
  const TBitmap shown = window.CaptureClient();
  TEdit& edit = window.Edit(k);
  const std::string text = edit.GetText();
  // The shortened text is compared in the look of the shown one, tint or not.
  const bool tinted = edit.IsTinted();
  edit.SetText(text.substr(0, characters));
  edit.SetTinted(tinted);
  const TBitmap beginning = window.CaptureClient();
  edit.SetText(text);
  edit.SetTinted(tinted);
  int differing = 0;
  for (int y = box.Y + 3; y < box.Y + box.H - 3; ++y)
    for (int x = box.X + 8; x < box.X + box.W / 3; ++x) differing += shown.Pixel(x, y) != beginning.Pixel(x, y);
  return differing == 0;
}

TEST_F(RecordEditingTest, ALongTextShowsItsBeginningWhereverTheProgramPutsIt) {
  const std::string title = "Anfang des Titels " + std::string(61, 'x');  // 79 characters
  struct TCase {
    const char* Name;
    std::function<void()> Steps;
  };
  const TCase cases[] = {
      {"showing the record", [&] { Key(VK_UP); }},
      {"Esc restoring the fields",
       [&] {
         Key(VK_UP);
         Window->Edit(1).SetFocus();
         Key(VK_END);
         Type("!");
         Key(VK_ESCAPE);
       }},
      {"a fetch key",
       [&] {
         Window->Edit(1).SetFocus();
         Key(VK_UP, FCONTROL);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Store().DiscardAll();
    Fill(2, 2);
    Store().RecordAt(FullSet, 1)->SetField(1, title);
    c.Steps();
    ASSERT_EQ(EditText(1), title);
    EXPECT_EQ(Window->Edit(1).CaretPosition(), 0);
    EXPECT_TRUE(ShowsItsBeginning(*Window, 1, 17));
  }
}

// What a paste into a field keeps, and whether the user hears that some of
// it was left out; typing the same is refused with the same beep.
TEST_F(RecordEditingTest, APasteKeepsWhatTypingKeepsAndBeepsForTheRest) {
  struct TCase {
    const char* Clipboard;  // UTF-8
    int Field;
    const char* Before;  // the field's text, the caret at its end
    const char* After;
    int Beeps;
  };
  const TCase cases[] = {
      {"Привет Welt", 1, "", " Welt", 1},
      {"Grüße aus Köln", 1, "", "Grüße aus Köln", 0},
      {"Zeile 1\r\nZeile 2\nZeile 3\tEnde", 2, "", "Zeile 1 Zeile 2 Zeile 3 Ende", 0},
      {"a\U0001F600b€", 4, "x", "xab€", 1},
      {"1234567890", 3, "Autor mit einem langen Namen, 30", "Autor mit einem langen Namen, 301234567", 1},
  };
  for (uint8_t pasteKey : {uint8_t(0), uint8_t(1)}) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.Clipboard) + (pasteKey == 0 ? " by Ctrl+V" : " by Shift+Ins"));
      Store().DiscardAll();
      Fill(1, 1);
      TEdit& edit = Window->Edit(c.Field);
      edit.SetText(Ansi(c.Before));
      edit.SetFocus();
      Key(VK_END);
      QGuiApplication::clipboard()->setText(QString::fromUtf8(c.Clipboard));
      const int beepsBefore = User.Beeps();
      if (pasteKey == 0) Key('V', FCONTROL);
      else Key(VK_INSERT, FSHIFT);
      EXPECT_EQ(AnsiToUtf8(EditText(c.Field)), c.After);
      EXPECT_EQ(User.Beeps() - beepsBefore, c.Beeps);
      EXPECT_EQ(edit.IsModified(), std::string(c.Before) != c.After);
    }
  }
}

TEST_F(RecordEditingTest, TypingACharacterTheFieldCannotHoldBeeps) {
  Fill(1, 1);
  Window->Edit(3).SetText("");
  Window->Edit(3).SetFocus();
  Type("Ж");
  EXPECT_EQ(EditText(3), "");
  EXPECT_EQ(User.Beeps(), 1);
  Type(std::string(39, 'a'));
  EXPECT_EQ(User.Beeps(), 1);
  Type("b");  // a 40th character
  EXPECT_EQ(EditText(3), std::string(39, 'a'));
  EXPECT_EQ(User.Beeps(), 2);
}

// A paste is a change of its own: Ctrl+U after typing and pasting takes back
// only the paste.
TEST_F(RecordEditingTest, APasteIsUndoneOnItsOwn) {
  Fill(1, 1);
  Window->Edit(2).SetText("");
  Window->Edit(2).SetFocus();
  Type("getippt ");
  QGuiApplication::clipboard()->setText(QStringLiteral("eingefügt"));
  Key('V', FCONTROL);
  EXPECT_EQ(AnsiToUtf8(EditText(2)), "getippt eingefügt");
  Key('U', FCONTROL);
  EXPECT_EQ(EditText(2), "getippt ");
}

}  // namespace
